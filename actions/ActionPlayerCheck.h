/*
 * Declares the check for one player ID, with AssignValues resolving the ID and CheckCondition
 * comparing it.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>

namespace Kel {

// Whether the active player is the one of an ID.
class ActionPlayerCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionPlayerCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionPlayerCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Player; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionPlayerCheck> CreateNew(int playerIDToCheck);

    // Holds both the configured ID and the resolved one, as AssignValues writes over it.
    int playerID = 0;
    // Tells AssignValues which parameter to offer to AssignInteger as a source for playerID.
    int playerIDParameterID = -1;
};

} // namespace Kel
