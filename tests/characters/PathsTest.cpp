/*
 * Checks how a route picks its next node, how it is built from points, and how a walking character
 * treats the commands and pauses at its nodes. The first two tests call the route directly. The
 * last two hand a route to an NPC with SetPath and step frames, then read the outcome from the
 * reach-node event, the character's path state and a cutscene that counts its runs.
 */
#include "tests/characters/CharactersFixture.h"

#include "actionlists/ActionList.h"
#include "characters/NPC.h"
#include "characters/Paths.h"
#include "core/EventManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Kel_PathType;
using Ostra::Vector3;

// A scene list that only counts its runs.
class CountingCutscene : public Kel::Cutscene {
public:
    // Starts no actions, so a character that waits for this list finds it not running and goes on.
    void Interact() override { ++runs; }
    int runs = 0;
};

class PathsTest : public CharactersTest {};

TEST_F(PathsTest, NextNodeByPathType) {
    struct Case {
        std::string name;
        Kel_PathType type;
        // The previous node gives the direction of travel: at node 1 of a 3-node ping-pong route,
        // coming from 0 leads to 2 and coming from 2 leads to 0. An expected -1 means that the
        // route ends.
        int nodes, current, prev;
        bool playerControlled;
        Kel_PathType locked;
        int expected;
    };
    const std::vector<Case> cases = {
        {"one node stops", Kel_PathType::Loop, 1, 0, 0, false, Kel_PathType::ForwardOnly, -1},
        {"loop goes on", Kel_PathType::Loop, 3, 1, 0, false, Kel_PathType::ForwardOnly, 2},
        {"loop wraps to 0", Kel_PathType::Loop, 3, 2, 1, false, Kel_PathType::ForwardOnly, 0},
        {"ping-pong forward", Kel_PathType::PingPong, 3, 1, 0, false, Kel_PathType::ForwardOnly, 2},
        {"ping-pong turns at the end", Kel_PathType::PingPong, 3, 2, 1, false, Kel_PathType::ForwardOnly, 1},
        {"ping-pong backwards", Kel_PathType::PingPong, 3, 1, 2, false, Kel_PathType::ForwardOnly, 0},
        {"ping-pong turns at node 0", Kel_PathType::PingPong, 3, 0, 1, false, Kel_PathType::ForwardOnly, 1},
        {"forward only goes on", Kel_PathType::ForwardOnly, 3, 1, 0, false, Kel_PathType::ForwardOnly, 2},
        {"forward only stops after the last", Kel_PathType::ForwardOnly, 3, 2, 1, false,
         Kel_PathType::ForwardOnly, -1},
        {"reverse only steps back", Kel_PathType::ReverseOnly, 3, 2, 2, false, Kel_PathType::ForwardOnly, 1},
        {"reverse only stops after 0", Kel_PathType::ReverseOnly, 3, 0, 1, false, Kel_PathType::ForwardOnly,
         -1},
        {"player on a loop-locked path wraps", Kel_PathType::ForwardOnly, 3, 2, 1, true, Kel_PathType::Loop,
         0},
        {"player on another lock stops", Kel_PathType::ForwardOnly, 3, 2, 1, true, Kel_PathType::PingPong,
         -1},
        {"player reversing wraps to the end", Kel_PathType::ReverseOnly, 3, 0, 1, true, Kel_PathType::Loop,
         2},
    };
    Start2D();
    auto* path = Ostra::SceneObject::Create("Route")->AddComponent<Kel::Paths>();
    for (const Case& c : cases) {
        path->pathType = c.type;
        path->nodes.assign(c.nodes, Vector3());
        EXPECT_EQ(path->GetNextNode(c.current, c.prev, c.playerControlled, c.locked), c.expected) << c.name;
    }
    path->pathType = Kel_PathType::IsRandom;
    // If the pick could return the current node with a chance of one in four, 50 tries would miss
    // it with a chance of 0.75^50, less than one in a million.
    path->nodes.assign(4, Vector3());
    for (int i = 0; i < 50; ++i)
        EXPECT_NE(path->GetNextNode(2, 1, false), 2) << "a random path never repeats the node";
    path->nodes.assign(1, Vector3());
    EXPECT_TRUE(path->WillStopAtNextNode(0));
}

TEST_F(PathsTest, BuildingFromARouteAndSubdividingLegs) {
    Start2D();
    auto* object = Ostra::SceneObject::Create("Route");
    object->transform().SetPosition(Vector3(1, 1, 0));
    auto* path = object->AddComponent<Kel::Paths>();
    path->nodeCommands.resize(2);
    path->pathType = Kel_PathType::Loop;
    // The object's own position, (1, 1, 0), becomes node 0. The first point lies 0.0005 away and
    // is dropped, which leaves one leg of length 3. The commands and the Loop type set above must
    // not survive the build.
    path->BuildNavPath({Vector3(1.0005f, 1, 0), Vector3(4, 1, 0)});
    EXPECT_EQ(path->nodes, (std::vector<Vector3>{Vector3(1, 1, 0), Vector3(4, 1, 0)}))
        << "a first point within 0.001 of the start is not repeated";
    EXPECT_TRUE(path->nodeCommands.empty());
    EXPECT_EQ(path->pathType, Kel_PathType::ForwardOnly);
    EXPECT_FLOAT_EQ(path->GetTotalLength(), 3.0f);

    // A leg of 2.5 with a limit of 1 needs 3 equal parts of about 0.833, hence 4 points with both
    // ends kept.
    const auto split = Kel::Paths::SetMaxDistances({Vector3(0, 0, 0), Vector3(2.5f, 0, 0)}, 1.0f);
    ASSERT_EQ(split.size(), 4u);
    EXPECT_NEAR(split[1].x, 2.5f / 3.0f, 1e-5f);
    EXPECT_NEAR(split[2].x, 5.0f / 3.0f, 1e-5f);
}

TEST_F(PathsTest, NodeCommandsAndPausesAtNodes) {
    Kel::NPC* walker = nullptr;
    Kel::Paths* path = nullptr;
    CountingCutscene* passing = nullptr;
    Start2D([&] {
        walker = Ostra::SceneObject::Create("Guard")->AddComponent<Kel::NPC>();
        auto* route = Ostra::SceneObject::Create("Patrol");
        path = route->AddComponent<Kel::Paths>();
        passing = Ostra::SceneObject::Create("Wave")->AddComponent<CountingCutscene>();
    });
    passing->parameters = {Kel::ActionParameter(0, "Who", Kel::ParameterType::SceneObject)};
    path->nodes = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)};
    path->nodeCommands.resize(2);
    path->nodeCommands[1].cutscene = passing;
    // Parameter 0 of the list receives the object of the character that arrives, so one list can
    // serve several walkers.
    path->nodeCommands[1].parameterID = 0;
    path->nodeCommands[1].pausesCharacter = false;
    path->nodePause = 0.5f;
    std::vector<std::pair<int, float>> reached;
    Kel::EventManager::OnCharacterReachNode.Add(
        [&reached](Kel::Char*, Kel::Paths*, int node) { reached.emplace_back(node, Ostra::Time::time()); });
    walker->SetPath(path);
    // 300 frames of 0.02 make 6 seconds, enough for two legs of length 1 and the pauses of 0.5.
    RunFrames(300, 0.02f);
    ASSERT_GE(reached.size(), 3u);
    EXPECT_EQ(reached[0].first, 0);
    EXPECT_EQ(reached[1].first, 1);
    EXPECT_EQ(passing->runs, 1) << "a command that does not pause starts its list on arrival";
    EXPECT_EQ(passing->parameters[0].sceneObject.Get(), &walker->sceneObject());
    EXPECT_GE(reached[2].second - reached[1].second, 0.5f) << "each node is waited at for the path's pause";
    EXPECT_FALSE(walker->IsPathActive()) << "a forward-only path ends at its last node";
}

TEST_F(PathsTest, APausingCommandHoldsTheCharacterWhileItsListRuns) {
    Kel::NPC* walker = nullptr;
    Kel::Paths* path = nullptr;
    CountingCutscene* stop = nullptr;
    Start2D([&] {
        walker = Ostra::SceneObject::Create("Guard")->AddComponent<Kel::NPC>();
        path = Ostra::SceneObject::Create("Patrol")->AddComponent<Kel::Paths>();
        stop = Ostra::SceneObject::Create("Stop")->AddComponent<CountingCutscene>();
    });
    path->nodes = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(2, 0, 0)};
    path->nodeCommands.resize(2);
    path->nodeCommands[1].cutscene = stop;
    walker->SetPath(path);
    // Steps one frame at a time and stops as soon as the list has run, so that the pause is seen
    // before the character is released. The limit of 200 frames ends the loop if the node is not
    // reached.
    for (int i = 0; i < 200 && stop->runs == 0; ++i)
        RunFrames(1, 0.02f);
    EXPECT_EQ(stop->runs, 1) << "the character runs the list itself at the node";
    EXPECT_TRUE(walker->pausePath);
    RunFrames(2, 0.02f);
    EXPECT_FALSE(walker->pausePath) << "a list that is not running lets the character go on";
    EXPECT_EQ(walker->GetTargetNode(), 2);
}

} // namespace
} // namespace KelTest
