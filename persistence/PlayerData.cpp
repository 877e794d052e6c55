/*
 * Moves a player's record between scenes and keeps its position, heading and camera in step with a
 * player start. When the target is the current scene, the start is applied at once. Otherwise a
 * start ID or marker waits in tempPlayerStart, with its method beside it, until
 * UpdateFromTempPosition resolves it. Presence is a separate step that reads the finished record
 * and spawns or removes the player, so it has to run after the record has moved.
 */
#include "persistence/PlayerData.h"

#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/ConstantID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneObjectExtensions.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "persistence/PlayerStart.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "persistence/Serializer.h"
#include "persistence/SubScene.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

namespace {

// Without a settings manager this is false, and scenes are compared by index.
bool ScenesByName() {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->referenceScenesInSave == ChooseSceneBy::Name;
}

PlayerStart* DefaultStart() {
    SceneSettings* scene = KickStarter::sceneSettings();
    return scene != nullptr ? scene->defaultPlayerStart.Get() : nullptr;
}

PlayerStart* MatchingStart(int playerID) {
    SceneSettings* scene = KickStarter::sceneSettings();
    return scene != nullptr ? scene->GetPlayerStart(playerID) : nullptr;
}

} // namespace

void PlayerData::SetPlayerPosition(Ostra::Vector3 position) {
    playerLocX = position.x;
    playerLocY = position.y;
    playerLocZ = position.z;
}

Ostra::Quaternion PlayerData::PlayerRotation() const {
    return Ostra::Quaternion::AngleAxis(playerRotY, Ostra::Vector3::up());
}

// Only the turn about the up axis survives; pitch and roll are lost, and PlayerRotation rebuilds
// an upright rotation from it.
void PlayerData::SetPlayerRotation(Ostra::Quaternion rotation) {
    playerRotY = rotation.eulerAngles().y;
}

bool PlayerData::IsInCurrentScene() const {
    if (ScenesByName()) return currentSceneName == SceneChanger::CurrentSceneName();
    return currentScene == SceneChanger::CurrentSceneIndex();
}

void PlayerData::UpdateCurrentAndShiftPrevious(int newSceneIndex) {
    // A move to the same scene must not overwrite the previous one. With current 3 and previous 1,
    // moving to 3 changes nothing, while moving to 5 gives current 5 and previous 3.
    if (newSceneIndex == currentScene) return;
    previousScene = currentScene;
    currentScene = newSceneIndex;
}

void PlayerData::UpdateCurrentAndShiftPrevious(const std::string& newSceneName) {
    if (newSceneName == currentSceneName) return;
    previousSceneName = currentSceneName;
    currentSceneName = newSceneName;
}

// Changes the scene indices only, as the other overload changes the names only. Callers need the
// one that matches how saves refer to scenes, because IsInCurrentScene reads just that field.
void PlayerData::UpdatePosition(int newSceneIndex, TeleportPlayerStartMethod method, int playerStartID) {
    UpdateCurrentAndShiftPrevious(newSceneIndex);
    OnUpdatePosition(newSceneIndex == SceneChanger::CurrentSceneIndex(), method, playerStartID);
}

void PlayerData::UpdatePosition(const std::string& newSceneName, TeleportPlayerStartMethod method,
                                int playerStartID) {
    UpdateCurrentAndShiftPrevious(newSceneName);
    OnUpdatePosition(newSceneName == SceneChanger::CurrentSceneName(), method, playerStartID);
}

void PlayerData::UpdatePosition(TeleportPlayerStartMethod method, PlayerStart* playerStart) {
    UpdateCurrentAndShiftPrevious(SceneChanger::CurrentSceneIndex());
    UpdateCurrentAndShiftPrevious(SceneChanger::CurrentSceneName());
    tempPlayerStart = 0;
    // The given start counts only for EnteredHere; the other two methods replace it. If the
    // outcome is null, the scene has still been updated but position and camera stay as they were.
    PlayerStart* start = playerStart;
    if (method == TeleportPlayerStartMethod::BasedOnPrevious)
        start = MatchingStart(playerID);
    else if (method == TeleportPlayerStartMethod::SceneDefault)
        start = DefaultStart();
    UpdatePositionFromPlayerStart(start);
}

void PlayerData::OnUpdatePosition(bool inScene, TeleportPlayerStartMethod method, int playerStartID) {
    tempPlayerStart = 0;
    if (!inScene) {
        // The -1 only has to be non-zero, so that UpdateFromTempPosition doesn't return early; the
        // stored method then does the choosing. EnteredHere with an ID of 0 leaves nothing
        // pending.
        tempPlayerStart = method == TeleportPlayerStartMethod::EnteredHere ? playerStartID : -1;
        tempTeleportPlayerStartMethod = method;
        return;
    }
    PlayerStart* start = nullptr;
    switch (method) {
    case TeleportPlayerStartMethod::SceneDefault:
        start = DefaultStart();
        break;
    case TeleportPlayerStartMethod::BasedOnPrevious:
        start = MatchingStart(playerID);
        break;
    case TeleportPlayerStartMethod::EnteredHere:
        if (playerStartID != 0) start = ConstantID::GetComponent<PlayerStart>(playerStartID);
        break;
    }
    if (start != nullptr) {
        UpdatePositionFromPlayerStart(start);
    } else if (method == TeleportPlayerStartMethod::EnteredHere && playerStartID != 0) {
        KelDebug::LogWarning("Cannot find PlayerStart with Constant ID = " + std::to_string(playerStartID) +
                             " for Player ID = " + std::to_string(playerID) + " in the current scene.");
    } else {
        KelDebug::LogWarning("Cannot find suitable PlayerStart for Player ID = " + std::to_string(playerID) +
                             " in the current scene");
    }
}

void PlayerData::UpdatePositionFromPlayerStart(PlayerStart* playerStart) {
    if (playerStart == nullptr) return;
    // Cleared only after the null check, so a pending start that couldn't be found stays pending
    // for a later attempt.
    tempPlayerStart = 0;
    SetPlayerPosition(playerStart->transform().position());
    playerRotY = playerStart->ForwardAngle();
    // Reset before the camera search, so the early return below can't leave the camera of the old
    // scene in the record.
    gameCamera = 0;

    _Camera* camera = playerStart->cameraOnStart.Get();
    // A start without a camera borrows the one from the scene's default start.
    if (camera == nullptr)
        if (PlayerStart* fallback = DefaultStart()) camera = fallback->cameraOnStart.Get();
    if (camera == nullptr) {
        KelDebug::LogWarning("Cannot set Player ID = " + std::to_string(playerID) +
                                 "'s active camera because PlayerStart " + playerStart->name() +
                                 " has no Camera On Start with a ConstantID component.",
                             playerStart);
        return;
    }
    // The record holds the camera's persistent ID, with 0 for none. Position and heading are
    // already set by now, so a missing ID costs only the camera.
    gameCamera = Serializer::GetConstantID(&camera->sceneObject(), false);
    if (gameCamera == 0)
        KelDebug::LogWarning("Cannot set Player ID = " + std::to_string(playerID) +
                                 "'s active camera because " + camera->name() +
                                 " has no ConstantID component.",
                             camera);
}

void PlayerData::UpdateFromTempPosition(Player* sceneInstance) {
    if (tempPlayerStart == 0) return;
    PlayerStart* start = nullptr;
    switch (tempTeleportPlayerStartMethod) {
    case TeleportPlayerStartMethod::EnteredHere: {
        // An instance kept across loads stands in the current scene.
        Ostra::Scene scene = SceneChanger::CurrentScene();
        // A non-persistent instance may be in a scene other than the current one, so the start is
        // looked up in the scene that holds it.
        if (sceneInstance != nullptr && !SceneObjectExtensions::IsPersistent(&sceneInstance->sceneObject()))
            scene = sceneInstance->sceneObject().scene();
        start = ConstantID::GetComponent<PlayerStart>(tempPlayerStart, scene, false);
        break;
    }
    case TeleportPlayerStartMethod::BasedOnPrevious:
        start = MatchingStart(playerID);
        break;
    case TeleportPlayerStartMethod::SceneDefault:
        start = DefaultStart();
        break;
    }
    UpdatePositionFromPlayerStart(start);
}

// Drops this record's own pending start, which would otherwise replace the copied position later.
// The camera is zeroed, not copied.
void PlayerData::CopyPosition(const PlayerData& playerData) {
    UpdateCurrentAndShiftPrevious(playerData.currentScene);
    UpdateCurrentAndShiftPrevious(playerData.currentSceneName);
    tempPlayerStart = 0;
    playerLocX = playerData.playerLocX;
    playerLocY = playerData.playerLocY;
    playerLocZ = playerData.playerLocZ;
    playerRotY = playerData.playerRotY;
    gameCamera = 0;
}

void PlayerData::UpdatePresenceInScene() {
    const auto settings = KickStarter::settingsManager();
    PlayerTemplate* entry = settings ? settings->GetPlayerTemplate(playerID) : nullptr;
    if (entry == nullptr) return;

    const SaveSystem* saves = KickStarter::saveSystem();
    // The active player is spawned in the current scene even if its record names another one.
    if ((saves != nullptr && saves->CurrentPlayerID() == playerID) || IsInCurrentScene()) {
        entry->SpawnInScene(false);
        return;
    }
    if (const SceneChanger* changer = KickStarter::sceneChanger()) {
        // The sub-scene is looked up by the same kind of reference that IsInCurrentScene compares.
        SubScene* subScene =
            ScenesByName() ? changer->GetSubScene(currentSceneName) : changer->GetSubScene(currentScene);
        if (subScene != nullptr) {
            entry->SpawnInScene(subScene->scene);
            return;
        }
    }
    // Reached when the record's scene is neither the current one nor a sub-scene the scene changer
    // returned.
    entry->RemoveFromScene();
}

void PlayerData::SpawnIfFollowingActive() {
    const SaveSystem* saves = KickStarter::saveSystem();
    if (saves != nullptr && saves->CurrentPlayerID() == playerID) return;
    if (!followAcrossScenes || !followTargetIsPlayer || IsInCurrentScene()) return;
    // Done before the move, so the player carries no active path from the old scene into the new
    // one.
    ClearPathData();
    // The overload has to match the reference kind in use; otherwise the presence update below
    // would still see the player in its old scene.
    if (ScenesByName())
        UpdatePosition(SceneChanger::CurrentSceneName(), TeleportPlayerStartMethod::BasedOnPrevious, 0);
    else
        UpdatePosition(SceneChanger::CurrentSceneIndex(), TeleportPlayerStartMethod::BasedOnPrevious, 0);
    UpdatePresenceInScene();
}

// Node numbers, path locks and the running flag are left alone.
void PlayerData::ClearPathData() {
    playerActivePath = 0;
    playerPathData.clear();
    lastPlayerActivePath = 0;
}

} // namespace Kel
