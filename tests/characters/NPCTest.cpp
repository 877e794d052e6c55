/*
 * Exercises non-player characters in a 2D scene: following, hiding, saving and restoring their
 * state, and stepping out of the player's way. The first fixture places a follower and a leader on
 * a floor and steps frames or passes a record from one character to another. The second puts a
 * character too close to a player and swaps in a navigation engine with a wall, so that some ways
 * out come back shorter than asked. Many refusals show only as a log message and an unset field,
 * so tests check both.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/NPC.h"
#include "characters/NavigationEngine.h"
#include "characters/NavigationManager.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "persistence/NPCData.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/TypeRegistry.h"

#include <algorithm>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::LogType;
using Ostra::Vector3;

// A narrow corridor with a wall at x = 1: every route ends at most there, and within 0.1 of the
// corridor's middle in depth.
class NavigationEngine_Wall : public Kel::NavigationEngine {
public:
    std::string_view TypeName() const override { return "NavigationEngine_Wall"; }
    // The start and the character are ignored and exactly one point comes back, whatever was
    // asked. Nothing marks a shortened route, so a caller learns of it only by comparing the end
    // with its request: a target at x = 2.3 comes back at x = 1.
    std::vector<Vector3> GetPointsArray(Vector3, Vector3 target, Kel::Char*) override {
        target.x = std::min(target.x, 1.0f);
        target.z = std::clamp(target.z, -0.1f, 0.1f);
        return {target};
    }
};
// Registering the class under this name is what lets the scene settings choose it by text in the
// second fixture.
OSTRA_REGISTER_TYPE(Kel::NavigationEngine, NavigationEngine_Wall, "NavigationEngine_Wall")

class NPCs : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        Start2D([this] {
            follower = Make("Dog", Vector3(0, 0, 0));
            leader = Make("Butler", Vector3(10, 0, 0));
            MakeFloor({{{-20, -5}, {20, -5}, {20, 5}, {-20, 5}}});
        });
    }

    // Adds an identity component but sets no number on it. Tests that need the character to be
    // found from a record give it one themselves.
    static Kel::NPC* Make(const std::string& name, Vector3 at) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(at);
        object->AddComponent<Kel::ConstantID>();
        return object->AddComponent<Kel::NPC>();
    }

    float Gap() const {
        return Vector3::Distance(follower->transform().position(), leader->transform().position());
    }

    Kel::NPC* follower = nullptr;
    Kel::NPC* leader = nullptr;
};

TEST_F(NPCs, FollowingNeedsATargetAndPositiveSettingsAndNamesTheFirstMissing) {
    struct Case {
        bool target;
        float frequency, distance, max;
        std::string reason;
    };
    // The second row has both frequency and distance at zero but expects only the frequency to be
    // named, which fixes the order of the checks. The distance of -1 shows that negative values
    // are refused with the same "was zero" wording.
    const std::vector<Case> cases = {
        {false, 1, 1, 5, "no target was set."},
        {true, 0, 0, 5, "frequency was zero."},
        {true, 1, -1, 5, "distance was zero."},
        {true, 1, 1, 0, "max distance was zero."},
    };
    for (const Case& c : cases) {
        // A valid following is set up before each case, so that a null target afterwards proves
        // the refused call ended it. The log is then cleared to let the count of one warning
        // belong to this case alone.
        follower->FollowAssign(leader, false, 1, 1, 5);
        log.Clear();
        follower->FollowAssign(c.target ? leader : nullptr, false, c.frequency, c.distance, c.max);
        EXPECT_EQ(follower->GetFollowTarget(), nullptr) << c.reason << ": following stops";
        EXPECT_TRUE(log.Contains(LogType::Warning, "NPC Dog cannot follow because " + c.reason))
            << log.Dump();
        EXPECT_EQ(log.Count(LogType::Warning), 1) << c.reason;
    }
    // The middle distance is halfway between the two given: (2 + 6) / 2 = 4. The last argument
    // asks for following across scenes and is turned down, as the leader is not the player.
    follower->FollowAssign(leader, false, 1, 2, 6, false, false, true);
    EXPECT_EQ(follower->followDistanceMed, 4.0f);
    EXPECT_FALSE(follower->followAcrossScenes) << "only a player follows the player across scenes";
}

TEST_F(NPCs, AFollowerRunsWhenFarWalksWhenNearAndStopsWithinItsDistance) {
    // A gap of 12 is twice the maximum of 6, so the first update has to choose running.
    leader->transform().SetPosition(Vector3(12, 0, 0));
    follower->FollowAssign(leader, false, 0.5f, 2.0f, 6.0f);
    // 26 frames of 0.02 s make 0.52 s, just over the update interval of 0.5 s.
    RunFrames(26, 0.02f);
    ASSERT_NE(follower->GetPath(), nullptr) << "the first update came after half a second";
    EXPECT_TRUE(follower->isRunning) << "beyond the maximum distance it runs";
    // The cap of 400 frames, or 8 s, turns a follower that never arrives into a failed check
    // instead of an endless loop. Stopping at 4.2 here and 3.8 below reads the gait clearly on
    // either side of the middle distance.
    for (int i = 0; i < 400 && Gap() > 4.2f; ++i)
        RunFrames(1, 0.02f);
    EXPECT_TRUE(follower->isRunning) << "between the middle (4) and the maximum it keeps its gait";
    for (int i = 0; i < 400 && Gap() > 3.8f; ++i)
        RunFrames(1, 0.02f);
    EXPECT_FALSE(follower->isRunning) << "below the middle distance a runner walks";
    for (int i = 0; i < 400 && follower->IsPathActive(); ++i)
        RunFrames(1, 0.02f);
    EXPECT_LT(Gap(), 2.0f);
    EXPECT_GT(Gap(), 1.0f) << "it stops once within its distance, not on the leader";

    leader->Teleport(Vector3(-3.5f, 0, 0));
    follower->Teleport(Vector3(0, 0, 0));
    // Makes an update due on the next frame instead of after the rest of the interval. The gap is
    // now 3.5, between the stopping distance of 2 and the middle of 4, so a follower starting from
    // rest walks.
    follower->followUpdateTimer = 0.0f;
    RunFrames(1, 0.02f);
    EXPECT_FALSE(follower->isRunning) << "within the middle distance it walks";
}

TEST_F(NPCs, HidingFromViewJumpsOutOfTheWay) {
    follower->transform().SetPosition(Vector3(1, 2, 3));
    follower->HideFromView();
    // The jump is a fixed offset of (100, -100, 100) from where the character stood, not a fixed
    // place.
    EXPECT_EQ(follower->transform().position(), Vector3(101, -98, 103));
    auto* player = Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
    follower->HideFromView(player);
    EXPECT_TRUE(log.Contains(
        LogType::Log, "NPC 'Dog' was moved out of the way to make way for the associated Player 'Hero'."));
}

TEST_F(NPCs, ANonPlayerCharactersStateIsWrittenToItsRecordAndRestored) {
    // Fixed identifiers let the record be compared by value and let the copy find the same leader
    // and bone again.
    leader->GetComponent<Kel::ConstantID>()->constantID = 21;
    Ostra::SceneObject* bone = Ostra::SceneObject::Create("Bone");
    bone->AddComponent<Kel::ConstantID>()->constantID = 22;
    follower->SetName("Rex", 3);
    follower->walkSpeedScale = 4.0f;
    follower->lockDirection = true;
    follower->spriteDirection = "L";
    follower->FollowAssign(leader, false, 1.5f, 2.0f, 8.0f, true);
    follower->SetHeadTurnTarget(&bone->transform(), Vector3(0, 0.5f, 0), false, Kel::HeadFacing::Manual);
    follower->MoveAlongPoints({Vector3(2, 1, 0), Vector3(4, 1, 0)}, true, false);

    Kel::NPCData record;
    follower->SaveData(record);
    EXPECT_EQ(record.speechLabel, "Rex");
    EXPECT_EQ(record.followTargetID, 21);
    EXPECT_EQ(record.followFrequency, 1.5f);
    // The path starts with the place the character stood at, ahead of the two points it was given.
    // Nodes are parted by '|' and coordinates by ':'.
    EXPECT_EQ(record.pathData, "0:0:0|2:1:0|4:1:0");
    EXPECT_EQ(record.headTargetID, 22);
    EXPECT_EQ(record.spriteDirection, "L");
    EXPECT_EQ(record.idleAnim, "idle") << "the sprite engine keeps its clip names";

    // Made at another place and with other settings, so whatever matches below must have come from
    // the record.
    Kel::NPC* copy = Make("Copy", Vector3(5, 5, 0));
    copy->LoadData(record);
    EXPECT_EQ(copy->GetName(0), "Rex");
    EXPECT_EQ(copy->displayLineID, 3);
    EXPECT_EQ(copy->walkSpeedScale, 4.0f);
    EXPECT_EQ(copy->spriteDirection, "L");
    EXPECT_EQ(copy->GetFollowTarget(), leader);
    EXPECT_EQ(copy->followDistanceMax, 8.0f);
    EXPECT_TRUE(copy->followFaceWhenIdle);
    ASSERT_NE(copy->GetPath(), nullptr);
    // Three nodes, as saved: loading adds none for where the copy stands.
    EXPECT_EQ(copy->GetPath()->nodes.size(), 3u);
    EXPECT_TRUE(copy->isRunning);
    EXPECT_EQ(copy->GetHeadTurnTargetTransform(), &bone->transform());

    // With no path text the record falls back on the path's identifier, and no path here has 77.
    // The copy still held the route of the first load, so the null shows that this one was
    // dropped.
    record.pathData.clear();
    record.pathID = 77;
    copy->LoadData(record);
    EXPECT_EQ(copy->GetPath(), nullptr);
    EXPECT_TRUE(
        log.Contains(LogType::Warning,
                     "Trying to assign a path for NPC Copy, but the path was not found - was it deleted?"));
}

TEST_F(NPCs, AFollowTargetWithoutAnIdentityIsNotSaved) {
    // The leader has the identity component, but nobody has given it a number, and that counts as
    // having no identity.
    follower->FollowAssign(leader, false, 1, 1, 5);
    Kel::NPCData record;
    follower->SaveData(record);
    EXPECT_EQ(record.followFrequency, 0.0f) << "left unset";
    EXPECT_TRUE(log.Contains(LogType::Warning, "Want to save follow data for Dog but Butler has no ID!"));
}

TEST_F(NPCs, AHeadTargetWithoutAnIdentityIsSavedAsNothingWithAWarning) {
    Ostra::SceneObject* clock = Ostra::SceneObject::Create("Clock");
    follower->SetHeadTurnTarget(&clock->transform(), Vector3(1, 2, 3), true, Kel::HeadFacing::Manual);
    Kel::NPCData record;
    follower->SaveData(record);
    EXPECT_TRUE(record.isHeadTurning);
    // Only the link to the target is lost: the head-turning flag and the offset, here y = 2, are
    // still written.
    EXPECT_EQ(record.headTargetID, 0);
    EXPECT_EQ(record.headTargetY, 2.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "The NPC Dog's head-turning target Transform, Clock, was not saved "
                             "because it has no Constant ID"));
}

// The player stands at the origin with the character 0.5 to its right, well inside the 2 units it
// wants to keep.
class Evasion : public CharactersTest {
protected:
    void SetUp() override {
        CharactersTest::SetUp();
        Start2D([this] {
            auto* scene = Ostra::FindObjectOfType<Kel::SceneSettings>();
            scene->navigationMethod = Kel::Kel_NavigationMethod::Custom;
            scene->customNavigationClass = "NavigationEngine_Wall";
            Ostra::SceneObject* hero = Ostra::SceneObject::Create("Hero");
            player = hero->AddComponent<Kel::Player>();
            Ostra::SceneObject* cat = Ostra::SceneObject::Create("Cat");
            cat->transform().SetPosition(Vector3(0.5f, 0, 0));
            npc = cat->AddComponent<Kel::NPC>();
            npc->minPlayerDistance = 2.0f;
        });
    }
    Kel::Player* player = nullptr;
    Kel::NPC* npc = nullptr;
};

TEST_F(Evasion, AWayOutStoppedShortIsRefusedAndTheNextDirectionTried) {
    // The distance to keep is measured from this player, so the test has no meaning unless the
    // scene has picked up the hero.
    ASSERT_EQ(Kel::KickStarter::player(), player);
    // Away from the player the wall at x = 1 leaves 0.5 of the 1.2 needed; sideways the corridor
    // leaves 0.1; past the player there is room.
    RunFrames(1);
    EXPECT_EQ(npc->GetPath(), nullptr) << "the option is off";
    npc->moveOutOfPlayersWay = true;
    RunFrames(1);
    EXPECT_TRUE(npc->isEvadingPlayer);
    ASSERT_NE(npc->GetPath(), nullptr);
    // The engine limits x only from above, so the end at -1.3, on the far side of the player,
    // comes back unshortened and is accepted.
    EXPECT_NEAR(npc->GetPath()->Destination().x, 0.5f - 1.8f, 1e-4f);
}

TEST_F(Evasion, NoEvasionWhileWalkingAnUnpausedRoute) {
    // The character is as close to the player as in the test before; only the route under way
    // differs. An unchanged destination shows that evasion did not replace it.
    npc->MoveToPoint(Vector3(0.5f, 3, 0), false, false);
    npc->moveOutOfPlayersWay = true;
    RunFrames(1);
    EXPECT_FALSE(npc->isEvadingPlayer);
    ASSERT_NE(npc->GetPath(), nullptr);
    EXPECT_EQ(npc->GetPath()->Destination(), Vector3(0.5f, 3, 0));
}

} // namespace
} // namespace KelTest
