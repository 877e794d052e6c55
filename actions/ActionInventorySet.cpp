/*
 * Adds, removes or replaces items in the runtime inventory. AssignValues settles the item IDs and
 * the amount, then Run works out the number of units and the target player before branching on
 * invAction, with additions going through AddUnits. A selection that the change would affect is
 * dropped before the items are touched. Run also raises a flag that keeps a later Skip from
 * reaching the base class until ResetLastResult lowers it.
 */
#include "actions/ActionInventorySet.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionValues.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "persistence/SaveSystem.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventorySet, "ActionInventorySet")

std::string ActionInventorySet::Description() const {
    return "Adds or removes an item from the Player's inventory. Items are defined in the Inventory Manager. "
           "If "
           "the player can carry multiple amounts of the item, more options will show.";
}

void ActionInventorySet::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "invAction", invAction);
    visitor.Field("parameterID", parameterID);
    visitor.Field("invID", invID);
    visitor.Field("replaceParameterID", replaceParameterID);
    visitor.Field("invIDReplace", invIDReplace);
    visitor.Field("invNumber", invNumber);
    visitor.Field("replaceInvNumber", replaceInvNumber);
    visitor.Field("setAmount", setAmount);
    visitor.Field("amountParameterID", amountParameterID);
    visitor.Field("amount", amount);
    visitor.Field("setPlayer", setPlayer);
    visitor.Field("playerID", playerID);
    visitor.Field("addToFront", addToFront);
    visitor.Field("removeLast", removeLast);
}

void ActionInventorySet::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeInvID = AssignInvItemID(parameters, parameterID, invID);
    runtimeInvIDReplace = AssignInvItemID(parameters, replaceParameterID, invIDReplace);
    runtimeAmount = AssignInteger(parameters, amountParameterID, amount);
}

// Relies on Run having found an inventory. The other-player path is taken only for a player ID of
// 0 or more that differs from the current one; -1, the current player's own ID or a missing save
// system all lead to the current collection.
void ActionInventorySet::AddUnits(int count, int targetPlayerID) const {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    SaveSystem* saves = KickStarter::saveSystem();
    // Stacks of the item's maxCount, all in one pass: the amount comes from a parameter with no bound.
    if (targetPlayerID >= 0 && saves != nullptr && targetPlayerID != saves->CurrentPlayerID())
        inventory->AddToOtherPlayer(runtimeInvID, count, targetPlayerID, addToFront);
    else
        inventory->PlayerInvCollection().AddStacks(runtimeInvID, count,
                                                   addToFront ? StackPlacement::Front : StackPlacement::Add);
}

float ActionInventorySet::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) return 0.0f;
    // Raised before the amount is tested, so a run that turns its amount down still blocks Skip. A
    // run that finds no inventory does not.
    changedThisRun = true;
    // The amount is ignored unless setAmount is on, so a stored 5 then counts as 1.
    const int units = setAmount ? runtimeAmount : 1;
    if (!ActionValues::IsCountable(*this, units)) return 0.0f;

    // Stays at -1, meaning the current player, unless switching is allowed, inventories are
    // separate and setPlayer is on.
    int targetPlayerID = -1;
    const auto& settings = KickStarter::settingsManager();
    if (settings && settings->playerSwitching == PlayerSwitching::Allow && !settings->shareInventory &&
        setPlayer)
        targetPlayerID = playerID;

    InvCollection& collection = inventory->PlayerInvCollection();
    switch (invAction) {
    case InvAction::Add: {
        const auto& manager = KickStarter::inventoryManager();
        const InvItem* item = manager ? manager->GetItem(runtimeInvID) : nullptr;
        // An ID with no definition adds nothing, as does a missing inventory manager.
        if (item == nullptr) break;
        // With an amount of 5, an item that cannot be carried in multiples is added once.
        AddUnits(item->canCarryMultiple ? units : 1, targetPlayerID);
        break;
    }
    case InvAction::Remove:
        // This path goes by the last selected stack alone: the item ID, the amount and the target
        // player are not consulted.
        if (removeLast) {
            // Without a stack selected before, there is nothing to remove.
            const std::shared_ptr<InvInstance> last = inventory->LastSelectedInstance();
            if (!last) break;
            // The local shared pointer keeps the stack alive after the selection is dropped, so
            // the raw pointer passed to Delete is still good.
            inventory->SetNull();
            collection.Delete(last.get());
            break;
        }
        // The selection is let go before the removal, even if only some of the units are taken, so
        // it cannot point at a stack that is about to disappear.
        if (const auto& selected = inventory->SelectedInstance();
            selected && selected->ItemID() == runtimeInvID)
            inventory->SetNull();
        if (targetPlayerID >= 0) {
            // The call without units is the one for removing everything. Passing units there would
            // take just 1, since that is their value when setAmount is off.
            if (setAmount)
                inventory->RemoveFromOtherPlayer(runtimeInvID, units, targetPlayerID);
            else
                inventory->RemoveFromOtherPlayer(runtimeInvID, targetPlayerID);
        } else if (setAmount) {
            collection.Delete(runtimeInvID, units);
        } else {
            // With setAmount off, removal means every stack of the item and not a single unit.
            collection.DeleteAllOfType(runtimeInvID);
        }
        break;
    case InvAction::Replace:
        // The item being replaced is let go first, even when the new one is carried already and
        // the replacement itself changes nothing.
        if (const auto& selected = inventory->SelectedInstance();
            selected && selected->ItemID() == runtimeInvIDReplace)
            inventory->SetNull();
        // The new item comes first and the one it replaces second; swapping them would reverse the
        // exchange.
        inventory->Replace(runtimeInvID, runtimeInvIDReplace, units);
        break;
    }
    return 0.0f;
}

// Once Run has raised the flag, skipping does nothing more, so a change already made is not
// followed by the base class's skip handling.
void ActionInventorySet::Skip() {
    if (!changedThisRun) Action::Skip();
}

// Lowering the flag lets the next Skip reach the base class again. Without this, one run would
// block skipping for good.
void ActionInventorySet::ResetLastResult() {
    changedThisRun = false;
    Action::ResetLastResult();
}

std::shared_ptr<ActionInventorySet> ActionInventorySet::CreateNew_Add(int itemID, bool addToFront,
                                                                      int amountToAdd, int playerID) {
    auto action = Action::CreateNew<ActionInventorySet>();
    action->invAction = InvAction::Add;
    action->invID = itemID;
    action->addToFront = addToFront;
    // Needed for amountToAdd to count; with it off, Run would add one unit.
    action->setAmount = true;
    action->amount = amountToAdd;
    action->playerID = playerID;
    // A negative ID leaves the action on the current player, while 0 is a valid player.
    action->setPlayer = playerID >= 0;
    return action;
}

std::shared_ptr<ActionInventorySet> ActionInventorySet::CreateNew_Remove(int itemID, bool removeAllInstances,
                                                                         int amountToRemove, int playerID) {
    auto action = Action::CreateNew<ActionInventorySet>();
    action->invAction = InvAction::Remove;
    action->invID = itemID;
    // Removing all is expressed by turning the amount off, so amountToRemove is stored but has no
    // effect in that case.
    action->setAmount = !removeAllInstances;
    action->amount = amountToRemove;
    action->playerID = playerID;
    action->setPlayer = playerID >= 0;
    return action;
}

std::shared_ptr<ActionInventorySet> ActionInventorySet::CreateNew_Replace(int itemIDToAdd, int itemIDToRemove,
                                                                          int amountToAdd) {
    auto action = Action::CreateNew<ActionInventorySet>();
    action->invAction = InvAction::Replace;
    action->invID = itemIDToAdd;
    action->invIDReplace = itemIDToRemove;
    action->amount = amountToAdd;
    return action;
}

} // namespace Kel
