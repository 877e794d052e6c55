/*
 * Declares a check that refers to one hotspot and reports its state when asked.
 */
#pragma once

#include "actionlists/Action.h"
#include "platform/Object.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {
class Hotspot;
} // namespace Kel

namespace Kel {

// Whether a hotspot is on.
class ActionCheckHotspotState : public ActionCheck {
public:
    ActionCheckHotspotState();
    std::string_view TypeName() const override { return "Kel.ActionCheckHotspotState"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionCheckHotspotState>(*this);
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    bool CheckCondition() override;

    // May be empty, as it is until a hotspot is assigned; CheckCondition tests for that before
    // using it.
    Ostra::Ref<Hotspot> hotspot;
};

} // namespace Kel
