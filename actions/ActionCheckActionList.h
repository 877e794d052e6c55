/*
 * Declares a condition with two modes, chosen by checkSelfSkipping: one looks at another list, the
 * other at the skip state of its own. For another list, listSource says which of two parallel sets
 * of fields is in use, a scene reference or an asset. The runtime fields and isSkipping carry
 * state from AssignValues, Run and Skip to CheckCondition.
 */
#pragma once

#include "actionlists/Action.h"
#include "core/KelEnums.h"

#include <memory>

namespace Kel {

// Whether another list runs, or whether the list running this one is being skipped.
class ActionCheckActionList : public ActionCheck {
public:
    using ListSource = ActionListSource;

    std::string_view TypeName() const override { return "Kel.ActionCheckActionList"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckActionList>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Check running"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;
    void Skip() override;
    bool CheckCondition() override;
    // Overridden because some answers must not be remembered: those of a self check and those
    // about a skippable target.
    void SetLastResult(int index) override;

    static std::shared_ptr<ActionCheckActionList> CreateNew_CheckSelfIsSkipping();
    static std::shared_ptr<ActionCheckActionList> CreateNew_CheckOther(ActionList* actionList);
    static std::shared_ptr<ActionCheckActionList>
    CreateNew_CheckOther(std::shared_ptr<ActionListAsset> actionListAsset);

    ListSource listSource = ListSource::InScene;
    bool checkSelfSkipping = false;
    Ostra::Ref<ActionList> actionList;
    // Set only for InScene; the asset counterpart below is then null, and the other way round.
    Ostra::Ref<ActionList> runtimeActionList;
    std::shared_ptr<ActionListAsset> actionListAsset;
    int constantID = 0;
    int parameterID = -1;
    Ostra::Ref<ActionListAsset> runtimeActionListAsset;
    // True after Skip and false after Run, so it describes the latest pass only.
    bool isSkipping = false;

private:
    bool TargetIsSkippable() const;
};

} // namespace Kel
