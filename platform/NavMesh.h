#pragma once

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/Vector.h"

#include <map>
#include <optional>
#include <vector>

namespace Ostra {

struct NavMeshHit {
    Vector3 position;
    Vector3 normal;
    float distance = 0.0f;
    bool hit = false;
};

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

struct NavMeshPath {
    // From the start, on the mesh, to the end; empty when no path was found.
    std::vector<Vector3> corners;
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
};

// The world's navigation mesh: walkable triangles in world space, joined where they share an
// edge (vertices closer than 0.0001 are one). A point is on the mesh when a triangle lies within
// queryExtents of it (half sizes across, up and along).
class NavMesh {
public:
    static constexpr Vector3 queryExtents{0.5f, 1.0f, 0.5f};

    // Three indices per triangle. The id removes the piece again.
    static int AddTriangles(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
    static void RemoveTriangles(int id);
    static void RemoveAll();
    static int triangleCount();

    // A* over the triangles from the one under the source, then the shortest line through the
    // shared edges. Both ends must be on the mesh; a target that cannot be reached gives a
    // partial path to the nearest reachable point.
    static bool CalculatePath(Vector3 sourcePosition, Vector3 targetPosition, NavMeshPath& path);
    // The nearest point of the mesh within maxDistance.
    static bool SamplePosition(Vector3 sourcePosition, NavMeshHit& hit, float maxDistance);
    // Walks across the mesh from the source towards the target; true (blocked) when an outer edge
    // comes first, with the hit there. A source off the mesh is blocked at once, with no position.
    static bool Raycast(Vector3 sourcePosition, Vector3 targetPosition, NavMeshHit& hit);
};

class NavMeshAgent;

// Holds the mesh of the world and moves the agents after the frame callbacks.
class NavMeshModule : public EngineModule {
public:
    struct Triangle {
        int v[3];
        int neighbour[3]; // across edge v[i] -> v[i+1]; -1 for an outer edge
        Vector3 normal;
    };
    struct Located {
        int triangle;
        Vector3 point;
    };

    int Add(const std::vector<Vector3>& vertices, const std::vector<int>& triangles);
    void Remove(int id);
    void Clear();
    int TriangleCount();

    std::optional<Located> Locate(Vector3 point, Vector3 extents);
    std::optional<Located> Nearest(Vector3 point, float maxDistance);
    bool Path(Vector3 source, Vector3 target, NavMeshPath& path);
    bool Walk(Vector3 source, Vector3 target, NavMeshHit& hit);

    void Register(NavMeshAgent& agent);
    void AfterUpdate() override;

private:
    struct Piece {
        std::vector<Vector3> vertices;
        std::vector<int> triangles;
    };
    // Where a walk leaves a triangle: how far along, by which edge and where on it.
    struct Exit {
        float s;
        int edge;
        float u;
    };
    void Build();
    Vector3 ClosestOnTriangle(int triangle, Vector3 point) const;
    // The triangles whose boxes may come within the given distances across x and z, in order.
    std::vector<int> TrianglesNear(Vector3 point, float acrossX, float acrossZ) const;
    Vector3 PointAt(int triangle, float x, float z) const;
    Exit ExitOf(int triangle, Vector3 from, Vector3 along, float travelled) const;
    std::vector<int> Search(const Located& start, const Located& end, Vector3 target, Vector3& reached);
    std::vector<Vector3> StringPull(const std::vector<int>& route, Vector3 start, Vector3 end) const;

    std::map<int, Piece> pieces;
    int nextId = 1;
    bool dirty = false;
    std::vector<Vector3> vertices;
    std::vector<Triangle> triangles;
    std::vector<std::vector<int>> vertexTriangles;
    std::vector<std::vector<int>> grid;
    Vector3 gridOrigin;
    float cellSize = 1.0f;
    int gridColumns = 1;
    int gridRows = 1;
    std::vector<Ref<NavMeshAgent>> agents;
};

// Moves its object along a path of the navigation mesh at a constant speed, without turning it.
class NavMeshAgent : public Behaviour {
public:
    NavMeshAgent();
    std::string_view TypeName() const override { return "Ostra.NavMeshAgent"; }

    float speed = 3.5f;
    // The agent stops this far from the destination.
    float stoppingDistance = 0.0f;

    bool isOnNavMesh() const;
    Vector3 destination() const { return target; }
    // Plans a path from the object's position; false (and no path) when none is found.
    bool SetDestination(Vector3 value);
    // Moves the object there at once and drops the path; false when the point is off the mesh.
    bool Warp(Vector3 position);
    bool hasPath() const { return !corners.empty(); }
    const std::vector<Vector3>& pathCorners() const { return corners; }
    float remainingDistance() const;

    // Advances along the path; the navigation module calls it each frame.
    void Step(float deltaTime);

private:
    Vector3 target;
    std::vector<Vector3> corners; // still ahead
};

} // namespace Ostra
