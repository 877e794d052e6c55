/*
 * Answers whether a given scene object is present, taking present to mean active in the hierarchy.
 * AssignValues looks the object up and CheckCondition tests what it found, so they must run in
 * that order.
 */
#include "actions/ActionObjectCheck.h"

#include "actionlists/ActionFields.h"
#include "platform/SceneObject.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionObjectCheck, "ActionObjectCheck")

void ActionObjectCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheck::VisitFields(visitor);
    ActionFields::Object(visitor, "sceneObject", sceneObject);
    visitor.Field("parameterID", parameterID);
    visitor.Field("constantID", constantID);
}

void ActionObjectCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeSceneObject = AssignFile(parameters, parameterID, constantID, sceneObject.Get());
}

bool ActionObjectCheck::CheckCondition() {
    const Ostra::SceneObject* object = runtimeSceneObject.Get();
    // An object that was not found counts as absent. So does one whose parent is switched off,
    // even if the object itself is on.
    return object != nullptr && object->activeInHierarchy();
}

std::shared_ptr<ActionObjectCheck> ActionObjectCheck::CreateNew(Ostra::SceneObject* objectToCheck) {
    auto action = Action::CreateNew<ActionObjectCheck>();
    action->sceneObject = objectToCheck;
    return action;
}

} // namespace Kel
