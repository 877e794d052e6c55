/*
 * Exercises the actions that test, toggle and move an object dragged along a track, against a
 * drawer on a straight rail. The fixture builds a scene with a main camera, two rails and the
 * drawer, and lets two frames pass before a test body starts. Condition tests put the drawer at a
 * chosen track value and evaluate the check directly. Movement tests run a set-position action
 * alone or inside a cutscene, then read back where the drawer is and whether it is still moving.
 */
#include "tests/actions/UIActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ActionMoveableCheck.h"
#include "actions/ActionTrackCheck.h"
#include "actions/ActionTrackRegion.h"
#include "actions/ActionTrackSet.h"
#include "cameras/DragTrack.h"
#include "cameras/DragTrack_Straight.h"
#include "cameras/MainCamera.h"
#include "cameras/Moveable_Drag.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace UIActionsTest {
namespace {

using Kel::ActionTrackCheck;
using Kel::ActionTrackSet;
using Kel::IntCondition;
using Kel::Moveable_Drag;

// The component is added and configured while its object is inactive, so fields such as the
// drawer's track are already set when the object is activated. Activating first would let the
// component start without them.
template <class T>
T* Spawn(const std::string& name, Ostra::Vector3 position, const std::function<void(T&)>& configure = {}) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->SetActive(false);
    object->transform().SetPosition(position);
    T* component = object->AddComponent<T>();
    if (configure) configure(*component);
    object->SetActive(true);
    return component;
}

// A drawer on a rail with snap regions 0 (at 0.25) and 3 (at 0.75), and a second rail.
class MoveableActions : public UIActionsTest {
protected:
    void SetUp() override {
        UIActionsTest::SetUp();
        StartScene([] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Ostra::Camera>();
            camera->AddComponent<Kel::MainCamera>();
        });
        // Both rails come before the drawer, because the drawer's configure callback reads the
        // rail pointer through the captured fixture.
        rail = Spawn<Kel::DragTrack_Straight>("Rail", {0, 0, 5});
        Kel::TrackSnapData low(0.25f, {});
        Kel::TrackSnapData high(0.75f, {});
        // Only this region gets an explicit ID. It sits at index 1 but has ID 3, so code that took
        // an ID for an index would fail the region tests.
        high.id = 3;
        rail->allTrackSnapData = {low, high};
        otherRail = Spawn<Kel::DragTrack_Straight>("OtherRail", {0, 2, 5});
        drawer = Spawn<Moveable_Drag>("Drawer", {0, 0, 5}, [this](Moveable_Drag& drag) {
            drag.sceneObject().AddComponent<Ostra::BoxCollider>();
            drag.track = rail;
        });
        RunFrames(2);
    }

    // Assigns before each evaluation, so a test may change the action's fields between calls. The
    // track value is written straight to the drawer without a move, and always to the fixture's
    // drawer, even when the action's own object is null.
    bool Check(ActionTrackCheck& action, float position) {
        Assign(action);
        drawer->trackValue = position;
        return action.CheckCondition();
    }

    Kel::DragTrack_Straight* rail = nullptr;
    Kel::DragTrack_Straight* otherRail = nullptr;
    Moveable_Drag* drawer = nullptr;
};

// EqualTo and NotEqualTo are not exact opposites: at 0.55 or 0.45, right on the margin around 0.5,
// both are false. At 0.54 only EqualTo holds, at 0.6 only NotEqualTo. LessThan and MoreThan use no
// margin, so 0.49 already counts as less.
TEST_F(MoveableActions, CheckTrackPositionComparesWithinTheMarginExclusively) {
    struct Case {
        IntCondition condition;
        float position;
        bool expected;
    };
    const std::vector<Case> cases = {
        {IntCondition::EqualTo, 0.54f, true},     {IntCondition::EqualTo, 0.55f, false},
        {IntCondition::EqualTo, 0.45f, false},    {IntCondition::EqualTo, 0.5f, true},
        {IntCondition::NotEqualTo, 0.54f, false}, {IntCondition::NotEqualTo, 0.55f, false},
        {IntCondition::NotEqualTo, 0.45f, false}, {IntCondition::NotEqualTo, 0.6f, true},
        {IntCondition::NotEqualTo, 0.4f, true},   {IntCondition::LessThan, 0.5f, false},
        {IntCondition::LessThan, 0.49f, true},    {IntCondition::MoreThan, 0.5f, false},
        {IntCondition::MoreThan, 0.51f, true},
    };
    for (const Case& c : cases) {
        auto action = ActionTrackCheck::CreateNew(drawer, 0.5f, c.condition);
        EXPECT_EQ(Check(*action, c.position), c.expected)
            << "condition " << static_cast<int>(c.condition) << " at " << c.position;
    }
}

TEST_F(MoveableActions, ACheckPositionByParameterIsClampedIntoTheTrack) {
    auto action = ActionTrackCheck::CreateNew(drawer, 0.5f, IntCondition::EqualTo);
    action->checkPositionParameterID = 0;
    std::vector<Kel::ActionParameter> parameters = {Parameter(0, Kel::ParameterType::Float)};
    // 1.3 lies beyond the end of the track and becomes 1.0. The drawer at 0.98 is then 0.02 away,
    // inside the margin, whereas the 0.5 given at creation would not match.
    parameters[0].SetValue(1.3f);
    Assign(*action, &parameters);
    EXPECT_FLOAT_EQ(action->checkPosition, 1.0f);
    drawer->trackValue = 0.98f;
    EXPECT_TRUE(action->CheckCondition());

    // A value that is no number is refused; the setting stays.
    parameters[0].SetValue(std::numeric_limits<float>::quiet_NaN());
    Assign(*action, &parameters);
    EXPECT_FLOAT_EQ(action->checkPosition, 1.0f);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "which is not a finite number"));
}

// The position equals the target in all three checks, so only the track or the missing object can
// turn the result false.
TEST_F(MoveableActions, CheckTrackPositionIsFalseOnAnotherTrackOrWithoutAnObject) {
    auto action = ActionTrackCheck::CreateNew(drawer, 0.5f, IntCondition::EqualTo);
    action->dragTrack = otherRail;
    EXPECT_FALSE(Check(*action, 0.5f));
    action->dragTrack = rail;
    EXPECT_TRUE(Check(*action, 0.5f));
    action->dragObject = nullptr;
    EXPECT_FALSE(Check(*action, 0.5f));
}

// Region 3 lies at 0.75 and still accepts 0.78, so a region has some width. Region 7 does not
// exist and gives false even though the drawer stands on a snap point.
TEST_F(MoveableActions, CheckWithinARegionReadsTheSnapPointWithTheID) {
    struct Case {
        int region;
        float position;
        bool expected;
    };
    for (const Case& c :
         std::vector<Case>{{0, 0.25f, true}, {0, 0.75f, false}, {3, 0.78f, true}, {7, 0.75f, false}}) {
        auto action = ActionTrackCheck::CreateNew(drawer, c.region);
        EXPECT_EQ(Check(*action, c.position), c.expected) << c.region << " at " << c.position;
    }
}

TEST_F(MoveableActions, ToggleTrackRegionEnablesAndDisablesTheSnapPoint) {
    RunAction(*Kel::ActionTrackRegion::CreateNew(rail, 3, false));
    EXPECT_FALSE(rail->GetSnapData(3)->IsEnabled());
    EXPECT_TRUE(rail->GetSnapData(0)->IsEnabled());
    RunAction(*Kel::ActionTrackRegion::CreateNew(rail, 3, true));
    EXPECT_TRUE(rail->GetSnapData(3)->IsEnabled());
    // A region that is not there: nothing happens.
    RunAction(*Kel::ActionTrackRegion::CreateNew(rail, 9, false));
    EXPECT_TRUE(rail->GetSnapData(0)->IsEnabled() && rail->GetSnapData(3)->IsEnabled());
}

// The list must stay on this action while the drawer moves, and go on once it has arrived.
TEST_F(MoveableActions, SetTrackPositionWaitsForTheMoveWhenAsked) {
    Kel::Cutscene* list =
        MakeList("Slide", {ActionTrackSet::CreateNew(drawer, 1.0f, 200.0f, false, false, 0, true)});
    list->Interact();
    RunFrames(3);
    EXPECT_TRUE(drawer->IsAutoMoving(false));
    EXPECT_FALSE(ListWentOn("Slide"));
    // The limit of 600 frames turns a move that never ends into a failed expectation instead of an
    // endless loop.
    for (int i = 0; i < 600 && !ListWentOn("Slide"); ++i)
        RunFrames(1);
    EXPECT_TRUE(ListWentOn("Slide"));
    EXPECT_NEAR(drawer->GetPositionAlong(), 1.0f, 0.02f);
}

// A waiting action normally holds its list, but with a negative speed it returns 0 and leaves
// nothing to wait for.
TEST_F(MoveableActions, ANegativeSpeedPlacesAtOnceAndEndsARunningMove) {
    drawer->AutoMoveAlongTrack(1.0f, 1.0f, false);
    RunFrames(2);
    // Without a move under way, the later check that the move has ended would prove nothing.
    ASSERT_TRUE(drawer->IsAutoMoving(false));
    auto stop = ActionTrackSet::CreateNew(drawer, 0.25f, -1.0f, false, false, 0, true);
    // With the instant flag off, the immediate placement can only come from the negative speed.
    stop->isInstant = false;
    EXPECT_EQ(RunAction(*stop), 0) << "it does not wait";
    EXPECT_FALSE(drawer->IsAutoMoving(false));
    EXPECT_NEAR(drawer->GetPositionAlong(), 0.25f, 0.001f);
    // More frames show that the earlier move towards 1.0 does not resume and carry the drawer away
    // from 0.25.
    RunFrames(5);
    EXPECT_NEAR(drawer->GetPositionAlong(), 0.25f, 0.001f);
}

// Changing track overrides both the speed of 2 and the request to wait: the drawer is on the other
// rail at 0.5 as soon as the action has run.
TEST_F(MoveableActions, ANewTrackIsSnappedOntoAndFinishesAtOnce) {
    auto action = ActionTrackSet::CreateNew(drawer, 0.5f, 2.0f, false, false, 0, true);
    action->newTrack = otherRail;
    EXPECT_EQ(RunAction(*action), 0);
    EXPECT_FALSE(action->isRunning);
    EXPECT_EQ(drawer->track.Get(), otherRail);
    EXPECT_NEAR(drawer->GetPositionAlong(), 0.5f, 0.001f);
    EXPECT_FALSE(drawer->IsAutoMoving(false));
}

TEST_F(MoveableActions, SkippingASetTrackPositionPlacesTheObjectAtItsTarget) {
    auto action = ActionTrackSet::CreateNew(drawer, 0.8f, 0.5f, false, false, 0, true);
    Assign(*action);
    // Skip is called without a Run before it, so it must reach 0.8 from the assigned values alone,
    // with no move to complete.
    action->Skip();
    EXPECT_NEAR(drawer->GetPositionAlong(), 0.8f, 0.001f);
    EXPECT_FALSE(drawer->IsAutoMoving(false));
}

TEST_F(MoveableActions, CheckHeldByPlayerIsFalseForAnObjectNobodyHolds) {
    auto action = Kel::ActionMoveableCheck::CreateNew(drawer);
    Assign(*action);
    EXPECT_FALSE(action->CheckCondition());
    drawer->Grab(drawer->transform().position());
    // Compared with the drawer's own held state rather than with true, so the test demands
    // agreement between the two, not that this grab succeeds.
    EXPECT_EQ(action->CheckCondition(), drawer->IsHeld());
    // A check without an object has to answer false rather than dereference null.
    auto none = Kel::ActionMoveableCheck::CreateNew(nullptr);
    Assign(*none);
    EXPECT_FALSE(none->CheckCondition());
}

} // namespace
} // namespace UIActionsTest
