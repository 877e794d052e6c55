#pragma once

#include "characters/NavigationEngine.h"
#include "platform/Physics2D.h"
#include "platform/Vector.h"

#include <array>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace Ostra {
class Collider2D;
class PolygonCollider2D;
class Transform;
} // namespace Ostra

namespace Kel {

// Path finding on 2D polygon colliders: a visibility graph of the floor polygon's vertices, the
// start and the target, searched with Dijkstra's algorithm. The graph between the polygon's own
// vertices is cached per polygon; a request adds the start's and the target's legs.
class NavigationEngine_PolygonCollider : public NavigationEngine {
public:
    NavigationEngine_PolygonCollider();
    ~NavigationEngine_PolygonCollider() override;

    std::string_view TypeName() const override { return "NavigationEngine_PolygonCollider"; }

    static constexpr int MAXNODES = 1000;

    // The corners of character holes, by compass direction.
    static constexpr Ostra::Vector2 dir_n{0.0f, 1.0f};
    static constexpr Ostra::Vector2 dir_s{0.0f, -1.0f};
    static constexpr Ostra::Vector2 dir_w{-1.0f, 0.0f};
    static constexpr Ostra::Vector2 dir_e{1.0f, 0.0f};
    static constexpr Ostra::Vector2 dir_ne{0.71f, 0.71f};
    static constexpr Ostra::Vector2 dir_se{0.71f, -0.71f};
    static constexpr Ostra::Vector2 dir_sw{-0.71f, -0.71f};
    static constexpr Ostra::Vector2 dir_nw{-0.71f, 0.71f};
    static constexpr Ostra::Vector2 dir_nne{0.37f, 0.93f};
    static constexpr Ostra::Vector2 dir_nee{0.93f, 0.37f};
    static constexpr Ostra::Vector2 dir_see{0.93f, -0.37f};
    static constexpr Ostra::Vector2 dir_sse{0.37f, -0.93f};
    static constexpr Ostra::Vector2 dir_ssw{-0.37f, -0.93f};
    static constexpr Ostra::Vector2 dir_sww{-0.93f, -0.37f};
    static constexpr Ostra::Vector2 dir_nww{-0.93f, 0.37f};
    static constexpr Ostra::Vector2 dir_nnw{-0.37f, 0.93f};

    void OnReset(NavigationMesh* navMesh) override;
    void TurnOn(NavigationMesh* navMesh) override;
    void ResetHoles(NavigationMesh* navMesh) override { ResetHoles(navMesh, true); }
    using NavigationEngine::GetPointsArray;
    std::vector<Ostra::Vector3> GetPointsArray(Ostra::Vector3 originPos, Ostra::Vector3 targetPos,
                                               Char* _char) override;
    Ostra::Vector3 GetPointNear(Ostra::Vector3 point, float minDistance, float maxDistance) override;
    std::string GetTemplateName() const override { return "NavMesh2D"; }
    bool RequiresNavMeshSceneObject() const override { return true; }

    void ResetHoles(NavigationMesh* navMesh, bool rebuild);
    void CalcSearchRadius(NavigationMesh* navMesh);
    float SearchRadius() const { return searchRadius; }
    float SearchStep() const { return searchStep; }

    // Whether every sample circle along the leg touches the floor polygon of that index.
    bool IsLineClear(Ostra::Vector2 startPos, Ostra::Vector2 endPos, int polyIndex = 0) const;
    // From a point off the floor towards `endPos`: the second sample that touches the floor.
    std::optional<Ostra::Vector2> GetLineIntersect(Ostra::Vector2 startPos, Ostra::Vector2 endPos) const;

    // The engine's 2D overlaps with the mesh-layer filter; the count is capped by the buffer's size.
    int Perform2DOverlapCircle(Ostra::Vector2 point, float radius, std::span<Ostra::Collider2D*> results);
    int Perform2DOverlapPoint(Ostra::Vector2 point, std::span<Ostra::Collider2D*> results);

    // The legs of each vertex node to the other vertex nodes, with their lengths.
    using Neighbours = std::vector<std::vector<std::pair<int, float>>>;
    // Dijkstra's search from the source on a graph of n nodes given as an n by n matrix (the
    // leg's length, or -1 without a leg); empty when the destination cannot be reached.
    static std::vector<int> buildSpanningTree(int source, int destination, const std::vector<float>& weight);
    static std::vector<int> getShortestPath(int source, int destination, const std::vector<int>& precede);

    // The floor geometry of one polygon, for the line-of-sight test.
    struct Floor;

    // A vertex's neighbours along its path, and whether the floor is reflex there.
    struct Corner {
        Ostra::Vector2 prev;
        Ostra::Vector2 next;
        bool reflex = false;
        // Whether a leg from `from` to this corner at `at` can bend round it: the corner is reflex
        // and both its neighbours lie on one side of the leg.
        bool Bends(Ostra::Vector2 from, Ostra::Vector2 at) const {
            if (!reflex) return false;
            const Ostra::Vector2 d = at - from;
            const float sp = d.x * (prev.y - at.y) - d.y * (prev.x - at.x);
            const float sn = d.x * (next.y - at.y) - d.y * (next.x - at.x);
            return sp * sn >= 0.0f;
        }
    };

private:
    void RebuildVertexArray(Ostra::Transform& navMeshTransform, Ostra::PolygonCollider2D* poly,
                            int polyIndex);
    void CreateCache(int i);
    void AddCharHoles(const std::vector<Ostra::PolygonCollider2D*>& navPolys, Char* charToExclude,
                      NavigationMesh* navigationMesh);
    Ostra::Vector2 GetNearestToMesh(Ostra::Vector2 vertex, Ostra::PolygonCollider2D* poly,
                                    bool hasMultiple) const;
    Ostra::Vector2 GetNearestOffMesh(Ostra::Vector2 vertex, Ostra::PolygonCollider2D* poly) const;
    static std::vector<Ostra::Vector2> AddEndsToList(const std::vector<Ostra::Vector2>& points,
                                                     Ostra::Vector2 originPos, Ostra::Vector2 targetPos,
                                                     bool checkForDuplicates);
    // The whole matrix of legs between the points, for a floor without a cached graph.
    const std::vector<float>& pointsToWeight(const std::vector<Ostra::Vector2>& points, int polyIndex);
    // Dijkstra's search on the polygon's cached graph: node 0 is the start, node 1 the end and
    // node k + 2 vertex k. Only the legs of the ends are tested, those to reflex vertices they
    // can bend round, and the leg between them unless `endsBlocked` says it is blocked. A node is
    // taken next by the smallest distance, then the lowest index, as a full scan takes it. Empty
    // when the end cannot be reached.
    const std::vector<int>& SearchCachedGraph(int polyIndex, Ostra::Vector2 start, Ostra::Vector2 end,
                                              bool endsBlocked);
    Ostra::ContactFilter2D OverlapFilter();
    // The floor polygon of that index, brought up to date with its collider.
    const Floor* FloorOf(int polyIndex) const;

    struct CachedSearch;

    static std::array<Ostra::Collider2D*, 1> results;

    std::vector<Neighbours> allCachedNeighbours;
    std::vector<std::vector<int>> allReflexVertices;
    std::unique_ptr<CachedSearch> search;
    float searchRadius = 0.02f;
    float searchStep = 0.04f;
    std::vector<std::vector<Ostra::Vector2>> allVertexData;
    std::vector<std::vector<Corner>> allVertexCorners;
    Ostra::ContactFilter2D overlapFilter;
    std::vector<float> scratchWeight;
    // The mesh whose colliders the floors were made from, and its change count then.
    std::vector<Ostra::Ref<Ostra::PolygonCollider2D>> floorColliders;
    Ostra::Ref<NavigationMesh> floorMesh;
    int floorChangeCount = -1;
    // The floors' paths were reset for character holes without rebuilding the vertex arrays and
    // caches, so the cached graphs no longer match them.
    bool cachesStale = false;
    mutable std::vector<std::unique_ptr<Floor>> floors;
};

} // namespace Kel
