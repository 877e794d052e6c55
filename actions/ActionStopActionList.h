/*
 * Ends a list at once, with no wait of its own. listSource decides which fields count: InScene
 * uses actionList, constantID and parameterID, and any other value uses invActionList and
 * killAllInstances.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>

namespace Kel {

// Stops a scene list or the runs of an asset at once.
class ActionStopActionList : public Action {
public:
    using ListSource = ActionListSource;

    std::string_view TypeName() const override { return "Kel.ActionStopActionList"; }
    // The copy shares the asset that invActionList points to, since copying a shared_ptr does not
    // copy its object.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionStopActionList>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Kill"; }
    std::string Description() const override {
        return "Instantly stops a scene or asset-based ActionList from running.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionStopActionList> CreateNew(ActionList* actionList);
    static std::shared_ptr<ActionStopActionList> CreateNew(std::shared_ptr<ActionListAsset> actionListAsset);

    ListSource listSource = ListSource::InScene;
    Ostra::Ref<ActionList> actionList;
    Ostra::Ref<ActionList> runtimeActionList;
    std::shared_ptr<ActionListAsset> invActionList;
    int constantID = 0;
    int parameterID = -1;
    // Passed on for assets only; a scene list is ended without it.
    bool killAllInstances = false;
};

} // namespace Kel
