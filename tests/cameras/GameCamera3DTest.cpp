/*
 * Checks three kinds of camera: a rig whose position and rotation channels follow a target, an
 * animated camera whose clip is scrubbed by progress along a path, and a first-person head that
 * pitches and zooms. The fixtures build the scene and the camera; tests then move the target or
 * set values, step the camera and compare with numbers worked out by hand. Setting the rig's
 * damping speed to 0 makes it reach its goal in one frame, while damped cases pass a frame time so
 * that the fraction covered is known.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/FirstPersonCamera.h"
#include "cameras/GameCamera.h"
#include "cameras/GameCameraAnimated.h"
#include "characters/Paths.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Animation.h"
#include "platform/Mathf.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::CameraLocConstrainType;
using Kel::CameraRotConstrainType;
using Kel::GameCamera;
using Ostra::Vector3;

// Expected values in these tests are worked out from the rig's place at (0, 2, -10) and the
// walker's first place at (2, 0, 5), so changing either shifts them.
class Cameras3D : public CameraTest {
protected:
    // A fixed rig at (0, 2, -10), attached, following a walker that starts at (2, 0, 5).
    GameCamera* StartRig(std::function<void(GameCamera&)> setUp = {}) {
        StartScene();
        walker = Ostra::SceneObject::Create("Walker");
        walker->transform().SetPosition({2.0f, 0.0f, 5.0f});
        auto* camera = MakeCamera<GameCamera>("Rig", {0.0f, 2.0f, -10.0f});
        camera->targetIsPlayer = false;
        // Runs before the target is set and the camera attached, so that the first frame already
        // works with the test's settings.
        if (setUp) setUp(*camera);
        camera->SwitchTarget(&walker->transform());
        mainCamera->SetGameCamera(camera);
        RunFrames(1);
        return camera;
    }

    void WalkTo(Vector3 position, int frames = 1, float dt = 0.02f) {
        walker->transform().SetPosition(position);
        RunFrames(frames, dt);
    }

    Ostra::SceneObject* walker = nullptr;
};

TEST_F(Cameras3D, WithEveryChannelLockedTheRigNeverMoves) {
    auto* camera = StartRig(
        [](GameCamera& rig) { rig.transform().SetRotation(Ostra::Quaternion::Euler(20.0f, 30.0f, 0.0f)); });
    EXPECT_TRUE(camera->AllLocked()) << "the defaults";
    const Ostra::Quaternion rotation = camera->transform().rotation();
    WalkTo({8.0f, 3.0f, -4.0f}, 5);
    EXPECT_EQ(camera->transform().position(), Vector3(0.0f, 2.0f, -10.0f));
    EXPECT_LT(Ostra::Quaternion::Angle(camera->transform().rotation(), rotation), 1e-3f);
}

TEST_F(Cameras3D, AnUnlockedChannelFollowsTheTargetsDisplacementFromItsReference) {
    auto* camera = StartRig([](GameCamera& rig) {
        rig.lockXLocAxis = false;
        rig.dampSpeed = 0.0f;
    });
    EXPECT_EQ(camera->originalTargetPosition, Vector3(2.0f, 0.0f, 5.0f));
    struct Case {
        float walkerX;
        float gradient;
        float offset;
        float expectedX;
    };
    // Expected x is (walker x - 2) * gradient + offset, added to the rig's starting x of 0. For a
    // walker at 5, gradient 2 gives 3 * 2 = 6, and gradient 1 with offset 0.5 gives 3.5.
    const std::vector<Case> cases = {
        {2.0f, 1.0f, 0.0f, 0.0f}, {5.0f, 1.0f, 0.0f, 3.0f}, {-1.0f, 1.0f, 0.0f, -3.0f},
        {5.0f, 2.0f, 0.0f, 6.0f}, {5.0f, 1.0f, 0.5f, 3.5f},
    };
    for (const Case& c : cases) {
        camera->xGradient = c.gradient;
        camera->xOffset = c.offset;
        WalkTo({c.walkerX, 0.0f, 5.0f});
        EXPECT_FLOAT_EQ(camera->transform().position().x, c.expectedX) << c.walkerX << " x" << c.gradient;
        EXPECT_FLOAT_EQ(camera->transform().position().y, 2.0f) << "locked";
    }
    camera->limitX = true;
    // The last case leaves gradient 1 and offset 0.5, so the rig wants 9 - 2 + 0.5 = 7.5 and the
    // range cuts that to 1, where the damped step below starts.
    camera->constrainX = {-1.0f, 1.0f};
    WalkTo({9.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(camera->transform().position().x, 1.0f) << "limited";

    camera->limitX = false;
    camera->dampSpeed = 1.0f;
    camera->xGradient = 1.0f;
    camera->xOffset = 0.0f;
    // The walker is back at its reference, so the goal is 0. Damping 1 times a frame of 0.25
    // seconds covers a quarter of the way from 1, leaving 0.75.
    WalkTo({2.0f, 0.0f, 5.0f}, 1, 0.25f);
    EXPECT_FLOAT_EQ(camera->transform().position().x, 1.0f - 0.25f) << "damped: a quarter of the way";
}

TEST_F(Cameras3D, TheSideScrollingRuleHoldsTheCameraInsideItsDeadZone) {
    auto* camera = StartRig([](GameCamera& rig) {
        rig.lockXLocAxis = false;
        rig.xLocConstrainType = CameraLocConstrainType::SideScrolling;
        rig.dampSpeed = 0.0f;
    });
    struct Step {
        float walkerX;
        float expectedX;
        std::string why;
    };
    // The dead zone reaches 2 to either side of the camera and moves with it, so each step depends
    // on the one before: the third leaves the camera at 1, and a walker at -1 is then exactly 2
    // away.
    const std::vector<Step> steps = {
        {1.0f, 0.0f, "1 from the centre: inside"},
        {2.0f, 0.0f, "on the edge"},
        {3.0f, 1.0f, "past it: target - 2"},
        {-1.0f, 1.0f, "on the far edge"},
        {-2.0f, 0.0f, "past the far edge: target + 2"},
    };
    for (const Step& step : steps) {
        WalkTo({step.walkerX, 0.0f, 5.0f});
        EXPECT_FLOAT_EQ(camera->transform().position().x, step.expectedX) << step.why;
    }
    camera->xOffset = 0.5f;
    WalkTo({3.0f, 0.0f, 5.0f});
    EXPECT_FLOAT_EQ(camera->transform().position().x, 1.5f) << "plus the offset";
}

TEST_F(Cameras3D, TheSpinTurnsTheShortWayRound) {
    auto* camera = StartRig([](GameCamera& rig) {
        rig.transform().SetRotation(Ostra::Quaternion::Euler(0.0f, 350.0f, 0.0f));
        rig.originalSpin = 350.0f;
        rig.lockYRotAxis = false;
        rig.dampSpeed = 1.0f;
    });
    EXPECT_NEAR(camera->transform().eulerAngles().y, 350.0f, 1e-3f);
    // From 350 the goal of 10 is 20 degrees ahead through 0, and a quarter of that is 5, giving
    // 355. Interpolating the plain numbers would give 350 - 340 / 4 = 265.
    camera->yOffset = -340.0f; // wants 10
    RunFrames(1, 0.25f);
    EXPECT_NEAR(camera->transform().eulerAngles().y, 355.0f, 1e-3f) << "through 0, not back through 180";
}

TEST_F(Cameras3D, LookingAtTheTargetAndTheFocalDistance) {
    auto* camera = StartRig([](GameCamera& rig) {
        rig.lockYRotAxis = false;
        rig.yRotConstrainType = CameraRotConstrainType::LookAtTarget;
        // This lifts the aim point by 2, to the camera's own level, so turning about y alone is
        // enough to face it while the pitch stays locked.
        rig.targetHeight = 2.0f;
        rig.dampSpeed = 0.0f;
        rig.focalPointIsTarget = true;
    });
    WalkTo({-4.0f, 0.0f, 2.0f});
    const Vector3 towards = (Vector3(-4.0f, 2.0f, 2.0f) - camera->transform().position()).normalized();
    EXPECT_GT(Vector3::Dot(camera->transform().forward(), towards), 0.9999f);
    // The vector is walker minus camera, (-4, 0, 2) - (0, 2, -10), without the target height. The
    // focal distance is its extent along the view direction, not the straight distance.
    EXPECT_NEAR(camera->focalDistance,
                Vector3::Dot(camera->transform().forward(), Vector3(-4.0f, -2.0f, 12.0f)), 1e-4f);

    camera->SwitchTarget(nullptr);
    camera->MoveCameraInstant();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Rig has no target"));
}

TEST_F(Cameras3D, ThePitchStaysWithinItsRange) {
    auto* camera = StartRig([](GameCamera& rig) {
        rig.lockXRotAxis = false;
        rig.dampSpeed = 0.0f;
    });
    WalkTo({2.0f, 100.0f, 5.0f});
    // A height of 100 at gradient 2 asks for 200 degrees; the range of -85 to 85 stops the rig
    // short of looking straight down or up.
    EXPECT_FLOAT_EQ(camera->desiredPitch, 85.0f);
    WalkTo({2.0f, -100.0f, 5.0f});
    EXPECT_FLOAT_EQ(camera->desiredPitch, -85.0f);
    WalkTo({2.0f, 3.0f, 5.0f});
    EXPECT_NEAR(camera->transform().eulerAngles().x, 6.0f, 1e-3f) << "gradient 2 on the height";
}

TEST_F(Cameras3D, ARigTiltedUpKeepsItsTiltAtRest) {
    auto* camera = StartRig([](GameCamera& rig) {
        rig.transform().SetRotation(Ostra::Quaternion::Euler(-10.0f, 0.0f, 0.0f));
        // Cleared so that SetOriginalPosition records again, this time with the tilt just given to
        // the rig.
        rig.haveSetOriginalPosition = false;
        rig.SetOriginalPosition();
        rig.lockXRotAxis = false;
        rig.dampSpeed = 0.0f;
    });
    EXPECT_NEAR(camera->originalPitch, -10.0f, 1e-3f) << "read as a signed tilt, not 350";
    WalkTo({2.0f, 0.0f, 5.0f}, 3);
    // Euler angles read from 0 to 360, so a tilt of -10 comes back as 350 and DeltaAngle makes it
    // signed again. Three frames show that the tilt does not add up.
    EXPECT_NEAR(Ostra::Mathf::DeltaAngle(0.0f, camera->transform().eulerAngles().x), -10.0f, 1e-3f);
    WalkTo({2.0f, 1.0f, 5.0f});
    EXPECT_NEAR(Ostra::Mathf::DeltaAngle(0.0f, camera->transform().eulerAngles().x), -8.0f, 1e-3f);
}

// Animated cameras

class AnimatedCameras : public CameraTest {
protected:
    // Puts the walker on the first node and sets path and clip before the camera is attached, so
    // that its first frame already has them. Without the Animation component the rest is built the
    // same way.
    Kel::GameCameraAnimated* MakeAnimated(const std::vector<Vector3>& nodes, bool withAnimation = true) {
        StartScene();
        walker = Ostra::SceneObject::Create("Walker");
        walker->transform().SetPosition(nodes.empty() ? Vector3() : nodes.front());
        Ostra::SceneObject* route = Ostra::SceneObject::Create("Route");
        path = route->AddComponent<Kel::Paths>();
        path->nodes = nodes;
        auto* camera = MakeCamera<Kel::GameCameraAnimated>("Crane");
        if (withAnimation) camera->sceneObject().AddComponent<Ostra::Animation>();
        camera->targetIsPlayer = false;
        camera->SwitchTarget(&walker->transform());
        camera->animatedCameraType = Kel::AnimatedCameraType::SyncWithTargetMovement;
        camera->pathToFollow = path;
        camera->clip = std::make_shared<Ostra::AnimationClip>("Crane move", 10.0f);
        mainCamera->SetGameCamera(camera);
        RunFrames(1);
        return camera;
    }

    Ostra::SceneObject* walker = nullptr;
    Kel::Paths* path = nullptr;
};

TEST_F(AnimatedCameras, TheClipFollowsTheTargetsProgressAlongThePath) {
    auto* camera = MakeAnimated({{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 10.0f}});
    EXPECT_FLOAT_EQ(camera->pathLength, 20.0f);
    struct Case {
        Vector3 at;
        float progress;
    };
    // Both legs are 10 long. (9, 0, 2) is 2 away from the first leg but 1 from the second, at (10,
    // 0, 2), so its progress is (10 + 2) / 20 = 0.6. Points before the start or past the end are
    // held at 0 and 1.
    const std::vector<Case> cases = {
        {{0.0f, 0.0f, 0.0f}, 0.0f},  {{5.0f, 0.0f, 1.0f}, 0.25f},  {{10.0f, 0.0f, 5.0f}, 0.75f},
        {{-3.0f, 0.0f, 0.0f}, 0.0f}, {{12.0f, 0.0f, 20.0f}, 1.0f}, {{9.0f, 0.0f, 2.0f}, 0.6f},
    };
    for (const Case& c : cases) {
        walker->transform().SetPosition(c.at);
        EXPECT_NEAR(camera->GetProgress(), c.progress, 1e-5f) << c.at.x << "," << c.at.z;
    }
    walker->transform().SetPosition({5.0f, 0.0f, -1.0f});
    RunFrames(1);
    const Ostra::AnimationState* state = camera->GetComponent<Ostra::Animation>()->GetState("Crane move");
    ASSERT_NE(state, nullptr);
    EXPECT_NEAR(state->normalizedTime(), 0.25f, 0.01f) << "the clip is scrubbed to the progress";
}

TEST_F(AnimatedCameras, SegmentsWithoutHorizontalLengthAndPathsWithoutLengthGiveFiniteProgress) {
    auto* camera = MakeAnimated({{0.0f, 0.0f, 0.0f}, {0.0f, 3.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
    walker->transform().SetPosition({5.0f, 0.0f, 0.0f});
    // Seen from above, the walker is halfway along the sloping segment, at (5, 1.5, 0). That lies
    // the root of 5 * 5 + 1.5 * 1.5 from (0, 3, 0), after the 3 of the upright segment. The whole
    // path is 3 plus the root of 10 * 10 + 3 * 3.
    const float along = 3.0f + std::sqrt(25.0f + 2.25f);
    EXPECT_NEAR(camera->GetProgress(), along / (3.0f + std::sqrt(109.0f)), 1e-5f)
        << "the upright segment offers its start; progress is measured along the path";
    EXPECT_EQ(camera->GetNearestPointOnSegment({1.0f, 0.0f, 1.0f}, {1.0f, 5.0f, 1.0f}),
              Vector3(1.0f, 0.0f, 1.0f));

    path->nodes = {{2.0f, 0.0f, 2.0f}, {2.0f, 0.0f, 2.0f}};
    // The camera keeps the length in its own field, so it is refreshed by hand after the nodes
    // change. Here it becomes 0, which progress must not divide by.
    camera->pathLength = path->GetTotalLength();
    EXPECT_EQ(camera->GetProgress(), 0.0f) << "a path of no length";
    path->nodes = {{2.0f, 0.0f, 2.0f}};
    EXPECT_EQ(camera->GetProgress(), 0.0f) << "fewer than two nodes";
}

TEST_F(AnimatedCameras, PlayingWithoutAnAnimationComponentIsRefused) {
    auto* camera = MakeAnimated({{0.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f}}, false);
    camera->animatedCameraType = Kel::AnimatedCameraType::PlayWhenActive;
    camera->PlayClip();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Error,
                             "Cannot play animation on Crane - no Animation component is attached."));
    EXPECT_FALSE(camera->IsPlaying());
}

// First-person cameras

class FirstPersonCameras : public CameraTest {
protected:
    // The head is not handed to a player here, so the tests step it themselves through
    // _UpdateFPCamera.
    Kel::FirstPersonCamera* MakeHead() {
        StartScene();
        return MakeCamera<Kel::FirstPersonCamera>("Head", {0.0f, 1.7f, 0.0f});
    }
};

TEST_F(FirstPersonCameras, ThePitchStaysWithinItsLimits) {
    auto* head = MakeHead();
    EXPECT_TRUE(head->GetComponent<Ostra::Camera>()->enabled()) << "its engine camera stays on";
    head->IncreasePitch(1.0f);
    EXPECT_FLOAT_EQ(head->GetTilt(), 15.0f) << "by the vertical sensitivity";
    EXPECT_FLOAT_EQ(head->GetTargetTilt(), 15.0f);
    struct Case {
        float pitch;
        float expected;
    };
    for (const Case c :
         std::vector<Case>{{-100.0f, -60.0f}, {100.0f, 60.0f}, {-30.0f, -30.0f}, {0.0f, 0.0f}}) {
        head->SetPitch(c.pitch, true);
        head->_UpdateFPCamera();
        EXPECT_FLOAT_EQ(head->GetTilt(), c.expected) << c.pitch;
        EXPECT_NEAR(Ostra::Mathf::DeltaAngle(0.0f, head->transform().localEulerAngles().x), c.expected,
                    1e-3f);
    }
    EXPECT_FALSE(head->IsTilting());
    head->IncreasePitch(10.0f);
    head->_UpdateFPCamera();
    EXPECT_FLOAT_EQ(head->GetTilt(), 60.0f);
    // A push past the limit leaves the target at the limit, so the head comes back at once.
    EXPECT_FLOAT_EQ(head->GetTargetTilt(), 60.0f);
    // A step of -1 at a sensitivity of 15 gives 60 - 15 = 45. Had the target kept the 150 asked
    // for above, the head would still be at its limit.
    head->IncreasePitch(-1.0f);
    head->_UpdateFPCamera();
    EXPECT_FLOAT_EQ(head->GetTilt(), 45.0f);
}

TEST_F(FirstPersonCameras, AGradualPitchEasesTowardsItsTarget) {
    auto* head = MakeHead();
    head->SetPitch(30.0f, false);
    float last = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        head->_UpdateFPCamera();
        EXPECT_GE(head->GetTilt(), last);
        EXPECT_LE(head->GetTilt(), 30.0f);
        last = head->GetTilt();
    }
    EXPECT_NEAR(head->GetTilt(), 30.0f, 1e-3f);
    // IsTilting tells that the head is off level, not that it is still moving: here the easing has
    // finished at 30, and at 0 it is false.
    EXPECT_TRUE(head->IsTilting());
}

TEST_F(FirstPersonCameras, TheScrollWheelZoomsWithinItsLimits) {
    auto* head = MakeHead();
    float scroll = 1.0f;
    // The delegate captures scroll by reference, so changing the variable changes what the next
    // update reads; other axes read 0.
    Kel::KickStarter::playerInput()->InputGetAxisDelegate = [&](const std::string& axis) {
        return axis == "Mouse ScrollWheel" ? scroll : 0.0f;
    };
    Ostra::Camera* lens = head->GetComponent<Ostra::Camera>();
    lens->SetFieldOfView(20.0f);
    head->_UpdateFPCamera();
    EXPECT_FLOAT_EQ(lens->fieldOfView(), 20.0f) << "zooming is off by default";
    head->allowMouseWheelZooming = true;
    // A unit of scroll changes the field of view by 3, forward narrowing it. 14 - 3 = 11 stops at
    // the limit of 13, and the step back counts from there, giving 16.
    const std::vector<std::pair<float, float>> steps = {
        {1.0f, 17.0f}, {1.0f, 14.0f}, {1.0f, 13.0f}, {-1.0f, 16.0f}, {0.0f, 16.0f}};
    for (const auto& [wheel, expected] : steps) {
        scroll = wheel;
        head->_UpdateFPCamera();
        EXPECT_FLOAT_EQ(lens->fieldOfView(), expected) << wheel;
    }
    lens->SetFieldOfView(64.0f);
    scroll = -1.0f;
    head->_UpdateFPCamera();
    EXPECT_FLOAT_EQ(lens->fieldOfView(), 65.0f);
}

TEST_F(FirstPersonCameras, TheActivePlayerRunsItsHeadAndTiltsIt) {
    StartScene();
    Ostra::SceneObject* hero = Ostra::SceneObject::Create("Hero");
    auto* head = MakeCamera<Kel::FirstPersonCamera>("Head", {0.0f, 1.7f, 0.0f});
    // The head becomes a child of the hero before the player component is added, so that the
    // player can find it there.
    head->transform().SetParent(&hero->transform());
    auto* player = hero->AddComponent<Kel::Player>();
    Kel::KickStarter::SetPlayer(player);
    EXPECT_EQ(player->FirstPersonCameraComponent(), head);
    EXPECT_EQ(player->FirstPersonCamera(), &head->transform());

    player->SetTilt(20.0f, false);
    RunFrames(60);
    EXPECT_NEAR(player->GetTilt(), 20.0f, 1e-3f) << "the player's step eased the head down";
    EXPECT_TRUE(player->IsTilting());

    // The point is 1 above and 1 ahead of the head at height 1.7, which makes 45 degrees, negative
    // because looking up is negative.
    player->SetTilt(Vector3(0.0f, 2.7f, 1.0f), true);
    EXPECT_NEAR(player->GetTilt(), -45.0f, 1e-3f) << "looking up at a point";
    // Down by the root of 3 over a distance of 1 is 60 degrees, exactly the head's limit. The
    // easing has 105 degrees to cover from -45, and the tolerance below is wider than before.
    player->SetTilt(Vector3(0.0f, 1.7f - std::sqrt(3.0f), 1.0f), false);
    RunFrames(60);
    EXPECT_NEAR(player->GetTilt(), 60.0f, 1e-2f) << "gradually down to it";
}

} // namespace
} // namespace KelTest
