/*
 * Declares the waiting action, whose time is either entered or taken from a parameter. The outcome
 * of the check in AssignValues is kept for Run.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

// Waits a number of seconds; a negative time waits one frame.
class ActionPause : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionPause"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPause>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "Wait"; }
    std::string Description() const override { return "Waits a set time before continuing."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    static std::shared_ptr<ActionPause> CreateNew(float waitTime);

    int parameterID = -1;
    float timeToPause = 0.0f;

private:
    // Set anew by each AssignValues, so a later valid time lifts it. While true, Run returns 0
    // without starting the wait.
    bool refused = false;
};

} // namespace Kel
