/*
 * Reaches the run-time global variables by ID or name, with a linear search through the list that
 * RuntimeVariables owns. Getters go through Found, which can pull the value from its link before
 * reading it and warns about a missing ID. Setters go through Set, which changes the variable by
 * way of GVar's own setters and then can push it to its link. Returned pointers lead into the live
 * list and hold only until it is resized.
 */
#include "gamedata/GlobalVariables.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/RuntimeVariables.h"
#include "platform/StringUtil.h"

namespace Kel {

namespace {

GVar* Found(int ID, bool synchronise) {
    GVar* variable = GlobalVariables::GetVariable(ID, synchronise);
    if (variable == nullptr)
        KelDebug::LogWarning("Variable with ID=" + Ostra::StringUtil::IntToString(ID) + " not found!");
    return variable;
}

// f must not add or remove global variables, since the loop runs over the live list; without
// RuntimeVariables nothing is called.
template <class F> void ForEachGlobal(F&& f) {
    if (std::vector<GVar>* vars = GlobalVariables::GetAllVars())
        for (GVar& variable : *vars)
            f(variable);
}

template <class F> void Set(int ID, bool synchronise, F&& set) {
    // The lookup skips the pull from the link because the value is about to be overwritten. The
    // push comes last so that the link receives the new value.
    GVar* variable = GlobalVariables::GetVariable(ID, false);
    if (variable == nullptr) return;
    set(*variable);
    if (synchronise) variable->Upload(VariableLocation::Global);
}

} // namespace

std::vector<GVar>* GlobalVariables::GetAllVars() {
    RuntimeVariables* runtimeVariables = KickStarter::runtimeVariables();
    return runtimeVariables != nullptr ? &runtimeVariables->globalVars : nullptr;
}

void GlobalVariables::BackupAll() {
    // Only the number values are kept, as GVar::BackupValue stores nothing else.
    ForEachGlobal([](GVar& variable) { variable.BackupValue(); });
}

void GlobalVariables::UploadAll() {
    ForEachGlobal([](GVar& variable) { variable.Upload(VariableLocation::Global); });
}

void GlobalVariables::DownloadAll() {
    ForEachGlobal([](GVar& variable) { variable.Download(VariableLocation::Global); });
}

GVar* GlobalVariables::GetVariable(int ID, bool synchronise) {
    std::vector<GVar>* vars = GetAllVars();
    if (vars == nullptr) return nullptr;
    for (GVar& variable : *vars) {
        if (variable.id != ID) continue;
        if (synchronise) variable.Download(VariableLocation::Global);
        return &variable;
    }
    return nullptr;
}

GVar* GlobalVariables::GetVariable(const std::string& name, bool synchronise) {
    std::vector<GVar>* vars = GetAllVars();
    if (vars == nullptr) return nullptr;
    for (GVar& variable : *vars) {
        // Labels need not be unique: the first match in list order is taken.
        if (variable.label != name) continue;
        if (synchronise) variable.Download(VariableLocation::Global);
        return &variable;
    }
    return nullptr;
}

int GlobalVariables::GetIntegerValue(int ID, bool synchronise) {
    const GVar* variable = Found(ID, synchronise);
    // val is read whatever the type, so a Float variable gives its val, not its floatVal rounded.
    return variable != nullptr ? variable->val : 0;
}

bool GlobalVariables::GetBooleanValue(int ID, bool synchronise) {
    const GVar* variable = Found(ID, synchronise);
    // Only 1 counts as true, so an Integer variable holding 2 reads as false.
    return variable != nullptr && variable->val == 1;
}

float GlobalVariables::GetFloatValue(int ID, bool synchronise) {
    const GVar* variable = Found(ID, synchronise);
    return variable != nullptr ? variable->floatVal : 0.0f;
}

Ostra::Vector3 GlobalVariables::GetVector3Value(int ID, bool synchronise) {
    const GVar* variable = Found(ID, synchronise);
    return variable != nullptr ? variable->vector3Val : Ostra::Vector3();
}

std::string GlobalVariables::GetStringValue(int ID, bool synchronise, int languageNumber) {
    const GVar* variable = Found(ID, synchronise);
    return variable != nullptr ? variable->GetValue(languageNumber) : "";
}

std::string GlobalVariables::GetPopupValue(int ID, bool synchronise, int languageNumber) {
    const GVar* variable = Found(ID, synchronise);
    // val is the label's index here; -1, the value without labels, gives "".
    return variable != nullptr ? variable->GetPopUpForIndex(variable->val, languageNumber) : "";
}

void GlobalVariables::SetIntegerValue(int ID, int value, bool synchronise) {
    Set(ID, synchronise, [value](GVar& variable) { variable.SetIntegerValue(value); });
}

void GlobalVariables::SetBooleanValue(int ID, bool value, bool synchronise) {
    Set(ID, synchronise, [value](GVar& variable) { variable.SetBooleanValue(value); });
}

void GlobalVariables::SetFloatValue(int ID, float value, bool synchronise) {
    Set(ID, synchronise, [value](GVar& variable) { variable.SetFloatValue(value); });
}

void GlobalVariables::SetStringValue(int ID, const std::string& value, bool synchronise) {
    Set(ID, synchronise, [&value](GVar& variable) { variable.SetStringValue(value, -1); });
}

void GlobalVariables::SetVector3Value(int ID, Ostra::Vector3 value, bool synchronise) {
    Set(ID, synchronise, [value](GVar& variable) { variable.SetVector3Value(value); });
}

void GlobalVariables::SetPopupValue(int ID, int value, bool synchronise) {
    // GVar::SetIntegerValue clamps by the variable's type, so an index beyond the labels ends on
    // the last one.
    SetIntegerValue(ID, value, synchronise);
}

} // namespace Kel
