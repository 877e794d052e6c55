/*
 * Checks how draggables behave on straight, curved and hinge tracks: converting between a track
 * value and a place in the world, looping, direction rules, snapping and passing from one track to
 * another. Tests mostly build a track, put a draggable on it with a start value, run a frame so
 * that it settles, and then call methods of the track or the draggable directly instead of moving
 * the mouse. Where cases need a clean world, the engine and the statics are reset and the scene is
 * started again before anything is created.
 */
#include "tests/cameras/DragFixture.h"

#include "actionlists/ActionList.h"
#include "cameras/DragTrack.h"
#include "cameras/DragTrack_Curved.h"
#include "cameras/DragTrack_Hinge.h"
#include "cameras/DragTrack_Straight.h"
#include "cameras/Moveable_Drag.h"
#include "core/EventManager.h"
#include "core/Statics.h"
#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::DragTrack;
using Kel::Moveable_Drag;
using Ostra::Vector3;

class DragTrackTest : public DragTest {
protected:
    // The scene is started here so that a test begins with it running; a test that resets the
    // engine loses it and has to call StartDragScene again.
    void SetUp() override {
        DragTest::SetUp();
        StartDragScene();
    }

    template <class T> T* MakeTrack(const std::string& name, Vector3 position = {0, 0, 5}) {
        return Spawn<T>(name, position);
    }

    // A draggable without physics on the track, placed at a value.
    Moveable_Drag* MakeDraggable(DragTrack* track, float startValue = 0.0f,
                                 const std::string& name = "Knob") {
        // Track and start value are assigned in the callback, which Spawn runs while the object is
        // still inactive, so both are in place before the component wakes.
        return Spawn<Moveable_Drag>(name, track->transform().position(), [&](Moveable_Drag& drag) {
            drag.track = track;
            drag.trackValueOnStart = startValue;
        });
    }

    static int OneShotSounds() {
        const auto sources = Ostra::FindObjectsOfType<Ostra::AudioSource>();
        return static_cast<int>(
            std::count_if(sources.begin(), sources.end(), [](const Ostra::AudioSource* source) {
                return source->sceneObject().name() == "One shot audio";
            }));
    }
};

TEST_F(DragTrackTest, CurvedAndHingeTracksLoopAtAFullTurn) {
    struct Case {
        std::string name;
        std::function<DragTrack*()> make;
        bool loops;
        bool endColliders;
    };
    // A full turn is enough to loop without doLoop: 360 and 360.5 degrees loop, 359.9 and 359 do
    // not. End colliders go with open ends, so a looping curve has none even with
    // generateColliders left alone, and the hinges here have none in either state.
    const std::vector<Case> cases = {
        {"a curve of exactly 360 degrees",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Curved>("C1");
             t->maxAngle = 360.0f;
             return t;
         },
         true, false},
        {"a curve of 359.9 degrees",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Curved>("C2");
             t->maxAngle = 359.9f;
             return t;
         },
         false, true},
        {"a curve set to loop",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Curved>("C3");
             t->doLoop = true;
             return t;
         },
         true, false},
        {"a curve without end colliders",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Curved>("C4");
             t->generateColliders = false;
             return t;
         },
         false, false},
        {"a hinge of 360.5 degrees",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Hinge>("H1");
             t->maxAngle = 360.5f;
             return t;
         },
         true, false},
        {"a hinge of 359 degrees",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Hinge>("H2");
             t->maxAngle = 359.0f;
             return t;
         },
         false, false},
        {"a hinge set to loop",
         [&] {
             auto* t = MakeTrack<Kel::DragTrack_Hinge>("H3");
             t->doLoop = true;
             return t;
         },
         true, false},
        {"a straight rail", [&] { return MakeTrack<Kel::DragTrack_Straight>("S1"); }, false, true},
    };
    for (const Case& c : cases) {
        DragTrack* track = c.make();
        EXPECT_EQ(track->Loops(), c.loops) << c.name;
        EXPECT_EQ(track->UsesEndColliders(), c.endColliders) << c.name;
    }
    // Hinges take no connections; rails and curves do.
    EXPECT_FALSE(MakeTrack<Kel::DragTrack_Hinge>("H4")->TypeSupportsSnapConnections());
    EXPECT_TRUE(MakeTrack<Kel::DragTrack_Curved>("C5")->TypeSupportsSnapConnections());
}

TEST_F(DragTrackTest, EachKindPlacesTheObjectAtATrackValueAndReadsItBack) {
    auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail");
    auto* curve = MakeTrack<Kel::DragTrack_Curved>("Curve", {0, 0, 8});
    curve->maxAngle = 90.0f;
    auto* hinge = MakeTrack<Kel::DragTrack_Hinge>("Hinge", {0, 0, 11});
    hinge->maxAngle = 90.0f;
    const float root = std::sqrt(2.0f);
    struct Case {
        std::string name;
        DragTrack* track;
        float value;
        Vector3 position;
        float turn;
    };
    // The rail is 2 long, so 0.25 is 0.5 up. The curve has radius 2 and spans 90 degrees, so 0.5
    // is a turn of 45 degrees, and 2 * cos 45 = 2 * sin 45 is the square root of 2 on both axes. A
    // hinge changes only the rotation.
    const std::vector<Case> cases = {
        {"a quarter along a rail of 2 is half a unit up", rail, 0.25f, {0, 0.5f, 5}, 0},
        {"the rail's end", rail, 1.0f, {0, 2, 5}, 0},
        {"half a quarter circle of radius 2", curve, 0.5f, {root, root, 8}, 45},
        {"the curve's start is on the track's right", curve, 0.0f, {2, 0, 8}, 0},
        {"a hinge stays at its centre and turns", hinge, 0.5f, {0, 0, 11}, 45},
        {"a hinge at its end", hinge, 1.0f, {0, 0, 11}, 90},
    };
    for (const Case& c : cases) {
        Moveable_Drag* drag = MakeDraggable(c.track, 0.0f, "On " + c.name);
        RunFrames(1);
        c.track->SetPositionAlong(c.value, drag);
        const Vector3 at = drag->transform().position();
        EXPECT_NEAR(at.x, c.position.x, 1e-4f) << c.name;
        EXPECT_NEAR(at.y, c.position.y, 1e-4f) << c.name;
        EXPECT_NEAR(at.z, c.position.z, 1e-4f) << c.name;
        EXPECT_NEAR(Ostra::Quaternion::Angle(drag->transform().rotation(), c.track->transform().rotation()),
                    c.turn, 0.01f)
            << c.name;
        EXPECT_NEAR(c.track->GetDecimalAlong(drag), c.value, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(drag->trackValue, c.value) << c.name;
        drag->sceneObject().SetActive(false);
    }
}

TEST_F(DragTrackTest, OffTheTrackAnObjectReadsAsTheKindSaysAndIsPutBack) {
    auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail");
    Moveable_Drag* drawer = MakeDraggable(rail, 0.5f, "Drawer");
    RunFrames(1);
    // Beyond the start, a straight rail reads the distance, never a negative value.
    drawer->transform().SetPosition({0, -0.5f, 5});
    // The object is 0.5 below the start of a rail 2 long, so it reads 0.5 / 2 = 0.25, just as a
    // point 0.5 above the start would. UpdateDraggable does not take that reading over but holds
    // the object at the start.
    EXPECT_FLOAT_EQ(rail->GetDecimalAlong(drawer), 0.25f);
    rail->UpdateDraggable(drawer);
    EXPECT_FLOAT_EQ(drawer->trackValue, 0.0f);
    EXPECT_EQ(drawer->transform().position(), Vector3(0, 0, 5));

    // On a curve of 90 degrees, the unused part past the middle of its gap (225 degrees) reads 0.
    auto* curve = MakeTrack<Kel::DragTrack_Curved>("Curve", {0, 0, 8});
    curve->maxAngle = 90.0f;
    Moveable_Drag* lever = MakeDraggable(curve, 0.0f, "Lever");
    RunFrames(1);
    const auto placeAt = [&](float degrees) {
        lever->transform().SetPosition(curve->transform().position() +
                                       Ostra::Quaternion::AngleAxis(degrees, Vector3::forward()) *
                                           Vector3(2, 0, 0));
        return curve->GetDecimalAlong(lever);
    };
    // The gap runs from 90 to 360 degrees, so its middle is at 90 + 135 = 225. Past it the start
    // is nearer and 250 reads 0; before it the reading runs on beyond the end, so 200 gives 200 /
    // 90, about 2.22.
    EXPECT_FLOAT_EQ(placeAt(250.0f), 0.0f);
    EXPECT_NEAR(placeAt(200.0f), 200.0f / 90.0f, 1e-3f);
}

TEST_F(DragTrackTest, ALoopingHingeCountsItsTurnsWithinItsLimit) {
    auto* dial = MakeTrack<Kel::DragTrack_Hinge>("Dial");
    dial->doLoop = true;
    dial->limitRevolutions = true;
    dial->maxRevolutions = 2;
    Moveable_Drag* knob = MakeDraggable(dial);
    RunFrames(1);
    // A rotation repeats after 360 degrees and cannot show the number of turns by itself, so the
    // dial is turned in small steps and updated after each one, as in a real drag.
    const auto turnTo = [&](float degrees) {
        knob->transform().SetRotation(Ostra::Quaternion::AngleAxis(degrees, Vector3::forward()));
        dial->UpdateDraggable(knob);
    };

    // Forward in steps of 30 degrees through two turns and a step more: it stops at a total of 2.
    for (float degrees = 30.0f; degrees <= 750.0f; degrees += 30.0f)
        turnTo(std::fmod(degrees, 360.0f));
    // The loop makes 25 steps. Passing 360 raises the count to 1, but at 720 the limit of 2 holds
    // the value at 1 instead of starting a third turn, and the step to 750 changes nothing. The
    // total is 1 revolution + a value of 1 = 2.
    EXPECT_EQ(knob->revolutions, 1);
    EXPECT_FLOAT_EQ(knob->trackValue, 1.0f);
    EXPECT_FLOAT_EQ(knob->GetPositionAlong(), 2.0f);

    // Back past 0 on the first turn: it stays at 0.
    knob->revolutions = 0;
    // A value of 0.05 is 18 degrees, so turning to 0 and then to 330 goes backwards through the
    // start. On revolution 0 there is no earlier turn to fall back to, so the value is held at 0
    // rather than wrapping to 330 / 360, about 0.92.
    dial->SetPositionAlong(0.05f, knob);
    turnTo(0.0f);
    turnTo(330.0f);
    EXPECT_EQ(knob->revolutions, 0);
    EXPECT_FLOAT_EQ(knob->trackValue, 0.0f);
}

TEST_F(DragTrackTest, ADirectionRuleIgnoresDragsTheOtherWay) {
    struct Case {
        std::string name;
        Kel::DragMovementCalculation calculation;
        Kel::DragTrackDirection direction;
        bool pushForward;
        bool moves;
        bool listRuns;
    };
    using Calc = Kel::DragMovementCalculation;
    using Dir = Kel::DragTrackDirection;
    // DragVector goes by the direction of the push along the rail, CursorPosition by whether the
    // finger is ahead of or behind the object. They also differ when the direction is forbidden:
    // with a drag vector the move list still starts, by cursor it does not.
    const std::vector<Case> cases = {
        {"forward only, pushed forward", Calc::DragVector, Dir::ForwardOnly, true, true, true},
        {"forward only, pushed back: the track ignores it, the move list still runs", Calc::DragVector,
         Dir::ForwardOnly, false, false, true},
        {"backward only, pushed forward", Calc::DragVector, Dir::BackwardOnly, true, false, true},
        {"no restriction, pushed back", Calc::DragVector, Dir::NoRestriction, false, true, true},
        {"by cursor, forward only, the finger ahead", Calc::CursorPosition, Dir::ForwardOnly, true, true,
         true},
        {"by cursor, forward only, the finger behind: no move and no list", Calc::CursorPosition,
         Dir::ForwardOnly, false, false, false},
        {"by cursor, backward only, the finger behind", Calc::CursorPosition, Dir::BackwardOnly, false, true,
         true},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh scene, so that a slider or a list still running from the one
        // before cannot affect the count of starts.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartDragScene();
        auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail");
        rail->dragMovementCalculation = c.calculation;
        Kel::Interaction* onMove = MakeHoldingList("OnMove");
        Moveable_Drag* slider = Spawn<Moveable_Drag>("Slider", {0, 0, 5}, [&](Moveable_Drag& drag) {
            drag.track = rail;
            drag.trackValueOnStart = 0.5f;
            drag.dragTrackDirection = c.direction;
            drag.interactionOnMove = onMove;
        });
        RunFrames(1);
        // Counting begins after the first frame, so that placing the slider at its start value
        // cannot be taken for a move.
        const std::shared_ptr<int> runs = CountStarts(onMove);
        const Vector3 along = c.pushForward ? Vector3(0, 1000, 0) : Vector3(0, -1000, 0);
        // The slider sits at 0.5, so a finger over 0.75 is ahead of it and one over 0.25 behind.
        // Push and finger agree in direction and both are passed in each case; the calculation
        // mode decides which one counts.
        const Ostra::Vector2 finger = ScreenOf(rail->GetGizmoPosition(c.pushForward ? 0.75f : 0.25f));
        slider->isHeld = true;
        slider->ApplyDragForce(along, Vector3(finger.x, finger.y, 0), 5.0f);
        const float moved = slider->trackValue - 0.5f;
        EXPECT_EQ(std::fabs(moved) > 1e-4f, c.moves) << c.name;
        if (c.moves) {
            EXPECT_EQ(moved > 0.0f, c.pushForward) << c.name;
        }
        EXPECT_EQ(*runs > 0, c.listRuns) << c.name;
    }
}

TEST_F(DragTrackTest, OfOverlappingSnapRegionsTheLowestRelativeToTheValueWins) {
    struct Point {
        float position;
        float width;
        bool disabled;
    };
    struct Case {
        std::string name;
        std::vector<Point> points;
        float value;
        std::optional<float> target;
    };
    // A region reaches from position - width to position + width, ends included: for 0.5 and 0.25
    // the value 0.25 is inside and 0.2499 is not. At 0.48 the point at 0.5 is only 0.02 away, yet
    // 0.4 wins, although it is listed second.
    const std::vector<Case> cases = {
        {"between two regions, the lower", {{0.4f, 0.1f, false}, {0.5f, 0.1f, false}}, 0.45f, 0.4f},
        {"the lower even when the upper is nearer", {{0.5f, 0.1f, false}, {0.4f, 0.1f, false}}, 0.48f, 0.4f},
        {"exactly a width away is inside", {{0.5f, 0.25f, false}}, 0.25f, 0.5f},
        {"a hair further is outside", {{0.5f, 0.25f, false}}, 0.2499f, std::nullopt},
        {"a disabled point still draws the object", {{0.5f, 0.1f, true}}, 0.45f, 0.5f},
        {"outside every region, nothing", {{0.1f, 0.05f, false}, {0.9f, 0.05f, false}}, 0.5f, std::nullopt},
    };
    for (const Case& c : cases) {
        auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail " + c.name);
        rail->doSnapping = true;
        for (const Point& p : c.points) {
            // The ids already in use are passed in, so that each point on the rail gets its own.
            Kel::TrackSnapData snap(p.position, rail->SnapIDs());
            snap.width = p.width;
            snap.isDisabled = p.disabled;
            rail->allTrackSnapData.push_back(snap);
        }
        Moveable_Drag* drag = MakeDraggable(rail, c.value, "On " + c.name);
        RunFrames(1);
        // With snapping on, the frame just run may already have started a move, so that is dropped
        // and the value restored before the check under test.
        drag->activeAutoMove.reset();
        drag->trackValue = c.value;
        rail->DoSnapCheck(drag);
        ASSERT_EQ(drag->activeAutoMove.has_value(), c.target.has_value()) << c.name;
        if (c.target) {
            EXPECT_FLOAT_EQ(drag->activeAutoMove->targetValue, *c.target) << c.name;
        }
        // Held, nothing snaps.
        drag->activeAutoMove.reset();
        drag->isHeld = true;
        rail->DoSnapCheck(drag);
        EXPECT_FALSE(drag->activeAutoMove.has_value()) << c.name;
        drag->sceneObject().SetActive(false);
    }
}

TEST_F(DragTrackTest, EnteringARegionPlaysItsSoundOnceEachTime) {
    auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail");
    Kel::TrackSnapData snap(0.5f, {});
    // 441,000 samples at 44,100 a second last ten seconds, so the sound objects are still there
    // when they are counted and the count is a running total.
    snap.soundOnEnter = Ostra::AudioClip::Create("click", 44100 * 10, 1, 44100, false);
    rail->allTrackSnapData.push_back(snap);
    Moveable_Drag* drag = MakeDraggable(rail, 0.2f);
    RunFrames(1);
    const auto visit = [&](float value) {
        drag->trackValue = value;
        rail->DoRegionAudioCheck(drag);
        return OneShotSounds();
    };
    EXPECT_EQ(visit(0.2f), 0);
    EXPECT_EQ(visit(0.5f), 1);
    EXPECT_EQ(drag->regionID, snap.id);
    // With the default width of 0.1 the region spans 0.4 to 0.6, so 0.55 is a move inside it and
    // stays silent. Leaving at 0.8 sets the region to -1, which lets the return at 0.45 play the
    // sound again.
    EXPECT_EQ(visit(0.55f), 1);
    EXPECT_EQ(visit(0.8f), 1);
    EXPECT_EQ(drag->regionID, -1);
    EXPECT_EQ(visit(0.45f), 2);

    // A disabled point forms no region.
    rail->allTrackSnapData[0].isDisabled = true;
    // Going out to 0.8 first clears the region entered at 0.45; otherwise the silence at 0.5 could
    // come from never having left it.
    EXPECT_EQ(visit(0.8f), 2);
    EXPECT_EQ(visit(0.5f), 2);
    EXPECT_EQ(drag->regionID, -1);
}

TEST_F(DragTrackTest, AnAutomaticMoveToASnapPointFiresItsEventsOnceOnArrival) {
    struct Case {
        std::string name;
        int snapID;
        bool disabled;
        int events;
    };
    // Arriving at 0.5 is not enough to fire the events: the move must also carry the id of an
    // enabled point. The point has id 0 because no ids were in use when it was made.
    const std::vector<Case> cases = {
        {"a snap point's id", 0, false, 1},
        {"no snap id", -1, false, 0},
        {"a disabled point", 0, true, 0},
    };
    for (const Case& c : cases) {
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        StartDragScene();
        auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail");
        Kel::TrackSnapData snap(0.5f, {});
        snap.isDisabled = c.disabled;
        auto* onSnap = Ostra::SceneObject::Create("OnSnap")->AddComponent<Kel::Cutscene>();
        onSnap->actionListType = Kel::ActionListType::RunInBackground;
        onSnap->actions = {std::make_shared<HoldListAction>()};
        snap.cutsceneOnSnap = onSnap;
        rail->allTrackSnapData.push_back(snap);
        Moveable_Drag* drag = MakeDraggable(rail, 0.0f);
        RunFrames(1);
        int events = 0;
        Kel::EventManager::OnDraggableSnap.Add(
            [&](Kel::DragBase* d, Kel::DragTrack* t, Kel::TrackSnapData* s) {
                EXPECT_EQ(d, drag);
                EXPECT_EQ(t, rail);
                EXPECT_EQ(s->id, 0);
                ++events;
            },
            this);
        int listRuns = 0;
        Kel::EventManager::OnBeginActionList.Add(
            [&](Kel::ActionList* list, Kel::ActionListAsset*, int, bool) { listRuns += list == onSnap; },
            this);

        drag->AutoMoveAlongTrack(0.5f, 100.0f, true, 1, c.snapID);
        RunFrames(300);
        EXPECT_FALSE(drag->IsAutoMoving(true)) << c.name;
        EXPECT_NEAR(drag->trackValue, 0.5f, 1e-3f) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(listRuns, c.events) << c.name;
        EXPECT_EQ(drag->canCallSnapEvents, c.events == 0) << c.name;
    }
}

TEST_F(DragTrackTest, ASpeedOfZeroPlacesAtOnceAndAnUnknownSnapPointWarns) {
    auto* rail = MakeTrack<Kel::DragTrack_Straight>("Rail");
    Moveable_Drag* drag = MakeDraggable(rail, 0.0f);
    RunFrames(1);
    drag->AutoMoveAlongTrack(0.75f, 0.0f, true);
    EXPECT_FALSE(drag->IsAutoMoving(true));
    EXPECT_FLOAT_EQ(drag->trackValue, 0.75f);

    // No point has the id 99, and besides the warning the object goes back from 0.75 to 0 instead
    // of staying where it was.
    drag->SnapToTrackRegion(rail, 99);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Could not find snap point with ID 99 on Track Rail (Ostra.SceneObject)"));
    EXPECT_FLOAT_EQ(drag->trackValue, 0.0f);

    // Off a track there is nothing to move along.
    Moveable_Drag* loose = Spawn<Moveable_Drag>(
        "Loose", {3, 0, 5}, [](Moveable_Drag& d) { d.dragMode = Kel::DragMode::MoveAlongPlane; });
    loose->AutoMoveAlongTrack(0.5f, 10.0f, false);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot move Loose along a track, because no track has been assigned to it"));
}

TEST_F(DragTrackTest, SnapPointsTakeTheFirstFreeID) {
    EXPECT_EQ(Kel::TrackSnapData(0.5f, {2, 0, 1}).id, 3);
    EXPECT_EQ(Kel::TrackSnapData(0.5f, {0, 2}).id, 1);
    EXPECT_EQ(Kel::TrackSnapData(0.5f, {}).id, 0);
    EXPECT_FLOAT_EQ(Kel::TrackSnapData(0.5f, {}).width, 0.1f);
}

// Adds two rails that meet at (0, 2, 5) with the draggable waiting at the junction, so that tests
// can call the snap point's connection check directly.
class TrackConnectionTest : public DragTrackTest {
protected:
    // A rail up from (0, 0, 5) whose top point leads to a rail to the right from (0, 2, 5).
    void SetUp() override {
        DragTrackTest::SetUp();
        up = MakeTrack<Kel::DragTrack_Straight>("Up");
        right = MakeTrack<Kel::DragTrack_Straight>("Right", {0, 2, 5});
        // A rail runs along its own up axis, so -90 degrees about forward turns up into right and
        // the rail spans (0, 2, 5) to (2, 2, 5).
        right->transform().SetRotation(Ostra::Quaternion::AngleAxis(-90.0f, Vector3::forward()));
        right->allTrackSnapData.emplace_back(0.0f, std::vector<int>{});
        Kel::TrackSnapData top(1.0f, {});
        top.connections.resize(1);
        top.connections[0].connectedTrack = right;
        // The rail stores a copy, so the point has to be complete by now; later edits must go
        // through allTrackSnapData.
        up->allTrackSnapData.push_back(top);
        drag = MakeDraggable(up, 1.0f);
        RunFrames(1);
    }

    const Kel::TrackSnapData& Top() const { return up->allTrackSnapData[0]; }

    Kel::DragTrack_Straight* up = nullptr;
    Kel::DragTrack_Straight* right = nullptr;
    Moveable_Drag* drag = nullptr;
};

// The push is weighed against the directions of both rails: (0, 50, 0) lies along the rail the
// object is on, while (50, 5, 0) has 50 along the other and only 5 along its own.
TEST_F(TrackConnectionTest, ADragAlongTheConnectedTrackPassesTheObjectOnto) {
    // Along its own rail, it stays.
    Top().EvaluateConnectionPoints(up, drag, {0, 50, 0});
    EXPECT_EQ(drag->track.Get(), up);
    // Across, along the other rail: it passes onto it at the nearest point.
    Top().EvaluateConnectionPoints(up, drag, {50, 5, 0});
    EXPECT_EQ(drag->track.Get(), right);
    EXPECT_FLOAT_EQ(drag->trackValue, 0.0f);
    EXPECT_NEAR(drag->transform().position().y, 2.0f, 1e-4f);
}

TEST_F(TrackConnectionTest, NoConnectionIsMadeToAHingeOrWithTheFingerOnTheObject) {
    // The hinge gets a snap point at 0 like the rail it replaces, so the refusal comes from the
    // kind of track and not from a missing point.
    auto* hinge = MakeTrack<Kel::DragTrack_Hinge>("Hinge", {0, 2, 5});
    hinge->allTrackSnapData.emplace_back(0.0f, std::vector<int>{});
    up->allTrackSnapData[0].connections[0].connectedTrack = hinge;
    Top().EvaluateConnectionPoints(up, drag, {50, 5, 0});
    EXPECT_EQ(drag->track.Get(), up);

    // By cursor, with the finger over the object itself.
    up->allTrackSnapData[0].connections[0].connectedTrack = right;
    up->dragMovementCalculation = Kel::DragMovementCalculation::CursorPosition;
    // The input reader picks up the new mouse position during a frame, so one has to run before
    // the check. The force passed is zero, because by cursor the finger's position decides.
    Ostra::InputDriver::SetMousePosition(ScreenOf(drag->transform().position()));
    RunFrames(1);
    Top().EvaluateConnectionPoints(up, drag, {});
    EXPECT_EQ(drag->track.Get(), up);
    // With the finger off along the other rail, it passes over.
    Ostra::InputDriver::SetMousePosition(ScreenOf(right->GetGizmoPosition(0.5f)));
    RunFrames(1);
    Top().EvaluateConnectionPoints(up, drag, {});
    EXPECT_EQ(drag->track.Get(), right);
}

} // namespace
} // namespace KelTest
