#pragma once

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/PixelBuffer.h"

namespace Ostra {

// The headless screen: a pixel buffer of the screen's size, filled when each frame's drawing
// starts with the main camera's background colour (the set clear colour when there is no camera).
class FramebufferModule : public EngineModule {
public:
    FramebufferModule();
    void AfterLateUpdate() override;
    void Refresh();

    PixelBuffer pixels;
    Color clearColor = Color::black();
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

private:
    static FramebufferModule& Module();
};

} // namespace Ostra
