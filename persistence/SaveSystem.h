#pragma once

#include "gamedata/GVar.h"
#include "persistence/PlayerData.h"
#include "platform/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class InvCollection;
class Player;

// Saving, loading, the save-file list and the players' records.
class SaveSystem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SaveSystem"; }

    void SetInitialPlayerID();
    // Each player of the settings' list appears in, or leaves, the open scenes as its record says.
    void SpawnAllPlayers();
    // Each inactive player that follows the active one across scenes is brought into this scene.
    void SpawnFollowingPlayers();
    // The record of a player, made when the player has none yet (filled from the player, and
    // placed at its starting scene when switching is allowed); none for a player that cannot
    // have one.
    PlayerData* GetPlayerData(int playerID);
    bool DoesPlayerDataExist(int playerID) const;
    std::vector<PlayerData*> PlayerRecords() const;
    // The current player's state, items, documents and objectives into its record.
    void SaveCurrentPlayerData();
    PlayerData& SavePlayerData(PlayerData& playerData, Player* player);
    // Each other spawned player's state into its record, stopping its following when asked.
    void SaveNonPlayerData(bool stopFollowCommands);
    // Every record of the player's ID is loaded into it.
    void AssignPlayerData(Player* player);
    // The scene of a player's record: -1 or "" without one.
    int GetPlayerSceneIndex(int playerID) const;
    std::string GetPlayerSceneName(int playerID) const;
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
