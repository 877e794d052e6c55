/*
 * Drives a character's hands towards scene targets through inverse kinematics and checks the
 * weight and goal that reach the animator. The fixture builds an animated character, a cup and a
 * lamp, then each test either adds targets to a hand's controller and steps frames, or works on a
 * single command with no frames at all. A controller holds a list of commands, each with a target
 * and a curve, and the animator sees their blended result after an IK pass, so weights are read
 * after frames have run. The same list is also turned into saved text and rebuilt from it.
 */
#include "tests/characters/Characters3DFixture.h"

#include "characters/IKLimbController.h"
#include "characters/NPC.h"
#include "core/ConstantID.h"
#include "platform/AnimationCurve.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::AvatarIKGoal;
using Ostra::Vector3;

// An animator character (whose engine works with IK) and two things to reach for.
class HandIK : public Characters3DTest {
protected:
    // The objects are made inside the callback, which has filled in the members by the time
    // Start3D returns. The animator is asked for only after that, because it comes from the
    // character.
    void SetUp() override {
        Characters3DTest::SetUp();
        Start3D([this] {
            auto* object = Ostra::SceneObject::Create("Reacher");
            auto controller = std::make_shared<Ostra::AnimatorController>("Arms");
            controller->layers[0].iKPass = true;
            controller->AddState(0, "Idle");
            object->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
            character = object->AddComponent<Kel::NPC>();
            character->animationEngine = Kel::AnimationEngine::Animo;
            character->moveSpeedParameter = "";
            character->talkParameter = "";
            // The cup gets identifier 12 and the lamp 0. The saving tests count 0 as having no
            // identifier, so the cup can be saved and found again while the lamp brings a warning.
            cup = MakeTarget("Cup", {1.0f, 1.0f, 1.0f}, 12);
            lamp = MakeTarget("Lamp", {-1.0f, 2.0f, 1.0f}, 0);
        });
        animator = character->GetAnimator();
    }

    // The returned transform belongs to the scene object, so the pointer is good only until that
    // object is destroyed.
    static Ostra::Transform* MakeTarget(const std::string& name, Vector3 position, int constantID) {
        auto* object = Ostra::SceneObject::Create(name);
        object->transform().SetPosition(position);
        object->AddComponent<Kel::ConstantID>()->constantID = constantID;
        return &object->transform();
    }

    float Weight() const { return animator->GetIKPositionWeight(AvatarIKGoal::RightHand); }
    Vector3 Goal() const { return animator->GetIKPosition(AvatarIKGoal::RightHand); }

    Kel::NPC* character = nullptr;
    Ostra::Animator* animator = nullptr;
    Ostra::Transform* cup = nullptr;
    Ostra::Transform* lamp = nullptr;
    // Half a second, straight.
    const Ostra::AnimationCurve reach = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 0.5f, 1.0f);
};

TEST_F(HandIK, AHandReachesAlongTheCurveAndLetsGo) {
    Kel::IKLimbController& hand = character->rightHandIKController;
    hand.AddTarget(cup, &reach, false);
    EXPECT_TRUE(hand.isControlling);
    // One frame of 0.1 s on the 0.5 s line gives 0.1 / 0.5 = 0.2.
    RunFrames(1, 0.1f);
    EXPECT_NEAR(Weight(), 0.2f, 1e-4f);
    EXPECT_EQ(Goal(), cup->position());
    EXPECT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::LeftHand), 0.0f) << "the other hand is free";
    // Five more frames make 0.6 s, past the end of the curve, so the weight is held at 1 and the
    // transition is over.
    RunFrames(5, 0.1f);
    EXPECT_FLOAT_EQ(Weight(), 1.0f);
    EXPECT_FALSE(hand.ikCommands.back().IsInTransition());

    // The same target again at full weight changes nothing.
    hand.AddTarget(cup, &reach, false);
    ASSERT_EQ(hand.ikCommands.size(), 1u);
    EXPECT_FLOAT_EQ(hand.ikCommands[0].ActualWeight(), 1.0f);

    // Without the instant flag the hand fades out along its curve: 0.2 s of 0.5 s takes away 0.4
    // and leaves 0.6.
    hand.Clear(false);
    RunFrames(2, 0.1f);
    EXPECT_NEAR(Weight(), 0.6f, 1e-4f);
    RunFrames(5, 0.1f);
    EXPECT_EQ(Weight(), 0.0f);
    EXPECT_TRUE(hand.isControlling) << "a lone faded command stays until replaced";
    EXPECT_EQ(hand.ikCommands.size(), 1u);
    EXPECT_EQ(hand.CreateSaveData(), "") << "nothing to save once letting go";

    hand.Clear(true);
    // The frame is needed: clearing empties the list, but the controlling flag falls in the IK
    // pass that finds it empty.
    RunFrames(1, 0.1f);
    EXPECT_FALSE(hand.isControlling) << "stops once its list runs empty in an IK pass";
}

TEST_F(HandIK, SwitchingTargetsCrossFadesOnlyFromAFullReach) {
    Kel::IKLimbController& hand = character->rightHandIKController;
    hand.AddTarget(cup, &reach, false);
    RunFrames(1, 0.1f);
    // Still fading in: dropped at once.
    hand.AddTarget(lamp, &reach, false);
    ASSERT_EQ(hand.ikCommands.size(), 1u);
    EXPECT_TRUE(hand.ikCommands[0].HasTarget(lamp));

    // 0.6 s brings the lamp to full weight, which is the condition for the next switch to keep
    // both commands and blend them.
    RunFrames(6, 0.1f);
    const Ostra::AnimationCurve slow = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    hand.AddTarget(cup, &slow, false);
    ASSERT_EQ(hand.ikCommands.size(), 2u);
    EXPECT_FALSE(hand.ikCommands[0].IsActive());
    EXPECT_FLOAT_EQ(hand.ikCommands[0].TransitionDuration(), 1.0f) << "fades out over the new curve";
    // Stops at 0.8 s of the 1 s curve, so both commands are still in the list and can be read by
    // index. At frame 2, p is 0.4 and the goal is (-1, 2, 1) + 0.4 * (2, -1, 0) = (-0.2, 1.6, 1).
    for (int frame = 1; frame <= 4; ++frame) {
        RunFrames(1, 0.2f);
        const float p = 0.2f * static_cast<float>(frame);
        EXPECT_TRUE(Ostra::Vector3::Distance(Goal(), lamp->position() +
                                                         (cup->position() - lamp->position()) * p) < 1e-4f)
            << "on the line between the targets at " << p;
        EXPECT_NEAR(Weight(), hand.ikCommands[0].ActualWeight() + hand.ikCommands[1].ActualWeight(), 1e-5f);
        EXPECT_NEAR(Weight(), 1.0f, 1e-4f) << "the summed weight stays whole";
    }
    // The total is now 1.2 s, beyond the 1 s fade of the lamp.
    RunFrames(2, 0.2f);
    EXPECT_EQ(hand.ikCommands.size(), 1u) << "the faded command is dropped by an IK pass";
    EXPECT_TRUE(hand.ikCommands[0].HasTarget(cup));
}

TEST_F(HandIK, TheSavedTextNamesTheTargetAndTheCurve) {
    Kel::IKLimbController& hand = character->leftHandIKController;
    const Ostra::AnimationCurve curve({{0.0f, 0.0f}, {0.1f, 0.25f}, {0.75f, 1.0f}});
    hand.AddTarget(cup, &curve, false);
    // The text is the target's identifier, a colon, then the curve's keys parted by '#', each as
    // time,value.
    EXPECT_EQ(hand.CreateSaveData(), "12:0,0#0.1,0.25#0.75,1") << "shortest round-trip floats";

    // This controller belongs to no character, so the cup must have been found in the scene by its
    // identifier 12.
    Kel::IKLimbController loaded;
    loaded.LoadData("12:0,0#0.1,0.25#0.75,1");
    ASSERT_EQ(loaded.ikCommands.size(), 1u);
    EXPECT_TRUE(loaded.isControlling);
    EXPECT_TRUE(loaded.ikCommands[0].HasTarget(cup));
    EXPECT_FLOAT_EQ(loaded.ikCommands[0].ActualWeight(), 1.0f) << "full weight at once";
    EXPECT_EQ(Kel::IKCommand::CurveToString(loaded.ikCommands[0].TransitionCurve()), "0,0#0.1,0.25#0.75,1");

    hand.Clear(true);
    hand.AddTarget(lamp, &curve, false);
    EXPECT_EQ(hand.CreateSaveData(), "0:0,0#0.1,0.25#0.75,1");
    EXPECT_TRUE(log.Contains("Cannot save IK target Lamp because it has no Constant ID component."));
}

TEST_F(HandIK, BadSavedTextsLoadAsNoIK) {
    struct Case {
        std::string text;
        std::string why;
    };
    const std::vector<Case> cases = {
        {"", "empty"},
        {"0:0,0#1,1", "identifier 0"},
        {"99:0,0#1,1", "unknown identifier"},
        {"12", "no curve"},
        {"12:0,0:1,1", "three parts"},
        {"x:0,0#1,1", "identifier not a number"},
        {"12:a,0#1#2,3,4", "no valid key"},
    };
    for (const Case& c : cases) {
        Kel::IKLimbController hand;
        // Each round starts with a hand already at full reach, so an empty list afterwards shows
        // that a bad text also removes what was there.
        hand.AddTarget(cup, &reach, true);
        hand.LoadData(c.text);
        EXPECT_TRUE(hand.ikCommands.empty()) << c.why;
    }
    EXPECT_TRUE(log.Contains("Could not find IK target with Constant ID = 99"));

    // Invalid keys are passed over, valid ones kept.
    Kel::IKLimbController hand;
    // Of the five keys, "bad" is not a pair and "0.5,1,2" has three numbers, so three remain. The
    // small time is written back with a capital E.
    hand.LoadData("12:0,0#bad#1e-05,0.5#0.5,1,2#1,1");
    ASSERT_EQ(hand.ikCommands.size(), 1u);
    EXPECT_EQ(Kel::IKCommand::CurveToString(hand.ikCommands[0].TransitionCurve()), "0,0#1E-05,0.5#1,1");
}

TEST_F(HandIK, ACurveOfNoDurationGivesFullWeightWhileActiveAndNoneAfter) {
    // The one key has value 0.3, yet the weight below is 1: with no duration the curve's own value
    // is not used.
    const Ostra::AnimationCurve instant({{0.0f, 0.3f}});
    Kel::IKCommand command(cup, instant, false);
    EXPECT_EQ(command.TransitionDuration(), 0.0f);
    command.Update(0.1f);
    EXPECT_EQ(command.ActualWeight(), 1.0f);
    EXPECT_EQ(command.ProportionAlong(), 1.0f);
    command.Deactivate(&instant);
    command.Update(0.1f);
    EXPECT_EQ(command.ActualWeight(), 0.0f);
    EXPECT_TRUE(command.IsReadyToDestroy());

    // Fading a full reach out over a curve of no duration ends it at once.
    Kel::IKCommand full(cup, reach, true);
    full.Deactivate(&instant);
    // A step of no time is enough, so the end of the fade does not hang on time having passed.
    full.Update(0.0f);
    EXPECT_EQ(full.ActualWeight(), 0.0f);
    EXPECT_EQ(Kel::IKCommand::GetCurveDuration(nullptr), 0.0f);
}

TEST_F(HandIK, ALongCurveEndsOnItsLastValue) {
    const Ostra::AnimationCurve slow = Ostra::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    Kel::IKCommand command(cup, slow, false);
    // 1 s of the 2 s line gives 0.5; the second step lands exactly on the last key, which already
    // counts as finished.
    command.Update(1.0f);
    EXPECT_NEAR(command.ActualWeight(), 0.5f, 1e-5f);
    command.Update(1.0f);
    EXPECT_FLOAT_EQ(command.ActualWeight(), 1.0f);
    EXPECT_FALSE(command.IsInTransition());
}

TEST_F(HandIK, MissingTargetsOrCurvesAddNothingAndADestroyedTargetKeepsItsPlace) {
    Kel::IKLimbController& hand = character->rightHandIKController;
    hand.AddTarget(nullptr, &reach, false);
    hand.AddTarget(cup, nullptr, false);
    EXPECT_TRUE(hand.ikCommands.empty());
    EXPECT_FALSE(hand.isControlling);

    hand.AddTarget(cup, &reach, true);
    RunFrames(1, 0.1f);
    // Copied before the object is destroyed, since cup may not be read afterwards.
    const Vector3 where = cup->position();
    Ostra::DestroyImmediate(&cup->sceneObject());
    RunFrames(1, 0.1f);
    EXPECT_EQ(Goal(), where);
}

} // namespace
} // namespace KelTest
