/*
 * Drives the main camera through frames and checks the view it produces: following the attached
 * camera, snapping, blending, shaking, fading and crossfading, and going through a save record.
 * Many tests begin with StartWithShots, whose two cameras lie ten units apart on x, so X() shows
 * how far a blend has come. RunFrames moves the clock in chosen steps. Results are then read from
 * the main camera, the engine camera or the list of GUI draws, and pause and cutscene modes are
 * forced through the state handler.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneChanger.h"
#include "platform/Engine.h"
#include "platform/GraphicsSettings.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::CameraFadePauseBehaviour;
using Kel::MoveMethod;

class MainCameras : public CameraTest {
protected:
    // Two shots ten units apart, the first attached.
    void StartWithShots() {
        StartScene();
        shotA = MakeCamera("ShotA", {0.0f, 0.0f, 0.0f});
        shotB = MakeCamera("ShotB", {10.0f, 0.0f, 0.0f});
        // Differs from shot A, so that blends of the lens can be seen too. Half way between the
        // shots the view is expected at 50, as shot A has 60.
        shotB->GetComponent<Ostra::Camera>()->SetFieldOfView(40.0f);
        // No duration is given, so the view snaps and each test starts at x = 0.
        mainCamera->SetGameCamera(shotA);
    }

    // Reads the final view, with any blend or shake included. Between the two shots, a tenth of it
    // is the weight of shot B.
    float X() const { return mainCamera->transform().position().x; }

    Kel::_Camera* shotA = nullptr;
    Kel::_Camera* shotB = nullptr;
};

TEST_F(MainCameras, ThePlayerRecordKeepsTheShotTheShakeAndTheSplitAndGivesThemBack) {
    StartWithShots();
    // The record stores cameras as numbers, so both shots need an ID before saving, or loading
    // could not find them again.
    shotA->sceneObject().AddComponent<Kel::ConstantID>()->constantID = 11;
    shotB->sceneObject().AddComponent<Kel::ConstantID>()->constantID = 22;
    mainCamera->SetGameCamera(shotB);
    mainCamera->UpdateLastGameplayCamera();
    mainCamera->Shake(2.0f, 5.0f, Kel::CameraShakeEffect::Rotate);
    // Shot B is the main half and shot A the other, which is why splitCameraID is expected to be
    // 11.
    mainCamera->SetSplitScreen(shotB, shotA, Kel::CameraSplitOrientation::Vertical, true, 0.6f, 0.4f);

    Kel::PlayerData record;
    mainCamera->SaveData(record);
    EXPECT_EQ(record.gameCamera, 22);
    EXPECT_EQ(record.lastNavCamera, 22);
    EXPECT_FLOAT_EQ(record.mainCameraLocX, 10.0f) << "the attached shot's position";
    EXPECT_FLOAT_EQ(record.shakeIntensity, 2.0f);
    EXPECT_FLOAT_EQ(record.shakeDuration, 5.0f);
    EXPECT_EQ(record.shakeEffect, static_cast<int>(Kel::CameraShakeEffect::Rotate));
    EXPECT_TRUE(record.isSplitScreen);
    EXPECT_TRUE(record.splitIsVertical);
    EXPECT_TRUE(record.isTopLeftSplit);
    EXPECT_EQ(record.splitCameraID, 11);
    EXPECT_FLOAT_EQ(record.splitAmountMain, 0.6f);
    EXPECT_FLOAT_EQ(record.splitAmountOther, 0.4f);

    // Everything that was saved is undone first, so whatever is back after LoadData can only have
    // come from the record.
    mainCamera->RemoveSplitScreen();
    mainCamera->StopShaking();
    mainCamera->SetGameCamera(shotA);
    ASSERT_FLOAT_EQ(X(), 0.0f);
    mainCamera->LoadData(record, true);
    EXPECT_EQ(mainCamera->attachedCamera(), shotB);
    EXPECT_FLOAT_EQ(X(), 10.0f) << "snapped to the saved shot";
    EXPECT_TRUE(mainCamera->IsShaking());
    EXPECT_TRUE(mainCamera->IsSplitScreen());

    Kel::PlayerData still;
    mainCamera->StopShaking();
    mainCamera->RemoveSplitScreen();
    mainCamera->SaveData(still);
    EXPECT_FLOAT_EQ(still.shakeIntensity, 0.0f);
    EXPECT_FALSE(still.isSplitScreen);
    // Starts a new shake so that loading the still record has something to stop.
    mainCamera->Shake(1.0f, 1.0f, Kel::CameraShakeEffect::Translate);
    mainCamera->LoadData(still, false);
    EXPECT_FALSE(mainCamera->IsShaking()) << "a still record stops the shake";
    // The still record was saved while shot B was attached, so loading it leaves that camera in
    // place.
    EXPECT_EQ(mainCamera->attachedCamera(), shotB);
}

TEST_F(MainCameras, AttachingSnapsToTheCameraAndAnnouncesTheSwitch) {
    StartScene();
    std::vector<std::string> switches;
    Kel::EventManager::OnSwitchCamera.Add([&](Kel::_Camera* from, Kel::_Camera* to, float time) {
        // The first attachment has no camera to leave, so from may be null and is written as
        // "none".
        switches.push_back((from != nullptr ? from->name() : "none") + " > " + to->name() + " " +
                           std::to_string(static_cast<int>(time)));
    });
    auto* shot = MakeCamera("Shot", {1.0f, 2.0f, -3.0f}, true);
    shot->GetComponent<Ostra::Camera>()->SetOrthographicSize(7.0f);
    shot->GetComponent<Ostra::Camera>()->SetNearClipPlane(0.5f);
    mainCamera->SetGameCamera(shot);
    EXPECT_EQ(mainCamera->attachedCamera(), shot);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(1.0f, 2.0f, -3.0f));
    EXPECT_TRUE(engineCamera->orthographic());
    EXPECT_FLOAT_EQ(engineCamera->orthographicSize(), 7.0f);
    EXPECT_FLOAT_EQ(engineCamera->nearClipPlane(), 0.5f);
    EXPECT_EQ(engineCamera->transparencySortMode(), Ostra::TransparencySortMode::Orthographic);
    mainCamera->SetGameCamera(nullptr);
    EXPECT_EQ(mainCamera->attachedCamera(), shot) << "no camera is ignored";
    // One entry shows that the call with a null camera announced nothing either.
    EXPECT_EQ(switches, std::vector<std::string>{"none > Shot 0"});

    // Moved after attaching, and nothing is attached again: the new position has to arrive through
    // the per-frame copy.
    shot->transform().SetPosition({4.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(4.0f, 0.0f, 0.0f)) << "copied every frame";
}

TEST_F(MainCameras, TheAttachedCameraSortsTransparencyOnlyWhileTheProjectLeavesItToTheCameras) {
    StartScene();
    struct Case {
        Ostra::TransparencySortMode project;
        Ostra::TransparencySortMode expected;
    };
    const std::vector<Case> cases = {
        {Ostra::TransparencySortMode::Default, Ostra::TransparencySortMode::Orthographic},
        {Ostra::TransparencySortMode::Perspective, Ostra::TransparencySortMode::Default},
        {Ostra::TransparencySortMode::CustomAxis, Ostra::TransparencySortMode::Default}};
    for (const Case& c : cases) {
        // The mode stays on the engine camera from case to case. Without this reset, the
        // Orthographic left by the first case would make the later ones fail.
        engineCamera->SetTransparencySortMode(Ostra::TransparencySortMode::Default);
        Ostra::GraphicsSettings::SetTransparencySortMode(c.project);
        mainCamera->SetGameCamera(MakeCamera("Flat", {0.0f, 0.0f, 0.0f}, true));
        EXPECT_EQ(engineCamera->transparencySortMode(), c.expected) << static_cast<int>(c.project);
    }
}

TEST_F(MainCameras, ATimedTransitionBlendsAndASecondOneStartsFromTheBlend) {
    StartWithShots();
    mainCamera->SetGameCamera(shotB, 1.0f, MoveMethod::Linear);
    EXPECT_EQ(mainCamera->GetTransitionFromCamera(), shotA);
    // Two steps of 0.25 s are half of the one-second move: x is 5, and the field of view is half
    // way from 60 to 40.
    RunFrames(2, 0.25f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    EXPECT_NEAR(engineCamera->fieldOfView(), 50.0f, 1e-3f);
    EXPECT_TRUE(mainCamera->IsInTransition());

    auto* shotC = MakeCamera("ShotC", {0.0f, 0.0f, 20.0f});
    // The new move has to start from the view as it stands, at x = 5. Half way to shot C that
    // gives 2.5, whereas starting from shot A would give 0 and from shot B 5.
    mainCamera->SetGameCamera(shotC, 1.0f, MoveMethod::Linear);
    RunFrames(2, 0.25f);
    EXPECT_NEAR(X(), 2.5f, 1e-4f) << "half way from the blend of A and B";
    EXPECT_NEAR(mainCamera->transform().position().z, 10.0f, 1e-4f);
    RunFrames(2, 0.25f);
    EXPECT_FALSE(mainCamera->IsInTransition());
    EXPECT_EQ(mainCamera->GetTransitionFromCamera(), nullptr);
    // The move ended with the frame before. One more frame lets the view be copied straight from
    // shot C, so it can be compared exactly.
    RunFrames(1, 0.25f);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(0.0f, 0.0f, 20.0f));
}

TEST_F(MainCameras, ACameraWithoutAnEngineCameraIsAttachedWithoutSnapping) {
    StartWithShots();
    mainCamera->SetGameCamera(shotB, 1.0f, MoveMethod::Linear);
    RunFrames(1, 0.25f);
    auto* bare = Ostra::SceneObject::Create("Bare")->AddComponent<Kel::_Camera>();
    // There is no lens to copy from this camera, so the view must stay at 2.5, where a quarter of
    // the move has brought it.
    mainCamera->SetGameCamera(bare);
    EXPECT_EQ(mainCamera->attachedCamera(), bare);
    EXPECT_TRUE(mainCamera->IsInTransition()) << "the running transition goes on, now towards it";
    EXPECT_NEAR(X(), 2.5f, 1e-4f);
}

TEST_F(MainCameras, AStartedTransitionWithoutADurationSnaps) {
    StartWithShots();
    mainCamera->transform().SetPosition({0.0f, 0.0f, 0.0f});
    // Shot A is already attached, but no frame runs after it moves, so the view is still at 0 when
    // SmoothChange is called.
    shotA->transform().SetPosition({3.0f, 0.0f, 0.0f});
    mainCamera->SmoothChange(0.0f, MoveMethod::Linear);
    EXPECT_FALSE(mainCamera->IsInTransition());
    // Checked before a frame runs: the snap happens inside the call.
    EXPECT_FLOAT_EQ(X(), 3.0f);
    shotA->transform().SetPosition({6.0f, 0.0f, 0.0f});
    RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 6.0f) << "the view keeps following the camera";
}

TEST_F(MainCameras, ASmoothChangeAfterTheFirstAttachmentBlendsFromTheViewBeforeIt) {
    StartScene();
    // Sets the view that exists before any camera is attached. The later blend has to start here,
    // although attaching snaps to 8 in between.
    mainCamera->transform().SetPosition({0.0f, 0.0f, 0.0f});
    auto* shot = MakeCamera("Only", {8.0f, 0.0f, 0.0f});
    mainCamera->SetGameCamera(shot);
    ASSERT_FLOAT_EQ(X(), 8.0f);
    mainCamera->SmoothChange(1.0f, MoveMethod::Linear);
    // Half way from 0 to 8 is 4. A blend starting at the snapped view would show 8 all along.
    RunFrames(2, 0.25f);
    EXPECT_NEAR(X(), 4.0f, 1e-4f);
    // Brings the total to 1.25 s, past the end of the one-second blend.
    RunFrames(3, 0.25f);
    EXPECT_FALSE(mainCamera->IsInTransition());
    EXPECT_FLOAT_EQ(X(), 8.0f);
}

// ApplyCameraData changes the view within the call, so no frames are run here. The easing method
// shapes the weight before the states are mixed.
TEST_F(MainCameras, TwoCameraStatesAreMixedByAnEasedWeight) {
    StartWithShots();
    struct Case {
        std::string name;
        MoveMethod method;
        float weight;
        float expectedX;
    };
    const std::vector<Case> cases = {
        {"linear", MoveMethod::Linear, 0.25f, 2.5f},
        {"smooth eases the weight", MoveMethod::Smooth, 0.25f,
         10.0f * (1.0f - std::cos(3.14159265f / 4)) / 2},
        {"no weight shows the first", MoveMethod::Linear, 0.0f, 0.0f},
        {"full weight shows the second", MoveMethod::EaseIn, 1.0f, 10.0f},
    };
    for (const Case& c : cases) {
        mainCamera->ApplyCameraData(shotA, shotB, c.weight, c.method);
        EXPECT_NEAR(X(), c.expectedX, 1e-4f) << c.name;
    }
    // Weights of 0.25 here and 0.75 below would show up as x = 2.5 and 7.5 if they were still used
    // with one camera missing.
    mainCamera->ApplyCameraData(nullptr, shotB, 0.25f);
    EXPECT_FLOAT_EQ(X(), 10.0f) << "a missing first camera leaves the second alone";
    mainCamera->ApplyCameraData(shotA, nullptr, 0.75f);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "a missing second camera leaves the first alone";
}

TEST_F(MainCameras, ATimelineOverrideDrivesTheViewUntilReleased) {
    StartWithShots();
    mainCamera->SetTimelineOverride(shotA, shotB, 0.5f);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    // Shot A is still attached at x = 0 and would pull the view back there if the frames applied
    // it.
    RunFrames(2);
    EXPECT_NEAR(X(), 5.0f, 1e-4f) << "the attached camera is not applied meanwhile";
    // The weight has no meaning without cameras. The view returns with the next frame, when the
    // attached camera is applied again.
    mainCamera->SetTimelineOverride(nullptr, nullptr, 0.5f);
    RunFrames(1);
    EXPECT_FLOAT_EQ(X(), 0.0f) << "with neither camera the override ends";
}

TEST_F(MainCameras, AShakeFallsLinearlyAndStopsAddingOffsets) {
    StartWithShots();
    std::vector<std::pair<float, float>> shakes;
    Kel::EventManager::OnShakeCamera.Add([&](float i, float d) { shakes.emplace_back(i, d); });
    mainCamera->Shake(1.0f, 2.0f, Kel::CameraShakeEffect::TranslateAndRotate);
    const float start = Ostra::Time::time();
    RunFrames(4, 0.25f);
    // The expected intensity of 0.5 rests on exactly one of the two seconds having passed, so the
    // clock is checked first.
    ASSERT_FLOAT_EQ(Ostra::Time::time() - start, 1.0f);
    EXPECT_FLOAT_EQ(mainCamera->GetShakeIntensity(), 0.5f);
    // Shot A lies at the origin, so any other position comes from the shake.
    EXPECT_NE(mainCamera->transform().position(), Ostra::Vector3::zero());
    RunFrames(4, 0.25f);
    EXPECT_FLOAT_EQ(mainCamera->GetShakeIntensity(), 0.0f);
    EXPECT_FALSE(mainCamera->IsShaking());
    // The intensity reached zero in the last frame. One more frame shows the view without any
    // offset.
    RunFrames(1, 0.25f);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3::zero());
    EXPECT_EQ(mainCamera->transform().rotation(), Ostra::Quaternion::identity());
    // The event is raised once when the shake starts, with its intensity and duration, and not
    // again as it fades.
    EXPECT_EQ(shakes, (std::vector<std::pair<float, float>>{{1.0f, 2.0f}}));
}

TEST_F(MainCameras, ShakesWithoutADurationEndAtOnceAndAddNothingWhilePaused) {
    StartWithShots();
    mainCamera->Shake(1.0f, 0.0f, Kel::CameraShakeEffect::Translate);
    RunFrames(1);
    EXPECT_FALSE(mainCamera->IsShaking());
    // A zero duration must not be divided by, as the position could then stop being a finite
    // number.
    EXPECT_TRUE(std::isfinite(X()));

    Kel::KickStarter::stateHandler()->SetEnforcePauseMode(true);
    // The first paused frame still runs at the old time scale, so it is spent before the shake
    // begins. After that, time stands still and the intensity stays at its full 1.
    RunFrames(1);
    mainCamera->Shake(1.0f, 2.0f, Kel::CameraShakeEffect::TranslateAndRotate);
    RunFrames(3);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3::zero());
    EXPECT_FLOAT_EQ(mainCamera->GetShakeIntensity(), 1.0f);
}

TEST_F(MainCameras, FadesFollowTheirPauseBehaviour) {
    struct Case {
        std::string name;
        CameraFadePauseBehaviour behaviour;
        bool drawnWhilePaused;
        // -1: held where it was when the pause began.
        float alphaAfterPause;
    };
    const std::vector<Case> cases = {
        {"cancel uncovers on the first drawing pass", CameraFadePauseBehaviour::Cancel, false, 0.0f},
        {"hold freezes the fade", CameraFadePauseBehaviour::Hold, true, -1.0f},
        {"hide keeps it undrawn and frozen", CameraFadePauseBehaviour::Hide, false, -1.0f},
        {"continue fades on in real time", CameraFadePauseBehaviour::Continue, true, 1.0f},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh engine and fresh statics, so the handler is fetched again after
        // StartScene and not kept from the case before.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartScene();
        Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
        mainCamera->FadeOut(2.0f, true, c.behaviour);
        RunFrames(2, 0.25f);
        handler->SetEnforcePauseMode(true);
        // The first paused frame still runs at the old time scale.
        RunFrames(1, 0.25f);
        // Read after the first paused frame, because the fade may still have moved during it.
        const float pausedAt = mainCamera->GetFadeAlpha();
        EXPECT_EQ(CountDrawn(black) > 0, c.drawnWhilePaused) << c.name;
        ASSERT_FLOAT_EQ(Ostra::Time::timeScale(), 0.0f) << c.name;
        // With the three frames before, this makes 9 x 0.25 = 2.25 s, enough for a two-second fade
        // that continues in real time to finish.
        RunFrames(6, 0.25f);
        const float expected = c.alphaAfterPause < 0.0f ? pausedAt : c.alphaAfterPause;
        EXPECT_FLOAT_EQ(mainCamera->GetFadeAlpha(), expected) << c.name;
        // Makes sure a held fade had really begun. One stuck at zero would otherwise pass as
        // frozen.
        if (c.alphaAfterPause < 0.0f) {
            EXPECT_GT(pausedAt, 0.0f) << c.name;
        }
        // Nothing is drawn at zero opacity, whatever the behaviour.
        EXPECT_EQ(CountDrawn(black) > 0, c.drawnWhilePaused && expected > 0.0f) << c.name;
    }
}

TEST_F(MainCameras, UnforcedFadesContinueFromTheCurrentOpacity) {
    StartScene();
    mainCamera->FadeOut(1.0f, true);
    RunFrames(2, 0.25f);
    ASSERT_NEAR(mainCamera->GetFadeAlpha(), 0.5f, 1e-5f) << "eased in and out, half way at half time";
    // Without force, the fade covers only what remains: from 0.5 to 1 is half of the way, so it
    // takes half of 2 s. It still runs after three frames of 0.25 s and ends with the fourth.
    mainCamera->FadeOut(2.0f, false);
    RunFrames(3, 0.25f);
    EXPECT_TRUE(mainCamera->isFading());
    RunFrames(1, 0.25f);
    EXPECT_FALSE(mainCamera->isFading()) << "half covered: half the duration";
    EXPECT_FLOAT_EQ(mainCamera->GetFadeAlpha(), 1.0f);

    // Starts fully covered, so all 2 s are needed: eight frames, checked after four, seven and
    // eight.
    mainCamera->FadeIn(2.0f, false);
    RunFrames(4, 0.25f);
    EXPECT_NEAR(mainCamera->GetFadeAlpha(), 0.5f, 1e-5f) << "a fade-in runs straight";
    RunFrames(3, 0.25f);
    EXPECT_TRUE(mainCamera->isFading());
    RunFrames(1, 0.25f);
    EXPECT_FALSE(mainCamera->isFading()) << "fully covered: the whole duration";
    EXPECT_FLOAT_EQ(mainCamera->GetFadeAlpha(), 0.0f);

    auto card = std::make_shared<Ostra::Texture2D>(2, 2);
    mainCamera->SetFadeTexture(card);
    EXPECT_EQ(mainCamera->GetFadeTexture(), card);
    // The opacity is already zero, so no time is left to fade and the texture returns to black
    // within the call.
    mainCamera->FadeIn(1.0f, false);
    EXPECT_EQ(mainCamera->GetFadeTexture(), black) << "nothing to fade away: the card is released at once";
}

TEST_F(MainCameras, AFadeIsDrawnOverTheWholeScreenAtItsOpacity) {
    StartScene();
    mainCamera->FadeOut(0.0f);
    RunFrames(1);
    const Ostra::GUIDrawRecord* drawn = FindDrawn(black);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->rect, Ostra::Rect(0.0f, 0.0f, 1920.0f, 1080.0f));
    EXPECT_FLOAT_EQ(drawn->color.a, 1.0f);
    EXPECT_EQ(drawn->depth, -1000);

    mainCamera->fadeTexture = nullptr;
    // Passes the emptied field on to the texture in use. The fade is still at full opacity, so the
    // next frame has to draw, finds nothing and warns.
    mainCamera->AssignFadeTexture();
    RunFrames(1);
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Cannot fade camera as no fade texture has been assigned."));
}

TEST_F(MainCameras, TheStartUpBlackOutCoversTheSceneForFourFrames) {
    // The second argument switches on the start-up black-out, so the overlay is already showing
    // when StartScene returns.
    StartScene({}, true);
    Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
    EXPECT_TRUE(mainCamera->IsShowingForcedOverlay());
    EXPECT_EQ(handler->gameState(), Kel::GameState::Cutscene);
    EXPECT_EQ(CountDrawn(black), 1);
    // Requested while the overlay is still up. The fade must not use up its time unseen.
    mainCamera->FadeIn(1.0f, true);
    RunFrames(2);
    EXPECT_TRUE(mainCamera->IsShowingForcedOverlay());
    EXPECT_FLOAT_EQ(mainCamera->GetFadeAlpha(), 1.0f) << "the fade waits behind the overlay";
    RunFrames(1);
    EXPECT_FALSE(mainCamera->IsShowingForcedOverlay());
    EXPECT_EQ(handler->gameState(), Kel::GameState::Normal);
    // Only the last frame counts for the fade: one default step takes 0.02 off a one-second fade.
    // Had it also run behind the overlay, the three frames would have left 0.94.
    EXPECT_NEAR(mainCamera->GetFadeAlpha(), 0.98f, 1e-5f);
}

TEST_F(MainCameras, ACrossfadeDissolvesTheCapturedViewIntoTheNewCamera) {
    StartWithShots();
    mainCamera->Crossfade(1.0f, shotB);
    EXPECT_EQ(mainCamera->attachedCamera(), shotA) << "the view is captured at the end of the frame";
    // The end of this frame captures the view of shot A and then attaches shot B. The dissolve
    // counts from there, so the next 0.25 s leave the captured image at 0.75.
    RunFrames(1, 0.25f);
    EXPECT_EQ(mainCamera->attachedCamera(), shotB);
    EXPECT_TRUE(mainCamera->IsCrossfading());
    RunFrames(1, 0.25f);
    const auto& list = Ostra::GUI::DrawList();
    // The main camera makes this texture itself, so the test can find it only by its name.
    const auto captured = std::find_if(list.begin(), list.end(), [](const Ostra::GUIDrawRecord& record) {
        return record.texture && record.texture->name() == "CrossfadeTexture";
    });
    ASSERT_NE(captured, list.end());
    EXPECT_FLOAT_EQ(captured->color.a, 0.75f);
    // Passes the one-second end of the dissolve. The fade opacity has to be back at zero, or the
    // view would stay covered.
    RunFrames(4, 0.25f);
    EXPECT_FALSE(mainCamera->IsCrossfading());
    EXPECT_FLOAT_EQ(mainCamera->GetFadeAlpha(), 0.0f);
}

TEST_F(MainCameras, TheOverlayScreenshotCoversTheNextSceneUntilItFadesIn) {
    StartScene();
    mainCamera->TakeOverlayScreenshot();
    EXPECT_FLOAT_EQ(mainCamera->GetFadeAlpha(), 1.0f);
    // The scene changer carries the image over to the next scene. This local copy is kept to
    // recognise it later, when the scene changer has let go of it.
    auto overlay = Kel::KickStarter::sceneChanger()->textureOnTransition;
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->name(), "OverlayTexture");
    EXPECT_EQ(mainCamera->GetFadeTexture(), overlay);

    // Set before loading, as the new main camera shows the black-out when it starts.
    settings->blackOutWhenInitialising = true;
    AddGameScene("Hall", [] {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("MainCamera");
        object->SetTag("MainCamera");
        object->AddComponent<Ostra::Camera>();
        object->AddComponent<Kel::MainCamera>();
    });
    LoadAndRun("Hall");
    Kel::MainCamera* next = Kel::KickStarter::mainCamera();
    // The fixture's pointer still names the camera of the old scene, so from here on it is only
    // compared and the test works with next.
    ASSERT_NE(next, mainCamera);
    EXPECT_FALSE(Kel::KickStarter::sceneChanger()->textureOnTransition);
    const Ostra::GUIDrawRecord* drawn = FindDrawn(overlay);
    ASSERT_NE(drawn, nullptr) << "the start-up black-out shows the last image of the old scene";
    EXPECT_FLOAT_EQ(drawn->color.a, 1.0f);
    next->FadeIn(1.0f);
    // The fade-in has to keep the old scene's image, so that it fades away instead of turning
    // black first.
    EXPECT_EQ(next->GetFadeTexture(), overlay);
}

TEST_F(MainCameras, TheLastGameplayCameraIsTheOneBeforeTheAttachedOne) {
    StartScene();
    EXPECT_EQ(mainCamera->GetLastGameplayCamera(), nullptr);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Could not get the last gameplay camera - was it previously set?"));
    auto* hall = MakeCamera("Hall");
    auto* study = MakeCamera("Study");
    mainCamera->SetGameCamera(hall);
    // Nothing was attached before the hall, so the attached camera itself is the answer.
    EXPECT_EQ(mainCamera->GetLastGameplayCamera(), hall);
    mainCamera->SetGameCamera(study);
    EXPECT_EQ(mainCamera->GetLastGameplayCamera(), hall) << "the attached one is the last: the one before it";

    // Cameras attached outside gameplay are not remembered.
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    auto* closeUp = MakeCamera("CloseUp");
    mainCamera->SetGameCamera(closeUp);
    // Lets the per-frame work run as well, to show that it does not pick up the close-up during a
    // cutscene either.
    RunFrames(2);
    // The attached camera is not a remembered one now, so the answer is the last remembered
    // camera, the study, and not the hall before it.
    EXPECT_EQ(mainCamera->GetLastGameplayCamera(), study);
}

TEST_F(MainCameras, DebugWindowLineNamesTheAttachedCamera) {
    StartWithShots();
    // The debug window is drawn only when this setting asks for it.
    settings->showActiveActionLists = Kel::DebugWindowDisplays::EditorAndBuild;
    RunFrames(1);
    // Held by reference, so the lambda below sees the draws of whichever frame ran last.
    const auto& list = Ostra::GUI::DrawList();
    const auto named = [&](Ostra::GUIDrawKind kind, const std::string& text) {
        return std::any_of(list.begin(), list.end(), [&](const Ostra::GUIDrawRecord& record) {
            return record.kind == kind && record.text == text;
        });
    };
    EXPECT_TRUE(named(Ostra::GUIDrawKind::Button, "Current camera: ShotA"));
    // The override takes precedence in the text although shot A is still attached, and the line
    // changes from a button to a plain label.
    mainCamera->SetTimelineOverride(shotA, shotB, 0.5f);
    RunFrames(1);
    EXPECT_TRUE(named(Ostra::GUIDrawKind::Label, "Current camera: Set by Timeline"));
    mainCamera->Disable();
    RunFrames(1);
    EXPECT_TRUE(named(Ostra::GUIDrawKind::Label, "MainCamera: Disabled"));
}

} // namespace
} // namespace KelTest
