/*
 * Listens for item combinations while enabled and defers the selection to a routine that waits for
 * the end of the frame. The field itemToSelect passes the item to that routine and also marks that
 * one is waiting.
 */
#include "game/AutoSelectNewItem.h"

#include "core/EventManager.h"
#include "gamedata/InvItem.h"

namespace Kel {

void AutoSelectNewItem::OnEnable() {
    EventManager::OnInventoryCombine.Add(
        [this](InvItem* first, InvItem* second) { OnInventoryCombine(first, second); }, this);
}

void AutoSelectNewItem::OnDisable() {
    EventManager::OnInventoryCombine.RemoveOwner(this);
    itemToSelect = nullptr;
}

void AutoSelectNewItem::OnInventoryCombine(InvItem* first, InvItem* second) {
    if (first == second || second == nullptr) return;
    // A second combination in the same frame only replaces the item: after A with B and then C
    // with D, the one routine selects D.
    const bool waiting = itemToSelect != nullptr;
    itemToSelect = second;
    if (!waiting) StartRoutine(SelectAtEndOfFrame());
}

Ostra::Routine AutoSelectNewItem::SelectAtEndOfFrame() {
    co_await Ostra::WaitForEndOfFrame{};
    InvItem* item = itemToSelect;
    itemToSelect = nullptr;
    if (item != nullptr) item->Select();
}

} // namespace Kel
