/*
 * Picks up a rigid body with the mouse and checks how it is held, thrown, dropped, zoomed and
 * turned. A grab sets a holding distance from the camera and changes the body's drag and
 * constraints; later input alters that distance or builds up a throw, and letting go restores the
 * body. Input is fed in by button and axis name, and frames must run before its effect can be
 * read. Tests with several cases rebuild the whole engine for each, so no held object or input
 * state carries over.
 */
#include "tests/cameras/DragFixture.h"

#include "cameras/Moveable_PickUp.h"
#include "core/Statics.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::Moveable_PickUp;
using Ostra::Vector3;

class PickUpTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        Begin();
    }

    // Kept apart from SetUp because table tests call it again after resetting the engine, which
    // discards the scene and the input definitions. The buttons and the axis get empty settings,
    // as the tests drive them by name.
    void Begin() {
        StartDragScene();
        for (const char* button : {"ThrowMoveable", "RotateMoveable", "RotateMoveableToggle"})
            Ostra::Input::DefineButton(button, {});
        Ostra::Input::DefineAxis("ZoomMoveable", {});
    }

    // A box with a rigid body, held between 2 and 4 units from the camera.
    Moveable_PickUp* MakeBox(Vector3 position, const std::function<void(Moveable_PickUp&)>& configure = {}) {
        return Spawn<Moveable_PickUp>("Box", position, [&](Moveable_PickUp& box) {
            box.sceneObject().AddComponent<Ostra::BoxCollider>()->SetSize({0.5f, 0.5f, 0.5f});
            box.sceneObject().AddComponent<Ostra::Rigidbody>();
            box.minDistance = 2.0f;
            box.maxDistance = 4.0f;
            // The default argument is an empty std::function, and calling one throws, hence the
            // check.
            if (configure) configure(box);
        });
    }

    Ostra::Rigidbody* Body(Moveable_PickUp* box) { return box->GetComponent<Ostra::Rigidbody>(); }
};

// The distance to the camera is clamped to 2 to 4 at the moment of the grab: 1.5 becomes 2, 3
// stays 3 and 6 becomes 4. The body is then pulled to that distance over the following frames.
TEST_F(PickUpTest, AGrabHoldsTheObjectAlongTheRayWithinItsDistances) {
    struct Case {
        std::string name;
        float distance;
        float held;
    };
    const std::vector<Case> cases = {
        {"nearer than the least distance: held at it", 1.5f, 2.0f},
        {"within the distances: held where it is", 3.0f, 3.0f},
        {"farther than the most: held at it", 6.0f, 4.0f},
    };
    for (const Case& c : cases) {
        // The order matters: engine and statics are cleared first, and only then is a new scene
        // built on them.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        Begin();
        Moveable_PickUp* box = MakeBox({0, 0, c.distance});
        Body(box)->SetUseGravity(false);
        RunFrames(1);
        PressAndHold(ScreenOf({0, 0, c.distance}));
        ASSERT_TRUE(box->IsHeld()) << c.name;
        EXPECT_FLOAT_EQ(box->originalDistanceToCamera, c.held) << c.name;
        // The high drag damps the body while it is held. It must be back to 0 after release, or
        // the object would float down as if through syrup.
        EXPECT_FLOAT_EQ(Body(box)->drag(), 20.0f) << c.name;
        EXPECT_EQ(Body(box)->constraints(), Ostra::RigidbodyConstraints::FreezeRotation) << c.name;
        RunFrames(40);
        EXPECT_NEAR(box->transform().position().z, c.held, 0.02f) << c.name;
        // The object is held a little above the ray, by initialLift, so its height is compared
        // with that and not with 0.
        EXPECT_NEAR(box->transform().position().y, box->initialLift, 0.02f) << c.name;
        Release();
        EXPECT_FLOAT_EQ(Body(box)->drag(), 0.0f) << c.name;
        EXPECT_EQ(Body(box)->constraints(), Ostra::RigidbodyConstraints::None) << c.name;
    }
}

TEST_F(PickUpTest, AChargedThrowPullsTheObjectBackAndThrowsItByTheCharge) {
    struct Case {
        std::string name;
        int chargeFrames;
        float charge;
    };
    // At 0.02 s a frame, 13 frames are 0.26 s and give a charge near one half, while 30 frames are
    // 0.6 s and reach the full charge. The 60-frame case shows that the charge stops at 1.
    const std::vector<Case> cases = {
        {"a full charge", 30, 1.0f},
        {"held past the charge time, still a full one", 60, 1.0f},
        {"half the charge time, half the throw", 13, 0.5f},
    };
    for (const Case& c : cases) {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        Begin();
        Moveable_PickUp* box = MakeBox({0, 0, 3}, [](Moveable_PickUp& b) { b.allowThrow = true; });
        Body(box)->SetUseGravity(false);
        RunFrames(1);
        PressAndHold(ScreenOf({0, 0, 3}));
        // Lets the object settle at its holding distance before the charge starts to pull it back.
        RunFrames(30);
        Ostra::InputDriver::SetButton("ThrowMoveable", true);
        RunFrames(c.chargeFrames);
        EXPECT_NEAR(box->throwCharge, c.charge, 0.05f) << c.name;
        EXPECT_FALSE(box->CanToggleCursor()) << c.name;
        RunFrames(20);
        // Drawn back towards the camera by the charge.
        EXPECT_NEAR(box->transform().position().z, 3.0f - box->throwCharge * box->pullbackDistance, 0.05f)
            << c.name;
        // Read again because the button stayed down for 20 more frames, during which the half
        // charge kept growing. The throw depends on this value and not on the one in the table.
        const float charge = box->throwCharge;
        Ostra::InputDriver::SetButton("ThrowMoveable", false);
        RunFrames(2);
        ASSERT_FALSE(box->IsHeld()) << c.name;
        // 400 of force for one step of 0.02 s on a mass of 1, by the charge.
        EXPECT_NEAR(Body(box)->velocity().z, 400.0f * charge * 0.02f, 0.3f) << c.name;
        // The test switched gravity off before the grab, but a thrown object must fall, so the
        // throw leaves it on.
        EXPECT_TRUE(Body(box)->useGravity()) << c.name;
        // The throw let go of the object while the mouse button was still down; it is released
        // here before the next case.
        Ostra::InputDriver::ReleaseMouse(0);
    }
}

TEST_F(PickUpTest, LetGoAfterAFastSwipeKeepsAtMostTheCappedMomentum) {
    Moveable_PickUp* box = MakeBox({0, 0, 3});
    Body(box)->SetUseGravity(false);
    RunFrames(1);
    PressAndHold(ScreenOf({0, 0, 3}));
    // 300 pixels a frame is far faster than the cap allows, so the limit decides the result.
    DragBy({300, 0}, 3);
    Ostra::InputDriver::ReleaseMouse(0);
    // The release is seen a frame late, and the push acts in the next physics step.
    RunFrames(3);
    ASSERT_FALSE(box->IsHeld());
    // At most 3 x mass x 0.5 / step of force for one step: 1.5 units a second.
    const Vector3 velocity = Body(box)->velocity();
    // The cap works out as 3 x 1 x 0.5 / 0.02 = 75 of force, and 75 x 0.02 = 1.5. Both x and z
    // count because the swipe swings the object round the camera; the lower bound of 1.4 shows
    // that the cap was really reached.
    EXPECT_LE(std::hypot(velocity.x, velocity.z), 1.5f + 1e-3f);
    EXPECT_GT(std::hypot(velocity.x, velocity.z), 1.4f);
    EXPECT_GT(velocity.x, 0.0f);
}

TEST_F(PickUpTest, ZoomingStopsAtItsLimitsAndNotOnTheFrameRotationEnds) {
    Moveable_PickUp* box = MakeBox({0, 0, 3}, [](Moveable_PickUp& b) {
        b.allowZooming = true;
        b.allowRotation = true;
        b.minZoom = 2.5f;
        b.maxZoom = 3.5f;
    });
    Body(box)->SetUseGravity(false);
    RunFrames(1);
    PressAndHold(ScreenOf({0, 0, 3}));
    Ostra::InputDriver::SetAxis("ZoomMoveable", 1.0f);
    RunFrames(60);
    // 60 frames of full zoom would carry the object further, so landing exactly on 3.5 shows the
    // limit at work. The way back ends at 2.5 in the same manner.
    EXPECT_FLOAT_EQ(box->originalDistanceToCamera, 3.5f);
    Ostra::InputDriver::SetAxis("ZoomMoveable", -1.0f);
    RunFrames(60);
    EXPECT_FLOAT_EQ(box->originalDistanceToCamera, 2.5f);

    // Turning: the finger turns the object, gravity is off and its rotation free.
    Ostra::InputDriver::SetAxis("ZoomMoveable", 0.0f);
    Ostra::InputDriver::SetButton("RotateMoveable", true);
    RunFrames(1);
    EXPECT_TRUE(box->inRotationMode);
    EXPECT_FALSE(Body(box)->useGravity());
    EXPECT_EQ(Body(box)->constraints(), Ostra::RigidbodyConstraints::None);
    EXPECT_EQ(input->forceGameplayCursor, Kel::ForceGameplayCursor::KeepUnlocked);
    // Released with the zoom pushed: that frame does not zoom.
    Ostra::InputDriver::SetAxis("ZoomMoveable", 1.0f);
    Ostra::InputDriver::SetButton("RotateMoveable", false);
    RunFrames(1);
    EXPECT_FALSE(box->inRotationMode);
    // The zoom axis is already at 1 in this frame, yet the distance holds at 2.5 until the next
    // one.
    EXPECT_FLOAT_EQ(box->originalDistanceToCamera, 2.5f);
    EXPECT_EQ(input->forceGameplayCursor, Kel::ForceGameplayCursor::None);
    RunFrames(1);
    EXPECT_GT(box->originalDistanceToCamera, 2.5f);
}

TEST_F(PickUpTest, WithoutARigidBodyThePickUpWarnsAndCannotBeHeld) {
    Moveable_PickUp* box = Spawn<Moveable_PickUp>(
        "Bare", {0, 0, 3}, [](Moveable_PickUp& b) { b.sceneObject().AddComponent<Ostra::BoxCollider>(); });
    // Logged while the object is being created, as no frame has run yet.
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "A Rigidbody component is required for Bare"));
    RunFrames(1);
    PressAndHold(ScreenOf({0, 0, 3}));
    EXPECT_FALSE(box->IsHeld());
    // The input must not keep a reference to an object that refused the grab, so both sides are
    // checked.
    EXPECT_FALSE(input->IsDragObjectHeld());
}

} // namespace
} // namespace KelTest
