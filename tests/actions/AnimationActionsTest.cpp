/*
 * Runs the character and object animation actions on tiny animation setups built in code, then
 * reads back the animator, the animation component or the character's state. A helper joins a
 * character to a sprite child and steps one frame before handing it over. Tests that need the
 * first answer drive an action by hand, with AssignValues before Run or Skip, while the others let
 * RunAction take it to its end and return the frames used. Frame counts become seconds at 0.02 a
 * frame, so the timing checks depend on that step.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actions/ActionAnim.h"
#include "actions/ActionCharAnim.h"
#include "actions/ActionCharRender.h"
#include "characters/AnimEngine.h"
#include "characters/NPC.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <memory>
#include <string>

namespace KelTest {
namespace {

class AnimationActions : public WorldActionsTest {
protected:
    // A sprite character whose animator has an idle state and a one-second "wave" (which the
    // "Salute" trigger starts), in a started room.
    Kel::NPC* MakeSpriteCharacter(Kel::AnimationEngine engine) {
        auto* root = Ostra::SceneObject::Create("Constable");
        auto* child = Ostra::SceneObject::Create("Sprite");
        // The animator goes on this child and the character on the root, so the two have to be
        // joined through spriteChild below.
        child->transform().SetParent(&root->transform());
        auto controller = std::make_shared<Ostra::AnimatorController>("Constable");
        // This reference is last used before the second AddState call, so nothing here relies on
        // it outliving a later addition.
        Ostra::AnimatorState& idle =
            controller->AddState(0, "idle_D", std::make_shared<Ostra::AnimationClip>("idle", 1.0f));
        Ostra::AnimatorStateTransition salute;
        salute.destinationState = "wave";
        salute.conditions.push_back({Ostra::AnimatorConditionMode::If, "Salute", 0.0f});
        // With a fixed duration of zero there is no blend, so a fired trigger shows as a change of
        // state within a couple of frames.
        salute.hasFixedDuration = true;
        salute.duration = 0.0f;
        idle.transitions.push_back(salute);
        controller->AddState(0, "wave", std::make_shared<Ostra::AnimationClip>("wave", 1.0f));
        controller->AddParameter("Salute", Ostra::AnimatorControllerParameterType::Trigger);
        child->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
        Kel::NPC* made = root->AddComponent<Kel::NPC>();
        // The sprite child and the engine are both in place before the character's first frame.
        made->spriteChild = &child->transform();
        made->SetAnimEngine(engine);
        RunFrames(1);
        return made;
    }
    // Starts the room as well, so a test that needs several characters calls StartRoom once and
    // then MakeSpriteCharacter for each.
    Kel::NPC* StartSpriteCharacter(Kel::AnimationEngine engine) {
        StartRoom();
        return MakeSpriteCharacter(engine);
    }
};

TEST_F(AnimationActions, SpritePlayCustomWaitsForTheClipThenIdles) {
    Kel::NPC* npc = StartSpriteCharacter(Kel::AnimationEngine::SpritesOstra);
    auto action =
        Kel::ActionCharAnim::CreateNew_SpritesOstra_PlayCustom(npc, "wave", false, 0, 0.0f, true, true);
    action->AssignValues(nullptr);
    EXPECT_FLOAT_EQ(action->Run(), 2.0f * Ostra::Time::fixedDeltaTime()) << "two physics steps first";
    EXPECT_EQ(npc->charState, Kel::CharState::Custom);
    // Puts the action back to not running, so that RunAction starts it afresh instead of carrying
    // on from the call above.
    action->isRunning = false;
    const int frames = RunAction(*action);
    // The one-second clip less a tenth is 0.9 seconds, or 45 frames, and the tolerance accepts
    // about 40 to 50.
    EXPECT_NEAR(frames * 0.02f, 0.9f, 0.1f) << "the clip's length less a tenth";
    EXPECT_FALSE(action->isRunning);
    EXPECT_EQ(npc->charState, Kel::CharState::Idle);
}

TEST_F(AnimationActions, AnimoTriggerOfOneIsNotFiredWhenSkipped) {
    struct Case {
        float value;
        bool skip;
        bool fired;
    };
    StartRoom();
    // A value of 1 holds the trigger back on a skip, a value of 0 lets the skip fire it, and a
    // normal run with 1 fires it too.
    for (const Case c : {Case{1.0f, true, false}, Case{0.0f, true, true}, Case{1.0f, false, true}}) {
        // Each case gets a new character, so a state reached in one case cannot be mistaken for
        // the result of the next.
        Kel::NPC* npc = MakeSpriteCharacter(Kel::AnimationEngine::Animo);
        auto action = Kel::ActionCharAnim::CreateNew_Animo_ChangeParameterValue(npc, "Salute");
        action->parameterValue = c.value;
        action->AssignValues(nullptr);
        if (c.skip)
            action->Skip();
        else
            action->Run();
        RunFrames(2);
        EXPECT_EQ(npc->GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName("wave"), c.fired)
            << c.value << (c.skip ? " skipped" : " run");
    }
}

TEST_F(AnimationActions, LegacyStopCustomLeavesTheIdleClipPlaying) {
    Kel::NPC* npc = nullptr;
    // The character is made inside the callback, and npc is captured by reference so that the test
    // can still reach it afterwards.
    StartRoom([&npc] {
        auto* object = Ostra::SceneObject::Create("Constable");
        object->AddComponent<Ostra::Animation>();
        npc = object->AddComponent<Kel::NPC>();
        npc->animationEngine = Kel::AnimationEngine::Legacy;
        npc->idleAnim = std::make_shared<Ostra::AnimationClip>("Idle", 1.0f);
        npc->walkAnim = std::make_shared<Ostra::AnimationClip>("Walk", 1.0f);
    });
    RunFrames(5);
    Ostra::Animation* animation = npc->GetAnimation();
    ASSERT_NE(animation->GetState("Idle"), nullptr);
    const float weight = animation->GetState("Idle")->weight;
    auto action = Kel::Action::CreateNew<Kel::ActionCharAnim>();
    action->animChar = npc;
    action->method = Kel::AnimMethodChar::StopCustom;
    // The clip to stop is the idle clip itself, the one case where stopping it would leave the
    // character with nothing playing.
    action->clip = npc->idleAnim;
    action->fadeTime = 0.1f;
    RunAction(*action);
    // Ten frames are 0.2 seconds, twice the fade time, so a fade that lowered the weight would
    // have shown by now.
    RunFrames(10);
    ASSERT_NE(animation->GetState("Idle"), nullptr);
    EXPECT_EQ(animation->GetState("Idle")->weight, weight);
    EXPECT_TRUE(animation->IsPlaying("Idle"));
}

TEST_F(AnimationActions, RenderLocksScaleAndDirection) {
    Kel::NPC* npc = StartSpriteCharacter(Kel::AnimationEngine::SpritesOstra);
    auto lock = Kel::ActionCharRender::CreateNew_Sprites(
        npc, Kel::RenderLock::NoChange, 0, Kel::RenderLock::Set, 50, Kel::RenderLock::Set,
        Kel::CharDirection::Left, Kel::RenderLock::NoChange, nullptr);
    RunAction(*lock);
    EXPECT_TRUE(npc->lockScale);
    EXPECT_FLOAT_EQ(npc->spriteScale, 0.5f);
    EXPECT_TRUE(npc->lockDirection);
    EXPECT_EQ(npc->GetSpriteDirection(), "_L");
    auto release = Kel::ActionCharRender::CreateNew_Sprites(
        npc, Kel::RenderLock::NoChange, 0, Kel::RenderLock::Release, 100, Kel::RenderLock::Release,
        Kel::CharDirection::Up, Kel::RenderLock::NoChange, nullptr);
    RunAction(*release);
    EXPECT_FALSE(npc->lockScale);
    EXPECT_FALSE(npc->lockDirection);
}

TEST_F(AnimationActions, ObjectAnimationWithoutAnEngineWarns) {
    StartRoom();
    auto action = Kel::Action::CreateNew<Kel::ActionAnim>();
    action->animationEngine = Kel::AnimationEngine::Custom;
    action->customClassName = "NoSuchEngine";
    // The run has to end by itself even though no engine could be made.
    RunAction(*action);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not create animation engine!"));
}

TEST_F(AnimationActions, SpriteObjectAnimationPlaysAndWaits) {
    Kel::NPC* npc = StartSpriteCharacter(Kel::AnimationEngine::SpritesOstra);
    Ostra::Animator* animator = npc->GetAnimator();
    auto action = Kel::ActionAnim::CreateNew_SpritesOstra_PlayCustom(animator, "wave", 0, 0.0f, true);
    const int frames = RunAction(*action);
    // The object action waits for the whole second, about 50 frames, where the character action
    // above stops a tenth short.
    EXPECT_NEAR(frames * 0.02f, 1.0f, 0.1f);
    EXPECT_EQ(action->animEngine->ActionAnimLabel(action.get()), "Sprite - wave");
}

} // namespace
} // namespace KelTest
