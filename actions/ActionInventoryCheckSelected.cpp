/*
 * Tests what is selected in the runtime inventory: a given item, an item of a given category, or
 * nothing at all. Upgrade folds the checkNothing flag into the check method, AssignValues settles
 * the item ID, and CheckCondition then compares. It can fall back on the last selected stack when
 * nothing is selected now.
 */
#include "actions/ActionInventoryCheckSelected.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventoryCheckSelected, "ActionInventoryCheckSelected")

void ActionInventoryCheckSelected::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("invID", invID);
    visitor.Field("binID", binID);
    visitor.Field("checkNothing", checkNothing);
    visitor.Field("includeLast", includeLast);
    ActionFields::Enum(visitor, "selectedCheckMethod", selectedCheckMethod);
}

void ActionInventoryCheckSelected::Upgrade() {
    // CheckCondition looks only at selectedCheckMethod, so the flag has to be moved there. It is
    // cleared so that a repeated call cannot undo a method chosen afterwards.
    if (checkNothing) {
        selectedCheckMethod = SelectedCheckMethod::NoneSelected;
        checkNothing = false;
    }
    ActionCheck::Upgrade();
}

void ActionInventoryCheckSelected::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeInvID = AssignInvItemID(parameters, parameterID, invID);
}

bool ActionInventoryCheckSelected::CheckCondition() {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // A missing inventory fails all three methods, NoneSelected included.
    if (inventory == nullptr) return false;
    // Settled before the fallback below, so includeLast has no say: with nothing selected now this
    // is true, even if an item was selected earlier.
    if (selectedCheckMethod == SelectedCheckMethod::NoneSelected) return !inventory->SelectedInstance();
    std::shared_ptr<InvInstance> stack = inventory->SelectedInstance();
    // The last selection stands in only when there is no current one. If item 4 is selected and
    // item 7 was before it, a check for 7 fails even with includeLast.
    if (!stack && includeLast) stack = inventory->LastSelectedInstance();
    // With no valid stack there is no item, nor category, to compare.
    if (!InvInstance::IsValid(stack)) return false;
    if (selectedCheckMethod == SelectedCheckMethod::SpecificItem) return stack->ItemID() == runtimeInvID;
    // Only InSpecificCategory gets this far. The category comes from the item's definition, not
    // from the stack.
    return stack->GetInvItem()->binID == binID;
}

std::shared_ptr<ActionInventoryCheckSelected>
ActionInventoryCheckSelected::CreateNew_SpecificItem(int itemID, bool includeLastSelected) {
    auto action = Action::CreateNew<ActionInventoryCheckSelected>();
    action->selectedCheckMethod = SelectedCheckMethod::SpecificItem;
    action->invID = itemID;
    action->includeLast = includeLastSelected;
    return action;
}

std::shared_ptr<ActionInventoryCheckSelected>
ActionInventoryCheckSelected::CreateNew_InSpecificCategory(int categoryID, bool includeLastSelected) {
    auto action = Action::CreateNew<ActionInventoryCheckSelected>();
    action->selectedCheckMethod = SelectedCheckMethod::InSpecificCategory;
    action->binID = categoryID;
    action->includeLast = includeLastSelected;
    return action;
}

// Sets the method directly, so checkNothing stays false and no call to Upgrade is needed for it to
// work.
std::shared_ptr<ActionInventoryCheckSelected> ActionInventoryCheckSelected::CreateNew_NoneSelected() {
    auto action = Action::CreateNew<ActionInventoryCheckSelected>();
    action->selectedCheckMethod = SelectedCheckMethod::NoneSelected;
    return action;
}

} // namespace Kel
