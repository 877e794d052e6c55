/*
 * Keeps preset values in step with a list of variables, matching the two by ID. A value is first
 * taken from the variable's current contents and is then left alone by later updates, so edits to
 * a preset survive.
 */
#include "gamedata/VarPreset.h"

#include "core/FirstFreeID.h"
#include "gamedata/GVar.h"

#include <algorithm>

namespace Kel {

// Copies every value field whatever the variable's type.
PresetValue::PresetValue(const GVar& variable)
    : id(variable.id), val(variable.val), floatVal(variable.floatVal), textVal(variable.textVal),
      vector3Val(variable.vector3Val), sceneObjectVal(variable.sceneObjectVal),
      objectVal(variable.objectVal) {}

VarPreset::VarPreset(const std::vector<GVar>& vars, const std::vector<int>& idArray)
    : label("New preset"), ID(FirstFreeID(idArray)) {
    for (const GVar& variable : vars)
        presetValues.emplace_back(variable);
}

void VarPreset::UpdateCollection(const std::vector<GVar>& vars) {
    for (const GVar& variable : vars)
        UpdateCollection(variable);
    // With values for IDs 1 and 2 and variables 1 and 3, the loop above adds 3 and this step
    // removes 2, leaving 1 and 3.
    std::erase_if(presetValues, [&vars](const PresetValue& value) {
        return std::none_of(vars.begin(), vars.end(), [&value](const GVar& v) { return v.id == value.id; });
    });
}

void VarPreset::UpdateCollection(const GVar& var) {
    if (GetPresetValue(var.id) == nullptr) presetValues.emplace_back(var);
}

PresetValue& VarPreset::GetPresetValue(const GVar& var) {
    if (PresetValue* found = GetPresetValue(var.id)) return *found;
    // Adding may reallocate the list, which invalidates references and pointers obtained earlier.
    return presetValues.emplace_back(var);
}

PresetValue* VarPreset::GetPresetValue(int variableID) {
    for (PresetValue& value : presetValues)
        if (value.id == variableID) return &value;
    return nullptr;
}

} // namespace Kel
