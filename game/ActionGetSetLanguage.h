#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Sets the game's language from the device's and writes its number into global variable 21.
class ActionGetSetLanguage : public Action {
public:
    ActionGetSetLanguage();
    std::string_view TypeName() const override { return "Kel.ActionGetSetLanguage"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionGetSetLanguage>(*this); }
    float Run() override;

    int lingua = 0;
};

} // namespace Kel
