/*
 * Manages the variables held by a single component and keeps them in line with their links. Start
 * settles the initial direction for each variable, and later lookups download before handing a
 * variable out, so callers see the linked value.
 */
#include "gamedata/Variables.h"

#include "core/KickStarter.h"

namespace Kel {

void Variables::Start() {
    if (KickStarter::runtimeLanguages() != nullptr) {
        // Runs as a separate pass before any linking, so the backup holds the value from before a
        // download.
        for (GVar& variable : vars) {
            variable.CreateRuntimeTranslations();
            variable.BackupValue();
        }
    }
    for (GVar& variable : vars) {
        if (variable.updateLinkOnStart)
            variable.Download(VariableLocation::Component, this);
        else
            variable.Upload(VariableLocation::Component, this);
    }
}

// Passes null through, so lookups can wrap their result without a check.
GVar* Variables::Pulled(GVar* variable) {
    if (variable != nullptr) variable->Download(VariableLocation::Component, this);
    return variable;
}

GVar* Variables::GetVariable(int ID) {
    for (GVar& variable : vars)
        if (variable.id == ID) return Pulled(&variable);
    return nullptr;
}

// The type is compared only after the lookup by ID, so a wrong type gives null just as an unknown
// ID does.
GVar* Variables::GetVariable(int ID, VariableType type) {
    GVar* variable = GetVariable(ID);
    return variable != nullptr && variable->type == type ? Pulled(variable) : nullptr;
}

// Labels are compared exactly, and the first match wins if several variables share one.
GVar* Variables::GetVariable(const std::string& name) {
    for (GVar& variable : vars)
        if (variable.label == name) return Pulled(&variable);
    return nullptr;
}

GVar* Variables::GetVariable(const std::string& name, VariableType type) {
    GVar* variable = GetVariable(name);
    return variable != nullptr && variable->type == type ? Pulled(variable) : nullptr;
}

std::string Variables::GetTranslatableString(int index) const {
    const GVar* variable = GVar::At(vars, index);
    return variable != nullptr ? variable->GetTranslatableString(0) : "";
}

int Variables::GetTranslationID(int index) const {
    const GVar* variable = GVar::At(vars, index);
    // Gives -1 when there is no variable at the index.
    return variable != nullptr ? variable->GetTranslationID(0) : -1;
}

} // namespace Kel
