/*
 * Derives six clipping planes from a projection matrix and tests boxes against them, so that
 * callers can skip what is out of view; a box outside the frustum near a corner can still pass.
 */
#include "platform/GeometryUtility.h"

#include "platform/Camera.h"

#include <cmath>

namespace Ostra {

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Matrix4x4& m) {
    const Vector4 r0 = m.GetRow(0), r1 = m.GetRow(1), r2 = m.GetRow(2), r3 = m.GetRow(3);
    // A visible point has clip coordinates between -w and w; -w <= x, for instance, becomes Dot(r3
    // + r0, p) >= 0.
    const Vector4 rows[6] = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        const Vector3 normal(rows[i].x, rows[i].y, rows[i].z);
        const float length = normal.magnitude();
        planes[i].normal = length > 0.0f ? normal / length : normal;
        // Dividing normal and distance by the same length leaves the plane where it is and turns
        // distances into true lengths.
        planes[i].distance = length > 0.0f ? rows[i].w / length : rows[i].w;
    }
    return planes;
}

std::array<Plane, 6> GeometryUtility::CalculateFrustumPlanes(const Camera& camera) {
    return CalculateFrustumPlanes(camera.projectionMatrix() * camera.worldToCameraMatrix());
}

bool GeometryUtility::TestPlanesAABB(const std::array<Plane, 6>& planes, const Bounds& bounds) {
    for (const Plane& p : planes) {
        // The corner furthest along the normal is the last to leave the plane's inside.
        const Vector3 e = bounds.extents;
        const float reach =
            std::abs(p.normal.x) * e.x + std::abs(p.normal.y) * e.y + std::abs(p.normal.z) * e.z;
        if (p.GetDistanceToPoint(bounds.center) + reach < 0.0f) return false;
    }
    return true;
}

} // namespace Ostra
