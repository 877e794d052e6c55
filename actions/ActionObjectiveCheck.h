#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Follows the output of an objective's current state: 0 for none, then one per state in order.
class ActionObjectiveCheck : public ActionCheckMultiple {
public:
    ActionObjectiveCheck() { numSockets = 2; }
    std::string_view TypeName() const override { return "Kel.ActionObjectiveCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionObjectiveCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Objective; }
    std::string Title() const override { return "Check state"; }
    std::string Description() const override { return "Queries the current state of an objective."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    int GetNextOutputIndex() override;

    int objectiveID = 0;
    int playerID = 0;
    // Reads the state of the player playerID rather than the active player's.
    bool setPlayer = false;
};

// The player whose state of a per-player objective an objective action reads or sets: -1 for the
// active player.
int ObjectivePlayer(int objectiveID, bool setPlayer, int playerID);

} // namespace Kel
