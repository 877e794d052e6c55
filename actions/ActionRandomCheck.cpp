/*
 * Chooses the next output by drawing a random index, and can redraw until it differs from the
 * previous one. The previous index lives in ownVarValue or, when saving to a variable is on, in an
 * Integer variable that overrides it. AssignParentList has to run before AssignValues, which uses
 * the local variables it finds.
 */
#include "actions/ActionRandomCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/ListLocalVariables.h"
#include "actions/VariableTargets.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"
#include "platform/Random.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionRandomCheck, "ActionRandomCheck")

std::string ActionRandomCheck::Description() const {
    return "Picks a number at random between zero and a specified integer \u2013 the value of which "
           "determine which "
           "subsequent Action is run next.";
}

void ActionRandomCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    ActionCheckMultiple::VisitFields(visitor);
    visitor.Field("disallowSuccessive", disallowSuccessive);
    visitor.Field("saveToVariable", saveToVariable);
    visitor.Field("ownVarValue", ownVarValue);
    visitor.Field("parameterID", parameterID);
    visitor.Field("variableID", variableID);
    ActionFields::Enum(visitor, "location", location);
    ActionFields::Object(visitor, "variables", variables);
    visitor.Field("variablesConstantID", variablesConstantID);
}

void ActionRandomCheck::AssignParentList(ActionList* actionList) {
    localVariables = ListLocalVariables(actionList);
}

void ActionRandomCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    // The component is looked up first, because Resolve needs it to reach a variable stored on
    // one.
    Variables* component =
        VariableTargets::Component(location, parameters, parameterID, variablesConstantID, variables.Get());
    runtimeVariable = VariableTargets::Resolve(location, variableID, parameters, parameterID,
                                               localVariables.Get(), isAssetFile, component);
}

int ActionRandomCheck::GetNextOutputIndex() {
    // With no outputs there is no index to draw, so -1 is returned.
    if (numSockets < 1) {
        LogWarning("Could not compute Random check because no values were possible!");
        return -1;
    }
    int result = Ostra::Random::Range(0, numSockets);
    // A single output has to repeat; without the test for more than one, the redraw loop below
    // could not end.
    if (numSockets > 1 && disallowSuccessive) {
        GVar* integer =
            saveToVariable && runtimeVariable != nullptr && runtimeVariable->type == VariableType::Integer
                ? runtimeVariable
                : nullptr;
        if (saveToVariable) {
            if (integer != nullptr)
                ownVarValue = integer->IntegerValue();
            else
                LogWarning("No Integer variable found!");
        }
        // If the last index was 1, a draw of 1 is discarded and repeated until another comes up.
        // The initial -1 matches no output, so the first draw stands.
        while (result == ownVarValue)
            result = Ostra::Random::Range(0, numSockets);
        // Stored in the action as well as the variable, so the memory still works when no Integer
        // variable resolves.
        ownVarValue = result;
        if (integer != nullptr) integer->SetIntegerValue(result);
    }
    return result;
}

std::shared_ptr<ActionRandomCheck> ActionRandomCheck::CreateNew(int numOutcomes, bool disallowSuccessive) {
    auto action = Action::CreateNew<ActionRandomCheck>();
    action->numSockets = numOutcomes;
    action->disallowSuccessive = disallowSuccessive;
    return action;
}

} // namespace Kel
