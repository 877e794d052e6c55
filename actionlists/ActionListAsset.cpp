/*
 * Starts, finds and ends the runs of a stored action list and holds its parameter values. Defaults
 * stay in parameters; reads and writes at run time go through GetParameter, which copies a default
 * into runtimeParameters on first use, so these methods leave the defaults unchanged. The Interact
 * overloads set their values before handing over to KelGame::RunActionListAsset. The asset holds
 * no pointers to its runs: they are found through the records of ActionListAssetManager.
 */
#include "actionlists/ActionListAsset.h"

#include "actionlists/Action.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/RuntimeActionList.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"

namespace Kel {

ActionListAsset::ActionListAsset() : Ostra::Object("ActionListAsset") {}
ActionListAsset::ActionListAsset(std::string name) : Ostra::Object(std::move(name)) {}
ActionListAsset::~ActionListAsset() = default;

void ActionListAsset::Interact() {
    KelGame::RunActionListAsset(this, nullptr, 0, false, true);
}

void ActionListAsset::Interact(const std::vector<ActionParameter>& newParameters) {
    AssignParameterValues(newParameters);
    Interact();
}

void ActionListAsset::RunFromIndex(int index) {
    KelGame::RunActionListAsset(this, nullptr, index, false, true);
}

// An unknown ID, a negative ID or a parameter of another type only skips the assignment; the list
// runs in every case.
void ActionListAsset::Interact(int parameterID, int parameterValue) {
    if (parameterID >= 0 && useParameters) {
        if (ActionParameter* parameter = GetParameter(parameterID)) {
            if (parameter->IsIntegerBased())
                parameter->intValue = parameterValue;
            else
                KelDebug::LogWarning("Cannot update " + name() + "'s parameter '" + parameter->label +
                                         "' because it's value is not integer-based.",
                                     this);
        }
    }
    Interact();
}

// A list that doesn't pause gameplay can't be skipped, even with isSkippable set.
bool ActionListAsset::IsSkippable() const {
    return isSkippable && actionListType == ActionListType::PauseGameplay;
}

int ActionListAsset::NumParameters() const {
    return useParameters ? static_cast<int>(parameters.size()) : 0;
}

ActionParameter* ActionListAsset::GetParameter(int ID) {
    if (!useParameters) return nullptr;
    // Copies are searched first, so a value set earlier wins over the default.
    for (ActionParameter& copy : runtimeParameters)
        if (copy.ID == ID) return &copy;
    for (const ActionParameter& parameter : parameters)
        if (parameter.ID == ID) {
            // Copies already handed out stay where they are.
            runtimeParameters.reserve(parameters.size());
            // Copies are stored in order of first use: with IDs 0, 1, 2, asking for 2 and then 0
            // gives {2, 0}, and GetParameters then completes it to {2, 0, 1}. Look them up by ID,
            // not by position.
            runtimeParameters.emplace_back(parameter, true);
            return &runtimeParameters.back();
        }
    return nullptr;
}

std::vector<ActionParameter>* ActionListAsset::GetParameters() {
    if (!useParameters) return nullptr;
    for (const ActionParameter& parameter : parameters)
        GetParameter(parameter.ID);
    return &runtimeParameters;
}

void ActionListAsset::AssignParameterValues(const std::vector<ActionParameter>& newParameters) {
    if (!useParameters) return;
    for (const ActionParameter& given : newParameters)
        if (ActionParameter* copy = GetParameter(given.ID)) copy->CopyValues(given);
}

void ActionListAsset::AfterDownloading() {
    // Clearing the copies makes the next GetParameter start from the defaults again, and leaves
    // pointers from earlier calls dangling. Without the flag, values set for one run carry over to
    // the next.
    if (revertToDefaultParametersAfterRunning) ResetParameters();
}

std::vector<RuntimeActionList*> ActionListAsset::GetRuntimeInstances() const {
    std::vector<RuntimeActionList*> runs;
    if (ActionListAssetManager* manager = KickStarter::actionListAssetManager())
        for (const auto& record : manager->ActiveLists().Of(this))
            if (auto* run = dynamic_cast<RuntimeActionList*>(record->actionList.Get())) runs.push_back(run);
    return runs;
}

void ActionListAsset::KillAllInstances() {
    ActionListAssetManager* manager = KickStarter::actionListAssetManager();
    if (manager == nullptr) return;
    const int count = manager->EndAssetList(this, nullptr, true);
    KelDebug::Log("Ended " + std::to_string(count) + " instances of the ActionList Asset '" + name() + "'",
                  this);
}

} // namespace Kel
