#pragma once

#include "actionlists/ActionList.h"
#include "actionlists/ActionParameter.h"
#include "platform/Object.h"

#include <memory>
#include <vector>

namespace Kel {

class Action;
class RuntimeActionList;

// A stored action list, run through a RuntimeActionList per run.
class ActionListAsset : public Ostra::Object {
public:
    ActionListAsset();
    explicit ActionListAsset(std::string name);
    ~ActionListAsset() override;
    std::string_view TypeName() const override { return "Kel.ActionListAsset"; }

    // Runs the asset from its first action.
    void Interact();
    void Interact(const std::vector<ActionParameter>& newParameters);
    void RunFromIndex(int index);
    // Sets an integer-based parameter first.
    void Interact(int parameterID, int parameterValue);

    bool IsSkippable() const;
    int NumParameters() const;
    // The run-time copy of the parameter, made on first use; none without that parameter.
    ActionParameter* GetParameter(int ID);
    // The run-time copies of every parameter; none when the asset has no parameters.
    std::vector<ActionParameter>* GetParameters();
    const std::vector<ActionParameter>& DefaultParameters() const { return parameters; }
    void AssignParameterValues(const std::vector<ActionParameter>& newParameters);
    void ResetParameters() { runtimeParameters.clear(); }
    void AfterDownloading();
    std::vector<RuntimeActionList*> GetRuntimeInstances() const;
    void KillAllInstances();

    std::vector<std::shared_ptr<Action>> actions;
    bool isSkippable = true;
    ActionListType actionListType = ActionListType::PauseGameplay;
    bool unfreezePauseMenus = true;
    bool useParameters = false;
    bool canRunMultipleInstances = false;
    bool canSurviveSceneChanges = false;
    bool revertToDefaultParametersAfterRunning = false;
    std::vector<ActionParameter> parameters;
    std::vector<ActionParameter> runtimeParameters;
    int tagID = 0;
};

// The interactions of an inventory item.
class InvActionList : public ActionListAsset {
public:
    using ActionListAsset::ActionListAsset;
    std::string_view TypeName() const override { return "Kel.InvActionList"; }
};

// A list run by a menu.
class MenuActionList : public ActionListAsset {
public:
    using ActionListAsset::ActionListAsset;
    std::string_view TypeName() const override { return "Kel.MenuActionList"; }
};

} // namespace Kel
