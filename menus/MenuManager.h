#pragma once

#include "platform/Object.h"

namespace Kel {

// The authored asset of menu definitions.
class MenuManager : public Ostra::Object {
public:
    MenuManager() : Ostra::Object("MenuManager") {}
    std::string_view TypeName() const override { return "Kel.MenuManager"; }

    // Drawing depth of the framework's menus; the debug window draws just behind it.
    int globalDepth = 0;
    // Outlines and shadows scale with the safe-area width.
    bool scaleTextEffects = false;
};

} // namespace Kel
