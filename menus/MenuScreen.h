#pragma once

#include "platform/Geometry.h"
#include "platform/Vector.h"

namespace Kel {

// The screen measures menus are laid out in. The main camera shows the game in the safe area (no
// aspect ratio is enforced); without a main camera the screen stands in.
class MenuScreen {
public:
    // The playable area in pixels (y from the bottom); without a main camera the whole screen,
    // or the safe area when asked.
    static Ostra::Rect PlayableArea(bool safeAreaFallback = false);
    // Where the game view starts, from the top left; (0, 0) without a main camera.
    static Ostra::Vector2 GameViewOffset();
    static Ostra::Rect SafeArea();
    // A pointer position (pixels, y from the top) relative to the safe area.
    static Ostra::Vector2 ConvertToMenuSpace(Ostra::Vector2 point);
    // A screen position of an engine UI menu kept in the playable area.
    static Ostra::Vector2 CorrectScreenPositionForOstraUI(Ostra::Vector2 position);
    static float Width();
    static float Height();
};

} // namespace Kel
