#pragma once

#include <string>

namespace Kel {

class Menu;
class MenuElement;

// The run-time menus and elements by their exact titles, quietly: the menu actions say
// themselves what a missing one means, and decide themselves whether a name's tokens count.
class MenuLookup {
public:
    static Menu* FindMenu(const std::string& menuTitle);
    static MenuElement* FindElement(const std::string& menuTitle, const std::string& elementTitle);
};

} // namespace Kel
