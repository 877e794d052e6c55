/*
 * Declares an action that branches without a condition: RunAllOutputs returns true, so no single
 * output is chosen.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <vector>

namespace Kel {

// Follows every one of its outputs at once.
class ActionParallel : public ActionCheckMultiple {
public:
    // Starts without sockets; CreateNew sets the count from the ends it is given, so the two stay
    // equal.
    ActionParallel() { numSockets = 0; }
    std::string_view TypeName() const override { return "Kel.ActionParallel"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionParallel>(*this); }
    ActionCategory Category() const override { return ActionCategory::ActionList; }
    std::string Title() const override { return "Run in parallel"; }
    std::string Description() const override;
    bool RunAllOutputs() const override { return true; }

    static std::shared_ptr<ActionParallel> CreateNew(const std::vector<ActionEnd>& actionEnds);
};

} // namespace Kel
