#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <vector>

namespace Kel {

class RuntimeActionList;

// Runs another list or asset, optionally giving its parameters values first.
class ActionRunActionList : public Action {
public:
    enum class ListSource { InScene = 0, AssetFile = 1 };
    enum class RunMode { RunOnly = 0, SetParametersAndRun = 1, SetParametersOnly = 2 };

    std::string_view TypeName() const override { return "Kel.ActionRunActionList"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionRunActionList>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Run"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Upgrade() override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;

    static std::shared_ptr<ActionRunActionList> CreateNew(ActionList* actionList, int startingActionIndex);
    static std::shared_ptr<ActionRunActionList> CreateNew(std::shared_ptr<ActionListAsset> actionListAsset,
                                                          int startingActionIndex);

    ListSource listSource = ListSource::InScene;
    Ostra::Ref<ActionList> actionList;
    int constantID = 0;
    int parameterID = -1;
    std::shared_ptr<ActionListAsset> invActionList;
    int assetParameterID = -1;
    bool runFromStart = true;
    int jumpToAction = 0;
    int jumpToActionParameterID = -1;
    std::weak_ptr<Action> jumpToActionActual;
    // Lists made in code start upgraded; older data that ran the other list instead of going on
    // beside it is converted by Upgrade.
    bool runInParallel = true;
    // Set by the runner before each run to the running list's IsSkippable(), so that the lists
    // this starts join the skip queue or stay out of it accordingly.
    bool isSkippable = false;
    void PrepareToRun(const ActionList& list) override;
    std::vector<ActionParameter> localParameters;
    std::vector<int> parameterIDs;
    bool setParameters = false;
    Ostra::Ref<RuntimeActionList> runtimeActionList;
    RunMode runMode = RunMode::RunOnly;
    bool hasUpgradedAgain = false;

private:
    // The actions of the list or asset set as the target, before parameters; none without one.
    const std::vector<std::shared_ptr<Action>>* TargetActions() const;
    // The start index in the target's actions: -1 when the action to start at is not among them.
    int GetSkipIndex(const std::vector<std::shared_ptr<Action>>& actions) const;
    // The start index, or none (with a warning) when it is outside the target's actions.
    bool FindStart(const std::vector<std::shared_ptr<Action>>* actions, int& start) const;
    void SendParameters(std::vector<ActionParameter>* externalParameters, bool sendingToAsset);
    void SyncLists(std::vector<ActionParameter>* externalParameters);
    // The parameters that a run of the scene list reads, and whether they are its asset's.
    std::vector<ActionParameter>* SceneListParameters(ActionList* list, bool& sendingToAsset) const;
    float Finish();

    Ostra::Ref<ActionList> runtimeTarget;
    Ostra::Ref<ActionListAsset> runtimeTargetAsset;
    int runtimeJumpToAction = 0;
};

} // namespace Kel
