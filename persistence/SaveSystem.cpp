#include "persistence/SaveSystem.h"

#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/InvCollection.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "gamedata/RuntimeVariables.h"
#include "persistence/SceneChanger.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

namespace Kel {

namespace {

bool SwitchingAllowed() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

// A player not in the scene describes itself through a copy of its template that lives only
// while it writes the record.
void FillFromTemplate(const PlayerTemplate& entry, PlayerData& record) {
    if (!entry.playerOb) return;
    Ostra::SceneObject* copy = entry.playerOb->Instantiate();
    if (copy == nullptr) return;
    if (Player* player = copy->GetComponent<Player>()) player->SaveData(record);
    Ostra::DestroyImmediate(copy);
}

} // namespace

void SaveSystem::SetInitialPlayerID() {
    if (const auto settings = KickStarter::settingsManager())
        currentPlayerID = settings->GetDefaultPlayerID();
}

void SaveSystem::SpawnAllPlayers() {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (const PlayerTemplate& entry : settings->players)
        if (PlayerData* record = GetPlayerData(entry.ID)) record->UpdatePresenceInScene();
}

void SaveSystem::SpawnFollowingPlayers() {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (const PlayerTemplate& entry : settings->players)
        if (PlayerData* record = GetPlayerData(entry.ID)) record->SpawnIfFollowingActive();
}

PlayerData* SaveSystem::GetPlayerData(int playerID) {
    for (const auto& record : playerRecords)
        if (record->playerID == playerID) return record.get();

    auto record = std::make_unique<PlayerData>();
    if (SwitchingAllowed()) {
        PlayerTemplate* entry =
            playerID < 0 ? nullptr : KickStarter::settingsManager()->GetPlayerTemplate(playerID);
        if (entry == nullptr) return nullptr;
        if (Player* instance = entry->GetSceneInstance(false))
            instance->SaveData(*record);
        else
            FillFromTemplate(*entry, *record);
        record->playerID = playerID;
        playerRecords.push_back(std::move(record));
        PlayerData* added = playerRecords.back().get();
        entry->SetInitialPosition(*added);
        return added;
    }
    if (Player* current = KickStarter::player()) current->SaveData(*record);
    record->playerID = playerID;
    playerRecords.push_back(std::move(record));
    return playerRecords.back().get();
}

bool SaveSystem::DoesPlayerDataExist(int playerID) const {
    for (const auto& record : playerRecords)
        if (record->playerID == playerID) return true;
    return false;
}

std::vector<PlayerData*> SaveSystem::PlayerRecords() const {
    std::vector<PlayerData*> records;
    for (const auto& record : playerRecords)
        records.push_back(record.get());
    return records;
}

void SaveSystem::SaveCurrentPlayerData() {
    Player* player = KickStarter::player();
    if (PlayerData* record = GetPlayerData(currentPlayerID)) {
        SavePlayerData(*record, player);
        return;
    }
    PlayerData unlisted;
    SavePlayerData(unlisted, player);
}

PlayerData& SaveSystem::SavePlayerData(PlayerData& playerData, Player* player) {
    playerData.currentScene = SceneChanger::CurrentSceneIndex();
    playerData.currentSceneName = SceneChanger::CurrentSceneName();
    if (const SceneChanger* changer = KickStarter::sceneChanger()) changer->SavePlayerData(playerData);
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        inventory->RemoveRecipes();
        playerData.inventoryData = inventory->PlayerInvCollection().GetSaveData();
    }
    if (const RuntimeDocuments* documents = KickStarter::runtimeDocuments())
        documents->SavePlayerDocuments(playerData);
    if (const RuntimeObjectives* objectives = KickStarter::runtimeObjectives())
        objectives->SavePlayerObjectives(playerData);
    if (player != nullptr) return player->SaveData(playerData);
    playerData.playerPortraitGraphic.clear();
    if (const auto settings = KickStarter::settingsManager())
        playerData.playerID = settings->GetEmptyPlayerID();
    return playerData;
}

void SaveSystem::SaveNonPlayerData(bool stopFollowCommands) {
    const auto settings = KickStarter::settingsManager();
    if (!SwitchingAllowed()) return;
    for (PlayerTemplate& entry : settings->players) {
        if (entry.ID == currentPlayerID) continue;
        Player* instance = entry.GetSceneInstance(false);
        if (instance == nullptr) continue;
        if (stopFollowCommands && !instance->IsFollowingActivePlayerAcrossScenes()) instance->StopFollowing();
        if (PlayerData* record = GetPlayerData(entry.ID)) instance->SaveData(*record);
    }
}

void SaveSystem::AssignPlayerData(Player* player) {
    if (player == nullptr) return;
    for (PlayerData* record : PlayerRecords())
        if (record->playerID == player->ID()) player->LoadData(*record);
}

int SaveSystem::GetPlayerSceneIndex(int playerID) const {
    for (const auto& record : playerRecords)
        if (record->playerID == playerID) return record->currentScene;
    return -1;
}

std::string SaveSystem::GetPlayerSceneName(int playerID) const {
    for (const auto& record : playerRecords)
        if (record->playerID == playerID) return record->currentSceneName;
    return "";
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
