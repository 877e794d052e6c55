/*
 * Runs the actions that send a character to a marker or along a path, and checks arrival, time
 * limits, turning, skipping and copying. Small builders place the markers and paths, and a frame
 * is run before an action uses them. Tests that care about the first answer call AssignValues and
 * then Run or Skip themselves, while those about the whole walk use RunAction. Positions are
 * compared within a tolerance, and facings are first flattened to the ground and normalised.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actionlists/JsonAction.h"
#include "actions/ActionCharAnim.h"
#include "actions/ActionCharMove.h"
#include "actions/ActionCharPathFind.h"
#include "actions/ActionCharRender.h"
#include "characters/AnimEngine.h"
#include "characters/Marker.h"
#include "characters/NPC.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "characters/Paths.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

// The rotation matters to actions that turn the character on arrival. The default of zero makes
// the marker face along positive z.
Kel::Marker* MakeMarker(Vector3 position, Vector3 euler = {}) {
    auto* object = Ostra::SceneObject::Create("Marker");
    object->transform().SetPosition(position);
    object->transform().SetEulerAngles(euler);
    return object->AddComponent<Kel::Marker>();
}

Kel::Paths* MakePath(const std::vector<Vector3>& nodes, Kel::Kel_PathType type) {
    auto* object = Ostra::SceneObject::Create("Path");
    // An empty path has no first node to read, so its object stays where it was created.
    if (!nodes.empty()) object->transform().SetPosition(nodes.front());
    auto* path = object->AddComponent<Kel::Paths>();
    path->nodes = nodes;
    path->pathType = type;
    return path;
}

// A route finder that finds no way at all.
class NoRoute : public Kel::NavigationEngine {
public:
    std::string_view TypeName() const override { return "NoRoute"; }
    // An empty list means that there is no route, and the arguments are ignored so that every
    // request fails in the same way.
    std::vector<Vector3> GetPointsArray(Vector3, Vector3, Kel::Char*) override { return {}; }
};

// Measures the straight distance between the points, so the tolerance is a radius and not a limit
// for each axis.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) {
    return Vector3::Distance(a, b) < tolerance;
}

// Drops the height before normalising, so a tilt does not count: (3, 5, 4) becomes (0.6, 0, 0.8).
// A vector that points straight up or down has no heading left to compare.
Vector3 Flat(Vector3 v) {
    return Vector3(v.x, 0.0f, v.z).normalized();
}

class CharacterActions : public WorldActionsTest {};

TEST_F(CharacterActions, MoveToPointFinishesAtOnceWithinTheThreshold) {
    StartRoom();
    struct Case {
        float accuracy;
        float distance;
        bool moves;
    };
    // At full accuracy 0.09 counts as arrived and 0.2 does not. Lowering the accuracy to 0.8
    // widens the threshold enough to take in 0.25.
    const std::vector<Case> cases = {{1.0f, 0.09f, false}, {1.0f, 0.2f, true}, {0.8f, 0.25f, false}};
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Rows ten units apart keep each case clear of the characters before it, one of which is
        // still walking.
        const float row = 10.0f * static_cast<float>(i);
        Kel::NPC* npc = MakeNPC("Constable", {0.0f, 0.0f, row});
        Kel::Marker* marker = MakeMarker({c.distance, 0.0f, row});
        RunFrames(1);
        settings->destinationAccuracy = c.accuracy;
        auto action =
            Kel::ActionCharPathFind::CreateNew(npc, marker, Kel::PathSpeed::Walk, false, true, false);
        action->AssignValues(nullptr);
        const float wait = action->Run();
        // A wait of zero means that the action is done, and it must agree with whether the
        // character has a path.
        EXPECT_EQ(wait != 0.0f, c.moves) << c.accuracy << " at " << c.distance;
        EXPECT_EQ(npc->IsPathActive(), c.moves) << c.accuracy << " at " << c.distance;
    }
}

TEST_F(CharacterActions, MoveToPointTimeLimitTeleportsToTheDestination) {
    StartRoom();
    Kel::NPC* npc = MakeNPC("Constable", {});
    // Far enough away that the time limit ends the walk and not the arrival.
    Kel::Marker* marker = MakeMarker({100.0f, 0.0f, 0.0f});
    RunFrames(1);
    auto action = Kel::ActionCharPathFind::CreateNew(npc, marker, Kel::PathSpeed::Walk, false, true, false);
    action->doTimeLimit = true;
    const int frames = RunAction(*action);
    // maxTime is left at its default, which this shows to be ten seconds, or 500 frames.
    EXPECT_NEAR(frames * 0.02f, 10.0f, 0.1f);
    EXPECT_TRUE(Near(npc->Transform().position(), marker->Position())) << npc->Transform().position().x;
    EXPECT_FALSE(npc->IsPathActive());
    // The action was not told to turn afterwards, so the character keeps facing the way it was
    // going, along positive x.
    EXPECT_TRUE(Near(Flat(npc->TransformForward()), Vector3(1.0f, 0.0f, 0.0f), 0.01f));
}

TEST_F(CharacterActions, MoveToPointTurnsToTheMarkerAfterArriving) {
    StartRoom();
    Kel::NPC* npc = MakeNPC("Constable", {});
    // Half a turn makes the marker face negative z. The walk goes along positive x, so that facing
    // can come only from the turn at the end.
    Kel::Marker* marker = MakeMarker({2.0f, 0.0f, 0.0f}, {0.0f, 180.0f, 0.0f});
    RunFrames(1);
    auto action = Kel::ActionCharPathFind::CreateNew(npc, marker, Kel::PathSpeed::Walk, false, true, true);
    RunAction(*action);
    EXPECT_FALSE(action->isRunning);
    // The walk may stop inside the arrival threshold, so this tolerance is wider than the one used
    // after a teleport.
    EXPECT_TRUE(Near(npc->Transform().position(), marker->Position(), 0.2f));
    EXPECT_TRUE(Near(Flat(npc->TransformForward()), Vector3(0.0f, 0.0f, -1.0f), 0.05f));
}

TEST_F(CharacterActions, MoveToPointSkipWithoutARouteStaysAndStillTurns) {
    StartRoom();
    Kel::NPC* npc = MakeNPC("Constable", {1.0f, 0.0f, 1.0f});
    Kel::Marker* marker = MakeMarker({5.0f, 0.0f, 0.0f}, {0.0f, 90.0f, 0.0f});
    RunFrames(1);
    // The manager takes ownership, and from here on its requests for a route come back empty.
    Kel::KickStarter::navigationManager()->navigationEngine = std::make_unique<NoRoute>();
    auto action = Kel::ActionCharPathFind::CreateNew(npc, marker, Kel::PathSpeed::Walk, true, true, true);
    action->AssignValues(nullptr);
    action->Skip();
    // Without a route the skip has no end point to jump to, so the character stays, yet it still
    // takes the marker's heading of 90 degrees, positive x.
    EXPECT_TRUE(Near(npc->Transform().position(), {1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(Near(Flat(npc->TransformForward()), Vector3(1.0f, 0.0f, 0.0f), 0.01f));
}

TEST_F(CharacterActions, MoveAlongPathWaitsOnlyOnLinearPaths) {
    StartRoom();
    Kel::NPC* npc = MakeNPC("Constable", {});
    Kel::Paths* loop = MakePath({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}}, Kel::Kel_PathType::Loop);
    Kel::Paths* line = MakePath({{0, 0, 0}, {3, 0, 0}}, Kel::Kel_PathType::ForwardOnly);
    RunFrames(1);

    auto onLoop = Kel::ActionCharMove::CreateNew_NewPath(npc, loop);
    onLoop->willWait = true;
    onLoop->AssignValues(nullptr);
    // A loop has no end to wait for, so the action returns at once and clears its own willWait.
    EXPECT_EQ(onLoop->Run(), 0.0f);
    EXPECT_FALSE(onLoop->willWait);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Cannot pause while character moves along a linear path"));
    EXPECT_EQ(npc->GetPath(), loop);

    auto onLine = Kel::ActionCharMove::CreateNew_NewPath(npc, line);
    onLine->willWait = true;
    // Ten frames are 0.2 seconds, too short to walk the three units, so the action must still be
    // waiting.
    StartAction(*onLine, 10);
    EXPECT_TRUE(onLine->isRunning) << "still walking the line";
    RunAction(*onLine);
    EXPECT_FALSE(onLine->isRunning);
    // Reaching the end of the line also takes the path off the character.
    EXPECT_NE(npc->GetPath(), line);
}

TEST_F(CharacterActions, TeleportToTheStartOfAReverseOnlyPath) {
    StartRoom();
    struct Case {
        std::vector<Vector3> nodes;
        Vector3 position;
        Vector3 facing;
    };
    const Vector3 start(0.0f, 0.0f, -9.0f);
    // The start of a reverse-only path is its last node. With no nodes the character stays put,
    // and with two it moves but keeps its heading. With three it also turns towards the node
    // before: from (4, 0, 4) to (0, 0, 4) is negative x.
    const std::vector<Case> cases = {
        {{}, start, {0, 0, 1}},
        {{{0, 0, 0}, {4, 0, 0}}, {4, 0, 0}, {0, 0, 1}},
        {{{0, 0, 0}, {0, 0, 4}, {4, 0, 4}}, {4, 0, 4}, {-1, 0, 0}},
    };
    for (const Case& c : cases) {
        Kel::NPC* npc = MakeNPC("Constable", start);
        Kel::Paths* path = MakePath(c.nodes, Kel::Kel_PathType::ReverseOnly);
        RunFrames(1);
        auto action = Kel::ActionCharMove::CreateNew_NewPath(npc, path, true);
        action->AssignValues(nullptr);
        action->Run();
        EXPECT_TRUE(Near(npc->Transform().position(), c.position)) << c.nodes.size() << " nodes";
        EXPECT_TRUE(Near(Flat(npc->TransformForward()), c.facing, 0.01f)) << c.nodes.size() << " nodes";
        // Ends the walk before the next case makes another character.
        npc->EndPath();
    }
}

TEST_F(CharacterActions, JsonCopyKeepsTheSettings) {
    StartRoom();
    Kel::NPC* npc = MakeNPC("Constable", {});
    Kel::Marker* marker = MakeMarker({3.0f, 0.0f, 0.0f});
    auto action = Kel::ActionCharPathFind::CreateNew(npc, marker, Kel::PathSpeed::Run, false, true, true);
    action->maxTime = 4.5f;
    auto copy = std::dynamic_pointer_cast<Kel::ActionCharPathFind>(Kel::JsonAction::CreateCopy(action.get()));
    // The cast gives null if the copy is of another class, and the checks below would then read
    // through a null pointer.
    ASSERT_NE(copy, nullptr);
    // Links to scene objects must lead to the same marker and character, not to duplicates of
    // them.
    EXPECT_EQ(copy->marker.Get(), marker);
    EXPECT_EQ(copy->charToMove.Get(), npc);
    EXPECT_EQ(copy->speed, Kel::PathSpeed::Run);
    EXPECT_FALSE(copy->pathFind);
    EXPECT_TRUE(copy->faceAfter);
    EXPECT_EQ(copy->maxTime, 4.5f);
}

} // namespace
} // namespace KelTest
