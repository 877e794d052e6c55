/*
 * Links an entry of the player list to live players and save records. Spawning first looks for a
 * player with the entry's ID in the loaded scenes and copies the template only when there is none;
 * the player is then made current or moved to a scene, and its save record is loaded last. The
 * starting scene is held as an index or a name, chooseSceneBy says which field counts, and the
 * getters convert from that one.
 */
#include "characters/PlayerTemplate.h"

#include "characters/Player.h"
#include "core/KickStarter.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"

#include <algorithm>

namespace Kel {

// Only an entry made from an empty list becomes the default. ID begins at 0 and the whole list is
// searched again after each step, so for the IDs 3, 0, 1 it passes 0 and 1 and stops at 2.
PlayerTemplate::PlayerTemplate(const std::vector<int>& idArray) : isDefault(idArray.empty()) {
    // The IDs may come in any order: the first number not taken, not the first gap of one pass.
    while (std::find(idArray.begin(), idArray.end(), ID) != idArray.end())
        ++ID;
}

PlayerTemplate::PlayerTemplate(std::shared_ptr<Ostra::Template> _playerOb, int _ID, bool _isDefault)
    : playerOb(std::move(_playerOb)), ID(_ID), isDefault(_isDefault) {}

Player* PlayerTemplate::GetSceneInstance(bool spawnIfNotPresent) {
    for (Player* candidate : Ostra::FindObjectsOfType<Player>())
        if (candidate->ID() == ID) return candidate;
    if (spawnIfNotPresent && playerOb) return Player::SpawnFromTemplate(playerOb, ID);
    return nullptr;
}

void PlayerTemplate::LoadRecord(Player& instance) const {
    SaveSystem* saves = KickStarter::saveSystem();
    if (saves == nullptr || !saves->DoesPlayerDataExist(ID)) return;
    if (PlayerData* record = saves->GetPlayerData(ID)) instance.LoadData(*record);
}

Player* PlayerTemplate::SpawnInScene(bool makeActivePlayer) {
    if (!playerOb) return nullptr;
    // A player already present is reused rather than copied again, yet still gets the saved record
    // loaded.
    Player* instance = GetSceneInstance(true);
    if (instance == nullptr) return nullptr;
    if (makeActivePlayer) KickStarter::SetPlayer(instance);
    LoadRecord(*instance);
    return instance;
}

Player* PlayerTemplate::SpawnInScene(Ostra::Scene scene) {
    if (!playerOb) return nullptr;
    Player* instance = GetSceneInstance(true);
    if (instance == nullptr) return nullptr;
    Ostra::SceneManager::MoveObjectToScene(&instance->sceneObject(), scene);
    LoadRecord(*instance);
    return instance;
}

void PlayerTemplate::RemoveFromScene() {
    if (Player* instance = GetSceneInstance(false)) instance->RemoveFromScene();
}

void PlayerTemplate::SetInitialPosition(PlayerData& playerData) const {
    const TeleportPlayerStartMethod method = useSceneDefaultPlayerStart
                                                 ? TeleportPlayerStartMethod::SceneDefault
                                                 : TeleportPlayerStartMethod::EnteredHere;
    // The entry's own start ID counts only when the scene's default start is not used; otherwise 0
    // goes into the record.
    const int startID = useSceneDefaultPlayerStart ? 0 : startingPlayerStartID;
    // Without a settings manager the record gets the scene's index.
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name)
        playerData.UpdatePosition(StartingSceneName(), method, startID);
    else
        playerData.UpdatePosition(StartingSceneIndex(), method, startID);
}

int PlayerTemplate::StartingSceneIndex() const {
    if (isDefault) return -1;
    if (chooseSceneBy == ChooseSceneBy::Name) return SceneChanger::NameToIndex(startingSceneName);
    return startingSceneIndex;
}

// Also switches the entry to numbers, or the getters would go on reading the stored name.
void PlayerTemplate::SetStartingSceneIndex(int value) {
    chooseSceneBy = ChooseSceneBy::Number;
    startingSceneIndex = value;
}

std::string PlayerTemplate::StartingSceneName() const {
    if (isDefault) return "";
    if (chooseSceneBy == ChooseSceneBy::Number) return SceneChanger::IndexToName(startingSceneIndex);
    return startingSceneName;
}

void PlayerTemplate::SetStartingSceneName(const std::string& value) {
    chooseSceneBy = ChooseSceneBy::Name;
    startingSceneName = value;
}

} // namespace Kel
