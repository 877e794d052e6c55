/*
 * Copies a yes-or-no choice into the drag-and-drop flag of the shared settings manager, where it
 * stays until something else writes it.
 */
#include "game/ActionInventoryDragDrop.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionInventoryDragDrop, "ActionInventoryDragDrop")

ActionInventoryDragDrop::ActionInventoryDragDrop() {
    category = ActionCategory::Custom;
    title = "DragDrop Inventory interface";
    description = "DragDrop Inventory interface";
    isDisplayed = true;
}

void ActionInventoryDragDrop::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Enum(visitor, "myDrag", myDrag);
}

float ActionInventoryDragDrop::Run() {
    // The comparison turns YES, numbered 0, into true and NO into false. A missing settings
    // manager is passed over silently.
    if (const auto settings = KickStarter::settingsManager())
        settings->inventoryDragDrop = myDrag == TrueFalse::YES;
    return 0.0f;
}

} // namespace Kel
