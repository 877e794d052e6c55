/*
 * Drives draggable objects with simulated mouse input and with direct calls, then checks where
 * they end up, freely moved and on straight and hinge tracks. A test spawns its track first,
 * because the draggable's configure callback stores the track pointer while the object is being
 * set up. A frame is run before most grabs so that the scene is up and running. Mouse tests press,
 * drag in per-frame steps and release; the others call Grab, ApplyDragForce and LetGo themselves
 * to pin down one decision without input timing. Waits of many frames let motion settle before a
 * value is compared.
 */
#include "tests/cameras/DragFixture.h"

#include "actionlists/ActionList.h"
#include "cameras/DragTrack_Hinge.h"
#include "cameras/DragTrack_Straight.h"
#include "cameras/Moveable_Drag.h"
#include "core/EventManager.h"
#include "core/Resource.h"
#include "interaction/PlayerInput.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/PhysicsMaterial.h"
#include "platform/Quaternion.h"
#include "platform/Resources.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::DragMode;
using Kel::Moveable_Drag;
using Ostra::Vector2;
using Ostra::Vector3;

// The base SetUp has to run before StartDragScene, which builds on what the base fixture prepares.
class MoveableDragTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        StartDragScene();
    }

    // A draggable box collider at a position, configured before it wakes.
    Moveable_Drag* MakeDraggable(const std::string& name, Vector3 position, bool withBody,
                                 const std::function<void(Moveable_Drag&)>& configure) {
        // The collider and the optional body are added before the test's own callback runs, so the
        // callback can find them on the object and has the last word on their settings.
        return Spawn<Moveable_Drag>(name, position, [&](Moveable_Drag& drag) {
            drag.sceneObject().AddComponent<Ostra::BoxCollider>();
            // Without gravity a change of position comes from the drag under test and not from
            // falling during the frames that are run.
            if (withBody) drag.sceneObject().AddComponent<Ostra::Rigidbody>()->SetUseGravity(false);
            configure(drag);
        });
    }
};

// The drag takes 10 steps of 20 pixels, 200 pixels to the right in total. The object must move
// right by more than 0.05 units while its height stays within the same 0.05, so a push that leaks
// into the vertical direction fails the test.
TEST_F(MoveableDragTest, APlaneDraggableIsPushedAcrossTheViewByPhysics) {
    Moveable_Drag* crate = MakeDraggable("Crate", {0, 0, 5}, true, [](Moveable_Drag& drag) {
        drag.dragMode = DragMode::MoveAlongPlane;
        drag.noGravityWhenHeld = false;
    });
    RunFrames(1);
    PressAndHold(ScreenOf({0, 0, 5}));
    ASSERT_TRUE(crate->IsHeld());
    DragBy({20, 0}, 10);
    EXPECT_GT(crate->transform().position().x, 0.05f);
    EXPECT_NEAR(crate->transform().position().y, 0.0f, 0.05f);
    Release();
    EXPECT_FALSE(crate->IsHeld());

    // Aligned to a plane without one, it warns and is not pushed.
    crate->alignMovement = Kel::AlignDragMovement::AlignToPlane;
    // The crate has already been released, so this direct call is what reaches the plane check. It
    // needs alignMovement to be set first, with no plane assigned.
    crate->ApplyDragForce({100, 0, 0}, {}, 5.0f);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "No alignment plane assigned to Crate"));
}

// With no rigid body the turning has to be done by the draggable itself. It must start during the
// drag, leave the position untouched and die out once the object is let go.
TEST_F(MoveableDragTest, ARotatingDraggableWithoutPhysicsTurnsAndComesToRest) {
    Moveable_Drag* globe = MakeDraggable("Globe", {0, 0, 5}, false,
                                         [](Moveable_Drag& drag) { drag.dragMode = DragMode::RotateOnly; });
    RunFrames(1);
    PressAndHold(ScreenOf({0, 0, 5}));
    DragBy({40, 0}, 10);
    Release();
    // Dragged right, it turns about the axis across the drag and the view.
    const float turned =
        Ostra::Quaternion::Angle(globe->transform().rotation(), Ostra::Quaternion::identity());
    EXPECT_GT(turned, 1.0f);
    // Compared exactly, not within a tolerance: RotateOnly may not shift the object at all.
    EXPECT_EQ(globe->transform().position(), Vector3(0, 0, 5));
    RunFrames(200);
    // Rest is shown by comparison: the rotation is stored after 200 frames and may differ by less
    // than 0.01 degrees ten frames later. The final angle itself does not matter.
    const Ostra::Quaternion settled = globe->transform().rotation();
    RunFrames(10);
    EXPECT_LT(Ostra::Quaternion::Angle(globe->transform().rotation(), settled), 0.01f);

    // Grabbed on its very centre there is no lever: no turn, and nothing breaks.
    globe->Grab(globe->transform().position());
    globe->ApplyDragForce({500, 0, 0}, {}, 5.0f);
    const Ostra::Quaternion before = globe->transform().rotation();
    RunFrames(3);
    // The magnitude is finite only if no component is NaN or infinite, so this one check covers
    // the three axes. A zero-length lever is where a division or a normalisation could produce
    // such values.
    EXPECT_TRUE(std::isfinite(globe->thisFrameTorque.magnitude()));
    EXPECT_LT(Ostra::Quaternion::Angle(globe->transform().rotation(), before), 0.01f);
}

// Track values run from 0 at the start of the rail to 1 at its end. The default straight rail is 2
// units long and points up, so this one spans y from -1 to 1 and its middle, value 0.5, lies at y
// = 0.
TEST_F(MoveableDragTest, OnATrackByCursorTheObjectFollowsTheFingerAlongTheRail) {
    Kel::DragTrack_Straight* rail =
        Spawn<Kel::DragTrack_Straight>("Rail", {0, -1, 5}, [](Kel::DragTrack_Straight& t) {
            t.dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
        });
    Moveable_Drag* slider =
        MakeDraggable("Slider", {0, -1, 5}, false, [&](Moveable_Drag& drag) { drag.track = rail; });
    RunFrames(1);
    // No trackValueOnStart is given, so the slider begins at the start of the rail.
    ASSERT_FLOAT_EQ(slider->trackValue, 0.0f);

    PressAndHold(ScreenOf({0, -1, 5}));
    ASSERT_TRUE(slider->IsHeld());
    // The finger moves up the screen to where the rail's middle is drawn, and stays there.
    const Vector2 middle = ScreenOf(rail->GetGizmoPosition(0.5f));
    // DragBy takes the step for one frame, so a tenth of the remaining screen distance repeated 10
    // times puts the finger on the middle.
    DragBy((middle - mouse) / 10.0f, 10);
    // The slider trails behind the finger, so it gets time to catch up before its value is read.
    RunFrames(200);
    EXPECT_NEAR(slider->trackValue, 0.5f, 0.02f);
    // Far past the top, it stops at the end.
    DragBy({0, 400}, 1);
    RunFrames(200);
    EXPECT_NEAR(slider->trackValue, 1.0f, 0.02f);
    Release();
}

// With preventEndToEndJumping set, a finger beyond either end must leave the last accepted value
// alone. Otherwise a cursor passing one end could throw the slider to the other.
TEST_F(MoveableDragTest, ACursorDragPastTheEndHoldsTheLastValueInsteadOfJumping) {
    Kel::DragTrack_Straight* rail =
        Spawn<Kel::DragTrack_Straight>("Rail", {0, -1, 5}, [](Kel::DragTrack_Straight& t) {
            t.dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
            t.preventEndToEndJumping = true;
        });
    Moveable_Drag* slider = MakeDraggable("Slider", {0, -1, 5}, false, [&](Moveable_Drag& drag) {
        drag.track = rail;
        drag.trackValueOnStart = 0.5f;
    });
    RunFrames(1);
    // The held flag is set directly instead of through Grab, and no frames run afterwards, so the
    // calls below are the only source of drag.
    slider->isHeld = true;
    // Passes no force, only a screen position, since this track works from the cursor. The place
    // is given as a track value and may lie outside 0 to 1, which projects a point beyond the
    // rail.
    const auto dragTo = [&](float along) {
        const Vector2 finger = ScreenOf(rail->GetGizmoPosition(along));
        slider->ApplyDragForce({}, {finger.x, finger.y, 0}, 5.0f);
        return slider->lastFrameTotalPositionAlong;
    };
    EXPECT_NEAR(dragTo(0.9f), 0.9f, 1e-3f);
    EXPECT_FALSE(slider->endLocked);
    // The finger at 1.3 is past the top: the value stays at 0.9 instead of being clamped to 1, and
    // the lock is set.
    EXPECT_NEAR(dragTo(1.3f), 0.9f, 1e-3f);
    EXPECT_TRUE(slider->endLocked);
    // Crossing to -0.4, beyond the opposite end, still gives 0.9. Without the lock the slider
    // would be sent to the bottom.
    EXPECT_NEAR(dragTo(-0.4f), 0.9f, 1e-3f);
    // A finger back on the rail at 0.7 is accepted again and clears the lock.
    EXPECT_NEAR(dragTo(0.7f), 0.7f, 1e-3f);
    EXPECT_FALSE(slider->endLocked);
}

// On a loop the values 0.05 and 0.95 are neighbours across the join. Subtracting them directly
// gives a distance of 0.9, almost a full turn the wrong way, so the grab has to count the whole
// turn between them.
TEST_F(MoveableDragTest, OnALoopingHingeAGrabAcrossTheJoinIsAWholeTurnApart) {
    Kel::DragTrack_Hinge* dial = Spawn<Kel::DragTrack_Hinge>("Dial", {0, 0, 5}, [](Kel::DragTrack_Hinge& t) {
        t.dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
        t.doLoop = true;
        t.radius = 1.0f;
    });
    Moveable_Drag* knob = MakeDraggable("Knob", {0, 0, 5}, false, [&](Moveable_Drag& drag) {
        drag.track = dial;
        drag.trackValueOnStart = 0.05f;
    });
    RunFrames(1);
    ASSERT_NEAR(knob->trackValue, 0.05f, 1e-4f);
    // The cursor must be in place, and a frame must pass for the input to pick it up, before Grab
    // measures the offset from it.
    Ostra::InputDriver::SetMousePosition(ScreenOf(dial->GetGizmoPosition(0.95f)));
    RunFrames(1);
    knob->Grab(knob->transform().position() + knob->transform().right() * 0.5f);
    // Worked through: 0.05 - 0.95 = -0.9, and adding one whole turn gives 0.1, the short way
    // across the join.
    EXPECT_NEAR(knob->screenToWorldOffset, 0.1f, 2e-3f);
}

// The two lists follow different rules. The move list is not started again while its earlier run
// is still going, whereas the drop list starts on each ordinary release.
TEST_F(MoveableDragTest, AMoveListRunsOnceAtATimeAndADropListOnEveryRelease) {
    Kel::Interaction* onMove = MakeHoldingList("OnMove");
    Kel::Interaction* onDrop = MakeHoldingList("OnDrop");
    Moveable_Drag* crate = MakeDraggable("Crate", {0, 0, 5}, true, [&](Moveable_Drag& drag) {
        drag.dragMode = DragMode::MoveAlongPlane;
        drag.noGravityWhenHeld = false;
        drag.interactionOnMove = onMove;
        drag.interactionOnDrop = onDrop;
        // This must match the ID of the parameter added to the move list below, for that is how
        // the list receives the dragged object.
        drag.moveParameterID = 0;
    });
    onMove->useParameters = true;
    onMove->parameters.emplace_back(0, "dragged", Kel::ParameterType::SceneObject);
    RunFrames(1);
    // Counting begins here, so the totals below cover just the grabs that follow.
    const std::shared_ptr<int> moves = CountStarts(onMove);
    const std::shared_ptr<int> drops = CountStarts(onDrop);

    for (int i = 0; i < 2; ++i) {
        PressAndHold(ScreenOf(crate->transform().position()));
        Release();
    }
    // Two holds give one start of the move list, because the run begun by the first hold has not
    // finished at the second. Two releases give two starts of the drop list.
    EXPECT_EQ(*moves, 1);
    EXPECT_EQ(*drops, 2);
    EXPECT_EQ(onMove->GetParameter(0)->sceneObject.Get(), &crate->sceneObject());

    // Let go skipping the lists: the drop event still comes, the drop list does not run.
    int dropped = 0;
    Kel::EventManager::OnDropMoveable.Add([&](Kel::DragBase*) { ++dropped; }, this);
    crate->Grab(crate->transform().position());
    // The argument suppresses the interaction lists only. The drop count therefore stays at 2 from
    // the loop above while the event handler is still called once.
    crate->LetGo(true);
    EXPECT_EQ(dropped, 1);
    EXPECT_EQ(*drops, 2);
}

// Skipping the lists on release must not also skip the track's own reaction to it.
TEST_F(MoveableDragTest, LetGoSkippingTheListsStillLetsTheTrackSnap) {
    Kel::DragTrack_Straight* rail =
        Spawn<Kel::DragTrack_Straight>("Rail", {0, 0, 5}, [](Kel::DragTrack_Straight& t) {
            t.doSnapping = true;
            t.onlySnapOnPlayerRelease = true;
            // One snap point at the very end of the rail, with an empty list as its second
            // argument. The bolt starts at 0.95, close to it but not on it.
            t.allTrackSnapData.emplace_back(1.0f, std::vector<int>{});
        });
    Moveable_Drag* bolt = MakeDraggable("Bolt", {0, 0, 5}, false, [&](Moveable_Drag& drag) {
        drag.track = rail;
        drag.trackValueOnStart = 0.95f;
    });
    RunFrames(2);
    // Because snapping waits for a release by the player, standing near the snap point for two
    // frames starts no automatic move.
    EXPECT_FALSE(bolt->IsAutoMoving(true));
    bolt->Grab(bolt->transform().position());
    bolt->LetGo(true);
    // Asserted rather than expected, since the next line dereferences activeAutoMove and needs a
    // running move.
    ASSERT_TRUE(bolt->IsAutoMoving(true));
    EXPECT_FLOAT_EQ(bolt->activeAutoMove->targetValue, 1.0f);
}

TEST_F(MoveableDragTest, ReleasedOnARailWithoutPhysicsTheObjectKeepsItsMomentumForAWhile) {
    Kel::DragTrack_Straight* rail =
        Spawn<Kel::DragTrack_Straight>("Rail", {0, -1, 5}, [](Kel::DragTrack_Straight& t) {
            t.dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
        });
    Moveable_Drag* slider = MakeDraggable("Slider", {0, -1, 5}, false, [&](Moveable_Drag& drag) {
        drag.track = rail;
        // Starting at 0.2 leaves room above for the slider to coast before the end of the rail
        // stops it.
        drag.trackValueOnStart = 0.2f;
    });
    RunFrames(1);
    PressAndHold(ScreenOf(slider->transform().position()));
    DragBy({0, 40}, 6);
    // While the object is held the intensity is at its full value of 1; after release it falls,
    // and the momentum fades with it.
    EXPECT_FLOAT_EQ(slider->heldIntensity, 1.0f);
    Ostra::InputDriver::ReleaseMouse(0);
    // The release reaches the draggable through the input update, so frames have to pass before it
    // counts as let go.
    RunFrames(2);
    ASSERT_FALSE(slider->IsHeld());
    const float atRelease = slider->trackValue;
    RunFrames(10);
    EXPECT_GT(slider->trackValue, atRelease);
    EXPECT_LT(slider->heldIntensity, 1.0f);
    // It fades: long after, it has stopped.
    RunFrames(2000);
    // By now 2000 frames, 40 seconds at 0.02 s each, have passed. The value must then stay put
    // over another 20 frames.
    const float late = slider->trackValue;
    RunFrames(20);
    EXPECT_NEAR(slider->trackValue, late, 1e-4f);
}

TEST_F(MoveableDragTest, ARailGivesItsEndCollidersItsMaterial) {
    // The template has to be registered before the draggable is created, because the end colliders
    // are built from the resource of this name.
    Ostra::Resources::AddTemplate(Kel::Resource::dragColliderName, [](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::BoxCollider>()->SetSize({1, 0.1f, 1});
    });
    auto material = std::make_shared<Ostra::PhysicsMaterial>();
    material->bounciness = 0.5f;
    Kel::DragTrack_Straight* rail = Spawn<Kel::DragTrack_Straight>(
        "Rail", {0, 0, 5}, [&](Kel::DragTrack_Straight& track) { track.colliderMaterial = material; });
    Moveable_Drag* drawer = Spawn<Moveable_Drag>("Drawer", {0, 0, 5}, [&](Moveable_Drag& drag) {
        drag.sceneObject().AddComponent<Ostra::SphereCollider>()->SetRadius(0.25f);
        drag.sceneObject().AddComponent<Ostra::Rigidbody>()->SetUseGravity(false);
        drag.track = rail;
    });
    RunFrames(1);
    ASSERT_TRUE(drawer->maxCollider);
    ASSERT_TRUE(drawer->minCollider);
    // The pointers are compared, so both ends must share the very material object given to the
    // track; a copy with equal bounciness would fail.
    EXPECT_EQ(drawer->maxCollider->sharedMaterial(), material);
    EXPECT_EQ(drawer->minCollider->sharedMaterial(), material);
    EXPECT_EQ(drawer->GetComponent<Ostra::Collider>()->sharedMaterial(), nullptr)
        << "the draggable's own is untouched";
}

TEST_F(MoveableDragTest, WithPhysicsARailMakesEndCollidersFromTheResource) {
    Ostra::Resources::AddTemplate(Kel::Resource::dragColliderName, [](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::BoxCollider>()->SetSize({1, 0.1f, 1});
    });
    Kel::DragTrack_Straight* rail = Spawn<Kel::DragTrack_Straight>("Rail", {0, 0, 5});
    Moveable_Drag* drawer = Spawn<Moveable_Drag>("Drawer", {0, 0, 5}, [&](Moveable_Drag& drag) {
        // The sphere supplies the radius used to place the end colliders, which is checked further
        // down.
        drag.sceneObject().AddComponent<Ostra::SphereCollider>()->SetRadius(0.25f);
        drag.sceneObject().AddComponent<Ostra::Rigidbody>()->SetUseGravity(false);
        drag.track = rail;
    });
    RunFrames(1);
    ASSERT_TRUE(drawer->maxCollider);
    ASSERT_TRUE(drawer->minCollider);
    EXPECT_FLOAT_EQ(drawer->colliderRadius, 0.25f);
    EXPECT_EQ(drawer->maxCollider->sceneObject().name(), "Drawer_UpperLimit");
    EXPECT_EQ(drawer->minCollider->transform().parent(), &rail->transform());
    // The rail runs from y = 0 to y = 2. Each end collider sits one radius of 0.25 beyond its end,
    // giving 2.25 and -0.25, so that the sphere touches it when the drawer's centre is exactly at
    // the end.
    EXPECT_NEAR(drawer->maxCollider->transform().position().y, 2.25f, 1e-4f);
    EXPECT_NEAR(drawer->minCollider->transform().position().y, -0.25f, 1e-4f);
    // The drawer keeps to its end colliders and nothing else of its own.
    EXPECT_FALSE(Ostra::Physics::GetIgnoreCollision(drawer->GetComponent<Ostra::Collider>(),
                                                    drawer->maxCollider.Get()));
    // The two limits ignore each other; both belong to the same rail and neither should push the
    // other.
    EXPECT_TRUE(Ostra::Physics::GetIgnoreCollision(drawer->maxCollider.Get(), drawer->minCollider.Get()));

    // Pushed by an automatic move it slides up the rail by physics, and stops there.
    drawer->AutoMoveAlongTrack(0.75f, 600.0f, true);
    RunFrames(150);
    // Value 0.75 on this rail is a height of 1.5 units, well short of the upper limit, so it is
    // the automatic move that stops the drawer and not the collider.
    EXPECT_NEAR(drawer->trackValue, 0.75f, 0.02f);
    EXPECT_NEAR(drawer->transform().position().x, 0.0f, 1e-3f);
}

TEST_F(MoveableDragTest, CreationWarnsOfSettingsThatWorkBadly) {
    struct Case {
        std::string name;
        std::function<void(Moveable_Drag&)> configure;
        std::string warning;
    };
    // Each configure callback makes one bad setting on an otherwise plain object. The expected
    // text includes the object's name, so the spawned object must be called Thing.
    const std::vector<Case> cases = {
        {"a turning object whose body may not turn",
         [](Moveable_Drag& d) {
             d.dragMode = DragMode::RotateOnly;
             d.sceneObject().AddComponent<Ostra::Rigidbody>()->SetConstraints(
                 Ostra::RigidbodyConstraints::FreezeRotationY);
         },
         "Draggable Thing has a Drag Mode of 'RotateOnly', but its rigidbody rotation is constrained. This "
         "may lead "
         "to inconsistent behaviour, and using a HingeTrack is advised instead."},
        {"a rail with end colliders and no sphere to size them",
         [](Moveable_Drag& d) {
             // The drag mode is left at its default, which uses the track. There is no
             // SphereCollider here to take a radius from.
             d.track = Spawn<Kel::DragTrack_Straight>("Rail", {0, 0, 9});
         },
         "Cannot calculate collider radius for Draggable object 'Thing' - it should have either a "
         "SphereCollider "
         "attached, even if it's disabled."},
        {"a move list that pauses the game",
         [](Moveable_Drag& d) {
             d.dragMode = DragMode::MoveAlongPlane;
             // A newly added Interaction keeps its default type, and that default is what the
             // warning is about.
             d.interactionOnMove = Ostra::SceneObject::Create("Blocking")->AddComponent<Kel::Interaction>();
         },
         "The Draggable Thing's 'Interaction on move' is set to Pause Gameplay - this should be set to Run "
         "In "
         "Background to prevent issues."},
    };
    for (const Case& c : cases) {
        // Cleared for each case so that a warning from an earlier one cannot satisfy this check.
        log.Clear();
        // No frame is run after this, so the warning has to come from creating the object.
        Moveable_Drag* thing = Spawn<Moveable_Drag>("Thing", {0, 0, 9}, c.configure);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, c.warning)) << c.name << "\n" << log.Dump();
        // The next case puts another object of the same name in the same place, so this one is
        // taken out of play.
        thing->sceneObject().SetActive(false);
    }
}

TEST_F(MoveableDragTest, AContactOnABlockingLayerStopsAnAutomaticMove) {
    Kel::DragTrack_Straight* rail = Spawn<Kel::DragTrack_Straight>("Rail", {0, 0, 5});
    Moveable_Drag* bolt =
        MakeDraggable("Bolt", {0, 0, 5}, false, [&](Moveable_Drag& drag) { drag.track = rail; });
    Ostra::SceneObject* stop = MakeBox("Stop", {0, 3, 5});
    RunFrames(1);
    // The contact is made by hand and passed straight to OnCollisionEnter, so the result depends
    // on the layer alone and not on the bodies meeting.
    Ostra::Collision contact;
    contact.collider = stop->GetComponent<Ostra::Collider>();
    // The mask of the short form is layer 0 only: a contact on another layer does not stop it.
    bolt->AutoMoveAlongTrack(1.0f, 50.0f, false);
    stop->SetLayer(4);
    bolt->OnCollisionEnter(contact);
    EXPECT_TRUE(bolt->IsAutoMoving(true));
    stop->SetLayer(0);
    bolt->OnCollisionEnter(contact);
    EXPECT_FALSE(bolt->IsAutoMoving(true));
    // Both contacts are counted, including the one whose layer did not stop the move.
    EXPECT_EQ(bolt->numCollisions, 2);
}

// With dragMustScrew the rail accepts only the part of a force that turns the object about the
// grab point. The object is therefore grabbed half a unit off its centre, which gives the force a
// lever.
TEST_F(MoveableDragTest, AScrewThatMustBeTurnedIgnoresADragAlongItsRail) {
    Kel::DragTrack_Straight* rail =
        Spawn<Kel::DragTrack_Straight>("Rail", {0, 0, 5}, [](Kel::DragTrack_Straight& t) {
            t.rotationType = Kel::DragRotationType::Screw;
            t.dragMustScrew = true;
        });
    Moveable_Drag* screw = MakeDraggable("Screw", {0, 0, 5}, false, [&](Moveable_Drag& drag) {
        drag.track = rail;
        drag.trackValueOnStart = 0.5f;
    });
    RunFrames(1);
    screw->Grab(screw->transform().position() + screw->transform().right() * 0.5f);
    // The rail points up, so this force runs exactly along it and contributes nothing to turning.
    // The following call confirms that the track value then stays at 0.5.
    EXPECT_NEAR(rail->GetForceDotProduct({0, 100, 0}, screw), 0.0f, 1e-3f);
    rail->ApplyDragForce({0, 100, 0}, screw);
    EXPECT_FLOAT_EQ(screw->trackValue, 0.5f);
    // Across the grab point, it turns and moves.
    rail->ApplyDragForce(screw->dragVector.normalized() * 100.0f, screw);
    EXPECT_GT(screw->trackValue, 0.5f);
    EXPECT_GT(Ostra::Quaternion::Angle(screw->transform().rotation(), Ostra::Quaternion::identity()), 1.0f);
}

} // namespace
} // namespace KelTest
