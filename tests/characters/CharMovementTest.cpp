/*
 * Puts a character into a running 2D scene and checks how it brakes, turns, walks and tests for
 * ground. Most tests get their walker from StartWith, set its fields or give it an order, let
 * RunFrames advance the game, then read back speed, heading or position. Settings are changed
 * after StartWith, because starting the scene writes its own 2D values first. CalcForce is static
 * and is checked by its arguments alone, with no scene.
 */
#include "tests/characters/CharactersFixture.h"

#include "characters/AnimEngine.h"
#include "characters/NPC.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector3;

class CharMovement : public CharactersTest {
protected:
    // The pointer is captured by reference and filled in while the scene is built, so this relies
    // on Start2D having run the build function before it returns. The engine is chosen there too,
    // before a test runs its first frame.
    Kel::NPC* StartWith(Kel::AnimationEngine kind, const std::string& custom = "") {
        Kel::NPC* made = nullptr;
        Start2D([&made, kind, custom] {
            auto* object = Ostra::SceneObject::Create("Walker");
            made = object->AddComponent<Kel::NPC>();
            made->SetAnimEngine(kind, custom);
        });
        return made;
    }

    // Degrees clockwise from +Z, in the range -180 to 180: (1, 0, 0) gives 90, and a heading of
    // 190 comes out as -170.
    static float Heading(Vector3 forward) { return std::atan2(forward.x, forward.z) * 180.0f / 3.14159265f; }
};

TEST_F(CharMovement, BrakingEasesOutAtTheBrakingRateOrLinearlyThreeTimesAsFast) {
    struct Case {
        std::string name;
        Kel::AnimationEngine kind;
        float deceleration;
        float expected;
    };
    // The eased results fit (1 - rate x 0.1 / 2) squared: 0.7 x 0.7 = 0.49 for a rate of 6, 0.9 x
    // 0.9 = 0.81 for 2. The linear one fits 1 - 18 x 0.1 / 2 = 0.1.
    const std::vector<Case> cases = {
        {"no deceleration brakes at the acceleration (6): 1 eases to 0.49", Kel::AnimationEngine::Custom,
         0.0f, 0.49f},
        {"a deceleration of 2 eases 1 to 0.81", Kel::AnimationEngine::Custom, 2.0f, 0.81f},
        {"linear turning brakes linearly at 3 x 6", Kel::AnimationEngine::SpritesOstra, 0.0f, 0.1f},
    };
    for (const Case& c : cases) {
        Kel::NPC* walker = StartWith(c.kind);
        walker->deceleration = c.deceleration;
        walker->charState = Kel::CharState::Decelerate;
        walker->moveSpeed = 1.0f;
        RunFrames(1, 0.1f);
        EXPECT_NEAR(walker->moveSpeed, c.expected, 1e-4f) << c.name;
        // Easing alone never reaches 0: at 0.81 a frame about 0.012 would be left after 21 frames.
        // The exact comparison therefore also checks that a small speed is cut to 0, which lets
        // the state become Idle.
        RunFrames(20, 0.1f);
        EXPECT_EQ(walker->moveSpeed, 0.0f) << c.name;
        EXPECT_EQ(walker->charState, Kel::CharState::Idle) << c.name << ": stopped";
        // A fresh world for the next case. The pair must stay balanced, since the test framework
        // calls TearDown once more after the last SetUp.
        TearDown();
        SetUp();
    }
}

TEST_F(CharMovement, AHeadingTurnsTheShortWayThroughTheSeam) {
    Kel::NPC* walker = StartWith(Kel::AnimationEngine::Custom);
    settings->rotationsAffectedByVerticalReduction = false;
    walker->SetRotation(170.0f);
    // -170 is the same heading as 190, so the short way is 20 degrees up through 180 and the long
    // way 340 degrees down.
    walker->SetLookDirection(
        Vector3(std::sin(-170.0f * 3.14159265f / 180.0f), 0.0f, std::cos(-170.0f * 3.14159265f / 180.0f)),
        false);
    EXPECT_TRUE(walker->IsTurning());
    float previous = 170.0f;
    for (int frame = 0; frame < 60 && walker->IsTurning(); ++frame) {
        RunFrames(1, 0.02f);
        float heading = Heading(walker->TransformForward());
        // Past the seam Heading turns negative; adding 360 keeps the sequence rising, so -175 is
        // compared as 185.
        if (heading < 0.0f) heading += 360.0f;
        EXPECT_GE(heading, previous - 1e-3f) << "keeps turning one way";
        EXPECT_LE(heading, 190.0f + 1e-3f) << "never the long way round";
        previous = heading;
    }
    EXPECT_FALSE(walker->IsTurning());
    EXPECT_NEAR(previous, 190.0f, 4.0f);
}

TEST_F(CharMovement, ANegativeTurnSpeedTurnsAtOnceAndNoDifferenceLetsTheTurnFallBack) {
    Kel::NPC* walker = StartWith(Kel::AnimationEngine::Custom);
    settings->rotationsAffectedByVerticalReduction = false;
    walker->turnSpeed = -1.0f;
    walker->SetLookDirection(Vector3(1, 0, 0), false);
    RunFrames(1, 0.02f);
    EXPECT_NEAR(Heading(walker->TransformForward()), 90.0f, 1e-3f);
    EXPECT_EQ(walker->turnFloat, 0.0f);
    walker->turnSpeed = 7.0f;
    // The walker already faces its look direction, so this amount is left over from no real turn
    // and can only decay.
    walker->turnFloat = 1.0f;
    RunFrames(1, 0.02f);
    EXPECT_LT(walker->turnFloat, 1.0f) << "no difference: the turn amount falls back towards 0";
    EXPECT_FALSE(walker->IsTurning());
}

TEST_F(CharMovement, ALookDirectionKeepsOnlyTheGroundPlane) {
    Kel::NPC* walker = StartWith(Kel::AnimationEngine::Custom);
    settings->rotationsAffectedByVerticalReduction = false;
    walker->SetLookDirection(Vector3(1, 5, 2), false);
    EXPECT_EQ(walker->GetLookDirection(), Vector3(1, 0, 2));
    settings->rotationsAffectedByVerticalReduction = true;
    walker->SetLookDirection(Vector3(0, 0, 1.4f), false);
    // 1.4 / 0.7 = 2.
    EXPECT_NEAR(walker->GetLookDirection().z, 2.0f, 1e-4f)
        << "a 2D tap's vertical is undone by the factor 0.7";
}

TEST_F(CharMovement, AWalkStraightUpTheScreenMovesUp) {
    Kel::NPC* walker = StartWith(Kel::AnimationEngine::Custom);
    walker->MoveToPoint(Vector3(0, 2, 0), false, false);
    RunFrames(150, 0.02f);
    EXPECT_FALSE(walker->IsPathActive());
    EXPECT_NEAR(walker->transform().position().x, 0.0f, 1e-4f);
    EXPECT_NEAR(walker->transform().position().z, 0.0f, 1e-4f);
    // The walk ends within a small distance of its target, not exactly on it, hence the wide
    // tolerance.
    EXPECT_NEAR(walker->transform().position().y, 2.0f, 0.35f);
}

TEST_F(CharMovement, CalcForceIsZeroAtTheWantedVelocityAndScalesWithTheFixedStep) {
    const Vector3 v(2, 0, 1);
    EXPECT_EQ(Kel::Char::CalcForce(v, 0.0f, 3.0f, v, 0.02f, 0.02f), Vector3());
    // From rest: 1 / 0.02 = 50 for the frame time, times 0.04 / 0.02 = 2 for the fixed step, gives
    // 100.
    EXPECT_EQ(Kel::Char::CalcForce(v, 0.0f, 1.0f, Vector3(), 0.02f, 0.04f), v * 100.0f);
    EXPECT_EQ(Kel::Char::CalcForce(v, 0.0f, 1.0f, Vector3(), 0.0f, 0.02f), Vector3())
        << "no frame time, no force";
}

TEST_F(CharMovement, AFirstPersonGroundTestWithoutAColliderFindsNoGround) {
    Kel::NPC* walker = StartWith(Kel::AnimationEngine::Custom);
    settings->movementMethod = Kel::MovementMethod::FirstPerson;
    // Counted beforehand so that warnings logged during the start don't matter.
    const int warnings = log.Count(Ostra::LogType::Warning);
    EXPECT_FALSE(walker->IsGrounded(true));
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), warnings) << log.Dump();
    settings->movementMethod = Kel::MovementMethod::PointAndClick;
    EXPECT_FALSE(walker->IsGrounded(true));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot determine if character 'Walker' is grounded - consider "
                             "adding a Capsule Collider component to them."));
}

TEST_F(CharMovement, AWalkToAPointWithoutPathFindingIsTwoNodesNeverRecalculated) {
    Kel::NPC* walker = StartWith(Kel::AnimationEngine::Custom);
    walker->MoveToPoint(Vector3(3, 0, 0), false, false);
    ASSERT_NE(walker->GetPath(), nullptr);
    EXPECT_EQ(walker->GetPath()->nodes.size(), 2u);
    EXPECT_EQ(walker->pathfindUpdateTime, -1.0f);
    RunFrames(1, 0.02f);
    EXPECT_EQ(walker->charState, Kel::CharState::Move);
    RunFrames(200, 0.02f);
    EXPECT_FALSE(walker->IsPathActive());
    EXPECT_LT(Vector3::Distance(walker->transform().position(), Vector3(3, 0, 0)), 0.35f);
    walker->MoveAlongPoints({walker->transform().position()}, false);
    EXPECT_FALSE(walker->IsPathActive()) << "a walk to where the character stands does not start";
}

} // namespace
} // namespace KelTest
