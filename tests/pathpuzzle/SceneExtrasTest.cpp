// The components a puzzle scene may carry besides the game: the dragged camera, the tap target,
// the touch utilities and the two effects.

#include "pathpuzzle/CameraControls.h"
#include "pathpuzzle/Effects.h"
#include "pathpuzzle/GameData.h"
#include "pathpuzzle/TestMouseTouch.h"
#include "pathpuzzle/TouchDots.h"
#include "pathpuzzle/TouchUtilities.h"
#include "pathpuzzle/Varrow.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Input.h"
#include "platform/Material.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Sprite.h"
#include "platform/Transform.h"
#include "tests/pathpuzzle/GameFixture.h"
#include "tests/support/EngineTest.h"

#include <algorithm>

namespace Zarnet_Varrows {
namespace {

// On the default 1920 x 1080 screen an orthographic size of 5 shows 5 * 16 / 9 units each side.
constexpr float halfWidth = 5.0f * 1920.0f / 1080.0f;

// Builds a camera with its drag area and plays one-finger drags on it. The tests then compare the
// camera's position with the limits the component worked out.
class CameraControlsTest : public KelTest::EngineTest {
protected:
    // The area and the axes are set before the first frame runs, so the component starts with
    // them. By the time this returns, the limits can be read and the position is already held
    // inside them.
    CameraControls* MakeCamera(Ostra::Vector3 areaSize, DragAxes axes = DragAxes::XY) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("camera");
        object->transform().SetPosition({0.0f, 0.0f, -10.0f});
        object->AddComponent<Ostra::Camera>()->SetOrthographic(true);
        CameraControls* controls = object->AddComponent<CameraControls>();
        controls->bounds.SetSize(areaSize);
        controls->dragAxes = axes;
        RunFrames(1);
        return controls;
    }
    // The first finger moves by `delta` pixels in one frame of 0.02 s.
    void Drag(Ostra::Vector2 delta) {
        Ostra::InputDriver::BeginTouch(0, {500.0f, 500.0f});
        RunFrames(1);
        // The new position is counted from where the touch began, so this frame's movement is
        // exactly `delta`. The touch ends a frame later, at the same place, and adds no movement.
        Ostra::InputDriver::MoveTouch(0, Ostra::Vector2(500.0f, 500.0f) + delta);
        RunFrames(1);
        Ostra::InputDriver::EndTouch(0);
        RunFrames(1);
    }
};

TEST_F(CameraControlsTest, IsTheMainCameraAndKeepsItsViewInsideTheArea) {
    CameraControls* controls = MakeCamera({30.0f, 20.0f, 0.0f});
    EXPECT_TRUE(controls->sceneObject().CompareTag("MainCamera"));
    EXPECT_EQ(Ostra::Camera::main(), controls->GetComponent<Ostra::Camera>());
    EXPECT_FLOAT_EQ(controls->horzExtent, halfWidth);
    // The camera's centre has to stay half a view away from the area's edge. Across, that is 15 -
    // 8.89, so x may run from about -6.11 to 6.11; upward it is 10 - 5, so y may run from -5 to 5.
    EXPECT_FLOAT_EQ(controls->minX, halfWidth - 15.0f);
    EXPECT_FLOAT_EQ(controls->maxX, 15.0f - halfWidth);
    EXPECT_FLOAT_EQ(controls->minY, -5.0f);
    EXPECT_FLOAT_EQ(controls->maxY, 5.0f);
    EXPECT_EQ(controls->bounds.min(), Ostra::Vector3(-15.0f, -10.0f, 0.0f));
    EXPECT_EQ(controls->bounds.max(), Ostra::Vector3(15.0f, 10.0f, 0.0f));
}

TEST_F(CameraControlsTest, ADragMovesAgainstTheFingerOnItsAxes) {
    // A finger moving (10, 5) pixels moves the camera by -(10, 5) * 10 * 0.02 on the chosen axes.
    const struct {
        DragAxes axes;
        Ostra::Vector2 expected;
    } cases[] = {{DragAxes::XY, {-2.0f, -1.0f}}, {DragAxes::X, {-2.0f, 0.0f}}, {DragAxes::Y, {0.0f, -1.0f}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.axes));
        // Drops the previous case's camera. Otherwise two main cameras would be in the scene at
        // once.
        Ostra::Engine::Reset();
        CameraControls* controls = MakeCamera({30.0f, 20.0f, 0.0f}, c.axes);
        Drag({10.0f, 5.0f});
        const Ostra::Vector3 p = controls->transform().position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_EQ(p.z, -10.0f);
    }
}

TEST_F(CameraControlsTest, AFarDragStopsAtTheLimits) {
    CameraControls* controls = MakeCamera({30.0f, 20.0f, 0.0f});
    // At 0.2 units a pixel this asks for a move of (-200, 200), far past both limits, so the
    // camera must stop at the lowest x and the highest y.
    Drag({1000.0f, -1000.0f});
    EXPECT_FLOAT_EQ(controls->transform().position().x, controls->minX);
    EXPECT_FLOAT_EQ(controls->transform().position().y, controls->maxY);
}

TEST_F(CameraControlsTest, AViewLargerThanTheAreaIsPinnedToTheLowerLimits) {
    // Half of the area is 2 and half of the view about 8.89 by 5, so the limits cross: minX is
    // about 6.89 and maxX about -6.89, minY is 3 and maxY -3. No position meets both, and the
    // lower limit is the one that holds.
    CameraControls* controls = MakeCamera({4.0f, 4.0f, 0.0f});
    EXPECT_GT(controls->minX, controls->maxX);
    EXPECT_FLOAT_EQ(controls->transform().position().x, controls->minX);
    EXPECT_FLOAT_EQ(controls->transform().position().y, controls->minY);
    // Would move x by +10, from about 6.89 to 16.89, but the camera is put back at minX.
    Drag({-50.0f, 50.0f});
    EXPECT_FLOAT_EQ(controls->transform().position().x, controls->minX);
}

TEST_F(CameraControlsTest, StartsAtItsDefaultPositionKeepingItsDepth) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("camera");
    object->transform().SetPosition({0.0f, 0.0f, -10.0f});
    object->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    CameraControls* controls = object->AddComponent<CameraControls>();
    controls->bounds.SetSize({30.0f, 20.0f, 0.0f});
    // x and y lie inside the limits of about 6.11 and 5, so they are taken as they are. The 99
    // must be ignored in favour of the depth of -10 set on the object.
    controls->defaultPosition = {3.0f, 2.0f, 99.0f};
    RunFrames(1);
    EXPECT_EQ(object->transform().position(), Ostra::Vector3(3.0f, 2.0f, -10.0f));
}

// A tap target over a board of the first easy level, seen by an orthographic main camera.
class TestMouseTouchTest : public GameTest {
protected:
    // Builds by hand what a tap needs: a main camera, a board with its "container" child, and a
    // target with a collider. They are all in place before the single frame at the end runs.
    void SetUp() override {
        GameTest::SetUp();
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);

        board = Ostra::SceneObject::Create("varrow");
        Ostra::SceneObject::Create("container")->transform().SetParent(&board->transform(), false);
        board->AddComponent<Ostra::SpriteRenderer>()->sprite =
            Ostra::Resources::Load<Ostra::Sprite>("varrows/board");
        board->AddComponent<Varrow>();
        // The board starts switched off, so that finding it active later shows that the tap
        // started the game.
        board->SetActive(false);

        target = Ostra::SceneObject::Create("tapme");
        // Off the centre but within the view, which reaches about 8.89 units across and 5 up, so a
        // tap has to be turned into the right world position to hit it.
        target->transform().SetPosition({-7.0f, 3.0f, 0.0f});
        renderer = target->AddComponent<Ostra::SpriteRenderer>();
        renderer->SetSharedMaterial(std::make_shared<Ostra::Material>());
        target->AddComponent<Ostra::BoxCollider2D>();
        tap = target->AddComponent<TestMouseTouch>();
        tap->varrowgame = board;
        RunFrames(1);
    }

    // The target's world position is turned into a screen point, so the touch lands on it wherever
    // it stands. Beginning and end each get a frame.
    void Tap() {
        const Ostra::Vector3 at = Ostra::Camera::main()->WorldToScreenPoint(target->transform().position());
        Ostra::InputDriver::BeginTouch(0, {at.x, at.y});
        RunFrames(1);
        Ostra::InputDriver::EndTouch(0);
        RunFrames(1);
    }

    Ostra::SceneObject* board = nullptr;
    Ostra::SceneObject* target = nullptr;
    Ostra::SpriteRenderer* renderer = nullptr;
    TestMouseTouch* tap = nullptr;
};

TEST_F(TestMouseTouchTest, ATapStartsTheFirstLevelAndTheWinTurnsItRedUnlessTesting) {
    const struct {
        bool testing;
        Ostra::Color afterWin;
    } cases[] = {{false, Ostra::Color::red()}, {true, Ostra::Color::white()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.testing);
        GameData& data = GameData::GetInstance();
        // Values other than the first level's, so the zeros read after the tap can only have been
        // set by it.
        data.difficulty = 2;
        data.cLevel = 7;
        data.isTesting = false;
        Tap();
        EXPECT_EQ(data.difficulty, 0);
        EXPECT_EQ(data.cLevel, 0);
        EXPECT_TRUE(board->activeSelf());
        // Each cell has five objects in the container. The same count in the second round shows
        // that a new start doesn't pile its pieces on top of the old ones.
        EXPECT_EQ(board->transform().Find("container")->childCount(), data.bsize * data.bsize * 5);
        // In the second round this also shows that a tap takes back the red left by the first
        // round's win.
        EXPECT_EQ(renderer->material()->color(), Ostra::Color::white());

        // Every colour joined: with no game screen the win is told to the whole scene.
        data.isTesting = c.testing;
        std::fill(data.linkedLines.begin(), data.linkedLines.end(), 1);
        // Clears what the tap and earlier rounds logged, so both checks below speak of this win
        // alone.
        log.Clear();
        TouchDots::CheckWin();
        EXPECT_TRUE(log.Contains("win the game"));
        EXPECT_FALSE(log.Contains("game win!!"));
        EXPECT_EQ(renderer->material()->color(), c.afterWin);
    }
}

TEST_F(TestMouseTouchTest, WithoutABoardATapDoesNothing) {
    tap->varrowgame = nullptr;
    // A level other than 0, which a tap that did start the game would overwrite.
    GameData::GetInstance().cLevel = 7;
    Tap();
    EXPECT_EQ(GameData::GetInstance().cLevel, 7);
    EXPECT_NE(renderer->material()->color(), Ostra::Color::red());
    EXPECT_FALSE(board->activeSelf());
}

class TouchUtilitiesTest : public KelTest::EngineTest {};

TEST_F(TouchUtilitiesTest, ATouchCreatorStartsZeroedAndGivesWhatWasSet) {
    TouchCreator creator;
    const Ostra::Touch zero = creator.Create();
    EXPECT_EQ(zero.fingerId, 0);
    EXPECT_EQ(zero.tapCount, 0);
    EXPECT_EQ(zero.deltaTime, 0.0f);
    EXPECT_EQ(zero.position, Ostra::Vector2::zero());
    EXPECT_EQ(zero.phase, Ostra::TouchPhase::Began);

    creator.SetFingerId(3);
    creator.SetTapCount(2);
    creator.SetDeltaTime(0.5f);
    creator.SetPhase(Ostra::TouchPhase::Moved);
    creator.SetPosition({10.0f, 20.0f});
    creator.SetRawPosition({11.0f, 21.0f});
    creator.SetDeltaPosition({1.0f, -1.0f});
    const Ostra::Touch made = creator.Create();
    EXPECT_EQ(made.fingerId, 3);
    EXPECT_EQ(made.tapCount, 2);
    EXPECT_EQ(made.deltaTime, 0.5f);
    EXPECT_EQ(made.phase, Ostra::TouchPhase::Moved);
    EXPECT_EQ(made.position, Ostra::Vector2(10.0f, 20.0f));
    EXPECT_EQ(made.rawPosition, Ostra::Vector2(11.0f, 21.0f));
    EXPECT_EQ(made.deltaPosition, Ostra::Vector2(1.0f, -1.0f));
    EXPECT_EQ(creator.position(), made.position);
}

TEST_F(TouchUtilitiesTest, GetTouchesListsThisFramesTouchesInOrder) {
    // No touch has begun yet, which must give an empty list and not an error.
    EXPECT_TRUE(InputHelper::GetTouches().empty());
    Ostra::InputDriver::BeginTouch(4, {1.0f, 2.0f});
    Ostra::InputDriver::BeginTouch(9, {3.0f, 4.0f});
    // The two touches are put in before the frame runs and then both belong to it. Their ids, 4
    // and 9, aren't their places in the list, so a mix-up of the two would show.
    RunFrames(1);
    const auto touches = InputHelper::GetTouches();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].fingerId, 4);
    EXPECT_EQ(touches[1].position, Ostra::Vector2(3.0f, 4.0f));
}

TEST_F(TouchUtilitiesTest, MouseAxesReadTheEnginesMouseAxes) {
    Ostra::AxisDefinition x;
    x.source = Ostra::AxisSource::MouseX;
    // A sensitivity of 1 leaves the axis in plain pixels, so it can be compared with the distance
    // moved.
    x.sensitivity = 1.0f;
    Ostra::AxisDefinition y = x;
    y.source = Ostra::AxisSource::MouseY;
    Ostra::Input::DefineAxis("Mouse X", x);
    Ostra::Input::DefineAxis("Mouse Y", y);
    Ostra::InputDriver::SetMousePosition({100.0f, 100.0f});
    // This frame only fixes the starting point. An axis gives the change since the frame before:
    // 110 - 100 = 10 across and 80 - 100 = -20 upward.
    RunFrames(1);
    Ostra::InputDriver::SetMousePosition({110.0f, 80.0f});
    RunFrames(1);
    EXPECT_EQ(Helper::GetMouseAxis(MouseAxis::X), 10.0f);
    EXPECT_EQ(Helper::GetMouseAxis(MouseAxis::Y), -20.0f);
    // A value that is neither X nor Y reads as no movement.
    EXPECT_EQ(Helper::GetMouseAxis(static_cast<MouseAxis>(2)), 0.0f);
}

class EffectsTest : public KelTest::EngineTest {
protected:
    Ostra::Rigidbody2D* Body(Ostra::Vector3 at) {
        Ostra::SceneObject* object = Ostra::SceneObject::Create("body");
        object->transform().SetPosition(at);
        object->AddComponent<Ostra::BoxCollider2D>();
        Ostra::Rigidbody2D* body = object->AddComponent<Ostra::Rigidbody2D>();
        // Without gravity, the push is what changes the velocity, so the expected values need no
        // allowance for falling.
        body->SetGravityScale(0.0f);
        return body;
    }
};

// The force falls evenly from full at the centre to none at the radius and points away from the
// centre. At (3, 4) the distance is 5 of 10, so 100 becomes 50; one step turns that into a speed
// of 1, along (0.6, 0.8). The centre itself gives no direction, so nothing is pushed there.
TEST_F(EffectsTest, AnExplosionPushesAwayWeakerWithDistanceAndNotAtItsCentreOrBeyond) {
    // One physics step of 0.02 s on a body of mass 1: the velocity is the force / 50.
    const struct {
        Ostra::Vector3 at;
        Ostra::Vector2 velocity;
    } cases[] = {
        {{3.0f, 4.0f, 0.0f}, {0.6f, 0.8f}},   // 5 of 10 away: half of 100
        {{-1.0f, 0.0f, 0.0f}, {-1.8f, 0.0f}}, // 1 of 10 away: 0.9 of 100
        {{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f}},   // at the centre
        {{0.0f, 12.0f, 0.0f}, {0.0f, 0.0f}},  // beyond the radius
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.at.x + c.at.y);
        Ostra::Engine::Reset();
        Ostra::Rigidbody2D* body = Body(c.at);
        RunFrames(1);
        Explosion::AddExplosionForce(*body, 100.0f, Ostra::Vector3::zero(), 10.0f);
        RunFrames(1);
        EXPECT_NEAR(body->velocity().x, c.velocity.x, 1e-3f);
        EXPECT_NEAR(body->velocity().y, c.velocity.y, 1e-3f);
    }
}

TEST_F(EffectsTest, ATouchBeginningPushesTheBodyFromWhereItTouches) {
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0.0f, 0.0f, -10.0f});
    camera->AddComponent<Ostra::Camera>()->SetOrthographic(true);
    Ostra::Rigidbody2D* body = Body({3.0f, 4.0f, 0.0f});
    Explosion* explosion = body->sceneObject().AddComponent<Explosion>();
    // A Power of 1 gives the velocity that a force of 100 gave in the test above, so the two
    // numbers aren't on the same scale.
    explosion->Power = 1.0f;
    explosion->Radius = 10.0f;
    RunFrames(1);
    // The middle of the screen is the world's origin.
    Ostra::InputDriver::BeginTouch(0, {960.0f, 540.0f});
    // Two frames leave room for the touch to be read and for its push to pass through a physics
    // step.
    RunFrames(2);
    EXPECT_NEAR(body->velocity().x, 0.6f, 1e-3f);
    EXPECT_NEAR(body->velocity().y, 0.8f, 1e-3f);
    // The finger is still down during these frames. A push on each frame of the touch would raise
    // the speed above the first one.
    RunFrames(2);
    EXPECT_NEAR(body->velocity().x, 0.6f, 1e-3f) << "only when the touch begins";
}

TEST_F(EffectsTest, FlashRedPulsesTheAlphaBetweenAboutThreeAndSevenTenths) {
    // The starts lie inside, above and below the band, so the alpha must find its way in from
    // either side.
    for (const float start : {0.5f, 1.0f, 0.0f}) {
        SCOPED_TRACE(start);
        Ostra::Engine::Reset();
        Ostra::SpriteRenderer* sprite =
            Ostra::SceneObject::Create("flash")->AddComponent<Ostra::SpriteRenderer>();
        sprite->color.a = start;
        sprite->sceneObject().AddComponent<FlashRed>();
        RunFrames(100); // into the band from wherever it starts
        // Each starts at the far end of the alpha's range, so the first sample replaces both. The
        // 200 frames have to be enough for the alpha to reach both ends of the band.
        float low = 1.0f, high = 0.0f;
        for (int i = 0; i < 200; ++i) {
            RunFrames(1);
            low = std::min(low, sprite->color.a);
            high = std::max(high, sprite->color.a);
        }
        // The tolerance lets the alpha turn slightly past a limit instead of exactly on it.
        EXPECT_NEAR(low, 0.3f, 0.011f);
        EXPECT_NEAR(high, 0.7f, 0.011f);
    }
}

} // namespace
} // namespace Zarnet_Varrows
