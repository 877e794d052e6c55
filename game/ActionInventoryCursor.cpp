/*
 * Sets, in the shared cursor manager, how the cursor responds to a selected inventory item; the
 * run selects no item itself, and the setting stays after it.
 */
#include "game/ActionInventoryCursor.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "interaction/CursorManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventoryCursor, "ActionInventoryCursor")

ActionInventoryCursor::ActionInventoryCursor() {
    category = ActionCategory::Custom;
    title = "Change Cursor Inventory";
    description = "Change Cursor when Inventory selected";
    isDisplayed = true;
}

void ActionInventoryCursor::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "myCursor", myCursor);
}

float ActionInventoryCursor::Run() {
    // Only ChangeCursor turns the change on; any other choice gives DoNothing. With no cursor
    // manager the run has no effect.
    if (const auto cursor = KickStarter::cursorManager())
        cursor->inventoryHandling = myCursor == whatToDo::ChangeCursor ? InventoryHandling::ChangeCursor
                                                                       : InventoryHandling::DoNothing;
    return 0.0f;
}

} // namespace Kel
