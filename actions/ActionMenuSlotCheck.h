/*
 * Declares a check on the number of slots an element has. The answer comes from CheckCondition as
 * true or false, so this class overrides that method and not Run. The condition itself is fixed
 * when authored, while both names and the number can come from parameters.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

// Compares the number of slots of a menu element with a number.
class ActionMenuSlotCheck : public ActionCheck {
public:
    std::string_view TypeName() const override { return "Kel.ActionMenuSlotCheck"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionMenuSlotCheck>(*this); }
    ActionCategory Category() const override { return ActionCategory::Menu; }
    std::string Title() const override { return "Check num slots"; }
    std::string Description() const override {
        return "Queries the number of slots on a given menu element.";
    }
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    void AssignValues(std::vector<ActionParameter>* parameters) override;
    bool CheckCondition() override;

    static std::shared_ptr<ActionMenuSlotCheck> CreateNew(const std::string& menuName,
                                                          const std::string& elementName, int numSlots,
                                                          IntCondition condition = IntCondition::EqualTo);

    std::string menuToCheck;
    int menuToCheckParameterID = -1;
    std::string elementToCheck;
    int elementToCheckParameterID = -1;
    // With the default condition, the default of 0 asks whether the element has no slots.
    int numToCheck = 0;
    int numToCheckParameterID = -1;
    IntCondition intCondition = IntCondition::EqualTo;

private:
    // These stay empty, and the number 0, until AssignValues has run, so a check made earlier
    // would not look for the authored menu.
    std::string runtimeMenuToCheck;
    std::string runtimeElementToCheck;
    int runtimeNumToCheck = 0;
};

} // namespace Kel
