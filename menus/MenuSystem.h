#pragma once

#include "platform/Component.h"

namespace Kel {

class Menu;
class MenuElement;

// The scene's hooks for the project's own menu scripts.
class MenuSystem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MenuSystem"; }

    // A menu turns on: the "Pause" menu shows its save button only while saving is possible.
    static void OnMenuEnable(Menu* menu);
    // An element set to call the project's own code was clicked; the framework does nothing more.
    static void OnElementClick(Menu* menu, MenuElement* element, int slot, int buttonPressed);
};

} // namespace Kel
