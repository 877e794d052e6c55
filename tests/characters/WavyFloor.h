#pragma once

#include "platform/Polygon2D.h"

#include <cmath>
#include <vector>

namespace KelTest {

// A wavy oval floor of 160 vertices with ten square holes: 200 vertices in all. The holes sit
// alternately on y = 1.5 and y = -1.5, so a route along either line has twins round each hole.
inline std::vector<Ostra::Path2D> WavyFloor() {
    constexpr int outerVertices = 160;
    constexpr int holes = 10;
    std::vector<Ostra::Path2D> paths(1);
    for (int i = 0; i < outerVertices; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / outerVertices;
        const float r = 1.0f + 0.04f * std::sin(7.0f * a);
        paths[0].emplace_back(20.0f * r * std::cos(a), 10.0f * r * std::sin(a));
    }
    for (int h = 0; h < holes; ++h) {
        const float x = -13.5f + 3.0f * static_cast<float>(h);
        const float y = h % 2 == 0 ? 1.5f : -1.5f;
        paths.push_back(
            {{x - 0.8f, y - 0.8f}, {x + 0.8f, y - 0.8f}, {x + 0.8f, y + 0.8f}, {x - 0.8f, y + 0.8f}});
    }
    return paths;
}

} // namespace KelTest
