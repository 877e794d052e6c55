/*
 * Implements textures that live in memory as pixel buffers: creating, resizing, reading and
 * writing them, copying from a render target, and converting to and from JPEG. Texture2D methods
 * that touch pixels first pass CheckReadable, and block access also passes InBlock; both log the
 * error themselves, so callers just return. Writes go through Store, which applies the texture's
 * format, and so the format must be set before pixels are stored. The active render texture is
 * shared through an engine module and decides where ReadPixels copies from.
 */
#include "platform/Texture.h"

#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Framebuffer.h"
#include "platform/Jpeg.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

namespace Ostra {

namespace {

// Which render texture is active belongs to the world, so a reset forgets it.
struct ActiveRenderTarget : EngineModule {
    Ref<RenderTexture> texture;
};

int WrapCoordinate(int value, int size, TextureWrapMode mode) {
    // Guards the modulo and the clamp below, neither of which is defined for an empty axis.
    if (size <= 0) return 0;
    // In C++ the remainder of a negative value is negative, hence the added size: -1 in a width of
    // 4 gives -1 + 4 = 3. Modes other than Repeat clamp to the edge.
    if (mode == TextureWrapMode::Repeat) return ((value % size) + size) % size;
    return std::clamp(value, 0, size - 1);
}

} // namespace

void Texture::Allocate(int width, int height, std::string_view what) {
    if (width <= 0 || height <= 0) {
        Debug::LogError(std::string(what) + ": the size " + std::to_string(width) + " x " +
                        std::to_string(height) + " is not valid; an empty texture is made.");
        // Changes the parameters, so the resize below produces an empty buffer instead of failing;
        // later pixel access has to cope with a size of 0.
        width = height = 0;
    }
    pixelData.Resize(width, height);
}

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : textureFormat(format), hasMipChain(mipChain) {
    Allocate(width, height, "Texture2D");
    // Store reads textureFormat, which the initialiser list has already set; an RGB24 texture thus
    // starts with alpha 255.
    pixelData.Fill(Store({}));
}

int Texture2D::mipmapCount() const {
    if (!hasMipChain) return 1;
    const auto largest = static_cast<unsigned>(std::max(width(), height()));
    // The largest side halved down to 1, counting both ends: 256 x 64 gives 9 levels and 100 x 100
    // gives 7. An empty texture counts as one level.
    return largest == 0 ? 1 : static_cast<int>(std::bit_width(largest));
}

bool Texture2D::CheckReadable() const {
    if (readable) return true;
    Debug::LogError("Texture '" + name() + "' is not readable.", this);
    return false;
}

bool Texture2D::InBlock(int x, int y, int blockWidth, int blockHeight) const {
    // A block of zero width or height is accepted, even right at the far edge.
    if (x >= 0 && y >= 0 && blockWidth >= 0 && blockHeight >= 0 && x + blockWidth <= width() &&
        y + blockHeight <= height())
        return true;
    Debug::LogError("Texture '" + name() + "': the block at (" + std::to_string(x) + ", " +
                        std::to_string(y) + ") of " + std::to_string(blockWidth) + " x " +
                        std::to_string(blockHeight) + " is outside the texture.",
                    this);
    return false;
}

Color32 Texture2D::Store(Color32 value) const {
    // RGB24 has no alpha, so it is kept at 255 whatever the caller passes, and reads return opaque
    // colours.
    if (textureFormat == TextureFormat::RGB24) value.a = 255;
    return value;
}

Color Texture2D::GetPixel(int x, int y) const {
    // The size test matters because wrapping in an empty texture would still return index 0, where
    // there is no pixel.
    if (!CheckReadable() || width() == 0 || height() == 0) return Color::clear();
    return Color(pixelData.Get(WrapCoordinate(x, width(), wrapMode), WrapCoordinate(y, height(), wrapMode)));
}

void Texture2D::SetPixel(int x, int y, Color color) {
    // Unlike GetPixel, coordinates outside are not wrapped: the write is dropped without an error.
    if (CheckReadable() && pixelData.Contains(x, y)) pixelData.Set(x, y, Store(Color32(color)));
}

std::vector<Color> Texture2D::GetPixels() const {
    return GetPixels(0, 0, width(), height());
}

std::vector<Color> Texture2D::GetPixels(int x, int y, int blockWidth, int blockHeight) const {
    std::vector<Color> result;
    if (!CheckReadable() || !InBlock(x, y, blockWidth, blockHeight)) return result;
    result.reserve(static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight));
    // Row by row with x running fastest; SetPixels uses the same order, so a block read here can
    // be written back unchanged.
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            result.push_back(Color(pixelData.Get(x + column, y + row)));
    return result;
}

void Texture2D::SetPixels(const std::vector<Color>& colors) {
    SetPixels(0, 0, width(), height(), colors);
}

void Texture2D::SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors) {
    if (!CheckReadable() || !InBlock(x, y, blockWidth, blockHeight)) return;
    const auto expected = static_cast<std::size_t>(blockWidth) * static_cast<std::size_t>(blockHeight);
    // Checked before the first write, so a wrong count leaves the texture untouched.
    if (colors.size() != expected) {
        Debug::LogError("Texture '" + name() + "': SetPixels got " + std::to_string(colors.size()) +
                            " colours for a block of " + std::to_string(expected) + " pixels.",
                        this);
        return;
    }
    std::size_t i = 0;
    for (int row = 0; row < blockHeight; ++row)
        for (int column = 0; column < blockWidth; ++column)
            pixelData.Set(x + column, y + row, Store(Color32(colors[i++])));
}

std::vector<Color32> Texture2D::GetPixels32() const {
    if (!CheckReadable()) return {};
    return pixelData.data();
}

void Texture2D::SetPixels32(const std::vector<Color32>& colors) {
    if (!CheckReadable()) return;
    if (colors.size() != pixelData.data().size()) {
        Debug::LogError("Texture '" + name() + "': SetPixels32 got " + std::to_string(colors.size()) +
                            " colours for " + std::to_string(pixelData.data().size()) + " pixels.",
                        this);
        return;
    }
    auto& target = pixelData.data();
    // Goes through Store for each pixel instead of copying the vector, so that alpha stays 255 in
    // an RGB24 texture.
    for (std::size_t i = 0; i < colors.size(); ++i)
        target[i] = Store(colors[i]);
}

void Texture2D::Apply(bool /*updateMipmaps*/, bool makeNoLongerReadable) {
    // Pixel writes go straight to the buffer, so this flag is all that is left to change. Once it
    // is cleared, later reads, writes and resizes are refused.
    if (makeNoLongerReadable) readable = false;
}

bool Texture2D::Resize(int width, int height) {
    return Reinitialize(width, height);
}

bool Texture2D::Reinitialize(int width, int height) {
    return Reinitialize(width, height, textureFormat, hasMipChain);
}

bool Texture2D::Reinitialize(int width, int height, TextureFormat format, bool mipChain) {
    if (!CheckReadable()) return false;
    if (width <= 0 || height <= 0) {
        Debug::LogError("Texture '" + name() + "': cannot resize to " + std::to_string(width) + " x " +
                            std::to_string(height) + ".",
                        this);
        return false;
    }
    // Both fields are set only after the checks, so a refused call changes nothing, and before the
    // resize, because Store fills by the new format.
    textureFormat = format;
    hasMipChain = mipChain;
    pixelData.Resize(width, height, Store({}));
    return true;
}

void Texture2D::ReadPixels(const Rect& source, int destX, int destY, bool /*recalculateMipMaps*/) {
    if (!CheckReadable()) return;
    const RenderTexture* target = RenderTexture::active();
    // Without an active render texture the framebuffer is the source.
    const PixelBuffer& from = target != nullptr ? target->pixels() : Framebuffer::pixels();
    // Position and size are rounded down separately: x = 1.5 with width 2.9 copies two columns
    // starting at 1. A size below 1 copies nothing and logs no error.
    const int x0 = static_cast<int>(std::floor(source.x));
    const int y0 = static_cast<int>(std::floor(source.y));
    const int w = static_cast<int>(std::floor(source.width));
    const int h = static_cast<int>(std::floor(source.height));
    bool outside = false;
    for (int row = 0; row < h; ++row) {
        for (int column = 0; column < w; ++column) {
            const int sx = x0 + column, sy = y0 + row, dx = destX + column, dy = destY + row;
            if (!from.Contains(sx, sy) || !pixelData.Contains(dx, dy)) {
                // Pixels outside either side are skipped while the rest is still copied; the flag
                // yields one error for the call instead of one for each pixel.
                outside = true;
                continue;
            }
            pixelData.Set(dx, dy, Store(from.Get(sx, sy)));
        }
    }
    if (outside)
        Debug::LogError("ReadPixels: reading pixels out of bounds of the source or the texture.", this);
}

RenderTexture::RenderTexture(int width, int height, int depth) : depthBits(depth) {
    Allocate(width, height, "RenderTexture");
}

RenderTexture* RenderTexture::active() {
    // May return null, which ReadPixels takes to mean the framebuffer.
    return Engine::Instance().Module<ActiveRenderTarget>().texture.Get();
}

void RenderTexture::SetActive(RenderTexture* texture) {
    Engine::Instance().Module<ActiveRenderTarget>().texture = texture;
}

Color RenderTexture::GetPixel(int x, int y) const {
    // No wrapping here, unlike Texture2D: outside coordinates read as clear.
    return pixelData.Contains(x, y) ? Color(pixelData.Get(x, y)) : Color::clear();
}

void RenderTexture::SetPixel(int x, int y, Color color) {
    if (pixelData.Contains(x, y)) pixelData.Set(x, y, Color32(color));
}

void RenderTexture::Fill(Color color) {
    pixelData.Fill(Color32(color));
}

std::vector<std::uint8_t> Texture2D::EncodeToJPG(int quality) const {
    if (!CheckReadable()) return {};
    ImageRGBA image{width(), height(), {}};
    image.pixels.reserve(static_cast<std::size_t>(width()) * static_cast<std::size_t>(height()) * 4);
    // Flattens the pixels to four bytes each, in buffer order, which is the layout LoadImage reads
    // back.
    for (const Color32& c : pixelData.data())
        image.pixels.insert(image.pixels.end(), {c.r, c.g, c.b, c.a});
    return Jpeg::Encode(image, quality);
}

bool Texture2D::LoadImage(const std::vector<std::uint8_t>& data) {
    ImageRGBA image;
    // Decodes into a local image first, so data that cannot be decoded leaves the texture as it
    // was.
    if (!Jpeg::Decode(data, image)) return false;
    // Sizes the buffer for the copy below and switches the format to RGBA32, so the pixels can be
    // stored without Store. The mip setting is kept.
    if (!Reinitialize(image.width, image.height, TextureFormat::RGBA32, hasMipChain)) return false;
    auto& pixels = pixelData.data();
    for (std::size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = Color32(image.pixels[i * 4], image.pixels[i * 4 + 1], image.pixels[i * 4 + 2],
                            image.pixels[i * 4 + 3]);
    readable = true;
    return true;
}

} // namespace Ostra
