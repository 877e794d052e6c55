/*
 * Finds walking routes over a floor in two ways: by casting rays down onto the scene's mesh
 * collider and hopping between its vertices, or by asking the engine's own navigation. In the mesh
 * version a request moves both ends onto the floor, tests the straight line, falls back to a
 * greedy search over vertices, then drops needless points and appends the end. TurnOn has to run
 * first, since it stores the up direction that every ray and height adjustment uses and sets the
 * layer they test. pathFailed carries the outcome of the last vertex search back to its caller.
 */
#include "characters/NavigationEngine_meshCollider.h"

#include "characters/NavigationMesh.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/Collider.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/NavMesh.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

#include <algorithm>

namespace Kel {

OSTRA_REGISTER_TYPE(NavigationEngine, NavigationEngine_meshCollider, "NavigationEngine_meshCollider")
OSTRA_REGISTER_TYPE(NavigationEngine, NavigationEngine_OstraNavigation, "NavigationEngine_OstraNavigation")

namespace {

using Ostra::Vector3;

// Samples along a line: t = 0, 0.01, ... 0.99.
constexpr int lineSamples = 100;

// Looked up afresh on each call, so a change of the scene's mesh takes effect at the next query.
// Null when there is no scene or no mesh is set, which callers have to check.
NavigationMesh* CurrentMesh() {
    SceneSettings* scene = KickStarter::sceneSettings();
    return scene != nullptr ? scene->navMesh.Get() : nullptr;
}

} // namespace

// Mesh collider

void NavigationEngine_meshCollider::OnReset(NavigationMesh* navMesh) {
    const auto settings = KickStarter::settingsManager();
    if (navMesh == nullptr && settings && settings->movementMethod == MovementMethod::PointAndClick)
        KelDebug::LogWarning(
            "Could not initialise NavMesh - was one set as the Default in the Settings Manager?");
}

void NavigationEngine_meshCollider::TurnOn(NavigationMesh* navMesh) {
    const auto settings = KickStarter::settingsManager();
    if (navMesh == nullptr || !settings) return;
    // Stored before the layer checks, so the direction is up to date even when the layer lookup
    // below fails.
    upDirection = navMesh->UpDirection();
    const int layer = Ostra::LayerMask::NameToLayer(settings->navMeshLayer);
    // A negative index means the layer name is unknown. The object then keeps its present layer,
    // and since queries build their mask from the object's own layer, they go on using that one.
    if (layer < 0)
        KelDebug::LogError(
            "Can't find layer " + settings->navMeshLayer +
            " - please define it in Ostra's Tags Manager (Edit -> Project settings -> Tags and Layers).");
    else if (!settings->navMeshLayer.empty())
        navMesh->sceneObject().SetLayer(layer);
    SceneSettings* scene = KickStarter::sceneSettings();
    if (scene != nullptr && scene->navigationMethod == Kel_NavigationMethod::meshCollider &&
        navMesh->GetComponent<Ostra::Collider>() == nullptr)
        KelDebug::LogWarning("A Collider component must be attached to " + navMesh->sceneObject().name() +
                                 " for pathfinding to work - please attach one.",
                             &navMesh->sceneObject());
}

// Only fills in a missing collision mesh; a collider that already has one is left alone.
void NavigationEngine_meshCollider::ResetHoles(NavigationMesh* navMesh) {
    if (navMesh == nullptr) return;
    auto* collider = navMesh->GetComponent<Ostra::MeshCollider>();
    if (collider == nullptr || collider->sharedMesh()) return;
    const std::string& name = navMesh->sceneObject().name();
    auto* filter = navMesh->GetComponent<Ostra::MeshFilter>();
    if (filter != nullptr && filter->mesh) {
        collider->SetSharedMesh(filter->mesh);
        KelDebug::LogWarning(name + " has no MeshCollider mesh - temporarily using MeshFilter mesh instead.",
                             &navMesh->sceneObject());
    } else {
        KelDebug::LogWarning(name + " has no MeshCollider mesh.", &navMesh->sceneObject());
    }
}

// The ray starts two units above the point, so a floor slightly higher than the point is still
// found, and its reach below the point is length minus two. Only the first collider hit counts:
// something lying over the floor on the same layer gives Other, even with the mesh beneath it.
NavigationEngine_meshCollider::DownRay
NavigationEngine_meshCollider::CastDown(Vector3 point, float length, int layerMask,
                                        const NavigationMesh& mesh) const {
    Ostra::RaycastHit hit;
    if (!Ostra::Physics::Raycast(point + upDirection * 2.0f, -upDirection, hit, length, layerMask))
        return DownRay::Miss;
    return &hit.collider->sceneObject() == &mesh.sceneObject() ? DownRay::Mesh : DownRay::Other;
}

// Raises the lower end to the height of the higher one, so that samples between them don't sink
// below the floor. With up as (0, 1, 0), a start at height 3 and an end at height 1 give h = -2,
// and the end is lifted by 2.
void NavigationEngine_meshCollider::Level(Vector3& startPos, Vector3& endPos) const {
    const float h = Vector3::Dot(upDirection, endPos) - Vector3::Dot(upDirection, startPos);
    if (h <= 0.0f)
        endPos += upDirection * std::abs(h);
    else
        startPos += upDirection * h;
}

Vector3 NavigationEngine_meshCollider::GetNearestToMesh(Vector3 point) {
    const auto settings = KickStarter::settingsManager();
    NavigationMesh* mesh = CurrentMesh();
    if (!settings || mesh == nullptr) return point;
    // Any hit on the layer counts as being on the floor, including another collider's. Only a
    // complete miss moves the point, and then to the nearest mesh vertex rather than the nearest
    // spot on a face or edge.
    if (CastDown(point, settings->navMeshRaycastLength, 1 << mesh->sceneObject().layer(), *mesh) !=
        DownRay::Miss)
        return point;
    const std::vector<Vector3> vertices = CreateVertexArray(point);
    return vertices.empty() ? point : vertices.front();
}

// World positions of the collision mesh's vertices, nearest to the point first. GetNearestToMesh
// relies on that order when it takes the front element. The result is empty when there is no mesh
// to read.
std::vector<Vector3> NavigationEngine_meshCollider::CreateVertexArray(Vector3 point) {
    NavigationMesh* mesh = CurrentMesh();
    if (mesh == nullptr) return {};
    auto* collider = mesh->GetComponent<Ostra::MeshCollider>();
    if (collider == nullptr || !collider->sharedMesh()) {
        KelDebug::LogWarning("Active NavMesh has no mesh!", &mesh->sceneObject());
        return {};
    }
    std::vector<NavMeshData> data;
    for (const Vector3& local : collider->sharedMesh()->vertices) {
        const Vector3 world = mesh->transform().TransformPoint(local);
        data.push_back({world, Vector3::Distance(world, point)});
    }
    // A stable sort keeps vertices at equal distance in mesh order, so the same query gives the
    // same choice each time.
    std::stable_sort(data.begin(), data.end(),
                     [](const NavMeshData& a, const NavMeshData& b) { return a.distance < b.distance; });
    std::vector<Vector3> vertices;
    vertices.reserve(data.size());
    for (const NavMeshData& d : data)
        vertices.push_back(d.vertex);
    return vertices;
}

// Samples run from startPos up to 99% of the way, so endPos itself is never tested and swapping
// the arguments can change the answer. A gap in the floor always blocks the line; another collider
// blocks it unless ignoreOthers is set.
bool NavigationEngine_meshCollider::IsLineClear(Vector3 startPos, Vector3 endPos, bool ignoreOthers) {
    const auto settings = KickStarter::settingsManager();
    NavigationMesh* mesh = CurrentMesh();
    if (!settings || mesh == nullptr) return false;
    Level(startPos, endPos);
    const int layerMask = 1 << mesh->sceneObject().layer();
    for (int i = 0; i < lineSamples; ++i) {
        const float t = static_cast<float>(i) / lineSamples;
        const DownRay ray =
            CastDown(startPos + (endPos - startPos) * t, settings->navMeshRaycastLength, layerMask, *mesh);
        if (ray == DownRay::Miss || (ray == DownRay::Other && !ignoreOthers)) return false;
    }
    return true;
}

// The first sample that lies over another collider. Gaps in the floor are passed over, so a line
// broken only by gaps yields nothing.
std::optional<Vector3> NavigationEngine_meshCollider::GetLineBreak(Vector3 startPos, Vector3 endPos) {
    const auto settings = KickStarter::settingsManager();
    NavigationMesh* mesh = CurrentMesh();
    if (!settings || mesh == nullptr) return std::nullopt;
    Level(startPos, endPos);
    const int layerMask = 1 << mesh->sceneObject().layer();
    for (int i = 0; i < lineSamples; ++i) {
        const Vector3 sample = startPos + (endPos - startPos) * (static_cast<float>(i) / lineSamples);
        if (CastDown(sample, settings->navMeshRaycastLength, layerMask, *mesh) == DownRay::Other)
            return sample;
    }
    return std::nullopt;
}

bool NavigationEngine_meshCollider::IsVertexImperfect(Vector3 vertex, const std::vector<Vector3>& visited) {
    return std::find(visited.begin(), visited.end(), vertex) != visited.end();
}

// Length of the whole route so far, continued through the candidate vertex and then straight to
// the target, whether or not that last leg is clear.
float NavigationEngine_meshCollider::GetPathLength(const std::vector<Vector3>& points, Vector3 vertex,
                                                   Vector3 target) {
    std::vector<Vector3> all = points;
    all.push_back(vertex);
    all.push_back(target);
    float length = 0.0f;
    for (size_t i = 1; i < all.size(); ++i)
        length += Vector3::Distance(all[i - 1], all[i]);
    return length;
}

// A candidate that can't see the target never displaces one that can: with a seeing vertex of
// length 9 held, a blind one of length 7 is refused. Otherwise only a strictly shorter candidate
// wins, so on a tie the one offered first stays.
void NavMeshVertexChoice::Offer(Vector3 candidate, float candidateLength, bool candidateSeesTarget) {
    if (seesTarget && !candidateSeesTarget) return;
    if (vertex && candidateLength >= length) return;
    vertex = candidate;
    length = candidateLength;
    seesTarget = candidateSeesTarget;
}

// Greedy search: each round adds the best unvisited vertex visible from the path's last point and
// never takes a step back. The returned path begins with startPos but leaves out the target. On
// failure pathFailed is set and the path still holds the points reached, whose last one
// GetPointsArray uses to look for the obstacle.
std::vector<Vector3> NavigationEngine_meshCollider::FindComplexPath(Vector3 startPos, Vector3 targetPos,
                                                                    bool ignoreOthers) {
    targetPos = GetNearestToMesh(targetPos);
    pathFailed = false;
    std::vector<Vector3> path{startPos};
    const std::vector<Vector3> vertices = CreateVertexArray(targetPos);
    std::vector<Vector3> visited;

    // Each round that continues uses up a vertex, so one round more than there are vertices is
    // enough to find that none is left.
    for (size_t round = 0; round <= vertices.size(); ++round) {
        NavMeshVertexChoice choice;
        for (const Vector3& vertex : vertices) {
            if (IsVertexImperfect(vertex, visited) || !IsLineClear(vertex, path.back(), ignoreOthers))
                continue;
            choice.Offer(vertex, GetPathLength(path, vertex, targetPos),
                         IsLineClear(targetPos, vertex, ignoreOthers));
        }
        // Nothing changes before the next round, so it would choose nothing either.
        if (!choice.vertex) break;
        path.push_back(*choice.vertex);
        if (choice.seesTarget) return path;
        visited.push_back(*choice.vertex);
    }
    pathFailed = true;
    return path;
}

std::vector<Vector3> NavigationEngine_meshCollider::GetPointsArray(Vector3 startPosition,
                                                                   Vector3 targetPosition, Char*) {
    NavigationMesh* mesh = CurrentMesh();
    if (mesh == nullptr || mesh->GetComponent<Ostra::Collider>() == nullptr) return {targetPosition};

    const Vector3 start = GetNearestToMesh(startPosition);
    Vector3 end = GetNearestToMesh(targetPosition);
    std::vector<Vector3> path{start};
    // The end is passed first because the second argument is not sampled.
    if (!IsLineClear(end, start, false)) {
        path = FindComplexPath(start, end, false);
        if (pathFailed) {
            if (const std::optional<Vector3> lineBreak = GetLineBreak(path.back(), end)) {
                // The goal becomes the spot where the way is obstructed. The retries ignore other
                // colliders, since that spot lies over one and would otherwise block its own line.
                end = *lineBreak;
                if (IsLineClear(*lineBreak, start, true)) {
                    path = {start};
                } else {
                    path = FindComplexPath(start, *lineBreak, true);
                    if (pathFailed) path = {start};
                }
            }
        }
    }

    // Shortcuts: whenever a point sees a later one directly, the points between go.
    for (size_t i = 0; path.size() >= 3 && i < path.size(); ++i) {
        for (size_t j = i + 2; j < path.size(); ++j) {
            if (!IsLineClear(path[i], path[j], false)) continue;
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                       path.begin() + static_cast<std::ptrdiff_t>(j));
            // Wraps round to 0 at the loop's increment, so the scan restarts from the first point
            // after each removal. If A sees C in A, B, C, D, B goes and A is tried again against
            // D. The path shrinks every time, so this ends.
            i = static_cast<size_t>(-1);
            break;
        }
    }

    path.push_back(end);
    // A start already on the floor is where the character stands and is dropped; one that had to
    // be moved stays as the first point to walk to.
    if (path.front() == startPosition) path.erase(path.begin());
    // A single point equal to the start means both ends landed on the same place, so the requested
    // target is returned instead of a route that goes nowhere.
    if (path.size() == 1 && path.front() == start) path.front() = targetPosition;
    return path;
}

Vector3 NavigationEngine_meshCollider::GetPointNear(Vector3 point, float minDistance, float maxDistance) {
    const Ostra::Vector2 c = Ostra::Random::insideUnitCircle();
    // The cross product turns the random offset into the plane at right angles to the up
    // direction.
    const Vector3 v = Vector3::Cross(Vector3(c.x, 0.0f, c.y), upDirection);
    const Vector3 candidate = point + v * Ostra::Random::Range(minDistance, maxDistance);
    if (IsLineClear(point, candidate, false)) return candidate;
    // When the way is obstructed, the spot where the obstacle begins is used; if only gaps break
    // the line, the original point is returned.
    return GetLineBreak(point, candidate).value_or(point);
}

// Engine navigation

void NavigationEngine_OstraNavigation::TurnOn(NavigationMesh* navMesh) {
    if (navMesh == nullptr) return;
    KelDebug::LogWarning("Cannot enable NavMesh " + navMesh->sceneObject().name() +
                         " as this scene's Navigation Method is Ostra Navigation.");
}

std::vector<Vector3> NavigationEngine_OstraNavigation::GetPointsArray(Vector3 startPosition,
                                                                      Vector3 targetPosition, Char*) {
    Ostra::NavMeshPath path;
    if (!Ostra::NavMesh::CalculatePath(startPosition, targetPosition, path)) {
        const float d = Vector3::Distance(startPosition, targetPosition);
        Ostra::NavMeshHit hit;
        // Tries growing radii so that the first hit is close to the start. For d = 0.12 they are
        // 0.001, 0.051 and 0.101. If none succeeds the start stays as it was, whereas the same
        // failure for the target below ends the request with an empty result.
        for (int k = 0; 0.001f + 0.05f * static_cast<float>(k) < d; ++k)
            if (Ostra::NavMesh::SamplePosition(startPosition, hit, 0.001f + 0.05f * static_cast<float>(k))) {
                startPosition = hit.position;
                break;
            }
        bool found = false;
        for (int k = 0; 0.001f + 0.05f * static_cast<float>(k) < d; ++k)
            if (Ostra::NavMesh::SamplePosition(targetPosition, hit, 0.001f + 0.05f * static_cast<float>(k))) {
                targetPosition = hit.position;
                Ostra::NavMesh::CalculatePath(startPosition, targetPosition, path);
                found = true;
                break;
            }
        if (!found) {
            KelDebug::LogWarning("No path could be calculated between " + startPosition.ToString() + " and " +
                                 targetPosition.ToString());
            return {};
        }
    }
    std::vector<Vector3> corners = path.corners;
    // Drops the corner the character already stands on. Height is left out of the comparison, as
    // the navigation surface may lie above or below the given position. The size check keeps at
    // least one corner to walk to.
    if (corners.size() >= 2 && Ostra::Mathf::Approximately(corners[0].x, startPosition.x) &&
        Ostra::Mathf::Approximately(corners[0].z, startPosition.z))
        corners.erase(corners.begin());
    if (corners.empty()) return {targetPosition};
    return corners;
}

Vector3 NavigationEngine_OstraNavigation::GetPointNear(Vector3 point, float minDistance, float maxDistance) {
    const Ostra::Vector2 c = Ostra::Random::insideUnitCircle();
    const float d = Ostra::Random::Range(minDistance, maxDistance);
    const Vector3 candidate = point + Vector3(c.x * d, 0.0f, c.y * d);
    Ostra::NavMeshHit hit;
    // The engine's raycast returns true when an edge of the navigation mesh blocks the way, so
    // false means the candidate can be reached directly.
    if (!Ostra::NavMesh::Raycast(point, candidate, hit)) return candidate;
    // A hit position of zero is taken as no usable hit, and the original point is returned.
    return hit.position == Vector3::zero() ? point : hit.position;
}

} // namespace Kel
