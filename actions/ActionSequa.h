#pragma once

#include "actionlists/Action.h"

namespace Kel {

// The bridge to the outside cutscene sequencer, which this system does not carry: its settings are
// kept for stored lists and it does nothing.
class ActionSequa : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSequa"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSequa>(*this); }
    ActionCategory Category() const override { return ActionCategory::ThirdParty; }
    std::string Title() const override { return "Sequa"; }
    std::string Description() const override {
        return "Runs a Cutscene built with Sequa. Note that Sequa is a separate Ostra Asset, and the "
               "'SequaIsPresent' "
               "preprocessor must be defined for this to work.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void Skip() override {}

    bool disableCamera = false;
    int constantID = 0;
    int parameterID = -1;
};

} // namespace Kel
