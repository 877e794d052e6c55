/*
 * Runs two navigation engines against small floors with known corners, so routes can be compared
 * point by point. One engine searches the vertices of a mesh collider and tests straight lines
 * between them; the other asks the platform's own navigation mesh, here a square floor with a
 * hole. Each fixture builds its floor and selects its method inside the setup callback, and the
 * engine is fetched once the scene has started. Some tests call the engine directly, others let a
 * character or a navigation agent walk the result. Refusals and setup mistakes are checked through
 * the log.
 */
#include "tests/characters/Characters3DFixture.h"

#include "characters/NPC.h"
#include "characters/NavMeshAgentIntegration.h"
#include "characters/NavMeshSegment.h"
#include "characters/NavigationEngine_meshCollider.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/Collider.h"
#include "platform/Mesh.h"
#include "platform/NavMesh.h"
#include "platform/Random.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

// Opposite corners in x and z, with one height for the whole rectangle. Keep x0 below x1 and z0
// below z1, or the triangles made from it turn face down.
struct Rect {
    float x0, z0, x1, z1, y;
};

// Up-facing rectangles, two triangles each, as one mesh.
std::shared_ptr<Ostra::Mesh> Floor(const std::vector<Rect>& rects) {
    auto mesh = std::make_shared<Ostra::Mesh>("Floor");
    for (const Rect& r : rects) {
        // Index of this rectangle's first vertex: 0 for the first rectangle, 4 for the second,
        // whose triangles are then 4, 6, 5 and 5, 6, 7. Rectangles share no vertices, so where two
        // meet, the same corner can occur twice in the mesh.
        const int base = static_cast<int>(mesh->vertices.size());
        mesh->vertices.insert(mesh->vertices.end(),
                              {{r.x0, r.y, r.z0}, {r.x1, r.y, r.z0}, {r.x0, r.y, r.z1}, {r.x1, r.y, r.z1}});
        mesh->triangles.insert(mesh->triangles.end(),
                               {base, base + 2, base + 1, base + 1, base + 2, base + 3});
    }
    return mesh;
}

// A corridor along x at floor height 0 and, across its far end, a landing one step (0.25) up
// leading away along z: an L the straight line from one arm to the other leaves.
const std::vector<Rect> lFloor = {{0.0f, 0.0f, 10.0f, 2.0f, 0.0f}, {8.0f, 1.5f, 10.0f, 10.0f, 0.25f}};

class MeshColliderNavigation : public Characters3DTest {
protected:
    // Builds the floor object and makes it the scene's mesh before the scene starts. The extra
    // callback runs last in the same setup, so obstacles it makes are there from the beginning.
    // With no rectangles the collider gets an empty mesh, which a test can replace later.
    Kel::NavigationEngine_meshCollider* Start(const std::vector<Rect>& rects,
                                              std::function<void()> extra = {}) {
        Start3D([rects, extra] {
            auto* object = Ostra::SceneObject::Create("Floor");
            object->AddComponent<Ostra::MeshCollider>()->SetSharedMesh(Floor(rects));
            auto* mesh = object->AddComponent<Kel::NavigationMesh>();
            auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            scene->navigationMethod = Kel::Kel_NavigationMethod::meshCollider;
            scene->navMesh = mesh;
            if (extra) extra();
        });
        return Engine();
    }
    // Gives null when the scene runs another engine, so a wrong setup shows up in the first test's
    // assertion.
    static Kel::NavigationEngine_meshCollider* Engine() {
        return dynamic_cast<Kel::NavigationEngine_meshCollider*>(
            Kel::KickStarter::navigationManager()->navigationEngine.get());
    }
};

TEST_F(MeshColliderNavigation, ARouteOverTheStepTurnsAtTheLandingsCorner) {
    auto* engine = Start(lFloor);
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(Ostra::FindObjectOfType<Kel::NavigationMesh>()->sceneObject().layer(), 8)
        << "on the mesh layer";

    // The straight line between these points leaves the L: halfway along, at (5, 5), there is no
    // floor.
    const Vector3 start(1.0f, 0.0f, 1.0f), target(9.0f, 0.25f, 9.0f);
    EXPECT_FALSE(engine->IsLineClear(start, target, false));
    const auto route = engine->GetPointsArray(start, target, nullptr);
    ASSERT_EQ(route.size(), 2u);
    // The landing overlaps the end of the corridor between z = 1.5 and 2, so this corner can be
    // reached from below and sees the whole landing. The route leaves out the start and ends with
    // the target itself.
    EXPECT_EQ(route[0], Vector3(8.0f, 0.25f, 1.5f)) << "the landing's nearest corner";
    EXPECT_EQ(route[1], target);
    EXPECT_FALSE(engine->pathFailed);
    // Each leg is clear by itself, although the direct line was not.
    EXPECT_TRUE(engine->IsLineClear(start, route[0], false));
    EXPECT_TRUE(engine->IsLineClear(route[0], route[1], false));

    // A character walks it and ends on the landing.
    Kel::NPC* walker = nullptr;
    auto* object = Ostra::SceneObject::Create("Walker");
    object->transform().SetPosition(start);
    walker = object->AddComponent<Kel::NPC>();
    RunFrames(1);
    walker->MoveToPoint(target, false, true);
    RunFrames(600);
    EXPECT_EQ(walker->charState, Kel::CharState::Idle);
    // Only x and z are compared, so the height at which the walker stands plays no part.
    EXPECT_LT(Ostra::Vector2::Distance({walker->transform().position().x, walker->transform().position().z},
                                       {target.x, target.z}),
              0.25f)
        << "stopped on the landing, within the destination accuracy";
}

TEST_F(MeshColliderNavigation, EndsAreTakenOntoTheMesh) {
    auto* engine = Start(lFloor);
    // Above the mesh: kept as it is; off it: the nearest mesh vertex.
    EXPECT_EQ(engine->GetNearestToMesh({3.0f, 0.7f, 1.0f}), Vector3(3.0f, 0.7f, 1.0f));
    EXPECT_EQ(engine->GetNearestToMesh({-1.0f, 0.0f, 2.5f}), Vector3(0.0f, 0.0f, 2.0f));

    // Both above the mesh with a clear line: the target alone.
    const auto straight = engine->GetPointsArray({1.0f, 0.0f, 1.0f}, {7.0f, 0.0f, 0.5f}, nullptr);
    EXPECT_EQ(straight, std::vector<Vector3>{Vector3(7.0f, 0.0f, 0.5f)});

    // A start off the mesh walks from its nearest vertex.
    const auto fromOff = engine->GetPointsArray({-1.0f, 0.0f, -1.0f}, {5.0f, 0.0f, 1.0f}, nullptr);
    // The vertex is a node of the route here, unlike a start on the mesh, because the character
    // must first walk to it.
    ASSERT_EQ(fromOff.size(), 2u);
    EXPECT_EQ(fromOff[0], Vector3(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(fromOff[1], Vector3(5.0f, 0.0f, 1.0f));
}

TEST_F(MeshColliderNavigation, ATargetWhoseNearestPointIsTheStartGivesTheTargetItself) {
    // A fan around a centre vertex, so the start can sit on a vertex inside the mesh.
    auto* engine = Start({});
    auto mesh = std::make_shared<Ostra::Mesh>("Fan");
    // Vertex 0 is the centre and the other four are the corners, so every triangle has the centre
    // as a corner.
    mesh->vertices = {{5, 0, 1}, {0, 0, 0}, {10, 0, 0}, {10, 0, 2}, {0, 0, 2}};
    mesh->triangles = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 1, 4};
    Ostra::FindObjectOfType<Kel::NavigationMesh>()->GetComponent<Ostra::MeshCollider>()->SetSharedMesh(mesh);
    // Straight below the centre, so the centre is its nearest vertex. That is also the start, and
    // a route to it would have no length, so the target comes back as it was given.
    const Vector3 below(5.0f, -200.0f, 1.0f);
    EXPECT_EQ(engine->GetPointsArray({5.0f, 0.0f, 1.0f}, below, nullptr), std::vector<Vector3>{below});
}

TEST_F(MeshColliderNavigation, AnObstacleOnTheMeshEndsTheRouteWhereItBegins) {
    auto* engine = Start({{0.0f, 0.0f, 10.0f, 2.0f, 0.0f}}, [] {
        auto* crate = Ostra::SceneObject::Create("Crate");
        crate->SetLayer(8);
        // With a size of 1 x 1 x 4 the crate covers x from 5 to 6 and z from -1 to 3, wider than
        // the floor, so there is no way round it. It sits on layer 8, the layer of the mesh, which
        // makes it count in the mesh checks.
        crate->transform().SetPosition({5.5f, 0.5f, 1.0f});
        crate->AddComponent<Ostra::BoxCollider>()->SetSize({1.0f, 1.0f, 4.0f});
    });
    const Vector3 start(1.0f, 0.0f, 1.0f), target(9.0f, 0.0f, 1.0f);
    ASSERT_TRUE(engine->GetLineBreak(start, target).has_value());
    EXPECT_FALSE(engine->GetLineBreak(start, {4.0f, 0.0f, 1.0f}).has_value()) << "none before it";
    const auto route = engine->GetPointsArray(start, target, nullptr);
    ASSERT_EQ(route.size(), 1u);
    EXPECT_GE(route[0].x, 5.0f) << "the first sample above the crate";
    EXPECT_LT(route[0].x, 5.1f);
}

TEST_F(MeshColliderNavigation, ABreakAtTheOriginIsStillABreak) {
    auto* engine = Start({{0.0f, 0.0f, 10.0f, 2.0f, 0.0f}}, [] {
        auto* crate = Ostra::SceneObject::Create("Crate");
        crate->SetLayer(8);
        // The crate reaches 0.25 to each side of the origin, so the very first point of the line
        // is already on it.
        crate->transform().SetPosition({0.0f, 0.25f, 0.0f});
        crate->AddComponent<Ostra::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
    });
    const auto lineBreak = engine->GetLineBreak(Vector3::zero(), {3.0f, 0.0f, 1.0f});
    // The result is optional, so a break at (0, 0, 0) can be told apart from no break; a plain
    // zero vector could not do that.
    ASSERT_TRUE(lineBreak.has_value());
    EXPECT_EQ(*lineBreak, Vector3::zero());
}

TEST_F(MeshColliderNavigation, VertexSearchPrefersTheShorterWayAndKeepsTheFirstOfATie) {
    auto* engine = Start(lFloor);
    // A vertex already on the path is refused so that the search does not return to it. With an
    // empty path there is nothing to repeat.
    EXPECT_TRUE(Kel::NavigationEngine_meshCollider::IsVertexImperfect({1, 0, 1}, {{0, 0, 0}, {1, 0, 1}}));
    EXPECT_FALSE(Kel::NavigationEngine_meshCollider::IsVertexImperfect({1, 0, 1}, {}));
    // The length covers the path so far, the step to the vertex and the rest to the target: 3
    // along the path, 4 from (3, 0, 0) to (3, 0, 4), then 5 from there to (6, 0, 8).
    EXPECT_FLOAT_EQ(
        Kel::NavigationEngine_meshCollider::GetPathLength({{0, 0, 0}, {3, 0, 0}}, {3, 0, 4}, {6, 0, 8}),
        3.0f + 4.0f + 5.0f);
    // This result starts with the start and leaves out the target, the opposite of what
    // GetPointsArray returns.
    const auto path = engine->FindComplexPath({1.0f, 0.0f, 1.0f}, {9.0f, 0.25f, 9.0f}, false);
    ASSERT_EQ(path.size(), 2u);
    EXPECT_EQ(path[1], Vector3(8.0f, 0.25f, 1.5f));

    // Two ways round, through a connector at either end: of the two equally long first legs the
    // corner met first (the left one, earlier in the mesh) stays chosen.
    auto* mesh = Ostra::FindObjectOfType<Kel::NavigationMesh>();
    // Two floors joined by a narrow strip at each end. From (5, 1) the inner corners (1, 2) and
    // (9, 2) are both about 4.12 away, and each has 5 more to the target at (5, 5), so only their
    // order in the mesh can decide.
    mesh->GetComponent<Ostra::MeshCollider>()->SetSharedMesh(Floor({{0.0f, 0.0f, 10.0f, 2.0f, 0.0f},
                                                                    {0.0f, 4.0f, 10.0f, 6.0f, 0.0f},
                                                                    {0.0f, 2.0f, 1.0f, 4.0f, 0.0f},
                                                                    {9.0f, 2.0f, 10.0f, 4.0f, 0.0f}}));
    const auto tie = engine->FindComplexPath({5.0f, 0.0f, 1.0f}, {5.0f, 0.0f, 5.0f}, false);
    ASSERT_GE(tie.size(), 2u);
    EXPECT_EQ(tie[1], Vector3(1.0f, 0.0f, 2.0f));
    EXPECT_FALSE(engine->pathFailed);
}

// One round of the vertex search: the vertices offered in order, and the one kept.
struct Offer {
    // The length is compared first: a vertex has to be strictly shorter than the one kept to
    // replace it.
    float length;
    bool seesTarget;
};
struct RoundCase {
    const char* name;
    std::vector<Offer> offers;
    // Index into the offers. The test also uses it as the x coordinate of the offered vertex, so
    // the position kept tells which offer won.
    int chosen;
    bool seesTarget;
};

TEST_F(MeshColliderNavigation, ARoundKeepsTheShortestAndASeeingChoiceIgnoresBlindVertices) {
    // Seeing the target never makes up for a longer way, but once a seeing vertex is kept, blind
    // ones no longer count, however short. In the last row 10 is kept, 16 is passed over and must
    // not mark the choice as seeing, and 8 then wins by being shorter.
    const RoundCase cases[] = {
        {"a longer seeing vertex leaves a shorter blind one", {{10, false}, {16, true}}, 0, false},
        {"a shorter seeing vertex replaces a blind one", {{16, false}, {10, true}}, 1, true},
        {"a shorter blind vertex is ignored after a seeing one", {{16, true}, {10, false}}, 0, true},
        {"a shorter seeing vertex replaces a seeing one", {{16, true}, {10, true}}, 1, true},
        {"a shorter blind vertex replaces a blind one", {{16, false}, {10, false}}, 1, false},
        {"a seeing tie keeps the first", {{10, true}, {10, true}}, 0, true},
        {"a blind tie keeps the first", {{10, false}, {10, false}}, 0, false},
        {"a seeing vertex as long as the blind choice leaves it", {{10, false}, {10, true}}, 0, false},
        {"after a longer seeing vertex is passed over, a shorter one counts",
         {{10, false}, {16, true}, {8, true}},
         2,
         true},
    };
    for (const RoundCase& c : cases) {
        Kel::NavMeshVertexChoice choice;
        for (size_t i = 0; i < c.offers.size(); ++i)
            choice.Offer(Vector3(static_cast<float>(i), 0.0f, 0.0f), c.offers[i].length,
                         c.offers[i].seesTarget);
        ASSERT_TRUE(choice.vertex.has_value()) << c.name;
        EXPECT_EQ(*choice.vertex, Vector3(static_cast<float>(c.chosen), 0.0f, 0.0f)) << c.name;
        // Position, length and sight must change together. A length left over from an earlier
        // offer would spoil the comparison with the next one.
        EXPECT_FLOAT_EQ(choice.length, c.offers[static_cast<size_t>(c.chosen)].length) << c.name;
        EXPECT_EQ(choice.seesTarget, c.seesTarget) << c.name;
    }
    EXPECT_FALSE(Kel::NavMeshVertexChoice{}.vertex.has_value()) << "nothing offered, nothing chosen";
}

TEST_F(MeshColliderNavigation, AShorterBlindVertexIsNotReplacedByALongerOneThatSeesTheTarget) {
    // Round one from the start: the corner (7, 0, 7) by the crate is the shorter way but does not
    // see the target; (9, 0, 1) sees it round the crate's side but is longer.
    auto* engine = Start({{0.0f, 0.0f, 10.0f, 10.0f, 0.0f}}, [] {
        auto* crate = Ostra::SceneObject::Create("Crate");
        crate->SetLayer(8);
        // The crate covers 7.5 to 8.5 in x and z. It blocks the diagonal from (7, 7) to the target
        // at (9, 9), but not the line along x = 9.
        crate->transform().SetPosition({8.0f, 0.5f, 8.0f});
        crate->AddComponent<Ostra::BoxCollider>()->SetSize({1.0f, 1.0f, 1.0f});
    });
    auto* collider = Ostra::FindObjectOfType<Kel::NavigationMesh>()->GetComponent<Ostra::MeshCollider>();
    auto mesh = Floor({{0.0f, 0.0f, 10.0f, 10.0f, 0.0f}});
    // No triangle uses these two vertices, so the floor keeps its surface and only the search
    // gains two candidates.
    mesh->vertices.insert(mesh->vertices.end(), {{7.0f, 0.0f, 7.0f}, {9.0f, 0.0f, 1.0f}});
    collider->SetSharedMesh(mesh);

    const Vector3 start(1.0f, 0.0f, 1.0f);
    const auto path = engine->FindComplexPath(start, {9.0f, 0.0f, 9.0f}, false);
    // By way of (7, 7) the length is about 8.49 + 2.83 = 11.3, against 8 + 8 = 16 by way of (9,
    // 1), so the first round keeps the blind corner. The next round starts from there and takes
    // (9, 1), which sees the target and ends the search.
    EXPECT_EQ(path, (std::vector<Vector3>{start, {7.0f, 0.0f, 7.0f}, {9.0f, 0.0f, 1.0f}}));
    EXPECT_FALSE(engine->pathFailed);
}

TEST_F(MeshColliderNavigation, AMeshlessColliderWarnsAndRoutesToTheTarget) {
    auto* engine = Start(lFloor);
    auto* mesh = Ostra::FindObjectOfType<Kel::NavigationMesh>();
    auto* collider = mesh->GetComponent<Ostra::MeshCollider>();
    // Takes the mesh away from a running scene. The engine must then cope both when the holes are
    // reset and when a route is asked for.
    collider->SetSharedMesh(nullptr);
    engine->ResetHoles(mesh);
    EXPECT_TRUE(log.Contains("Floor has no MeshCollider mesh."));
    const Vector3 target(3.0f, 0.0f, 3.0f);
    // Without a mesh nothing can be checked, so the route is the bare target, with a message in
    // the log.
    EXPECT_EQ(engine->GetPointsArray({0.0f, 0.0f, 0.0f}, target, nullptr), std::vector<Vector3>{target});
    EXPECT_TRUE(log.Contains("Active NavMesh has no mesh!"));

    // A mesh filter lends its mesh.
    mesh->sceneObject().AddComponent<Ostra::MeshFilter>()->mesh = Floor(lFloor);
    log.Clear();
    // The filter is looked at during this call, which also puts its mesh on the collider; that is
    // why the collider has one again below.
    engine->ResetHoles(mesh);
    EXPECT_TRUE(log.Contains("Floor has no MeshCollider mesh - temporarily using MeshFilter mesh instead."));
    EXPECT_TRUE(collider->sharedMesh());
}

TEST_F(MeshColliderNavigation, TurningOnNeedsTheLayerAndAPointNearStaysOnTheMesh) {
    auto* engine = Start(lFloor);
    // A fixed seed makes the twenty points the same in every run.
    Ostra::Random::InitState(7);
    for (int i = 0; i < 20; ++i) {
        const Vector3 near = engine->GetPointNear({5.0f, 0.0f, 1.0f}, 0.5f, 3.0f);
        EXPECT_LE(Vector3::Distance(near, {5.0f, 0.0f, 1.0f}), 3.0f + 1e-4f);
        // The range of 3 is wider than the corridor, which ends 1 unit away on either side of z =
        // 1, so a point picked by distance alone could fall off the floor.
        EXPECT_TRUE(near.x >= 0.0f && near.x <= 10.0f && near.z >= 0.0f && near.z <= 2.0f) << i;
    }
    // No layer has this name. It is changed after the start, so the message must come from the
    // name being looked up again when the mesh is turned on.
    settings->navMeshLayer = "Walkable";
    engine->TurnOn(Ostra::FindObjectOfType<Kel::NavigationMesh>());
    EXPECT_TRUE(log.Contains("Can't find layer Walkable - please define it in Ostra's Tags Manager"));
}

// The engine's navigation mesh: a 10 x 10 floor with a 2 x 4 pillar in the middle.
class EngineNavigation : public Characters3DTest {
protected:
    // Lays the floor from 1 x 1 cells and hands it to the platform before the scene starts. The
    // pillar is not an object but a hole, made by leaving out cells.
    void StartWithPillar(std::function<void()> extra = {}) {
        Start3D([extra] {
            std::vector<Vector3> vertices;
            std::vector<int> triangles;
            for (int i = 0; i < 10; ++i)
                for (int j = 0; j < 10; ++j) {
                    // Leaves out 2 x 4 = 8 of the 100 cells, which opens a hole from x = 4 to 6
                    // and z = 3 to 7.
                    if (i >= 4 && i < 6 && j >= 3 && j < 7) continue;
                    const int base = static_cast<int>(vertices.size());
                    // Each cell brings its own four corners, so neighbours repeat the vertices on
                    // their shared edge. The order of the corners has to match the index pattern
                    // below.
                    for (const auto& [dx, dz] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
                        vertices.emplace_back(static_cast<float>(i + dx), 0.0f, static_cast<float>(j + dz));
                    triangles.insert(triangles.end(),
                                     {base, base + 2, base + 1, base + 1, base + 2, base + 3});
                }
            Ostra::NavMesh::AddTriangles(vertices, triangles);
            Ostra::FindObjectOfType<Kel::SceneSettings>()->navigationMethod =
                Kel::Kel_NavigationMethod::OstraNavigation;
            if (extra) extra();
        });
    }
    // Returns the base type, so these tests use only what all engines offer and tell the engine by
    // its type name.
    static Kel::NavigationEngine* Engine() {
        return Kel::KickStarter::navigationManager()->navigationEngine.get();
    }
};

TEST_F(EngineNavigation, TheRouteGoesRoundThePillarWithoutTheStart) {
    StartWithPillar();
    ASSERT_EQ(Engine()->TypeName(), "NavigationEngine_OstraNavigation");
    // The first corner is dropped at the start's x and z although its height differs.
    const auto route = Engine()->GetPointsArray({1.0f, 0.6f, 4.0f}, {9.0f, 0.0f, 5.0f}, nullptr);
    // Passing the hole on the z = 3 side takes about 3.16 + 2 + 3.61 = 8.8, while the z = 7 side
    // would take about 9.9.
    EXPECT_EQ(route, (std::vector<Vector3>{{4.0f, 0.0f, 3.0f}, {6.0f, 0.0f, 3.0f}, {9.0f, 0.0f, 5.0f}}));
}

TEST_F(EngineNavigation, EndsOffTheMeshAreSampledOntoIt) {
    StartWithPillar();
    const auto route = Engine()->GetPointsArray({-2.0f, 0.0f, 1.0f}, {12.0f, 0.0f, 1.0f}, nullptr);
    // The target at x = 12 is moved to the edge at x = 10. The start is moved onto the floor as
    // well, but its edge point is not a node of the route, unlike with the mesh collider engine.
    EXPECT_EQ(route, std::vector<Vector3>{Vector3(10.0f, 0.0f, 1.0f)});

    // Two points off the floor and only 0.0005 apart give an empty route and a message, not the
    // target itself.
    EXPECT_TRUE(Engine()->GetPointsArray({-3.0f, 0.0f, 1.0f}, {-3.0005f, 0.0f, 1.0f}, nullptr).empty());
    EXPECT_TRUE(log.Contains("No path could be calculated between ("));
}

TEST_F(EngineNavigation, APointNearStopsAtTheMeshEdge) {
    StartWithPillar();
    Ostra::Random::InitState(3);
    for (int i = 0; i < 20; ++i) {
        const Vector3 near = Engine()->GetPointNear({5.0f, 0.0f, 1.0f}, 1.0f, 4.0f);
        Ostra::NavMeshHit hit;
        // The sampling radius of 0.001 finds the mesh only if the point already lies on it, so
        // this fails for a point in the hole or past the edge.
        EXPECT_TRUE(Ostra::NavMesh::SamplePosition(near, hit, 1e-3f)) << "on the mesh: " << i;
    }
    // The centre is 5 units outside the floor on both axes, and a range of 2 cannot reach it.
    EXPECT_EQ(Engine()->GetPointNear({-5.0f, 0.0f, -5.0f}, 1.0f, 2.0f), Vector3(-5.0f, 0.0f, -5.0f))
        << "from off the mesh: the point itself";
}

TEST_F(EngineNavigation, SegmentsJoinTheNavigationLayerAndMeshesCannotBeTurnedOn) {
    StartWithPillar([] {
        Ostra::SceneObject::Create("Segment")->AddComponent<Kel::NavMeshSegment>();
        Ostra::SceneObject::Create("Pillar")->AddComponent<Kel::StaticObstacle>();
    });
    EXPECT_EQ(Ostra::SceneObject::Find("Segment")->layer(), 8);
    EXPECT_EQ(Ostra::SceneObject::Find("Pillar")->layer(), 8);
    auto* mesh = Ostra::SceneObject::Create("Old")->AddComponent<Kel::NavigationMesh>();
    // This engine has no mesh object to switch on, so the call only logs why it does nothing.
    Engine()->TurnOn(mesh);
    EXPECT_TRUE(
        log.Contains("Cannot enable NavMesh Old as this scene's Navigation Method is Ostra Navigation."));

    settings->navMeshLayer = "Nowhere";
    // The component looks up the layer name when it is added, so one created after the change
    // meets the undefined name while the earlier two keep layer 8.
    Ostra::SceneObject::Create("Late")->AddComponent<Kel::NavMeshSegment>();
    EXPECT_TRUE(log.Contains("No 'NavMesh' layer exists - please define one in the Tags Manager."));
}

TEST_F(EngineNavigation, TheAgentWalksTheCharactersRoute) {
    Kel::NPC* walker = nullptr;
    Ostra::NavMeshAgent* agent = nullptr;
    StartWithPillar([&walker, &agent] {
        auto* object = Ostra::SceneObject::Create("Walker");
        object->transform().SetPosition({1.0f, 0.0f, 4.0f});
        walker = object->AddComponent<Kel::NPC>();
        agent = object->AddComponent<Ostra::NavMeshAgent>();
        // The integration takes this as the walking speed. The checks below see it unchanged while
        // walking and doubled, 3 * 2 = 6, while running.
        agent->speed = 3.0f;
        object->AddComponent<Kel::NavMeshAgentIntegration>();
    });
    RunFrames(1);
    // The agent does the moving and the character only turns. If both moved it, they would work
    // against each other.
    EXPECT_EQ(walker->motionControl, Kel::MotionControl::JustTurning);
    walker->MoveToPoint({9.0f, 0.0f, 5.0f}, false, true);
    RunFrames(1);
    // The agent is sent to one node at a time, so it follows the character's route and not one of
    // its own to the final target.
    EXPECT_EQ(agent->destination(), Vector3(4.0f, 0.0f, 3.0f)) << "the route's next node";
    EXPECT_EQ(agent->speed, 3.0f);
    walker->isRunning = true;
    RunFrames(1);
    EXPECT_EQ(agent->speed, 6.0f) << "twice as fast while running";
    RunFrames(300);
    EXPECT_EQ(walker->transform().position(), Vector3(9.0f, 0.0f, 5.0f));

    walker->Teleport({2.0f, 0.0f, 8.0f});
    // The teleport must also clear the agent's path, or the agent would go on walking from the new
    // place towards the old goal.
    EXPECT_FALSE(agent->hasPath());
    EXPECT_EQ(walker->transform().position(), Vector3(2.0f, 0.0f, 8.0f));
}

TEST_F(EngineNavigation, TheAgentOnlyMovesInCutscenesForADirectlyControlledPlayer) {
    Kel::Player* hero = nullptr;
    Ostra::NavMeshAgent* agent = nullptr;
    StartWithPillar([&hero, &agent] {
        // Set before the player and the integration are created, because the integration chooses
        // its gameplay flag from the movement method.
        Kel::KickStarter::settingsManager()->movementMethod = Kel::MovementMethod::Direct;
        auto* object = Ostra::SceneObject::Create("Hero");
        object->transform().SetPosition({1.0f, 0.0f, 1.0f});
        hero = object->AddComponent<Kel::Player>();
        agent = object->AddComponent<Ostra::NavMeshAgent>();
        object->AddComponent<Kel::NavMeshAgentIntegration>();
    });
    EXPECT_TRUE(hero->GetComponent<Kel::NavMeshAgentIntegration>()->disableDuringGameplay);
    RunFrames(1);
    // With the agent off during play the character has to move itself, hence the automatic motion
    // control instead of just turning.
    EXPECT_FALSE(agent->enabled());
    EXPECT_EQ(hero->motionControl, Kel::MotionControl::Automatic);
}

TEST_F(EngineNavigation, AnIntegrationWithoutACharacterOnlyWarns) {
    Ostra::NavMeshAgent* agent = nullptr;
    StartWithPillar([&agent] {
        auto* object = Ostra::SceneObject::Create("Cart");
        agent = object->AddComponent<Ostra::NavMeshAgent>();
        object->AddComponent<Kel::NavMeshAgentIntegration>();
    });
    // Two frames let the integration update without a character. The agent must be left as it was:
    // enabled and with no path.
    RunFrames(2);
    EXPECT_TRUE(log.Contains("A 'Player' or 'NPC' component must be attached to Cart for the "
                             "NavMeshAgentIntegration script to work."));
    EXPECT_TRUE(agent->enabled());
    EXPECT_FALSE(agent->hasPath());
}

TEST_F(EngineNavigation, TheIntegrationWarnsInAScenePathFindingOtherwise) {
    // Starts the scene directly, without the floor of the fixture, because only the chosen method
    // matters for the warning.
    Start3D([] {
        auto* object = Ostra::SceneObject::Create("Walker");
        object->AddComponent<Kel::NPC>();
        object->AddComponent<Kel::NavMeshAgentIntegration>();
        Ostra::FindObjectOfType<Kel::SceneSettings>()->navigationMethod =
            Kel::Kel_NavigationMethod::meshCollider;
    });
    EXPECT_TRUE(
        log.Contains("For the NavMeshAgentIntegration script to work, your scene's pathfinding method must "
                     "be set to 'Ostra Navigation'"));
}

} // namespace
} // namespace KelTest
