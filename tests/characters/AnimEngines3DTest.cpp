/*
 * Checks the two ways of animating a 3D character: one engine plays named clips directly, the
 * other writes parameters that an animator controller turns into states. The start helpers build a
 * character inside the callback given to Start3D, and tests then change its movement, speech or
 * facing and run frames until fades or transitions are done. Other tests call the engine's play
 * and head methods directly to see the effect without a frame in between. Both engines also save
 * to and load from the same player record, but store different things in its fields.
 */
#include "tests/characters/Characters3DFixture.h"

#include "characters/AnimEngine_Animo.h"
#include "characters/AnimEngine_Legacy.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/Statics.h"
#include "persistence/PlayerData.h"
#include "platform/Animation.h"
#include "platform/Animator.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/Speech.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::Vector2;
using Ostra::Vector3;

// A legacy character: its clips are named after what they show.
class LegacyEngine : public Characters3DTest {
protected:
    Kel::NPC* StartLegacy() {
        Kel::NPC* made = nullptr;
        // The callback fills the pointer through its capture, so it has to run before Start3D
        // returns. The Animation component is added before the character that uses it.
        Start3D([&made] {
            auto* object = Ostra::SceneObject::Create("Walker");
            object->AddComponent<Ostra::Animation>();
            auto* neck = Ostra::SceneObject::Create("Neck");
            // The head clips are restricted to this bone, so it belongs to the animated object's
            // own hierarchy.
            neck->transform().SetParent(&object->transform());
            made = object->AddComponent<Kel::NPC>();
            made->animationEngine = Kel::AnimationEngine::Legacy;
            made->idleAnim = Clip("Idle");
            made->walkAnim = Clip("Walk");
            made->runAnim = Clip("Run");
            made->talkAnim = Clip("Talk");
            made->turnLeftAnim = Clip("TurnLeft");
            made->turnRightAnim = Clip("TurnRight");
            made->headLookLeftAnim = Clip("LookLeft");
            made->headLookRightAnim = Clip("LookRight");
            made->headLookUpAnim = Clip("LookUp");
            made->headLookDownAnim = Clip("LookDown");
            made->neckBone = &neck->transform();
        });
        return made;
    }

    // The base-layer clips at full weight (fades over).
    static std::vector<std::string> Playing(Ostra::Animation& animation) {
        std::vector<std::string> names;
        // A clip counts once its fade is practically over; 0.999 instead of 1 allows for rounding.
        // While two clips cross-fade neither may qualify, which is why tests run about 20 frames
        // before they ask.
        for (const Ostra::AnimationState* state : animation.states())
            if (state->enabled && state->weight >= 0.999f) names.push_back(state->name);
        return names;
    }
};

TEST_F(LegacyEngine, PlaysTheClipOfTheCharactersState) {
    Kel::NPC* walker = StartLegacy();
    Ostra::Animation& animation = *walker->GetAnimation();
    using Names = std::vector<std::string>;
    EXPECT_EQ(Playing(animation), Names{"Idle"}) << "idle plays at once at creation";

    walker->MoveToPoint(Vector3(0.0f, 0.0f, 10.0f));
    RunFrames(20);
    EXPECT_EQ(Playing(animation), Names{"Walk"});

    // The goal is moved further away so that the character is still under way, now running, when
    // the clip is checked.
    walker->MoveToPoint(Vector3(0.0f, 0.0f, 20.0f), true);
    RunFrames(20);
    EXPECT_EQ(Playing(animation), Names{"Run"});

    walker->Halt();
    const auto line = std::make_shared<Kel::Speech>(walker, "Ahem");
    // The speech is attached directly, without a dialogue system. The local pointer keeps it
    // alive, so the reset below only ends the character's talking and does not destroy the line.
    walker->activeSpeech = line;
    RunFrames(20);
    EXPECT_EQ(Playing(animation), Names{"Talk"});
    walker->activeSpeech.reset();
    RunFrames(20);
    EXPECT_EQ(Playing(animation), Names{"Idle"});

    walker->SetLookDirection(Vector3::left(), false);
    RunFrames(2);
    ASSERT_TRUE(walker->IsTurning());
    // After two frames the turn clip is still fading in, so the test asks whether it plays at all
    // and not whether it has reached full weight.
    EXPECT_TRUE(animation.IsPlaying("TurnLeft"));
    RunFrames(60);
    EXPECT_FALSE(walker->IsTurning());
    RunFrames(20);
    EXPECT_EQ(Playing(animation), Names{"Idle"}) << "facing the new way";
}

TEST_F(LegacyEngine, AStandardClipAlreadyPlayingIsNotRestarted) {
    Kel::NPC* walker = StartLegacy();
    Ostra::Animation& animation = *walker->GetAnimation();
    RunFrames(10);
    const float time = animation.GetState("Idle")->time;
    EXPECT_GT(time, 0.0f);
    walker->GetAnimEngine()->PlayIdle();
    // Exact equality is intended: no frame runs in between, so any difference would mean that the
    // clip was rewound.
    EXPECT_EQ(animation.GetState("Idle")->time, time);
}

TEST_F(LegacyEngine, WalkingBackwardsPlaysTheWalkReversed) {
    Kel::NPC* walker = StartLegacy();
    walker->SetMoveDirectionAsBackward();
    // The state is set by hand because no path is walked here. The clip is then requested
    // directly, and a negative speed plays the same walk from its end to its start.
    walker->charState = Kel::CharState::Move;
    // The cast is not checked at run time. It holds because StartLegacy selects the legacy engine
    // for this character.
    auto* engine = static_cast<Kel::AnimEngine_Legacy*>(walker->GetAnimEngine());
    ASSERT_TRUE(walker->IsReversing());
    engine->PlayWalk();
    EXPECT_LT(walker->GetAnimation()->GetState("Walk")->speed, 0.0f);
}

TEST_F(LegacyEngine, HeadClipsAreWeightedByTheAnglesOnTheNeckLayers) {
    Kel::NPC* walker = StartLegacy();
    Ostra::Animation& animation = *walker->GetAnimation();
    Kel::AnimEngine* engine = walker->GetAnimEngine();
    // A state that is missing or disabled counts as weight 0, so the checks need not tell a clip
    // that was never used from one that has been stopped.
    auto weightOf = [&animation](const std::string& name) {
        const Ostra::AnimationState* state = animation.GetState(name);
        return state != nullptr && state->enabled ? state->weight : 0.0f;
    };

    engine->TurnHead(Vector2(0.4f, 0.0f));
    EXPECT_FLOAT_EQ(weightOf("LookRight"), 0.4f);
    // The sign picks the clip and the size becomes its weight: yaw -0.25 gives LookLeft 0.25, and
    // pitch -0.5 gives LookDown 0.5.
    engine->TurnHead(Vector2(-0.25f, -0.5f));
    EXPECT_EQ(weightOf("LookRight"), 0.0f) << "a negative yaw never leaves the right clip running";
    EXPECT_FLOAT_EQ(weightOf("LookLeft"), 0.25f);
    EXPECT_FLOAT_EQ(weightOf("LookDown"), 0.5f);
    const Ostra::AnimationState* left = animation.GetState("LookLeft");
    // Yaw and pitch clips lie on separate layers, 4 and 5, and are added to the pose below.
    // Turning sideways and nodding can therefore combine without replacing the body's clip.
    EXPECT_EQ(left->layer, 4);
    EXPECT_EQ(left->blendMode, Ostra::AnimationBlendMode::Additive);
    // The clip does not advance by itself. It stands on its last frame, and the weight alone
    // decides how far the head turns, so a head clip has to end in its extreme pose.
    EXPECT_EQ(left->speed, 0.0f);
    EXPECT_FLOAT_EQ(left->normalizedTime(), 1.0f) << "held on its last frame";
    // With the neck as the only mixing transform, the rest of the body keeps following the base
    // layer.
    ASSERT_EQ(left->mixingTransforms().size(), 1u);
    EXPECT_EQ(left->mixingTransforms()[0].transform.Get(), walker->neckBone.Get());
    EXPECT_EQ(animation.GetState("LookDown")->layer, 5);

    engine->TurnHead(Vector2(0.0f, 0.0f));
    EXPECT_EQ(weightOf("LookLeft"), 0.0f) << "a yaw of 0 stops both";
    EXPECT_EQ(weightOf("LookRight"), 0.0f);
    EXPECT_EQ(weightOf("LookDown"), 0.0f);
    EXPECT_EQ(weightOf("LookUp"), 0.0f);
    EXPECT_TRUE(animation.IsPlaying("Idle")) << "the base layer is left alone";
}

TEST_F(LegacyEngine, ClipNamesAreCachedByInstance) {
    EXPECT_EQ(Kel::AnimEngine_Legacy::NonAllocAnimationClipName(nullptr), "");
    auto clip = Clip("Wave");
    EXPECT_EQ(Kel::AnimEngine_Legacy::NonAllocAnimationClipName(clip.get()), "Wave");
    // The name is stored at the first request, so a later rename goes unseen until the statics are
    // reset. Code that renames a clip at run time cannot rely on this method to report the new
    // name.
    clip->SetName("Renamed");
    EXPECT_EQ(Kel::AnimEngine_Legacy::NonAllocAnimationClipName(clip.get()), "Wave");
    Kel::ResetStatics();
    EXPECT_EQ(Kel::AnimEngine_Legacy::NonAllocAnimationClipName(clip.get()), "Renamed");
}

TEST_F(LegacyEngine, AnAnimatorGivenLaterIsFound) {
    Kel::NPC* walker = StartLegacy();
    EXPECT_EQ(walker->GetAnimator(), nullptr);
    // The second request repeats the first on purpose: having found nothing twice must not stop
    // the animator added below from being found.
    EXPECT_EQ(walker->GetAnimator(), nullptr);

    auto* added = walker->sceneObject().AddComponent<Ostra::Animator>();
    EXPECT_EQ(walker->GetAnimator(), added);
    Ostra::DestroyImmediate(added);
    // After the component is destroyed the answer must be null again, and not a remembered pointer
    // to it.
    EXPECT_EQ(walker->GetAnimator(), nullptr);

    // A custom animator is a field, not a component change.
    auto* custom = Ostra::SceneObject::Create("Other")->AddComponent<Ostra::Animator>();
    EXPECT_EQ(walker->GetAnimator(), nullptr);
    walker->customAnimator = custom;
    EXPECT_EQ(walker->GetAnimator(), custom);
}

TEST_F(LegacyEngine, JumpsWithThePlayersJumpClipOnly) {
    std::vector<Kel::Char*> characters;
    Start3D([&characters] {
        auto* hero = Ostra::SceneObject::Create("Hero");
        hero->AddComponent<Ostra::Animation>();
        auto* player = hero->AddComponent<Kel::Player>();
        player->jumpAnim = Clip("Jump");
        auto* other = Ostra::SceneObject::Create("Other");
        other->AddComponent<Ostra::Animation>();
        // Both characters get the same engine and idle clip. The jump clip is set on the player
        // alone, which is what the different results below come from.
        characters = {player, other->AddComponent<Kel::NPC>()};
        for (Kel::Char* character : characters) {
            character->animationEngine = Kel::AnimationEngine::Legacy;
            character->idleAnim = Clip("Idle");
        }
    });
    for (Kel::Char* character : characters)
        character->isJumping = true;
    RunFrames(20);
    EXPECT_TRUE(characters[0]->GetAnimation()->IsPlaying("Jump"));
    // The clip is played once and does not loop, unlike a standing or walking cycle.
    EXPECT_EQ(characters[0]->GetAnimation()->GetState("Jump")->wrapMode, Ostra::WrapMode::Once);
    EXPECT_TRUE(characters[1]->GetAnimation()->IsPlaying("Idle"));
}

TEST_F(LegacyEngine, PlayerRecordsNameTheClipsByAsset) {
    Kel::Player* player = nullptr;
    Start3D([&player] {
        auto* object = Ostra::SceneObject::Create("Hero");
        object->AddComponent<Ostra::Animation>();
        player = object->AddComponent<Kel::Player>();
        player->animationEngine = Kel::AnimationEngine::Legacy;
        player->idleAnim = Clip("Idle");
        player->walkAnim = Clip("Walk");
        player->runAnim = Clip("Run");
        player->talkAnim = Clip("Talk");
    });
    Kel::PlayerData record;
    player->GetAnimEngine()->SavePlayerData(record, player);
    // A clip is recorded as its type name followed directly by its own name, here
    // Ostra.AnimationClip and Idle without a separator.
    EXPECT_EQ(record.playerIdleAnim, "Ostra.AnimationClipIdle");
    EXPECT_EQ(record.playerTalkAnim, "Ostra.AnimationClipTalk");

    auto stroll = Clip("Stroll");
    // The loaded clip has to be available as a resource. Only the record is given its identifier,
    // so finding this same instance afterwards shows that the load looked it up.
    Ostra::Resources::Add("SaveableData/Animations/Stroll", stroll);
    record.playerWalkAnim = "Ostra.AnimationClipStroll";
    record.playerRunAnim = "";
    player->GetAnimEngine()->LoadPlayerData(record, player);
    EXPECT_EQ(player->walkAnim, stroll);
    EXPECT_EQ(player->runAnim->name(), "Run") << "an empty name keeps the clip";
    EXPECT_EQ(player->idleAnim->name(), "Idle");
}

// An animator character whose controller moves between states by the engine's parameters.
class AnimoEngine : public Characters3DTest {
protected:
    // Builds a controller in which the parameters alone decide the state. The names Speed and
    // IsTalking must match the character's defaults, as StartAnimo does not set them.
    static std::shared_ptr<Ostra::AnimatorController> Controller() {
        using Mode = Ostra::AnimatorConditionMode;
        using Type = Ostra::AnimatorControllerParameterType;
        auto controller = std::make_shared<Ostra::AnimatorController>("Body");
        for (const char* name : {"Speed", "Turn", "VSpeed", "HeadYaw", "HeadPitch"})
            controller->AddParameter(name, Type::Float);
        for (const char* name : {"IsTalking", "Jump", "Grounded"})
            controller->AddParameter(name, Type::Bool);
        struct Rule {
            const char* state;
            std::vector<Ostra::AnimatorCondition> when;
        };
        // One rule holds for each state, listing the conditions for entering it. Below a speed of
        // 0.5 the character idles, talks or turns, from 0.5 to 4 it walks, and above 4 it runs.
        // Idle also needs a turn value between -0.5 and 0.5, which keeps it from competing with
        // the turn states.
        const std::vector<Rule> rules = {
            {"Idle",
             {{Mode::Less, "Speed", 0.5f},
              {Mode::IfNot, "IsTalking", 0},
              {Mode::Greater, "Turn", -0.5f},
              {Mode::Less, "Turn", 0.5f}}},
            {"Walk", {{Mode::Greater, "Speed", 0.5f}, {Mode::Less, "Speed", 4.0f}}},
            {"Run", {{Mode::Greater, "Speed", 4.0f}}},
            {"Talk", {{Mode::Less, "Speed", 0.5f}, {Mode::If, "IsTalking", 0}}},
            {"TurnLeft", {{Mode::Less, "Speed", 0.5f}, {Mode::Less, "Turn", -0.5f}}},
            {"TurnRight", {{Mode::Less, "Speed", 0.5f}, {Mode::Greater, "Turn", 0.5f}}},
        };
        for (const Rule& rule : rules)
            controller->AddState(0, rule.state);
        // Each state gets a transition to every other one, 6 * 5 = 30 in all, so any state can be
        // reached from any other in one step. A state gets none to itself, which would restart it.
        for (auto& state : controller->layers[0].states)
            for (const Rule& rule : rules)
                if (state.name != rule.state) {
                    Ostra::AnimatorStateTransition transition;
                    transition.destinationState = rule.state;
                    transition.conditions = rule.when;
                    // Without a blending time, the current state is the new one as soon as the
                    // transition is taken.
                    transition.duration = 0.0f;
                    state.transitions.push_back(transition);
                }
        return controller;
    }

    // The character's type is a template argument because jumping and player records need a
    // Player, while an NPC is enough for the rest. The controller is assigned before the character
    // component is added.
    template <class T = Kel::NPC> T* StartAnimo() {
        T* made = nullptr;
        Start3D([&made] {
            auto* object = Ostra::SceneObject::Create("Walker");
            object->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(Controller());
            made = object->AddComponent<T>();
            made->animationEngine = Kel::AnimationEngine::Animo;
            made->turnParameter = "Turn";
            made->jumpParameter = "Jump";
            made->verticalMovementParameter = "VSpeed";
            made->isGroundedParameter = "Grounded";
            made->headYawParameter = "HeadYaw";
            made->headPitchParameter = "HeadPitch";
        });
        return made;
    }

    // Looks at layer 0, the only one that receives states above. The character must have an
    // animator, since the pointer is not tested.
    static bool In(Kel::Char& character, const char* state) {
        return character.GetAnimator()->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
};

TEST_F(AnimoEngine, TheControllerFollowsTheCharactersState) {
    Kel::NPC* walker = StartAnimo();
    Ostra::Animator& animator = *walker->GetAnimator();
    EXPECT_TRUE(In(*walker, "Idle"));
    EXPECT_EQ(walker->GetAnimEngine()->turningStyle, Kel::TurningStyle::RootMotion);

    walker->MoveToPoint(Vector3(0.0f, 0.0f, 10.0f));
    RunFrames(30);
    // The speed parameter has come close to the walking scale after 30 frames. The tolerance
    // allows for a value that approaches its goal gradually.
    EXPECT_NEAR(animator.GetFloat("Speed"), walker->walkSpeedScale, 0.1f);
    EXPECT_TRUE(In(*walker, "Walk"));

    walker->MoveToPoint(Vector3(0.0f, 0.0f, 30.0f), true);
    RunFrames(30);
    EXPECT_TRUE(In(*walker, "Run"));

    walker->Halt();
    const auto line = std::make_shared<Kel::Speech>(walker, "Ahem");
    walker->activeSpeech = line;
    RunFrames(5);
    EXPECT_TRUE(animator.GetBool("IsTalking"));
    EXPECT_TRUE(In(*walker, "Talk"));
    walker->activeSpeech.reset();
    RunFrames(2);
    EXPECT_TRUE(In(*walker, "Idle"));

    walker->SetLookDirection(Vector3::left(), false);
    RunFrames(3);
    // A turn to the left gives a negative value. It has to pass -0.5, the threshold at which the
    // controller above enters TurnLeft.
    EXPECT_LT(animator.GetFloat("Turn"), -0.5f);
    EXPECT_TRUE(In(*walker, "TurnLeft"));
}

TEST_F(AnimoEngine, HeadVerticalAndJumpParameters) {
    auto* hero = StartAnimo<Kel::Player>();
    Ostra::Animator& animator = *hero->GetAnimator();
    Kel::AnimEngine* engine = hero->GetAnimEngine();
    engine->TurnHead(Vector2(0.75f, -0.25f));
    EXPECT_EQ(animator.GetFloat("HeadYaw"), 0.75f) << "as given, not converted";
    EXPECT_EQ(animator.GetFloat("HeadPitch"), -0.25f);

    hero->transform().SetPosition(Vector3(0.0f, 0.5f, 0.0f));
    // The expected value is the height gained since the previous frame, 0.5 for the move above.
    RunFrames(1);
    EXPECT_NEAR(animator.GetFloat("VSpeed"), 0.5f, 1e-4f);

    engine->PlayJump();
    EXPECT_TRUE(animator.GetBool("Jump"));
    engine->PlayIdle();
    // PlayJump has set the parameter without touching the character's own flag, which is still
    // false. Idle writes that flag, so the parameter falls back.
    EXPECT_FALSE(animator.GetBool("Jump")) << "idle reports the player's jumping flag";

    hero->jumpParameter = "";
    hero->talkParameter = "";
    // Earlier messages are removed first, so that a complaint found below could only come from
    // this call.
    log.Clear();
    engine->PlayIdle();
    EXPECT_FALSE(log.Contains("does not exist")) << "empty names set nothing";
}

TEST_F(AnimoEngine, HeadAlwaysUpdatesWithIKHeadTurningAndRecordsCarryParameterNames) {
    Kel::Player* hero = nullptr;
    Start3D([&hero] {
        auto* object = Ostra::SceneObject::Create("Hero");
        hero = object->AddComponent<Kel::Player>();
        hero->ikHeadTurning = true;
        hero->animationEngine = Kel::AnimationEngine::Animo;
        hero->turnParameter = "Turn";
    });
    Kel::AnimEngine* engine = hero->GetAnimEngine();
    EXPECT_TRUE(engine->updateHeadAlways);
    EXPECT_TRUE(engine->IKEnabled());
    // The object was given no Animator, so the call has to return without using one.
    engine->PlayIdle(); // without an animator: nothing

    Kel::PlayerData record;
    record.playerIdleAnim = "kept";
    engine->SavePlayerData(record, hero);
    // This engine stores parameter names in fields named after clips: walk holds the speed
    // parameter, talk the talking one and run the turning one. The idle field is not written, so
    // its earlier content survives.
    EXPECT_EQ(record.playerWalkAnim, "Speed");
    EXPECT_EQ(record.playerTalkAnim, "IsTalking");
    EXPECT_EQ(record.playerRunAnim, "Turn");
    EXPECT_EQ(record.playerIdleAnim, "kept");
    record.playerWalkAnim = "Velocity";
    // Here an empty name is taken over as it is, whereas the legacy engine keeps its clip when the
    // recorded name is empty.
    record.playerTalkAnim = "";
    engine->LoadPlayerData(record, hero);
    EXPECT_EQ(hero->moveSpeedParameter, "Velocity");
    EXPECT_EQ(hero->talkParameter, "") << "an empty name stops talking from driving the animator";
}

} // namespace
} // namespace KelTest
