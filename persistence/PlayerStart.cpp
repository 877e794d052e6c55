/*
 * Decides whether a start point suits the scene a player arrived from, and puts the player and
 * camera there. MatchesPreviousScene applies the player filters, then compares the configured
 * scene with the one that the two previous-scene getters report, by name or by index as the
 * settings ask. Those getters read the player's saved record when player switching is allowed, and
 * the scene changer's global values otherwise. PlacePlayerAt moves the player first, then picks a
 * camera, and raises the occupy event last.
 */
#include "persistence/PlayerStart.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

namespace {

// Missing settings count as switching not allowed.
bool SwitchingAllowed() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->playerSwitching == PlayerSwitching::Allow;
}

int CurrentPlayerID() {
    SaveSystem* saves = KickStarter::saveSystem();
    return saves != nullptr ? saves->CurrentPlayerID() : 0;
}

} // namespace

bool PlayerStart::MatchesPreviousScene(int playerID) const {
    // The player filters count only while switching is allowed. With limitByPlayer set and
    // playerIDs empty, no player matches.
    if (SwitchingAllowed()) {
        if (limitByPlayer && std::find(playerIDs.begin(), playerIDs.end(), playerID) == playerIDs.end())
            return false;
        if (limitByActive == PlayerStartActiveOption::ActivePlayerOnly && playerID != CurrentPlayerID())
            return false;
        if (limitByActive == PlayerStartActiveOption::InactivePlayersOnly && playerID == CurrentPlayerID())
            return false;
    }
    const auto settings = KickStarter::settingsManager();
    // The start's own setting is converted to the saved form, not the other way round: a start set
    // to index 3 is compared here as IndexToName(3), and one set by name is compared further down
    // through NameToIndex.
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name) {
        const std::string cameFrom = GetPlayerPreviousSceneName(playerID);
        if (chooseSceneBy == ChooseSceneBy::Name && !previousSceneName.empty())
            return previousSceneName == cameFrom;
        if (chooseSceneBy == ChooseSceneBy::Number && previousScene >= 0)
            return SceneChanger::IndexToName(previousScene) == cameFrom;
        // An empty name or a negative index means no scene was configured, so the start does not
        // match.
        return false;
    }
    const int cameFrom = GetPlayerPreviousSceneIndex(playerID);
    if (chooseSceneBy == ChooseSceneBy::Name && !previousSceneName.empty())
        return SceneChanger::NameToIndex(previousSceneName) == cameFrom;
    if (chooseSceneBy == ChooseSceneBy::Number && previousScene >= 0) return previousScene == cameFrom;
    return false;
}

// Gives -1 when no scene changer or player record is found. A start configured by number cannot
// match that, since its index must be 0 or more to be compared.
int PlayerStart::GetPlayerPreviousSceneIndex(int playerID) const {
    if (!SwitchingAllowed()) {
        const SceneChanger* changer = KickStarter::sceneChanger();
        return changer != nullptr ? changer->previousGlobalSceneIndex : -1;
    }
    SaveSystem* saves = KickStarter::saveSystem();
    const PlayerData* record = saves != nullptr ? saves->GetPlayerData(playerID) : nullptr;
    return record != nullptr ? record->previousScene : -1;
}

std::string PlayerStart::GetPlayerPreviousSceneName(int playerID) const {
    if (!SwitchingAllowed()) {
        const SceneChanger* changer = KickStarter::sceneChanger();
        return changer != nullptr ? changer->previousGlobalSceneName : "";
    }
    SaveSystem* saves = KickStarter::saveSystem();
    const PlayerData* record = saves != nullptr ? saves->GetPlayerData(playerID) : nullptr;
    return record != nullptr ? record->previousSceneName : "";
}

void PlayerStart::PlacePlayerAt() {
    MainCamera* camera = KickStarter::mainCamera();
    if (camera == nullptr) return;
    if (fadeInOnStart) camera->FadeIn(fadeSpeed, true, CameraFadePauseBehaviour::Cancel);
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    if (Player* player = KickStarter::player()) {
        player->SetLookDirection(transform().forward(), true);
        SceneChanger* changer = KickStarter::sceneChanger();
        Ostra::Vector3 position =
            changer != nullptr ? changer->GetStartPosition(transform().position()) : transform().position();
        player->Teleport(position);
        // The navigation mesh lookup uses the player's position after the first Teleport, so the
        // two moves cannot be swapped.
        if (SceneSettings::ActInScreenSpace())
            player->Teleport(KelGame::GetScreenNavMesh(player->transform().position()));
    }
    // First-person movement takes priority over cameraOnStart. A start without a camera borrows
    // the default start's camera, while the player stays at this one.
    if (settings->movementMethod == MovementMethod::FirstPerson) {
        camera->SetFirstPerson();
    } else if (cameraOnStart) {
        SetCameraOnStart();
    } else if (!settings->IsInFirstPerson()) {
        KelDebug::LogWarning("PlayerStart '" + name() + "' has no Camera On Start", this);
        SceneSettings* scene = KickStarter::sceneSettings();
        if (scene != nullptr && scene->defaultPlayerStart && scene->defaultPlayerStart.Get() != this)
            scene->defaultPlayerStart->SetCameraOnStart();
    }
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnOccupyPlayerStart(KickStarter::player(), this);
}

void PlayerStart::SetCameraOnStart() {
    MainCamera* camera = KickStarter::mainCamera();
    if (!cameraOnStart || camera == nullptr) return;
    cameraOnStart->MoveCameraInstant();
    camera->SetGameCamera(cameraOnStart.Get(), 0.0f, MoveMethod::Linear, nullptr, false, true);
}

// A start turned 90 degrees gives -90 in a 2D scene, where the sign of Z is flipped, and 90 about
// Y otherwise.
float PlayerStart::ForwardAngle() const {
    const Ostra::Vector3 euler = transform().eulerAngles();
    return SceneSettings::IsOstra2D() ? -euler.z : euler.y;
}

} // namespace Kel
