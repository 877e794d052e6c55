/*
 * Checks routes and lines of sight on 2D polygon floors, both by asking the navigation engine
 * directly and by letting characters walk. A test starts a scene with a floor, takes the polygon
 * engine from the navigation manager, asks for a route and compares it node by node; the route
 * leaves out the start and ends with the target. StartOn fills the fixture's shared pointers and
 * its copy of the floor, while tests that need more objects in the scene call Start2D themselves
 * and set what they use. The last two tests replay a fixed stream of random numbers against
 * tables, so there the number and order of draws are part of the expected result.
 */
#include "tests/characters/CharactersFixture.h"
#include "tests/characters/WavyFloor.h"

#include "characters/NPC.h"
#include "characters/NavigationEngine_PolygonCollider.h"
#include "characters/NavigationManager.h"
#include "characters/NavigationMesh.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "platform/Collider2D.h"
#include "platform/Polygon2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector2;
using Ostra::Vector3;

// The corner at (4, 4) is the only one that points into the floor, so it is where routes between
// the two arms have to turn.
const Ostra::Path2D lShape = {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}};
const Ostra::Path2D square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
// Lies wholly inside square and is given as a second path of the same floor, which makes it a
// hole. Both run counterclockwise, so it is the nesting and not the winding that marks the hole.
const Ostra::Path2D desk = {{4, 4}, {6, 4}, {6, 6}, {4, 6}};

class Pathfinding : public CharactersTest {
protected:
    // Sets manager, engine and floor together, and has to run before Route or ExpectOnFloor. The
    // paths are taken by value and copied into the lambda, so a braced list at the call is enough.
    void StartOn(std::vector<Ostra::Path2D> paths) {
        Start2D([paths] { MakeFloor(paths); });
        manager = Kel::KickStarter::navigationManager();
        ASSERT_NE(manager, nullptr);
        // The cast gives null both for no engine and for an engine of another class, so the
        // assertion below covers the two cases.
        engine = dynamic_cast<Kel::NavigationEngine_PolygonCollider*>(manager->navigationEngine.get());
        ASSERT_NE(engine, nullptr);
        floor = paths;
    }

    // Both ends get depth 0 and the null stands for no asking character; a test that cares about
    // depth or about who asks calls the engine itself.
    std::vector<Vector3> Route(Vector2 from, Vector2 to) {
        return engine->GetPointsArray(Vector3(from.x, from.y, 0.0f), Vector3(to.x, to.y, 0.0f), nullptr);
    }

    // Every leg, sampled finely, stays on the floor polygon (its edges count as floor).
    void ExpectOnFloor(Vector2 from, const std::vector<Vector3>& route) {
        // A route does not contain its own start, so the first leg has to be measured from the
        // point that was asked for.
        Vector2 previous = from;
        for (const Vector3& node : route) {
            const Vector2 next(node);
            // Samples 1 to 99 lie strictly between the ends of the leg; the nodes themselves are
            // not tested here.
            for (int k = 1; k < 100; ++k) {
                const Vector2 p = previous + (next - previous) * (static_cast<float>(k) / 100.0f);
                Ostra::Shape2D shape;
                shape.paths = floor;
                // The limit is a squared distance, so 1e-4 means within 0.01 of the outline. Legs
                // often run along an edge or touch a corner, where rounding can put a sample on
                // either side.
                const bool nearEdge =
                    (Ostra::Polygon2D::ClosestOutlinePoint(shape, p) - p).sqrMagnitude() < 1e-4f;
                EXPECT_TRUE(Ostra::Polygon2D::Contains(floor, p) || nearEdge)
                    << "leg " << previous.ToString() << " -> " << next.ToString() << " leaves the floor at "
                    << p.ToString();
            }
            previous = next;
        }
    }

    // Stays null in tests that call Start2D directly.
    Kel::NavigationManager* manager = nullptr;
    // Borrowed from the manager, which holds the engine; after a reset that replaces or drops the
    // engine this pointer must not be used.
    Kel::NavigationEngine_PolygonCollider* engine = nullptr;
    // The same paths the scene was built from, kept for checks against the polygon and for looking
    // up vertices. Empty unless StartOn was called.
    std::vector<Ostra::Path2D> floor;
};

TEST_F(Pathfinding, TheSceneMakesThePolygonEngineAndKeepsItOnReset) {
    StartOn({lShape});
    EXPECT_TRUE(manager->Is2D());
    EXPECT_EQ(engine->GetTemplateName(), "NavMesh2D");
    EXPECT_FLOAT_EQ(engine->SearchRadius(), 0.02f);
    EXPECT_FLOAT_EQ(engine->SearchStep(), 0.04f);
    // The pointers are compared, not just the class, so building a fresh engine of the same kind
    // would fail the test.
    manager->ResetEngine();
    EXPECT_EQ(manager->navigationEngine.get(), engine)
        << "an engine of the right class is kept with its caches";
}

// Two failures with different outcomes: an empty class name warns and leaves the old engine in
// place, while a name that matches no class leaves the manager with none.
TEST_F(Pathfinding, EngineChoiceFollowsTheMethodAndReportsAMissingCustomClass) {
    StartOn({lShape});
    auto* scene = Kel::KickStarter::sceneSettings();
    scene->navigationMethod = Kel::Kel_NavigationMethod::Custom;
    scene->customNavigationClass = "";
    manager->ResetEngine();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Could not initialise navigation - a custom script must be "
                             "assigned if the Pathfinding method is set to Custom."));
    EXPECT_EQ(manager->navigationEngine.get(), engine) << "the previous engine stays";
    scene->customNavigationClass = "NavigationEngine_NoSuchThing";
    manager->ResetEngine();
    // The manager has let go of the engine here, so the route below is asked of the manager and
    // not through the fixture's pointer.
    EXPECT_EQ(manager->navigationEngine, nullptr);
    EXPECT_EQ(manager->GetPointsArray(Vector3(), Vector3(3, 3, 0), nullptr),
              std::vector<Vector3>{Vector3(3, 3, 0)})
        << "without an engine the route is the target alone";
}

TEST_F(Pathfinding, ATargetInPlainSightIsTheWholeRouteWithItsOwnDepth) {
    StartOn({lShape});
    // x runs from 1 to 3 while y runs from 1 to 8, so the leg stays in the arm that is 4 wide and
    // needs no turn. The target's depth of 5 must come back unchanged.
    const auto route = engine->GetPointsArray(Vector3(1, 1, 0), Vector3(3, 8, 5), nullptr);
    EXPECT_EQ(route, std::vector<Vector3>{Vector3(3, 8, 5)});
}

TEST_F(Pathfinding, AcrossAnLShapedFloorTheRouteTurnsAtTheInnerCorner) {
    StartOn({lShape});
    // The straight line keeps x + y = 10 and passes (5, 5), which is off the floor, so the route
    // has to bend at (4, 4).
    const auto route = Route({8, 2}, {2, 8});
    EXPECT_EQ(route, (std::vector<Vector3>{Vector3(4, 4, 0), Vector3(2, 8, 0)}));
    ExpectOnFloor({8, 2}, route);
}

TEST_F(Pathfinding, TheRouteGoesAroundAHole) {
    StartOn({square, desk});
    // The straight line at y = 5 runs through the desk. Going by y = 4 or by y = 6 is equally
    // long, so the test fixes the number of nodes and the last one but not the side.
    const auto route = Route({1, 5}, {9, 5});
    ASSERT_EQ(route.size(), 3u);
    EXPECT_EQ(route.back(), Vector3(9, 5, 0));
    // The corners a route turns at lie on the desk's outline, where Contains may answer either
    // way; nodes with a coordinate of 4 or 6 are therefore let through, and only one in the desk's
    // interior fails.
    for (const Vector3& node : route)
        EXPECT_FALSE(Ostra::Polygon2D::Contains(std::vector<Ostra::Path2D>{desk}, Vector2(node)) &&
                     !(node.x == 4 || node.x == 6 || node.y == 4 || node.y == 6))
            << node.ToString();
    ExpectOnFloor({1, 5}, route);
}

TEST_F(Pathfinding, ATapCorrectedOntoAVertexKeepsTheCachedGraphAligned) {
    StartOn({lShape});
    // Off the floor beyond the outer corner (10, 4): the nearest outline sample is that vertex.
    const auto route = Route({1, 9}, {10.5f, 4.5f});
    // The route ends at the corrected point and not at the tap. A straight leg from (1, 9) to (10,
    // 4) would be at y = 7.33 when x = 4, off the floor, hence the turn; the last leg then runs
    // along the edge y = 4, which counts as clear.
    EXPECT_EQ(route, (std::vector<Vector3>{Vector3(4, 4, 0), Vector3(10, 4, 0)}));
    ExpectOnFloor({1, 9}, route);
    // The same request again, from the cache, gives the same route.
    EXPECT_EQ(Route({1, 9}, {10.5f, 4.5f}), route);
}

// A start that coincides with a floor vertex must neither block the search nor show up again as a
// turn.
TEST_F(Pathfinding, AStartOnAVertexIsAPointOfTheRoute) {
    StartOn({lShape});
    const auto route = Route({4, 4}, {2, 8});
    EXPECT_EQ(route, std::vector<Vector3>{Vector3(2, 8, 0)});
    // Straight from (10, 4) to (0, 10) would pass (4, 7.6), above the inner corner, so there is
    // one turn, and the start vertex itself is not listed.
    const auto around = Route({10, 4}, {0, 10});
    EXPECT_EQ(around, (std::vector<Vector3>{Vector3(4, 4, 0), Vector3(0, 10, 0)}));
}

TEST_F(Pathfinding, AnUnreachableTargetWarnsAndIsTheRouteAlone) {
    // Two separate squares with a gap from x = 4 to x = 6, so no chain of clear legs joins them.
    StartOn({{{0, 0}, {4, 0}, {4, 4}, {0, 4}}, {{6, 0}, {10, 0}, {10, 4}, {6, 4}}});
    // Both ends are floor vertices and the first 4 units follow an edge; the last 2 cross the gap,
    // and that alone must make the leg unclear.
    EXPECT_FALSE(engine->IsLineClear({0, 4}, {6, 4})) << "along an edge and on across the gap";
    const auto route = Route({1, 1}, {9, 1});
    EXPECT_EQ(route, std::vector<Vector3>{Vector3(9, 1, 0)});
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "Pathfinding error - cannot build spanning tree from (1.00, 1.00) to (9.00, 1.00)"));
}

TEST_F(Pathfinding, ALegBackOntoTheFloorCanEndAtTheOrigin) {
    // The left edge at -0.25 lies between the samples at -0.4 and -0.2, and the leg is 5 long, so
    // a step of 0.04 of its length gives the 0.2 below.
    StartOn({{{-0.25f, -1}, {1, -1}, {1, 1}, {-0.25f, 1}}});
    // Samples every 0.2 from x = -2: the first touching one is at -0.2, the second at 0.
    const auto hit = engine->GetLineIntersect({-2, 0}, {3, 0});
    // The answer is an optional so that a hit at (0, 0) can be told from no hit; testing the point
    // against zero would mix them up.
    ASSERT_TRUE(hit.has_value()) << "the origin is a real answer";
    EXPECT_NEAR(hit->x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->y, 0.0f, 1e-4f);
    EXPECT_FALSE(engine->GetLineIntersect({-9, 5}, {-5, 5}).has_value()) << "no floor along the leg";
}

// One scene is asked three times, with the guard standing, asking for himself and moving. The last
// two answers also show that the hole cut for the first request does not linger in the floor.
TEST_F(Pathfinding, AStandingCharacterIsWalkedRound) {
    Kel::NPC* guard = nullptr;
    Start2D([&guard] {
        MakeFloor({square})->characterEvasion = Kel::CharacterEvasion::OnlyStationaryCharacters;
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Guard");
        object->transform().SetPosition(Vector3(5, 5, 0));
        object->AddComponent<Ostra::CircleCollider2D>()->SetRadius(1.0f);
        guard = object->AddComponent<Kel::NPC>();
    });
    engine = dynamic_cast<Kel::NavigationEngine_PolygonCollider*>(
        Kel::KickStarter::navigationManager()->navigationEngine.get());
    ASSERT_NE(engine, nullptr);
    const auto route = engine->GetPointsArray(Vector3(1, 5, 0), Vector3(9, 5, 0), nullptr);
    // The hole reaches 1 from the guard's centre at (5, 5), so a single corner at (5, 6) or (5, 4)
    // and then the target are enough. Both ways are equally long, which is why the check below
    // takes the absolute value.
    ASSERT_EQ(route.size(), 2u) << "round the top or bottom corner of the guard's diamond";
    EXPECT_NEAR(std::fabs(route[0].y - 5.0f), 1.0f, 1e-4f);
    EXPECT_NEAR(route[0].x, 5.0f, 1e-4f);
    EXPECT_TRUE(guard->GetComponent<Ostra::CircleCollider2D>()->isTrigger())
        << "the guard no longer blocks the floor";
    EXPECT_EQ(engine->GetPointsArray(Vector3(1, 5, 0), Vector3(9, 5, 0), guard),
              std::vector<Vector3>{Vector3(9, 5, 0)})
        << "the character asking is not walked round";
    // The mesh evades only stationary characters, so changing the state is enough to take the
    // guard out of the next request.
    guard->charState = Kel::CharState::Move;
    EXPECT_EQ(engine->GetPointsArray(Vector3(1, 5, 0), Vector3(9, 5, 0), nullptr),
              std::vector<Vector3>{Vector3(9, 5, 0)})
        << "a moving character is not walked round";
}

// Character evasion switched off while the game runs, after a walk that cut the floor for it:
// the next walk takes the route of a floor that never had evasion on.
struct EvasionCase {
    // Becomes the end of the test's name through the generator given at the instantiation, so it
    // has to be unique there and made of letters and digits.
    const char* name;
    bool guardInTheWay;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EvasionCase; without it failures would print the raw bytes of the struct.
void PrintTo(const EvasionCase& c, std::ostream* os) {
    *os << c.name;
}

class EvasionSwitchedOff : public Pathfinding, public testing::WithParamInterface<EvasionCase> {};

TEST_P(EvasionSwitchedOff, TheNextWalkTakesTheRouteOfAFloorWithoutEvasion) {
    Kel::NavigationMesh* mesh = nullptr;
    Kel::NPC* walker = nullptr;
    const bool guardInTheWay = GetParam().guardInTheWay;
    Start2D([&] {
        mesh = MakeFloor({lShape});
        mesh->characterEvasion = Kel::CharacterEvasion::OnlyStationaryCharacters;
        Kel::KickStarter::settingsManager()->destinationAccuracy = 1.0f;
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Walker");
        object->transform().SetPosition(Vector3(8, 2, 0));
        walker = object->AddComponent<Kel::NPC>();
        if (guardInTheWay) {
            // On the leg from the walker's start to the inner corner.
            Ostra::SceneObject* guard = Ostra::SceneObject::Create("Guard");
            // Exactly halfway between (8, 2) and (4, 4), so the direct leg to the inner corner is
            // certain to meet the guard.
            guard->transform().SetPosition(Vector3(6, 3, 0));
            guard->AddComponent<Ostra::CircleCollider2D>()->SetRadius(0.5f);
            guard->AddComponent<Kel::NPC>();
        }
    });
    // Sends the walker off, runs frames until it stops and returns the nodes of the path as they
    // were at the start of the walk. A fatal assertion cannot be used in a lambda that returns a
    // value, so the null path is reported first and then replaced by an empty list.
    auto walk = [&](Vector3 target) {
        walker->MoveToPoint(target, false, true);
        EXPECT_NE(walker->GetPath(), nullptr);
        const std::vector<Vector3> nodes =
            walker->GetPath() != nullptr ? walker->GetPath()->nodes : std::vector<Vector3>{};
        // At most 600 frames of 0.02, or 12 seconds of game time, so a walker that never arrives
        // fails the check below instead of hanging the test.
        for (int frame = 0; frame < 600 && walker->IsPathActive(); ++frame)
            RunFrames(1, 0.02f);
        EXPECT_FALSE(walker->IsPathActive());
        EXPECT_LT(Vector3::Distance(walker->transform().position(), target), 0.3f);
        return nodes;
    };

    const std::vector<Vector3> there = walk(Vector3(2, 8, 0));
    // A character's path begins with its own position, unlike the engine's route: start, inner
    // corner and target make 3. Corners of the guard's hole come on top of that.
    ASSERT_GE(there.size(), 3u);
    if (guardInTheWay) {
        EXPECT_GT(there.size(), 3u) << "round the guard, then the inner corner";
    }

    // Changed on the live mesh with no reset of the engine, so the next request has to notice by
    // itself that the holes are no longer wanted.
    mesh->characterEvasion = Kel::CharacterEvasion::None;
    // Read before the second walk because the walker may stop up to 0.3 short of its target, and
    // the new path starts where it really stands.
    const Vector3 from = walker->transform().position();
    const std::vector<Vector3> back = walk(Vector3(8, 2, 0));
    EXPECT_EQ(back, (std::vector<Vector3>{from, Vector3(4, 4, 0), Vector3(8, 2, 0)}))
        << "through the inner corner, the guard no longer walked round";
    // A hole left behind in the floor or a stale graph could cut the walker off, which would show
    // up as this warning.
    EXPECT_FALSE(log.Contains(Ostra::LogType::Warning, "cannot build spanning tree")) << log.Dump();
}

INSTANTIATE_TEST_SUITE_P(Pathfinding, EvasionSwitchedOff,
                         testing::Values(EvasionCase{"NoOneElseOnTheFloor", false},
                                         EvasionCase{"AGuardInTheWay", true}),
                         [](const testing::TestParamInfo<EvasionCase>& info) { return info.param.name; });

// Each query is made with room for one and for two colliders. The returned number is capped by the
// buffer, so the same spot can give 1 and 2.
TEST_F(Pathfinding, OverlapsSeeOnlyTheMeshLayerAndCountUpToTheBuffersSize) {
    Start2D([] {
        MakeFloor({square});
        // A second mesh-layer collider over the floor's corner, and one on another layer.
        Ostra::SceneObject* rug = Ostra::SceneObject::Create("Rug");
        // The rug is given no position and so sits at the origin: (0.25, 0.25) is about 0.35 from
        // its centre, inside both the rug and the floor's corner.
        rug->SetLayer(8);
        rug->AddComponent<Ostra::CircleCollider2D>()->SetRadius(1.0f);
        Ostra::SceneObject* lamp = Ostra::SceneObject::Create("Lamp");
        lamp->transform().SetPosition(Vector3(20, 20, 0));
        lamp->AddComponent<Ostra::CircleCollider2D>()->SetRadius(1.0f);
    });
    engine = dynamic_cast<Kel::NavigationEngine_PolygonCollider*>(
        Kel::KickStarter::navigationManager()->navigationEngine.get());
    ASSERT_NE(engine, nullptr);
    std::array<Ostra::Collider2D*, 1> one{};
    std::array<Ostra::Collider2D*, 2> two{};

    struct Case {
        const char* name;
        Vector2 point;
        float radius;
        int inOne;
        int inTwo;
    };
    // The point (-0.5, 5) is 0.5 from the floor's edge, so a radius of 1 reaches it and one of
    // 0.25 does not.
    const Case circles[] = {
        {"inside the floor", {5, 5}, 0.02f, 1, 1},
        {"off the floor, within reach of its edge", {-0.5f, 5}, 1.0f, 1, 1},
        {"off the floor, out of reach", {-0.5f, 5}, 0.25f, 0, 0},
        {"floor and rug", {0.25f, 0.25f}, 0.02f, 1, 2},
        {"another layer", {20, 20}, 0.5f, 0, 0},
    };
    for (const Case& c : circles) {
        EXPECT_EQ(engine->Perform2DOverlapCircle(c.point, c.radius, one), c.inOne) << c.name;
        EXPECT_EQ(engine->Perform2DOverlapCircle(c.point, c.radius, two), c.inTwo) << c.name;
    }
    // The radius is not used by the point query and is 0 in these rows.
    const Case points[] = {
        {"inside the floor", {5, 5}, 0, 1, 1},
        {"off the floor", {-0.5f, 5}, 0, 0, 0},
        {"floor and rug", {0.25f, 0.25f}, 0, 1, 2},
        {"another layer", {20, 20}, 0, 0, 0},
    };
    for (const Case& c : points) {
        EXPECT_EQ(engine->Perform2DOverlapPoint(c.point, one), c.inOne) << c.name;
        EXPECT_EQ(engine->Perform2DOverlapPoint(c.point, two), c.inTwo) << c.name;
    }
}

TEST_F(Pathfinding, ACharactersHoleHasItsCornersAlongTheCompassInOrder) {
    using E = Kel::NavigationEngine_PolygonCollider;
    struct Case {
        Kel::CharacterEvasionPoints points;
        std::vector<Vector2> directions;
    };
    // The corners run clockwise from (0, 1). The values are rounded to two places and must stay
    // so: with 0.7071 in place of 0.71 a radius of 2 would shift a corner by about 0.006, far
    // above the tolerance of 1e-5.
    const Case cases[] = {
        {Kel::CharacterEvasionPoints::Four, {{0, 1}, {1, 0}, {0, -1}, {-1, 0}}},
        {Kel::CharacterEvasionPoints::Eight,
         {{0, 1},
          {0.71f, 0.71f},
          {1, 0},
          {0.71f, -0.71f},
          {0, -1},
          {-0.71f, -0.71f},
          {-1, 0},
          {-0.71f, 0.71f}}},
        {Kel::CharacterEvasionPoints::Sixteen,
         {{0, 1},
          {0.37f, 0.93f},
          {0.71f, 0.71f},
          {0.93f, 0.37f},
          {1, 0},
          {0.93f, -0.37f},
          {0.71f, -0.71f},
          {0.37f, -0.93f},
          {0, -1},
          {-0.37f, -0.93f},
          {-0.71f, -0.71f},
          {-0.93f, -0.37f},
          {-1, 0},
          {-0.93f, 0.37f},
          {-0.71f, 0.71f},
          {-0.37f, 0.93f}}},
    };
    // Compares the engine's constants with the sixteen-corner row, which is found by its index, so
    // that row has to stay third in the table.
    EXPECT_EQ((std::vector<Vector2>{E::dir_n, E::dir_nne, E::dir_ne, E::dir_nee, E::dir_e, E::dir_see,
                                    E::dir_se, E::dir_sse, E::dir_s, E::dir_ssw, E::dir_sw, E::dir_sww,
                                    E::dir_w, E::dir_nww, E::dir_nw, E::dir_nnw}),
              cases[2].directions);
    Kel::NavigationMesh* mesh = nullptr;
    Start2D([&mesh] {
        mesh = MakeFloor({square});
        mesh->characterEvasion = Kel::CharacterEvasion::OnlyStationaryCharacters;
        mesh->characterEvasionYScale = 0.5f;
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Guard");
        object->transform().SetPosition(Vector3(5, 5, 0));
        object->AddComponent<Ostra::CircleCollider2D>()->SetRadius(2.0f);
        object->AddComponent<Kel::NPC>();
    });
    engine = dynamic_cast<E*>(Kel::KickStarter::navigationManager()->navigationEngine.get());
    ASSERT_NE(engine, nullptr);
    for (const Case& c : cases) {
        mesh->characterEvasionPoints = c.points;
        // Called for its side effect of cutting the hole into the mesh's polygon; the route itself
        // is not looked at.
        engine->GetPointsArray(Vector3(1, 5, 0), Vector3(9, 5, 0), nullptr);
        auto* polygon = mesh->GetComponent<Ostra::PolygonCollider2D>();
        // Path 0 is the floor and path 1 the guard's hole. Finding two paths in each round shows
        // that the previous hole was replaced and not added to.
        ASSERT_EQ(polygon->pathCount(), 2);
        const std::vector<Vector2> hole = polygon->GetPath(1);
        ASSERT_EQ(hole.size(), c.directions.size());
        for (size_t i = 0; i < hole.size(); ++i) {
            // Centre 5, radius 2, and the y part halved by the mesh's scale: (0, 1) gives (5, 6)
            // and (0.71, 0.71) gives (6.42, 5.71).
            const Vector2 expected(5 + 2 * c.directions[i].x, 5 + 0.5f * 2 * c.directions[i].y);
            EXPECT_NEAR(hole[i].x, expected.x, 1e-5f) << i;
            EXPECT_NEAR(hole[i].y, expected.y, 1e-5f) << i;
        }
    }
}

TEST_F(Pathfinding, DijkstraPrefersTheLowerIndexAmongEqualDistances) {
    // 0 - 2 - 1 and 0 - 3 - 1 are equally long; node 2 is reached first.
    const std::vector<float> weight = {-1, -1, 1, 1, -1, -1, 1, 1, 1, 1, -1, -1, 1, 1, -1, -1};
    const auto precede = Kel::NavigationEngine_PolygonCollider::buildSpanningTree(0, 1, weight);
    // One entry per node. The path is then read backwards from the target, so it comes out as
    // target, middle node, start.
    ASSERT_EQ(precede.size(), 4u);
    EXPECT_EQ(Kel::NavigationEngine_PolygonCollider::getShortestPath(0, 1, precede),
              (std::vector<int>{1, 2, 0}));
    // Two nodes with no leg between them: an unreachable target gives an empty tree, not a partial
    // one.
    const std::vector<float> cut = {-1, -1, -1, -1};
    EXPECT_TRUE(Kel::NavigationEngine_PolygonCollider::buildSpanningTree(0, 1, cut).empty());
}

TEST_F(Pathfinding, ACharacterWalksTheRouteAroundTheHole) {
    Kel::NPC* walker = nullptr;
    Start2D([&walker] {
        MakeFloor({square, desk});
        Kel::KickStarter::settingsManager()->destinationAccuracy = 1.0f;
        Ostra::SceneObject* object = Ostra::SceneObject::Create("Walker");
        object->transform().SetPosition(Vector3(1, 5, 0));
        walker = object->AddComponent<Kel::NPC>();
    });
    walker->MoveToPoint(Vector3(9, 5, 0), false, true);
    ASSERT_NE(walker->GetPath(), nullptr);
    EXPECT_EQ(walker->GetPath()->nodes.size(), 4u) << "the start, two corners and the target";
    // The position is checked after each frame, because a walker that cut through the desk could
    // still end at the right place.
    for (int frame = 0; frame < 400 && walker->IsPathActive(); ++frame) {
        RunFrames(1, 0.02f);
        const Vector2 p(walker->transform().position());
        // A node counts as reached 0.1 away, so corners are cut by at most that.
        EXPECT_FALSE(p.x > 4.1f && p.x < 5.9f && p.y > 4.1f && p.y < 5.9f)
            << "inside the desk at " << p.ToString();
    }
    EXPECT_FALSE(walker->IsPathActive());
    EXPECT_LT(Vector3::Distance(walker->transform().position(), Vector3(9, 5, 0)), 0.3f);
}

// A floor collider destroyed while the mesh is in use leaves the mesh's list; routes use the rest.
TEST_F(Pathfinding, ADestroyedFloorColliderLeavesTheMesh) {
    const Ostra::Path2D farSquare = {{20, 0}, {30, 0}, {30, 10}, {20, 10}};
    Start2D([&] {
        // This pointer is local to the scene setup, so the test fetches the mesh again from the
        // scene settings afterwards.
        Kel::NavigationMesh* mesh = MakeFloor({square});
        auto* second = mesh->sceneObject().AddComponent<Ostra::PolygonCollider2D>();
        second->SetPath(0, farSquare);
        second->SetIsTrigger(true);
    });
    engine = dynamic_cast<Kel::NavigationEngine_PolygonCollider*>(
        Kel::KickStarter::navigationManager()->navigationEngine.get());
    ASSERT_NE(engine, nullptr);
    Kel::NavigationMesh* mesh = Kel::KickStarter::sceneSettings()->navMesh.Get();
    ASSERT_EQ(mesh->PolygonCollider2Ds().size(), 2u);
    EXPECT_EQ(Route({1, 1}, {9, 9}), std::vector<Vector3>{Vector3(9, 9, 0)});
    // Only a difference from this value is asked for later, not a particular step.
    const int before = mesh->CollidersChangeCount();

    // The front collider is the near square, so what remains is the far one; the frames run
    // afterwards let the mesh take up the change before it is read.
    Ostra::DestroyImmediate(mesh->PolygonCollider2Ds().front());
    RunFrames(2);
    ASSERT_EQ(mesh->PolygonCollider2Ds().size(), 1u);
    EXPECT_NE(mesh->CollidersChangeCount(), before);
    // The far square is now the first floor.
    EXPECT_EQ(Route({21, 1}, {29, 9}), std::vector<Vector3>{Vector3(29, 9, 0)});
}

// Routes between random points of a large floor, each given by the floor vertices it turns at, as
// the search found them before it was made faster: ties between twin routes must break the same way.
TEST_F(Pathfinding, RoutesOnAWavyFloorTurnAtTheSameVertices) {
    StartOn(WavyFloor());
    // The paths are joined in floor order, and the position in this list is the number used in the
    // table. Reordering the paths or vertices of the floor would invalidate the numbers.
    std::vector<Vector2> vertices;
    for (const Ostra::Path2D& path : floor)
        vertices.insert(vertices.end(), path.begin(), path.end());
    // The vertex indices, in the order of the floor's paths, of each route's turns: ten routes a
    // line, separated by "; ".
    const char* const table[] = {
        "160 168 193; 168 174; ; ; ; ; ; ; ; 176",
        "; 178 188; ; 172; ; 162; 173 183; 194; ; ",
        "199; ; 179; ; 181 185; 166; 171; ; 194; 181 195",
        "; 194; 186; 181 191 193; 179; ; ; ; 178 184 190 196; ",
        "; ; 184; ; 160 198; 176; 176 182; 165; 183 185 195; 186",
        "; 181 195; 176 182; 180; 183; 185 195; ; ; 176 182; 169 179",
        "; 189 199 198; 188; ; 182; ; ; 171; ; ",
        "; 170 180; 167; ; 178 184; 170; ; 161 171; ; ",
        "; 181; ; ; ; ; 198; 182; ; ",
        "176 182; 183 185; 191 193; 187; 181 191; ; 176 182; 173; 185; 173 183 193",
        "164; ; ; ; 173 183 185; 191 193; ; ; 171; 180",
        "; ; ; 170 180; 191 193; 186; 172; 181; 179; ",
        "176 182; 173; 181 185; 171; 182 188; ; 163 162 168 190; ; 187; ",
        "; 173 183 185; ; ; 162 168 182 188; 182 188 189; ; 193; ; 181 191",
        "163; ; ; 170; 166 172; ; ; 169; 179; ",
        "; 164; ; ; 199; 194; ; ; 186 196; 178",
        "; ; ; 198; 181 191; 167 193; ; ; 170 176; 179 178 184",
        "180; 183; 191 193; 191; 176; ; 176 180; 186; 167 169; ",
        "; ; 180; 186 196; 181 187; ; ; 170 176 182 188; 173 183; ",
        "; 180; 172; 165; ; ; 163; 175 177; 177 187; 176",
        "173 183; 177; 193; 178 182; ; ; 178; ; 171; ",
        "180; 170 176; 178; ; ; ; 167 169; ; ; ",
        "; 180; ; 177 187; ; 167; ; 168 174; ; ",
        "181 191 193; 167 169; 173 177; 164; 175 174 180; ; 171 170 176; 165 175 185; ; ",
        "175 177; 178; 166; 177; 167 177 187; ; ; 170 176 190; ; 168",
    };
    std::vector<std::string> expected;
    // Splits a line at "; ", keeping empty entries, which stand for routes with no turn. The loop
    // tests to and not from: in a line that ends in "; " from reaches the line's size while to is
    // still 2 short, so one more empty entry is stored and the line still yields its ten.
    for (const std::string line : table)
        for (size_t from = 0, to = 0; to < line.size(); from = to + 2) {
            to = std::min(line.find("; ", from), line.size());
            expected.push_back(line.substr(from, to - from));
        }
    std::mt19937 random(20261228u);
    // Takes 24 random bits, which a float holds exactly, over 2^24, a fraction from 0 to just
    // below 1. The standard fixes the output of mt19937 but not that of its distributions, so
    // doing this by hand draws the same points with any library.
    auto coordinate = [&random](float low, float high) {
        return low + (high - low) * static_cast<float>(random() >> 8) / static_cast<float>(1u << 24);
    };
    // From the left half to the right, so that most routes pass the holes.
    auto pointOnFloor = [&](float left, float right) {
        while (true) {
            // x is drawn in a statement of its own because the order in which constructor
            // arguments are evaluated is unspecified; drawing both inside the call could swap the
            // coordinates between compilers.
            const float x = coordinate(left, right);
            const Vector2 p(x, coordinate(-11.0f, 11.0f));
            if (Ostra::Polygon2D::Contains(floor, p)) return p;
        }
    };
    std::vector<std::pair<Vector2, Vector2>> requests = {{{-16.0f, 1.5f}, {16.0f, 1.5f}}};
    while (requests.size() < expected.size()) {
        // Drawn before the call below for the same reason: the start has to use up its random
        // numbers before the target does.
        const Vector2 from = pointOnFloor(-21.0f, 0.0f);
        requests.emplace_back(from, pointOnFloor(0.0f, 21.0f));
    }
    for (size_t i = 0; i < requests.size(); ++i) {
        const auto& [from, to] = requests[i];
        const std::vector<Vector3> route = Route(from, to);
        ASSERT_FALSE(route.empty());
        std::string turns;
        // The last node is the target and not a turn. Writing k + 1 on the left avoids subtracting
        // from an unsigned size.
        for (size_t k = 0; k + 1 < route.size(); ++k) {
            // Turns are exact copies of floor vertices, so plain equality finds them. A node that
            // is no vertex gives the size of the list, an index no vertex has, and so fails the
            // comparison.
            const auto found = std::find(vertices.begin(), vertices.end(), Vector2(route[k]));
            turns += (k > 0 ? " " : "") + std::to_string(found - vertices.begin());
        }
        EXPECT_EQ(turns, expected[i]) << "from " << from.ToString() << " to " << to.ToString();
        EXPECT_EQ(Vector2(route.back()), to);
    }
}

// Whether legs from random points of the large floor, to random points on or off it and to its
// vertices, are clear, as the line test found them before it was made faster.
TEST_F(Pathfinding, LinesOfSightOnAWavyFloorAreTheSame) {
    StartOn(WavyFloor());
    std::vector<Vector2> vertices;
    for (const Ostra::Path2D& path : floor)
        vertices.insert(vertices.end(), path.begin(), path.end());
    // '1' for a clear leg, in the order drawn.
    const char* const table[] = {
        "011010100010010010110000100111001010001000011000100000001011",
        "100000101100101010100000001010001001101010001010011111001101",
        "001010000100010000001100101101001010000010001010101011001000",
        "101010100010010010011000100000001011100101101000000010100000",
        "100110001110101110101000001000111100100000010010000100000011",
    };
    std::string expected;
    for (const char* line : table)
        expected += line;
    std::mt19937 random(1228u);
    auto coordinate = [&random](float low, float high) {
        return low + (high - low) * static_cast<float>(random() >> 8) / static_cast<float>(1u << 24);
    };
    std::string clear;
    while (clear.size() < expected.size()) {
        const float x = coordinate(-21.0f, 21.0f);
        const Vector2 from(x, coordinate(-11.0f, 11.0f));
        // A start off the floor adds no digit, so it uses up two draws but does not disturb the
        // alternation below, which goes by the number of digits so far.
        if (!Ostra::Polygon2D::Contains(floor, from)) continue;
        // Drawn for the odd legs too, although they overwrite it, so leaving the draw out there
        // would shift the legs that follow. Even legs keep the vertex, which tests lines that end
        // exactly on the outline.
        Vector2 to = vertices[random() % vertices.size()];
        if (clear.size() % 2 == 1) {
            // The range goes 2 beyond that of the starts on each side, so some of these targets
            // lie off the floor.
            to.x = coordinate(-23.0f, 23.0f);
            to.y = coordinate(-13.0f, 13.0f);
        }
        clear += engine->IsLineClear(from, to) ? '1' : '0';
    }
    EXPECT_EQ(clear, expected);
}

} // namespace
} // namespace KelTest
