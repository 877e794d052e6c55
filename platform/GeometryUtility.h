#pragma once

#include "platform/Geometry.h"
#include "platform/Matrix4x4.h"

#include <array>

namespace Ostra {

class Camera;

// Frustum tests for culling.
class GeometryUtility {
public:
    // Left, right, bottom, top, near, far; normals point into the frustum.
    static std::array<Plane, 6> CalculateFrustumPlanes(const Matrix4x4& worldToProjection);
    static std::array<Plane, 6> CalculateFrustumPlanes(const Camera& camera);
    // True unless the box lies wholly outside one of the planes.
    static bool TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds);
};

} // namespace Ostra
