#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// A blank action with several outputs to start a new type from: it takes one at random.
class ActionCheckMultipleTemplate : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionCheckMultipleTemplate"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionCheckMultipleTemplate>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Custom; }
    std::string Title() const override { return "Check multiple template"; }
    std::string Description() const override { return "This is a blank 'Check multiple' Action template."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    int NumSockets() const override { return numSockets; }
    int GetNextOutputIndex() override;

    int numSockets = 3;
};

} // namespace Kel
