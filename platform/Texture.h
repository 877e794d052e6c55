#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/PixelBuffer.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Ostra {

enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };
enum class TextureWrapMode { Repeat = 0, Clamp = 1, Mirror = 2, MirrorOnce = 3 };
// The formats kept in memory; RGB24 drops alpha (it reads back as 1).
enum class TextureFormat { RGB24 = 3, RGBA32 = 4, ARGB32 = 5 };

// Base of every image asset.
class Texture : public Object {
public:
    std::string_view TypeName() const override { return "Ostra.Texture"; }

    int width() const { return pixelData.width(); }
    int height() const { return pixelData.height(); }

    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;

protected:
    Texture() = default;
    // Non-positive sizes log an error and give an empty texture.
    void Allocate(int width, int height, std::string_view what);

    PixelBuffer pixelData;
};

// An image in memory whose pixels can be read and written.
class Texture2D : public Texture {
public:
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    std::string_view TypeName() const override { return "Ostra.Texture2D"; }

    TextureFormat format() const { return textureFormat; }
    int mipmapCount() const;
    bool isReadable() const { return readable; }

    // Coordinates outside the texture follow the wrap mode (Repeat wraps, the others clamp).
    Color GetPixel(int x, int y) const;
    // Outside the texture: ignored.
    void SetPixel(int x, int y, Color color);

    // Row by row from the bottom-left pixel.
    std::vector<Color> GetPixels() const;
    std::vector<Color> GetPixels(int x, int y, int blockWidth, int blockHeight) const;
    // The count must match the texture (or block) size; otherwise an error and no change.
    void SetPixels(const std::vector<Color>& colors);
    void SetPixels(int x, int y, int blockWidth, int blockHeight, const std::vector<Color>& colors);
    std::vector<Color32> GetPixels32() const;
    void SetPixels32(const std::vector<Color32>& colors);

    // Uploads the pixels; with makeNoLongerReadable the pixels can no longer be read or written.
    void Apply(bool updateMipmaps = true, bool makeNoLongerReadable = false);

    // New size (and format); the content is cleared.
    bool Resize(int width, int height);
    bool Reinitialize(int width, int height);
    bool Reinitialize(int width, int height, TextureFormat format, bool mipChain);

    // Copies a rectangle of the active render texture, or of the screen when none is active, to
    // (destX, destY). Pixels outside the source or this texture are skipped with an error.
    void ReadPixels(const Rect& source, int destX, int destY, bool recalculateMipMaps = true);

    // JPEG bytes of the pixels (quality 1 to 100); empty when the texture cannot be read.
    std::vector<std::uint8_t> EncodeToJPG(int quality = 75) const;
    // Replaces size and pixels with the decoded image (RGBA32); false and no change on bad data.
    bool LoadImage(const std::vector<std::uint8_t>& data);

private:
    bool CheckReadable() const;
    bool InBlock(int x, int y, int blockWidth, int blockHeight) const;
    Color32 Store(Color32 value) const;

    TextureFormat textureFormat;
    bool hasMipChain;
    bool readable = true;
};

// An image that cameras and video players draw into.
class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depth = 24);

    std::string_view TypeName() const override { return "Ostra.RenderTexture"; }

    int depth() const { return depthBits; }

    // Where ReadPixels reads from; none means the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* texture);

    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color color);
    void Fill(Color color);

    const PixelBuffer& pixels() const { return pixelData; }

private:
    int depthBits;
};

} // namespace Ostra
