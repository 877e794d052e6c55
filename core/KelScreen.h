#pragma once

#include "platform/Geometry.h"

namespace Kel {

// The screen's size, and the area menus may use.
class KelScreen {
public:
    static int width();
    static int height();
    // The device's safe area when the settings rely on it, else the whole screen.
    static Ostra::Rect safeArea();
};

} // namespace Kel
