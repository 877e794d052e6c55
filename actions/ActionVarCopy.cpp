/*
 * Transfers a value from one variable, the old side, to another, the new side, each with its own
 * location, ID, parameter and component. AssignParentList supplies the local variables both sides
 * may need, AssignValues resolves the two pointers, and Run does the copy, the notification and
 * the upload in that order. Only the target's component is kept between calls, because only the
 * target is uploaded.
 */
#include "actions/ActionVarCopy.h"

#include "actionlists/ActionFields.h"
#include "actionlists/ActionListManager.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/KickStarter.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVarCopy, "ActionVarCopy")

std::string ActionVarCopy::Description() const {
    return "Copies the value of one Variable to another. This can be between Global and Local Variables, but "
           "only "
           "of those with the same type, such as Integer or Float.";
}

void ActionVarCopy::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("oldParameterID", oldParameterID);
    visitor.Field("oldVariableID", oldVariableID);
    ActionFields::Enum(visitor, "oldLocation", oldLocation);
    visitor.Field("newParameterID", newParameterID);
    visitor.Field("newVariableID", newVariableID);
    ActionFields::Enum(visitor, "newLocation", newLocation);
    ActionFields::Object(visitor, "oldVariables", oldVariables);
    visitor.Field("oldVariablesConstantID", oldVariablesConstantID);
    ActionFields::Object(visitor, "newVariables", newVariables);
    visitor.Field("newVariablesConstantID", newVariablesConstantID);
}

// Has to run before AssignValues, as the lookups of both sides receive this reference.
void ActionVarCopy::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionVarCopy::AssignValues(std::vector<ActionParameter>* parameters) {
    Variables* oldComponent = VariableTargets::Component(oldLocation, parameters, oldParameterID,
                                                         oldVariablesConstantID, oldVariables.Get());
    // The source is read as it is, without pulling it from its link first.
    oldRuntimeVariable = VariableTargets::Resolve(oldLocation, oldVariableID, parameters, oldParameterID,
                                                  localVariables.Get(), isAssetFile, oldComponent, false);
    // Kept in a field, unlike the component of the source, because Run hands it to Upload.
    newRuntimeVariables = VariableTargets::Component(newLocation, parameters, newParameterID,
                                                     newVariablesConstantID, newVariables.Get());
    newRuntimeVariable =
        VariableTargets::Resolve(newLocation, newVariableID, parameters, newParameterID, localVariables.Get(),
                                 isAssetFile, newRuntimeVariables.Get());
}

float ActionVarCopy::Run() {
    // If either lookup failed, nothing is copied, announced or uploaded, and no warning is logged
    // here.
    if (oldRuntimeVariable == nullptr || newRuntimeVariable == nullptr) return 0.0f;
    newRuntimeVariable->CopyFromVariable(*oldRuntimeVariable, oldLocation);
    // Both this notification and the upload follow the copy, so that they work with the new value;
    // with no manager only the notification is skipped.
    if (ActionListManager* manager = KickStarter::actionListManager()) manager->VariableChanged();
    newRuntimeVariable->Upload(newLocation, newRuntimeVariables.Get());
    return 0.0f;
}

// The from arguments fill the old fields and the to arguments the new ones. The variables are not
// looked up here, only when AssignValues runs.
std::shared_ptr<ActionVarCopy> ActionVarCopy::CreateNew(VariableLocation fromVariableLocation,
                                                        Variables* fromVariables, int fromVariableID,
                                                        VariableLocation toVariableLocation,
                                                        Variables* toVariables, int toVariableID) {
    auto action = Action::CreateNew<ActionVarCopy>();
    action->oldLocation = fromVariableLocation;
    action->oldVariables = fromVariables;
    action->oldVariableID = fromVariableID;
    action->newLocation = toVariableLocation;
    action->newVariables = toVariables;
    action->newVariableID = toVariableID;
    return action;
}

} // namespace Kel
