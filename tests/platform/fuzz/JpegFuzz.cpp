// libFuzzer target: JPEG decoding of arbitrary bytes. A decoded image has the size it claims and
// can be encoded and decoded again.
#include "platform/Jpeg.h"

#include <cstddef>
#include <cstdint>
#include <span>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Ostra::ImageRGBA image;
    if (!Ostra::Jpeg::Decode(std::span<const uint8_t>(data, size), image)) return 0;
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4)
        __builtin_trap();
    // Encoding is slow for big images and is not what is fuzzed here.
    if (int64_t{image.width} * image.height > 512 * 512) return 0;
    Ostra::ImageRGBA again;
    if (!Ostra::Jpeg::Decode(Ostra::Jpeg::Encode(image), again) || again.width != image.width ||
        again.height != image.height)
        __builtin_trap();
    return 0;
}
