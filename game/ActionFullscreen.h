#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Turns full-screen mode on when it is off and off when it is on.
class ActionFullscreen : public Action {
public:
    ActionFullscreen();
    std::string_view TypeName() const override { return "Kel.ActionFullscreen"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionFullscreen>(*this); }
    float Run() override;
};

} // namespace Kel
