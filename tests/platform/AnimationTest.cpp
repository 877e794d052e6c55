#include "platform/Animation.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "tests/support/EngineTest.h"

#include <gtest/gtest.h>

namespace {

using namespace Ostra;

class Listener : public ScriptBehaviour {
public:
    std::vector<std::string> heard;
    bool OnMessage(std::string_view name, const std::any& arg) override {
        if (name != "Footstep") return false;
        heard.push_back(std::any_cast<AnimationEvent>(arg).stringParameter);
        return true;
    }
};

class LegacyAnimation : public KelTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object = SceneObject::Create("Robot");
        listener = object->AddComponent<Listener>();
        animation = object->AddComponent<Animation>();
        idle = std::make_shared<AnimationClip>("idle", 1.0f);
        idle->wrapMode = WrapMode::Loop;
        walk = std::make_shared<AnimationClip>("walk", 1.0f);
        walk->wrapMode = WrapMode::Loop;
        wave = std::make_shared<AnimationClip>("wave", 0.5f);
        animation->AddClip(idle, "idle");
        animation->AddClip(walk, "walk");
        animation->AddClip(wave, "wave");
    }
    float Weight(const char* name) const { return (*animation)[name]->weight; }

    SceneObject* object = nullptr;
    Listener* listener = nullptr;
    Animation* animation = nullptr;
    std::shared_ptr<AnimationClip> idle, walk, wave;
};

TEST_F(LegacyAnimation, CrossFadeMovesWeightsLinearlyAndStopsTheOld) {
    ASSERT_TRUE(animation->Play("idle"));
    animation->CrossFade("walk", 0.5f);
    const std::vector<std::pair<float, float>> weights = {
        {0.75f, 0.25f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.0f, 1.0f}};
    for (const auto& [idleWeight, walkWeight] : weights) {
        RunFrames(1, 0.125f);
        EXPECT_FLOAT_EQ(Weight("idle"), idleWeight);
        EXPECT_FLOAT_EQ(Weight("walk"), walkWeight);
    }
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_FLOAT_EQ(animation->GetState("idle")->time, 0.0f);
    EXPECT_TRUE(animation->IsPlaying("walk"));
    EXPECT_FLOAT_EQ(animation->GetState("walk")->time, 0.5f);
}

TEST_F(LegacyAnimation, BlendLeavesOtherStatesAlone) {
    animation->Play("idle");
    animation->GetState("wave")->layer = 1;
    animation->GetState("wave")->wrapMode = WrapMode::Loop;
    animation->Blend("wave", 0.5f, 1.0f);
    RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(Weight("wave"), 0.25f);
    EXPECT_FLOAT_EQ(Weight("idle"), 1.0f);
    animation->Blend("idle", 0.0f, 0.5f); // down to 0 but still playing
    RunFrames(3, 0.25f);
    EXPECT_FLOAT_EQ(Weight("idle"), 0.0f);
    EXPECT_TRUE(animation->IsPlaying("idle"));
}

TEST_F(LegacyAnimation, WrapModesAtTheClipEnd) {
    struct Case {
        WrapMode mode;
        bool playingAfter;
        float timeAfter;
    };
    const std::vector<Case> cases = {
        {WrapMode::Once, false, 0.0f},
        {WrapMode::Default, false, 0.0f},
        {WrapMode::ClampForever, true, 0.75f},
        {WrapMode::Loop, true, 0.75f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        animation->GetState("wave")->wrapMode = c.mode;
        animation->Play("wave");
        RunFrames(3, 0.25f);
        EXPECT_EQ(animation->IsPlaying("wave"), c.playingAfter);
        EXPECT_FLOAT_EQ(animation->GetState("wave")->time, c.timeAfter);
        animation->Stop();
    }
    EXPECT_FALSE(animation->isPlaying());
}

TEST_F(LegacyAnimation, PlayStopsTheLayerOrEverything) {
    animation->GetState("wave")->layer = 1;
    animation->Play("idle");
    animation->Play("wave");
    EXPECT_TRUE(animation->IsPlaying("idle"));
    animation->Play("walk");
    EXPECT_FALSE(animation->IsPlaying("idle"));
    EXPECT_TRUE(animation->IsPlaying("wave"));
    animation->Play("idle", PlayMode::StopAll);
    EXPECT_FALSE(animation->IsPlaying("wave"));
    animation->Stop("idle");
    EXPECT_FALSE(animation->isPlaying());

    EXPECT_FALSE(animation->Play("dance"));
    EXPECT_TRUE(log.Contains(LogType::Warning, "The animation state dance could not be played"));
}

TEST_F(LegacyAnimation, StatesAndMixingTransforms) {
    EXPECT_EQ(animation->GetClipCount(), 3);
    animation->AddClip(walk, "idle"); // replaces the clip of that state
    EXPECT_EQ(animation->GetState("idle")->clip, walk);
    animation->RemoveClip(*walk);
    EXPECT_EQ(animation->GetClipCount(), 1);
    EXPECT_EQ(animation->states()[0]->name, "wave");

    Transform& arm = SceneObject::Create("Arm")->transform();
    AnimationState& state = *animation->GetState("wave");
    state.AddMixingTransform(arm, false);
    state.AddMixingTransform(arm);
    ASSERT_EQ(state.mixingTransforms().size(), 1u);
    EXPECT_TRUE(state.mixingTransforms()[0].recursive);
    state.SetNormalizedTime(0.5f);
    EXPECT_FLOAT_EQ(state.time, 0.25f);
}

TEST_F(LegacyAnimation, PlaysTheDefaultClipWhenEnabled) {
    SceneObject* other = SceneObject::Create("Door");
    other->SetActive(false);
    auto* legacy = other->AddComponent<Animation>();
    legacy->clip = wave;
    other->SetActive(true);
    EXPECT_TRUE(legacy->IsPlaying("wave"));
    EXPECT_FLOAT_EQ(legacy->GetState("wave")->weight, 1.0f);
}

TEST_F(LegacyAnimation, EventsFireWhenPlaybackCrossesThem) {
    AnimationEvent e;
    e.functionName = "Footstep";
    e.time = 0.0f;
    e.stringParameter = "start";
    walk->AddEvent(e);
    e.time = 0.5f;
    e.stringParameter = "middle";
    walk->AddEvent(e);
    e.functionName = "Unheard";
    e.time = 0.75f;
    walk->AddEvent(e);

    animation->Play("walk");
    RunFrames(1, 0.25f);
    EXPECT_EQ(listener->heard, std::vector<std::string>{"start"});
    RunFrames(4, 0.25f); // looping: past the middle, then the start of the second loop
    EXPECT_EQ(listener->heard, (std::vector<std::string>{"start", "middle", "start"}));
    EXPECT_TRUE(log.Contains(LogType::Warning, "AnimationEvent 'Unheard' has no receiver"));
}

} // namespace
