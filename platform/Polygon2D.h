#pragma once

#include "platform/Geometry.h"
#include "platform/Vector.h"

#include <array>
#include <span>
#include <vector>

namespace Ostra {

using Path2D = std::vector<Vector2>;

// A 2D region in world space: a circle, or closed paths filled by the even-odd rule (a path
// inside another is a hole, a path inside a hole an island). Queries on colliders are answered
// exactly on this, not on the convex pieces the simulation uses.
struct Shape2D {
    bool isCircle = false;
    Vector2 center;
    float radius = 0.0f;
    std::vector<Path2D> paths;

    bool empty() const { return isCircle ? !(radius > 0.0f) : paths.empty(); }
    Rect BoundingRect() const;
};

struct RayResult2D {
    bool hit = false;
    bool startsInside = false;
    float distance = 0.0f;
    Vector2 point;
    Vector2 normal;
};

namespace Polygon2D {

// Even-odd rule; points on an edge count as inside.
bool Contains(const std::vector<Path2D>& paths, Vector2 point);
bool Contains(const Shape2D& shape, Vector2 point);
// One closed path, as the paths above.
bool Contains(std::span<const Vector2> path, Vector2 point);
// The two tests Contains makes of each edge, for callers that find the edges near a point
// themselves: whether the point lies on the edge (within its tolerance), and whether the edge,
// walked from `from` to `to`, crosses the ray from the point towards +x. Contains counts the
// crossings of paths of three points or more.
bool OnEdge(Vector2 a, Vector2 b, Vector2 point);
bool CrossesRayRight(Vector2 from, Vector2 to, Vector2 point);

// Nearest entry along the ray within maxDistance (direction normalised). A ray that starts
// inside reports startsInside with distance 0.
RayResult2D Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance);

// The point itself when inside, else the nearest point of the outline.
Vector2 ClosestPoint(const Shape2D& shape, Vector2 point);
// Nearest point of the outline, inside or not.
Vector2 ClosestOutlinePoint(const Shape2D& shape, Vector2 point);

bool Overlaps(const Shape2D& a, const Shape2D& b);

// Distance between the outlines of two shapes that do not overlap, with the nearest points.
float Distance(const Shape2D& a, const Shape2D& b, Vector2& pointA, Vector2& pointB);

// Signed area; positive for counter-clockwise paths.
float SignedArea(const Path2D& path);

// Triangles covering the even-odd region exactly (holes bridged, then ear clipping). Degenerate
// slivers are left out, because the simulation cannot use them.
std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Path2D>& paths);

} // namespace Polygon2D

} // namespace Ostra
