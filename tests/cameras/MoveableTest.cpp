/*
 * Moves, rotates and scales one object through its Moveable and compares the transform with
 * worked-out values partway and at the end. Position, rotation and scale run as separate channels,
 * which a new move either leaves running or clears. A frame lasts 0.02 seconds, so a one-second
 * move takes 50 frames; the tests run one more before expecting the end, to be clear of rounding.
 * Saving and marker moves build on the same channels: a saved record takes the ends of running
 * moves, and a marker drives all three at once.
 */
#include "tests/cameras/DragFixture.h"

#include "cameras/Moveable.h"
#include "characters/Marker.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "persistence/MoveableData.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::MoveMethod;
using Kel::TransformType;
using Ostra::Vector3;

// The object and its Moveable are made anew for each test, after the scene exists. The raw
// pointers are for access only and are not deleted here.
class MoveableTest : public DragTest {
protected:
    void SetUp() override {
        DragTest::SetUp();
        StartDragScene();
        object = Ostra::SceneObject::Create("Crate");
        moveable = object->AddComponent<Kel::Moveable>();
    }

    // Moves are in world space and without a custom curve. By default a move clears the other
    // channels, so tests that need several at once must pass false for clearExisting.
    void MoveTo(Vector3 target, MoveMethod method, float seconds,
                TransformType type = TransformType::Translate, bool clearExisting = true,
                bool euler = false) {
        moveable->Move(target, method, true, seconds, type, euler, nullptr, clearExisting);
    }

    Ostra::SceneObject* object = nullptr;
    Kel::Moveable* moveable = nullptr;
};

// Checks the axes separately within 0.001, so a failure shows which axis is off; the label tells
// which case it was.
void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

TEST_F(MoveableTest, TimedMovesEaseByTheirMethodAndEndOnTheTarget) {
    // Halfway round a quarter circle of radius 2 the point is at 2 x cos 45 degrees = 1.414 on
    // both axes, which is the square root of 2. The straight chord would pass through (1, 1)
    // instead.
    const float root = std::sqrt(2.0f);
    struct Case {
        std::string name;
        MoveMethod method;
        Vector3 start, end, halfway;
    };
    // The eased midpoints are values on a quarter sine wave. Ease in gives 4 x (1 - 0.707) = 1.17
    // at half time, ease out gives 4 x 0.707 = 2.83, and the two mirror each other about the
    // linear 2.
    const std::vector<Case> cases = {
        {"linear", MoveMethod::Linear, {0, 0, 0}, {4, 0, 0}, {2, 0, 0}},
        {"smooth", MoveMethod::Smooth, {0, 0, 0}, {4, 0, 0}, {2, 0, 0}},
        {"ease in: slow at the start",
         MoveMethod::EaseIn,
         {0, 0, 0},
         {4, 0, 0},
         {4 * (1 - std::cos(0.25f * Ostra::Mathf::PI)), 0, 0}},
        {"ease out: fast at the start",
         MoveMethod::EaseOut,
         {0, 0, 0},
         {4, 0, 0},
         {4 * std::sin(0.25f * Ostra::Mathf::PI), 0, 0}},
        {"curved: round the origin, not along the chord",
         MoveMethod::Curved,
         {2, 0, 0},
         {0, 2, 0},
         {root, root, 0}},
        {"a custom method without a curve is at its end at once",
         MoveMethod::CustomCurve,
         {0, 0, 0},
         {4, 0, 0},
         {4, 0, 0}},
    };
    for (const Case& c : cases) {
        // The object is shared by the cases, so each one first puts it back at its own start.
        object->transform().SetPosition(c.start);
        MoveTo(c.end, c.method, 1.0f);
        // This holds for the missing curve too: the channel is running straight after the call,
        // although its halfway position is already the end.
        EXPECT_TRUE(moveable->IsMoving(TransformType::Translate)) << c.name;
        // 25 frames are 0.5 seconds, half of the move.
        RunFrames(25);
        ExpectNear(object->transform().position(), c.halfway, c.name);
        // Brings the total to 51 frames, one past the 50 the move needs.
        RunFrames(26);
        ExpectNear(object->transform().position(), c.end, c.name);
        EXPECT_FALSE(moveable->IsMoving(TransformType::Translate)) << c.name;
    }
}

TEST_F(MoveableTest, RotationsAndScalesRunOverTimeInTheirOwnChannels) {
    MoveTo({0, 90, 0}, MoveMethod::Linear, 1.0f, TransformType::Rotate);
    RunFrames(25);
    EXPECT_NEAR(object->transform().eulerAngles().y, 45.0f, 0.1f);
    RunFrames(26);
    EXPECT_NEAR(object->transform().eulerAngles().y, 90.0f, 0.01f);

    MoveTo({2, 2, 2}, MoveMethod::Linear, 0.5f, TransformType::Scale);
    EXPECT_TRUE(moveable->IsMoving(TransformType::Scale));
    // The rotation finished earlier, so starting a scale must not make its channel report movement
    // again.
    EXPECT_FALSE(moveable->IsMoving(TransformType::Rotate));
    RunFrames(26);
    ExpectNear(object->transform().localScale(), {2, 2, 2}, "scale");
    // A marker copy asks the position channel; an unknown kind is never moving.
    EXPECT_FALSE(moveable->IsMoving(TransformType::CopyMarker));
    // The value 9 is cast from outside the named kinds to reach the fallback answer.
    EXPECT_FALSE(moveable->IsMoving(static_cast<TransformType>(9)));
}

// Nothing is left to do when start and target agree, so the two-second duration is dropped. No
// frame runs between the calls and the checks.
TEST_F(MoveableTest, AMoveToWhereTheObjectIsEndsInTheSameCall) {
    object->transform().SetPosition({1, 2, 3});
    MoveTo({1, 2, 3}, MoveMethod::Smooth, 2.0f);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Translate));
    object->transform().SetEulerAngles({0, 30, 0});
    // The last argument selects Euler rotation, so the early end is checked for that path as well.
    MoveTo({0, 30, 0}, MoveMethod::Linear, 2.0f, TransformType::Rotate, true, true);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Rotate));
    // A time of 0 applies at once.
    MoveTo({5, 0, 0}, MoveMethod::Linear, 0.0f);
    ExpectNear(object->transform().position(), {5, 0, 0}, "at once");
}

TEST_F(MoveableTest, ChannelsRunSideBySideUnlessTheNewMoveClearsTheOthers) {
    MoveTo({4, 0, 0}, MoveMethod::Linear, 1.0f, TransformType::Translate, false);
    // The rotation is also started without clearing; otherwise it would cancel the translation
    // begun just before.
    MoveTo({0, 90, 0}, MoveMethod::Linear, 1.0f, TransformType::Rotate, false);
    EXPECT_TRUE(moveable->IsMoving(TransformType::Translate));
    EXPECT_TRUE(moveable->IsMoving(TransformType::Rotate));
    MoveTo({3, 3, 3}, MoveMethod::Linear, 1.0f, TransformType::Scale, true);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Translate));
    EXPECT_FALSE(moveable->IsMoving(TransformType::Rotate));
    EXPECT_TRUE(moveable->IsMoving(TransformType::Scale));

    // Switching the framework off stops every channel where it is.
    RunFrames(10);
    // After 10 of 50 frames the scale is about 1 + 2 x 0.2 = 1.4. Stopping must keep this partial
    // value, neither jumping to 3 nor going back to 1.
    const Vector3 scale = object->transform().localScale();
    Kel::KickStarter::eventManager()->Call_OnManuallySwitchKel(false);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Scale));
    RunFrames(5);
    // Exact equality is right here: with the channel stopped nothing may write the scale again.
    EXPECT_EQ(object->transform().localScale(), scale);
}

TEST_F(MoveableTest, EndMovementJumpsEveryRunningChannelToItsEnd) {
    MoveTo({4, 0, 0}, MoveMethod::Linear, 1.0f, TransformType::Translate, false);
    MoveTo({0, 0, 90}, MoveMethod::Linear, 1.0f, TransformType::Rotate, false);
    // Three frames in, the position is only about 0.24 of its 4 units, so the values checked next
    // can come only from the jump.
    RunFrames(3);
    moveable->EndMovement();
    ExpectNear(object->transform().position(), {4, 0, 0}, "position");
    EXPECT_NEAR(object->transform().eulerAngles().z, 90.0f, 0.01f);
    EXPECT_FALSE(moveable->IsMoving(TransformType::Translate));
}

TEST_F(MoveableTest, AWorldScaleOverTimeWarnsAndScalesLocally) {
    Ostra::SceneObject* parent = Ostra::SceneObject::Create("Shelf");
    parent->transform().SetLocalScale({2, 2, 2});
    // Passing false keeps the local scale of 1, so the parent's 2 makes the world scale 2 and the
    // two spaces can be told apart.
    object->transform().SetParent(&parent->transform(), false);
    MoveTo({3, 3, 3}, MoveMethod::Linear, 0.2f, TransformType::Scale);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot change the world-space scale value of Crate over time."));
    RunFrames(11);
    // The timed move takes the target as local: local 3 under a parent of 2 is a world scale of 6.
    ExpectNear(object->transform().localScale(), {3, 3, 3}, "local scale");
    // At once, a world scale is a world scale.
    MoveTo({3, 3, 3}, MoveMethod::Linear, 0.0f, TransformType::Scale);
    // Applied at once, the same target means a world scale of 3, so the local scale has to become
    // 1.5. The parent must be unchanged afterwards.
    ExpectNear(object->transform().lossyScale(), {3, 3, 3}, "world scale");
    EXPECT_EQ(object->transform().parent(), &parent->transform());
}

// A save taken in the middle of a move must not freeze the object halfway when loaded. SaveData
// gets a record of the current placement and replaces the parts whose channels are running.
TEST_F(MoveableTest, SavedDuringAMoveTheRecordHoldsTheEnd) {
    // Filled from the object as the save component does, then the running moves' ends.
    auto save = [&] {
        Kel::MoveableData data;
        const Vector3 p = object->transform().position();
        const Vector3 e = object->transform().eulerAngles();
        data.LocX = p.x, data.LocY = p.y, data.LocZ = p.z;
        data.RotX = e.x, data.RotY = e.y, data.RotZ = e.z;
        return moveable->SaveData(data);
    };

    MoveTo({4, 0, 0}, MoveMethod::Linear, 1.0f, TransformType::Translate, false);
    const Ostra::Quaternion target = Ostra::Quaternion::Euler(0, 70, 0);
    MoveTo({0, 70, 0}, MoveMethod::Linear, 1.0f, TransformType::Rotate, false, false);
    RunFrames(10);
    Kel::MoveableData record = save();
    // After 10 frames the object itself is only at about 0.8; the record already holds 4.
    EXPECT_FLOAT_EQ(record.LocX, 4.0f);
    EXPECT_FALSE(record.doEulerRotation);
    EXPECT_TRUE(record.inWorldSpace);

    // Loaded into another object: the rotation is the end rotation exactly, and nothing moves on.
    Ostra::SceneObject* copy = Ostra::SceneObject::Create("Copy");
    auto* copyMoveable = copy->AddComponent<Kel::Moveable>();
    // The test applies the saved position itself, then lets LoadData deal with the rotation.
    copy->transform().SetPosition({record.LocX, record.LocY, record.LocZ});
    copyMoveable->LoadData(record);
    // Quaternion components are compared directly, so a detour through Euler angles that lost
    // precision would show up.
    EXPECT_FLOAT_EQ(copy->transform().rotation().y, target.y);
    EXPECT_FLOAT_EQ(copy->transform().rotation().w, target.w);
    EXPECT_FALSE(copyMoveable->IsMoving(TransformType::Rotate));

    // An Euler rotation leaves its end angles in the Euler fields.
    MoveTo({0, 0, 200}, MoveMethod::Linear, 1.0f, TransformType::Rotate, true, true);
    RunFrames(5);
    record = save();
    EXPECT_TRUE(record.doEulerRotation);
    // The angle stays 200 as requested and is not folded into an equal one such as -160.
    EXPECT_FLOAT_EQ(record.RotZ, 200.0f);

    // With no rotation running the record keeps the object's own Euler angles.
    moveable->StopMoving();
    // StopMoving leaves the object partway through the turn, so the record must match its present
    // angle and not the abandoned target of 200.
    record = save();
    EXPECT_TRUE(record.doEulerRotation);
    EXPECT_NEAR(record.RotZ, object->transform().eulerAngles().z, 1e-4f);
}

// One call with a marker covers position, rotation and scale, over time as well as at once.
TEST_F(MoveableTest, MovesToAMarkerCopyItsPlacement) {
    Ostra::SceneObject* spot = Ostra::SceneObject::Create("Spot");
    spot->transform().SetPosition({1, 2, 3});
    spot->transform().SetEulerAngles({0, 45, 0});
    spot->transform().SetLocalScale({2, 2, 2});
    auto* marker = spot->AddComponent<Kel::Marker>();

    moveable->Move(marker, MoveMethod::Linear, true, 0.5f, nullptr);
    EXPECT_TRUE(moveable->IsMoving(TransformType::CopyMarker));
    RunFrames(26);
    ExpectNear(object->transform().position(), {1, 2, 3}, "position");
    EXPECT_NEAR(object->transform().eulerAngles().y, 45.0f, 0.01f);
    ExpectNear(object->transform().localScale(), {2, 2, 2}, "scale");

    // At once, in world space, under a parent: the world placement is the marker's.
    Ostra::SceneObject* parent = Ostra::SceneObject::Create("Cart");
    parent->transform().SetPosition({10, 0, 0});
    // Passing true keeps the world placement while the parent changes, so the next move starts
    // from a known place.
    object->transform().SetParent(&parent->transform(), true);
    spot->transform().SetPosition({-1, 0, 0});
    moveable->Move(marker, MoveMethod::Linear, true, 0.0f, nullptr);
    // With the parent at x = 10 the local x has to be -11 to give -1 in the world. Copying the
    // marker's position into the local one would end at 9.
    ExpectNear(object->transform().position(), {-1, 0, 0}, "world position");
    EXPECT_EQ(object->transform().parent(), &parent->transform());
}

} // namespace
} // namespace KelTest
