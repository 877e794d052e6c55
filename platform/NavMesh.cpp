#include "platform/NavMesh.h"

#include "platform/Debug.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <tuple>

namespace Ostra {

namespace {

constexpr float weldSize = 1e-4f;
constexpr float epsilon = 1e-6f;

NavMeshModule& Module() {
    return Engine::Instance().Module<NavMeshModule>();
}

// Positive when b lies to the left of a, seen from above (x right, z ahead).
float Cross2(Vector3 a, Vector3 b) {
    return a.x * b.z - a.z * b.x;
}

bool SameSpot(Vector3 a, Vector3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz < 1e-12f;
}

// The grid cell of a coordinate, clamped into the grid (far and non-finite values too).
int Cell(float value, float origin, float size, int count) {
    const float cell = std::floor((value - origin) / size);
    if (!(cell > 0.0f)) return 0;
    return cell >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(cell);
}

// Squared distance across (x and z) from a point to a segment.
float DistanceToSegment2(Vector3 p, Vector3 a, Vector3 b) {
    const float abx = b.x - a.x, abz = b.z - a.z;
    const float length = abx * abx + abz * abz;
    float t = length > 0.0f ? ((p.x - a.x) * abx + (p.z - a.z) * abz) / length : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float dx = a.x + abx * t - p.x, dz = a.z + abz * t - p.z;
    return dx * dx + dz * dz;
}

} // namespace

// The mesh

int NavMesh::AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles) {
    return Module().Add(vertices, triangles);
}

void NavMesh::RemoveTriangles(int id) {
    Module().Remove(id);
}

void NavMesh::RemoveAll() {
    Module().Clear();
}

int NavMesh::triangleCount() {
    return Module().TriangleCount();
}

bool NavMesh::CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, NavMeshPath& path) {
    return Module().Path(sourcePosition, targetPosition, path);
}

bool NavMesh::SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance) {
    hit = NavMeshHit();
    const auto found = Module().Nearest(sourcePosition, maxDistance);
    if (!found) return false;
    hit.position = found->point;
    hit.distance = Vector3::Distance(sourcePosition, found->point);
    hit.hit = true;
    return true;
}

bool NavMesh::Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit) {
    return Module().Walk(sourcePosition, targetPosition, hit);
}

int NavMeshModule::Add(const std::vector<Vector3>& pieceVertices, const std::vector<int>& pieceTriangles) {
    if (pieceTriangles.size() % 3 != 0) {
        Debug::LogError("NavMesh: the triangle list must hold three indices per triangle.");
        return 0;
    }
    for (const Vector3& v : pieceVertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Debug::LogError("NavMesh: a vertex is not a finite point.");
            return 0;
        }
    for (const int index : pieceTriangles)
        if (index < 0 || index >= static_cast<int>(pieceVertices.size())) {
            Debug::LogError("NavMesh: a triangle names vertex " + std::to_string(index) + ", out of range.");
            return 0;
        }
    const int id = nextId++;
    pieces[id] = Piece{pieceVertices, pieceTriangles};
    dirty = true;
    return id;
}

void NavMeshModule::Remove(int id) {
    if (pieces.erase(id) > 0) dirty = true;
}

void NavMeshModule::Clear() {
    pieces.clear();
    dirty = true;
}

int NavMeshModule::TriangleCount() {
    Build();
    return static_cast<int>(triangles.size());
}

void NavMeshModule::Build() {
    if (!dirty) return;
    dirty = false;
    vertices.clear();
    triangles.clear();
    vertexTriangles.clear();
    std::map<std::tuple<long, long, long>, int> welded;
    auto weld = [&](Vector3 p) {
        const auto key = std::make_tuple(std::lround(p.x / weldSize), std::lround(p.y / weldSize),
                                         std::lround(p.z / weldSize));
        const auto [it, added] = welded.emplace(key, static_cast<int>(vertices.size()));
        if (added) vertices.push_back(p);
        return it->second;
    };
    for (const auto& [id, piece] : pieces) {
        for (size_t i = 0; i + 2 < piece.triangles.size(); i += 3) {
            Triangle t{};
            for (int k = 0; k < 3; ++k) {
                t.v[k] = weld(piece.vertices[piece.triangles[i + k]]);
                t.neighbour[k] = -1;
            }
            const Vector3 n =
                Vector3::Cross(vertices[t.v[1]] - vertices[t.v[0]], vertices[t.v[2]] - vertices[t.v[0]]);
            // Slivers and triangles that collapsed when welded join nothing.
            if (n.magnitude() < epsilon || t.v[0] == t.v[1] || t.v[1] == t.v[2] || t.v[0] == t.v[2]) continue;
            t.normal = n.normalized();
            triangles.push_back(t);
        }
    }
    // A grid over x and z of about two triangles a cell, each triangle in every cell its box touches.
    grid.clear();
    gridColumns = gridRows = 1;
    cellSize = 1.0f;
    if (!triangles.empty()) {
        Vector3 low = vertices[triangles[0].v[0]], high = low;
        for (const Triangle& t : triangles)
            for (const int v : t.v) {
                low = Vector3::Min(low, vertices[v]);
                high = Vector3::Max(high, vertices[v]);
            }
        const float width = std::max(high.x - low.x, epsilon), depth = std::max(high.z - low.z, epsilon);
        cellSize = std::max(std::sqrt(width * depth * 2.0f / static_cast<float>(triangles.size())), 1e-3f);
        gridColumns = std::min(1024, static_cast<int>(width / cellSize) + 1);
        gridRows = std::min(1024, static_cast<int>(depth / cellSize) + 1);
        cellSize =
            std::max(width / static_cast<float>(gridColumns), depth / static_cast<float>(gridRows)) * 1.0001f;
        gridOrigin = low;
        grid.assign(static_cast<size_t>(gridColumns * gridRows), {});
        for (int t = 0; t < static_cast<int>(triangles.size()); ++t) {
            Vector3 a = vertices[triangles[t].v[0]], b = a;
            for (const int v : triangles[t].v) {
                a = Vector3::Min(a, vertices[v]);
                b = Vector3::Max(b, vertices[v]);
            }
            const int x0 = Cell(a.x, low.x, cellSize, gridColumns),
                      x1 = Cell(b.x, low.x, cellSize, gridColumns);
            const int z0 = Cell(a.z, low.z, cellSize, gridRows), z1 = Cell(b.z, low.z, cellSize, gridRows);
            for (int x = x0; x <= x1; ++x)
                for (int z = z0; z <= z1; ++z)
                    grid[static_cast<size_t>(z * gridColumns + x)].push_back(t);
        }
    }
    vertexTriangles.assign(vertices.size(), {});
    for (int t = 0; t < static_cast<int>(triangles.size()); ++t)
        for (const int v : triangles[t].v)
            vertexTriangles[v].push_back(t);
    std::map<std::pair<int, int>, std::pair<int, int>> open; // edge -> (triangle, edge index)
    for (int t = 0; t < static_cast<int>(triangles.size()); ++t) {
        for (int k = 0; k < 3; ++k) {
            const int a = triangles[t].v[k], b = triangles[t].v[(k + 1) % 3];
            const auto key = std::minmax(a, b);
            const auto it = open.find(key);
            if (it == open.end()) {
                open.emplace(key, std::make_pair(t, k));
                continue;
            }
            const auto [other, edge] = it->second;
            if (triangles[other].neighbour[edge] < 0) {
                triangles[other].neighbour[edge] = t;
                triangles[t].neighbour[k] = other;
            }
        }
    }
}

Vector3 NavMeshModule::ClosestOnTriangle(int triangle, Vector3 p) const {
    const Vector3 a = vertices[triangles[triangle].v[0]];
    const Vector3 b = vertices[triangles[triangle].v[1]];
    const Vector3 c = vertices[triangles[triangle].v[2]];
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

Vector3 NavMeshModule::PointAt(int triangle, float x, float z) const {
    const Vector3 a = vertices[triangles[triangle].v[0]];
    const Vector3 b = vertices[triangles[triangle].v[1]];
    const Vector3 c = vertices[triangles[triangle].v[2]];
    const float area = Cross2(b - a, c - a);
    if (std::abs(area) < epsilon) return ClosestOnTriangle(triangle, Vector3(x, (a.y + b.y + c.y) / 3.0f, z));
    const Vector3 p(x, 0.0f, z);
    const float u = Cross2(c - b, p - b) / area;
    const float v = Cross2(a - c, p - c) / area;
    return Vector3(x, a.y * u + b.y * v + c.y * (1.0f - u - v), z);
}

std::vector<int> NavMeshModule::TrianglesNear(Vector3 point, float acrossX, float acrossZ) const {
    std::vector<int> found;
    if (triangles.empty() || !std::isfinite(point.x) || !std::isfinite(point.z)) return found;
    const int x0 = Cell(point.x - acrossX, gridOrigin.x, cellSize, gridColumns);
    const int x1 = Cell(point.x + acrossX, gridOrigin.x, cellSize, gridColumns);
    const int z0 = Cell(point.z - acrossZ, gridOrigin.z, cellSize, gridRows);
    const int z1 = Cell(point.z + acrossZ, gridOrigin.z, cellSize, gridRows);
    for (int x = x0; x <= x1; ++x)
        for (int z = z0; z <= z1; ++z)
            for (const int t : grid[static_cast<size_t>(z * gridColumns + x)])
                if (std::find(found.begin(), found.end(), t) == found.end()) found.push_back(t);
    std::sort(found.begin(), found.end());
    return found;
}

std::optional<NavMeshModule::Located> NavMeshModule::Locate(Vector3 point, Vector3 extents) {
    Build();
    std::optional<Located> best;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const int t : TrianglesNear(point, extents.x, extents.z)) {
        const Vector3 q = ClosestOnTriangle(t, point);
        const Vector3 d = q - point;
        if (std::abs(d.x) > extents.x || std::abs(d.y) > extents.y || std::abs(d.z) > extents.z) continue;
        if (d.sqrMagnitude() < bestDistance) {
            bestDistance = d.sqrMagnitude();
            best = Located{t, q};
        }
    }
    return best;
}

std::optional<NavMeshModule::Located> NavMeshModule::Nearest(Vector3 point, float maxDistance) {
    Build();
    std::optional<Located> best;
    float bestDistance = maxDistance * maxDistance;
    for (int t = 0; t < static_cast<int>(triangles.size()); ++t) {
        const Vector3 q = ClosestOnTriangle(t, point);
        if ((q - point).sqrMagnitude() <= bestDistance) {
            bestDistance = (q - point).sqrMagnitude();
            best = Located{t, q};
        }
    }
    return best;
}

std::vector<int> NavMeshModule::Search(const Located& start, const Located& end, Vector3 target,
                                       Vector3& reached) {
    const int count = static_cast<int>(triangles.size());
    std::vector<float> cost(count, std::numeric_limits<float>::infinity());
    std::vector<int> parent(count, -1);
    std::vector<Vector3> entry(count);
    std::vector<bool> closed(count, false);
    using Item = std::pair<float, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    cost[start.triangle] = 0.0f;
    entry[start.triangle] = start.point;
    open.emplace(Vector3::Distance(start.point, end.point), start.triangle);

    std::vector<int> reachedTriangles;
    bool found = false;
    while (!open.empty()) {
        const int t = open.top().second;
        open.pop();
        if (closed[t]) continue;
        closed[t] = true;
        if (t == end.triangle) {
            found = true;
            break;
        }
        reachedTriangles.push_back(t);
        for (int k = 0; k < 3; ++k) {
            const int n = triangles[t].neighbour[k];
            if (n < 0 || closed[n]) continue;
            const Vector3 mid = (vertices[triangles[t].v[k]] + vertices[triangles[t].v[(k + 1) % 3]]) * 0.5f;
            const Vector3 at = n == end.triangle ? end.point : mid;
            const float g = cost[t] + Vector3::Distance(entry[t], at);
            if (g >= cost[n]) continue;
            cost[n] = g;
            parent[n] = t;
            entry[n] = at;
            open.emplace(g + Vector3::Distance(at, end.point), n);
        }
    }
    // Cut off from the end: as near to the target as the reachable triangles come.
    int nearest = start.triangle;
    float nearestDistance = std::numeric_limits<float>::infinity();
    if (!found)
        for (const int t : reachedTriangles) {
            const float distance = (ClosestOnTriangle(t, target) - target).sqrMagnitude();
            if (distance < nearestDistance) {
                nearestDistance = distance;
                nearest = t;
            }
        }
    const int last = found ? end.triangle : nearest;
    reached = found ? end.point : ClosestOnTriangle(nearest, target);
    std::vector<int> route;
    for (int t = last; t >= 0; t = parent[t])
        route.push_back(t);
    std::reverse(route.begin(), route.end());
    return route;
}

std::vector<Vector3> NavMeshModule::StringPull(const std::vector<int>& route, Vector3 start,
                                               Vector3 end) const {
    struct Portal {
        Vector3 left, right;
    };
    std::vector<Portal> portals{{start, start}};
    for (size_t i = 0; i + 1 < route.size(); ++i) {
        const Triangle& from = triangles[route[i]];
        for (int k = 0; k < 3; ++k) {
            if (from.neighbour[k] != route[i + 1]) continue;
            const Vector3 a = vertices[from.v[k]], b = vertices[from.v[(k + 1) % 3]];
            const Vector3 centre = (vertices[from.v[0]] + vertices[from.v[1]] + vertices[from.v[2]]) / 3.0f;
            const Vector3 ahead = (a + b) * 0.5f - centre;
            if (Cross2(ahead, a - centre) > Cross2(ahead, b - centre))
                portals.push_back({a, b});
            else
                portals.push_back({b, a});
            break;
        }
    }
    portals.push_back({end, end});

    std::vector<Vector3> corners{start};
    Vector3 apex = start, left = portals[0].left, right = portals[0].right;
    size_t apexIndex = 0, leftIndex = 0, rightIndex = 0;
    for (size_t i = 1; i < portals.size(); ++i) {
        const Vector3 l = portals[i].left, r = portals[i].right;
        // A start lying on an edge would make the funnel flat there.
        if (apexIndex == 0 && DistanceToSegment2(apex, l, r) < 1e-6f) continue;
        if (Cross2(right - apex, r - apex) >= 0.0f) {
            if (SameSpot(apex, right) || Cross2(left - apex, r - apex) < 0.0f) {
                right = r;
                rightIndex = i;
            } else {
                if (!SameSpot(corners.back(), left)) corners.push_back(left);
                apex = left;
                apexIndex = leftIndex;
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
        if (Cross2(left - apex, l - apex) <= 0.0f) {
            if (SameSpot(apex, left) || Cross2(right - apex, l - apex) > 0.0f) {
                left = l;
                leftIndex = i;
            } else {
                if (!SameSpot(corners.back(), right)) corners.push_back(right);
                apex = right;
                apexIndex = rightIndex;
                right = left = apex;
                rightIndex = leftIndex = apexIndex;
                i = apexIndex;
                continue;
            }
        }
    }
    if (!SameSpot(corners.back(), end) || corners.size() == 1) corners.push_back(end);
    // Points on the funnel's edges count as outside it: a corner they leave in a straight line goes.
    for (size_t i = 1; i + 1 < corners.size();) {
        const Vector3 in = corners[i] - corners[i - 1], out = corners[i + 1] - corners[i];
        const float lengths = std::sqrt((in.x * in.x + in.z * in.z) * (out.x * out.x + out.z * out.z));
        if (std::abs(Cross2(in, out)) <= 1e-5f * lengths && in.x * out.x + in.z * out.z >= 0.0f)
            corners.erase(corners.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
    }
    return corners;
}

bool NavMeshModule::Path(Vector3 source, Vector3 target, NavMeshPath& path) {
    path = NavMeshPath();
    const auto start = Locate(source, NavMesh::queryExtents);
    const auto end = Locate(target, NavMesh::queryExtents);
    if (!start || !end) return false;
    Vector3 reached;
    const std::vector<int> route = Search(*start, *end, target, reached);
    path.corners = StringPull(route, start->point, reached);
    path.status =
        route.back() == end->triangle ? NavMeshPathStatus::PathComplete : NavMeshPathStatus::PathPartial;
    return true;
}

NavMeshModule::Exit NavMeshModule::ExitOf(int triangle, Vector3 from, Vector3 along, float travelled) const {
    Exit exit{std::numeric_limits<float>::infinity(), -1, 0.0f};
    const Triangle& t = triangles[triangle];
    for (int k = 0; k < 3; ++k) {
        const Vector3 a = vertices[t.v[k]], b = vertices[t.v[(k + 1) % 3]];
        const Vector3 edge = b - a;
        const float denominator = Cross2(along, edge);
        if (std::abs(denominator) < epsilon) continue;
        const float s = Cross2(a - from, edge) / denominator;  // along the walk
        const float u = Cross2(a - from, along) / denominator; // along the edge
        if (u < -epsilon || u > 1.0f + epsilon || s < travelled - 1e-5f) continue;
        if (exit.edge < 0 || s > exit.s) exit = Exit{s, k, std::clamp(u, 0.0f, 1.0f)};
    }
    return exit;
}

bool NavMeshModule::Walk(Vector3 source, Vector3 target, NavMeshHit& hit) {
    hit = NavMeshHit();
    const auto start = Locate(source, NavMesh::queryExtents);
    if (!start) {
        hit.hit = true;
        return true;
    }
    const Vector3 from = start->point;
    const Vector3 along = target - from;
    // Every triangle holding the start: one on a shared edge or corner may lead nowhere.
    std::vector<int> candidates;
    for (int t = 0; t < static_cast<int>(triangles.size()); ++t)
        if ((ClosestOnTriangle(t, from) - from).sqrMagnitude() < 1e-8f) candidates.push_back(t);

    float travelled = 0.0f;
    int current = start->triangle;
    Vector3 blockedNormal;
    for (size_t steps = 0; steps <= triangles.size(); ++steps) {
        int best = -1;
        Exit exit{};
        for (const int t : candidates) {
            const Exit e = ExitOf(t, from, along, travelled);
            if (best < 0 || e.s > exit.s) {
                best = t;
                exit = e;
            }
        }
        if (best < 0 || exit.s <= travelled + 1e-6f) break;
        current = best;
        if (exit.s >= 1.0f) {
            hit.position = PointAt(current, target.x, target.z);
            hit.normal = triangles[current].normal;
            hit.distance = Vector3::Distance(from, hit.position);
            return false;
        }
        travelled = exit.s;
        const Triangle& t = triangles[current];
        const Vector3 a = vertices[t.v[exit.edge]], b = vertices[t.v[(exit.edge + 1) % 3]];
        blockedNormal = Vector3(b.z - a.z, 0.0f, a.x - b.x);
        if (Vector3::Dot(blockedNormal, along) < 0.0f) blockedNormal = blockedNormal * -1.0f;
        if (exit.u < 1e-4f || exit.u > 1.0f - 1e-4f)
            candidates = vertexTriangles[t.v[exit.u < 0.5f ? exit.edge : (exit.edge + 1) % 3]];
        else if (t.neighbour[exit.edge] >= 0)
            candidates = {t.neighbour[exit.edge]};
        else
            break;
    }
    hit.position = PointAt(current, from.x + along.x * travelled, from.z + along.z * travelled);
    hit.normal = blockedNormal.normalized();
    hit.distance = Vector3::Distance(from, hit.position);
    hit.hit = true;
    return true;
}

// Agents

void NavMeshModule::Register(NavMeshAgent& agent) {
    agents.emplace_back(&agent);
}

void NavMeshModule::AfterUpdate() {
    const auto snapshot = agents;
    for (const auto& a : snapshot)
        if (NavMeshAgent* agent = a.Get(); agent && agent->isActiveAndEnabled())
            agent->Step(Time::deltaTime());
    std::erase_if(agents, [](const Ref<NavMeshAgent>& a) { return !a; });
}

NavMeshAgent::NavMeshAgent() {
    Module().Register(*this);
}

bool NavMeshAgent::isOnNavMesh() const {
    return isActiveAndEnabled() && Module().Locate(transform().position(), NavMesh::queryExtents).has_value();
}

bool NavMeshAgent::SetDestination(Vector3 value) {
    target = value;
    corners.clear();
    NavMeshPath path;
    if (!NavMesh::CalculatePath(transform().position(), value, path)) return false;
    corners.assign(path.corners.begin() + 1, path.corners.end());
    return true;
}

bool NavMeshAgent::Warp(Vector3 position) {
    const auto found = Module().Locate(position, NavMesh::queryExtents);
    if (!found) return false;
    transform().SetPosition(found->point);
    corners.clear();
    return true;
}

float NavMeshAgent::remainingDistance() const {
    float total = 0.0f;
    Vector3 from = transform().position();
    for (const Vector3& corner : corners) {
        total += Vector3::Distance(from, corner);
        from = corner;
    }
    return total;
}

void NavMeshAgent::Step(float deltaTime) {
    if (corners.empty()) return;
    const float remaining = remainingDistance();
    if (remaining <= stoppingDistance) {
        corners.clear();
        return;
    }
    float budget = std::min(speed * deltaTime, remaining - stoppingDistance);
    Vector3 position = transform().position();
    while (budget > 0.0f && !corners.empty()) {
        const float gap = Vector3::Distance(position, corners.front());
        if (gap > budget) {
            position = Vector3::MoveTowards(position, corners.front(), budget);
            break;
        }
        budget -= gap;
        position = corners.front();
        corners.erase(corners.begin());
    }
    transform().SetPosition(position);
    if (remainingDistance() <= stoppingDistance + 1e-5f) corners.clear();
}

} // namespace Ostra
