#pragma once

#include "platform/Component.h"

namespace Kel {

// Shows menus while the game is not running.
class MenuPreview : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MenuPreview"; }
};

} // namespace Kel
