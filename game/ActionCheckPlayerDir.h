#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Whether the player faces right, down-right or up-right.
class ActionCheckPlayerDir : public ActionCheck {
public:
    ActionCheckPlayerDir();
    std::string_view TypeName() const override { return "Kel.ActionCheckPlayerDir"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckPlayerDir>(*this); }
    bool CheckCondition() override;

    int currentDirection = 0;
};

} // namespace Kel
