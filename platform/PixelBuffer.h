#pragma once

#include "platform/Color.h"

#include <vector>

namespace Ostra {

// A block of 8-bit RGBA pixels; row 0 is the bottom row, as in textures and on screen.
class PixelBuffer {
public:
    PixelBuffer() = default;
    PixelBuffer(int width, int height, Color32 fill = {});

    int width() const { return bufferWidth; }
    int height() const { return bufferHeight; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < bufferWidth && y < bufferHeight; }

    // Callers check Contains first.
    Color32 Get(int x, int y) const { return pixels[Index(x, y)]; }
    void Set(int x, int y, Color32 value) { pixels[Index(x, y)] = value; }

    void Fill(Color32 value);
    // Drops the content: every pixel becomes `fill`.
    void Resize(int width, int height, Color32 fill = {});

    const std::vector<Color32>& data() const { return pixels; }
    std::vector<Color32>& data() { return pixels; }

private:
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(bufferWidth) +
               static_cast<std::size_t>(x);
    }

    int bufferWidth = 0;
    int bufferHeight = 0;
    std::vector<Color32> pixels;
};

} // namespace Ostra
