/*
 * Resolves characters, relative placements and checked floats for actions that are assigning their
 * values. The functions keep no state of their own: results come back as return values or through
 * the position and rotation references. Where a reference object or variable is absent, or a float
 * is not finite, the caller's own value survives.
 */
#include "actions/ActionLookup.h"

#include "cameras/MainCamera.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Transform.h"

#include <cmath>

namespace Kel {

Char* ActionLookup::Character(std::vector<ActionParameter>* parameters, bool isPlayer, int playerID,
                              int playerParameterID, int parameterID, int constantID, Char* field) {
    // With isPlayer set, parameterID, constantID and field are not consulted at all.
    if (isPlayer) return Action::AssignPlayer(playerID, parameters, playerParameterID);
    return Action::AssignFile<Char>(parameters, parameterID, constantID, field, true);
}

namespace {

// Both arguments are read as offsets and then overwritten with the world placement, so calling
// this twice would apply the reference twice.
void PlaceRelativeTo(const Ostra::Transform& reference, Ostra::Vector3& position,
                     Ostra::Quaternion& rotation) {
    // The whole right side is computed before the assignment, so each term still sees the original
    // offset. With a reference at (10, 0, 0) whose axes match the world's, an offset of (1, 2, 3)
    // gives (11, 2, 3).
    position = reference.position() + position.z * reference.forward() + position.x * reference.right() +
               position.y * reference.up();
    // Angles are added axis by axis, not combined by quaternion multiplication, which can give
    // another result once several axes turn. A yaw of 30 against a reference yaw of 90 gives 120.
    rotation = Ostra::Quaternion::Euler(rotation.eulerAngles() + reference.eulerAngles());
}

} // namespace

void ActionLookup::PlaceRelative(PositionRelativeTo relativeTo, bool playerAllowed,
                                 const Ostra::SceneObject* relativeObject, Ostra::Vector3 relativeVector,
                                 const GVar* variable, Ostra::Vector3& position,
                                 Ostra::Quaternion& rotation) {
    switch (relativeTo) {
    case PositionRelativeTo::RelativeToActiveCamera:
        if (const MainCamera* mainCamera = KickStarter::mainCamera())
            PlaceRelativeTo(mainCamera->transform(), position, rotation);
        break;
    case PositionRelativeTo::RelativeToPlayer:
        if (const Player* player = KickStarter::player(); player != nullptr && playerAllowed)
            PlaceRelativeTo(player->transform(), position, rotation);
        break;
    case PositionRelativeTo::RelativeToSceneObject:
        if (relativeObject != nullptr) PlaceRelativeTo(relativeObject->transform(), position, rotation);
        break;
    // This case and the variable case shift the position along the world axes and leave the
    // rotation alone.
    case PositionRelativeTo::EnteredValue:
        position += relativeVector;
        break;
    case PositionRelativeTo::VectorVariable:
        if (variable != nullptr) position += variable->Vector3Value();
        break;
    case PositionRelativeTo::Nothing:
        break;
    }
}

float ActionLookup::Float(const Action& action, std::vector<ActionParameter>* parameters, int parameterID,
                          float field) {
    const float value = Action::AssignFloat(parameters, parameterID, field);
    // NaN and both infinities fail this test. Stopping them here keeps them from spreading through
    // later arithmetic.
    if (std::isfinite(value)) return value;
    action.LogWarning("The value of parameter " + std::to_string(parameterID) +
                      " is not a finite number; keeping " + Ostra::StringUtil::FloatToString(field));
    return field;
}

} // namespace Kel
