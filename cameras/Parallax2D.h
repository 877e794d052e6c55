#pragma once

#include "platform/Component.h"

namespace Kel {

// A background layer that scrolls with the camera.
class Parallax2D : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Parallax2D"; }

    void UpdateOffset();
};

} // namespace Kel
