/*
 * Checks a texture region and its scale, then derives world-space bounds from what was stored.
 * Create refuses a scale that is not positive before it constructs anything, so bounds can divide
 * by it unchecked.
 */
#include "platform/Sprite.h"

#include "platform/Debug.h"

namespace Ostra {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Debug::LogError("Sprite.Create: no texture given.");
        return nullptr;
    }
    if (rect.x < 0.0f || rect.y < 0.0f || rect.width <= 0.0f || rect.height <= 0.0f ||
        rect.xMax() > static_cast<float>(texture->width()) ||
        rect.yMax() > static_cast<float>(texture->height())) {
        Debug::LogError("Sprite.Create: the rectangle lies outside the texture '" + texture->name() + "'.");
        return nullptr;
    }
    // Negated so that NaN is refused too; a plain <= 0 test would let it through.
    if (!(pixelsPerUnit > 0.0f)) {
        Debug::LogError("Sprite.Create: pixelsPerUnit must be positive.");
        return nullptr;
    }
    auto sprite = std::shared_ptr<Sprite>(new Sprite());
    // Must come before the move below, which empties the pointer.
    sprite->SetName(texture->name());
    sprite->spriteTexture = std::move(texture);
    sprite->spriteRect = rect;
    sprite->spritePivot = pivot;
    sprite->unitPixels = pixelsPerUnit;
    return sprite;
}

Bounds Sprite::bounds() const {
    const Vector3 size{spriteRect.width / unitPixels, spriteRect.height / unitPixels, 0.0f};
    // A 200 x 100 rectangle at 100 pixels per unit with pivot (0, 0) has size (2, 1) and centre
    // (1, 0.5).
    const Vector3 center{(0.5f - spritePivot.x) * size.x, (0.5f - spritePivot.y) * size.y, 0.0f};
    return Bounds(center, size);
}

} // namespace Ostra
