/*
 * Searches the run-time menus by exact, case-sensitive title and gives null without a warning when
 * nothing matches. FindElement depends on FindMenu, so a missing menu also means no element.
 */
#include "actions/MenuLookup.h"

#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"

namespace Kel {

Menu* MenuLookup::FindMenu(const std::string& menuTitle) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    if (menus == nullptr) return nullptr;
    // Empty entries are passed over, and the first of several equal titles wins.
    for (const auto& menu : menus->menus)
        if (menu && menu->title == menuTitle) return menu.get();
    return nullptr;
}

MenuElement* MenuLookup::FindElement(const std::string& menuTitle, const std::string& elementTitle) {
    const Menu* menu = FindMenu(menuTitle);
    return menu != nullptr ? menu->GetElementWithName(elementTitle) : nullptr;
}

} // namespace Kel
