/*
 * Switches the tint map a follower uses, or sets the intensity of its tint at once or over time.
 * AssignValues finds the follower, on the player's sprite child or through the set reference, and
 * the new map if one is needed. Run makes the change on its first call; only an intensity change
 * over time can make it wait, and the call after that wait just ends it.
 */
#include "actions/ActionTintMap.h"

#include "actionlists/ActionFields.h"
#include "characters/Player.h"
#include "characters/TintMap.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTintMap, "ActionTintMap")

void ActionTintMap::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    ActionFields::Object(visitor, "followTintMap", followTintMap);
    visitor.Field("followTintMapConstantID", followTintMapConstantID);
    visitor.Field("followTintMapParameterID", followTintMapParameterID);
    ActionFields::Enum(visitor, "tintMapMethod", tintMapMethod);
    visitor.Field("newIntensity", newIntensity);
    visitor.Field("isInstant", isInstant);
    visitor.Field("timeToChange", timeToChange);
    visitor.Field("followDefault", followDefault);
    ActionFields::Object(visitor, "newTintMap", newTintMap);
    visitor.Field("newTintMapConstantID", newTintMapConstantID);
    visitor.Field("newTintMapParameterID", newTintMapParameterID);
}

void ActionTintMap::AssignValues(std::vector<ActionParameter>* parameters) {
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, playerParameterID);
        // The component is looked for on the player's sprite child, not on the player itself; a
        // missing player, sprite child or component leaves no follower, which Run reports.
        const Ostra::Transform* sprite = player != nullptr ? player->spriteChild.Get() : nullptr;
        runtimeFollowTintMap =
            sprite != nullptr ? sprite->sceneObject().GetComponent<FollowTintMap>() : nullptr;
    } else {
        runtimeFollowTintMap = AssignFile<FollowTintMap>(parameters, followTintMapParameterID,
                                                         followTintMapConstantID, followTintMap.Get(), true);
    }
    // Stays null unless a map is to be set, so none is looked up for an intensity change or for
    // the default map.
    runtimeNewTintMap = nullptr;
    if (tintMapMethod == TintMapMethod::ChangeTintMap && !followDefault)
        runtimeNewTintMap = AssignFile<TintMap>(parameters, newTintMapParameterID, newTintMapConstantID,
                                                newTintMap.Get(), true);
    // A negative time becomes zero, which Run treats as instant.
    if (timeToChange < 0.0f) timeToChange = 0.0f;
}

float ActionTintMap::Run() {
    FollowTintMap* follower = runtimeFollowTintMap.Get();
    if (follower == nullptr) {
        // Only the player case warns here; otherwise a missing follower just ends the action.
        if (isPlayer)
            LogWarning("Could not find a FollowTintMap component on the Player - be sure to place one on the "
                       "sprite child.");
        return 0.0f;
    }
    // isRunning is still set when the action is called again after its wait, so the intensity is
    // not set a second time.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    if (tintMapMethod == TintMapMethod::ChangeTintMap) {
        if (followDefault) {
            follower->useDefaultTintMap = true;
        } else if (TintMap* map = runtimeNewTintMap.Get()) {
            follower->useDefaultTintMap = false;
            follower->tintMap = map;
        } else {
            LogWarning("Could not change " + follower->sceneObject().name() + " - no alternative provided!");
            return 0.0f;
        }
        // Comes after the fields are set, so the reset works from the new choice.
        follower->ResetTintMap();
        return 0.0f;
    }
    if (!isInstant && timeToChange > 0.0f) {
        follower->SetIntensity(newIntensity, timeToChange);
        // The follower is given the same duration either way; with a timeToChange of 2, willWait
        // makes the action wait 2, and without it the action returns 0.
        return willWait ? timeToChange : 0.0f;
    }
    follower->SetIntensity(newIntensity, 0.0f);
    return 0.0f;
}

// Relies on the defaults: tintMapMethod is ChangeTintMap and followDefault is false.
std::shared_ptr<ActionTintMap> ActionTintMap::CreateNew_ChangeTintMap(FollowTintMap* followTintMap,
                                                                      TintMap* newTintMap) {
    auto action = Action::CreateNew<ActionTintMap>();
    action->followTintMap = followTintMap;
    action->newTintMap = newTintMap;
    return action;
}

std::shared_ptr<ActionTintMap> ActionTintMap::CreateNew_ChangeIntensity(FollowTintMap* followTintMap,
                                                                        float newIntensity,
                                                                        float transitionTime,
                                                                        bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionTintMap>();
    action->followTintMap = followTintMap;
    action->tintMapMethod = TintMapMethod::ChangeIntensity;
    action->newIntensity = newIntensity;
    action->timeToChange = transitionTime;
    // A time of zero or less makes the change instant: 0.5 gives false, 0 gives true.
    action->isInstant = transitionTime <= 0.0f;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
