#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Ostra {

// An RGBA32 image with rows from bottom to top, as the engine's textures hold them: row 0 is
// the bottom row.
struct ImageRGBA {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes
};

// JPEG encode and decode of textures. Alpha is not stored; decoded images are opaque.
class Jpeg {
public:
    static constexpr int defaultQuality = 75;
    // Images larger than this are refused when decoding, against hostile headers.
    static constexpr int64_t maxPixels = int64_t{1} << 26;

    // The JPEG bytes; empty (and a logged error) for an image whose size and pixels disagree.
    // The quality is clamped to 1..100.
    static std::vector<uint8_t> Encode(const ImageRGBA& image, int quality = defaultQuality);
    // False (and a logged error, `out` unchanged) when the bytes are not a readable JPEG.
    static bool Decode(std::span<const uint8_t> bytes, ImageRGBA& out);
};

} // namespace Ostra
