/*
 * Tests the 2D follow camera and its dragged variant. In the follow tests a walker is moved,
 * frames run, and the result is read from the main camera, so the path from target through game
 * camera to final view is covered. An orthographic camera follows by moving its position, a
 * perspective one by shifting its lens, and several tests check that the other value stays put.
 * The drag test feeds a scripted input vector in place of the mouse and checks speed, glide and
 * limits. Many expectations build on the camera position left by earlier steps, so the order of
 * steps within a test matters.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/GameCamera2D.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "platform/Engine.h"
#include "platform/Renderer.h"
#include "platform/Sprite.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GameCamera2D;
using Kel::GameCamera2DDrag;
using Kel::RotationLock;

// A drag camera whose drag is set by the test.
class ScriptedDrag : public GameCamera2DDrag {
public:
    Ostra::Vector2 GetInputVector() override { return drag; }
    // Holds its value from frame to frame like a drag that continues; a test has to clear it to
    // let go.
    Ostra::Vector2 drag;
};

// Gives the follow tests a walker and a camera that is already attached to it. The camera keeps
// its default locks, so a test must unlock an axis before any following shows.
class Cameras2D : public CameraTest {
protected:
    // An orthographic follow camera at the origin, attached, following a walker.
    GameCamera2D* StartFollowing(bool orthographic = true) {
        StartScene();
        walker = Ostra::SceneObject::Create("Walker");
        auto* camera = MakeCamera<GameCamera2D>("Follow", {0.0f, 0.0f, -10.0f}, orthographic);
        // Turned off so that the walker stays the target and is not replaced by the player.
        camera->targetIsPlayer = false;
        camera->SwitchTarget(&walker->transform());
        mainCamera->SetGameCamera(camera);
        // Started, so that its start-up jump is behind it.
        RunFrames(1);
        return camera;
    }

    // Moves the walker in one jump, then runs frames of a quarter second each, so four frames make
    // one second for the damping tests.
    void WalkTo(float x, float y = 0.0f, int frames = 1) {
        walker->transform().SetPosition({x, y, 0.0f});
        RunFrames(frames, 0.25f);
    }

    float CameraX() const { return mainCamera->transform().position().x; }

    // Set by StartFollowing and null until then, so WalkTo must not be used in a test that calls
    // StartScene directly.
    Ostra::SceneObject* walker = nullptr;
};

TEST_F(Cameras2D, WithBothAxesLockedTheCameraNeverMoves) {
    auto* orthographic = StartFollowing();
    WalkTo(5.0f, 3.0f, 4);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(0.0f, 0.0f, -10.0f));
    EXPECT_EQ(orthographic->PerspectiveOffset(), Ostra::Vector2::zero());

    // A perspective camera applies the after-offset to its lens even with both axes locked, so the
    // view shifts while the position stays.
    auto* perspective = MakeCamera<GameCamera2D>("Lens", {0.0f, 0.0f, -10.0f});
    perspective->afterOffset = {0.2f, -0.1f};
    mainCamera->SetGameCamera(perspective);
    WalkTo(-4.0f, 1.0f, 2);
    EXPECT_EQ(perspective->PerspectiveOffset(), Ostra::Vector2(0.2f, -0.1f))
        << "the lens shift is the after-offset";
    EXPECT_EQ(mainCamera->GetPerspectiveOffset(), Ostra::Vector2(0.2f, -0.1f));
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(0.0f, 0.0f, -10.0f));
}

TEST_F(Cameras2D, TheDeadZoneHoldsTheCameraUntilTheTargetLeavesIt) {
    auto* camera = StartFollowing();
    camera->lockHorizontal = false;
    // The target may be up to 1 away from the camera on either side before the camera reacts.
    camera->freedom = {1.0f, 0.0f};
    // Without damping the camera reaches its goal within the frame, which makes exact expectations
    // possible.
    camera->dampSpeed = 0.0f;
    struct Step {
        float targetX;
        float expectedX;
        std::string why;
    };
    // The steps form one walk, each starting from the camera position the last one left. At 4 the
    // camera trails by 1 and stands at 3. It then holds for targets from 2 to 4, and a target at 1
    // pulls it back to 1 + 1 = 2.
    const std::vector<Step> steps = {
        {0.5f, 0.0f, "inside the zone"},
        {1.0f, 0.0f, "on its edge"},
        {1.5f, 0.5f, "past it: trails by the zone's half-size"},
        {4.0f, 3.0f, "still trailing"},
        {3.5f, 3.0f, "back inside: still"},
        {2.0f, 3.0f, "on the far edge: still"},
        {1.0f, 2.0f, "past the far edge: pulled back"},
    };
    for (const Step& step : steps) {
        WalkTo(step.targetX);
        EXPECT_FLOAT_EQ(CameraX(), step.expectedX) << step.why;
    }
    camera->afterOffset = {0.5f, 0.0f};
    camera->directionInfluence = {2.0f, 0.0f};
    WalkTo(1.5f);
    EXPECT_FLOAT_EQ(CameraX(), 2.0f) << "inside the zone neither after-offset nor look-ahead moves it";
}

TEST_F(Cameras2D, DampingLookAheadAndLimitsShapeTheFollow) {
    auto* camera = StartFollowing();
    camera->lockHorizontal = false;
    camera->dampSpeed = 1.0f;
    WalkTo(10.0f, 0.0f, 4);
    // An ease-out at half its time has covered 1 - 0.5 x 0.5 = 0.75 of the way, 7.5 of 10. The
    // second after it completes the move.
    EXPECT_NEAR(CameraX(), 7.5f, 1e-4f) << "one second at speed 1: half way, eased out";
    WalkTo(10.0f, 0.0f, 4);
    EXPECT_NEAR(CameraX(), 10.0f, 1e-4f);

    camera->dampSpeed = 0.0f;
    camera->directionInfluence = {2.0f, 0.0f};
    // A turn of 90 degrees points the walker's forward along positive x, so the influence of 2
    // adds to its position: 3 + 2 = 5. The opposite turn gives 0 - 2 = -2.
    walker->transform().SetRotation(Ostra::Quaternion::Euler(0.0f, 90.0f, 0.0f));
    WalkTo(3.0f);
    EXPECT_NEAR(CameraX(), 5.0f, 1e-4f) << "looks ahead the way the target faces";
    walker->transform().SetRotation(Ostra::Quaternion::Euler(0.0f, -90.0f, 0.0f));
    WalkTo(0.0f);
    EXPECT_NEAR(CameraX(), -2.0f, 1e-4f);

    camera->directionInfluence = {};
    camera->limitHorizontal = true;
    // The larger limit stands first on purpose: the camera must keep between -2 and 4 whichever
    // way round they are given.
    camera->constrainHorizontal = {4.0f, -2.0f};
    WalkTo(20.0f);
    EXPECT_FLOAT_EQ(CameraX(), 4.0f);
    WalkTo(-20.0f);
    EXPECT_FLOAT_EQ(CameraX(), -2.0f);
}

TEST_F(Cameras2D, AtStartTheCameraJumpsToItsTargetWithoutDamping) {
    StartScene();
    Ostra::SceneObject* hero = Ostra::SceneObject::Create("Hero");
    hero->transform().SetPosition({6.0f, 0.0f, 0.0f});
    Kel::KickStarter::SetPlayer(hero->AddComponent<Kel::Player>());
    auto* camera = MakeCamera<GameCamera2D>("Follow", {0.0f, 0.0f, -10.0f}, true);
    camera->lockHorizontal = false;
    mainCamera->SetGameCamera(camera);
    // A single frame has to be enough although the damping is left at its default; a damped camera
    // would still be on its way to 6.
    RunFrames(1);
    EXPECT_EQ(camera->target.Get(), &hero->transform()) << "it follows the player";
    EXPECT_FLOAT_EQ(mainCamera->transform().position().x, 6.0f);
}

TEST_F(Cameras2D, SnappingRoundsHalfStepsToTheEvenStep) {
    StartScene();
    auto* camera = MakeCamera<GameCamera2D>("Snap");
    camera->doSnapping = true;
    camera->unitSnap = 0.5f;
    // The offset is divided by the step, rounded and multiplied back. 0.75 is 1.5 steps and goes
    // to 2, so 1.0, while 1.25 is 2.5 steps and also goes to 2. 1.3 is 2.6 steps, no tie, and goes
    // to 3, so 1.5. Rounding halves away from zero would fail on 1.25 and 0.25.
    const std::vector<std::pair<float, float>> cases = {{0.75f, 1.0f},   {1.25f, 1.0f}, {0.25f, 0.0f},
                                                        {-1.25f, -1.0f}, {1.3f, 1.5f},  {-0.75f, -1.0f}};
    for (const auto& [offset, expected] : cases) {
        camera->SetPerspectiveOffset({offset, -offset});
        EXPECT_FLOAT_EQ(camera->GetSnapOffset().x, expected) << offset;
        EXPECT_FLOAT_EQ(camera->GetSnapOffset().y, -expected) << offset;
    }
    // A step of zero would otherwise be a division by zero.
    camera->unitSnap = 0.0f;
    camera->SetPerspectiveOffset({0.3f, 0.0f});
    EXPECT_FLOAT_EQ(camera->GetSnapOffset().x, 0.3f) << "no step: nothing to snap to";
}

TEST_F(Cameras2D, APerspectiveCameraPansByShiftingTheLens) {
    auto* camera = StartFollowing(false);
    camera->lockHorizontal = false;
    camera->lockVertical = false;
    camera->dampSpeed = 0.0f;
    // Comes to 3.3, the sideways distance that shifts the lens by 0.1 for a target 10 in front of
    // this camera. Half of it downwards gives -0.05.
    const float k = 93.0f - 299.0f * 0.3f;
    WalkTo(k, -k / 2.0f);
    EXPECT_NEAR(camera->PerspectiveOffset().x, 0.1f, 1e-5f);
    EXPECT_NEAR(camera->PerspectiveOffset().y, -0.05f, 1e-5f);
    EXPECT_NEAR(mainCamera->GetPerspectiveOffset().x, 0.1f, 1e-5f);
    EXPECT_EQ(mainCamera->transform().position(), Ostra::Vector3(0.0f, 0.0f, -10.0f)) << "the view stays put";
    // The matrix is taken before the reset and compared with the plain one after it, which proves
    // that the shift reached the engine camera and not just the reported offset.
    const Ostra::Matrix4x4 shifted = engineCamera->projectionMatrix();
    engineCamera->ResetProjectionMatrix();
    EXPECT_NE(shifted, engineCamera->projectionMatrix());

    walker->transform().SetPosition({3.0f, 0.0f, -10.0f});
    // The point has no depth in front of the lens, so no shift could bring it into the centre; the
    // current offset is returned in place of a division by zero.
    EXPECT_EQ(camera->GetOffsetForPosition({3.0f, 0.0f, -10.0f}), camera->PerspectiveOffset())
        << "a point level with the lens leaves the offset as it is";
}

TEST_F(Cameras2D, ATopDownOrthographicCameraPansOverTheGround) {
    auto* camera = StartFollowing();
    settings->cameraPerspective = Kel::CameraPerspective::TwoD;
    settings->movingTurning = Kel::MovingTurning::TopDown;
    // Pitched straight down, the camera's up axis points along world z, so unlocking the vertical
    // axis makes it follow z while its height stays at 0.
    camera->transform().SetRotation(Ostra::Quaternion::Euler(90.0f, 0.0f, 0.0f));
    camera->lockHorizontal = false;
    camera->lockVertical = false;
    camera->dampSpeed = 0.0f;
    walker->transform().SetPosition({3.0f, 0.0f, 5.0f});
    RunFrames(1);
    const Ostra::Vector3 view = mainCamera->transform().position();
    EXPECT_NEAR(view.x, 3.0f, 1e-4f);
    EXPECT_NEAR(view.z, 5.0f, 1e-4f) << "right over the target: the view's up is the ground's forward";
    EXPECT_NEAR(view.y, 0.0f, 1e-4f);
}

TEST_F(Cameras2D, LimitsFromABackgroundKeepTheViewInsideIt) {
    auto* camera = StartFollowing();
    Ostra::SceneObject* backdrop = Ostra::SceneObject::Create("Backdrop");
    auto* sprite = backdrop->AddComponent<Ostra::SpriteRenderer>();
    sprite->sprite =
        Ostra::Sprite::Create(std::make_shared<Ostra::Texture2D>(4, 4), {0.0f, 0.0f, 4.0f, 4.0f});
    sprite->drawMode = Ostra::SpriteDrawMode::Sliced;
    sprite->size = {40.0f, 10.0f};
    camera->backgroundConstraint = sprite;
    camera->lockHorizontal = false;
    camera->limitHorizontal = true;
    camera->dampSpeed = 0.0f;
    camera->UpdateBackgroundConstraint();
    // Size 5 on a 16:9 view: half a view is 5 x 16 / 9 wide.
    const float halfView = 5.0f * 16.0f / 9.0f;
    // The backdrop reaches from -20 to 20 and half the view is about 8.89 wide, so the camera
    // centre may go from -11.11 to 11.11 before the view would pass an edge.
    EXPECT_NEAR(camera->constrainHorizontal.x, halfView - 20.0f, 1e-3f);
    EXPECT_NEAR(camera->constrainHorizontal.y, 20.0f - halfView, 1e-3f);
    EXPECT_FALSE(camera->GetComponent<Ostra::Camera>()->enabled());
    WalkTo(50.0f);
    EXPECT_NEAR(CameraX(), 20.0f - halfView, 1e-3f);

    // Half the size halves the view to about 4.44 on each side, so the limit moves out to 15.56.
    // The test does not ask for the update this time; the camera has to notice the new size during
    // the frame.
    camera->GetComponent<Ostra::Camera>()->SetOrthographicSize(2.5f);
    WalkTo(50.0f);
    EXPECT_NEAR(CameraX(), 20.0f - halfView / 2.0f, 1e-3f) << "a new size recomputes the limits";
}

TEST_F(Cameras2D, ATeleportedCameraRestsWhereItWasMovedTo) {
    auto* camera = StartFollowing();
    // Moving the transform alone does not change the rest position; it takes a teleport event that
    // names the camera's own object.
    camera->transform().SetPosition({3.0f, 1.0f, -10.0f});
    EXPECT_EQ(camera->OriginalPosition(), Ostra::Vector3(0.0f, 0.0f, -10.0f));
    Kel::KickStarter::eventManager()->Call_OnTeleport(walker);
    EXPECT_EQ(camera->OriginalPosition(), Ostra::Vector3(0.0f, 0.0f, -10.0f)) << "another object's teleport";
    Kel::KickStarter::eventManager()->Call_OnTeleport(&camera->sceneObject());
    EXPECT_EQ(camera->OriginalPosition(), Ostra::Vector3(3.0f, 1.0f, -10.0f));
}

TEST_F(Cameras2D, TheCorrectRotationDependsOnTheScenesView) {
    struct Case {
        std::string name;
        Kel::MovingTurning turning;
        Ostra::Quaternion rotation;
        bool orthographic;
    };
    const std::vector<Case> cases = {
        {"top-down looks straight down", Kel::MovingTurning::TopDown,
         Ostra::Quaternion::Euler(90.0f, 0.0f, 0.0f), false},
        {"a 2D scene looks ahead, orthographic", Kel::MovingTurning::Ostra2D, Ostra::Quaternion::identity(),
         true},
    };
    for (const Case& c : cases) {
        // Each case needs a scene of its own, so the engine and the static state are cleared
        // before StartScene runs again. The settings are written after it, as they belong to the
        // new scene.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartScene();
        settings->cameraPerspective = Kel::CameraPerspective::TwoD;
        settings->movingTurning = c.turning;
        auto* camera = MakeCamera<GameCamera2D>("Follow");
        // Wrong for both cases, so the check before the correction cannot pass by accident.
        camera->transform().SetRotation(Ostra::Quaternion::Euler(10.0f, 20.0f, 0.0f));
        EXPECT_FALSE(camera->IsCorrectRotation()) << c.name;
        camera->SetCorrectRotation();
        EXPECT_TRUE(camera->IsCorrectRotation()) << c.name;
        EXPECT_EQ(camera->transform().rotation(), c.rotation) << c.name;
        EXPECT_EQ(camera->GetComponent<Ostra::Camera>()->orthographic(), c.orthographic) << c.name;
    }
}

TEST_F(Cameras2D, ADraggedCameraAcceleratesGlidesToAStopAndKeepsToItsLimits) {
    StartScene();
    auto* camera = MakeCamera<ScriptedDrag>("Drag", {0.0f, 0.0f, -10.0f}, true);
    mainCamera->SetGameCamera(camera);
    EXPECT_FALSE(camera->targetIsPlayer);
    EXPECT_TRUE(camera->isDragControlled);

    // The drag below has a vertical part too, and the locked axis has to swallow it.
    camera->yLock = RotationLock::Locked;
    camera->drag = {1000.0f, 300.0f};
    RunFrames(1, 0.02f);
    EXPECT_FLOAT_EQ(camera->Velocity().x, 5.0f) << "full speed at once for a long drag";
    EXPECT_FLOAT_EQ(camera->GetPosition().x, -0.05f) << "the view moves against the drag";
    EXPECT_FLOAT_EQ(camera->GetPosition().y, 0.0f) << "a locked axis stays";
    EXPECT_FLOAT_EQ(mainCamera->transform().position().x, -0.05f);

    camera->drag = {};
    RunFrames(1, 0.02f);
    // One frame without input keeps nine tenths of the speed: 5 x 0.9 = 4.5.
    EXPECT_FLOAT_EQ(camera->Velocity().x, 5.0f * 0.9f) << "without a drag it slows at the deceleration rate";
    // Four seconds of gliding, long enough for the speed to die out, so that the position taken
    // next is a true rest.
    RunFrames(200, 0.02f);
    EXPECT_NEAR(camera->Velocity().x, 0.0f, 1e-6f);
    const float rest = camera->GetPosition().x;
    RunFrames(5, 0.02f);
    EXPECT_FLOAT_EQ(camera->GetPosition().x, rest);

    // With the axis inverted, the same positive drag now moves the view towards maxX.
    camera->invertX = true;
    camera->xLock = RotationLock::Limited;
    camera->minX = -1.0f;
    camera->maxX = 1.0f;
    camera->SetPosition(0.0f, 0.0f);
    camera->drag = {1000.0f, 0.0f};
    float previousStep = 1.0f;
    for (int i = 0; i < 300; ++i) {
        const float before = camera->GetPosition().x;
        RunFrames(1, 0.02f);
        const float step = camera->GetPosition().x - before;
        ASSERT_LE(camera->GetPosition().x, 1.0f);
        // The first two frames are left out because the speed may still be building up; from then
        // on no step may be longer than the one before.
        if (i > 1) {
            EXPECT_LE(step, previousStep + 1e-7f) << "it slows towards the edge";
        }
        previousStep = step;
    }
    // Slowing down must not leave the view stuck well short of the limit: after 300 frames it has
    // to be within 0.1 of it, and the loop has checked that it never went past.
    EXPECT_GT(camera->GetPosition().x, 0.9f);
}

} // namespace
} // namespace KelTest
