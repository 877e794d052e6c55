#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Sets an objective's state, of the active player or of a given one.
class ActionObjectiveSet : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionObjectiveSet"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionObjectiveSet>(*this); }
    ActionCategory Category() const override { return ActionCategory::Objective; }
    std::string Title() const override { return "Set state"; }
    std::string Description() const override { return "Updates an objective's current state."; }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    int objectiveID = 0;
    // The ID of one of the objective's states.
    int newStateID = 0;
    // Makes the objective the selected one afterwards.
    bool selectAfter = false;
    int playerID = 0;
    bool setPlayer = false;
};

} // namespace Kel
