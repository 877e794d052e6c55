/*
 * Moves, turns or scales an object by handing a target and a duration to its Moveable, which
 * carries out the change. AssignParentList supplies the local variables that AssignValues may
 * search, and AssignValues resolves the object, marker, vector and time. Run then starts the move
 * through MoveWithTime and, on later calls, polls until it ends. Skip takes the same route with a
 * time of 0, and ResetLastResult forgets the relative target stored by an earlier run.
 */
#include "actions/ActionTransform.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionLookup.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "characters/Marker.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "gamedata/Variables.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionTransform, "ActionTransform")

namespace {

bool IsAboutZero(float value) {
    return std::fabs(value) < 1e-6f;
}

} // namespace

std::string ActionTransform::Description() const {
    return "Transforms a SceneObject over time, by or to a given amount, or towards a Marker in the scene. "
           "The "
           "SceneObject must have a Moveable script attached.";
}

void ActionTransform::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("markerParameterID", markerParameterID);
    visitor.Field("markerID", markerID);
    ActionFields::Object(visitor, "marker", marker);
    visitor.Field("doEulerRotation", doEulerRotation);
    visitor.Field("clearExisting", clearExisting);
    visitor.Field("inWorldSpace", inWorldSpace);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "linkedProp", linkedProp);
    ActionFields::Enum(visitor, "setVectorMethod", setVectorMethod);
    visitor.Field("newVectorParameterID", newVectorParameterID);
    ActionFields::Vector(visitor, "newVector", newVector);
    visitor.Field("vectorVarParameterID", vectorVarParameterID);
    visitor.Field("vectorVarID", vectorVarID);
    ActionFields::Enum(visitor, "variableLocation", variableLocation);
    visitor.Field("transitionTime", transitionTime);
    visitor.Field("transitionTimeParameterID", transitionTimeParameterID);
    ActionFields::Enum(visitor, "transformType", transformType);
    ActionFields::Enum(visitor, "moveMethod", moveMethod);
    ActionFields::Enum(visitor, "toBy", toBy);
    ActionFields::Vector(visitor, "nonSkipTargetVector", nonSkipTargetVector);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
    Ostra::CurveField(visitor, "timeCurve", timeCurve);
}

void ActionTransform::AssignParentList(ActionList* actionList) {
    // Has to happen before AssignValues, which passes this pointer to the variable lookup.
    localVariables = ListLocalVariables(actionList);
    Action::AssignParentList(actionList);
}

void ActionTransform::AssignValues(std::vector<ActionParameter>* parameters) {
    if (isPlayer) {
        // parameterID serves both branches: here it selects a player, below it selects the object
        // itself.
        Player* player = AssignPlayer(playerID, parameters, parameterID);
        // Ends up null both when there is no player and when the player has no Moveable; Run and
        // Skip test for that.
        runtimeLinkedProp = player != nullptr ? player->GetComponent<Moveable>() : nullptr;
    } else {
        runtimeLinkedProp = AssignFile<Moveable>(parameters, parameterID, constantID, linkedProp.Get(), true);
    }
    runtimeMarker = AssignFile<Marker>(parameters, markerParameterID, markerID, marker.Get(), true);
    transitionTime = ActionLookup::Float(*this, parameters, transitionTimeParameterID, transitionTime);
    newVector = AssignVector3(parameters, newVectorParameterID, newVector);
    // Cleared first, so a variable found by an earlier call can't linger when this call returns
    // early or uses the entered vector.
    runtimeVariable = nullptr;
    // A marker move needs no vector or variable. Leaving here also keeps inWorldSpace as it was
    // set, since the next line would otherwise turn it off for a By setting.
    if (transformType == TransformType::CopyMarker) return;
    // Relative targets are built from local values and scaling works on localScale(), so the move
    // must be in local space too. The field itself is overwritten.
    if (transformType == TransformType::Scale || toBy == ToBy::By) inWorldSpace = false;
    if (setVectorMethod == SetVectorMethod::FromVector3Variable)
        runtimeVariable =
            VariableTargets::Find(variableLocation, vectorVarID, parameters, vectorVarParameterID,
                                  variablesConstantID, variables.Get(), localVariables, isAssetFile);
}

// Turns an offset into an end point and remembers it. With the object at x = 2 and an offset of 3,
// Run stores 5; a skip when the object has reached x = 4 returns that 5, where adding again would
// give 7. A skip with nothing stored works the end point out from the current value.
Ostra::Vector3 ActionTransform::RelativeTarget(Ostra::Vector3 target, Ostra::Vector3 base, bool isSkipping) {
    // A skip replays the list: the move it ends is the one that started in this run, not one more.
    if (isSkipping && runtimeTargetFixed) return nonSkipTargetVector;
    nonSkipTargetVector = target + base;
    runtimeTargetFixed = true;
    return nonSkipTargetVector;
}

void ActionTransform::MoveWithTime(float time, bool isSkipping) {
    // Not tested for null here: a caller must have checked runtimeLinkedProp first, as Run and
    // Skip do.
    Moveable* moveable = runtimeLinkedProp.Get();
    if (transformType == TransformType::CopyMarker) {
        // With no marker found, the object stays where it is.
        if (Marker* target = runtimeMarker.Get())
            moveable->Move(target, moveMethod, inWorldSpace, time, &timeCurve);
        return;
    }
    Ostra::Vector3 target = newVector;
    // The variable is read at the moment the move starts, not in AssignValues, so changes made in
    // between count. If none was found, a default vector is used.
    if (setVectorMethod == SetVectorMethod::FromVector3Variable)
        target = runtimeVariable != nullptr ? runtimeVariable->Vector3Value() : Ostra::Vector3();
    Ostra::Transform& transform = moveable->transform();
    if (toBy == ToBy::By) {
        if (transformType == TransformType::Scale) {
            target = RelativeTarget(target, transform.localScale(), isSkipping);
        } else if (transformType == TransformType::Translate) {
            target = RelativeTarget(target, transform.localPosition(), isSkipping);
        } else if (transformType == TransformType::Rotate) {
            // Each test adds 1 when its axis is about zero, so (0, 90, 0) gives 2: a turn about a
            // single axis. There the angles can simply be added, and 300 plus 90 stays 390 as the
            // target. A vector of all zeros gives 3 and takes the other branch.
            const int zeros = IsAboutZero(target.x) + IsAboutZero(target.y) + IsAboutZero(target.z);
            if (zeros == 2) {
                target = RelativeTarget(target, transform.localEulerAngles(), isSkipping);
            } else {
                // A turn about several axes: the end rotation is the turn about the world axes.
                const Ostra::Quaternion saved = transform.localRotation();
                // The object is really turned for a moment, just to read the angles it would end
                // with.
                transform.Rotate(target, Ostra::Space::World);
                target = transform.localEulerAngles();
                // Without this restore the object would already stand at its end rotation when the
                // move begins.
                transform.SetLocalRotation(saved);
            }
        }
    }
    // The Euler flag is passed as true only for rotations, so a leftover doEulerRotation can't
    // affect a translation or a scale.
    moveable->Move(target, moveMethod, inWorldSpace, time, transformType,
                   transformType == TransformType::Rotate && doEulerRotation, &timeCurve, clearExisting);
}

float ActionTransform::Run() {
    Moveable* moveable = runtimeLinkedProp.Get();
    if (!isRunning) {
        isRunning = true;
        if (moveable == nullptr) {
            if (isPlayer)
                if (Player* player = KickStarter::player())
                    LogWarning("The player " + player->sceneObject().name() +
                                   " requires a Moveable component to be moved.",
                               player);
            return 0.0f;
        }
        // A negative duration is treated as 0, which makes the move immediate.
        const float time = std::max(transitionTime, 0.0f);
        MoveWithTime(time, false);
        // Pauses only if the move takes time and the list is meant to wait; an immediate move lets
        // the list go on even with willWait set.
        return time > 0.0f && willWait ? defaultPauseTime : 0.0f;
    }
    // Asks about this kind of transform only, so the wait is tied to the type this action started.
    if (moveable != nullptr && moveable->IsMoving(transformType)) return defaultPauseTime;
    isRunning = false;
    return 0.0f;
}

void ActionTransform::Skip() {
    if (runtimeLinkedProp.Get() != nullptr) MoveWithTime(0.0f, true);
}

void ActionTransform::ResetLastResult() {
    // Makes the next skip compute its relative target afresh, not reuse the end point of a run
    // that is over.
    runtimeTargetFixed = false;
    Action::ResetLastResult();
}

std::shared_ptr<ActionTransform> ActionTransform::CreateNew(Moveable* objectToMove, Marker* markerToMoveTo,
                                                            bool inWorldSpace, float transitionTime,
                                                            MoveMethod moveMethod,
                                                            const Ostra::AnimationCurve* timeCurve,
                                                            bool waitUntilFinish) {
    auto action = Action::CreateNew<ActionTransform>();
    action->linkedProp = objectToMove;
    action->marker = markerToMoveTo;
    action->transformType = TransformType::CopyMarker;
    action->inWorldSpace = inWorldSpace;
    action->transitionTime = transitionTime;
    action->moveMethod = moveMethod;
    // A null curve keeps the linear default from the header. Otherwise the curve is copied, so the
    // caller's object need not outlive the action.
    if (timeCurve != nullptr) action->timeCurve = *timeCurve;
    action->willWait = waitUntilFinish;
    return action;
}

} // namespace Kel
