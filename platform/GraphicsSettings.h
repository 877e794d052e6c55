#pragma once

#include "platform/Camera.h"

namespace Ostra {

// The project's graphics settings, shared by every camera.
class GraphicsSettings {
public:
    // How transparent objects are ordered for every camera; Default leaves it to each camera.
    static TransparencySortMode transparencySortMode();
    static void SetTransparencySortMode(TransparencySortMode mode);

    // Back to the project's defaults.
    static void ResetState();
};

} // namespace Ostra
