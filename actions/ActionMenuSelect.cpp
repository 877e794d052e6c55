/*
 * Moves the selection to a named element's slot, or to the first visible element of a menu.
 * AssignValues resolves the names and slot, and Run then takes one of two routes according to
 * selectFirstVisible. On the second route the menu's source decides whether the menu selects the
 * element itself or PlayerMenus is given an object to select.
 */
#include "actions/ActionMenuSelect.h"

#include "actionlists/ActionFields.h"
#include "actions/MenuLookup.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionMenuSelect, "ActionMenuSelect")

void ActionMenuSelect::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    ActionFields::Text(visitor, "menuName", menuName);
    visitor.Field("menuNameParameterID", menuNameParameterID);
    ActionFields::Text(visitor, "elementName", elementName);
    visitor.Field("elementNameParameterID", elementNameParameterID);
    visitor.Field("slotIndex", slotIndex);
    visitor.Field("slotIndexParameterID", slotIndexParameterID);
    visitor.Field("selectFirstVisible", selectFirstVisible);
}

void ActionMenuSelect::AssignValues(std::vector<ActionParameter>* parameters) {
    runtimeMenuName = AssignString(parameters, menuNameParameterID, menuName);
    runtimeElementName = AssignString(parameters, elementNameParameterID, elementName);
    runtimeSlotIndex = AssignInteger(parameters, slotIndexParameterID, slotIndex);
}

float ActionMenuSelect::Run() {
    // An empty name or an unknown menu ends the run without a warning.
    if (runtimeMenuName.empty()) return 0.0f;
    Menu* menu = MenuLookup::FindMenu(runtimeMenuName);
    if (menu == nullptr) return 0.0f;
    if (!selectFirstVisible) {
        if (runtimeElementName.empty()) return 0.0f;
        // The element is fetched only to check the slot. Valid slots run from 0 to GetNumSlots() -
        // 1, so with three slots 2 is accepted and 3 is refused with a warning.
        const MenuElement* element = menu->GetElementWithName(runtimeElementName);
        // The menu keeps any slot it is given, and would then select a slot the element lacks.
        if (element != nullptr && (runtimeSlotIndex < 0 || runtimeSlotIndex >= element->GetNumSlots())) {
            LogWarning("Cannot select slot " + std::to_string(runtimeSlotIndex) + " of element '" +
                       runtimeElementName + "' inside Menu '" + runtimeMenuName + "', which has " +
                       std::to_string(element->GetNumSlots()) + " slots");
            return 0.0f;
        }
        menu->Select(runtimeElementName, runtimeSlotIndex);
        return 0.0f;
    }
    // A menu from this source selects its own elements, always at slot 0 here; the configured
    // element and slot play no part.
    if (menu->menuSource == MenuSource::Kel) {
        menu->Select(menu->GetFirstVisibleElement(), 0);
        return 0.0f;
    }
    // Other sources are selected through a scene object. Both it and PlayerMenus must exist,
    // otherwise the selection stays as it was.
    Ostra::SceneObject* objectToSelect = menu->GetObjectToSelect();
    PlayerMenus* playerMenus = KickStarter::playerMenus();
    if (objectToSelect != nullptr && playerMenus != nullptr) playerMenus->SelectUIElement(objectToSelect);
    return 0.0f;
}

std::shared_ptr<ActionMenuSelect> ActionMenuSelect::CreateNew(const std::string& menuName,
                                                              const std::string& elementName, int slotIndex) {
    auto action = Action::CreateNew<ActionMenuSelect>();
    action->menuName = menuName;
    action->elementName = elementName;
    action->slotIndex = slotIndex;
    // Leaving the element name empty asks for the first visible element, and slotIndex is then
    // ignored.
    action->selectFirstVisible = elementName.empty();
    return action;
}

} // namespace Kel
