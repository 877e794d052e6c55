/*
 * Finds a menu element by menu and element name and sets or clears the two flags that block its
 * use as an inventory box. An element that can't be found is reported in the log and leaves the
 * menus as they were.
 */
#include "game/ActionBlockInteraction.h"

#include "actionlists/ActionFields.h"
#include "menus/MenuInventoryBox.h"
#include "menus/PlayerMenus.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionBlockInteraction, "ActionBlockInteraction")

ActionBlockInteraction::ActionBlockInteraction() {
    category = ActionCategory::Menu;
    title = "Prevent InventoryBox Selection";
    description = "Prevent InventoryBox Selection";
    isDisplayed = true;
}

void ActionBlockInteraction::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "MenuName", MenuName);
    ActionFields::Text(visitor, "elementName", elementName);
    ActionFields::Enum(visitor, "newInteraction", newInteraction);
}

float ActionBlockInteraction::Run() {
    // The cast also gives null for an element of another type, so the warning below covers both a
    // wrong name and a wrong kind of element.
    auto* box = dynamic_cast<MenuInventoryBox*>(PlayerMenus::GetElementWithName(MenuName, elementName));
    if (box == nullptr) {
        LogWarning("Menu '" + MenuName + "' has no inventory box '" + elementName + "'.");
        return 0.0f;
    }
    // Both flags follow this one value: Yes sets them to true, No sets them back to false.
    const bool prevent = newInteraction == TrueFalse::Yes;
    box->preventSelection = prevent;
    box->preventInteractions = prevent;
    return 0.0f;
}

} // namespace Kel
