/*
 * Attaches a scene object to a new parent, or detaches it from its present one, and can then place
 * it relative to that parent. AssignValues resolves the object and the parent from references,
 * IDs, parameters or the player, and Run acts on those results alone. Run finishes in one call,
 * and does nothing if an object it needs is missing.
 */
#include "actions/ActionParent.h"

#include "actionlists/ActionFields.h"
#include "characters/Player.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionParent, "ActionParent")

void ActionParent::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parentTransformID", parentTransformID);
    visitor.Field("parentTransformParameterID", parentTransformParameterID);
    visitor.Field("obToAffectID", obToAffectID);
    visitor.Field("obToAffectParameterID", obToAffectParameterID);
    ActionFields::Enum(visitor, "parentAction", parentAction);
    ActionFields::Object(visitor, "parentTransform", parentTransform);
    ActionFields::Object(visitor, "obToAffect", obToAffect);
    visitor.Field("isPlayer", isPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("playerParameterID", playerParameterID);
    visitor.Field("setPosition", setPosition);
    ActionFields::Vector(visitor, "newPosition", newPosition);
    visitor.Field("setRotation", setRotation);
    ActionFields::Vector(visitor, "newRotation", newRotation);
}

void ActionParent::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeParentTransform =
        AssignFile(parameters, parentTransformParameterID, parentTransformID, parentTransform.Get());
    // For a player, the obToAffect fields are not consulted at all. A player that cannot be found
    // gives null, which makes Run do nothing.
    if (isPlayer) {
        Player* player = AssignPlayer(playerID, parameters, playerParameterID);
        runtimeObToAffect = player != nullptr ? &player->sceneObject() : nullptr;
    } else {
        runtimeObToAffect = AssignFile(parameters, obToAffectParameterID, obToAffectID, obToAffect.Get());
    }
}

float ActionParent::Run() {
    Ostra::SceneObject* object = runtimeObToAffect.Get();
    if (object == nullptr) return 0.0f;
    Ostra::Transform& transform = object->transform();
    // Handled before the parent is looked at, since detaching needs none. The position and
    // rotation settings do not apply in this case.
    if (parentAction == ParentAction::ClearParent) {
        transform.SetParent(nullptr);
        return 0.0f;
    }
    Ostra::Transform* parent = runtimeParentTransform.Get();
    if (parent == nullptr) return 0.0f;
    // Refused when the new parent is the object itself or sits below it, as that would close a
    // loop in the hierarchy. The function then stops before placing the object.
    if (!transform.SetParent(parent)) {
        LogWarning("Cannot parent " + object->name() + " to " + parent->sceneObject().name() +
                   ", as that is the object itself or below it.");
        return 0.0f;
    }
    // Both values are local, that is relative to the parent, so they must be set after the new
    // parent is in place.
    if (setPosition) transform.SetLocalPosition(newPosition);
    // The vector is used as a direction to face, not as three angles.
    if (setRotation) transform.SetLocalRotation(Ostra::Quaternion::LookRotation(newRotation));
    return 0.0f;
}

// Relies on parentAction being SetParent by default. Position and rotation stay switched off
// unless the caller sets them.
std::shared_ptr<ActionParent> ActionParent::CreateNew_SetParent(Ostra::SceneObject* objectToParent,
                                                                Ostra::Transform* newParent) {
    auto action = Action::CreateNew<ActionParent>();
    action->obToAffect = objectToParent;
    action->parentTransform = newParent;
    return action;
}

std::shared_ptr<ActionParent> ActionParent::CreateNew_ClearParent(Ostra::SceneObject* objectToClear) {
    auto action = Action::CreateNew<ActionParent>();
    action->parentAction = ParentAction::ClearParent;
    action->obToAffect = objectToClear;
    return action;
}

} // namespace Kel
