/*
 * Answers a yes-or-no question about carried items: either whether a given item is held, or how a
 * count of items compares with a chosen number. AssignValues turns the stored fields into a
 * runtime item ID and number, and CheckCondition reads those two, so it has to come after
 * AssignValues. The count is taken from the runtime inventory, for one player or for all of them,
 * as the settings and the player choice decide.
 */
#include "actions/ActionInventoryCheck.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/RuntimeInventory.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventoryCheck, "ActionInventoryCheck")

std::string ActionInventoryCheck::Description() const {
    return "Queries whether or not the player is carrying an item. If the player can carry multiple amounts "
           "of the "
           "item, more options will show.";
}

void ActionInventoryCheck::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("parameterID", parameterID);
    visitor.Field("invID", invID);
    visitor.Field("invNumber", invNumber);
    ActionFields::Enum(visitor, "invCheckType", invCheckType);
    visitor.Field("checkNumberInCategory", checkNumberInCategory);
    visitor.Field("categoryIDToCheck", categoryIDToCheck);
    visitor.Field("doCount", doCount);
    visitor.Field("intValueParameterID", intValueParameterID);
    visitor.Field("intValue", intValue);
    ActionFields::Enum(visitor, "intCondition", intCondition);
    visitor.Field("setPlayer", setPlayer);
    visitor.Field("playerID", playerID);
    ActionFields::Enum(visitor, "playerToCheck", playerToCheck);
}

void ActionInventoryCheck::Upgrade() {
    // CheckCondition reads playerToCheck and not this flag, so the flag is carried over here.
    // Clearing it keeps a repeated call from overwriting a player choice made later.
    if (setPlayer) {
        playerToCheck = PlayerToCheck::Specific;
        setPlayer = false;
    }
    ActionCheck::Upgrade();
}

void ActionInventoryCheck::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeInvID = AssignInvItemID(parameters, parameterID, invID);
    runtimeIntValue = AssignInteger(parameters, intValueParameterID, intValue);
}

bool ActionInventoryCheck::CheckCondition() {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // With no inventory the check fails, even for a condition that a count of zero would meet,
    // such as equal to 0.
    if (inventory == nullptr) return false;
    const auto settings = KickStarter::settingsManager();
    // The player choice matters only when switching is allowed and inventories are separate.
    // Otherwise, or with no settings, both flags below are false and the calls without a player
    // are used.
    const bool perPlayer =
        settings && settings->playerSwitching == PlayerSwitching::Allow && !settings->shareInventory;
    const bool specific = perPlayer && playerToCheck == PlayerToCheck::Specific;
    const bool any = perPlayer && playerToCheck == PlayerToCheck::Any;

    int count = 0;
    if (invCheckType == InvCheckType::CarryingSpecificItem) {
        if (specific)
            count = inventory->GetCount(runtimeInvID, playerID);
        else if (any)
            count = inventory->GetCountFromAllPlayers(runtimeInvID);
        else
            count = inventory->GetCount(runtimeInvID);
        // Without doCount a single unit is enough and intCondition is ignored. With it, a held
        // count of 3 goes on to the comparison at the end.
        if (!doCount) return count > 0;
    } else if (checkNumberInCategory) {
        if (specific)
            count = inventory->GetNumberOfItemsCarriedInCategory(categoryIDToCheck, playerID, true);
        else if (any)
            count = inventory->GetNumberOfItemsCarriedInCategoryByAllPlayers(categoryIDToCheck, true);
        else
            count = inventory->GetNumberOfItemsCarriedInCategory(categoryIDToCheck, true);
    } else {
        if (specific)
            count = inventory->GetNumberOfItemsCarried(playerID, true);
        else if (any)
            count = inventory->GetNumberOfItemsCarriedByAllPlayers(true);
        else
            count = inventory->GetNumberOfItemsCarried(true);
    }
    // Reached by the counted item, the category count and the whole-inventory count. With EqualTo
    // and a number of 1, a count of 2 fails here.
    return TestIntCondition(intCondition, count, runtimeIntValue);
}

// Leaves doCount false, so holding any amount above zero passes.
std::shared_ptr<ActionInventoryCheck> ActionInventoryCheck::CreateNew_CarryingSpecificItem(int itemID) {
    auto action = Action::CreateNew<ActionInventoryCheck>();
    action->invCheckType = InvCheckType::CarryingSpecificItem;
    action->invID = itemID;
    return action;
}

// Leaves checkNumberInCategory false, so the count covers the whole inventory and not one
// category.
std::shared_ptr<ActionInventoryCheck>
ActionInventoryCheck::CreateNew_NumberOfItemsCarrying(int numItems, IntCondition condition) {
    auto action = Action::CreateNew<ActionInventoryCheck>();
    action->invCheckType = InvCheckType::NumberOfItemsCarrying;
    action->intValue = numItems;
    action->intCondition = condition;
    return action;
}

} // namespace Kel
