#pragma once

#include "platform/Component.h"

namespace Kel {

// On-screen arrows that answer direction input.
class ArrowPrompt : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ArrowPrompt"; }

    void DrawArrows();

    // While shown, hotspots cannot be clicked.
    bool disableHotspots = false;
};

} // namespace Kel
