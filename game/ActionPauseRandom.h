/*
 * Declares an action with two bounds for a wait, each of which a parameter may replace before the
 * run.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <string_view>

namespace Kel {

// Waits a random time between two bounds.
class ActionPauseRandom : public Action {
public:
    ActionPauseRandom();
    std::string_view TypeName() const override { return "Kel.ActionPauseRandom"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPauseRandom>(*this); }
    void VisitFields(Ostra::FieldVisitor& visitor) override;
    void AssignValues(std::vector<ActionParameter>* parameters) override;
    float Run() override;

    // An ID counts only if it finds a parameter of type Float; otherwise the matching time below
    // is used.
    int parameterIDMin = -1;
    int parameterIDMax = -1;
    float timeToPauseMin = 0.0f;
    float timeToPauseMax = 0.0f;
};

} // namespace Kel
