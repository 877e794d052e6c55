/*
 * Steps through the outputs in order, one step per call. The position lives either in the action's
 * own ownVarValue, counted from 0, or in an Integer variable, counted from 1, as saveToVariable
 * decides. AssignParentList and AssignValues prepare the variable, and GetNextOutputIndex returns
 * the current position and stores the next one, so an extra call skips an output.
 */
#include "actions/ActionVarSequence.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionVarSequence, "ActionVarSequence")

std::string ActionVarSequence::Description() const {
    return "Uses the value of an integer Variable to determine which Action is run next. The value is "
           "incremented "
           "by one each time (and reset to zero when a limit is reached), allowing for different subsequent "
           "Actions to play each time the Action is run.";
}

void ActionVarSequence::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheckMultiple::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("variableID", variableID);
    visitor.Field("doLoop", doLoop);
    visitor.Field("saveToVariable", saveToVariable);
    // Visited like a setting, so the position travels with the action's other fields.
    visitor.Field("ownVarValue", ownVarValue);
    ActionFields::Enum(visitor, "location", location);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
}

void ActionVarSequence::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionVarSequence::AssignValues(std::vector<ActionParameter>* parameters) {
    // Kept because the upload after a step needs the component again.
    runtimeVariables =
        VariableTargets::Component(location, parameters, parameterID, variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(location, variableID, parameters, parameterID,
                                               localVariables.Get(), isAssetFile, runtimeVariables.Get());
}

int ActionVarSequence::GetNextOutputIndex() {
    // Must come before the clamps below, whose upper limit would otherwise lie under the lower
    // one.
    if (numSockets < 1) {
        LogWarning("Could not compute Random check because no values were possible!");
        return -1;
    }
    if (!saveToVariable) {
        const int output = std::clamp(ownVarValue, 0, numSockets - 1);
        ownVarValue = output + 1;
        // With 3 outputs the calls return 0, 1, 2 and then 0 again with doLoop, or 2 from there on
        // without it.
        if (ownVarValue >= numSockets) ownVarValue = doLoop ? 0 : numSockets - 1;
        return output;
    }
    if (variableID == -1 || runtimeVariable == nullptr) return -1;
    if (runtimeVariable->type != VariableType::Integer) {
        LogWarning(
            "'Variable: Run sequence' Action is referencing a Variable that does not exist or is not an "
            "Integer!");
        return -1;
    }
    // The variable holds the 1-based position; a saved game may hold more than there are outputs now.
    const int value = std::clamp(runtimeVariable->IntegerValue(), 1, numSockets);
    // With 3 outputs and a stored 3, the variable becomes 1 with doLoop or stays at 3 without it,
    // and this call returns 2.
    if (value + 1 > numSockets)
        runtimeVariable->SetIntegerValue(doLoop ? 1 : numSockets);
    else
        runtimeVariable->SetIntegerValue(value + 1);
    // Comes after the change, so that the new position is what is uploaded.
    runtimeVariable->Upload(location, runtimeVariables.Get());
    return value - 1;
}

std::shared_ptr<ActionVarSequence> ActionVarSequence::CreateNew(int numOutcomes, bool doLoop) {
    auto action = Action::CreateNew<ActionVarSequence>();
    action->numSockets = numOutcomes;
    action->doLoop = doLoop;
    return action;
}

} // namespace Kel
