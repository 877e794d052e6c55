#pragma once

#include "platform/Component.h"

namespace Kel {

class Menu;

// The scene's hooks for the project's own menu scripts.
class MenuSystem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MenuSystem"; }

    // A menu turns on: the "Pause" menu shows its save button only while saving is possible.
    static void OnMenuEnable(Menu* menu);
};

} // namespace Kel
