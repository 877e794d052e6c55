/*
 * Checks actions that act on the engine or on the game as a whole: pauses, time scale, platform
 * questions, system switches, timelines and full-screen films. Some tests call an action directly,
 * others put it in a list and count frames until the list has ended or has logged a comment placed
 * after it. The timeline tests share a helper that builds a one-second timeline on a new director
 * and keeps its asset in the fixture. Several tests change engine-wide state such as the platform
 * or the focus, so the order of steps within them matters.
 */
#include "tests/actions/SystemActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/JsonAction.h"
#include "actions/ActionComment.h"
#include "actions/ActionMovie.h"
#include "actions/ActionPause.h"
#include "actions/ActionPlatformCheck.h"
#include "actions/ActionSystemLock.h"
#include "actions/ActionTimeline.h"
#include "actions/ActionTimescale.h"
#include "cameras/MainCamera.h"
#include "characters/NPC.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Timeline.h"
#include "platform/Video.h"
#include "runtime/StateHandler.h"

#include <limits>

namespace KelTest {
namespace {

using Kel::LockType;
using Ostra::LogType;

class EngineActions : public SystemActionsTest {
protected:
    // Frames of 0.1 s until the list has logged "done"; 0 when it did so inside Interact.
    int FramesUntilDone(std::shared_ptr<Kel::Action> action,
                        std::vector<Kel::ActionParameter>* parameters = nullptr) {
        // The comment comes directly after the action, so "done" enters the log as soon as the
        // list gets past it.
        Kel::Cutscene* list = MakeList("Wait", {std::move(action), Kel::ActionComment::CreateNew("done")});
        list->actionListType = Kel::ActionListType::RunInBackground;
        if (parameters != nullptr) {
            list->useParameters = true;
            list->parameters = *parameters;
        }
        list->Interact();
        // The log is read before each frame is run, which is how a list that finishes inside
        // Interact gives 0. After 50 frames, 5 s of game time, the result is -1, which matches no
        // expected count.
        for (int frames = 0; frames <= 50; ++frames) {
            if (log.Contains("done")) return frames;
            RunFrames(1, 0.1f);
        }
        return -1;
    }

    // A director holding a timeline of one second on one plain track.
    Ostra::PlayableDirector* MakeDirector(bool looping) {
        // The director does not play on its own, so any playing seen in a test was started by the
        // action.
        auto* director = Ostra::SceneObject::Create("Director")->AddComponent<Ostra::PlayableDirector>();
        director->playOnAwake = false;
        director->extrapolationMode = looping ? Ostra::DirectorWrapMode::Loop : Ostra::DirectorWrapMode::None;
        timeline = std::make_shared<Ostra::TimelineAsset>("Scene");
        timeline->CreateTrack("Actor").CreateClip(std::make_shared<Ostra::PlayableAsset>("Move"), 0.0, 1.0);
        director->SetPlayableAsset(timeline);
        return director;
    }

    // Holds the asset made by the latest MakeDirector call, so that a test can reach its tracks. A
    // second call replaces it.
    std::shared_ptr<Ostra::TimelineAsset> timeline;
};

TEST_F(EngineActions, WaitsLastTheirTimeAOneFrameWaitOrNoTime) {
    struct Case {
        const char* name;
        float wait;
        bool fromParameter;
        int frames;
    };
    // A wait of -1 lasts a single frame, and 0.5 s at 0.1 s a frame takes 5. Not a number and
    // infinity have no end to wait for, so they are treated as no time at all.
    const std::vector<Case> cases = {
        {"one frame", -1.0f, false, 1},
        {"no time", 0.0f, false, 0},
        {"half a second", 0.5f, false, 5},
        {"not a number", std::numeric_limits<float>::quiet_NaN(), true, 0},
        {"for ever", std::numeric_limits<float>::infinity(), true, 0},
    };
    for (const Case& c : cases) {
        // Without this the "done" of the case before would still be found, and FramesUntilDone
        // would return 0 at once.
        log.Clear();
        // In the parameter cases the action starts out with a wait of 0 and takes the real value
        // from parameter 0. An ID of -1 leaves the action's own setting in use.
        auto pause = Kel::ActionPause::CreateNew(c.fromParameter ? 0.0f : c.wait);
        std::vector<Kel::ActionParameter> parameters = FloatParameter(c.wait);
        pause->parameterID = c.fromParameter ? 0 : -1;
        EXPECT_EQ(FramesUntilDone(pause, &parameters), c.frames) << c.name;
        // The parameter cases are the two unusable values, so a warning is expected for them and
        // for none of the others.
        EXPECT_EQ(log.Count(LogType::Warning) > 0, c.fromParameter) << c.name;
    }
}

TEST_F(EngineActions, ATimeScaleOfZeroOrNotANumberIsRefused) {
    Kel::PlayerInput* input = Kel::KickStarter::playerInput();
    // Not a number compares unequal to everything, zero included, so a plain test for zero would
    // let it through.
    for (float scale : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // The action begins with a valid scale of 1, and the bad value reaches it only through the
        // parameter.
        auto change = Kel::ActionTimescale::CreateNew(1.0f);
        change->parameterID = 0;
        std::vector<Kel::ActionParameter> parameters = FloatParameter(scale);
        change->AssignValues(&parameters);
        EXPECT_EQ(change->Run(), 0.0f);
    }
    // One warning for each of the two values, after which the player input still has its scale of
    // 1.
    EXPECT_EQ(log.Count(LogType::Warning, "Cannot set timescale to zero!"), 2);
    EXPECT_FLOAT_EQ(input->timeScale, 1.0f);
    auto slow = Kel::ActionTimescale::CreateNew(0.5f);
    slow->AssignValues(nullptr);
    slow->Run();
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.5f);
}

TEST_F(EngineActions, ThePlatformCheckAnswersForThePlatformBuiltFor) {
    using P = Kel::PlatformType;
    using R = Ostra::RuntimePlatform;
    struct Case {
        R platform;
        std::vector<P> trueFor;
    };
    // Each platform is true for exactly two types: its general kind, touch screen or desktop, and
    // the platform itself.
    const std::vector<Case> cases = {
        {R::Android, {P::TouchScreen, P::Android}},   {R::IPhonePlayer, {P::TouchScreen, P::iOS}},
        {R::WindowsPlayer, {P::Desktop, P::Windows}}, {R::OSXPlayer, {P::Desktop, P::Mac}},
        {R::LinuxPlayer, {P::Desktop, P::Linux}},
    };
    for (const Case& c : cases) {
        Ostra::Application::SetPlatform(c.platform);
        // The types are tried by number from 0 up to Android, so a type declared after Android
        // would not be covered.
        for (int type = 0; type <= static_cast<int>(P::Android); ++type) {
            auto check = Kel::ActionPlatformCheck::CreateNew(static_cast<P>(type));
            const bool expected =
                std::find(c.trueFor.begin(), c.trueFor.end(), static_cast<P>(type)) != c.trueFor.end();
            EXPECT_EQ(check->CheckCondition(), expected) << static_cast<int>(c.platform) << " / " << type;
        }
    }
}

TEST_F(EngineActions, SystemSwitchesChangeOnlyWhatTheyName) {
    Kel::StateHandler* state = Kel::KickStarter::stateHandler();
    const auto unchanged = Kel::ActionSystemLock::CreateNew(
        LockType::NoChange, LockType::NoChange, LockType::NoChange, LockType::NoChange, LockType::NoChange,
        LockType::NoChange, LockType::NoChange, LockType::NoChange, LockType::NoChange, LockType::NoChange,
        LockType::NoChange);
    // Triggers are turned off first, so an action that reset systems it should leave alone would
    // be seen turning them on again.
    state->SetTriggerSystem(false);
    unchanged->Run();
    EXPECT_TRUE(state->CanInteract());
    EXPECT_TRUE(state->AreTriggersDisabled());
    EXPECT_FALSE(state->MovementIsOff());
    EXPECT_FALSE(Kel::KickStarter::playerMenus()->lockSave);
    EXPECT_EQ(settings->movementMethod, Kel::MovementMethod::PointAndClick);

    // Locks that are not set stay at NoChange. Only interaction and saving are changed here, and
    // triggers must remain off as they were.
    auto off = std::make_shared<Kel::ActionSystemLock>();
    off->interactionLock = LockType::Disabled;
    off->saveLock = LockType::Disabled;
    off->Run();
    EXPECT_FALSE(state->CanInteract());
    EXPECT_TRUE(Kel::KickStarter::playerMenus()->lockSave);
    EXPECT_TRUE(state->AreTriggersDisabled());
    off->interactionLock = LockType::Enabled;
    // The lock and the menus' flag run opposite ways: Enabled means that saving is possible, so
    // lockSave becomes false.
    off->saveLock = LockType::Enabled;
    off->Run();
    EXPECT_TRUE(state->CanInteract());
    EXPECT_FALSE(Kel::KickStarter::playerMenus()->lockSave);
}

TEST_F(EngineActions, AWaitedLoopingTimelineEndsOnItsFirstWrap) {
    Ostra::PlayableDirector* director = MakeDirector(true);
    auto play = Kel::ActionTimeline::CreateNew_Play(director, nullptr, true, false, true);
    Kel::Cutscene* list = MakeList("Timeline", {play});
    list->Interact();
    // A looping timeline does not stop by itself, so the wait has to end when the time wraps. One
    // second at 0.1 s a frame is 10 frames, and up to three more are allowed for starting and
    // noticing the wrap.
    const int frames = RunUntilEnded(list, 100, 0.1f);
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 13);
    EXPECT_EQ(director->state(), Ostra::PlayState::Playing) << "the timeline goes on looping";
}

// While the game is out of focus, a director that has stopped releases the waiting list only if
// the game runs in the background. Otherwise the list is held until the focus returns.
TEST_F(EngineActions, ATimelineThatEndsOutOfFocusIsHeldOnlyWhenTheGameDoesNotRunInTheBackground) {
    struct Case {
        bool runInBackground;
        bool heldOutOfFocus;
    };
    for (const Case& c : {Case{false, true}, Case{true, false}}) {
        Ostra::Application::SetRunInBackground(c.runInBackground);
        Ostra::PlayableDirector* director = MakeDirector(false);
        Kel::Cutscene* list =
            MakeList("Timeline", {Kel::ActionTimeline::CreateNew_Play(director, nullptr, true, false, true)});
        list->Interact();
        // The list starts its timeline while the game still has the focus; only the end falls in
        // the time without it.
        RunFrames(10);
        Ostra::Engine::Instance().SetApplicationFocus(false);
        RunFrames(60);
        EXPECT_NE(director->state(), Ostra::PlayState::Playing) << "the one-second timeline has ended";
        EXPECT_EQ(Kel::ActionListManager::IsListRunning(list), c.heldOutOfFocus) << c.runInBackground;
        // Giving the focus back lets the held list finish within two frames. It also means that
        // the second case begins in focus.
        Ostra::Engine::Instance().SetApplicationFocus(true);
        RunFrames(2);
        EXPECT_FALSE(Kel::ActionListManager::IsListRunning(list)) << c.runInBackground;
    }
}

TEST_F(EngineActions, ASkippedLoopingTimelineKeepsPlayingAndAnotherEnds) {
    Ostra::PlayableDirector* looping = MakeDirector(true);
    auto play = Kel::ActionTimeline::CreateNew_Play(looping, nullptr, true, false, true);
    play->AssignValues(nullptr);
    // A looping timeline has no final moment to jump to, so skipping starts it and leaves it
    // playing.
    play->Skip();
    EXPECT_EQ(looping->state(), Ostra::PlayState::Playing);

    Ostra::PlayableDirector* once = MakeDirector(false);
    auto playOnce = Kel::ActionTimeline::CreateNew_Play(once, nullptr, true, false, true);
    playOnce->AssignValues(nullptr);
    // A timeline that plays once is taken straight to its end and held there, as if it had been
    // watched.
    playOnce->Skip();
    EXPECT_EQ(once->state(), Ostra::PlayState::Paused);
    EXPECT_DOUBLE_EQ(once->time(), once->duration());
}

TEST_F(EngineActions, AListResetMidTimelineLeavesItAtItsEndWithTheCameraOn) {
    Ostra::PlayableDirector* director = MakeDirector(false);
    auto* actor = Ostra::SceneObject::Create("Actor")->AddComponent<Kel::NPC>();
    // Binds the actor to the timeline's only track, which is what puts the character under
    // timeline control while it plays.
    director->SetGenericBinding(timeline->GetOutputTrack(0), &actor->sceneObject());
    Kel::MainCamera* camera = Kel::KickStarter::mainCamera();
    ASSERT_NE(camera, nullptr);
    auto play = Kel::ActionTimeline::CreateNew_Play(director, timeline, true, true, true);
    Kel::Cutscene* list = MakeList("Timeline", {play});
    list->Interact();
    // Three frames are 0.3 s of a one-second timeline, so the reset below comes in the middle of
    // it.
    RunFrames(3, 0.1f);
    EXPECT_FALSE(camera->IsEnabled());
    EXPECT_TRUE(actor->isUnderTimelineControl);
    // The reset has to undo what the running action holds: the main camera comes back on and the
    // character is released. The timeline is moved to its end, not left at 0.3 s.
    list->ResetList();
    EXPECT_TRUE(camera->IsEnabled());
    EXPECT_DOUBLE_EQ(director->time(), director->duration());
    EXPECT_FALSE(actor->isUnderTimelineControl);
}

TEST_F(EngineActions, OnlyAFilmOfTheGameItselfIsPlayed) {
    struct Case {
        const char* path;
        bool played;
    };
    // Plain names and folders are accepted; a web address, an absolute path and a climb to a
    // parent folder are refused. The last path goes into a folder and then up twice, so looking
    // only at how a path begins would not catch it.
    for (const Case& c : {Case{"intro.mp4", true}, Case{"films/intro.mp4", true}, Case{"http://x", false},
                          Case{"/etc/x", false}, Case{"../x", false}, Case{"films/../../x", false}}) {
        // Warnings are counted for each path, so those from the path before must go first.
        log.Clear();
        auto movie = std::make_shared<Kel::ActionMovie>();
        movie->movieClipType = Kel::MovieClipType::FullScreen;
        movie->filePath = c.path;
        const float wait = movie->Run();
        // A negative wait means that the film is playing and the action wants to run again. A
        // refused path gives no such wait, starts no film and logs a warning.
        EXPECT_EQ(wait < 0.0f, c.played) << c.path;
        EXPECT_EQ(Ostra::Handheld::IsPlayingFullScreenMovie(), c.played) << c.path;
        EXPECT_EQ(log.Count(LogType::Warning) > 0, !c.played) << c.path;
        // Ends the film, so that the second Run below finds it over and returns 0, and the next
        // path starts with nothing playing.
        Ostra::Handheld::SkipFullScreenMovie();
        if (c.played) {
            EXPECT_EQ(movie->Run(), 0.0f) << "the film has ended";
        }
    }
}

TEST_F(EngineActions, ACopyKeepsTheSettings) {
    auto lock = std::make_shared<Kel::ActionSystemLock>();
    lock->interactionLock = LockType::Disabled;
    lock->changeMovementMethod = true;
    lock->newMovementMethod = Kel::MovementMethod::Direct;
    const auto copy =
        std::dynamic_pointer_cast<Kel::ActionSystemLock>(Kel::JsonAction::CreateCopy(lock.get()));
    // The cast gives null for a copy of the wrong type, which would make the reads below invalid.
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->interactionLock, LockType::Disabled);
    // This lock was not set on the original, so the copy must show the default and not take a
    // value from its neighbours.
    EXPECT_EQ(copy->cursorLock, LockType::NoChange);
    EXPECT_TRUE(copy->changeMovementMethod);
    EXPECT_EQ(copy->newMovementMethod, Kel::MovementMethod::Direct);

    // The curve has two keys, 1 at time 0 and 0.25 at time 2. The copy must keep both, and its
    // length is checked before the second one is read.
    auto curve = Kel::ActionTimescale::CreateNew(Ostra::AnimationCurve{{0.0f, 1.0f}, {2.0f, 0.25f}}, true);
    const auto curveCopy =
        std::dynamic_pointer_cast<Kel::ActionTimescale>(Kel::JsonAction::CreateCopy(curve.get()));
    ASSERT_NE(curveCopy, nullptr);
    ASSERT_EQ(curveCopy->timeCurve.length(), 2);
    EXPECT_FLOAT_EQ(curveCopy->timeCurve[1].value, 0.25f);

    auto play = Kel::ActionTimeline::CreateNew_Play(nullptr, nullptr, true, false, true);
    // The bindings are a list of structures inside the action, so this covers copying nested data,
    // with no director or timeline set.
    Kel::ActionTimeline::BindingData binding;
    binding.isPlayer = true;
    binding.playerID = 3;
    play->newBindings = {binding};
    const auto playCopy =
        std::dynamic_pointer_cast<Kel::ActionTimeline>(Kel::JsonAction::CreateCopy(play.get()));
    ASSERT_NE(playCopy, nullptr);
    ASSERT_EQ(playCopy->newBindings.size(), 1u);
    EXPECT_TRUE(playCopy->newBindings[0].isPlayer);
    EXPECT_EQ(playCopy->newBindings[0].playerID, 3);
}

} // namespace
} // namespace KelTest
