/*
 * Answers point, ray, overlap and distance queries on circles and even-odd polygons, and cuts
 * polygons into triangles. The polygon queries walk the edges of the paths, wrapping from the last
 * point to the first, and combine a few segment helpers. Containment counts ray crossings and then
 * accepts points on the outline; Raycast and ClosestPoint test containment before they look at
 * edges. Triangulate drops degenerate paths, sorts the rest by nesting depth, joins the holes into
 * their outline and clips ears from the result. Nothing is kept between calls.
 */
#include "platform/Polygon2D.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostra {

namespace {

// Used both as a distance, in OnEdge and Clean, and as a bound on cross products, in
// SegmentsIntersect and InTriangle, where the distance it stands for shrinks as the edge gets
// longer.
constexpr float edgeTolerance = 1e-5f;
// Box2D welds points closer than half its linear slop; thinner triangles cannot become pieces.
constexpr float minimumPieceHeight = 0.005f;

// Positive when b points counter-clockwise of a, zero when they are parallel. Its size is twice
// the area of the triangle the two vectors span: (1,0) and (0,1) give 1.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Projects p onto the line through a and b, then clamps the fraction so the result stays between
// the ends.
Vector2 ClosestOnSegment(Vector2 a, Vector2 b, Vector2 p) {
    const Vector2 e = b - a;
    const float length2 = e.sqrMagnitude();
    // A zero-length edge would divide by zero below; its only point is the answer.
    if (length2 <= 0.0f) return a;
    const float t = std::clamp(Vector2::Dot(p - a, e) / length2, 0.0f, 1.0f);
    return a + e * t;
}

// A proper crossing needs the ends of each segment strictly on opposite sides of the other.
// Touching ends and collinear overlaps have an orientation near zero, so the four tolerance tests
// catch them, each with a box check because a point can be on the line yet beyond the segment.
bool SegmentsIntersect(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    auto orient = [](Vector2 p, Vector2 q, Vector2 r) { return Cross(q - p, r - p); };
    auto onSegment = [](Vector2 p, Vector2 q, Vector2 r) {
        return std::min(p.x, q.x) - edgeTolerance <= r.x && r.x <= std::max(p.x, q.x) + edgeTolerance &&
               std::min(p.y, q.y) - edgeTolerance <= r.y && r.y <= std::max(p.y, q.y) + edgeTolerance;
    };
    const float d1 = orient(c, d, a);
    const float d2 = orient(c, d, b);
    const float d3 = orient(a, b, c);
    const float d4 = orient(a, b, d);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) return true;
    if (std::fabs(d1) <= edgeTolerance && onSegment(c, d, a)) return true;
    if (std::fabs(d2) <= edgeTolerance && onSegment(c, d, b)) return true;
    if (std::fabs(d3) <= edgeTolerance && onSegment(a, b, c)) return true;
    if (std::fabs(d4) <= edgeTolerance && onSegment(a, b, d)) return true;
    return false;
}

// Segments that do not meet are closest at an end of one of them, so four end-to-segment tests
// find the minimum. The last argument of consider tells which point belongs to the first segment,
// to keep the outputs in order.
float SegmentDistance(Vector2 a, Vector2 b, Vector2 c, Vector2 d, Vector2& onFirst, Vector2& onSecond) {
    if (SegmentsIntersect(a, b, c, d)) {
        onFirst = onSecond = ClosestOnSegment(a, b, c);
        return 0.0f;
    }
    float best = std::numeric_limits<float>::infinity();
    auto consider = [&](Vector2 p, Vector2 q, bool pOnFirst) {
        const float distance = Vector2::Distance(p, q);
        if (distance < best) {
            best = distance;
            onFirst = pOnFirst ? p : q;
            onSecond = pOnFirst ? q : p;
        }
    };
    consider(a, ClosestOnSegment(c, d, a), true);
    consider(b, ClosestOnSegment(c, d, b), true);
    consider(ClosestOnSegment(a, b, c), c, true);
    consider(ClosestOnSegment(a, b, d), d, true);
    return best;
}

// The modulo closes the path, so paths need not repeat their first point. An empty path yields no
// edge, and a single point yields an edge to itself. The callback cannot stop the walk; callers
// that are done early use a flag.
template <class F> void ForEachEdge(const std::vector<Path2D>& paths, F&& f) {
    for (const Path2D& path : paths)
        for (std::size_t i = 0; i < path.size(); ++i)
            f(path[i], path[(i + 1) % path.size()]);
}

bool OnPath(std::span<const Vector2> path, Vector2 point) {
    for (std::size_t i = 0; i < path.size(); ++i)
        if (Polygon2D::OnEdge(path[i], path[(i + 1) % path.size()], point)) return true;
    return false;
}

bool OnOutline(const std::vector<Path2D>& paths, Vector2 point) {
    bool on = false;
    ForEachEdge(paths, [&](Vector2 a, Vector2 b) { on = on || Polygon2D::OnEdge(a, b, point); });
    return on;
}

// The previous index starts at the last point, which makes the closing edge the first one tested.
// An odd number of crossings to the right means inside, whichever way the path winds.
bool PathContains(std::span<const Vector2> path, Vector2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = path.size() - 1; i < path.size(); j = i++)
        if (Polygon2D::CrossesRayRight(path[j], path[i], p)) inside = !inside;
    return inside;
}

// --- Triangulation -------------------------------------------------------------------------

Path2D Clean(const Path2D& path) {
    // Near-duplicate neighbours would give zero-length edges and meaningless turns in ear
    // clipping. An empty result tells Triangulate to drop the path.
    Path2D out;
    for (const Vector2& p : path)
        if (out.empty() || (p - out.back()).sqrMagnitude() > edgeTolerance * edgeTolerance) out.push_back(p);
    // The closing edge joins the last point to the first, so repeats of the start at the end go
    // too.
    while (out.size() > 1 && (out.front() - out.back()).sqrMagnitude() <= edgeTolerance * edgeTolerance)
        out.pop_back();
    if (out.size() < 3 || std::fabs(Polygon2D::SignedArea(out)) <= 1e-9f) return {};
    return out;
}

// Holds for a counter-clockwise ring, where a right turn marks a corner that bends inwards.
bool IsReflex(Vector2 prev, Vector2 v, Vector2 next) {
    return Cross(v - prev, next - v) < 0.0f;
}

// Expects a, b, c counter-clockwise. Points on the border count as inside, within the tolerance.
bool InTriangle(Vector2 p, Vector2 a, Vector2 b, Vector2 c) {
    const float d1 = Cross(b - a, p - a);
    const float d2 = Cross(c - b, p - b);
    const float d3 = Cross(a - c, p - c);
    return d1 >= -edgeTolerance && d2 >= -edgeTolerance && d3 >= -edgeTolerance;
}

// Joins a clockwise hole into a counter-clockwise outline through a mutually visible pair.
void BridgeHole(Path2D& outline, const Path2D& hole) {
    // Start from the hole's rightmost vertex: a ray from there towards +x does not run through the
    // hole itself.
    std::size_t m = 0;
    for (std::size_t i = 1; i < hole.size(); ++i)
        if (hole[i].x > hole[m].x) m = i;
    const Vector2 mp = hole[m];

    // Find the outline edge that this ray meets first. The edge's end with the larger x becomes
    // the candidate for the bridge, unless the ray hits an end directly.
    float bestX = std::numeric_limits<float>::infinity();
    std::size_t visible = outline.size();
    Vector2 hitPoint;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vector2 a = outline[i];
        const Vector2 b = outline[(i + 1) % outline.size()];
        // Skip edges wholly above or below the ray; an edge with an end exactly at its height
        // stays in.
        if ((a.y > mp.y) == (b.y > mp.y) && a.y != mp.y && b.y != mp.y) continue;
        // A horizontal edge would divide by zero in the next step; its neighbours share its ends
        // and are tested themselves.
        if (a.y == b.y) continue;
        // Interpolates x at the height of the ray: for an edge from (4,0) to (6,4) and height 1, x
        // is 4 + 1 * 2 / 4 = 4.5.
        const float x = a.x + (mp.y - a.y) * (b.x - a.x) / (b.y - a.y);
        if (x < mp.x || x >= bestX) continue;
        bestX = x;
        hitPoint = {x, mp.y};
        visible = a.x > b.x ? i : (i + 1) % outline.size();
        if ((a - hitPoint).sqrMagnitude() <= edgeTolerance * edgeTolerance)
            visible = i;
        else if ((b - hitPoint).sqrMagnitude() <= edgeTolerance * edgeTolerance)
            visible = (i + 1) % outline.size();
    }
    // With no edge to the right there is nothing to bridge to, and the outline stays unchanged.
    if (visible == outline.size()) return;

    // A reflex vertex inside the triangle (M, hit, P) would block the view; take the one
    // closest in angle to the ray.
    const Vector2 pp = outline[visible];
    float bestCos = -2.0f;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        if (i == visible) continue;
        const Vector2 v = outline[i];
        const Vector2 prev = outline[(i + outline.size() - 1) % outline.size()];
        const Vector2 next = outline[(i + 1) % outline.size()];
        if (!IsReflex(prev, v, next) || !InTriangle(v, mp, hitPoint, pp)) continue;
        const Vector2 d = v - mp;
        const float length = d.magnitude();
        if (length <= 0.0f) continue;
        // The ray runs along +x, so this is the cosine of the angle to it; a larger value means a
        // smaller angle.
        const float cosine = d.x / length;
        if (cosine > bestCos) {
            bestCos = cosine;
            visible = i;
        }
    }

    // The new ring runs to the bridge vertex, once around the hole from m back to m, then returns
    // to the bridge vertex and goes on. Both bridge ends appear twice, so four outline points and
    // four hole points make ten. The two bridge edges run in opposite directions and enclose no
    // area.
    Path2D merged(outline.begin(), outline.begin() + static_cast<std::ptrdiff_t>(visible) + 1);
    for (std::size_t k = 0; k <= hole.size(); ++k)
        merged.push_back(hole[(m + k) % hole.size()]);
    merged.push_back(outline[visible]);
    merged.insert(merged.end(), outline.begin() + static_cast<std::ptrdiff_t>(visible) + 1, outline.end());
    outline = std::move(merged);
}

// Expects a counter-clockwise ring, with holes already bridged in. Each round removes one vertex,
// with or without a triangle, until three are left. Triangles are appended, so earlier content of
// out survives.
void EarClip(const Path2D& polygon, std::vector<std::array<Vector2, 3>>& out) {
    std::vector<Vector2> ring = polygon;
    auto emit = [&](Vector2 a, Vector2 b, Vector2 c) {
        // Twice the area divided by the longest side is the smallest height. A triangle with 0.008
        // and a longest side of 2 has height 0.004 and is left out, though its corner is still cut
        // from the ring.
        const float area2 = std::fabs(Cross(b - a, c - a));
        const float longest = std::max({(b - a).magnitude(), (c - b).magnitude(), (a - c).magnitude()});
        if (longest > 0.0f && area2 / longest > minimumPieceHeight) out.push_back({a, b, c});
    };
    std::size_t guard = 0;
    // A round that removes nothing returns below, so the guard is a second bound on the loop.
    while (ring.size() > 3 && guard++ < polygon.size() * polygon.size() + 8) {
        const std::size_t n = ring.size();
        bool clipped = false;
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = ring[(i + n - 1) % n];
            const Vector2 b = ring[i];
            const Vector2 c = ring[(i + 1) % n];
            const float turn = Cross(b - a, c - b);
            // A straight corner or a spike has no area: drop the vertex without a triangle.
            if (std::fabs(turn) <= 1e-9f) {
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            if (turn < 0.0f) continue;
            bool blocked = false;
            for (std::size_t k = 0; k < n && !blocked; ++k) {
                const Vector2 p = ring[k];
                // Compared by position, not by index: bridge vertices occur twice in the ring, and
                // the twin of a corner must not block its own ear.
                if (p == a || p == b || p == c) continue;
                blocked = InTriangle(p, a, b, c);
            }
            if (blocked) continue;
            emit(a, b, c);
            ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        // The ring has changed size, so the search starts again with a fresh n.
        if (clipped) continue;
        // Numerically stuck (touching bridges): cut the first convex corner anyway.
        for (std::size_t i = 0; i < n && !clipped; ++i) {
            const Vector2 a = ring[(i + n - 1) % n];
            const Vector2 b = ring[i];
            const Vector2 c = ring[(i + 1) % n];
            if (Cross(b - a, c - b) > 0.0f) {
                emit(a, b, c);
                ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
            }
        }
        if (!clipped) return;
    }
    // A last triangle that is flat or wound the wrong way adds nothing.
    if (ring.size() == 3 && Cross(ring[1] - ring[0], ring[2] - ring[1]) > 0.0f)
        emit(ring[0], ring[1], ring[2]);
}

} // namespace

Rect Shape2D::BoundingRect() const {
    if (isCircle) return Rect(center.x - radius, center.y - radius, 2.0f * radius, 2.0f * radius);
    // The first point seeds both corners, so the box is not stretched to include their default
    // value.
    bool first = true;
    Vector2 lo, hi;
    for (const Path2D& path : paths)
        for (const Vector2& p : path) {
            lo = first ? p : Vector2::Min(lo, p);
            hi = first ? p : Vector2::Max(hi, p);
            first = false;
        }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

namespace Polygon2D {

bool OnEdge(Vector2 a, Vector2 b, Vector2 point) {
    // Outside the edge's box grown by the tolerance, the point is farther than that from it.
    if (point.x < std::min(a.x, b.x) - edgeTolerance || point.x > std::max(a.x, b.x) + edgeTolerance ||
        point.y < std::min(a.y, b.y) - edgeTolerance || point.y > std::max(a.y, b.y) + edgeTolerance)
        return false;
    // Comparing squares avoids the square root.
    return (ClosestOnSegment(a, b, point) - point).sqrMagnitude() <= edgeTolerance * edgeTolerance;
}

bool CrossesRayRight(Vector2 from, Vector2 to, Vector2 point) {
    const Vector2 a = to;
    const Vector2 b = from;
    // An end level with the point counts as below it, so a path passing through a vertex at that
    // height crosses once, not twice. Horizontal edges fail the first test, which also keeps the
    // division from zero. For the edge (2,0) to (4,4) and the point (1,1), the crossing lies at x
    // 2.5, so it counts.
    return (a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x;
}

// Each containing path flips the result: a point in a hole flips twice and is outside. The outline
// test comes last and also makes hole borders count as inside.
bool Contains(const std::vector<Path2D>& paths, Vector2 point) {
    bool inside = false;
    for (const Path2D& path : paths)
        if (path.size() >= 3 && PathContains(path, point)) inside = !inside;
    return inside || OnOutline(paths, point);
}

bool Contains(std::span<const Vector2> path, Vector2 point) {
    return (path.size() >= 3 && PathContains(path, point)) || OnPath(path, point);
}

bool Contains(const Shape2D& shape, Vector2 point) {
    if (shape.isCircle) return (point - shape.center).sqrMagnitude() <= shape.radius * shape.radius;
    return Contains(shape.paths, point);
}

RayResult2D Raycast(const Shape2D& shape, Vector2 origin, Vector2 direction, float maxDistance) {
    RayResult2D result;
    if (shape.empty()) return result;
    // Must come before the surface tests, which would report the exit. The normal points back
    // along the ray because no surface was hit.
    if (Contains(shape, origin)) {
        result.hit = result.startsInside = true;
        result.point = origin;
        result.normal = -direction;
        return result;
    }
    if (shape.isCircle) {
        // With a unit direction the distances solve t*t + 2*b*t + c = 0, and the smaller root is
        // the entry. From (-5,0) along +x at a circle of radius 2 around the origin, b is -5, c is
        // 21, the discriminant is 4 and t is 3.
        const Vector2 m = origin - shape.center;
        const float b = Vector2::Dot(m, direction);
        const float c = m.sqrMagnitude() - shape.radius * shape.radius;
        const float discriminant = b * b - c;
        // A positive b means the ray leads away from the centre; a negative discriminant means it
        // passes by.
        if (b > 0.0f || discriminant < 0.0f) return result;
        const float t = -b - std::sqrt(discriminant);
        if (t > maxDistance) return result;
        result.hit = true;
        // Rounding can bring a start at the rim slightly below zero.
        result.distance = std::max(t, 0.0f);
        result.point = origin + direction * result.distance;
        result.normal = (result.point - shape.center).normalized();
        return result;
    }
    float best = std::numeric_limits<float>::infinity();
    ForEachEdge(shape.paths, [&](Vector2 a, Vector2 b) {
        // Solves origin + t * direction = a + u * e. For a ray from (0,0) along +x and the edge
        // (3,-1) to (3,1), the denominator is 2, t is 3 and u is 0.5.
        const Vector2 e = b - a;
        const float denominator = Cross(direction, e);
        // A parallel edge has no single crossing; the edges beside it provide the hit.
        if (std::fabs(denominator) <= 1e-12f) return;
        const Vector2 ao = a - origin;
        const float t = Cross(ao, e) / denominator;
        const float u = Cross(ao, direction) / denominator;
        // The slack on u keeps a ray aimed at a shared vertex from slipping between two edges.
        if (t < 0.0f || t > maxDistance || u < -1e-6f || u > 1.0f + 1e-6f || t >= best) return;
        best = t;
        Vector2 normal = Vector2(e.y, -e.x).normalized();
        // Turn the normal against the ray, so it does not depend on the winding of the path.
        if (Vector2::Dot(normal, direction) > 0.0f) normal = -normal;
        result.normal = normal;
    });
    if (best == std::numeric_limits<float>::infinity()) return result;
    result.hit = true;
    result.distance = best;
    result.point = origin + direction * best;
    return result;
}

Vector2 ClosestOutlinePoint(const Shape2D& shape, Vector2 point) {
    if (shape.isCircle) {
        const Vector2 d = point - shape.center;
        // From the exact centre all rim points are equally near, and a zero vector has no
        // direction, so take the right one.
        const Vector2 dir = d.sqrMagnitude() > 0.0f ? d.normalized() : Vector2::right();
        return shape.center + dir * shape.radius;
    }
    float best = std::numeric_limits<float>::infinity();
    // Returned as it is when the paths have no edges.
    Vector2 result = point;
    ForEachEdge(shape.paths, [&](Vector2 a, Vector2 b) {
        const Vector2 q = ClosestOnSegment(a, b, point);
        const float d = (q - point).sqrMagnitude();
        if (d < best) {
            best = d;
            result = q;
        }
    });
    return result;
}

Vector2 ClosestPoint(const Shape2D& shape, Vector2 point) {
    if (shape.empty() || Contains(shape, point)) return point;
    return ClosestOutlinePoint(shape, point);
}

bool Overlaps(const Shape2D& a, const Shape2D& b) {
    if (a.empty() || b.empty()) return false;
    // Touching counts as overlap here and in the circle and polygon case.
    if (a.isCircle && b.isCircle)
        return (a.center - b.center).sqrMagnitude() <= (a.radius + b.radius) * (a.radius + b.radius);
    if (a.isCircle || b.isCircle) {
        const Shape2D& circle = a.isCircle ? a : b;
        const Shape2D& polygon = a.isCircle ? b : a;
        // A circle deep inside the polygon may be far from its outline, so the centre is tested
        // first. A polygon wholly inside the circle is caught by the distance to its outline.
        if (Contains(polygon, circle.center)) return true;
        const Vector2 q = ClosestOutlinePoint(polygon, circle.center);
        return (q - circle.center).sqrMagnitude() <= circle.radius * circle.radius;
    }
    bool crossing = false;
    ForEachEdge(a.paths, [&](Vector2 p, Vector2 q) {
        if (crossing) return;
        ForEachEdge(b.paths, [&](Vector2 r, Vector2 s) {
            if (!crossing && SegmentsIntersect(p, q, r, s)) crossing = true;
        });
    });
    if (crossing) return true;
    // Without crossing outlines, overlapping regions hold a whole path of the other shape.
    for (const Path2D& path : b.paths)
        if (!path.empty() && Contains(a.paths, path.front())) return true;
    for (const Path2D& path : a.paths)
        if (!path.empty() && Contains(b.paths, path.front())) return true;
    return false;
}

// For circles the distance is signed: centres 5 apart with radii 2 and 1 give 2, and overlapping
// circles give a negative value.
float Distance(const Shape2D& a, const Shape2D& b, Vector2& pointA, Vector2& pointB) {
    if (a.isCircle && b.isCircle) {
        const Vector2 d = b.center - a.center;
        const Vector2 dir = d.sqrMagnitude() > 0.0f ? d.normalized() : Vector2::right();
        pointA = a.center + dir * a.radius;
        pointB = b.center - dir * b.radius;
        return d.magnitude() - a.radius - b.radius;
    }
    if (a.isCircle || b.isCircle) {
        const Shape2D& circle = a.isCircle ? a : b;
        const Shape2D& polygon = a.isCircle ? b : a;
        const Vector2 q = ClosestOutlinePoint(polygon, circle.center);
        const Vector2 d = q - circle.center;
        const Vector2 dir = d.sqrMagnitude() > 0.0f ? d.normalized() : Vector2::right();
        const Vector2 onCircle = circle.center + dir * circle.radius;
        // The roles were swapped to put the circle first; give each point back to the shape it
        // came from.
        pointA = a.isCircle ? onCircle : q;
        pointB = a.isCircle ? q : onCircle;
        return d.magnitude() - circle.radius;
    }
    // Tests each edge pair, so the cost is the product of the edge counts. Without edges the
    // result is infinity and the two points stay untouched.
    float best = std::numeric_limits<float>::infinity();
    ForEachEdge(a.paths, [&](Vector2 p, Vector2 q) {
        ForEachEdge(b.paths, [&](Vector2 r, Vector2 s) {
            Vector2 first, second;
            const float d = SegmentDistance(p, q, r, s, first, second);
            if (d < best) {
                best = d;
                pointA = first;
                pointB = second;
            }
        });
    });
    return best;
}

// Half the sum of the cross products of neighbouring points. The rectangle (0,0), (2,0), (2,1),
// (0,1) sums to 4 and gives 2; reversed, it gives -2.
float SignedArea(const Path2D& path) {
    float area = 0.0f;
    for (std::size_t i = 0; i < path.size(); ++i)
        area += Cross(path[i], path[(i + 1) % path.size()]);
    return area * 0.5f;
}

std::vector<std::array<Vector2, 3>> Triangulate(const std::vector<Path2D>& input) {
    std::vector<Path2D> paths;
    for (const Path2D& path : input)
        if (Path2D cleaned = Clean(path); !cleaned.empty()) paths.push_back(std::move(cleaned));

    // Nesting depth decides the role of each path: even depth fills, odd depth cuts.
    const std::size_t n = paths.size();
    // One point stands for its whole path here, which requires that paths do not cross each other.
    std::vector<int> depth(n, 0);
    // The value n means no parent. An outline, its hole and an island in that hole have depths 0,
    // 1, 2 and parents n, 0, 1.
    std::vector<std::size_t> parent(n, n);
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && PathContains(paths[j], paths[i].front())) ++depth[i];
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j < n; ++j)
            if (i != j && depth[j] == depth[i] - 1 && PathContains(paths[j], paths[i].front())) parent[i] = j;

    std::vector<std::array<Vector2, 3>> triangles;
    for (std::size_t i = 0; i < n; ++i) {
        if (depth[i] % 2 != 0) continue;
        Path2D outline = paths[i];
        // EarClip needs the outline counter-clockwise and BridgeHole needs holes clockwise, so the
        // merged ring keeps the filled region on its left throughout.
        if (SignedArea(outline) < 0.0f) std::reverse(outline.begin(), outline.end());
        std::vector<Path2D> holes;
        for (std::size_t h = 0; h < n; ++h) {
            if (parent[h] != i || depth[h] % 2 == 0) continue;
            Path2D hole = paths[h];
            if (SignedArea(hole) > 0.0f) std::reverse(hole.begin(), hole.end());
            holes.push_back(std::move(hole));
        }
        auto maxX = [](const Path2D& p) {
            float x = p.front().x;
            for (const Vector2& v : p)
                x = std::max(x, v.x);
            return x;
        };
        // Rightmost first: a later hole's ray may then meet a hole already joined to the outline
        // and bridge to it.
        std::sort(holes.begin(), holes.end(),
                  [&](const Path2D& a, const Path2D& b) { return maxX(a) > maxX(b); });
        for (const Path2D& hole : holes)
            BridgeHole(outline, hole);
        // Islands are not part of this outline; they have even depth and get their own round.
        EarClip(outline, triangles);
    }
    return triangles;
}

} // namespace Polygon2D

} // namespace Ostra
