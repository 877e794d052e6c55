#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionParameter.h"
#include "gamedata/GVar.h"

#include <string>
#include <vector>

namespace Kel {

class LocalVariables;
class Variables;

// How the variable actions find the variable they name.
class VariableTargets {
public:
    // Global: by the ID (a variable parameter's value, else the setting). Local: the same, in the
    // holder, never from an asset. Component: the component's variable with the set ID, unless a
    // variable parameter names another.
    static GVar* Resolve(VariableLocation location, int variableID, std::vector<ActionParameter>* parameters,
                         int parameterID, LocalVariables* localVariables, bool isAssetFile,
                         Variables* variables, bool synchronise = true);
    // For a Component location the component: the object's with the constant ID, else the
    // referenced one, unless a component-variable parameter names another. None elsewhere.
    static Variables* Component(VariableLocation location, std::vector<ActionParameter>* parameters,
                                int parameterID, int variablesConstantID, Variables* variables);
    // Resolve with the component that Component finds, for readers that keep no component.
    static GVar* Find(VariableLocation location, int variableID, std::vector<ActionParameter>* parameters,
                      int parameterID, int variablesConstantID, Variables* variables,
                      LocalVariables* localVariables, bool isAssetFile);
    // A SceneObject parameter's object (by its constant ID when one is found), else the setting.
    static Ostra::SceneObject* SceneObjectFrom(std::vector<ActionParameter>* parameters, int parameterID,
                                               Ostra::SceneObject* field);
};

// Puts a value given to a factory of a variable action into its entered setting of that type.
template <class A> void SetEnteredValue(A& action, int value) {
    action.intValue = value;
}
template <class A> void SetEnteredValue(A& action, float value) {
    action.floatValue = value;
}
template <class A> void SetEnteredValue(A& action, bool value) {
    action.boolValue = value ? BoolValue::True : BoolValue::False;
}
template <class A> void SetEnteredValue(A& action, Ostra::Vector3 value) {
    action.vector3Value = value;
}
template <class A> void SetEnteredValue(A& action, const std::string& value) {
    action.stringValue = value;
}
template <class A> void SetEnteredValue(A& action, const char* value) {
    action.stringValue = value;
}

} // namespace Kel
