/*
 * Declares a check with four outputs that branches on what kind of state an objective is in, not
 * on which state it is. The fields choose the objective and, optionally, a given player.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Follows the output of the type of an objective's current state: 0 for none, 1 Active,
// 2 Complete, 3 Fail.
class ActionObjectiveCheckType : public ActionCheckMultiple {
public:
    // One socket for no state plus one for each of the three state types.
    ActionObjectiveCheckType() { numSockets = 4; }
    std::string_view TypeName() const override { return "Kel.ActionObjectiveCheckType"; }
    std::shared_ptr<Action> Clone() const override {
        return std::make_shared<ActionObjectiveCheckType>(*this);
    }
    ActionCategory Category() const override { return ActionCategory::Objective; }
    std::string Title() const override { return "Check state type"; }
    std::string Description() const override { return "Queries the current state type of an objective."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int GetNextOutputIndex() override;

    int objectiveID = 0;
    int playerID = 0;
    bool setPlayer = false;
};

} // namespace Kel
