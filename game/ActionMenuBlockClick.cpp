/*
 * Looks a menu up by its title and sets whether it ignores mouse clicks; the flag is written on
 * the menu itself and so outlasts the action.
 */
#include "game/ActionMenuBlockClick.h"

#include "actionlists/ActionFields.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuBlockClick, "ActionMenuBlockClick")

ActionMenuBlockClick::ActionMenuBlockClick() {
    category = ActionCategory::Menu;
    title = "Ignore click on Menu";
    description = "Ignore click on Menu";
    isDisplayed = true;
}

void ActionMenuBlockClick::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "MenuName", MenuName);
    ActionFields::Enum(visitor, "newInteraction", newInteraction);
}

float ActionMenuBlockClick::Run() {
    Menu* menu = PlayerMenus::GetMenuWithName(MenuName);
    // A title that matches no menu ends the run with a warning and changes nothing.
    if (menu == nullptr) {
        LogWarning("No menu is titled '" + MenuName + "'.");
        return 0.0f;
    }
    // Yes means ignore: it gives true, and No lets clicks through again.
    menu->ignoreMouseClicks = newInteraction == TrueFalse::Yes;
    return 0.0f;
}

} // namespace Kel
