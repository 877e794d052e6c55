/*
 * Declares a check with no fields of its own, so it keeps the inherited VisitFields and overrides
 * just the condition.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Whether the screen is in full-screen mode.
class ActionCheckFullScreen : public ActionCheck {
public:
    ActionCheckFullScreen();
    std::string_view TypeName() const override { return "Kel.ActionCheckFullScreen"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckFullScreen>(*this); }
    bool CheckCondition() override;
};

} // namespace Kel
