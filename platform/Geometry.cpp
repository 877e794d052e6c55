/*
 * Computes edges, containment, overlap and ray hits for 2D rectangles, axis-aligned boxes and
 * planes. Rectangles store a corner and a size and boxes a centre and half-sizes, so methods that
 * set edges convert between the two, and the order of their assignments matters. Ray hits are
 * measured in multiples of the ray's direction, which the Ray constructor normalises. Rectangle
 * containment leaves out the max edges, while box containment counts the faces as inside.
 */
#include "platform/Geometry.h"

#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>

namespace Ostra {

void Rect::SetXMin(float value) {
    // xMax is worked out from x and width, so it has to be read before x changes. With x 10 and
    // width 20, a new min of 15 keeps the max at 30 and gives width 15; a min past the max gives a
    // negative width.
    float oldMax = xMax();
    x = value;
    width = oldMax - x;
}

void Rect::SetYMin(float value) {
    float oldMax = yMax();
    y = value;
    height = oldMax - y;
}

void Rect::SetXMax(float value) {
    width = value - x;
}
void Rect::SetYMax(float value) {
    height = value - y;
}

void Rect::SetCenter(Vector2 value) {
    x = value.x - width / 2.0f;
    y = value.y - height / 2.0f;
}

void Rect::SetPosition(Vector2 value) {
    x = value.x;
    y = value.y;
}

void Rect::SetSize(Vector2 value) {
    width = value.x;
    height = value.y;
}

bool Rect::Contains(Vector2 point) const {
    // Of two rectangles side by side, only one holds a point on the shared edge. A rectangle of
    // zero width or height holds no point.
    return point.x >= xMin() && point.x < xMax() && point.y >= yMin() && point.y < yMax();
}

bool Rect::Contains(Vector3 point) const {
    return Contains(Vector2(point));
}

bool Rect::Overlaps(const Rect& other) const {
    // Strict comparisons: rectangles that only touch along an edge do not overlap.
    return other.xMax() > xMin() && other.xMin() < xMax() && other.yMax() > yMin() && other.yMin() < yMax();
}

Vector2 Rect::NormalizedToPoint(const Rect& rect, Vector2 normalizedCoordinates) {
    return {Mathf::Lerp(rect.xMin(), rect.xMax(), normalizedCoordinates.x),
            Mathf::Lerp(rect.yMin(), rect.yMax(), normalizedCoordinates.y)};
}

Vector2 Rect::PointToNormalized(const Rect& rect, Vector2 point) {
    return {Mathf::InverseLerp(rect.xMin(), rect.xMax(), point.x),
            Mathf::InverseLerp(rect.yMin(), rect.yMax(), point.y)};
}

Vector2 Rect::KeepBoxInside(Vector2 corner, Vector2 boxSize) const {
    if (corner.x < x)
        corner.x = x;
    else if (corner.x > x + width - boxSize.x)
        corner.x = x + width - boxSize.x;
    if (corner.y < y)
        corner.y = y;
    else if (corner.y > y + height - boxSize.y)
        corner.y = y + height - boxSize.y;
    return corner;
}

Ray::Ray(Vector3 originValue, Vector3 directionValue)
    : origin(originValue), direction(directionValue.normalized()) {}

Ray2D::Ray2D(Vector2 originValue, Vector2 directionValue)
    : origin(originValue), direction(directionValue.normalized()) {}

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    // The half-size comes first because the centre is built from it: min 1 and max 5 give extents
    // 2 and centre 3.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(Vector3 point) {
    SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
}

void Bounds::Encapsulate(const Bounds& bounds) {
    // The min and max corners are enough, because a box aligned to the axes that holds both holds
    // everything between them.
    Encapsulate(bounds.min());
    Encapsulate(bounds.max());
}

void Bounds::Expand(float amount) {
    // Half the amount goes to each side, so an amount of 2 moves each face out by 1.
    extents += Vector3(amount, amount, amount) * 0.5f;
}

bool Bounds::Contains(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const {
    Vector3 lo = min(), hi = max(), otherLo = other.min(), otherHi = other.max();
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 point) const {
    Vector3 lo = min(), hi = max();
    return {std::clamp(point.x, lo.x, hi.x), std::clamp(point.y, lo.y, hi.y),
            std::clamp(point.z, lo.z, hi.z)};
}

float Bounds::SqrDistance(Vector3 point) const {
    return (ClosestPoint(point) - point).sqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    distance = 0.0f;
    // Slab test: the ray is inside the box between the latest entry and the earliest exit.
    Vector3 lo = min(), hi = max();
    // Starting from an unlimited range lets the first axis that is not parallel set both ends.
    float entry = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis];
        float d = ray.direction[axis];
        // A ray parallel to this pair of faces never crosses them, and dividing by zero would
        // spoil the range. It misses if it starts outside them; otherwise this axis sets no limit.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t0 = (lo[axis] - o) / d;
        float t1 = (hi[axis] - o) / d;
        // A ray going in the negative direction meets the high face first, so the two are put in
        // order.
        if (t0 > t1) std::swap(t0, t1);
        entry = std::max(entry, t0);
        exit = std::min(exit, t1);
    }
    // From x = -5 towards +x, a box from -1 to 1 gives entry 4 and exit 6, so distance 4. An exit
    // below 0 means the box is behind the origin, and an exit before the entry means the ray
    // passes it by.
    if (exit < std::max(entry, 0.0f)) return false;
    distance = std::max(entry, 0.0f);
    return true;
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}

// This relies on normal being declared before distance: members are set in that order, and
// distance needs the finished normal.
Plane::Plane(Vector3 inNormal, Vector3 inPoint)
    : normal(inNormal.normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

float Plane::GetDistanceToPoint(Vector3 point) const {
    return Vector3::Dot(normal, point) + distance;
}

bool Plane::GetSide(Vector3 point) const {
    return GetDistanceToPoint(point) > 0.0f;
}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float along = Vector3::Dot(ray.direction, normal);
    // Putting origin + t * direction into the plane's equation gives t = toPlane / along. From
    // height 5 straight down onto a plane through 0 facing up, both are negative, -5 / -1, and
    // enter is 5.
    float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    if (Mathf::Approximately(along, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    // An origin lying on the plane gives 0 and counts as no hit.
    return enter > 0.0f;
}

} // namespace Ostra
