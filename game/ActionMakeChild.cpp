/*
 * Moves one object in the scene's hierarchy, looking both objects up by name on each run. The
 * child's name comes from a global text variable, so an earlier action can choose the child, while
 * the parent's name is fixed in the action.
 */
#include "game/ActionMakeChild.h"

#include "actionlists/ActionFields.h"
#include "game/GameValues.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMakeChild, "ActionMakeChild")

ActionMakeChild::ActionMakeChild() {
    category = ActionCategory::Custom;
    title = "Child of";
    description = "Make an object child of another";
    isDisplayed = true;
}

void ActionMakeChild::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "changeType", changeType);
    ActionFields::Text(visitor, "parentGO", parentGO);
    visitor.Field("varID", varID);
}

float ActionMakeChild::Run() {
    const std::string childName = GameValues::GetText(varID);
    Ostra::SceneObject* child = Ostra::SceneObject::Find(childName);
    if (child == nullptr) {
        LogWarning("No object is named '" + childName + "' (global variable " + std::to_string(varID) + ").");
        return 0.0f;
    }
    // Detaching comes before the parent is looked up, so parentGO may be empty or name nothing
    // here.
    if (changeType == ChangeType::Disable) {
        // A null parent puts the child at the top of the hierarchy.
        child->transform().SetParent(nullptr, true);
        return 0.0f;
    }
    Ostra::SceneObject* parent = Ostra::SceneObject::Find(parentGO);
    if (parent == nullptr) {
        LogWarning("No object is named '" + parentGO + "' to be the parent of '" + childName + "'.", child);
        return 0.0f;
    }
    // SetParent reports refusal by returning false, as when the parent lies below the child, which
    // would close a loop.
    if (!child->transform().SetParent(&parent->transform(), true))
        LogWarning("'" + parentGO + "' cannot be the parent of '" + childName +
                       "': it is that object or below it.",
                   child);
    return 0.0f;
}

} // namespace Kel
