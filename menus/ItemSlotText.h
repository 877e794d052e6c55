#pragma once

#include "menus/MenuEnums.h"
#include "menus/MenuInventoryBox.h"

#include <memory>
#include <string>

namespace Kel {

class InvInstance;
class InvItem;

// What the item slots of inventory boxes and crafting elements show, so both read alike.
namespace ItemSlotText {

// The stack's count as its slot shows it, or nothing where the display setting hides it.
std::string Count(const std::shared_ptr<InvInstance>& stack, InventoryItemCountDisplay display);
// The slot's text: the count alone for icon slots, else the item's label with the count after it.
std::string Label(const InvItem* item, const std::string& count, ConversationDisplayType displayType,
                  int languageNumber);
// A selected item looks selected unless it only is while being dragged.
bool SelectionShows();

} // namespace ItemSlotText
} // namespace Kel
