/*
 * Checks how an orbiting camera turns look input, the movement of its target, walls, look-at
 * objects and spin limits into a position and a view direction. StartOrbit builds the scene and
 * feeds the look axes from a shared field, so a test steers by assigning that field and then
 * running frames. Target angles are what input and glides ask for, and the actual angles follow
 * them over later frames. Snapping sets the view directly, and tests use it to begin a case from a
 * known pose.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/GameCameraThirdPerson.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/Input.h"
#include "platform/Mathf.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GameCameraThirdPerson;
using Ostra::Vector3;

// Holds the hero and the look input that the scene's delegate reads, so a value put into look
// stays in force on every frame until a test clears it.
class ThirdPerson : public CameraTest {
protected:
    // An orbit camera attached to the main camera, round a hero at the origin seen from behind,
    // its look input read from `look`.
    GameCameraThirdPerson* StartOrbit(std::function<void(GameCameraThirdPerson&)> setUp = {}) {
        StartScene();
        hero = Ostra::SceneObject::Create("Hero");
        auto* camera = MakeCamera<GameCameraThirdPerson>("Orbit");
        camera->targetIsPlayer = false;
        // The changes are made before the target is set and the camera snaps, so the first pose is
        // already built with them.
        if (setUp) setUp(*camera);
        camera->SetTarget(&hero->transform());
        camera->SnapBehindTarget();
        mainCamera->SetGameCamera(camera);
        // The delegate reads look whenever an axis is asked for, and captures this fixture rather
        // than a copy of the value. Other axes read 0, so no other input can move the camera.
        Kel::KickStarter::playerInput()->InputGetAxisDelegate = [this](const std::string& axis) {
            if (axis == "CursorHorizontal") return look.x;
            if (axis == "CursorVertical") return look.y;
            return 0.0f;
        };
        RunFrames(1);
        return camera;
    }

    // The wall is 1 unit thick along z, so its near face lies 0.5 in front of the centre. Callers
    // have to allow for that when they place a face at a given distance.
    Ostra::SceneObject* MakeWall(Vector3 centre) {
        Ostra::SceneObject* wall = Ostra::SceneObject::Create("Wall");
        wall->transform().SetPosition(centre);
        wall->AddComponent<Ostra::BoxCollider>()->SetSize({10.0f, 10.0f, 1.0f});
        return wall;
    }

    Ostra::SceneObject* hero = nullptr;
    Ostra::Vector2 look;
};

TEST_F(ThirdPerson, ItOrbitsTheFocalPointAboveItsTarget) {
    auto* camera = StartOrbit();
    EXPECT_EQ(camera->FocalPosition(), Vector3(0.0f, 1.5f, 0.0f)) << "the middle region's pivot height";
    // The camera sits 2 units from the focal point, against its view direction. At spin 0 it looks
    // along +z and stands at z = -2; at spin 90 it looks along +x and stands at x = -2.
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), Vector3(0.0f, 1.5f, -2.0f)), 0.0f, 1e-4f);
    camera->SnapToRotation(90.0f, 0.0f);
    RunFrames(1);
    EXPECT_NEAR(Vector3::Distance(camera->transform().position(), Vector3(-2.0f, 1.5f, 0.0f)), 0.0f, 1e-4f);
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), Vector3::right()), 0.9999f)
        << "looking at the focal point";
}

TEST_F(ThirdPerson, LookInputIsLimitedPerStepThenSmoothedAndScaled) {
    auto* camera = StartOrbit();
    look = {5.0f, 0.0f};
    RunFrames(1);
    EXPECT_NEAR(camera->targetSpinAngle, 3.0f * 0.3f * 3.0f, 1e-4f)
        << "5 limited to 3, a third of the way, x3";
    RunFrames(1);
    // Smoothing starts from the previous value: 0.9 + (3 - 0.9) * 0.3 = 1.53, times 3 is 4.59,
    // which is added to the 2.7 of the first frame and gives 7.29.
    EXPECT_NEAR(camera->targetSpinAngle, 2.7f + (0.9f + (3.0f - 0.9f) * 0.3f) * 3.0f, 1e-4f);
    look = {};
    for (int frame = 0; frame < 100; ++frame)
        RunFrames(1);
    EXPECT_NEAR(camera->SpinAngle(), camera->targetSpinAngle, 1e-3f) << "the actual spin follows";
    // The snap must move the actual spin along with its target, otherwise the camera would still
    // be on its way back when x is checked one frame later.
    camera->SnapToRotation(0.0f, 0.0f);
    RunFrames(1);
    EXPECT_NEAR(camera->transform().position().x, 0.0f, 1e-4f);
}

TEST_F(ThirdPerson, ADragControlledCameraTurnsByFreeAimWhileTheCursorIsLocked) {
    auto* camera = StartOrbit([](GameCameraThirdPerson& orbit) { orbit.isDragControlled = true; });
    Kel::PlayerInput* input = Kel::KickStarter::playerInput();
    struct Case {
        bool locked;
        bool held;
        bool turns;
    };
    // Held with the cursor free and the mouse still: the drag is zero.
    for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
        input->forceGameplayCursor =
            c.locked ? Kel::ForceGameplayCursor::KeepLocked : Kel::ForceGameplayCursor::KeepUnlocked;
        // Smoothed input outlives the frame that caused it. Twenty frames without input let the
        // previous case fade out before the snap, so its remainder cannot turn the camera in this
        // one.
        look = {};
        RunFrames(20);
        camera->SnapToRotation(0.0f, 0.0f);
        if (c.held) Ostra::InputDriver::PressMouse(0);
        look = {1.0f, 0.0f};
        RunFrames(5);
        EXPECT_EQ(camera->targetSpinAngle > 1.0f, c.turns)
            << "locked " << c.locked << ", held " << c.held << ": spin " << camera->targetSpinAngle;
        // The button stays down until it is released, and the second case relies on starting with
        // it up.
        if (c.held) Ostra::InputDriver::ReleaseMouse(0);
    }
}

TEST_F(ThirdPerson, PitchInputFadesOverTheLastTenthBeforeALimit) {
    auto* camera = StartOrbit([](GameCameraThirdPerson& orbit) {
        // Without smoothing and with an influence of 1, one frame of full input changes the pitch
        // by exactly 1 degree, so what is missing from that degree is the fade alone.
        orbit.inputSmoothing = {};
        orbit.inputInfluence = {1.0f, 1.0f};
        orbit.targetMovementInfluencesPitch = false;
    });
    struct Case {
        float pitch;
        float input;
        float expected;
    };
    // The numbers fit a limit of 80 either way and a fade over the last 8 degrees, with a factor
    // of (80 - pitch) / 8. At 76 that is 4 / 8, so the pitch gains 0.5; at 79.5 it is 0.0625.
    // Input leading away from the limit is not faded: 76 goes straight to 75.
    const std::vector<Case> cases = {
        {70.0f, -1.0f, 71.0f}, {72.0f, -1.0f, 73.0f},    {76.0f, -1.0f, 76.5f},  {79.5f, -1.0f, 79.5625f},
        {76.0f, 1.0f, 75.0f},  {79.9f, -1.0f, 79.9125f}, {-76.0f, 1.0f, -76.5f}, {-79.0f, 1.0f, -79.125f},
    };
    for (const Case& c : cases) {
        camera->SnapToRotation(0.0f, c.pitch);
        look = {0.0f, c.input};
        RunFrames(1);
        EXPECT_NEAR(camera->targetPitchAngle, c.expected, 1e-3f) << c.pitch << " by " << c.input;
    }
}

TEST_F(ThirdPerson, AWallPullsTheCameraInAndItSpringsBackWhenClear) {
    auto* camera = StartOrbit();
    EXPECT_NEAR(camera->actualDistance, 2.0f, 1e-4f);
    struct Case {
        float wallBehindFocalPoint;
        float expectedDistance;
    };
    // The camera stops 0.1 in front of the wall, so 1.0 gives 0.9. At 0.25 the same gap would
    // leave 0.15, but the distance does not go below 0.2.
    for (const Case c : std::vector<Case>{{1.0f, 0.9f}, {0.25f, 0.2f}, {1.5f, 1.4f}}) {
        camera->SnapBehindTarget();
        // The extra 0.5 is half the wall's thickness, which puts its near face at the distance
        // under test.
        Ostra::SceneObject* wall = MakeWall({0.0f, 1.5f, -c.wallBehindFocalPoint - 0.5f});
        RunFrames(1);
        EXPECT_NEAR(camera->actualDistance, c.expectedDistance, 1e-3f) << c.wallBehindFocalPoint;
        EXPECT_NEAR(camera->transform().position().z, -c.expectedDistance, 1e-3f);
        Ostra::DestroyImmediate(wall);
    }
    float last = camera->actualDistance;
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames(1);
        // The way back may never reverse. The small tolerance covers rounding once the distance
        // has settled.
        EXPECT_GE(camera->actualDistance, last - 1e-5f);
        last = camera->actualDistance;
    }
    EXPECT_NEAR(camera->actualDistance, 2.0f, 1e-3f) << "back at its resting distance";
}

TEST_F(ThirdPerson, AFallingTargetTiltsTheViewByAtMostTheLimit) {
    auto* camera = StartOrbit();
    float steepest = 0.0f;
    for (int frame = 1; frame <= 100; ++frame) {
        hero->transform().SetPosition({0.0f, -0.5f * static_cast<float>(frame), 0.0f});
        RunFrames(1);
        // The steepest pitch of the whole fall is kept, because an overshoot that settles back to
        // 10 would not show in the final value.
        steepest = std::max(steepest, std::fabs(camera->PitchAngle()));
    }
    EXPECT_LE(steepest, 10.0f + 1e-4f);
    EXPECT_NEAR(camera->PitchAngle(), 10.0f, 0.01f);
    EXPECT_NEAR(camera->heightChangeInfluence, 10.0f, 1e-4f);
}

TEST_F(ThirdPerson, AMovingTargetSwingsTheCameraBehindItUnlessLookInputPausedIt) {
    auto* camera = StartOrbit([](GameCameraThirdPerson& orbit) { orbit.inputSmoothing = {}; });
    for (int frame = 1; frame <= 20; ++frame) {
        hero->transform().SetPosition({0.04f * static_cast<float>(frame), 0.0f, 0.0f});
        RunFrames(1);
    }
    EXPECT_GT(camera->targetSpinAngle, 1.0f) << "walking right swings the spin round to follow";

    camera->SnapBehindTarget();
    // Even this tiny input must start the pause. With smoothing switched off nothing of it
    // lingers, so the angle saved below can only change through the swing. Twenty frames are far
    // fewer than the pause lasts.
    look = {0.01f, 0.0f};
    RunFrames(1);
    look = {};
    const float afterInput = camera->targetSpinAngle;
    for (int frame = 1; frame <= 20; ++frame) {
        hero->transform().SetPosition({1.0f + 0.04f * static_cast<float>(frame), 0.0f, 0.0f});
        RunFrames(1);
    }
    EXPECT_FLOAT_EQ(camera->targetSpinAngle, afterInput) << "the swing waits two seconds after input";
}

TEST_F(ThirdPerson, ALookAtObjectTakesTheViewOverItsTransitionAndLetsGoAtOnce) {
    auto* camera = StartOrbit();
    Ostra::SceneObject* bell = Ostra::SceneObject::Create("Bell");
    bell->transform().SetPosition({6.0f, 4.0f, 3.0f});
    camera->SetLookAtOverride(nullptr, 1.0f);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "No LookAt transform set!"));

    camera->SetLookAtOverride(&bell->transform(), 2.0f);
    // Half of the 2-second transition after 50 frames fits a frame of 0.02 seconds. The 51 frames
    // that follow pass the end by one, so rounding cannot leave it just short.
    RunFrames(50);
    EXPECT_FALSE(camera->IsLookAtInfluenceComplete()) << "half way";
    EXPECT_NEAR(camera->lookAtInfluence, 0.5f, 0.02f);
    RunFrames(51);
    EXPECT_TRUE(camera->IsLookAtInfluenceComplete());
    const Vector3 towards = (bell->transform().position() - camera->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), towards), 0.9999f);
    EXPECT_LT(camera->PitchAngle(), 0.0f) << "looking up at it";

    // A duration of 0 drops the object in the call itself, before any frame has run.
    camera->ClearLookAtOverride(0.0f);
    EXPECT_EQ(camera->LookAtOverride(), nullptr);
    RunFrames(1);
    const Vector3 focal = (camera->FocalPosition() - camera->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), focal), 0.9999f) << "control returns at once";
}

TEST_F(ThirdPerson, PitchesOfDirectionsAndOfTransformsAgree) {
    auto* camera = StartOrbit();
    for (const float pitch : {30.0f, -45.0f, 0.0f, 70.0f}) {
        Ostra::SceneObject* probe = Ostra::SceneObject::Create("Probe");
        probe->transform().SetRotation(Ostra::Quaternion::Euler(pitch, 40.0f, 0.0f));
        EXPECT_NEAR(camera->GetPitchAngle(probe->transform()), pitch, 1e-3f);
        EXPECT_NEAR(camera->GetPitchAngle(probe->transform().forward()), pitch, 1e-3f);
        // Spin and pitch are recovered from the two vectors alone. A positive pitch looks down,
        // and 40 is the spin given to the probe above.
        camera->SnapToDirection(probe->transform().forward(), probe->transform().right());
        EXPECT_NEAR(camera->PitchAngle(), pitch, 1e-3f);
        EXPECT_NEAR(camera->SpinAngle(), 40.0f, 1e-3f);
        Ostra::DestroyImmediate(probe);
    }
}

TEST_F(ThirdPerson, AGlideEndsAtItsGoalAndLimitsKeepTheSpin) {
    auto* camera =
        StartOrbit([](GameCameraThirdPerson& orbit) { orbit.targetMovementInfluencesPitch = false; });
    // A spin of 270 is the same direction as -90. From 0 that is a turn of 90 degrees rather than
    // 270, so the glide ends at -90.
    camera->BeginAutoMove(3.0f, {270.0f, 20.0f}, false);
    EXPECT_TRUE(camera->IsAutoMoving());
    RunFrames(200);
    EXPECT_FALSE(camera->IsAutoMoving());
    EXPECT_NEAR(camera->SpinAngle(), -90.0f, 1e-3f) << "the short way round";
    EXPECT_NEAR(camera->PitchAngle(), 20.0f, 1e-3f);

    camera->doLimitSpin = true;
    camera->spinLimitOffset = 10.0f;
    // The offset shifts both ends alike, so the limits without it are -80 and 80.
    EXPECT_EQ(camera->OffsetSpinLimits(), Ostra::Vector2(-70.0f, 90.0f));
    camera->SnapToRotation(0.0f, 0.0f);
    look = {3.0f, 0.0f};
    RunFrames(100);
    EXPECT_LE(camera->targetSpinAngle, 90.0f);
    EXPECT_NEAR(camera->targetSpinAngle, 90.0f, 1.0f);
    // Backwards is a spin of 180, which is 90 degrees from the upper limit and 110 from the lower
    // one, so the result is the upper limit.
    EXPECT_EQ(camera->GetSpinAngle(Vector3::back(), Vector3::left()), 90.0f)
        << "behind lies outside: clamped";
}

} // namespace
} // namespace KelTest
