/*
 * Declares the check for a held document. The document is named by its ID alone, which a list
 * parameter can supply, and the yes or no from CheckCondition is the action's whole result.
 */
#pragma once

#include "actionlists/Action.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Whether a document is in the player's collection.
class ActionDocumentCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionDocumentCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionDocumentCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Document; }
    std::string Title() const override { return "Check"; }
    std::string Description() const override {
        return "Checks to see if a particular Document is in the Player's possession.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionDocumentCheck> CreateNew(int documentID);

    // Also serves as the fallback handed to AssignDocumentID together with the parameter.
    int documentID = 0;
    int parameterID = -1;
};

} // namespace Kel
