/*
 * Looks up, reads, writes, backs up and presets the variables of a scene. The static accessors
 * work on the component that KickStarter supplies, while the member methods work on their own
 * instance. Reads and writes by ID both go through GetVariable, but a read of a missing variable
 * logs a warning and a write to one does nothing. Lookups return pointers into the component's own
 * vectors, so changes through them are live, and they must not be held while elements are added or
 * removed.
 */
#include "gamedata/LocalVariables.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "platform/StringUtil.h"

namespace Kel {

namespace {

// Lookup used by the value getters: it warns on a missing ID and still returns null, so each
// getter must supply its own fallback.
GVar* Found(int ID) {
    GVar* variable = LocalVariables::GetVariable(ID);
    if (variable == nullptr)
        KelDebug::LogWarning("Variable with ID=" + Ostra::StringUtil::IntToString(ID) + " not found!");
    return variable;
}

// Shared path of the typed setters: the callback runs on the variable found, and a missing ID is
// passed over without a log.
template <class F> void Set(int ID, F&& set) {
    if (GVar* variable = LocalVariables::GetVariable(ID)) set(*variable);
}

} // namespace

void LocalVariables::OnInitGameEngine() {
    for (GVar& variable : localVars) {
        variable.CreateRuntimeTranslations();
        variable.BackupValue();
    }
}

void LocalVariables::BackupAllValues() {
    for (GVar& variable : localVars)
        variable.BackupValue();
}

// Matches by ID, so variables the preset does not name keep their values, and preset entries for
// unknown IDs have no effect. If a preset lists an ID twice, both entries are applied in list
// order.
void LocalVariables::AssignFromPreset(const VarPreset& varPreset) {
    for (GVar& variable : localVars)
        for (const PresetValue& value : varPreset.presetValues)
            if (value.id == variable.id) variable.AssignPreset(value);
}

// An unknown preset ID changes nothing.
void LocalVariables::AssignFromPreset(int varPresetID) {
    if (const VarPreset* preset = GetPreset(varPresetID)) AssignFromPreset(*preset);
}

VarPreset* LocalVariables::GetPreset(int varPresetID) {
    for (VarPreset& preset : varPresets)
        if (preset.ID == varPresetID) return &preset;
    return nullptr;
}

// An explicit holder takes precedence over the scene's. The first variable with the ID wins, and
// null means either no holder or no match.
GVar* LocalVariables::GetVariable(int ID, LocalVariables* localVariables) {
    LocalVariables* holder = localVariables != nullptr ? localVariables : KickStarter::localVariables();
    if (holder == nullptr) return nullptr;
    for (GVar& variable : holder->localVars)
        if (variable.id == ID) return &variable;
    return nullptr;
}

// The label must match exactly, including case; with duplicate labels the first in the list is
// returned.
GVar* LocalVariables::GetVariable(const std::string& name, LocalVariables* localVariables) {
    LocalVariables* holder = localVariables != nullptr ? localVariables : KickStarter::localVariables();
    if (holder == nullptr) return nullptr;
    for (GVar& variable : holder->localVars)
        if (variable.label == name) return &variable;
    return nullptr;
}

// Hands out the live list, not a copy; null when the scene has no local variables component.
std::vector<GVar>* LocalVariables::GetAllVars() {
    LocalVariables* holder = KickStarter::localVariables();
    return holder != nullptr ? &holder->localVars : nullptr;
}

int LocalVariables::GetIntegerValue(int ID) {
    const GVar* variable = Found(ID);
    return variable != nullptr ? variable->val : 0;
}

// True needs a stored value of exactly 1, so a missing variable and a stored 2 both read as false.
bool LocalVariables::GetBooleanValue(int ID) {
    const GVar* variable = Found(ID);
    return variable != nullptr && variable->val == 1;
}

float LocalVariables::GetFloatValue(int ID) {
    const GVar* variable = Found(ID);
    return variable != nullptr ? variable->floatVal : 0.0f;
}

Ostra::Vector3 LocalVariables::GetVector3Value(int ID) {
    const GVar* variable = Found(ID);
    return variable != nullptr ? variable->vector3Val : Ostra::Vector3();
}

std::string LocalVariables::GetStringValue(int ID, int languageNumber) {
    const GVar* variable = Found(ID);
    return variable != nullptr ? variable->GetValue(languageNumber) : "";
}

// The stored integer serves as the index of the popup entry, which is turned into its text for the
// given language.
std::string LocalVariables::GetPopupValue(int ID, int languageNumber) {
    const GVar* variable = Found(ID);
    return variable != nullptr ? variable->GetPopUpForIndex(variable->val, languageNumber) : "";
}

void LocalVariables::SetIntegerValue(int ID, int value) {
    Set(ID, [value](GVar& variable) { variable.SetIntegerValue(value); });
}

void LocalVariables::SetBooleanValue(int ID, bool value) {
    Set(ID, [value](GVar& variable) { variable.SetBooleanValue(value); });
}

void LocalVariables::SetFloatValue(int ID, float value) {
    Set(ID, [value](GVar& variable) { variable.SetFloatValue(value); });
}

void LocalVariables::SetStringValue(int ID, const std::string& value) {
    Set(ID, [&value](GVar& variable) { variable.SetStringValue(value, -1); });
}

void LocalVariables::SetVector3Value(int ID, Ostra::Vector3 value) {
    Set(ID, [value](GVar& variable) { variable.SetVector3Value(value); });
}

// A popup choice is stored as its index in the integer field, so the integer setter is enough, and
// GetPopupValue reads it back from there.
void LocalVariables::SetPopupValue(int ID, int value) {
    SetIntegerValue(ID, value);
}

// The index is a position in localVars, not a variable ID. The variable is then asked for its own
// text 0.
std::string LocalVariables::GetTranslatableString(int index) const {
    const GVar* variable = GVar::At(localVars, index);
    return variable != nullptr ? variable->GetTranslatableString(0) : "";
}

// Takes the same position as GetTranslatableString, so a text and its ID stay paired; -1 stands
// for no variable at that position.
int LocalVariables::GetTranslationID(int index) const {
    const GVar* variable = GVar::At(localVars, index);
    return variable != nullptr ? variable->GetTranslationID(0) : -1;
}

} // namespace Kel
