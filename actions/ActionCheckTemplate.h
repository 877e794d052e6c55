/*
 * Defines a complete condition inline, as small as the interface allows, to be copied and filled
 * in. It has no fields of its own, so it does not override VisitFields.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// A blank condition to start a new type from: never met.
class ActionCheckTemplate : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionCheckTemplate"; }
    // Names the concrete class, so a type made from this one needs its own override; otherwise its
    // clones would be plain templates.
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionCheckTemplate>(*this); }
    ActionCategory Category() const override { return ActionCategory::Custom; }
    std::string Title() const override { return "Check template"; }
    std::string Description() const override { return "This is a blank 'Check' Action template."; }
    bool CheckCondition() override { return false; }
};

} // namespace Kel
