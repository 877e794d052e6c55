/*
 * Follows a spoken line from the dialog or an action list to what its speaker shows: the talking
 * flag, the animator states of body and head, and the parameters for talking and phonemes. Speech
 * settings are changed on the shared speech manager once a scene is up and before the line they
 * are meant for starts. Tests then step frames and compare the order in which values change, not
 * how long each lasts. The phoneme list is the same wherever it is set, with "rest" at 0 and a, e
 * and o at 1 to 3, so a lip sync frame is an index into it.
 */
#include "tests/characters/CharactersFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionSpeech.h"
#include "characters/AnimEngine.h"
#include "characters/NPC.h"
#include "core/KickStarter.h"
#include "platform/Animator.h"
#include "platform/Renderer.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::LipSyncMode;
using Kel::LipSyncOutput;

// A character speaking through the speech runtime, frames of 0.02 seconds.
class Talking : public CharactersTest {
protected:
    Kel::SpeechManager& SpeechSettings() { return *Kel::KickStarter::speechManager(); }
    std::shared_ptr<Kel::Speech> Say(Kel::Char* speaker, const std::string& text, bool noAnimation = false) {
        return Kel::KickStarter::dialog()->StartDialog(speaker, text, false, -1, noAnimation);
    }
    // What `probe` reads after each frame while the line lives and once after, each change once.
    template <class T, class Probe>
    std::vector<T> Changes(const std::shared_ptr<Kel::Speech>& line, Probe probe, int limit = 400) {
        // Whether the line lives is read before the frame is run, so the frame in which it ends is
        // followed by one more. That last reading catches the speaker going quiet, which is why
        // the expected lists end in the resting value. Repeats are dropped, so {true, false} means
        // talking for some frames and then not. The limit of 400 frames, 8 seconds, stops a line
        // that never ends from hanging the test.
        std::vector<T> seen;
        for (int frame = 0; frame < limit; ++frame) {
            const bool alive = line->isAlive;
            RunFrames(1);
            const T value = probe();
            if (seen.empty() || seen.back() != value) seen.push_back(value);
            if (!alive) break;
        }
        return seen;
    }

    // A character drawn by a sprite child whose animator has the idle and talk states facing down,
    // on the body layer and on a head layer.
    Kel::NPC* StartSpriteCharacter() {
        Kel::NPC* made = nullptr;
        Start2D([&made] {
            auto* root = Ostra::SceneObject::Create("Detective");
            auto* child = Ostra::SceneObject::Create("Sprite");
            child->transform().SetParent(&root->transform());
            child->AddComponent<Ostra::SpriteRenderer>();
            auto controller = std::make_shared<Ostra::AnimatorController>("Detective");
            // The animator already has layer 0 for the body, so the added head layer is 1. Both
            // layers get the same state names, which lets State read either one.
            controller->AddLayer("Head");
            for (int layer : {0, 1})
                for (const char* state : {"idle_D", "talk_D"})
                    controller->AddState(layer, state);
            child->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
            made = root->AddComponent<Kel::NPC>();
            made->spriteChild = &child->transform();
        });
        // Looking along -z gives the D suffix, the one direction these states exist for. The frame
        // that follows lets the character take up the facing and enter its idle state before a
        // test reads it.
        made->SetRotation(Ostra::Quaternion::LookRotation(Ostra::Vector3(0.0f, 0.0f, -1.0f)));
        RunFrames(1);
        return made;
    }
    // Animator state info can be asked whether it has a name but does not give the name back, so
    // the known names are tried in turn. A layer in some other state gives "?", which shows up in
    // a failed comparison.
    static std::string State(Kel::Char& character, int layer) {
        const Ostra::AnimatorStateInfo info = character.GetAnimator()->GetCurrentAnimatorStateInfo(layer);
        for (const char* state : {"idle_D", "talk_D"})
            if (info.IsName(state)) return state;
        return "?";
    }
};

TEST_F(Talking, ACharacterTalksWhileItsLineIsAnimatedAndShowsSomething) {
    struct Case {
        std::string name;
        std::string text;
        bool scrolls;
        LipSyncMode mode;
        bool noAnimation;
        std::vector<bool> talking;
    };
    // In the lists each true or false is a stretch of frames. The line "Hm.[wait:0.5]Yes." talks,
    // may fall quiet in the half second of waiting, talks again and ends quiet, hence four entries
    // when the pause counts and two when it does not. Without scrolling the text before the wait
    // is already on show, so the talking goes on, unless the line opens with the wait and there is
    // nothing to show yet.
    const std::vector<Case> cases = {
        {"a line with no animation", "Not a word.", true, LipSyncMode::Off, true, {false}},
        {"scrolling, lip sync off: not in the pause",
         "Hm.[wait:0.5]Yes.",
         true,
         LipSyncMode::Off,
         false,
         {true, false, true, false}},
        {"scrolling, lip sync from the text: not in the pause",
         "Hm.[wait:0.5]Yes.",
         true,
         LipSyncMode::FromSpeechText,
         false,
         {true, false, true, false}},
        {"scrolling, lip sync from a file: through the pause",
         "Hm.[wait:0.5]Yes.",
         true,
         LipSyncMode::ReadPamelaFile,
         false,
         {true, false}},
        {"not scrolling: through a pause that shows text",
         "Hm.[wait:0.5]Yes.",
         false,
         LipSyncMode::Off,
         false,
         {true, false}},
        {"not scrolling: not in a pause that shows nothing yet",
         "[wait:0.5]Yes.",
         false,
         LipSyncMode::Off,
         false,
         {false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start2D([] { Ostra::SceneObject::Create("Butler")->AddComponent<Kel::NPC>(); });
        auto* butler = Ostra::FindObjectOfType<Kel::NPC>();
        // Settings come after Start2D, which brings up the scene whose manager they belong to, and
        // before Say, so that they are in force when the line starts.
        SpeechSettings().scrollSubtitles = c.scrolls;
        SpeechSettings().lipSyncMode = c.mode;
        SpeechSettings().phonemes = {"rest", "a", "e", "o"};
        const auto line = Say(butler, c.text, c.noAnimation);
        EXPECT_EQ(Changes<bool>(line, [butler] { return butler->isTalking(); }), c.talking);
        // Lip sync has to fall back to frame 0, the rest shape, once the line is over, whichever
        // mode drove it.
        EXPECT_EQ(butler->GetLipSyncFrame(), 0);
        TearDown();
        SetUp();
    }
}

// With a talking layer of its own, the body idles and the head talks while the character talks.
TEST_F(Talking, ASeparateTalkingHeadTalksWhileItsCharacterTalks) {
    Kel::NPC* detective = StartSpriteCharacter();
    // Switched on after the character has started, so a frame is run to let the head layer settle
    // in idle before the line begins.
    detective->separateTalkingLayer = true;
    RunFrames(1);
    EXPECT_EQ(State(*detective, 1), "idle_D");
    const auto line = Say(detective, "Elementary.");
    const auto heads = Changes<std::string>(line, [detective] { return State(*detective, 1); });
    EXPECT_EQ(heads, (std::vector<std::string>{"talk_D", "idle_D"}));
    EXPECT_EQ(State(*detective, 0), "idle_D") << "the body stays idle";

    // Lip sync that drives the character holds the head's talk state at the phoneme's place in it.
    SpeechSettings().lipSyncMode = LipSyncMode::FromSpeechText;
    SpeechSettings().lipSyncOutput = LipSyncOutput::PortraitAndSceneObject;
    SpeechSettings().phonemes = {"rest", "a", "e", "o"};
    // With four phonemes the last index is 3, and the talk state is held at index / 3 of its
    // length. "oo" gives frame 3 and so 3/3 = 1.0, the very end of the state; "ee" further down
    // gives frame 2 and so 2/3.
    const auto synced = Say(detective, "oo");
    RunFrames(1);
    ASSERT_EQ(detective->GetLipSyncFrame(), 3);
    const Ostra::Animator& animator = *detective->GetAnimator();
    EXPECT_EQ(State(*detective, 1), "talk_D");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(1).normalizedTime, 1.0f, 0.03f) << "frame 3 of 0 to 3";
    // The state is held in place by the character, not by a stopped animator. A speed left at 0
    // would freeze the body layer as well.
    EXPECT_EQ(animator.speed, 1.0f) << "the animator runs on after each frame";
    EXPECT_EQ(State(*detective, 0), "idle_D");

    // Without a layer of its own, the body holds its talk state the same way.
    detective->separateTalkingLayer = false;
    // The same talk state is now looked for on layer 0, because the head layer no longer has a
    // part of its own.
    const auto whole = Say(detective, "ee");
    RunFrames(1);
    EXPECT_EQ(State(*detective, 0), "talk_D");
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, 2.0f / 3.0f, 0.03f);
}

// The engines that drive an animator by parameters report talking and the phoneme frame.
TEST_F(Talking, ParameterEnginesSetTheTalkBoolAndThePhoneme) {
    for (const Kel::AnimationEngine engine :
         {Kel::AnimationEngine::SpritesOstraComplex, Kel::AnimationEngine::Animo}) {
        SCOPED_TRACE(static_cast<int>(engine));
        Kel::NPC* butler = nullptr;
        // The animator sits on the character's own object, with no sprite child, and has a single
        // state. These engines are judged by the parameters they write, so no talk state is
        // needed.
        Start2D([&butler, engine] {
            auto controller = std::make_shared<Ostra::AnimatorController>("Butler");
            using Type = Ostra::AnimatorControllerParameterType;
            for (const char* name : {"Speed", "Angle"})
                controller->AddParameter(name, Type::Float);
            for (const char* name : {"Direction", "Phoneme", "Expression"})
                controller->AddParameter(name, Type::Int);
            controller->AddParameter("IsTalking", Type::Bool);
            controller->AddState(0, "Idle");
            auto* object = Ostra::SceneObject::Create("Butler");
            object->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
            butler = object->AddComponent<Kel::NPC>();
            butler->animationEngine = engine;
            butler->phonemeParameter = "Phoneme";
            butler->expressionParameter = "Expression";
            butler->useExpressions = true;
            // The one expression is at index 0 but has ID 4. Finding 4 in the parameter later
            // shows that the ID is written and not the place in the list.
            butler->expressions = {Kel::Expression(4, "Stern")};
        });
        SpeechSettings().lipSyncMode = LipSyncMode::FromSpeechText;
        SpeechSettings().lipSyncOutput = LipSyncOutput::PortraitAndSceneObject;
        SpeechSettings().phonemes = {"rest", "a", "e", "o"};
        const Ostra::Animator& animator = *butler->GetAnimator();
        // "aaa ooo": A, the rest for the space, O, and the rest at the end.
        const auto line = Say(butler, "aaa ooo");
        butler->SetExpression(4);
        // The list starts with the value from before the first frame, the leading 0 in the
        // expected order. From there a value is added only when it changes: 1 for "aaa", 0 for the
        // space, 3 for "ooo" and 0 at the end.
        std::vector<int> phonemes{animator.GetInteger("Phoneme")};
        bool talked = false;
        for (int frame = 0; frame < 400 && line->isAlive; ++frame) {
            RunFrames(1);
            talked = talked || animator.GetBool("IsTalking");
            if (animator.GetInteger("Phoneme") != phonemes.back())
                phonemes.push_back(animator.GetInteger("Phoneme"));
        }
        EXPECT_TRUE(talked);
        EXPECT_EQ(phonemes, (std::vector<int>{0, 1, 0, 3, 0})) << "each next frame, in the line's order";
        EXPECT_EQ(animator.GetInteger("Expression"), 4);
        // The loop above stops as soon as the line is dead, so one more frame is given for the
        // talking flag to be cleared.
        RunFrames(1);
        EXPECT_FALSE(animator.GetBool("IsTalking")) << "cleared after the line";

        // Lip sync that only feeds the portrait leaves the phoneme alone.
        SpeechSettings().lipSyncOutput = LipSyncOutput::Portrait;
        // Run while the character speaks: talking must still be reported, and the phoneme must
        // keep the 0 it had, although "ooo" would give 3 if lip sync reached the character.
        const auto portrait = Say(butler, "ooo");
        RunFrames(3);
        EXPECT_TRUE(animator.GetBool("IsTalking"));
        EXPECT_EQ(animator.GetInteger("Phoneme"), 0);
        TearDown();
        SetUp();
    }
}

// A line's own head and mouth states go onto the animator character's head and mouth layers as it
// starts; a skipped line plays none of them.
TEST_F(Talking, AnAnimatorCharactersLineCrossFadesItsHeadAndMouthOnTheCharactersLayers) {
    Kel::NPC* butler = nullptr;
    Start2D([&butler] {
        auto controller = std::make_shared<Ostra::AnimatorController>("Butler");
        controller->AddParameter("Speed", Ostra::AnimatorControllerParameterType::Float);
        controller->AddParameter("IsTalking", Ostra::AnimatorControllerParameterType::Bool);
        controller->AddState(0, "Idle");
        for (const char* layer : {"Head", "Mouth"}) {
            controller->AddLayer(layer);
            // The layer just added is the last one, so size - 1 is its index: 1 for the head and 2
            // for the mouth. "Rest" goes in first and is the state the layer starts in.
            controller->AddState(static_cast<int>(controller->layers.size()) - 1, "Rest");
        }
        controller->AddState(1, "Frown");
        controller->AddState(2, "Ooh");
        auto* object = Ostra::SceneObject::Create("Butler");
        object->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
        butler = object->AddComponent<Kel::NPC>();
        butler->animationEngine = Kel::AnimationEngine::Animo;
    });
    auto line = Kel::ActionSpeech::CreateNew(butler, "Indeed.");
    // These name animator states, not clips: they have to match the states added to layers 1 and 2
    // above.
    line->headClip2D = "Frown";
    line->mouthClip2D = "Ooh";
    auto* list = Ostra::SceneObject::Create("Lines")->AddComponent<Kel::Cutscene>();
    list->actions = {line};
    const Ostra::Animator& animator = *butler->GetAnimator();
    // During a cross-fade the animator still gives the old state as the current one and the new
    // state as the next. Either counts, so the checks do not depend on how far the fade has got.
    auto in = [&animator](int layer, const char* state) {
        return animator.GetCurrentAnimatorStateInfo(layer).IsName(state) ||
               animator.GetNextAnimatorStateInfo(layer).IsName(state);
    };
    // The skip comes before the normal run, while both layers are still untouched. After a run
    // they would hold Frown and Ooh and could not show that skipping plays nothing.
    list->Skip();
    RunFrames(2);
    EXPECT_TRUE(in(1, "Rest")) << "skipped: no head state";
    EXPECT_TRUE(in(2, "Rest"));

    list->Interact();
    RunFrames(10);
    EXPECT_TRUE(in(1, "Frown"));
    EXPECT_TRUE(in(2, "Ooh"));
    EXPECT_TRUE(in(0, "Idle")) << "the body's layer is left to the parameters";
}

// A list's line with no animation leaves the speaker idle; the next one makes him talk; a skip
// ends the talking at once, and the list played again talks again.
TEST_F(Talking, ALineWithNoAnimationInARunningListLeavesTheSpeakerIdle) {
    Kel::NPC* detective = StartSpriteCharacter();
    SpeechSettings().scrollSubtitles = false;
    // With no time added for the length of the text, the minimum sets how long a line stays: 0.5
    // s, or 25 frames of 0.02 s. The frame counts below rest on this, both the more than 20 silent
    // frames and frame 40 falling in the second line, which runs from about 25 to 50.
    SpeechSettings().minimumDisplayTime = 0.5f;
    SpeechSettings().screenTimeFactor = 0.0f;
    auto silent = Kel::ActionSpeech::CreateNew(detective, "Not a word.");
    silent->noAnimation = true;
    auto* list = Ostra::SceneObject::Create("Lines")->AddComponent<Kel::Cutscene>();
    list->actions = {silent, Kel::ActionSpeech::CreateNew(detective, "Aha!")};
    list->Interact();
    std::vector<std::string> states;
    int silentFrames = 0;
    // Called after each frame. The latest speech can be null when none is up, so it is tested
    // before its text is read. The text tells which line is running, so the idle check applies to
    // the silent one alone.
    auto record = [&] {
        const Kel::Speech* latest = Kel::KickStarter::dialog()->GetLatestSpeech();
        if (latest != nullptr && latest->FullText() == "Not a word.") {
            ++silentFrames;
            EXPECT_FALSE(detective->isTalking()) << "during the line with no animation";
        }
        if (states.empty() || states.back() != State(*detective, 0)) states.push_back(State(*detective, 0));
    };
    for (int frame = 0; frame < 300 && Kel::ActionListManager::IsListRunning(list); ++frame) {
        RunFrames(1);
        record();
    }
    // One frame beyond the end of the list lets the body go from talk back to idle, the last of
    // the three expected states.
    RunFrames(1);
    record();
    // Without this count the check inside `record` could pass by never having run.
    EXPECT_GT(silentFrames, 20);
    EXPECT_EQ(states, (std::vector<std::string>{"idle_D", "talk_D", "idle_D"}));

    list->Interact();
    RunFrames(40);
    ASSERT_TRUE(detective->isTalking()) << "the second line";
    // The skip falls in the middle of the spoken line, and a single frame must be enough to stop
    // both the flag and the state.
    list->Skip();
    RunFrames(1);
    EXPECT_FALSE(detective->isTalking());
    EXPECT_EQ(State(*detective, 0), "idle_D");
    // The same list and the same action objects run again, so nothing a skipped action keeps may
    // stop it from speaking the next time.
    list->Interact();
    RunFrames(40);
    EXPECT_TRUE(detective->isTalking()) << "played again";
}

} // namespace
} // namespace KelTest
