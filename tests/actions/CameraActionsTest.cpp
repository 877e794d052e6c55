/*
 * Runs the split-screen, switching, shake and fade actions in a started room and reads the result
 * from the main camera. The cameras are made first and given a frame, and where the starting view
 * matters it is set before the action runs. Two tests put the action in a cutscene, to see a
 * switch made while the list runs and one made by a skip; the others run the action alone. The
 * frame count from RunAction measures the wait: zero means that the action ended at once, and
 * otherwise each frame is 0.02 seconds.
 */
#include "tests/actions/WorldActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionCamera.h"
#include "actions/ActionCameraShake.h"
#include "actions/ActionCameraSplit.h"
#include "actions/ActionFade.h"
#include "actions/ActionPause.h"
#include "cameras/GameCamera.h"
#include "cameras/GameCamera2D.h"
#include "cameras/GameCameraAnimated.h"
#include "cameras/MainCamera.h"
#include "core/KickStarter.h"
#include "platform/Animation.h"
#include "platform/SceneObject.h"

#include <memory>
#include <vector>

namespace KelTest {
namespace {

class CameraActions : public WorldActionsTest {
protected:
    Kel::MainCamera* Main() const { return Kel::KickStarter::mainCamera(); }
};

TEST_F(CameraActions, SplitScreenSharesAndWhichCameraIsMain) {
    StartRoom();
    auto* left = MakeCamera<Kel::GameCamera>("Left");
    auto* right = MakeCamera<Kel::GameCamera>("Right");
    RunFrames(1);
    struct Case {
        float amount1, amount2;
        bool mainIsLeft;
        float expected2;
    };
    // Shares of 0.7 and 0.6 add up to more than the screen, so the second is cut to 1 - 0.7 = 0.3,
    // while 0.7 and 0.3 fit and stay. Each pair runs with either camera as the main one, which
    // must not change the shares.
    const std::vector<Case> cases = {{0.7f, 0.6f, true, 0.3f},
                                     {0.7f, 0.6f, false, 0.3f},
                                     {0.7f, 0.3f, true, 0.3f},
                                     {0.7f, 0.3f, false, 0.3f}};
    for (const Case& c : cases) {
        auto action =
            Kel::ActionCameraSplit::CreateNew_SideBySide(left, right, c.mainIsLeft, c.amount1, c.amount2);
        RunAction(*action);
        const std::string name = std::to_string(c.amount1) + "/" + std::to_string(c.amount2) +
                                 (c.mainIsLeft ? " left main" : " right main");
        // The reduced share is written back to the action, so the field no longer holds the 0.6 it
        // was made with.
        EXPECT_FLOAT_EQ(action->splitAmount2, c.expected2) << name;
        EXPECT_EQ(Main()->attachedCamera(), c.mainIsLeft ? static_cast<Kel::_Camera*>(left) : right) << name;
        // The argument picks the main camera's part or the other one. Passing mainIsLeft gives the
        // left part in both cases, and its opposite gives the right part.
        const Ostra::Rect leftRect = Main()->GetSplitScreenRect(c.mainIsLeft);
        const Ostra::Rect rightRect = Main()->GetSplitScreenRect(!c.mainIsLeft);
        EXPECT_NEAR(leftRect.x, 0.0f, 1e-5f) << name;
        EXPECT_NEAR(leftRect.width, c.amount1, 1e-5f) << name;
        // The right part is set against the right edge: with a share of 0.3 it starts at 0.7, just
        // where the left part ends.
        EXPECT_NEAR(rightRect.x, 1.0f - c.expected2, 1e-5f) << name;
        EXPECT_NEAR(rightRect.width, c.expected2, 1e-5f) << name;
    }
}

TEST_F(CameraActions, SwitchingToTheActiveCameraTouchesNothing) {
    StartRoom();
    auto* hall = MakeCamera<Kel::GameCamera>("Hall");
    auto* porch = MakeCamera<Kel::GameCamera>("Porch", {4, 0, 0});
    RunFrames(1);
    Main()->SetGameCamera(hall);
    auto action = Kel::ActionCamera::CreateNew(hall, 2.0f, true);
    // No frame is spent although two seconds and a wait were asked for, because the hall camera is
    // already the active one.
    EXPECT_EQ(RunAction(*action), 0);
    EXPECT_FALSE(Main()->IsInTransition());

    auto toPorch = Kel::ActionCamera::CreateNew(porch, 1.0f, true);
    const int frames = RunAction(*toPorch);
    // One second is 50 frames, and the tolerance allows about two frames either way.
    EXPECT_NEAR(frames * 0.02f, 1.0f, 0.05f) << "the wait follows the camera switched to";
    EXPECT_EQ(Main()->attachedCamera(), porch);
}

TEST_F(CameraActions, SwitchingWithATransitionToA25DCameraSnapsAndWarns) {
    StartRoom();
    auto* backdrop = MakeCamera<Kel::GameCamera25D>("Backdrop");
    RunFrames(1);
    auto action = Kel::ActionCamera::CreateNew(backdrop, 1.0f, true);
    // The one-second transition and the wait are both dropped, so the action ends without using a
    // frame.
    EXPECT_EQ(RunAction(*action), 0);
    EXPECT_EQ(Main()->attachedCamera(), backdrop);
    EXPECT_FALSE(Main()->IsInTransition());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Switching to a 2.5D camera (Backdrop) must be instantaneous."));
}

TEST_F(CameraActions, GoingBackToTheLastCameraSnapsAndWarnsWhenTheLinkedOneIs25D) {
    StartRoom();
    auto* hall = MakeCamera<Kel::GameCamera>("Hall");
    auto* porch = MakeCamera<Kel::GameCamera>("Porch", {4, 0, 0});
    auto* backdrop = MakeCamera<Kel::GameCamera25D>("Backdrop");
    RunFrames(1);
    // Each camera is recorded as it becomes active, hall first and porch second. That leaves porch
    // as the current camera and hall as the one to go back to.
    for (Kel::_Camera* camera : {static_cast<Kel::_Camera*>(hall), static_cast<Kel::_Camera*>(porch)}) {
        Main()->SetGameCamera(camera);
        Main()->UpdateLastGameplayCamera();
    }
    auto back = Kel::ActionCamera::CreateNew(backdrop, 1.0f, true);
    // The target is now the last gameplay camera, but the linked Backdrop still decides that the
    // switch is instant and is the name in the warning.
    back->returnToLast = true;
    auto* list = Ostra::SceneObject::Create("Cutscene")->AddComponent<Kel::Cutscene>();
    list->actions = {back};
    list->Interact();
    // No frames are run after Interact, so the switch has to happen during that call.
    EXPECT_EQ(Main()->attachedCamera(), hall) << "the last gameplay camera";
    EXPECT_FALSE(Main()->IsInTransition());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Switching to a 2.5D camera (Backdrop) must be instantaneous."));
}

TEST_F(CameraActions, ASkippedCutsceneSwitchesToAnAnimatedCameraWithoutPlayingItsClip) {
    StartRoom();
    auto* hall = MakeCamera<Kel::GameCamera>("Hall");
    auto* crane = MakeCamera<Kel::GameCameraAnimated>("Crane", {0, 5, 0});
    crane->sceneObject().AddComponent<Ostra::Animation>();
    // A ten-second clip would still be playing one frame after the skip if anything had started
    // it.
    crane->clip = std::make_shared<Ostra::AnimationClip>("Crane move", 10.0f);
    RunFrames(1);
    Main()->SetGameCamera(hall);
    auto* list = Ostra::SceneObject::Create("Cutscene")->AddComponent<Kel::Cutscene>();
    // The pause lasts 100 frames and the skip comes after ten, so the camera action has not begun
    // and is reached by the skip alone.
    list->actions = {Kel::ActionPause::CreateNew(2.0f), Kel::ActionCamera::CreateNew(crane, 1.0f, true)};
    list->Interact();
    RunFrames(10);
    SkipAsPlayer();
    RunFrames(1);
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(list));
    EXPECT_EQ(Main()->attachedCamera(), crane);
    EXPECT_FALSE(Main()->IsInTransition());
    EXPECT_FALSE(crane->IsPlaying()) << "a skip puts the camera in place and plays nothing";
}

TEST_F(CameraActions, ShakeIntensityIsScaledByTheKindOfCamera) {
    StartRoom();
    auto* room = MakeCamera<Kel::GameCamera>("Room3D");
    auto* flat = MakeCamera<Kel::GameCamera2D>("Room2D");
    RunFrames(1);
    struct Case {
        Kel::_Camera* camera;
        float expected;
    };
    // The same intensity of 67 gives 1.0 on the first camera and 67 / 33, about 2.03, on the 2D
    // one.
    for (const Case& c : {Case{room, 1.0f}, Case{flat, 67.0f / 33.0f}}) {
        Main()->SetGameCamera(c.camera);
        auto action = Kel::ActionCameraShake::CreateNew(67, 1.0f, false);
        // Driven by hand so that the shake is still going when its intensity is read.
        action->AssignValues(nullptr);
        action->Run();
        EXPECT_NEAR(Main()->GetShakeIntensity(), c.expected, 1e-4f);
        action->Skip();
        EXPECT_FALSE(Main()->IsShaking()) << "skipping ends the shake";
    }
}

TEST_F(CameraActions, FadeWaitsForItsDurationOnly) {
    StartRoom();
    struct Case {
        Kel::FadeType type;
        float time;
        float expectedSeconds;
    };
    // The cases alternate between out and in, so each one starts from the opposite of its own end
    // state and has something to change. Zero and negative times finish without a wait, and 0.5
    // seconds takes about 25 frames.
    for (const Case& c :
         {Case{Kel::FadeType::fadeOut, 0.0f, 0.0f}, Case{Kel::FadeType::fadeIn, 0.0f, 0.0f},
          Case{Kel::FadeType::fadeOut, 0.5f, 0.5f}, Case{Kel::FadeType::fadeIn, -1.0f, 0.0f}}) {
        auto action = Kel::ActionFade::CreateNew(c.type, c.time, true);
        const int frames = RunAction(*action);
        EXPECT_NEAR(frames * 0.02f, c.expectedSeconds, 0.05f) << c.time;
        EXPECT_FALSE(Main()->isFading()) << c.time;
        // An alpha of 1 is the end of a fade out and 0 the end of a fade in, also when the time
        // was zero or negative.
        EXPECT_NEAR(Main()->GetFadeAlpha(), c.type == Kel::FadeType::fadeOut ? 1.0f : 0.0f, 1e-5f) << c.time;
    }
}

} // namespace
} // namespace KelTest
