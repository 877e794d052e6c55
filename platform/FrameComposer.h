#pragma once

#include "platform/Color.h"
#include "platform/PixelBuffer.h"

#include <string>

namespace Ostra {

// Draws a picture of the frame: the sprite renderers by sorting layer and order through the main
// camera, then the mesh renderers' triangles (in their material's colour, lit flat) and the 3D
// texts through it, far to near; the engine UI's images and texts by canvas order, then the
// immediate-mode boxes, textures and texts of the frame's repaint pass.
class FrameComposer {
public:
    // Fills `out` (rows from the bottom) with the background and draws the frame over it.
    static void Compose(PixelBuffer& out, Color background);
    // Text drawn by Cairo fills font caches that live until the process ends; whoever draws text
    // with it calls this, so that they are released then, once, and a leak check sees only real
    // leaks.
    static void ReleaseFontCachesAtExit();
    // A PNG of the pixels; false, with a logged error, when it cannot be written.
    static bool WritePng(const PixelBuffer& pixels, const std::string& path);
};

} // namespace Ostra
