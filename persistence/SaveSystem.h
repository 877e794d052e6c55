#pragma once

#include "gamedata/GVar.h"
#include "persistence/PlayerData.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class InvCollection;

// Saving, loading, the save-file list and the players' records.
class SaveSystem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SaveSystem"; }

    void SetInitialPlayerID();
    void SpawnAllPlayers();
    void SpawnFollowingPlayers();
    // The record of a player, made when the player has none yet; none for a player that cannot have one.
    PlayerData* GetPlayerData(int playerID);
    // The current player's live items, another player's from the record, else an empty collection.
    std::shared_ptr<InvCollection> GetItemsFromPlayer(int playerID);
    void AssignItemsToPlayer(const InvCollection& invCollection, int playerID);
    void AssignObjectivesToPlayer(const std::string& dataString, int playerID);
    // Applies a variables text to the global variables and pushes every global to its link.
    static void AssignVariables(const std::string& runtimeVariablesData, bool fromOptions);
    // The variables' save text.
    static std::string CreateVariablesData(const std::vector<GVar>& vars, bool isOptionsData,
                                           VariableLocation location);
    void ClearAllData();
    // The after-load step of a scene start: OnInitialiseScene, then the scene's own start.
    void InitAfterLoad();
    // Saves to the autosave slot, replacing its label.
    static void SaveAutoSave();
    // The save request proper.
    void SaveSaveGame(int saveID, bool overwriteLabel, const std::string& newLabel);

    int CurrentPlayerID() const { return currentPlayerID; }
    void SetCurrentPlayerID(int ID) { currentPlayerID = ID; }

    bool isTakingSaveScreenshot = false;

private:
    int currentPlayerID = 0;
    std::vector<std::unique_ptr<PlayerData>> playerRecords;
};

} // namespace Kel
