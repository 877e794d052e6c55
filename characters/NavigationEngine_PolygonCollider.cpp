/*
 * Finds 2D routes over polygon colliders by searching the outline's corners for the shortest chain
 * of clear legs. ResetHoles cuts the holes and stores the colliders, RebuildVertexArray copies the
 * vertices to world space, and CreateCache links the corners; a request then adds its two ends and
 * runs a Dijkstra search. With character evasion on, requests recut the first polygon and weigh
 * its points afresh instead of using the stored graph. Vertices, corners, floors and graphs are
 * kept by polygon index, so a change to a collider's paths must drop or rebuild the entries at
 * that index.
 */
#include "characters/NavigationEngine_PolygonCollider.h"

#include "characters/Char.h"
#include "characters/NavigationMesh.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/Collider2D.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/Polygon2D.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Kel {

// The string is the key the engine is created by, so it must stay "NavigationEngine_" followed by
// the navigation method's name.
OSTRA_REGISTER_TYPE(NavigationEngine, NavigationEngine_PolygonCollider, "NavigationEngine_PolygonCollider")

std::array<Ostra::Collider2D*, 1> NavigationEngine_PolygonCollider::results{};

namespace {

using Ostra::Vector2;

constexpr float infinity = std::numeric_limits<float>::infinity();

// The sign tells the side: positive when b points to the left of a, as with (1, 0) and (0, 1),
// which give 1, and negative to the right. FindCrossings compares such signs to see whether an
// edge straddles a leg.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

// Matches the -1 that marks a blocked leg in the weights. A clear leg's weight is a distance and
// so not negative, which keeps the two apart.
bool ApproximatelyMinusOne(float value) {
    return std::fabs(value + 1.0f) < 1e-6f;
}

} // namespace

// The floor's outline edges bucketed in a grid, so that a leg only meets the edges near it. A
// sample circle touches the floor when its centre is inside or within its radius of the outline.
struct NavigationEngine_PolygonCollider::Floor {
    struct Edge {
        Vector2 a;
        Vector2 b;
        // Its path has three points or more, so its crossings count for being inside.
        bool bounds;
    };

    std::vector<Edge> edges;
    Vector2 origin;
    float cell = 1.0f;
    int nx = 0;
    int ny = 0;
    std::vector<std::vector<int>> cells;
    // Edge e has been met in the current walk when stamp[e] equals query, so a new walk costs one
    // increment rather than a clear. This scratch state changes inside const methods, so two walks
    // on one Floor must not overlap.
    mutable std::vector<unsigned> stamp;
    mutable unsigned query = 0;
    mutable std::vector<float> crossings;
    mutable bool degenerate = false;
    // The last start of a leg and whether it lies clearly inside, since a request's legs share it.
    mutable Vector2 lastStart{infinity, infinity};
    mutable bool lastStartInside = false;

    // Each path is closed by joining its last point to its first, so every vertex is the `a` of
    // one edge and the bounds need only look at `a`. An edge is filed in each cell its bounding
    // box covers, not just those it passes through, so a walk can meet it several times.
    explicit Floor(const Ostra::Shape2D& worldShape) {
        for (const Ostra::Path2D& path : worldShape.paths)
            for (size_t k = 0; k < path.size(); ++k)
                edges.push_back({path[k], path[(k + 1) % path.size()], path.size() >= 3});
        stamp.assign(edges.size(), 0);
        if (edges.empty()) return;
        Vector2 low = edges[0].a, high = edges[0].a;
        for (const Edge& edge : edges) {
            low = Vector2::Min(low, edge.a);
            high = Vector2::Max(high, edge.a);
        }
        const Vector2 size = high - low;
        const float area = std::max(size.x * size.y, 1e-6f);
        // Aims at about four cells per edge: a 10 by 10 floor with 25 edges gives a cell of 1,
        // hence 11 columns and 11 rows. The lower limits keep the divisions valid for a floor with
        // no width or height.
        cell = std::max(std::sqrt(area / (4.0f * static_cast<float>(edges.size()))), 1e-3f);
        nx = std::clamp(static_cast<int>(size.x / cell) + 1, 1, 256);
        ny = std::clamp(static_cast<int>(size.y / cell) + 1, 1, 256);
        // Fitted again to the final counts (10 / 11 in that example), so that the grid still spans
        // the floor when a count was cut to 256.
        cell = std::max({size.x / static_cast<float>(nx), size.y / static_cast<float>(ny), 1e-3f});
        origin = low;
        cells.assign(static_cast<size_t>(nx) * ny, {});
        for (size_t e = 0; e < edges.size(); ++e) {
            const Vector2 lo = Vector2::Min(edges[e].a, edges[e].b);
            const Vector2 hi = Vector2::Max(edges[e].a, edges[e].b);
            for (int y = CellY(lo.y); y <= CellY(hi.y); ++y)
                for (int x = CellX(lo.x); x <= CellX(hi.x); ++x)
                    cells[static_cast<size_t>(y) * nx + x].push_back(static_cast<int>(e));
        }
    }

    // Truncation, which is the floor once negatives are clamped to the first cell.
    int CellX(float x) const { return std::clamp(static_cast<int>((x - origin.x) / cell), 0, nx - 1); }
    // Points beyond the grid land in its border cells, so callers may pass positions off the floor
    // without a range check.
    int CellY(float y) const { return std::clamp(static_cast<int>((y - origin.y) / cell), 0, ny - 1); }

    // A fresh mark for the edges one walk of the grid meets, which may lie in several cells.
    void NextQuery() const {
        // When the counter wraps to 0, old stamps could match a new query, so they are cleared and
        // counting restarts at 1. That leaves 0 as the mark of an edge not met yet.
        if (++query == 0) {
            std::fill(stamp.begin(), stamp.end(), 0u);
            query = 1;
        }
    }

    // Past any rounding of the distance between the point and an edge near it.
    static float Reach(Vector2 p) { return 1e-3f * (1.0f + std::fabs(p.x) + std::fabs(p.y)); }

    // As Polygon2D::Contains, with the edges crossing the ray to the right found along the
    // point's row of cells (from one column back, for rounding) and those it may lie on nearby.
    bool Contains(Vector2 p) const {
        if (edges.empty()) return false;
        NextQuery();
        bool inside = false;
        const size_t row = static_cast<size_t>(CellY(p.y)) * nx;
        for (int x = std::max(CellX(p.x) - 1, 0); x < nx; ++x)
            for (int e : cells[row + x]) {
                // Each crossing flips the answer: three bounding edges to the right of the point
                // mean inside, two mean outside. Counting one edge again from a second cell would
                // flip it back, hence the stamp.
                if (stamp[e] == query) continue;
                stamp[e] = query;
                if (edges[e].bounds && Ostra::Polygon2D::CrossesRayRight(edges[e].a, edges[e].b, p))
                    inside = !inside;
            }
        return inside || OnOutline(p);
    }

    bool OnOutline(Vector2 p) const {
        const float reach = Reach(p);
        for (int y = CellY(p.y - reach); y <= CellY(p.y + reach); ++y)
            for (int x = CellX(p.x - reach); x <= CellX(p.x + reach); ++x)
                for (int e : cells[static_cast<size_t>(y) * nx + x])
                    if (Ostra::Polygon2D::OnEdge(edges[e].a, edges[e].b, p)) return true;
        return false;
    }

    // Squared distance to the nearest point of the edge, found by projecting the point and holding
    // u between the ends. For an edge from (0, 0) to (4, 0) and a point at (5, 1), u is 1.25 held
    // to 1 and the result is 1 + 1 = 2. An edge of no length is measured from its `a`.
    static float SegmentDistanceSq(Vector2 p, const Edge& edge) {
        const Vector2 ab = edge.b - edge.a;
        const float lengthSq = ab.sqrMagnitude();
        const float u =
            lengthSq > 0.0f ? std::clamp(Vector2::Dot(p - edge.a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        return (edge.a + ab * u - p).sqrMagnitude();
    }

    // Whether an outline edge comes within the squared distance of the point, looking only in the
    // cells within `reach` of it.
    bool OutlineWithin(Vector2 p, float reach, float distanceSq) const {
        // `reach` must be at least the root of `distanceSq`; otherwise an edge filed only in a
        // cell further off would be missed.
        if (edges.empty()) return false;
        for (int y = CellY(p.y - reach); y <= CellY(p.y + reach); ++y)
            for (int x = CellX(p.x - reach); x <= CellX(p.x + reach); ++x)
                for (int e : cells[static_cast<size_t>(y) * nx + x])
                    if (SegmentDistanceSq(p, edges[e]) <= distanceSq) return true;
        return false;
    }

    // Whether an outline edge passes within `radius` of the point.
    bool NearOutline(Vector2 p, float radius) const { return OutlineWithin(p, radius, radius * radius); }

    // Inside, and more than 1e-4 from the outline.
    bool ClearlyInside(Vector2 p) const { return !OutlineWithin(p, Reach(p), 1e-8f) && Contains(p); }

    // The outline test looks only at nearby cells, so it goes before Contains, which walks the row
    // to the grid's right side.
    bool Touches(Vector2 p, float radius) const { return NearOutline(p, radius) || Contains(p); }

    // Where the leg crosses the outline strictly between its ends, in order. An edge counts when
    // its ends lie on different sides of the leg's line (one on the line counts as below), so a
    // leg through a vertex crosses once, or not at all when it only grazes it. Returns whether the
    // list is whole: with `firstTwo` the walk stops once the first two crossings are sure, and then
    // the list starts with them but may miss later ones, as `degenerate` may.
    bool FindCrossings(Vector2 start, Vector2 dir, float length, bool firstTwo) const {
        crossings.clear();
        degenerate = false;
        if (edges.empty()) return true;
        NextQuery();
        const Vector2 end = start + dir * length;
        // Walk the grid cells the leg passes through (clamped to the grid).
        int x = CellX(start.x), y = CellY(start.y);
        const int endX = CellX(end.x), endY = CellY(end.y);
        const int stepX = dir.x > 0.0f ? 1 : -1, stepY = dir.y > 0.0f ? 1 : -1;
        const float boundaryX = origin.x + static_cast<float>(x + (stepX > 0 ? 1 : 0)) * cell;
        const float boundaryY = origin.y + static_cast<float>(y + (stepY > 0 ? 1 : 0)) * cell;
        // These are the distances along the leg to the next column and row border, and the deltas
        // those between borders. With cells of 1 from origin 0, a leg from x = 0.3 with dir.x =
        // 0.6 meets its first column border after 0.7 / 0.6 = 1.17 and later ones 1.67 apart. An
        // axis the leg does not move along gets infinity, so it is not stepped.
        float tMaxX = dir.x != 0.0f ? (boundaryX - start.x) / dir.x : infinity;
        float tMaxY = dir.y != 0.0f ? (boundaryY - start.y) / dir.y : infinity;
        const float tDeltaX = dir.x != 0.0f ? cell / std::fabs(dir.x) : infinity;
        const float tDeltaY = dir.y != 0.0f ? cell / std::fabs(dir.y) : infinity;
        const float tolerance = 1e-5f;
        // Where the leg entered the current cell: every crossing before it has been found.
        float entered = 0.0f;
        // An upper bound on the steps: crossing the whole grid takes at most nx - 1 column moves
        // and ny - 1 row moves.
        for (int guard = 0; guard < nx + ny + 2; ++guard) {
            for (int e : cells[static_cast<size_t>(y) * nx + x]) {
                if (stamp[e] == query) continue;
                stamp[e] = query;
                const float sa = Cross(dir, edges[e].a - start);
                const float sb = Cross(dir, edges[e].b - start);
                // A vertex on the leg's line between its ends makes the side count unreliable.
                for (const Vector2 end : {edges[e].a, edges[e].b}) {
                    const float along = Vector2::Dot(end - start, dir);
                    if (std::fabs(Cross(dir, end - start)) < tolerance && along > tolerance &&
                        along < length - tolerance)
                        degenerate = true;
                }
                if ((sa > 0.0f) == (sb > 0.0f)) continue;
                // The offsets from the leg's line give the crossing by proportion. For a leg along
                // +x from the origin and an edge from (3, -1) to (3, 2), sa is -1 and sb is 2, so
                // u is 1/3, the hit is (3, 0) and t is 3. The sides differ here, so the divisor is
                // not zero.
                const float u = sa / (sa - sb);
                const Vector2 hit = edges[e].a + (edges[e].b - edges[e].a) * u;
                const float t = Vector2::Dot(hit - start, dir);
                // Crossings within 1e-5 of either end are left out, since route legs often start
                // and stop on the outline's own vertices. IsLineClear settles the side of the
                // first stretch by other means.
                if (t > tolerance && t < length - tolerance) crossings.push_back(t);
            }
            // A crossing beyond `entered` may still have an unfound one before it, in a cell not
            // yet walked, so only those up to `entered` count as sure.
            if (firstTwo && std::count_if(crossings.begin(), crossings.end(),
                                          [entered](float t) { return t <= entered; }) >= 2) {
                std::sort(crossings.begin(), crossings.end());
                return false;
            }
            if (x == endX && y == endY) break;
            if (tMaxX < tMaxY) {
                // The leg is already in its last column, and another step could take x off the
                // grid and the cell index with it. The row case below is the same.
                if (x == endX) break;
                x += stepX;
                entered = tMaxX;
                tMaxX += tDeltaX;
            } else {
                if (y == endY) break;
                y += stepY;
                entered = tMaxY;
                tMaxY += tDeltaY;
            }
        }
        std::sort(crossings.begin(), crossings.end());
        return true;
    }

    // Whether every sample of the stretch of the leg from `from` to `to`, which lies off the floor,
    // still touches its outline.
    bool StretchTouches(Vector2 start, Vector2 dir, float from, float to, float length, float radius,
                        float step) const {
        // Samples sit at whole multiples of `step` from the leg's start, not from the stretch's:
        // from 0.25 with a step of 0.1 the first is at 0.3. A stretch that falls between two
        // samples passes untested, so a gap narrower than the step may be crossed.
        for (float t = std::ceil(from / step) * step; t < to && t < length; t += step)
            if (!NearOutline(start + dir * t, radius)) return false;
        return true;
    }

    // Splits the leg where it crosses the outline. Stretches on the floor pass without sampling,
    // and stretches off it must keep within `radius` of the outline at each sample, so the cost
    // depends on the gaps rather than on the leg's length. A leg of no length is clear.
    bool IsLineClear(Vector2 start, Vector2 end, float radius, float step) const {
        const Vector2 delta = end - start;
        const float length = delta.magnitude();
        if (!(length > 0.0f)) return true;
        const Vector2 dir = delta / length;
        // Exact comparison is enough, as a request passes the same start unchanged for its legs.
        // The initial infinity matches no finite start, so the first call works the answer out.
        if (start.x != lastStart.x || start.y != lastStart.y) {
            lastStart = start;
            lastStartInside = ClearlyInside(start);
        }
        // From inside, the first stretch off the floor mostly decides: walk only as far as it first.
        if (!FindCrossings(start, dir, length, lastStartInside)) {
            // The start is inside, so the leg leaves the floor at crossings[0] and returns at
            // crossings[1]. If that gap already fails, the rest need not be walked; if it passes,
            // the list may be short and is built again in full.
            if (!StretchTouches(start, dir, crossings[0], crossings[1], length, radius, step)) return false;
            FindCrossings(start, dir, length, false);
        }
        const float first = crossings.empty() ? length : crossings.front();
        // No crossing lies before `first`, so the middle of that stretch speaks for all of it:
        // with the first crossing at 3, the probe is at 1.5. This decides the side when the start
        // itself lies on the outline, as a vertex does.
        const Vector2 probe = start + dir * (first * 0.5f);
        if (!lastStartInside && (degenerate || NearOutline(probe, 1e-5f))) {
            // The leg runs along the outline or through a vertex: sample all of it.
            for (float t = 0.0f; t < length; t += step)
                if (!Touches(start + dir * t, radius)) return false;
            return true;
        }
        bool inside = lastStartInside || Contains(probe);

        float from = 0.0f;
        // With crossings at 2 and 5 on a leg of 8 that starts inside, 0 to 2 and 5 to 8 pass and
        // only 2 to 5 is sampled. The extra turn at k == crossings.size() covers the stretch up to
        // the leg's end.
        for (size_t k = 0; k <= crossings.size(); ++k) {
            const float to = k < crossings.size() ? crossings[k] : length;
            if (!inside && !StretchTouches(start, dir, from, to, length, radius, step)) return false;
            inside = !inside;
            from = to;
        }
        return true;
    }
};

// Defined here, where Floor and CachedSearch are complete, because the unique pointers to them
// need the full types for deletion.
NavigationEngine_PolygonCollider::NavigationEngine_PolygonCollider() = default;
NavigationEngine_PolygonCollider::~NavigationEngine_PolygonCollider() = default;

// At accuracy 1 the radius is 0.02 and the step 0.04, so neighbouring sample circles just meet. At
// 0 they are 0.1 and 1, which leaves 0.8 between circles: fewer samples, but wider gaps go unseen.
// Line tests read both values, so this must run before them. Without a mesh, accuracy counts as 1.
void NavigationEngine_PolygonCollider::CalcSearchRadius(NavigationMesh* navMesh) {
    const float accuracy = navMesh != nullptr ? navMesh->accuracy : 1.0f;
    searchRadius = 0.1f - 0.08f * accuracy;
    searchStep = 100.0f * searchRadius * searchRadius;
}

// useTriggers doubles as the mark that the filter has been set up. Until the settings name a layer
// the filter is returned as it stands and the next call tries again; after that the layer mask is
// kept and the settings are not read again.
Ostra::ContactFilter2D NavigationEngine_PolygonCollider::OverlapFilter() {
    if (!overlapFilter.useTriggers) {
        const auto settings = KickStarter::settingsManager();
        if (settings && !settings->navMeshLayer.empty()) {
            overlapFilter.useTriggers = true;
            overlapFilter.SetLayerMask(Ostra::LayerMask{Ostra::LayerMask::GetMask({settings->navMeshLayer})});
            overlapFilter.ClearDepth();
        }
    }
    return overlapFilter;
}

int NavigationEngine_PolygonCollider::Perform2DOverlapCircle(Vector2 point, float radius,
                                                             std::span<Ostra::Collider2D*> results) {
    return Ostra::Physics2D::OverlapCircle(point, radius, OverlapFilter(), results);
}

int NavigationEngine_PolygonCollider::Perform2DOverlapPoint(Vector2 point,
                                                            std::span<Ostra::Collider2D*> results) {
    return Ostra::Physics2D::OverlapPoint(point, OverlapFilter(), results);
}

// Builds the floor on first use and keeps it until RebuildVertexArray or ResetHoles drops it,
// which they must do whenever the collider's paths change. Null means an index out of range or a
// collider that is gone. The pointer stays good when `floors` grows, but not after the entry is
// reset.
const NavigationEngine_PolygonCollider::Floor*
NavigationEngine_PolygonCollider::FloorOf(int polyIndex) const {
    if (polyIndex < 0 || polyIndex >= static_cast<int>(floorColliders.size())) return nullptr;
    if (polyIndex >= static_cast<int>(floors.size())) floors.resize(floorColliders.size());
    if (!floors[polyIndex]) {
        const Ostra::PolygonCollider2D* collider = floorColliders[polyIndex].Get();
        if (collider == nullptr) return nullptr;
        floors[polyIndex] = std::make_unique<Floor>(collider->WorldShape());
    }
    return floors[polyIndex].get();
}

bool NavigationEngine_PolygonCollider::IsLineClear(Vector2 startPos, Vector2 endPos, int polyIndex) const {
    const Floor* floor = FloorOf(polyIndex);
    // With no floor to test against, only a leg of no length is clear.
    if (floor == nullptr) return (endPos - startPos).sqrMagnitude() <= 0.0f;
    return floor->IsLineClear(startPos, endPos, searchRadius, searchStep);
}

std::optional<Vector2> NavigationEngine_PolygonCollider::GetLineIntersect(Vector2 startPos,
                                                                          Vector2 endPos) const {
    const Vector2 delta = endPos - startPos;
    const float length = delta.magnitude();
    if (!(length > 0.0f)) return std::nullopt;
    const Vector2 dir = delta / length;
    const float radius = 0.02f * length;
    int touching = 0;
    for (float t = 0.0f; t < length; t += 2.0f * radius) {
        const Vector2 centre = startPos + dir * t;
        bool touches = false;
        for (size_t i = 0; i < floorColliders.size() && !touches; ++i)
            if (const Floor* floor = FloorOf(static_cast<int>(i))) touches = floor->Touches(centre, radius);
        if (touches && ++touching == 2) return centre;
    }
    return std::nullopt;
}

// A point counts as on the mesh when a ray 0.01 long and centred on it, first across and then
// upwards, hits something on the mesh's layer; it is then returned unmoved. With several polygons,
// a hit on another polygon than `poly` is treated as a miss, so that the result belongs to the
// polygon being searched.
Vector2 NavigationEngine_PolygonCollider::GetNearestToMesh(Vector2 vertex, Ostra::PolygonCollider2D* poly,
                                                           bool hasMultiple) const {
    NavigationMesh* mesh =
        KickStarter::sceneSettings() != nullptr ? KickStarter::sceneSettings()->navMesh.Get() : nullptr;
    const int mask = mesh != nullptr ? 1 << mesh->sceneObject().layer() : Ostra::Physics2D::AllLayers;
    Ostra::RaycastHit2D hit =
        Ostra::Physics2D::Raycast(Vector2(vertex.x - 0.005f, vertex.y), Vector2::right(), 0.01f, mask);
    if (!hit)
        hit = Ostra::Physics2D::Raycast(Vector2(vertex.x, vertex.y - 0.005f), Vector2::up(), 0.01f, mask);
    if (!hit) return GetNearestOffMesh(vertex, poly);
    if (hasMultiple) {
        auto* hitPoly = dynamic_cast<Ostra::PolygonCollider2D*>(hit.collider.Get());
        if (hitPoly != nullptr && hitPoly != poly) return GetNearestOffMesh(vertex, poly);
    }
    return vertex;
}

// Returns the closest of a set of samples on the outline, not the exact closest point: on an edge
// of 10 they are 1 apart. Without a polygon, points or a mesh the vertex comes back unchanged.
Vector2 NavigationEngine_PolygonCollider::GetNearestOffMesh(Vector2 vertex,
                                                            Ostra::PolygonCollider2D* poly) const {
    SceneSettings* scene = KickStarter::sceneSettings();
    NavigationMesh* mesh = scene != nullptr ? scene->navMesh.Get() : nullptr;
    if (poly == nullptr || poly->GetTotalPointCount() == 0 || mesh == nullptr) return vertex;
    const Ostra::Transform& meshTransform = mesh->transform();
    Vector2 nearest = vertex;
    float best = infinity;
    for (int p = 0; p < poly->pathCount(); ++p) {
        const std::vector<Vector2> path = poly->GetPath(p);
        for (size_t k = 0; k < path.size(); ++k) {
            const Vector2 a(meshTransform.TransformPoint(Ostra::Vector3(path[k].x, path[k].y, 0.0f)));
            const Vector2 b(meshTransform.TransformPoint(
                Ostra::Vector3(path[(k + 1) % path.size()].x, path[(k + 1) % path.size()].y, 0.0f)));
            // Stops at 0.9 of the edge, because its end is the first sample of the next edge and
            // the path wraps round.
            for (int s = 0; s < 10; ++s) {
                const Vector2 sample = a + (b - a) * (static_cast<float>(s) * 0.1f);
                const float d = (sample - vertex).sqrMagnitude();
                if (d < best) {
                    best = d;
                    nearest = sample;
                }
            }
        }
    }
    return nearest;
}

// Refills the vertices and corners of one polygon in world space; entry k of one list belongs to
// entry k of the other. Corners start as not reflex until CreateCache marks them, and the
// polygon's floor is dropped because it may have been built from the earlier paths.
void NavigationEngine_PolygonCollider::RebuildVertexArray(Ostra::Transform& navMeshTransform,
                                                          Ostra::PolygonCollider2D* poly, int polyIndex) {
    while (static_cast<int>(allVertexData.size()) <= polyIndex)
        allVertexData.emplace_back();
    std::vector<Vector2>& vertices = allVertexData[polyIndex];
    vertices.clear();
    while (static_cast<int>(allVertexCorners.size()) <= polyIndex)
        allVertexCorners.emplace_back();
    std::vector<Corner>& corners = allVertexCorners[polyIndex];
    corners.clear();
    const float z = navMeshTransform.position().z;
    for (int p = 0; p < poly->pathCount(); ++p) {
        const size_t first = vertices.size();
        for (const Vector2& point : poly->GetPath(p))
            vertices.emplace_back(navMeshTransform.TransformPoint(Ostra::Vector3(point.x, point.y, z)));
        const size_t count = vertices.size() - first;
        // Neighbours wrap within their own path, so a hole's corners do not link to the outer
        // outline: in a path of four, corner 0 has point 3 before it and point 1 after it.
        for (size_t k = 0; k < count; ++k)
            corners.push_back(
                {vertices[first + (k + count - 1) % count], vertices[first + (k + 1) % count], false});
    }
    if (polyIndex < static_cast<int>(floors.size())) floors[polyIndex].reset();
}

// The origin is put at index 0 and the target at index 1, and the searches rely on that. Dropping
// points that coincide with an end shifts the later indices, so callers that map vertex k to k + 2
// must pass false for `checkForDuplicates`.
std::vector<Vector2> NavigationEngine_PolygonCollider::AddEndsToList(const std::vector<Vector2>& points,
                                                                     Vector2 originPos, Vector2 targetPos,
                                                                     bool checkForDuplicates) {
    std::vector<Vector2> result;
    result.reserve(points.size() + 2);
    result.push_back(originPos);
    result.push_back(targetPos);
    for (const Vector2& point : points) {
        if (checkForDuplicates &&
            ((point - originPos).sqrMagnitude() < 1e-10f || (point - targetPos).sqrMagnitude() < 1e-10f))
            continue;
        result.push_back(point);
    }
    return result;
}

// Fills a symmetric n by n table of leg lengths, with -1 for a blocked leg and on the diagonal.
// For three points the leg between 0 and 2 is stored at 2 and at 6. The result refers to a shared
// buffer that the next call overwrites.
const std::vector<float>& NavigationEngine_PolygonCollider::pointsToWeight(const std::vector<Vector2>& points,
                                                                           int polyIndex) {
    const size_t n = points.size();
    scratchWeight.assign(n * n, -1.0f);
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            const float value = IsLineClear(points[i], points[j], polyIndex)
                                    ? Vector2::Distance(points[i], points[j])
                                    : -1.0f;
            scratchWeight[i * n + j] = value;
            scratchWeight[j * n + i] = value;
        }
    return scratchWeight;
}

// A shortest route turns only at corners where the floor is reflex, and only round them: the
// cached graph keeps the legs between such corners that touch each as a tangent.
void NavigationEngine_PolygonCollider::CreateCache(int i) {
    // The two zero vectors only fill slots 0 and 1, so that vertex k sits at k + 2 as it does in a
    // search. The link loops start at 2 to pass them over.
    const std::vector<Vector2> points = AddEndsToList(allVertexData[i], Vector2(), Vector2(), false);
    std::vector<Corner>& corners = allVertexCorners[i];
    if (const Floor* floor = FloorOf(i))
        for (size_t k = 0; k < corners.size(); ++k) {
            const Vector2 u = points[k + 2];
            const Vector2 toPrev = corners[k].prev - u, toNext = corners[k].next - u;
            const float prevLength = toPrev.magnitude(), nextLength = toNext.magnitude();
            if (!(prevLength > 0.0f) || !(nextLength > 0.0f)) continue;
            // The sum of the two unit directions points into the smaller angle between the edges.
            // If a point just that way is off the floor, the floor fills the larger angle and the
            // corner is reflex. A square hole's corners qualify, as the probe falls in the hole,
            // while the corners of a plain square floor do not.
            const Vector2 inner = toPrev / prevLength + toNext / nextLength;
            // Straight on: no corner to turn round.
            if (inner.sqrMagnitude() < 1e-8f) continue;
            // At most 0.005, and at most half the shorter edge, so the probe does not overshoot a
            // small feature: an edge of 0.004 gives 0.002.
            const float probe = std::min({prevLength, nextLength, 0.01f}) * 0.5f;
            corners[k].reflex = !floor->Contains(u + inner / inner.magnitude() * probe);
        }
    while (static_cast<int>(allReflexVertices.size()) <= i)
        allReflexVertices.emplace_back();
    std::vector<int>& reflex = allReflexVertices[i];
    reflex.clear();
    for (size_t k = 0; k < corners.size(); ++k)
        if (corners[k].reflex) reflex.push_back(static_cast<int>(k));
    while (static_cast<int>(allCachedNeighbours.size()) <= i)
        allCachedNeighbours.emplace_back();
    const size_t n = points.size();
    Neighbours& neighbours = allCachedNeighbours[i];
    // The size, vertices plus two, is also what SearchCachedGraph compares to tell whether the
    // graph fits the vertex list.
    neighbours.assign(n, {});
    for (size_t a = 2; a < n; ++a)
        for (size_t b = a + 1; b < n; ++b) {
            // Both corners must accept the leg. These tests come first because the line test after
            // them has to walk the floor's grid.
            if (!corners[a - 2].Bends(points[b], points[a]) || !corners[b - 2].Bends(points[a], points[b]))
                continue;
            if (!IsLineClear(points[a], points[b], i)) continue;
            const float w = Vector2::Distance(points[a], points[b]);
            neighbours[a].emplace_back(static_cast<int>(b), w);
            neighbours[b].emplace_back(static_cast<int>(a), w);
        }
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene != nullptr && scene->navMesh && scene->navMesh->characterEvasion != CharacterEvasion::None)
        KelDebug::Log(
            "The NavMesh's 'Character evasion' setting should be set to 'None' for best performance on "
            "mobile devices.");
}

// Puts each polygon back to its original paths and cuts the mesh's holes into the first one. With
// `rebuild` the vertices and graph are made anew. Without it they are left alone and cachesStale
// records this, so that a later request without evasion knows to rebuild them.
void NavigationEngine_PolygonCollider::ResetHoles(NavigationMesh* navMesh, bool rebuild) {
    if (navMesh == nullptr) return;
    // Comes first because CreateCache tests its legs with this radius and step.
    CalcSearchRadius(navMesh);
    const auto settings = KickStarter::settingsManager();
    const std::vector<Ostra::PolygonCollider2D*> polys = navMesh->PolygonCollider2Ds();
    floorColliders.assign(polys.begin(), polys.end());
    floorMesh = navMesh;
    floorChangeCount = navMesh->CollidersChangeCount();
    cachesStale = !rebuild;
    const Ostra::Vector3 meshPosition = navMesh->transform().position();
    const Ostra::Vector3 meshScale = navMesh->transform().localScale();
    for (size_t i = 0; i < polys.size(); ++i) {
        Ostra::PolygonCollider2D* poly = polys[i];
        // Drops the paths that earlier calls added, so holes do not pile up from one reset to the
        // next.
        poly->SetPathCount(navMesh->OriginalPathCount());
        if (i == 0)
            for (const auto& holeRef : navMesh->polygonColliderHoles) {
                Ostra::PolygonCollider2D* hole = holeRef.Get();
                if (hole == nullptr) continue;
                std::vector<Vector2> points;
                for (const Vector2& point : hole->GetPath(0)) {
                    const Ostra::Vector3 world =
                        hole->transform().TransformPoint(Ostra::Vector3(point.x, point.y, 0.0f));
                    // Takes the point from world to mesh space by position and scale: a world x of
                    // 7, with the mesh at 1 and a scale of 2, becomes 3.
                    points.emplace_back((world.x - meshPosition.x) / meshScale.x,
                                        (world.y - meshPosition.y) / meshScale.y);
                }
                poly->SetPathCount(poly->pathCount() + 1);
                poly->SetPath(poly->pathCount() - 1, points);
                if (settings) {
                    const int layer = Ostra::LayerMask::NameToLayer(settings->deactivatedLayer);
                    if (layer >= 0) hole->sceneObject().SetLayer(layer);
                }
                hole->SetIsTrigger(true);
            }
        // The paths have just changed, so the old floor must go even when nothing else is rebuilt.
        if (i < floors.size()) floors[i].reset();
        if (rebuild) {
            RebuildVertexArray(navMesh->transform(), poly, static_cast<int>(i));
            CreateCache(static_cast<int>(i));
        }
    }
}

// ResetHoles returns quietly for a null mesh, so the call is harmless then and control still
// reaches the warning at the end. The checks in between only log; they do not alter the colliders.
void NavigationEngine_PolygonCollider::OnReset(NavigationMesh* navMesh) {
    is2D = true;
    ResetHoles(navMesh);
    if (navMesh != nullptr && navMesh->characterEvasion != CharacterEvasion::None &&
        !navMesh->PolygonCollider2Ds().empty()) {
        const auto& polys = navMesh->PolygonCollider2Ds();
        if (polys.size() > 1)
            KelDebug::LogWarning(
                "Character evasion cannot occur for multiple PolygonColliders - only the first on the "
                "active NavMesh will be affected.");
        const std::string name = navMesh->sceneObject().name();
        for (Ostra::PolygonCollider2D* poly : polys) {
            if (!poly->isTrigger())
                KelDebug::LogWarning("The PolygonCollider2D on " + name + " is not a Trigger.",
                                     &navMesh->sceneObject());
            if (poly->offset().sqrMagnitude() >= 1e-10f)
                KelDebug::LogWarning(
                    "The PolygonCollider2D on " + name +
                        " has a non-zero Offset - this can cause pathfinding errors.  Clear this "
                        "offset and adjust the SceneObject's position if necessary.",
                    &navMesh->sceneObject());
        }
    }
    const auto settings = KickStarter::settingsManager();
    if (navMesh == nullptr && settings && settings->movementMethod == MovementMethod::PointAndClick)
        KelDebug::LogWarning(
            "Could not initialise NavMesh - was one set as the Default in the Scene Manager?");
}

// Puts the mesh on the navigation layer, on which both the overlap filter and the rays of
// GetNearestToMesh depend. It builds no floor or graph.
void NavigationEngine_PolygonCollider::TurnOn(NavigationMesh* navMesh) {
    const auto settings = KickStarter::settingsManager();
    if (navMesh == nullptr || !settings) return;
    const int layer = Ostra::LayerMask::NameToLayer(settings->navMeshLayer);
    if (layer < 0)
        KelDebug::LogError(
            "Can't find layer " + settings->navMeshLayer +
            " - please define it in Ostra's Tags Manager (Edit -> Project settings -> Tags and Layers).");
    else if (!settings->navMeshLayer.empty())
        navMesh->sceneObject().SetLayer(layer);
    if (navMesh->GetComponent<Ostra::Collider2D>() == nullptr)
        KelDebug::LogWarning("A 2D Collider component must be attached to " + navMesh->sceneObject().name() +
                             " for pathfinding to work - please attach one.");
}

// Cuts one hole into the first polygon for each character in the way. It starts from the mesh's
// own holes each time, since characters move between requests, and returns at once when evasion is
// off, which leaves the stored graph usable.
void NavigationEngine_PolygonCollider::AddCharHoles(const std::vector<Ostra::PolygonCollider2D*>& navPolys,
                                                    Char* charToExclude, NavigationMesh* navigationMesh) {
    if (navigationMesh == nullptr || navigationMesh->characterEvasion == CharacterEvasion::None) return;
    ResetHoles(navigationMesh, false);
    if (navPolys.empty()) return;
    Ostra::PolygonCollider2D* poly = navPolys[0];
    // The corners are later put into the polygon's space by subtracting its position alone, which
    // does not hold for a scaled polygon.
    if (poly->transform().lossyScale() != Ostra::Vector3::one()) {
        KelDebug::LogWarning("Cannot create evasion Polygons inside NavMesh '" +
                             navigationMesh->sceneObject().name() + "' because it has a non-unit scale.");
        return;
    }
    static constexpr Vector2 four[] = {dir_n, dir_e, dir_s, dir_w};
    static constexpr Vector2 eight[] = {dir_n, dir_ne, dir_e, dir_se, dir_s, dir_sw, dir_w, dir_nw};
    // Each table goes round the circle in order, so the corners taken from it form an outline that
    // does not cross itself.
    static constexpr Vector2 sixteen[] = {dir_n, dir_nne, dir_ne, dir_nee, dir_e, dir_see, dir_se, dir_sse,
                                          dir_s, dir_ssw, dir_sw, dir_sww, dir_w, dir_nww, dir_nw, dir_nnw};
    std::span<const Vector2> directions = four;
    if (navigationMesh->characterEvasionPoints == CharacterEvasionPoints::Eight) directions = eight;
    if (navigationMesh->characterEvasionPoints == CharacterEvasionPoints::Sixteen) directions = sixteen;

    const auto settings = KickStarter::settingsManager();
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr) return;
    const Vector2 polyPosition(poly->transform().position());
    for (Char* character : handler->Characters()) {
        const Vector2 position(character->transform().position());
        if (character == charToExclude || !poly->OverlapPoint(position)) continue;
        auto* circle = character->GetComponent<Ostra::CircleCollider2D>();
        if (circle == nullptr) continue;
        // Unless all characters are to be avoided, those that are not idle are passed over.
        if (navigationMesh->characterEvasion != CharacterEvasion::AllCharacters &&
            character->charState != CharState::Idle)
            continue;
        // Only whether something overlaps matters, so the one-element `results` buffer is enough.
        if (Perform2DOverlapPoint(position, results) == 0) continue;
        if (!(character->IsPlayer() && settings && settings->movementMethod == MovementMethod::Direct))
            circle->SetIsTrigger(true);
        const Vector2 c(character->transform().TransformPoint(
            Ostra::Vector3(circle->offset().x, circle->offset().y, 0.0f)));
        const float r = circle->radius() * character->transform().localScale().x;
        const float s = navigationMesh->characterEvasionYScale;
        std::vector<Vector2> corners;
        for (const Vector2& d : directions) {
            // The hole is an ellipse's worth of corners: with r = 0.4 and s = 0.5, the direction
            // (0, 1) gives a corner 0.2 above the centre and (1, 0) one 0.4 to the side.
            const Vector2 corner = c + Vector2(r * d.x, s * r * d.y);
            if (Perform2DOverlapPoint(corner, results) > 0) {
                corners.push_back(corner - polyPosition);
            } else if (const std::optional<Vector2> hit = GetLineIntersect(corner, c)) {
                corners.push_back(*hit - polyPosition);
            }
        }
        poly->SetPathCount(poly->pathCount() + 1);
        if (corners.size() >= 2) poly->SetPath(poly->pathCount() - 1, corners);
    }
    // GetLineIntersect may have built the floor before the last holes were cut. This call drops
    // it, so that the route's line tests see them, and brings the new corners into the vertex
    // list.
    RebuildVertexArray(navigationMesh->transform(), poly, 0);
}

// Dijkstra over the full weight table; precede[j] is the node before j on the best way found. With
// 0-2 = 3, 2-1 = 4 and 0-1 blocked, node 2 gets distance 3 from 0, then node 1 gets 7 from 2. It
// stops once the destination is the nearest open node, so entries of farther nodes may not be
// final. An empty result means no way through.
std::vector<int> NavigationEngine_PolygonCollider::buildSpanningTree(int source, int destination,
                                                                     const std::vector<float>& weight) {
    const int n = static_cast<int>(std::lround(std::sqrt(static_cast<double>(weight.size()))));
    std::vector<bool> visited(n, false);
    std::vector<float> dist(n, infinity);
    // 100000 stands for no predecessor; getShortestPath stops at it because it lies past the end
    // of the list.
    std::vector<int> precede(n, 100000);
    if (source < 0 || source >= n) return {};
    dist[source] = 0.0f;
    int current = source;
    while (current != destination) {
        if (current < 0) return {};
        visited[current] = true;
        int next = -1;
        float best = infinity;
        for (int j = 0; j < n; ++j) {
            if (visited[j]) continue;
            const float w = weight[static_cast<size_t>(current) * n + j];
            const float candidate = ApproximatelyMinusOne(w) ? infinity : dist[current] + w;
            if (candidate < dist[j]) {
                dist[j] = candidate;
                precede[j] = current;
            }
            if (dist[j] < best) {
                // Infinity is not below infinity, so when only unreachable nodes remain, next
                // stays -1 and the search gives up.
                best = dist[j];
                next = j;
            }
        }
        current = next;
    }
    return precede;
}

// What one search of a cached graph needs, kept between requests so that none allocates.
struct NavigationEngine_PolygonCollider::CachedSearch {
    std::vector<std::pair<int, float>> startLegs;
    std::vector<float> targetLegs;
    std::vector<char> visited;
    std::vector<float> dist;
    std::vector<int> precede;
    std::vector<std::pair<float, int>> heap;
};

// The same search as buildSpanningTree, but with the stored legs between corners, so only the legs
// of the two ends are tested for each request. Node 0 is the start, 1 the end and k + 2 vertex k.
// The result refers to a buffer that the next search overwrites, and it is empty when the end
// cannot be reached.
const std::vector<int>& NavigationEngine_PolygonCollider::SearchCachedGraph(int polyIndex, Vector2 start,
                                                                            Vector2 end, bool endsBlocked) {
    const std::vector<Vector2>& vertices = allVertexData[polyIndex];
    const size_t n = vertices.size() + 2;
    // This catches only a missing graph or a changed vertex count. GetPointsArray must reset the
    // mesh for changes that keep the count the same.
    if (polyIndex >= static_cast<int>(allCachedNeighbours.size()) ||
        allCachedNeighbours[polyIndex].size() != n)
        CreateCache(polyIndex);
    const Neighbours& neighbours = allCachedNeighbours[polyIndex];
    const std::vector<Corner>& corners = allVertexCorners[polyIndex];
    if (!search) search = std::make_unique<CachedSearch>();
    CachedSearch& s = *search;

    // All legs from the start first, then all to the target: each end's place on the floor is
    // worked out once.
    const float direct =
        !endsBlocked && IsLineClear(start, end, polyIndex) ? Vector2::Distance(start, end) : -1.0f;
    s.startLegs.clear();
    for (int k : allReflexVertices[polyIndex])
        if (corners[k].Bends(start, vertices[k]) && IsLineClear(start, vertices[k], polyIndex))
            s.startLegs.emplace_back(k + 2, Vector2::Distance(start, vertices[k]));
    s.targetLegs.assign(n, -1.0f);
    for (int k : allReflexVertices[polyIndex])
        if (corners[k].Bends(end, vertices[k]) && IsLineClear(end, vertices[k], polyIndex))
            s.targetLegs[k + 2] = Vector2::Distance(end, vertices[k]);

    s.visited.assign(n, 0);
    s.dist.assign(n, infinity);
    s.precede.assign(n, 100000);
    s.heap.clear();
    // The standard heap keeps its largest element on top, so the order is reversed to bring up the
    // shortest distance, with the lower index first on a tie.
    auto later = [](const std::pair<float, int>& a, const std::pair<float, int>& b) {
        return a.first > b.first || (a.first == b.first && a.second > b.second);
    };
    s.dist[0] = 0.0f;
    int current = 0;
    auto reach = [&](int j, float distance) {
        s.dist[j] = distance;
        s.precede[j] = current;
        s.heap.emplace_back(distance, j);
        std::push_heap(s.heap.begin(), s.heap.end(), later);
    };
    auto relax = [&](int j, float w) {
        if (s.visited[j] || ApproximatelyMinusOne(w)) return;
        const float candidate = s.dist[current] + w;
        if (candidate < s.dist[j]) reach(j, candidate);
    };
    while (current != 1) {
        s.visited[current] = 1;
        // The stored lists hold no leg to either end, so the leg to the target is tried separately
        // at each node.
        relax(1, current == 0 ? direct : s.targetLegs[current]);
        for (const auto& [j, w] : current == 0 ? s.startLegs : neighbours[current])
            relax(j, w);
        current = -1;
        while (!s.heap.empty()) {
            std::pop_heap(s.heap.begin(), s.heap.end(), later);
            const auto [d, j] = s.heap.back();
            s.heap.pop_back();
            // A node that gets a shorter distance is pushed again and its old entry stays in the
            // heap. If it went in at 9 and later at 7, the 7 is taken and the 9 is skipped when it
            // comes up.
            if (!s.visited[j] && d == s.dist[j]) {
                current = j;
                break;
            }
        }
        if (current < 0) {
            s.precede.clear();
            break;
        }
    }
    return s.precede;
}

// Follows the predecessors back from the destination, so the list runs backwards: for the way 0,
// 2, 1 it is {1, 2, 0}. The source is added at the end even if the walk stopped early at MAXNODES
// or at an index out of range. `precede` must not be empty.
std::vector<int> NavigationEngine_PolygonCollider::getShortestPath(int source, int destination,
                                                                   const std::vector<int>& precede) {
    std::vector<int> path{destination};
    int u = precede[destination];
    while (u != source && static_cast<int>(path.size()) < MAXNODES - 1 && u >= 0 &&
           u < static_cast<int>(precede.size())) {
        path.push_back(u);
        u = precede[u];
    }
    path.push_back(source);
    return path;
}

// Tries the straight leg first, and only if it is blocked moves both ends onto one polygon and
// searches that polygon's corners. When there is no mesh or no way through, the target alone is
// returned, so callers do not get an empty route.
std::vector<Ostra::Vector3> NavigationEngine_PolygonCollider::GetPointsArray(Ostra::Vector3 originPos,
                                                                             Ostra::Vector3 targetPos,
                                                                             Char* _char) {
    SceneSettings* scene = KickStarter::sceneSettings();
    NavigationMesh* mesh = scene != nullptr ? scene->navMesh.Get() : nullptr;
    if (mesh == nullptr || mesh->PolygonCollider2Ds().empty()) return {targetPos};
    const std::vector<Ostra::PolygonCollider2D*> polys = mesh->PolygonCollider2Ds();
    // Evasion switched off after requests that cut character holes: the floor goes back to the
    // mesh's own holes, with a fresh graph.
    if (floorMesh != mesh || floorChangeCount != mesh->CollidersChangeCount() ||
        (cachesStale && mesh->characterEvasion == CharacterEvasion::None))
        ResetHoles(mesh, true);

    CalcSearchRadius(mesh);
    AddCharHoles(polys, _char, mesh);

    const Vector2 origin(originPos);
    const Vector2 target(targetPos);
    if (IsLineClear(origin, target, 0)) return {targetPos};

    const bool hasMultiple = polys.size() > 1;
    int chosen = 0;
    Vector2 start = origin;
    float best = infinity;
    // Picks the polygon whose corrected start moves least, the first one on a tie. The target is
    // then fitted to that same polygon, since a search stays within one graph.
    for (size_t p = 0; p < polys.size(); ++p) {
        const Vector2 corrected = GetNearestToMesh(origin, polys[p], hasMultiple);
        const float d = (corrected - origin).sqrMagnitude();
        if (d < best) {
            best = d;
            start = corrected;
            chosen = static_cast<int>(p);
        }
    }
    const Vector2 end = GetNearestToMesh(target, polys[chosen], hasMultiple);

    // The cached graph's nodes are the ends and then every vertex, even one an end lies on.
    const std::vector<Vector2>& vertices = allVertexData[chosen];
    const bool useCache = mesh->characterEvasion == CharacterEvasion::None;
    // Unmoved ends on the first floor were just found not to see each other.
    const bool endsBlocked =
        chosen == 0 && start.x == origin.x && start.y == origin.y && end.x == target.x && end.y == target.y;
    std::vector<Vector2> points;
    std::vector<int> uncachedPrecede;
    if (!useCache) {
        // Index offsets do not matter on this path, because nodes are read straight from `points`,
        // so vertices that coincide with an end can be dropped.
        points = AddEndsToList(vertices, start, end, true);
        uncachedPrecede = buildSpanningTree(0, 1, pointsToWeight(points, chosen));
    }
    const std::vector<int>& precede =
        useCache ? SearchCachedGraph(chosen, start, end, endsBlocked) : uncachedPrecede;
    if (precede.empty()) {
        KelDebug::LogWarning("Pathfinding error - cannot build spanning tree from " + start.ToString() +
                             " to " + end.ToString());
        return {targetPos};
    }
    auto pointOf = [&](int index) -> std::optional<Vector2> {
        if (!useCache) {
            if (index >= static_cast<int>(points.size())) return std::nullopt;
            return points[index];
        }
        if (index < 2) return index == 0 ? start : end;
        if (index - 2 >= static_cast<int>(vertices.size())) return std::nullopt;
        return vertices[index - 2];
    };

    std::vector<Ostra::Vector3> route;
    for (int index : getShortestPath(0, 1, precede)) {
        const std::optional<Vector2> node = pointOf(index);
        if (!node) continue;
        const Ostra::Vector3 point(node->x, node->y, originPos.z);
        if (!route.empty() && (route.front() - point).sqrMagnitude() < 1e-10f) continue;
        // The path comes target first, so adding each point at the front turns it round. Comparing
        // with the front drops a point equal to the one added just before it.
        route.insert(route.begin(), point);
    }
    // The start is not part of a route. A single point is kept: it is the target, left alone when
    // both ends coincide.
    if (route.size() > 1) route.erase(route.begin());
    return route;
}

// Scales a random point of the unit circle by a number from the range. If the way there is blocked
// on the first floor, it searches back from the candidate towards the centre, which gives a floor
// point on the candidate's side, and it falls back to the given point when none is found.
Ostra::Vector3 NavigationEngine_PolygonCollider::GetPointNear(Ostra::Vector3 point, float minDistance,
                                                              float maxDistance) {
    const Vector2 centre(point);
    const Vector2 candidate =
        centre + Ostra::Random::insideUnitCircle() * Ostra::Random::Range(minDistance, maxDistance);
    if (IsLineClear(centre, candidate, 0)) return Ostra::Vector3(candidate.x, candidate.y, 0.0f);
    const std::optional<Vector2> hit = GetLineIntersect(candidate, centre);
    if (!hit) return point;
    return Ostra::Vector3(hit->x, hit->y, 0.0f);
}

} // namespace Kel
