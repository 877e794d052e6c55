#pragma once

#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Texture.h"
#include "platform/Vector.h"

#include <memory>
#include <string_view>

namespace Ostra {

// A rectangle of a texture placed in the world: its size in world units is its pixel size
// divided by pixelsPerUnit, and its pivot (normalised within the rectangle) sits at the origin.
class Sprite : public Object {
public:
    // None, with an error, for a missing texture, a rectangle outside it or pixelsPerUnit <= 0.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);

    std::string_view TypeName() const override { return "Ostra.Sprite"; }

    const std::shared_ptr<Texture2D>& texture() const { return spriteTexture; }
    const Rect& rect() const { return spriteRect; }
    Vector2 pivot() const { return spritePivot; }
    float pixelsPerUnit() const { return unitPixels; }
    // Local bounds in world units; flat in z.
    Bounds bounds() const;

private:
    Sprite() = default;
    std::shared_ptr<Texture2D> spriteTexture;
    Rect spriteRect;
    Vector2 spritePivot;
    float unitPixels = 100.0f;
};

} // namespace Ostra
