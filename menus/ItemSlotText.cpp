/*
 * Builds the count and label texts of an item slot and tells whether a selection is to be shown.
 * Count's result is meant to be passed to Label, where an empty string means no count.
 */
#include "menus/ItemSlotText.h"

#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"

namespace Kel::ItemSlotText {

std::string Count(const std::shared_ptr<InvInstance>& stack, InventoryItemCountDisplay display) {
    if (!stack || display == InventoryItemCountDisplay::Never) return "";
    const InvItem* item = stack->GetInvItem();
    // A stack of 1 shows nothing here; under OnlyIfStackable the item's limits decide instead, so
    // a single stackable item does show its 1.
    if (display == InventoryItemCountDisplay::OnlyIfMultiple && stack->Count() < 2) return "";
    if (display == InventoryItemCountDisplay::OnlyIfStackable &&
        (!item->canCarryMultiple || item->maxCount < 2))
        return "";
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Compared by pointer, so another stack of the same item keeps its plain count.
    if (inventory != nullptr && inventory->SelectedInstance() == stack)
        return std::to_string(stack->GetInventoryDisplayCount());
    return std::to_string(stack->Count());
}

std::string Label(const InvItem* item, const std::string& count, ConversationDisplayType displayType,
                  int languageNumber) {
    if (displayType == ConversationDisplayType::IconOnly) return count;
    std::string text = item != nullptr ? item->GetLabel(languageNumber) : "";
    // A label Coin with a count of 3 reads Coin (3).
    if (!count.empty()) text += " (" + count + ")";
    return text;
}

bool SelectionShows() {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->InventoryDragDrop()) return true;
    const PlayerInput* input = KickStarter::playerInput();
    return input != nullptr && input->GetDragState() == DragState::Inventory;
}

} // namespace Kel::ItemSlotText
