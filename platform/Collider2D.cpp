/*
 * Describes 2D shapes as local outlines and answers queries on their world-space copies. Setters
 * only mark the outline and the world as dirty; the queries call Physics2DWorld's Sync first and
 * then read the inWorld, worldShape and body fields that the world keeps. Each derived class
 * supplies LocalShape with the offset already added. A query that read those fields without a sync
 * could see values from before the last change.
 */
#include "platform/Collider2D.h"

#include "platform/Debug.h"
#include "platform/Physics2D.h"
#include "platform/Physics2DWorld.h"
#include "platform/PhysicsMaterial.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace Ostra {

// LocalShape is still pure virtual at this point, so registration must not ask for the outline;
// shapeDirty starts out true instead.
Collider2D::Collider2D() {
    Physics2DWorld::Get().Register(*this);
}

// The world lets go of the fixtures when the engine reports the component destroyed.
Collider2D::~Collider2D() = default;

void Collider2D::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    // The outline is the same whether enabled or not, so shapeDirty is left alone.
    Physics2DWorld::Get().MarkDirty();
}

void Collider2D::SetIsTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    ShapeChanged();
}

void Collider2D::SetOffset(Vector2 value) {
    shapeOffset = value;
    ShapeChanged();
}

void Collider2D::SetFriction(float value) {
    // Negative friction becomes 0, and so does NaN, because std::max keeps its first argument when
    // the comparison fails.
    frictionValue = std::max(0.0f, value);
    ShapeChanged();
}

void Collider2D::SetBounciness(float value) {
    bouncinessValue = std::clamp(value, 0.0f, 1.0f);
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::shared_ptr<PhysicsMaterial2D> value) {
    material = std::move(value);
    ShapeChanged();
}

void Collider2D::SetDensity(float value) {
    densityValue = std::max(0.0f, value);
    ShapeChanged();
}

// Only flags are set here, which keeps several setter calls in a row cheap.
void Collider2D::ShapeChanged() {
    shapeDirty = true;
    Physics2DWorld::Get().MarkDirty();
}

bool Collider2D::IsInWorld() const {
    Physics2DWorld::Get().Sync();
    return inWorld;
}

// The reference is to a member that a later sync may rewrite; copy the shape to keep it.
const Shape2D& Collider2D::WorldShape() const {
    Physics2DWorld::Get().Sync();
    return worldShape;
}

Bounds Collider2D::bounds() const {
    // IsInWorld has synced by the time it returns, so worldShape can be read directly below.
    if (!IsInWorld()) return Bounds();
    const Rect r = worldShape.BoundingRect();
    const Vector2 c = r.center();
    return Bounds(Vector3(c.x, c.y, transform().position().z), Vector3(r.width, r.height, 0.0f));
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    Physics2DWorld::Get().Sync();
    // The body pointer is handed out only while the collider is in the world.
    return inWorld ? body : nullptr;
}

bool Collider2D::OverlapPoint(Vector2 point) const {
    return IsInWorld() && Polygon2D::Contains(worldShape, point);
}

Vector2 Collider2D::ClosestPoint(Vector2 point) const {
    // Outside the world the point comes back unchanged, which looks the same as a point inside the
    // shape; call IsInWorld to tell them apart.
    if (!IsInWorld()) return point;
    return Polygon2D::ClosestPoint(worldShape, point);
}

// If either collider is out of the world, the result is returned as constructed. For overlapping
// shapes only the two flags are set, so distance, points and normal carry no information.
// Otherwise the normal runs from pointA to pointB: (0.5, 0) and (2.5, 0) give (1, 0).
ColliderDistance2D Collider2D::Distance(const Collider2D& other) const {
    ColliderDistance2D result;
    if (!IsInWorld() || !other.IsInWorld()) return result;
    result.isValid = true;
    if (Polygon2D::Overlaps(worldShape, other.worldShape)) {
        result.isOverlapped = true;
        return result;
    }
    result.distance =
        std::max(0.0f, Polygon2D::Distance(worldShape, other.worldShape, result.pointA, result.pointB));
    result.normal = (result.pointB - result.pointA).normalized();
    return result;
}

void BoxCollider2D::SetSize(Vector2 value) {
    boxSize = Vector2(std::fabs(value.x), std::fabs(value.y));
    ShapeChanged();
}

Shape2D BoxCollider2D::LocalShape() const {
    Shape2D s;
    const Vector2 h = boxSize * 0.5f;
    const Vector2 o = offset();
    // A box with no width or no height has no area and yields no path. Size (2, 1) with offset (1,
    // 0) gives the corners (0, -0.5), (2, -0.5), (2, 0.5) and (0, 0.5).
    if (h.x > 0.0f && h.y > 0.0f)
        s.paths.push_back(
            {o + Vector2(-h.x, -h.y), o + Vector2(h.x, -h.y), o + Vector2(h.x, h.y), o + Vector2(-h.x, h.y)});
    return s;
}

void CircleCollider2D::SetRadius(float value) {
    circleRadius = std::fabs(value);
    ShapeChanged();
}

Shape2D CircleCollider2D::LocalShape() const {
    Shape2D s;
    s.isCircle = true;
    s.center = offset();
    s.radius = circleRadius;
    return s;
}

// Starts as a unit square around the origin, so a new collider has an outline before any path is
// set.
PolygonCollider2D::PolygonCollider2D()
    : pathList{{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}} {}

void PolygonCollider2D::SetPathCount(int count) {
    if (count < 0) {
        Debug::LogError("A PolygonCollider2D cannot have a negative path count.", this);
        return;
    }
    pathList.resize(static_cast<std::size_t>(count));
    ShapeChanged();
}

std::vector<Vector2> PolygonCollider2D::GetPath(int index) const {
    // After SetPathCount(0), points() ends up here as well and logs the error.
    if (index < 0 || index >= pathCount()) {
        Debug::LogError("Path index " + std::to_string(index) +
                            " is out of range for the PolygonCollider2D on '" + name() + "'.",
                        this);
        return {};
    }
    return pathList[static_cast<std::size_t>(index)];
}

void PolygonCollider2D::SetPath(int index, const std::vector<Vector2>& points) {
    if (index < 0) {
        Debug::LogError("Path index " + std::to_string(index) +
                            " is out of range for the PolygonCollider2D on '" + name() + "'.",
                        this);
        return;
    }
    // An index past the end grows the list: setting path 3 when there is one path leaves 1 and 2
    // empty.
    if (index >= pathCount()) pathList.resize(static_cast<std::size_t>(index) + 1);
    pathList[static_cast<std::size_t>(index)] = points;
    ShapeChanged();
}

// Replaces the first path only; holes and other paths stay. It also works on an empty list, since
// SetPath grows it.
void PolygonCollider2D::SetPoints(const std::vector<Vector2>& value) {
    SetPath(0, value);
}

// Counts the points of short paths too, though LocalShape skips those.
int PolygonCollider2D::GetTotalPointCount() const {
    std::size_t total = 0;
    for (const Path2D& p : pathList)
        total += p.size();
    return static_cast<int>(total);
}

Shape2D PolygonCollider2D::LocalShape() const {
    Shape2D s;
    for (const Path2D& path : pathList) {
        // Fewer than three points enclose no area. The path stays in pathList, so GetPath still
        // returns it.
        if (path.size() < 3) continue;
        Path2D moved;
        moved.reserve(path.size());
        for (const Vector2& p : path)
            moved.push_back(p + offset());
        s.paths.push_back(std::move(moved));
    }
    return s;
}

} // namespace Ostra
