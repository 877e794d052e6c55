/*
 * Gives a menu element a new background texture. Run finds the element by menu and element name on
 * each run; if there is none, it logs a warning and stops before touching anything.
 */
#include "game/ActionChangeMenuButtonIcon.h"

#include "actionlists/ActionFields.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"
#include "platform/Texture.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionChangeMenuButtonIcon, "ActionChangeMenuButtonIcon")

ActionChangeMenuButtonIcon::ActionChangeMenuButtonIcon() {
    category = ActionCategory::Menu;
    title = "Change Menu Icon";
    description = "Change menu icon.";
    isDisplayed = true;
}

void ActionChangeMenuButtonIcon::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "MenuName", MenuName);
    ActionFields::Text(visitor, "ElementName", ElementName);
    ActionFields::Asset(visitor, "myNewTexture", myNewTexture);
}

float ActionChangeMenuButtonIcon::Run() {
    MenuElement* element = PlayerMenus::GetElementWithName(MenuName, ElementName);
    // This check must come before the assignment, which writes through the pointer.
    if (element == nullptr) {
        LogWarning("Menu '" + MenuName + "' has no element '" + ElementName + "'.");
        return 0.0f;
    }
    // Assigned without a test, so an unset texture replaces the element's current one with null.
    element->backgroundTexture = myNewTexture;
    return 0.0f;
}

} // namespace Kel
