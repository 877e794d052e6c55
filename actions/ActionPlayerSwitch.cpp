/*
 * Makes another player the active one. Run first turns down switches that can't work and saves the
 * current player's data, then takes one of two routes. TakeOldPosition removes the old player and
 * gives the new one the same position and camera; SwitchKeepingPlaces uses the scene saved for the
 * new player, which can mean going to a different one. Both work on the SaveSystem's records for
 * each player, and both refresh the new player's record before GetSceneInstance is asked for that
 * player.
 */
#include "actions/ActionPlayerSwitch.h"

#include "actionlists/ActionFields.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Marker.h"
#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/KickStarter.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInteraction.h"
#include "persistence/PlayerData.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPlayerSwitch, "ActionPlayerSwitch")

std::string ActionPlayerSwitch::Description() const {
    return "Swaps out the Player template mid-game. If the new template has been used before, you can "
           "restore that "
           "template's position data – otherwise you can set the position or scene of the new player. This "
           "Action "
           "only applies to games for which 'Player switching' has been allowed in the Settings Manager.";
}

void ActionPlayerSwitch::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("playerID", playerID);
    visitor.Field("playerIDParameterID", playerIDParameterID);
    visitor.Field("keepInventory", keepInventory);
    visitor.Field("alwaysSnapCamera", alwaysSnapCamera);
    visitor.Field("assignScreenOverlay", assignScreenOverlay);
    visitor.Field("stopOldMoving", stopOldMoving);
    visitor.Field("stopNewMoving", stopNewMoving);
    visitor.Field("takeOldPlayerPosition", takeOldPlayerPosition);
    ActionFields::Enum(visitor, "newPlayerPosition", newPlayerPosition);
    ActionFields::Enum(visitor, "oldPlayer", oldPlayer);
    visitor.Field("restorePreviousData", restorePreviousData);
    ActionFields::Enum(visitor, "chooseNewSceneBy", chooseNewSceneBy);
    visitor.Field("newPlayerScene", newPlayerScene);
    ActionFields::Text(visitor, "newPlayerSceneName", newPlayerSceneName);
    visitor.Field("oldPlayerNPC_ID", oldPlayerNPC_ID);
    ActionFields::Object(visitor, "oldPlayerNPC", oldPlayerNPC);
    visitor.Field("newPlayerNPC_ID", newPlayerNPC_ID);
    ActionFields::Object(visitor, "newPlayerNPC", newPlayerNPC);
    visitor.Field("newPlayerMarker_ID", newPlayerMarker_ID);
    ActionFields::Object(visitor, "newPlayerMarker", newPlayerMarker);
}

void ActionPlayerSwitch::Upgrade() {
    // ReplaceCurrentPlayer is turned into the takeOldPlayerPosition flag, which is what Run looks
    // at. A second call finds ReplaceNPC and changes nothing here.
    if (newPlayerPosition == NewPlayerPosition::ReplaceCurrentPlayer) {
        newPlayerPosition = NewPlayerPosition::ReplaceNPC;
        takeOldPlayerPosition = true;
    }
    Action::Upgrade();
}

void ActionPlayerSwitch::AssignValues(std::vector<ActionParameter>* parameters) {
    playerID = AssignInteger(parameters, playerIDParameterID, playerID);
}

// Gives the new player's record the sub-scenes that are open right now, so that it agrees with the
// scenes loaded at the switch. Relies on Run having checked that the SaveSystem exists.
void ActionPlayerSwitch::CopySubScenes() {
    SaveSystem* saves = KickStarter::saveSystem();
    PlayerData* record = saves->GetPlayerData(playerID);
    if (record == nullptr) return;
    // SavePlayerData writes into a scratch record, and just the two sub-scene fields are copied
    // from it, so the rest of the player's record is kept.
    PlayerData fresh;
    if (const SceneChanger* changer = KickStarter::sceneChanger()) changer->SavePlayerData(fresh);
    record->openSubScenes = fresh.openSubScenes;
    record->openSubSceneNames = fresh.openSubSceneNames;
}

float ActionPlayerSwitch::Run() {
    const auto settings = KickStarter::settingsManager();
    SaveSystem* saves = KickStarter::saveSystem();
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow || saves == nullptr) return 0.0f;
    PlayerTemplate* entry = settings->GetPlayerTemplate(playerID);
    if (entry == nullptr) {
        LogWarning("Cannot switch Player - no Player template is defined.");
        return 0.0f;
    }
    Player* old = KickStarter::player();
    if (old != nullptr && old->ID() == playerID) {
        Log("Cannot switch Player - already controlling the desired character.");
        return 0.0f;
    }
    if (!entry->playerOb) {
        LogWarning("Cannot switch to an empty Player - no Player template is defined for ID " +
                   std::to_string(playerID) + ".");
        return 0.0f;
    }
    if (PlayerInteraction* interaction = KickStarter::playerInteraction()) interaction->StopMovingToHotspot();
    // Must come before both routes: TakeOldPosition copies the position out of the old player's
    // record, which would otherwise be out of date.
    saves->SaveCurrentPlayerData();
    if (takeOldPlayerPosition) {
        if (old == nullptr) {
            LogWarning("Cannot take the old Player's position because no Player is currently active!");
            return 0.0f;
        }
        TakeOldPosition(*entry, *old);
    } else {
        SwitchKeepingPlaces(*entry, old);
    }
    return 0.0f;
}

void ActionPlayerSwitch::TakeOldPosition(PlayerTemplate& entry, Player& old) {
    SaveSystem* saves = KickStarter::saveSystem();
    if (keepInventory)
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory())
            saves->AssignItemsToPlayer(inventory->PlayerInvCollection(), playerID);
    MainCamera* mainCamera = KickStarter::mainCamera();
    // Held as a Ref, so if the camera is destroyed during the switch, Get gives null and the
    // restore below is skipped.
    const Ostra::Ref<_Camera> camera = mainCamera != nullptr ? mainCamera->attachedCamera() : nullptr;
    // Read now, so that old needn't be touched once it has been removed from the scene.
    const int oldID = old.ID();
    old.RemoveFromScene();
    CopySubScenes();
    PlayerData* record = saves->GetPlayerData(playerID);
    PlayerData* oldRecord = saves->GetPlayerData(oldID);
    if (record != nullptr && oldRecord != nullptr) {
        // The old record is emptied only after its position has been copied. A negative scene and
        // an empty name are what SwitchKeepingPlaces refuses as a place, so the old player is left
        // without one.
        record->CopyPosition(*oldRecord);
        record->UpdatePresenceInScene();
        oldRecord->currentScene = -1;
        oldRecord->currentSceneName.clear();
    }
    Player* next = entry.GetSceneInstance(true);
    KickStarter::SetPlayer(next);
    if (next != nullptr) {
        // Done whatever stopNewMoving says, since an earlier path or follow would lead the player
        // away from the position just taken.
        next->EndPath();
        next->StopFollowing();
    }
    mainCamera = KickStarter::mainCamera();
    // The earlier camera is put back only if the switch changed it, and it is moved into place
    // before it becomes the game camera.
    if (_Camera* previous = camera.Get();
        previous != nullptr && mainCamera != nullptr && mainCamera->attachedCamera() != previous) {
        previous->MoveCameraInstant();
        mainCamera->SetGameCamera(previous, 0.0f, MoveMethod::Linear, nullptr, false, true);
    }
}

void ActionPlayerSwitch::SwitchKeepingPlaces(PlayerTemplate& entry, Player* old) {
    SaveSystem* saves = KickStarter::saveSystem();
    const auto settings = KickStarter::settingsManager();
    // A pathfinding player may finish the walk unless stopOldMoving is set; any other path ends
    // here.
    if (old != nullptr && (stopOldMoving || !old->IsPathfinding())) old->EndPath();
    if (keepInventory)
        if (RuntimeInventory* inventory = KickStarter::runtimeInventory())
            saves->AssignItemsToPlayer(inventory->PlayerInvCollection(), playerID);
    const SceneChanger* changer = KickStarter::sceneChanger();
    const std::string prefix = "Cannot switch to Player ID " + std::to_string(playerID) + " because ";
    bool elsewhere = false;
    // Scenes are matched by name or by index, as the save settings say; both branches follow the
    // same steps.
    if (settings->referenceScenesInSave == ChooseSceneBy::Name) {
        const std::string scene = saves->GetPlayerSceneName(playerID);
        if (scene.empty()) {
            LogWarning(prefix + (saves->DoesPlayerDataExist(playerID) ? "their current scene name = " + scene
                                                                      : "no save data was found for them."));
            return;
        }
        elsewhere = (changer == nullptr || changer->GetSubScene(scene) == nullptr) &&
                    scene != SceneChanger::CurrentSceneName();
        // From here the SaveSystem carries out the switch, so the local steps at the end must not
        // run as well.
        if (elsewhere) {
            if (old != nullptr) old->Halt(true);
            saves->SwitchToPlayerInDifferentScene(playerID, scene, assignScreenOverlay);
            return;
        }
    } else {
        const int scene = saves->GetPlayerSceneIndex(playerID);
        // Index 0 is a valid scene, so only negative values count as none.
        if (scene < 0) {
            LogWarning(prefix + (saves->DoesPlayerDataExist(playerID)
                                     ? "their current scene index = " + std::to_string(scene)
                                     : "no save data was found for them."));
            return;
        }
        // With scene 2 current and 3 open as a sub-scene, a player in 2 or 3 is switched to on the
        // spot, while one in 5 counts as elsewhere.
        elsewhere = (changer == nullptr || changer->GetSubScene(scene) == nullptr) &&
                    scene != SceneChanger::CurrentSceneIndex();
        if (elsewhere) {
            if (old != nullptr) old->Halt(true);
            saves->SwitchToPlayerInDifferentScene(playerID, scene, assignScreenOverlay);
            return;
        }
    }
    CopySubScenes();
    Player* next = entry.GetSceneInstance(true);
    KickStarter::SetPlayer(next);
    if (next != nullptr && stopNewMoving) {
        next->EndPath();
        next->StopFollowing();
    }
    // On this route the camera is left alone unless the flag is set, and a missing main or
    // attached camera is passed over.
    if (alwaysSnapCamera)
        if (MainCamera* mainCamera = KickStarter::mainCamera())
            if (_Camera* camera = mainCamera->attachedCamera()) camera->MoveCameraInstant();
}

// Sets just these three; stopOldMoving, stopNewMoving and alwaysSnapCamera keep their defaults.
std::shared_ptr<ActionPlayerSwitch> ActionPlayerSwitch::CreateNew(int newPlayerID, bool takeOldPlayerPosition,
                                                                  bool transferInventory) {
    auto action = Action::CreateNew<ActionPlayerSwitch>();
    action->playerID = newPlayerID;
    action->takeOldPlayerPosition = takeOldPlayerPosition;
    action->keepInventory = transferInventory;
    return action;
}

} // namespace Kel
