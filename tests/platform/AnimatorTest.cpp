#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;
using Type = AnimatorControllerParameterType;

std::shared_ptr<AnimationClip> Clip(std::string name, float length, WrapMode mode) {
    auto clip = std::make_shared<AnimationClip>(std::move(name), length);
    clip->wrapMode = mode;
    return clip;
}

// Records the IK pass and sets goals while inside it; counts animation events by name.
class Rig : public ScriptBehaviour {
public:
    Animator* animator = nullptr;
    std::vector<int> ikLayers;
    std::vector<std::string> events;
    void OnAnimatorIK(int layerIndex) override {
        ikLayers.push_back(layerIndex);
        animator->SetLookAtPosition({1, 2, 3});
        animator->SetLookAtWeight(0.8f, 0.1f);
        animator->SetIKPosition(AvatarIKGoal::RightHand, {0, 1, 0});
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 0.5f);
        animator->SetIKRotationWeight(AvatarIKGoal::LeftFoot, 2.0f);
    }
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "OnStep") return false;
        events.push_back(std::any_cast<AnimationEvent>(arg).stringParameter);
        return true;
    }
};

class Animators : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        controller = std::make_shared<AnimatorController>("Hero");
        controller->AddState(0, "Idle", Clip("idle", 1.0f, WrapMode::Loop));
        controller->AddState(0, "Walk", Clip("walk", 2.0f, WrapMode::Loop));
        wave = Clip("wave", 0.5f, WrapMode::Once);
        controller->AddState(0, "Wave", wave);
        controller->AddLayer("Face", true).defaultWeight = 0.5f;
        controller->AddState(1, "Blink", Clip("blink", 0.25f, WrapMode::Once));
        controller->AddParameter("Speed", Type::Float);
        controller->AddParameter("Count", Type::Int).defaultInt = 3;
        controller->AddParameter("Grounded", Type::Bool).defaultBool = true;
        controller->AddParameter("Jump", Type::Trigger);
        SceneObject* object = SceneObject::Create("Hero");
        rig = object->AddComponent<Rig>();
        animator = object->AddComponent<Animator>();
        rig->animator = animator;
        animator->SetRuntimeAnimatorController(controller);
    }
    std::shared_ptr<AnimatorController> controller;
    std::shared_ptr<AnimationClip> wave;
    Animator* animator = nullptr;
    Rig* rig = nullptr;
};

TEST_F(Animators, PlayTakesEffectAtTheNextUpdateAndTimeGrows) {
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->Play("Walk");
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->Update(0.0f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Walk"));
    EXPECT_TRUE(info.IsName("Base Layer.Walk"));
    EXPECT_FALSE(info.IsName("Face.Walk"));
    EXPECT_EQ(info.shortNameHash, Animator::StringToHash("Walk"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(info.loop);

    RunFrames(3, 0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.75f);
    RunFrames(6, 0.5f); // looping: the integer part counts the loops
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f);

    animator->Play("Walk"); // already current: keeps its time
    animator->Update(0.0f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 2.25f);
    animator->Play(Animator::StringToHash("Walk"), 0, 0.5f);
    animator->speed = 2.0f;
    animator->Update(0.5f);
    EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f);
}

TEST_F(Animators, CrossFadeShowsTheNextStateUntilItEnds) {
    animator->CrossFade("Walk", 0.5f); // half of Idle's one second
    struct Step {
        bool inTransition;
        const char* current;
        float currentTime;
        float nextTime;
    };
    const std::vector<Step> steps = {
        {true, "Idle", 0.125f, 0.0625f}, {true, "Idle", 0.25f, 0.125f},  {true, "Idle", 0.375f, 0.1875f},
        {false, "Walk", 0.25f, 0.0f},    {false, "Walk", 0.3125f, 0.0f},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        RunFrames(1, 0.125f);
        const Step& s = steps[i];
        EXPECT_EQ(animator->IsInTransition(0), s.inTransition);
        const AnimatorStateInfo current = animator->GetCurrentAnimatorStateInfo(0);
        EXPECT_TRUE(current.IsName(s.current));
        EXPECT_FLOAT_EQ(current.normalizedTime, s.currentTime);
        const AnimatorStateInfo next = animator->GetNextAnimatorStateInfo(0);
        if (s.inTransition) {
            EXPECT_TRUE(next.IsName("Walk"));
            EXPECT_FLOAT_EQ(next.normalizedTime, s.nextTime);
        } else {
            EXPECT_EQ(next.fullPathHash, 0);
        }
    }
}

TEST_F(Animators, CrossFadeInFixedTimeAndClipWeights) {
    animator->CrossFadeInFixedTime("Wave", 1.0f, 0, 0.25f);
    RunFrames(1, 0.5f);
    const auto currentClips = animator->GetCurrentAnimatorClipInfo(0);
    const auto nextClips = animator->GetNextAnimatorClipInfo(0);
    ASSERT_EQ(currentClips.size(), 1u);
    ASSERT_EQ(nextClips.size(), 1u);
    EXPECT_FLOAT_EQ(currentClips[0].weight, 0.5f);
    EXPECT_EQ(nextClips[0].clip, wave);
    EXPECT_FLOAT_EQ(animator->GetNextAnimatorStateInfo(0).normalizedTime, 1.5f); // 0.25 s + 0.5 s of 0.5 s
    EXPECT_FALSE(animator->GetNextAnimatorStateInfo(0).loop);
}

TEST_F(Animators, ParametersByNameAndHash) {
    animator->SetFloat("Speed", 1.5f);
    animator->SetInteger(Animator::StringToHash("Count"), 7);
    animator->SetBool("Grounded", false);
    animator->SetTrigger("Jump");
    EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Speed")), 1.5f);
    EXPECT_EQ(animator->GetInteger("Count"), 7);
    EXPECT_FALSE(animator->GetBool("Grounded"));
    animator->ResetTrigger(Animator::StringToHash("Jump"));
    EXPECT_EQ(log.Count(LogType::Warning), 0);

    EXPECT_FLOAT_EQ(animator->GetFloat("Missing"), 0.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Missing' does not exist."));
    animator->SetBool(12345, true);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Hash 12345' does not exist."));
    animator->SetFloat("Count", 1.0f);
    EXPECT_TRUE(log.Contains(LogType::Warning, "Parameter 'Count' is not of type Float."));
    EXPECT_EQ(animator->GetInteger("Count"), 7);

    animator->SetRuntimeAnimatorController(controller); // a new controller starts from the defaults
    EXPECT_EQ(animator->GetInteger("Count"), 3);
    EXPECT_TRUE(animator->GetBool("Grounded"));
    ASSERT_EQ(animator->parameterCount(), 4);
    EXPECT_EQ(animator->parameters()[3].type, Type::Trigger);
}

TEST_F(Animators, ParameterTransitionsAndTriggers) {
    auto& idle = controller->layers[0].states[0];
    AnimatorStateTransition toWalk;
    toWalk.destinationState = "Walk";
    toWalk.conditions = {{AnimatorConditionMode::Greater, "Speed", 0.1f}};
    toWalk.hasFixedDuration = true;
    toWalk.duration = 0.0f;
    AnimatorStateTransition toWave;
    toWave.destinationState = "Wave";
    toWave.conditions = {{AnimatorConditionMode::If, "Jump", 0.0f}};
    idle.transitions = {toWalk, toWave};

    RunFrames(2, 0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    animator->SetTrigger("Jump");
    RunFrames(1, 0.25f);
    EXPECT_TRUE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Wave"));

    animator->Play("Idle", 0, 0.0f);
    RunFrames(1, 0.25f); // the trigger was used up by the transition
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
    animator->SetFloat("Speed", 1.0f);
    RunFrames(1, 0.25f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
}

TEST_F(Animators, LayersAndWeights) {
    EXPECT_EQ(animator->layerCount(), 2);
    EXPECT_EQ(animator->GetLayerName(1), "Face");
    EXPECT_EQ(animator->GetLayerIndex("Face"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Legs"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
    animator->SetLayerWeight(1, 0.25f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.25f);

    animator->Play("Blink"); // layer -1 finds the layer holding the state
    animator->Update(0.0f);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(1).IsName("Face.Blink"));
    EXPECT_TRUE(animator->HasState(1, Animator::StringToHash("Blink")));
    EXPECT_FALSE(animator->HasState(0, Animator::StringToHash("Blink")));

    animator->Play("Dance");
    EXPECT_TRUE(log.Contains(LogType::Warning, "State could not be found"));
    animator->GetCurrentAnimatorStateInfo(4);
    EXPECT_TRUE(log.Contains(LogType::Error, "Invalid Layer Index '4'"));
}

TEST_F(Animators, IKPassRecordsGoalsOnlyInsideIt) {
    animator->SetLookAtPosition({9, 9, 9});
    EXPECT_TRUE(log.Contains(LogType::Warning, "only be set in OnAnimatorIK"));
    EXPECT_EQ(animator->lookAtPosition(), Vector3::zero());

    RunFrames(1);
    EXPECT_EQ(rig->ikLayers, std::vector<int>{1});
    EXPECT_EQ(animator->lookAtPosition(), Vector3(1, 2, 3));
    EXPECT_FLOAT_EQ(animator->lookAtWeights().weight, 0.8f);
    EXPECT_FLOAT_EQ(animator->lookAtWeights().body, 0.1f);
    EXPECT_FLOAT_EQ(animator->lookAtWeights().head, 1.0f);
    EXPECT_EQ(animator->GetIKPosition(AvatarIKGoal::RightHand), Vector3(0, 1, 0));
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetIKRotationWeight(AvatarIKGoal::LeftFoot), 1.0f);

    animator->SetEnabled(false); // a disabled animator does not advance
    RunFrames(1);
    EXPECT_EQ(rig->ikLayers.size(), 1u);
}

TEST_F(Animators, ClipEventsAreSentAsMessages) {
    AnimationEvent step;
    step.time = 0.25f;
    step.functionName = "OnStep";
    step.stringParameter = "left";
    wave->AddEvent(step);
    animator->Play("Wave");
    RunFrames(1, 0.2f);
    EXPECT_TRUE(rig->events.empty());
    RunFrames(1, 0.2f);
    EXPECT_EQ(rig->events, std::vector<std::string>{"left"});
    RunFrames(5, 0.2f); // a clip that does not loop sends its events once
    EXPECT_EQ(rig->events.size(), 1u);
}

} // namespace
