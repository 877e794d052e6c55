#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "platform/Vector.h"

namespace Kel {

// Straight lines and box outlines for the immediate-mode drawing pass, in GUI coordinates (pixels
// from the top left). Lines are a stretched texture, so they are painted like any other.
class DrawStraightLine {
public:
    // A line from A to B of the width given, centred on the points; nothing for points closer than
    // 0.01. An anti-aliased line fades out over one width on either side.
    static void Draw(Ostra::Vector2 pointA, Ostra::Vector2 pointB, Ostra::Color colour, float width,
                     bool antiAlias);
    // The four sides of the rectangle, each `offset` outside it.
    static void DrawBox(const Ostra::Rect& rect, Ostra::Color colour, float width, bool antiAlias,
                        float offset);
};

} // namespace Kel
