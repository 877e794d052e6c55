/*
 * Checks path finding, ray casts and agent movement on small grid meshes whose answers can be
 * worked out by hand. AddGrid builds the floor and can leave cells out, most often the hole
 * described by InHole, which forces paths round it. The mesh is global state reached through
 * static calls, so the tests run in an engine fixture, which also supplies RunFrames and the log.
 * CalculatePath returns true when a path was found, even a partial one, whereas Raycast returns
 * true when the way is blocked.
 */
#include "platform/NavMesh.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace {

using namespace Ostra;

// Unit squares over x and z in [0, size), two up-facing triangles each, leaving out the cells
// the filter refuses; heights from the function.
int AddGrid(
    int size, const std::function<bool(int, int)>& keep,
    const std::function<float(float, float)>& height = [](float, float) { return 0.0f; }) {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int i = 0; i < size; ++i)
        for (int j = 0; j < size; ++j) {
            if (!keep(i, j)) continue;
            // Each cell adds its own four vertices, so neighbours share positions but not indices.
            // The mesh has to join them by position for a path to leave a cell.
            const int base = static_cast<int>(vertices.size());
            for (const auto& [dx, dz] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const float x = static_cast<float>(i + dx), z = static_cast<float>(j + dz);
                vertices.emplace_back(x, height(x, z), z);
            }
            // With corners in the order (0,0), (1,0), (0,1), (1,1), the triangles 0-2-1 and 1-2-3
            // are wound so that their cross products point to +y; another order would turn them
            // face down.
            triangles.insert(triangles.end(), {base, base + 2, base + 1, base + 1, base + 2, base + 3});
        }
    return NavMesh::AddTriangles(vertices, triangles);
}

// Cells are named by their lower corner, so this leaves out the area from x = 4 to 6 and z = 3 to
// 7.
bool InHole(int i, int j) {
    return i >= 4 && i < 6 && j >= 3 && j < 7;
}

// An empty path or a single corner has length 0, as the loop starts at the second corner.
float PathLength(const std::vector<Vector3>& corners) {
    float length = 0.0f;
    for (size_t i = 1; i < corners.size(); ++i)
        length += Vector3::Distance(corners[i - 1], corners[i]);
    return length;
}

class NavMeshes : public KelTest::EngineTest {};

TEST_F(NavMeshes, PathGoesRoundAnObstacleByItsCorners) {
    AddGrid(10, [](int i, int j) { return !InHole(i, j); });
    NavMeshPath path;
    // Passing below the hole along z = 3 costs about 3.16 + 2 + 3.61 = 8.77, against about 9.85
    // above it along z = 7, so only the lower route is the shortest.
    ASSERT_TRUE(NavMesh::CalculatePath({1.0f, 0.2f, 4.0f}, {9.0f, 0.0f, 5.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathComplete);
    ASSERT_EQ(path.corners.size(), 4u);
    EXPECT_EQ(path.corners.front(), Vector3(1.0f, 0.0f, 4.0f)); // the start taken onto the mesh
    EXPECT_EQ(path.corners[1], Vector3(4.0f, 0.0f, 3.0f));
    EXPECT_EQ(path.corners[2], Vector3(6.0f, 0.0f, 3.0f));
    EXPECT_EQ(path.corners.back(), Vector3(9.0f, 0.0f, 5.0f));
    // Every leg stays on the mesh.
    for (size_t i = 1; i < path.corners.size(); ++i) {
        NavMeshHit hit;
        // False means nothing blocks the leg. The middle one runs right along the edge of the
        // hole, which must not count as leaving the mesh.
        EXPECT_FALSE(NavMesh::Raycast(path.corners[i - 1], path.corners[i], hit)) << "leg " << i;
    }
}

TEST_F(NavMeshes, StraightPathWhenNothingIsInTheWay) {
    AddGrid(10, [](int i, int j) { return !InHole(i, j); });
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.0f, 1.0f}, {9.5f, 0.0f, 1.5f}, path));
    // The line stays below the hole, which starts at z = 3. Only start and end remain, although
    // many triangles are crossed.
    ASSERT_EQ(path.corners.size(), 2u);
    EXPECT_NEAR(PathLength(path.corners), Vector3::Distance({0.5f, 0, 1}, {9.5f, 0, 1.5f}), 1e-4f);
    // Along the edges between the rows, from one outer corner to the other.
    ASSERT_TRUE(NavMesh::CalculatePath({0.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 1.0f}, path));
    EXPECT_EQ(path.corners, (std::vector<Vector3>{{0.0f, 0.0f, 1.0f}, {10.0f, 0.0f, 1.0f}}));
}

TEST_F(NavMeshes, EndsOffTheMeshFailUntilSampled) {
    AddGrid(10, [](int, int) { return true; });
    NavMeshPath path;
    // Filled beforehand so that the check below proves a failed search clears old corners.
    path.corners = {Vector3::one()};
    EXPECT_FALSE(NavMesh::CalculatePath({-2.0f, 0.0f, 5.0f}, {5.0f, 0.0f, 5.0f}, path));
    EXPECT_TRUE(path.corners.empty());
    EXPECT_EQ(path.status, NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(NavMesh::CalculatePath({5.0f, 3.0f, 5.0f}, {5.0f, 0.0f, 6.0f}, path)) << "too high above";

    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::SamplePosition({-2.0f, 0.0f, 5.0f}, hit, 1.5f));
    EXPECT_FALSE(hit.hit);
    // The nearest mesh point is 2 away, so a radius of 1.5 misses it and 2.5 finds it. The sampled
    // position can then serve as a path start.
    ASSERT_TRUE(NavMesh::SamplePosition({-2.0f, 0.0f, 5.0f}, hit, 2.5f));
    EXPECT_EQ(hit.position, Vector3(0.0f, 0.0f, 5.0f));
    EXPECT_FLOAT_EQ(hit.distance, 2.0f);
    EXPECT_TRUE(NavMesh::CalculatePath(hit.position, {5.0f, 0.0f, 5.0f}, path));
}

TEST_F(NavMeshes, UnreachableTargetGivesAPartialPath) {
    // Two islands: x < 4 and x >= 6.
    AddGrid(10, [](int i, int) { return i < 4 || i >= 6; });
    NavMeshPath path;
    // Both ends are on the mesh but on different islands. The search still succeeds, with a
    // partial status, and ends at the reachable point closest to the target, on the edge x = 4.
    ASSERT_TRUE(NavMesh::CalculatePath({1.0f, 0.0f, 5.0f}, {8.0f, 0.0f, 5.0f}, path));
    EXPECT_EQ(path.status, NavMeshPathStatus::PathPartial);
    EXPECT_EQ(path.corners.back(), Vector3(4.0f, 0.0f, 5.0f));
}

TEST_F(NavMeshes, RaycastStopsAtTheOuterEdge) {
    AddGrid(10, [](int i, int j) { return !InHole(i, j); });
    NavMeshHit hit;
    ASSERT_TRUE(NavMesh::Raycast({1.0f, 0.0f, 5.0f}, {9.0f, 0.0f, 5.0f}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_EQ(hit.position, Vector3(4.0f, 0.0f, 5.0f));
    EXPECT_EQ(hit.normal, Vector3(1.0f, 0.0f, 0.0f));
    // Measured from the ray's start at x = 1 to the hole at x = 4.
    EXPECT_FLOAT_EQ(hit.distance, 3.0f);

    EXPECT_FALSE(NavMesh::Raycast({1.0f, 0.0f, 1.5f}, {9.0f, 0.0f, 2.5f}, hit));
    // The same hit is reused from the blocked ray, so the flag has to be reset; an unblocked ray
    // reports its end as position.
    EXPECT_FALSE(hit.hit);
    EXPECT_EQ(hit.position, Vector3(9.0f, 0.0f, 2.5f));

    ASSERT_TRUE(NavMesh::Raycast({1.0f, 0.0f, 1.0f}, {12.0f, 0.0f, 1.0f}, hit));
    EXPECT_EQ(hit.position, Vector3(10.0f, 0.0f, 1.0f));

    // Along a diagonal through the grid's corners: into the hole at its corner (4, 4).
    ASSERT_TRUE(NavMesh::Raycast({1.0f, 0.0f, 1.0f}, {9.0f, 0.0f, 9.0f}, hit));
    EXPECT_EQ(hit.position, Vector3(4.0f, 0.0f, 4.0f));
    // The same diagonal, ending before the hole: passing exactly through grid corners such as (2,
    // 2) does not block a ray.
    EXPECT_FALSE(NavMesh::Raycast({1.0f, 0.0f, 1.0f}, {3.0f, 0.0f, 3.0f}, hit));

    // Points far off or not numbers are simply off the mesh.
    NavMeshPath far;
    EXPECT_FALSE(NavMesh::CalculatePath({1e30f, 0.0f, -1e30f}, {1.0f, 0.0f, 1.0f}, far));
    EXPECT_FALSE(NavMesh::CalculatePath({std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f},
                                        {1.0f, 0.0f, 1.0f}, far));

    // A source off the mesh is blocked where it stands, with no position.
    ASSERT_TRUE(NavMesh::Raycast({-5.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 1.0f}, hit));
    // The reused hit must not keep the position of an earlier ray.
    EXPECT_EQ(hit.position, Vector3::zero());
}

TEST_F(NavMeshes, CornersFollowTheHeightOfTheMesh) {
    // A floor rising by 0.5 per unit towards +x.
    AddGrid(
        6, [](int, int) { return true; }, [](float x, float) { return 0.5f * x; });
    NavMeshPath path;
    ASSERT_TRUE(NavMesh::CalculatePath({0.5f, 0.25f, 1.0f}, {5.5f, 2.75f, 4.0f}, path));
    EXPECT_NEAR(path.corners.back().y, 2.75f, 1e-4f);
    NavMeshHit hit;
    // The target is given at height 0, well below the slope, yet the ray is not blocked: it
    // follows the surface and reports the mesh height at x = 3, which is 1.5.
    EXPECT_FALSE(NavMesh::Raycast({0.5f, 0.25f, 1.0f}, {3.0f, 0.0f, 1.0f}, hit));
    EXPECT_NEAR(hit.position.y, 1.5f, 1e-4f);
}

TEST_F(NavMeshes, PiecesJoinAtSharedEdgesAndCanBeRemoved) {
    const int left = AddGrid(10, [](int i, int) { return i < 5; });
    AddGrid(10, [](int i, int) { return i >= 5; });
    // Each half has 5 * 10 cells with two triangles each.
    EXPECT_EQ(NavMesh::triangleCount(), 200);
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::Raycast({1.0f, 0.0f, 5.0f}, {9.0f, 0.0f, 5.0f}, hit)) << "welded at x = 5";
    // Takes the handle that AddTriangles returned and removes that piece alone; the path's start
    // is then off the mesh.
    NavMesh::RemoveTriangles(left);
    EXPECT_EQ(NavMesh::triangleCount(), 100);
    NavMeshPath path;
    EXPECT_FALSE(NavMesh::CalculatePath({1.0f, 0.0f, 5.0f}, {9.0f, 0.0f, 5.0f}, path));
    Engine::Reset();
    EXPECT_EQ(NavMesh::triangleCount(), 0) << "a fresh world has no mesh";
}

TEST_F(NavMeshes, BadTrianglesAreRefused) {
    // Three kinds of bad input: an index past the last vertex, an index count that is not a
    // multiple of three, and a coordinate that is not a number. Each is refused with one error and
    // the handle 0.
    EXPECT_EQ(NavMesh::AddTriangles({Vector3::zero(), Vector3::one()}, {0, 1, 2}), 0);
    EXPECT_EQ(NavMesh::AddTriangles({Vector3::zero(), Vector3::one()}, {0, 1}), 0);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(NavMesh::AddTriangles({Vector3::zero(), Vector3::one(), {nan, 0.0f, 0.0f}}, {0, 1, 2}), 0);
    EXPECT_EQ(log.Count(LogType::Error), 3);
    // A sliver joins nothing and is not walked on.
    NavMesh::AddTriangles({Vector3::zero(), Vector3::one(), Vector3::one() * 2.0f}, {0, 1, 2});
    EXPECT_EQ(NavMesh::triangleCount(), 0);
}

TEST_F(NavMeshes, AgentWalksItsPathAndWarps) {
    AddGrid(10, [](int i, int j) { return !InHole(i, j); });
    SceneObject* object = SceneObject::Create("Walker");
    object->transform().SetPosition({1.0f, 0.0f, 4.0f});
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->speed = 2.0f;
    EXPECT_TRUE(agent->isOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({9.0f, 0.0f, 5.0f}));
    EXPECT_EQ(agent->destination(), Vector3(9.0f, 0.0f, 5.0f));
    // The agent lists only the corners still ahead, so its own position is left out: three here,
    // where CalculatePath gives four for the same ends.
    EXPECT_EQ(agent->pathCorners().size(), 3u);
    EXPECT_NEAR(agent->remainingDistance(),
                Vector3::Distance({1, 0, 4}, {4, 0, 3}) + 2.0f + Vector3::Distance({6, 0, 3}, {9, 0, 5}),
                1e-4f);
    RunFrames(1, 0.5f);
    // Speed 2 for half a second is one unit along the first leg.
    EXPECT_NEAR(Vector3::Distance(object->transform().position(), {1, 0, 4}), 1.0f, 1e-4f);
    // About 7.77 units remain and ten frames allow 10, so the agent arrives with time to spare and
    // must stop on the target.
    RunFrames(10, 0.5f);
    EXPECT_EQ(object->transform().position(), Vector3(9.0f, 0.0f, 5.0f));
    EXPECT_FALSE(agent->hasPath());

    EXPECT_FALSE(agent->Warp({20.0f, 0.0f, 20.0f}));
    // Warping puts the agent onto the mesh, so the height of 0.4 becomes 0. A spot with no mesh
    // nearby is refused.
    EXPECT_TRUE(agent->Warp({2.0f, 0.4f, 2.0f}));
    EXPECT_EQ(object->transform().position(), Vector3(2.0f, 0.0f, 2.0f));
    object->transform().SetPosition({20.0f, 0.0f, 0.0f});
    EXPECT_FALSE(agent->isOnNavMesh());
    // The destination is valid, but the agent was moved off the mesh through its transform and has
    // no place to start from.
    EXPECT_FALSE(agent->SetDestination({5.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(NavMeshes, AgentStopsShortByItsStoppingDistance) {
    AddGrid(10, [](int, int) { return true; });
    SceneObject* object = SceneObject::Create("Walker");
    object->transform().SetPosition({1.0f, 0.0f, 1.0f});
    auto* agent = object->AddComponent<NavMeshAgent>();
    agent->speed = 1.0f;
    agent->stoppingDistance = 2.0f;
    agent->SetDestination({8.0f, 0.0f, 1.0f});
    // Stopping 2 short of x = 8 means walking from 1 to 6. That takes 5 seconds at speed 1,
    // exactly these 20 frames, so fewer would leave the agent on its way.
    RunFrames(20, 0.25f);
    EXPECT_FALSE(agent->hasPath());
    EXPECT_NEAR(object->transform().position().x, 6.0f, 1e-4f);
}

} // namespace
