#pragma once

#include "platform/Component.h"

#include <string>

namespace Kel {

class PlayerData;

// Saving, loading, the save-file list and the players' records.
class SaveSystem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.SaveSystem"; }

    void SetInitialPlayerID();
    void SpawnAllPlayers();
    void SpawnFollowingPlayers();
    // The record of a player, or none.
    PlayerData* GetPlayerData(int playerID);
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
};

} // namespace Kel
