#pragma once

#include "platform/Component.h"

namespace Kel {

// Highlighting of a hotspot's renderers.
class Highlight : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Highlight"; }

    void _Update();
};

} // namespace Kel
