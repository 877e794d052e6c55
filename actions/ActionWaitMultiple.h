#pragma once

#include "actionlists/Action.h"

#include <memory>

namespace Kel {

// A join: goes on only once every action that leads here has arrived.
class ActionWaitMultiple : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionWaitMultiple"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionWaitMultiple>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Wait for preceding"; }
    std::string Description() const override {
        return "This Action will only trigger its 'After running' command once all Actions that can run it "
               "have "
               "been run.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Reset(ActionList* actionList) override;
    float Run() override;
    int GetNextOutputIndex() override;

    int triggersToWait = 0;

private:
    // Arrivals past the join in one run are stopped by a count that cannot reach 0 again.
    static constexpr int joined = 100;
};

} // namespace Kel
