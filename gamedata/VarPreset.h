#pragma once

#include "platform/Object.h"
#include "platform/SceneObject.h"
#include "platform/Vector.h"

#include <string>
#include <vector>

namespace Kel {

class GVar;

// One variable's value in a preset.
class PresetValue {
public:
    PresetValue() = default;
    explicit PresetValue(const GVar& variable);

    int id = 0;
    int val = 0;
    float floatVal = 0.0f;
    std::string textVal;
    Ostra::Vector3 vector3Val;
    Ostra::Ref<Ostra::SceneObject> sceneObjectVal;
    Ostra::Ref<Ostra::Object> objectVal;
};

// A named set of values for a list of variables.
class VarPreset {
public:
    // One value from each variable, the first free ID, labelled "New preset".
    VarPreset(const std::vector<GVar>& vars, const std::vector<int>& idArray);

    // Adds values for new variables and drops those whose variable is gone.
    void UpdateCollection(const std::vector<GVar>& vars);
    void UpdateCollection(const GVar& var);
    // Made and added from the variable when it has none.
    PresetValue& GetPresetValue(const GVar& var);
    PresetValue* GetPresetValue(int variableID);

    std::string label;
    int ID = 0;
    std::vector<PresetValue> presetValues;
};

} // namespace Kel
