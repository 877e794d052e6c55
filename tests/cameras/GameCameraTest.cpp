/*
 * Tests camera components one at a time, together with the GameCameraData snapshots taken from
 * them. The first tests work on plain values and need no scene. Those on the GameCameras fixture
 * call StartScene, make their cameras, and then read the component, the state handler or a
 * snapshot. The cursor test also runs frames, because there the main camera has to ask the
 * attached camera for its lean.
 */
#include "tests/cameras/CameraFixture.h"

#include "cameras/GameCameraData.h"
#include "characters/Player.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Input.h"
#include "platform/Screen.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GameCameraData;

// A game camera whose lean is set by the test.
class LeaningCamera : public Kel::_Camera {
public:
    // Hands back whatever the test stored, so the lean that reaches a snapshot is an exact number
    // that depends on neither cursor nor time.
    Ostra::Vector2 CreateRotationOffset() override { return lean; }
    Ostra::Vector2 GetPerspectiveOffset() const override { return lensShift; }
    Ostra::Vector2 lean;
    Ostra::Vector2 lensShift;
};

// An angle wraps only when it lies more than 180 degrees outside the range. 350 is 320 above the
// top of 30, so a full turn comes off and leaves -10, which is inside. 100 is only 70 above, so it
// is clamped to 30.
TEST(ConstrainAxis, ClampsToTheRangeAndBringsAnglesWithinHalfATurn) {
    struct Case {
        std::string name;
        float desired;
        Ostra::Vector2 range;
        // Decides whether wrapping is considered at all: the same 350 ends at -10 as an angle and
        // at 30 as a plain value.
        bool isAngle;
        float expected;
    };
    const std::vector<Case> cases = {
        {"an angle above the range by more than half a turn wraps", 350.0f, {-30.0f, 30.0f}, true, -10.0f},
        {"a plain value is clamped", 350.0f, {-30.0f, 30.0f}, false, 30.0f},
        {"an angle below the range by more than half a turn wraps", -350.0f, {-30.0f, 30.0f}, true, 10.0f},
        {"an angle near the range is clamped, not wrapped", 100.0f, {-30.0f, 30.0f}, true, 30.0f},
        {"a range given the wrong way round is swapped", -50.0f, {30.0f, -30.0f}, false, -30.0f},
        {"a value inside stays", 12.5f, {-30.0f, 30.0f}, false, 12.5f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Kel::_Camera::ConstrainAxis(c.desired, c.range, c.isAngle), c.expected) << c.name;
}

// Derives the lens values from the field of view, so one mix weight gives easily checked results
// in several fields. Rotation is left for the test to set.
std::shared_ptr<GameCameraData> State(Ostra::Vector3 position, float fieldOfView, bool is2D,
                                      bool orthographic) {
    auto state = std::make_shared<GameCameraData>();
    state->position = position;
    state->fieldOfView = fieldOfView;
    state->orthographicSize = fieldOfView / 10.0f;
    state->focalDistance = fieldOfView;
    state->is2D = is2D;
    state->isOrthographic = orthographic;
    // A 2D state pans by its own x and y, while other states carry no offset.
    state->perspectiveOffset = is2D ? Ostra::Vector2(position.x, position.y) : Ostra::Vector2();
    return state;
}

// The comparisons are between shared pointers, so they prove identity: at or beyond either end no
// new state is made. Whoever changes the result of such a mix changes the input state too. Weights
// of -1 and 3 act like 0 and 1.
TEST(GameCameraData, MixAtTheEndsIsOneOfTheTwoStatesItself) {
    auto a = State({0.0f, 0.0f, 0.0f}, 40.0f, false, false);
    auto b = State({10.0f, 0.0f, 0.0f}, 60.0f, true, true);
    EXPECT_EQ(a->CreateMix(b, 0.0f, false), a);
    EXPECT_EQ(a->CreateMix(b, -1.0f, false), a);
    EXPECT_EQ(a->CreateMix(b, 1.0f, false), b);
    EXPECT_EQ(a->CreateMix(b, 3.0f, true), b);
}

TEST(GameCameraData, MixBetweenStatesTakesFlagsFromTheSecond) {
    auto flat = State({0.0f, 0.0f, 0.0f}, 40.0f, false, false);
    auto panning = State({10.0f, 4.0f, 0.0f}, 60.0f, true, true);
    flat->rotation = Ostra::Quaternion::identity();
    panning->rotation = Ostra::Quaternion::Euler(0.0f, 90.0f, 0.0f);

    // A quarter of the way: position x goes from 0 to 10 and gives 2.5, the field of view from 40
    // to 60 gives 45, and the size from 4 to 6 gives 4.5. The flags do not blend and are already
    // those of the second state.
    auto towards2D = flat->CreateMix(panning, 0.25f, true);
    EXPECT_TRUE(towards2D->is2D);
    EXPECT_TRUE(towards2D->isOrthographic);
    EXPECT_FLOAT_EQ(towards2D->position.x, 2.5f);
    EXPECT_FLOAT_EQ(towards2D->fieldOfView, 45.0f);
    EXPECT_FLOAT_EQ(towards2D->orthographicSize, 4.5f);
    EXPECT_FLOAT_EQ(towards2D->focalDistance, 45.0f);
    EXPECT_FLOAT_EQ(towards2D->perspectiveOffset.x, 2.5f);
    EXPECT_FLOAT_EQ(towards2D->perspectiveOffset.y, 1.0f);
    EXPECT_NEAR(towards2D->rotation.eulerAngles().y, 22.5f, 1e-3f);

    // In the other direction the offset drops to zero at once. Blending it from (10, 4) would have
    // given (7.5, 3).
    auto towardsFlat = panning->CreateMix(flat, 0.25f, false);
    EXPECT_FALSE(towardsFlat->is2D);
    EXPECT_FALSE(towardsFlat->isOrthographic);
    EXPECT_EQ(towardsFlat->perspectiveOffset, Ostra::Vector2::zero()) << "only a 2D state pans by the lens";
}

class GameCameras : public CameraTest {};

TEST_F(GameCameras, RegisterWhileEnabledAndLeaveOnlyTheMainCameraRendering) {
    StartScene();
    auto* camera = MakeCamera("Shot", {1.0f, 2.0f, 3.0f});
    Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
    EXPECT_FALSE(camera->GetComponent<Ostra::Camera>()->enabled());
    // Comparing with a one-element list also catches a camera that is registered twice, here and
    // after it is enabled again.
    EXPECT_EQ(handler->Cameras(), std::vector<Kel::_Camera*>{camera});
    camera->SetEnabled(false);
    EXPECT_TRUE(handler->Cameras().empty());
    camera->SetEnabled(true);
    EXPECT_EQ(handler->Cameras(), std::vector<Kel::_Camera*>{camera});
}

TEST_F(GameCameras, WithoutAnEngineCameraEachLookUpWarns) {
    StartScene();
    // Added by hand because MakeCamera would also supply the engine camera whose absence is
    // tested.
    auto* bare = Ostra::SceneObject::Create("Bare")->AddComponent<Kel::_Camera>();
    // Drops messages from the set-up, so the count of two belongs to the two look-ups below. A
    // missing camera is reported again on the second one.
    log.Clear();
    EXPECT_EQ(bare->Camera(), nullptr);
    EXPECT_EQ(bare->CameraTransform(), nullptr);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 2) << log.Dump();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Bare has no Camera component!"));
}

TEST_F(GameCameras, TargetFollowsThePlayerOnlyWhileOneIsActive) {
    StartScene();
    auto* camera = MakeCamera("Shot");
    EXPECT_EQ(camera->Target(), nullptr) << "no player yet";
    Ostra::SceneObject* crate = Ostra::SceneObject::Create("Crate");
    camera->SwitchTarget(&crate->transform());
    camera->ResetTarget();
    EXPECT_EQ(camera->target.Get(), &crate->transform()) << "without a player the target stays";

    auto* hero = Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
    Kel::KickStarter::SetPlayer(hero);
    camera->ResetTarget();
    EXPECT_EQ(camera->target.Get(), &hero->transform());
    EXPECT_EQ(camera->targetChar.Get(), hero);
    camera->targetIsPlayer = false;
    // The crate has no character component, so switching to it must also clear targetChar, which
    // still refers to the hero.
    camera->SwitchTarget(&crate->transform());
    EXPECT_EQ(camera->Target(), &crate->transform());
    EXPECT_EQ(camera->targetChar.Get(), nullptr);
}

// The same lean ends up in three places: in the rotation for a perspective camera, in the position
// for an orthographic one, and in the lens shift for a perspective 2D one.
TEST_F(GameCameras, SnapshotTakesTheEngineCameraAndTheLean) {
    StartScene();
    auto* perspective = MakeCamera<LeaningCamera>("Perspective", {1.0f, 2.0f, 3.0f});
    perspective->GetComponent<Ostra::Camera>()->SetFieldOfView(35.0f);
    perspective->focalDistance = 7.0f;
    perspective->lean = {1.0f, 0.0f};
    // The constructor reads the camera at this moment, so lens and lean have to be set before it.
    GameCameraData turned(*perspective);
    EXPECT_EQ(turned.position, Ostra::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FLOAT_EQ(turned.fieldOfView, 35.0f);
    EXPECT_FLOAT_EQ(turned.focalDistance, 7.0f);
    EXPECT_NEAR(turned.rotation.eulerAngles().y, 5.0f, 1e-3f) << "5 degrees per unit of lean";

    auto* orthographic = MakeCamera<LeaningCamera>("Orthographic", {1.0f, 2.0f, 3.0f}, true);
    orthographic->lean = {0.5f, -1.0f};
    GameCameraData moved(*orthographic);
    EXPECT_TRUE(moved.isOrthographic);
    // The lean is added in world units: (1 + 0.5, 2 - 1), with z untouched.
    EXPECT_EQ(moved.position, Ostra::Vector3(1.5f, 1.0f, 3.0f));

    auto* panning = MakeCamera<LeaningCamera>("Panning", {0.0f, 0.0f, -10.0f});
    panning->SetIsFor2D(true);
    panning->lensShift = {0.25f, 0.5f};
    panning->lean = {0.1f, 0.2f};
    GameCameraData shifted(*panning);
    EXPECT_TRUE(shifted.is2D);
    EXPECT_EQ(shifted.position, Ostra::Vector3(0.0f, 0.0f, -10.0f)) << "a perspective 2D camera stays put";
    // The camera's own shift and the lean add up: 0.25 + 0.1 across and 0.5 + 0.2 upwards.
    EXPECT_NEAR(shifted.perspectiveOffset.x, 0.35f, 1e-6f);
    EXPECT_NEAR(shifted.perspectiveOffset.y, 0.7f, 1e-6f) << "the lean becomes a lens shift";
}

TEST_F(GameCameras, CursorLeanFollowsTheCursorInGameplayAndEasesBackFromTheCentre) {
    StartScene();
    // Half sizes of 500 and 250 are the divisors in the expected offsets below.
    Ostra::Screen::SetSize(1000, 500);
    auto* camera = MakeCamera<Kel::CursorInfluenceCamera>("Leaning");
    EXPECT_EQ(camera->CreateRotationOffset(), Ostra::Vector2::zero()) << "off unless asked for";
    camera->followCursor = true;
    camera->followCursorSpeed = 10.0f;
    // The main camera asks for the lean once a frame.
    mainCamera->SetGameCamera(camera);

    // The cursor is kept one pixel inside the screen.
    Ostra::InputDriver::SetMousePosition({1000.0f, 500.0f});
    // Each frame covers 0.05 x 10 = half of the remaining distance, so after twenty frames about a
    // millionth of it is left, well within the tolerance.
    RunFrames(20, 0.05f);
    // The cursor offset runs from -1 to 1 across the screen and is then scaled by 0.3. Pixel 999
    // gives 0.998, hence 0.2994.
    EXPECT_NEAR(camera->actualCursorOffset.x, 0.3f * (999.0f / 500.0f - 1.0f), 1e-4f);
    EXPECT_NEAR(camera->actualCursorOffset.y, 0.1f * (499.0f / 250.0f - 1.0f), 1e-4f);

    camera->constrainCursorInfluenceX = true;
    // The limits are given the wrong way round on purpose. The cursor at 900 gives 0.8, which is
    // cut to 0.5 and scaled to 0.15. Limiting after the scaling would leave 0.24.
    camera->limitCursorInfluenceX = {0.5f, -0.5f};
    Ostra::InputDriver::SetMousePosition({900.0f, 250.0f});
    RunFrames(20, 0.05f);
    EXPECT_NEAR(camera->actualCursorOffset.x, 0.15f, 1e-4f) << "the offset is limited before the strength";

    Ostra::InputDriver::SetMousePosition({500.0f, 250.0f});
    // Has to be read before the frame runs, as the expected value is half of it.
    const Ostra::Vector2 before = camera->actualCursorOffset;
    RunFrames(1, 0.05f);
    EXPECT_NEAR(camera->actualCursorOffset.x, before.x * 0.5f, 1e-5f)
        << "half way back at 0.05 s x 10 per second";

    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(true);
    // The cursor is still at the centre, so the lean would go on shrinking if it were updated
    // during the cutscene.
    const Ostra::Vector2 held = camera->actualCursorOffset;
    RunFrames(3, 0.05f);
    EXPECT_EQ(camera->actualCursorOffset, held) << "outside gameplay the lean holds";

    // Gameplay has to resume first, or the held lean would never come back to zero.
    Kel::KickStarter::stateHandler()->SetEnforceCutsceneMode(false);
    Ostra::Screen::SetSize(1, 1);
    RunFrames(20, 0.05f);
    EXPECT_TRUE(std::isfinite(camera->actualCursorOffset.x)) << "a screen too small to halve gives no lean";
    EXPECT_NEAR(camera->actualCursorOffset.x, 0.0f, 1e-4f);
}

} // namespace
} // namespace KelTest
