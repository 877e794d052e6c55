#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// A blank action to start a new type from: it waits one frame.
class ActionTemplate : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionTemplate"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionTemplate>(*this); }
    ActionCategory Category() const override { return ActionCategory::Custom; }
    std::string Title() const override { return "Template"; }
    std::string Description() const override { return "This is a blank Action template."; }
    float Run() override;
};

} // namespace Kel
