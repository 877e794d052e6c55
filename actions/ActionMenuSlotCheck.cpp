/*
 * Answers whether a menu element's slot count meets a condition. AssignValues resolves the two
 * names and the number, and CheckCondition then finds the element and compares. CreateNew fills in
 * only the authored fields, so a new action must still go through AssignValues before it is
 * checked.
 */
#include "actions/ActionMenuSlotCheck.h"

#include "actionlists/ActionFields.h"
#include "actions/MenuLookup.h"
#include "menus/MenuElement.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuSlotCheck, "ActionMenuSlotCheck")

void ActionMenuSlotCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "menuToCheck", menuToCheck);
    visitor.Field("menuToCheckParameterID", menuToCheckParameterID);
    ActionFields::Text(visitor, "elementToCheck", elementToCheck);
    visitor.Field("elementToCheckParameterID", elementToCheckParameterID);
    visitor.Field("numToCheck", numToCheck);
    visitor.Field("numToCheckParameterID", numToCheckParameterID);
    ActionFields::Enum(visitor, "intCondition", intCondition);
}

void ActionMenuSlotCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeMenuToCheck = AssignString(parameters, menuToCheckParameterID, menuToCheck);
    runtimeElementToCheck = AssignString(parameters, elementToCheckParameterID, elementToCheck);
    runtimeNumToCheck = AssignInteger(parameters, numToCheckParameterID, numToCheck);
}

bool ActionMenuSlotCheck::CheckCondition() {
    const MenuElement* element = MenuLookup::FindElement(runtimeMenuToCheck, runtimeElementToCheck);
    // A missing element gives false whatever the condition is. Checking for exactly 0 slots is
    // therefore false here, although a count of 0 would meet it.
    if (element == nullptr) return false;
    // With EqualTo and a number of 3, an element with 3 slots gives true and one with 4 gives
    // false.
    return TestIntCondition(intCondition, element->GetNumSlots(), runtimeNumToCheck);
}

std::shared_ptr<ActionMenuSlotCheck> ActionMenuSlotCheck::CreateNew(const std::string& menuName,
                                                                    const std::string& elementName,
                                                                    int numSlots, IntCondition condition) {
    auto action = Action::CreateNew<ActionMenuSlotCheck>();
    action->menuToCheck = menuName;
    action->elementToCheck = elementName;
    action->numToCheck = numSlots;
    action->intCondition = condition;
    return action;
}

} // namespace Kel
