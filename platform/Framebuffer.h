#pragma once

#include "platform/Color.h"
#include "platform/Engine.h"
#include "platform/PixelBuffer.h"

namespace Ostra {

// The headless screen: a pixel buffer filled with the clear colour when each frame's drawing
// starts. Screen size and the main camera's background are connected to it from outside.
class FramebufferModule : public EngineModule {
public:
    FramebufferModule();
    void AfterLateUpdate() override;

    PixelBuffer pixels;
    Color clearColor = Color::black();
};

class Framebuffer {
public:
    Framebuffer() = delete;

    static constexpr int defaultWidth = 1024;
    static constexpr int defaultHeight = 768;

    static int width();
    static int height();
    // Non-positive sizes are refused with an error.
    static void SetSize(int width, int height);
    static Color clearColor();
    static void SetClearColor(Color color);
    // Fills the whole buffer with the clear colour (what the frame's drawing does first).
    static void Clear();

    // Outside the buffer: Get gives a clear colour, Set does nothing.
    static Color GetPixel(int x, int y);
    static void SetPixel(int x, int y, Color color);
    static const PixelBuffer& pixels();

private:
    static FramebufferModule& Module();
};

} // namespace Ostra
