#pragma once

#include "actionlists/ActionParameter.h"
#include "gamedata/GVar.h"

#include <vector>

namespace Kel {

class ActionList;
class LocalVariables;
class Variables;

// How the variable actions find the variable they name.
class VariableTargets {
public:
    // The local variables of the scene that holds the list, else the current scene's.
    static LocalVariables* LocalVariablesOf(ActionList* list);
    // Global: by the ID (a variable parameter's value, else the setting). Local: the same, in the
    // holder, never from an asset. Component: the component's variable with the set ID, unless a
    // variable parameter names another.
    static GVar* Resolve(VariableLocation location, int variableID, std::vector<ActionParameter>* parameters,
                         int parameterID, LocalVariables* localVariables, bool isAssetFile,
                         Variables* variables, bool synchronise = true);
    // The component: the object's with the constant ID, else the referenced one, unless a
    // component-variable parameter names another.
    static Variables* Component(std::vector<ActionParameter>* parameters, int parameterID,
                                int variablesConstantID, Variables* variables);
    // A SceneObject parameter's object (by its constant ID when one is found), else the setting.
    static Ostra::SceneObject* SceneObjectFrom(std::vector<ActionParameter>* parameters, int parameterID,
                                               Ostra::SceneObject* field);
    // The location's name in messages.
    static const char* LocationName(VariableLocation location);
};

} // namespace Kel
