#pragma once

#include "characters/NavigationEngine.h"
#include "platform/Vector.h"

#include <optional>
#include <vector>

namespace Kel {

// A mesh vertex and its distance from the point the vertices are sorted for.
struct NavMeshData {
    Ostra::Vector3 vertex;
    float distance = 0.0f;
};

// One round of the vertex search: the vertices that see the path's last point are offered in
// their sorted order, and the round keeps the best one.
struct NavMeshVertexChoice {
    std::optional<Ostra::Vector3> vertex;
    float length = 0.0f;
    bool seesTarget = false;

    // Only a strictly shorter way replaces the choice, so ties keep the earlier vertex; once a
    // vertex that sees the target is chosen, blind ones no longer count.
    void Offer(Ostra::Vector3 candidate, float candidateLength, bool candidateSeesTarget);
};

// Path finding on the mesh collider of the current navigation mesh: rays dropped onto the mesh
// tell whether a straight line stays on it; otherwise the route goes from mesh vertex to mesh
// vertex until one sees the target.
class NavigationEngine_meshCollider : public NavigationEngine {
public:
    std::string_view TypeName() const override { return "NavigationEngine_meshCollider"; }

    void OnReset(NavigationMesh* navMesh) override;
    void TurnOn(NavigationMesh* navMesh) override;
    void ResetHoles(NavigationMesh* navMesh) override;
    using NavigationEngine::GetPointsArray;
    std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 startPosition, Ostra::Vector3 targetPosition,
                                               Char* _char) override;
    Ostra::Vector3 GetPointNear(Ostra::Vector3 point, float minDistance, float maxDistance) override;
    std::string GetTemplateName() const override { return "NavMesh"; }
    bool RequiresNavMeshSceneObject() const override { return true; }

    // The point when the mesh lies below it, else the nearest mesh vertex.
    Ostra::Vector3 GetNearestToMesh(Ostra::Vector3 point);
    // Every one of 100 rays along the line hits the mesh (and, unless ignored, nothing else).
    bool IsLineClear(Ostra::Vector3 startPos, Ostra::Vector3 endPos, bool ignoreOthers);
    // Vertex by vertex from the start; sets pathFailed when no vertex reached sees the target.
    std::vector<Ostra::Vector3> FindComplexPath(Ostra::Vector3 startPos, Ostra::Vector3 targetPos,
                                                bool ignoreOthers);
    // The first point along the line above another object on the mesh's layer; none without one.
    std::optional<Ostra::Vector3> GetLineBreak(Ostra::Vector3 startPos, Ostra::Vector3 endPos);
    static bool IsVertexImperfect(Ostra::Vector3 vertex, const std::vector<Ostra::Vector3>& visited);
    static float GetPathLength(const std::vector<Ostra::Vector3>& points, Ostra::Vector3 vertex,
                               Ostra::Vector3 target);
    // The mesh's vertices in world space, nearest to the point first.
    std::vector<Ostra::Vector3> CreateVertexArray(Ostra::Vector3 point);

    bool pathFailed = false;
    Ostra::Vector3 upDirection = Ostra::Vector3::up();

private:
    enum class DownRay { Miss, Mesh, Other };
    DownRay CastDown(Ostra::Vector3 point, float length, int layerMask, const NavigationMesh& mesh) const;
    // The two ends raised to the same height along the up axis.
    void Level(Ostra::Vector3& startPos, Ostra::Vector3& endPos) const;
};

// Asks the engine's navigation mesh for the route.
class NavigationEngine_OstraNavigation : public NavigationEngine {
public:
    std::string_view TypeName() const override { return "NavigationEngine_OstraNavigation"; }

    void TurnOn(NavigationMesh* navMesh) override;
    using NavigationEngine::GetPointsArray;
    std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 startPosition, Ostra::Vector3 targetPosition,
                                               Char* _char) override;
    Ostra::Vector3 GetPointNear(Ostra::Vector3 point, float minDistance, float maxDistance) override;
    std::string GetTemplateName() const override { return "NavMeshSegment"; }
};

} // namespace Kel
