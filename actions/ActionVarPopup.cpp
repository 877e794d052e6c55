/*
 * Uses the integer of a pop-up variable directly as an output index. AssignParentList and
 * AssignValues find the variable, in that order, and GetNextOutputIndex checks its type and the
 * number of outputs before reading it. The factories look the variable up separately at creation,
 * only to learn how many outputs to make; that pointer is not kept.
 */
#include "actions/ActionVarPopup.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "core/KickStarter.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"
#include "gamedata/VariablesManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVarPopup, "ActionVarPopup")

std::string ActionVarPopup::Description() const {
    return "Uses the value of a Pop Up Variable to determine which Action is run next. An option for each "
           "possible "
           "value the Variable can take will be displayed, allowing for different subsequent Actions to run.";
}

void ActionVarPopup::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheckMultiple::VisitFields(visitor);
    visitor.Field("variableID", variableID);
    visitor.Field("variableNumber", variableNumber);
    ActionFields::Enum(visitor, "location", location);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
    visitor.Field("parameterID", parameterID);
}

// Has to come before AssignValues, which passes this reference to the lookup.
void ActionVarPopup::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionVarPopup::AssignValues(std::vector<ActionParameter>* parameters) {
    Variables* component =
        VariableTargets::Component(location, parameters, parameterID, variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(location, variableID, parameters, parameterID,
                                               localVariables.Get(), isAssetFile, component);
}

int ActionVarPopup::GetNextOutputIndex() {
    if (runtimeVariable == nullptr) {
        LogWarning("Variable: Pop Up switch Action is referencing a Variable that does not exist!");
    } else if (runtimeVariable->type != VariableType::PopUp) {
        LogWarning("Variable: Pop Up switch Action is referencing a Variable that is not a PopUp!");
        // Sends a variable of the wrong type down the same path as a missing one, ending in -1.
        // The pointer stays null until AssignValues runs again.
        runtimeVariable = nullptr;
    }
    // With no outputs, no index would be valid, so -1 is returned even if the variable was found.
    if (numSockets < 1) {
        LogWarning("Could not compute Random check because no values were possible!");
        return -1;
    }
    // The stored number is the index itself, counted from 0: a value of 2 takes the third output.
    return runtimeVariable != nullptr ? runtimeVariable->IntegerValue() : -1;
}

std::shared_ptr<ActionVarPopup> ActionVarPopup::Make(VariableLocation location, Variables* variables,
                                                     int variableID, const GVar* variable) {
    auto action = Action::CreateNew<ActionVarPopup>();
    action->location = location;
    action->variables = variables;
    action->variableID = variableID;
    // For a null variable or one of another type, numSockets keeps the value it had on creation.
    if (variable != nullptr && variable->type == VariableType::PopUp)
        action->numSockets = variable->GetNumPopUpValues();
    return action;
}

std::shared_ptr<ActionVarPopup> ActionVarPopup::CreateNew_Global(int variableID) {
    // Without a variables manager the count cannot be read, but the action is still created.
    const auto manager = KickStarter::variablesManager();
    return Make(VariableLocation::Global, nullptr, variableID,
                manager ? manager->GetVariable(variableID) : nullptr);
}

std::shared_ptr<ActionVarPopup> ActionVarPopup::CreateNew_Local(int variableID) {
    return Make(VariableLocation::Local, nullptr, variableID, LocalVariables::GetVariable(variableID));
}

std::shared_ptr<ActionVarPopup> ActionVarPopup::CreateNew_Component(Variables* variables, int variableID) {
    return Make(VariableLocation::Component, variables, variableID,
                variables != nullptr ? variables->GetVariable(variableID) : nullptr);
}

} // namespace Kel
