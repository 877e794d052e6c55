/*
 * Drives the keys of one shape group through a Shapeable. AssignValues picks the Shapeable, either
 * the assigned one or the player's, and must come before Run or Skip. Both of these go through
 * Apply, Run with the configured time and Skip with none. isRunning separates the call that starts
 * the change from the one that ends the wait.
 */
#include "actions/ActionBlendShape.h"

#include "actionlists/ActionFields.h"
#include "characters/Player.h"
#include "characters/Shapeable.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionBlendShape, "ActionBlendShape")

std::string ActionBlendShape::Description() const {
    return "Animates a Skinned Mesh Renderer's blend shape by a chosen amount. If the Shapeable script "
           "attached to "
           "the renderer has grouped multiple shapes into a group, all other shapes in that group will be "
           "deactivated.";
}

void ActionBlendShape::VisitFields(Ostra::FieldVisitor& visitor) {
    // Base fields come first; runtimeShapeObject is left out because AssignValues works it out
    // anew.
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
    ActionFields::Object(visitor, "shapeObject", shapeObject);
    visitor.Field("shapeGroupID", shapeGroupID);
    visitor.Field("shapeKeyID", shapeKeyID);
    visitor.Field("shapeValue", shapeValue);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    visitor.Field("disableAllKeys", disableAllKeys);
    visitor.Field("fadeTime", fadeTime);
    ActionFields::Enum(visitor, "moveMethod", moveMethod);
    Ostra::CurveField(visitor, "timeCurve", timeCurve);
}

void ActionBlendShape::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeShapeObject = AssignFile<Shapeable>(parameters, parameterID, constantID, shapeObject.Get(), true);
    // The player's Shapeable takes the place of the one found above, even when that leaves null,
    // so shapeObject is no fallback for a missing player.
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, playerParameterID);
        runtimeShapeObject = player != nullptr ? player->GetShapeable() : nullptr;
    }
}

void ActionBlendShape::Apply(float time) {
    Shapeable* shapeable = runtimeShapeObject.Get();
    if (shapeable == nullptr) return;
    // Turning the group off ignores shapeKeyID and shapeValue. The curve is passed by address and
    // stays a member of this action.
    if (disableAllKeys)
        shapeable->DisableAllKeys(shapeGroupID, time, moveMethod, &timeCurve);
    else
        shapeable->SetActiveKey(shapeGroupID, shapeKeyID, shapeValue, time, moveMethod, &timeCurve);
}

float ActionBlendShape::Run() {
    if (isPlayer && runtimeShapeObject.Get() == nullptr)
        LogWarning("Cannot BlendShape Player since cannot find Shapeable script on Player.");
    // A call made while running only ends the wait, so the key is not applied twice. With fadeTime
    // 0.5 and willWait set, the first call returns 0.5 and the second 0.
    if (isRunning) {
        isRunning = false;
        return 0.0f;
    }
    isRunning = true;
    // A negative time is no wait.
    const float time = std::max(fadeTime, 0.0f);
    Apply(time);
    return willWait ? time : 0.0f;
}

void ActionBlendShape::Skip() {
    // Zero time asks for the final state at once, whatever fadeTime says.
    Apply(0.0f);
}

std::shared_ptr<ActionBlendShape>
ActionBlendShape::CreateNew_SetActiveKey(Shapeable* shapeable, int groupID, int keyID, float newKeyValue,
                                         float transitionTime, MoveMethod moveMethod,
                                         const Ostra::AnimationCurve* timeCurve) {
    auto action = Action::CreateNew<ActionBlendShape>();
    action->shapeObject = shapeable;
    action->shapeGroupID = groupID;
    action->shapeKeyID = keyID;
    action->shapeValue = newKeyValue;
    action->fadeTime = transitionTime;
    action->moveMethod = moveMethod;
    // The curve is copied, so the caller's may go away afterwards; null keeps the default straight
    // line from 0 to 1.
    if (timeCurve != nullptr) action->timeCurve = *timeCurve;
    return action;
}

std::shared_ptr<ActionBlendShape>
ActionBlendShape::CreateNew_DisableAllKeys(Shapeable* shapeable, int groupID, float transitionTime,
                                           MoveMethod moveMethod, const Ostra::AnimationCurve* timeCurve) {
    // Key 0 and value 0 are fillers, since Apply does not read them once disableAllKeys is set.
    auto action = CreateNew_SetActiveKey(shapeable, groupID, 0, 0.0f, transitionTime, moveMethod, timeCurve);
    action->disableAllKeys = true;
    return action;
}

} // namespace Kel
