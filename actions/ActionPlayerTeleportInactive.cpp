/*
 * Changes where an uncontrolled player is recorded to be, without touching the player that is
 * being controlled. AssignValues settles the player ID and the start point, then Run does the
 * whole job in one call and returns zero, so the list has nothing to wait for. A move to the
 * current scene passes the resolved start object, while a move to another scene passes just its
 * constant ID.
 */
#include "actions/ActionPlayerTeleportInactive.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "persistence/PlayerStart.h"
#include "persistence/SaveSystem.h"
#include "persistence/SceneChanger.h"
#include "platform/SceneManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionPlayerTeleportInactive, "ActionPlayerTeleportInactive")

void ActionPlayerTeleportInactive::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("playerID", playerID);
    visitor.Field("playerIDParameterID", playerIDParameterID);
    ActionFields::Object(visitor, "newTransform", newTransform);
    visitor.Field("newTransformConstantID", newTransformConstantID);
    visitor.Field("newTransformParameterID", newTransformParameterID);
    visitor.Field("moveToCurrentScene", moveToCurrentScene);
    ActionFields::Enum(visitor, "teleportPlayerStartMethod", teleportPlayerStartMethod);
    ActionFields::Enum(visitor, "chooseSceneBy", chooseSceneBy);
    ActionFields::Text(visitor, "newSceneName", newSceneName);
    visitor.Field("newSceneIndex", newSceneIndex);
}

void ActionPlayerTeleportInactive::AssignValues(std::vector<ActionParameter>* parameters) {
    // The stored ID is both fallback and destination, so a linked parameter replaces it for the
    // runs that follow.
    playerID = AssignInteger(parameters, playerIDParameterID, playerID);
    runtimePlayerStart = AssignFile<PlayerStart>(parameters, newTransformParameterID, newTransformConstantID,
                                                 newTransform.Get(), true);
}

float ActionPlayerTeleportInactive::Run() {
    SaveSystem* saves = KickStarter::saveSystem();
    if (saves == nullptr) return 0.0f;
    if (moveToCurrentScene) {
        saves->MoveInactivePlayerToCurrentScene(playerID, teleportPlayerStartMethod,
                                                runtimePlayerStart.Get());
        return 0.0f;
    }
    // A scene outside the build would leave the record pointing nowhere.
    const bool byName = chooseSceneBy == ChooseSceneBy::Name;
    // The two lookups signal absence differently: a name is missing when its index is negative, so
    // index 0 is valid, and a number is missing when its scene name is empty.
    const bool inBuild = byName ? Ostra::SceneManager::GetBuildIndexByName(newSceneName) >= 0
                                : !Ostra::SceneManager::GetSceneNameByBuildIndex(newSceneIndex).empty();
    if (!inBuild) {
        LogWarning("Cannot move Player ID " + std::to_string(playerID) + " to the scene " +
                   (byName ? "'" + newSceneName + "'" : std::to_string(newSceneIndex)) +
                   " as it is not in the build.");
        return 0.0f;
    }
    const auto settings = KickStarter::settingsManager();
    // The scene is passed in the form that saves use, whichever form the action was set up with.
    // With newSceneIndex 3 and saves that refer to names, IndexToName(3) is sent; when saves use
    // numbers, or no settings exist, 3 goes through unchanged. The argument's type selects the
    // overload.
    if (settings && settings->referenceScenesInSave == ChooseSceneBy::Name) {
        const std::string scene = byName ? newSceneName : SceneChanger::IndexToName(newSceneIndex);
        saves->MoveInactivePlayer(playerID, scene, teleportPlayerStartMethod, newTransformConstantID);
    } else {
        const int scene = byName ? SceneChanger::NameToIndex(newSceneName) : newSceneIndex;
        saves->MoveInactivePlayer(playerID, scene, teleportPlayerStartMethod, newTransformConstantID);
    }
    return 0.0f;
}

std::shared_ptr<ActionPlayerTeleportInactive>
ActionPlayerTeleportInactive::CreateNew(int playerID, PlayerStart* newPlayerStart, Ostra::Object*) {
    // moveToCurrentScene keeps its default of true, so an action built here targets the current
    // scene.
    auto action = Action::CreateNew<ActionPlayerTeleportInactive>();
    action->playerID = playerID;
    action->newTransform = newPlayerStart;
    return action;
}

} // namespace Kel
