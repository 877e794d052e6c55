/*
 * Declares an action that holds a yes-or-no choice and applies it to the aspect ratio setting.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Turns the fixed aspect ratio on or off.
class ActionForceAspectRatio : public Action {
public:
    // YES is 0, so compare by name: cast to bool, YES would read as false.
    enum class TrueFalse { YES = 0, NO = 1 };

    ActionForceAspectRatio();
    std::string_view TypeName() const override { return "Kel.ActionForceAspectRatio"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionForceAspectRatio>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    float Run() override;

    TrueFalse myForce = TrueFalse::YES;
};

} // namespace Kel
