/*
 * Finds the variable that an action names, among global, local or component variables. Find is the
 * full path: Component picks the component, then Resolve looks up the variable, letting a suitable
 * parameter replace the entered setting. Null means nothing was found, so callers have to check
 * for it.
 */
#include "actions/VariableTargets.h"

#include "actionlists/Action.h"
#include "core/ConstantID.h"
#include "gamedata/GlobalVariables.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/Variables.h"

namespace Kel {

namespace {

// Limits the component override to parameters that name a variable; a parameter of another type
// leaves the entered choice in place.
bool IsVariableParameter(const ActionParameter* parameter) {
    return parameter != nullptr && (parameter->parameterType == ParameterType::GlobalVariable ||
                                    parameter->parameterType == ParameterType::LocalVariable ||
                                    parameter->parameterType == ParameterType::ComponentVariable);
}

} // namespace

GVar* VariableTargets::Resolve(VariableLocation location, int variableID,
                               std::vector<ActionParameter>* parameters, int parameterID,
                               LocalVariables* localVariables, bool isAssetFile, Variables* variables,
                               bool synchronise) {
    const int id = Action::AssignVariableID(parameters, parameterID, variableID);
    switch (location) {
    case VariableLocation::Global:
        return GlobalVariables::GetVariable(id, synchronise);
    case VariableLocation::Local:
        // An asset isn't tied to one scene's local variables, so it gets null even if a holder is
        // passed.
        return isAssetFile ? nullptr : LocalVariables::GetVariable(id, localVariables);
    case VariableLocation::Component: {
        // Uses the entered variableID and not the resolved id, because a variable parameter
        // supplies its variable directly below.
        GVar* variable = variables != nullptr ? variables->GetVariable(variableID) : nullptr;
        const ActionParameter* parameter = Action::GetParameterWithID(parameters, parameterID);
        // Such a parameter wins even when its own variable is null; there is no return to the
        // entered one.
        return IsVariableParameter(parameter) ? parameter->GetVariable() : variable;
    }
    }
    return nullptr;
}

Variables* VariableTargets::Component(VariableLocation location, std::vector<ActionParameter>* parameters,
                                      int parameterID, int variablesConstantID, Variables* variables) {
    if (location != VariableLocation::Component) return nullptr;
    // The inner call settles the constant ID against the reference first, and its result is the
    // fallback for the parameter.
    return Action::AssignVariablesComponent(parameters, parameterID,
                                            Action::AssignFile<Variables>(variablesConstantID, variables));
}

GVar* VariableTargets::Find(VariableLocation location, int variableID,
                            std::vector<ActionParameter>* parameters, int parameterID,
                            int variablesConstantID, Variables* variables, LocalVariables* localVariables,
                            bool isAssetFile) {
    // Leaves synchronise at its default of true, so a global variable is synchronised when found
    // this way. For global and local locations Component gives null, which Resolve doesn't use
    // there.
    return Resolve(location, variableID, parameters, parameterID, localVariables, isAssetFile,
                   Component(location, parameters, parameterID, variablesConstantID, variables));
}

Ostra::SceneObject* VariableTargets::SceneObjectFrom(std::vector<ActionParameter>* parameters,
                                                     int parameterID, Ostra::SceneObject* field) {
    const ActionParameter* parameter = Action::GetParameterWithID(parameters, parameterID);
    // A missing parameter or one of another type keeps the entered object.
    if (parameter == nullptr || parameter->parameterType != ParameterType::SceneObject) return field;
    // A nonzero constant ID is tried first; if no object carries it, the parameter's direct
    // reference is used, which may be null and then does not fall back to field.
    if (parameter->intValue != 0)
        if (ConstantID* found = ConstantID::GetComponent(parameter->intValue)) return &found->sceneObject();
    return parameter->sceneObject.Get();
}

} // namespace Kel
