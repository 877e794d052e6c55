#include "persistence/SaveSystem.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvCollection.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeVariables.h"

namespace Kel {

void SaveSystem::SetInitialPlayerID() {
    if (const auto settings = KickStarter::settingsManager())
        currentPlayerID = settings->GetDefaultPlayerID();
}

void SaveSystem::SpawnAllPlayers() {}
void SaveSystem::SpawnFollowingPlayers() {}

PlayerData* SaveSystem::GetPlayerData(int playerID) {
    for (const auto& record : playerRecords)
        if (record->playerID == playerID) return record.get();

    const auto settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow &&
        (playerID < 0 || settings->GetPlayerTemplate(playerID) == nullptr))
        return nullptr;
    auto record = std::make_unique<PlayerData>();
    record->playerID = playerID;
    playerRecords.push_back(std::move(record));
    return playerRecords.back().get();
}

std::shared_ptr<InvCollection> SaveSystem::GetItemsFromPlayer(int playerID) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (playerID == currentPlayerID && inventory != nullptr) return inventory->PlayerInvCollectionPtr();
    if (PlayerData* record = GetPlayerData(playerID))
        return std::make_shared<InvCollection>(InvCollection::LoadData(record->inventoryData));
    return std::make_shared<InvCollection>();
}

void SaveSystem::AssignItemsToPlayer(const InvCollection& invCollection, int playerID) {
    if (PlayerData* record = GetPlayerData(playerID)) record->inventoryData = invCollection.GetSaveData();
}

void SaveSystem::AssignObjectivesToPlayer(const std::string& dataString, int playerID) {
    if (PlayerData* record = GetPlayerData(playerID)) record->playerObjectivesData = dataString;
}

void SaveSystem::AssignVariables(const std::string& runtimeVariablesData, bool) {
    if (runtimeVariablesData.empty()) return;
    if (RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables())
        runtimeVariables->ClearSpeechLog();
    GlobalVariables::UploadAll();
}

std::string SaveSystem::CreateVariablesData(const std::vector<GVar>&, bool, VariableLocation) {
    return "";
}

void SaveSystem::ClearAllData() {
    playerRecords.clear();
}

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
