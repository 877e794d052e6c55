/*
 * Ties a scene object to one slot of a menu element. Start looks up the menu and element by name
 * and keeps weak references, so later calls check that the targets still exist and otherwise do
 * nothing or return an empty or false result. Interact hands the click to PlayerMenus.
 */
#include "menus/MenuLink.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/TextMesh.h"

namespace Kel {

void MenuLink::Start() {
    if (menuName.empty() || elementName.empty()) return;
    textMesh = GetComponent<Ostra::TextMesh>();
    Menu* found = PlayerMenus::GetMenuWithName(menuName);
    MenuElement* foundElement = PlayerMenus::GetElementWithName(menuName, elementName);
    // Both lookups must succeed; if either fails, neither reference is set and the link stays
    // inert.
    if (found == nullptr || foundElement == nullptr) {
        KelDebug::LogWarning("Cannot find Menu Element with name: " + elementName + " on Menu: " + menuName);
        return;
    }
    menu = found->weak_from_this();
    element = foundElement->weak_from_this();
}

void MenuLink::FixedUpdate() {
    Ostra::TextMesh* text = textMesh.Get();
    if (!setTextLabels || text == nullptr || element.expired()) return;
    text->text = GetLabel(Options::GetLanguage());
}

void MenuLink::OnDestroy() {
    menu.reset();
    element.reset();
}

std::string MenuLink::GetLabel(int languageNumber) const {
    const auto linked = element.lock();
    return linked ? linked->GetLabel(slot, languageNumber) : "";
}

bool MenuLink::IsVisible() const {
    const auto linkedMenu = menu.lock();
    const auto linked = element.lock();
    return linkedMenu && linked && linkedMenu->IsVisible() && linked->IsVisible();
}

void MenuLink::Interact() {
    const auto linked = element.lock();
    if (!linked) return;
    if (!linked->isClickable) {
        KelDebug::Log("Cannot click on " + elementName);
        return;
    }
    // The locked reference keeps the element alive while its raw pointer is in use.
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->SimulateClick(menuName, linked.get(), slot);
}

} // namespace Kel
