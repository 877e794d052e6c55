/*
 * Switches physics simulation on or off for the 2D rigid body of an object whose name is held in a
 * global text variable. Run resolves the name, then the object, then its body; if the object or
 * body is missing, it logs a warning and changes nothing.
 */
#include "game/ActionActivateRigidbody.h"

#include "actionlists/ActionFields.h"
#include "game/GameValues.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionActivateRigidbody, "ActionActivateRigidbody")

ActionActivateRigidbody::ActionActivateRigidbody() {
    category = ActionCategory::Custom;
    title = "Object Rigidbody";
    description = "Enable/Disable Rigidbody in an object";
    isDisplayed = true;
}

void ActionActivateRigidbody::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "changeType", changeType);
    visitor.Field("varID", varID);
}

float ActionActivateRigidbody::Run() {
    const std::string objectName = GameValues::GetText(varID);
    // The object is looked up on each run, so a new name in the variable takes effect the next
    // time.
    Ostra::SceneObject* target = Ostra::SceneObject::Find(objectName);
    if (target == nullptr) {
        LogWarning("No object is named '" + objectName + "' (global variable " + std::to_string(varID) +
                   ").");
        return 0.0f;
    }
    auto* body = target->GetComponent<Ostra::Rigidbody2D>();
    if (body == nullptr) {
        LogWarning("'" + objectName + "' has no 2D rigid body.", target);
        return 0.0f;
    }
    // Enable passes true; any other value of changeType passes false.
    body->SetSimulated(changeType == ChangeType::Enable);
    return 0.0f;
}

} // namespace Kel
