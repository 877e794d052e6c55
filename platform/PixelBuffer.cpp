/*
 * Sizes and fills a row-major block of pixels; negative dimensions become zero, so resizing to -3
 * by 5 leaves an empty buffer.
 */
#include "platform/PixelBuffer.h"

#include <algorithm>

namespace Ostra {

PixelBuffer::PixelBuffer(int width, int height, Color32 fill) {
    Resize(width, height, fill);
}

void PixelBuffer::Fill(Color32 value) {
    std::fill(pixels.begin(), pixels.end(), value);
}

void PixelBuffer::Resize(int width, int height, Color32 fill) {
    bufferWidth = std::max(width, 0);
    bufferHeight = std::max(height, 0);
    pixels.assign(static_cast<std::size_t>(bufferWidth) * static_cast<std::size_t>(bufferHeight), fill);
}

} // namespace Ostra
