/*
 * Changes the font and font scale of a menu element found by menu and element name. The two
 * settings are handled differently: the font is optional, while the scale is written on each
 * successful run. A missing element gives a warning and no change.
 */
#include "game/ActionChangeMenuFont.h"

#include "actionlists/ActionFields.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"
#include "platform/Font.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionChangeMenuFont, "ActionChangeMenuFont")

ActionChangeMenuFont::ActionChangeMenuFont() {
    category = ActionCategory::Menu;
    title = "Change Menu Element Font";
    description = "Change Menu Element Font";
    isDisplayed = true;
}

void ActionChangeMenuFont::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "MenuName", MenuName);
    ActionFields::Text(visitor, "ElementName", ElementName);
    ActionFields::Asset(visitor, "myNewFont", myNewFont);
    visitor.Field("fontSize", fontSize);
}

float ActionChangeMenuFont::Run() {
    MenuElement* element = PlayerMenus::GetElementWithName(MenuName, ElementName);
    if (element == nullptr) {
        LogWarning("Menu '" + MenuName + "' has no element '" + ElementName + "'.");
        return 0.0f;
    }
    // With no font set, the element keeps the one it has, and only the scale below is applied.
    if (myNewFont) element->font = myNewFont;
    element->fontScaleFactor = fontSize;
    return 0.0f;
}

} // namespace Kel
