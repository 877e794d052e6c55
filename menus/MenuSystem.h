#pragma once

#include "platform/Component.h"

namespace Kel {

// The scene's hook for custom menu scripts.
class MenuSystem : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.MenuSystem"; }
};

} // namespace Kel
