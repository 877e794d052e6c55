#pragma once

#include "tests/support/kel/KelFixture.h"

#include "platform/Polygon2D.h"

#include <functional>
#include <vector>

namespace Kel {
class NavigationMesh;
}

namespace KelTest {

// A started 2D scene (X-Y movement) whose floor, when one is made, is the current navigation
// mesh of the polygon-collider engine.
class CharactersTest : public KelTest {
protected:
    void Start2D(std::function<void()> build = {});
    // A trigger polygon on the "NavMesh" layer, made the scene's current mesh.
    static Kel::NavigationMesh* MakeFloor(const std::vector<Ostra::Path2D>& paths);
};

} // namespace KelTest
