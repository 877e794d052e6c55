#include "persistence/SaveSystem.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"

namespace Kel {

void SaveSystem::SetInitialPlayerID() {
    if (const auto settings = KickStarter::settingsManager())
        currentPlayerID = settings->GetDefaultPlayerID();
}

void SaveSystem::SpawnAllPlayers() {}
void SaveSystem::SpawnFollowingPlayers() {}

PlayerData* SaveSystem::GetPlayerData(int) {
    return nullptr;
}

void SaveSystem::ClearAllData() {}

void SaveSystem::SaveAutoSave() {
    if (SaveSystem* saveSystem = KickStarter::saveSystem()) saveSystem->SaveSaveGame(0, true, "");
}

// The request is announced; writing the slot comes with the save files.
void SaveSystem::SaveSaveGame(int saveID, bool, const std::string&) {
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnSave(FileAccessState::Before, saveID);
}

void SaveSystem::InitAfterLoad() {
    EventManager* eventManager = KickStarter::eventManager();
    if (eventManager != nullptr) eventManager->Call_OnInitialiseScene();
    if (SceneSettings* sceneSettings = KickStarter::sceneSettings()) sceneSettings->OnStart();
    if (eventManager != nullptr) eventManager->Call_OnAfterChangeScene(LoadingGame::No);
}

} // namespace Kel
