#pragma once

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/PixelBuffer.h"

#include <string>

namespace Ostra {

// The headless screen: a pixel buffer of the screen's size, filled when each frame's drawing
// starts with the main camera's background colour (the set clear colour when there is no camera).
// The picture of the frame (sprites, meshes and 3D text, engine UI and the repaint pass) is drawn
// over it the first time the frame's pixels are read, so frames that nobody looks at cost no
// drawing.
class FramebufferModule : public EngineModule {
public:
    FramebufferModule();
    void AfterLateUpdate() override;
    void Refresh();
    // Draws the frame's picture when it has not been drawn since the frame's drawing started.
    void EnsureComposed();

    PixelBuffer pixels;
    Color clearColor = Color::black();
    bool composed = false;
};

class Framebuffer {
public:
    Framebuffer() = delete;

    static int width();
    static int height();
    static Color clearColor();
    static void SetClearColor(Color color);
    // Takes the screen's size and fills the buffer (what the frame's drawing does first).
    static void Clear();

    // Outside the buffer: Get gives a clear colour, Set does nothing.
    static Color GetPixel(int x, int y);
    static void SetPixel(int x, int y, Color color);
    static const PixelBuffer& pixels();
    // Writes the frame's picture as a PNG file; false, with a logged error, when it cannot.
    static bool WritePng(const std::string& path);

private:
    static FramebufferModule& Module();
};

} // namespace Ostra
