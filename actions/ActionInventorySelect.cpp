/*
 * Selects an inventory item or drops the current selection. Run deals with deselection first, then
 * looks up the item and splits on whether an amount applies: the plain path selects by ID, the
 * counted path goes through SelectCounted to find or make a stack with enough units. In both,
 * carryCondition decides what happens when the item is not held. AssignValues has to come first,
 * since Run uses the runtime item ID and amount.
 */
#include "actions/ActionInventorySelect.h"

#include "actionlists/ActionFields.h"
#include "actions/ActionValues.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"

#include <algorithm>

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventorySelect, "ActionInventorySelect")

std::string ActionInventorySelect::Description() const {
    return "Selects a chosen inventory item, as though the player clicked on it in the Inventory menu. Will "
           "optionally add the specified item to the inventory if it is not currently held.";
}

void ActionInventorySelect::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "selectType", selectType);
    ActionFields::Enum(visitor, "selectItemMode", selectItemMode);
    ActionFields::Enum(visitor, "carryCondition", carryCondition);
    visitor.Field("giveToPlayer", giveToPlayer);
    visitor.Field("setAmount", setAmount);
    visitor.Field("amountParameterID", amountParameterID);
    visitor.Field("amount", amount);
    visitor.Field("parameterID", parameterID);
    visitor.Field("invID", invID);
    visitor.Field("invNumber", invNumber);
}

void ActionInventorySelect::Upgrade() {
    // Run knows only carryCondition, so the flag is translated into it. Clearing the flag lets a
    // later change of carryCondition survive another call.
    if (giveToPlayer) {
        carryCondition = CarryCondition::AddIfNotCarrying;
        giveToPlayer = false;
    }
    Action::Upgrade();
}

void ActionInventorySelect::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeInvID = AssignInvItemID(parameters, parameterID, invID);
    runtimeAmount = AssignInteger(parameters, amountParameterID, amount);
}

// Expects Run to have found an inventory, since the pointer is used here without a test, and
// expects count to be limited to the item's maximum already.
void ActionInventorySelect::SelectCounted(const InvItem& item, int count) const {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    InvCollection& collection = inventory->PlayerInvCollection();
    // The new instance is selected without being put into the player's collection, so held stacks
    // keep their counts. Its transfer count is read back from the instance.
    if (carryCondition == CarryCondition::IgnoreCurrentInventory) {
        auto loose = std::make_shared<InvInstance>(item.id, count);
        inventory->SelectItem(loose, selectItemMode);
        loose->SetTransferCount(loose->Count());
        return;
    }
    const auto stacks = collection.GetAllInstances(item.id);
    std::shared_ptr<InvInstance> stack;
    // Takes the first valid stack that is large enough, not the closest fit. With stacks of 2, 9
    // and 5 and a count of 4, the stack of 9 is chosen. Units are not added up across stacks.
    const auto enough = std::find_if(stacks.begin(), stacks.end(), [count](const auto& candidate) {
        return InvInstance::IsValid(candidate) && candidate->Count() >= count;
    });
    if (enough != stacks.end()) stack = *enough;
    // For OnlyIfCarrying this block is skipped, so stacks of 2 and 3 do not satisfy a count of 4,
    // although 5 units are held. Here the first stack would go from 2 to 4 instead.
    if (carryCondition == CarryCondition::AddIfNotCarrying) {
        if (stacks.empty()) {
            stack = collection.AddToEnd(std::make_shared<InvInstance>(item.id, count));
        } else if (!stack) {
            // No stack holds that many: the first is raised to it.
            stack = stacks.front();
            stack->SetCount(count);
        }
    }
    // Empty when no held stack was large enough under OnlyIfCarrying, or when the collection gave
    // no stack back.
    if (!stack) return;
    stack->Select(selectItemMode);
    // The stack can hold more than was asked for. A stack of 10 with a count of 4 keeps its 10
    // units, and only 4 are marked for transfer.
    stack->SetTransferCount(count);
}

float ActionInventorySelect::Run() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) return 0.0f;
    // Comes before the settings and item lookups, so deselecting works even when items cannot be
    // selected or the item ID is unknown.
    if (selectType == InventorySelectType::DeselectActive) {
        inventory->SetNull();
        return 0.0f;
    }
    const auto settings = KickStarter::settingsManager();
    if (settings && !settings->CanSelectItems(true)) return 0.0f;
    const auto manager = KickStarter::inventoryManager();
    const InvItem* item = manager ? manager->GetItem(runtimeInvID) : nullptr;
    if (item == nullptr) return 0.0f;

    // An item that cannot be carried in multiples takes this path even with setAmount on, and its
    // amount is ignored.
    if (!setAmount || !item->canCarryMultiple) {
        switch (carryCondition) {
        case CarryCondition::OnlyIfCarrying:
            if (inventory->IsCarryingItem(runtimeInvID))
                inventory->SelectItemByID(runtimeInvID, selectItemMode, false);
            break;
        case CarryCondition::AddIfNotCarrying:
            if (inventory->IsCarryingItem(runtimeInvID)) {
                inventory->SelectItemByID(runtimeInvID, selectItemMode, false);
            } else if (auto added = inventory->PlayerInvCollection().AddToEnd(
                           std::make_shared<InvInstance>(runtimeInvID, 1))) {
                // Selected only when the collection took it.
                inventory->SelectItem(added, selectItemMode);
            }
            break;
        // Holding the item makes no difference here. The last argument is true, where the calls
        // for held items pass false.
        case CarryCondition::IgnoreCurrentInventory:
            inventory->SelectItemByID(runtimeInvID, selectItemMode, true);
            break;
        }
        return 0.0f;
    }
    if (!ActionValues::IsCountable(*this, runtimeAmount)) return 0.0f;
    // A maxCount below 1 sets no limit. With a maxCount of 5 an amount of 8 becomes 5; with 0 it
    // stays 8.
    SelectCounted(*item, item->maxCount >= 1 ? std::min(item->maxCount, runtimeAmount) : runtimeAmount);
    return 0.0f;
}

std::shared_ptr<ActionInventorySelect>
ActionInventorySelect::CreateNew_Select(int itemID, bool addIfNotCarrying, SelectItemMode selectItemMode) {
    auto action = Action::CreateNew<ActionInventorySelect>();
    action->selectType = InventorySelectType::SelectItem;
    action->invID = itemID;
    action->giveToPlayer = addIfNotCarrying;
    action->selectItemMode = selectItemMode;
    return action;
}

std::shared_ptr<ActionInventorySelect> ActionInventorySelect::CreateNew_DeselectActive() {
    auto action = Action::CreateNew<ActionInventorySelect>();
    action->selectType = InventorySelectType::DeselectActive;
    return action;
}

} // namespace Kel
