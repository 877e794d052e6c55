/*
 * Declares an action that needs just an ID and a target state, both used by Run directly, with no
 * AssignValues step of its own.
 */
#pragma once

#include "actionlists/Action.h"

namespace Kel {

// Switches an active input of the settings on or off.
class ActionInputActive : public Action {
public:
    // Used by CreateNew alone, which turns it into the bool newState: Enable gives true, Disable
    // false.
    enum class ChangeType { Enable = 0, Disable = 1 };

    std::string_view TypeName() const override { return "Kel.ActionInputActive"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionInputActive>(*this); }
    ActionCategory Category() const override { return ActionCategory::Input; }
    std::string Title() const override { return "Toggle active"; }
    std::string Description() const override { return "Enables or disables an Active Input"; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    static std::shared_ptr<ActionInputActive> CreateNew(int activeInputID, ChangeType changeType);

    int activeInputID = 0;
    bool newState = true;
};

} // namespace Kel
