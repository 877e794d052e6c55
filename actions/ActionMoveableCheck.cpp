/*
 * Answers whether the player is holding one particular draggable object. AssignValues settles
 * which object is meant and stores it in runtimeDragObject; CheckCondition then puts that object
 * to the player input, so its answer depends on AssignValues having run first.
 */
#include "actions/ActionMoveableCheck.h"

#include "actionlists/ActionFields.h"
#include "cameras/DragBase.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMoveableCheck, "ActionMoveableCheck")

void ActionMoveableCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Object(visitor, "dragObject", dragObject);
    visitor.Field("constantID", constantID);
    visitor.Field("parameterID", parameterID);
}

void ActionMoveableCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeDragObject = AssignFile<DragBase>(parameters, parameterID, constantID, dragObject.Get(), true);
}

bool ActionMoveableCheck::CheckCondition() {
    const DragBase* object = runtimeDragObject.Get();
    const PlayerInput* input = KickStarter::playerInput();
    // A missing object or a missing player input counts as not held, and both are ruled out before
    // IsDragObjectHeld is called.
    return object != nullptr && input != nullptr && input->IsDragObjectHeld(object);
}

std::shared_ptr<ActionMoveableCheck> ActionMoveableCheck::CreateNew(DragBase* dragObject) {
    auto action = Action::CreateNew<ActionMoveableCheck>();
    action->dragObject = dragObject;
    return action;
}

} // namespace Kel
