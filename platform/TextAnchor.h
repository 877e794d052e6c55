#pragma once

#include "platform/Vector.h"

namespace Ostra {

// Where text sits relative to its position or box.
enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};

// How far along each axis the anchor sits: 0 at the left or top, 0.5 in the middle, 1 at the right
// or bottom.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    const int index = static_cast<int>(anchor);
    return Vector2(static_cast<float>(index % 3) * 0.5f, static_cast<float>(index / 3) * 0.5f);
}

} // namespace Ostra
