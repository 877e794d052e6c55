#pragma once

#include "platform/Component.h"

namespace Kel {

// On-screen arrows that answer direction input.
class ArrowPrompt : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.ArrowPrompt"; }

    void DrawArrows();
};

} // namespace Kel
