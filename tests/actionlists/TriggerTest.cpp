/*
 * Checks when a trigger fires, which objects it accepts, and what it does with its colliders. Most
 * tests move one visitor object in or out of a box around the origin and count the "fired" lines
 * in the shared trace. Position detection works from the visitor's place as frames run, while for
 * collision detection the test calls the trigger's physics callbacks itself. The visitor has to
 * exist and stand outside before a trigger is made, because making one already runs a frame.
 */
#include "tests/actionlists/TestActions.h"

#include "actionlists/Kel_Trigger.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::TriggerDetectionMethod;

// A background trigger on a 2x2 box at the origin that logs "fired" each time it runs.
class Triggers : public ListTest {
protected:
    // Configures the trigger while its object is inactive, then activates it and runs one frame.
    // If the visitor stood inside at that moment, the frame could already count as an entry and
    // shift the expected numbers.
    Kel::Kel_Trigger* MakeTrigger(TriggerDetectionMethod method, int type) {
        Ostra::SceneObject* volume = Ostra::SceneObject::Create("Volume");
        volume->SetActive(false);
        volume->AddComponent<Ostra::BoxCollider2D>()->SetSize({2.0f, 2.0f});
        auto* trigger = volume->AddComponent<Kel::Kel_Trigger>();
        trigger->detectionMethod = method;
        trigger->triggerType = type;
        trigger->detects = Kel::TriggerDetects::AnyObject;
        trigger->detectsPlayer = false;
        trigger->actionListType = Kel::ActionListType::RunInBackground;
        trigger->actions = {Log("fired")};
        // Position detection looks at a list of objects to follow, so the visitor is entered here.
        // Collision detection is handed the other collider by each callback.
        if (method == TriggerDetectionMethod::TransformPosition) trigger->obsToDetect = {visitor};
        volume->SetActive(true);
        RunFrames(1);
        return trigger;
    }
    // Counts only the trigger's own lines, so other text in the same trace does not disturb the
    // result.
    int Fired() const {
        int count = 0;
        for (const std::string& line : *trace)
            if (line == "fired") ++count;
        return count;
    }
    // The box spans -1 to 1 on each axis, so x = 0 is its centre and x = 5 is well clear of it.
    void Place(bool inside) { visitor->transform().SetPosition({inside ? 0.0f : 5.0f, 0.0f, 0.0f}); }

    Ostra::SceneObject* visitor = nullptr;

    void SetUp() override {
        ListTest::SetUp();
        visitor = Ostra::SceneObject::Create("Visitor");
        visitor->AddComponent<Ostra::BoxCollider2D>();
        Place(false);
    }
};

struct TriggerCase {
    const char* what;
    TriggerDetectionMethod method;
    // 0 fires on entering, 1 while staying and 2 on leaving.
    int type;
    // Inside (1) or outside (0), one step a frame, and the firings expected after them.
    std::vector<int> steps;
    int fired;
};

// In the first row, the steps 1, 1, 1, 0, 1 hold two changes from outside to inside, at the first
// and the fifth step, hence two firings. Stay counts the steps inside instead, and exit counts the
// changes from inside to outside.
TEST_F(Triggers, EnterStayAndExitFireByEachDetectionMethod) {
    const TriggerCase cases[] = {
        {"position: enter fires once per entry",
         TriggerDetectionMethod::TransformPosition,
         0,
         {1, 1, 1, 0, 1},
         2},
        {"position: stay fires each frame inside",
         TriggerDetectionMethod::TransformPosition,
         1,
         {1, 1, 0, 1},
         3},
        {"position: exit fires on leaving", TriggerDetectionMethod::TransformPosition, 2, {0, 1, 1, 0, 0}, 1},
        {"position: never inside never exits", TriggerDetectionMethod::TransformPosition, 2, {0, 0, 0}, 0},
        {"collision: enter", TriggerDetectionMethod::RigidbodyCollision, 0, {1, 1, 0, 1}, 2},
        {"collision: stay", TriggerDetectionMethod::RigidbodyCollision, 1, {1, 1, 0, 1}, 3},
        {"collision: exit", TriggerDetectionMethod::RigidbodyCollision, 2, {1, 1, 0, 1}, 1},
    };
    for (const TriggerCase& entry : cases) {
        SCOPED_TRACE(entry.what);
        trace->clear();
        Place(false);
        Kel::Kel_Trigger* trigger = MakeTrigger(entry.method, entry.type);
        auto* other = visitor->GetComponent<Ostra::BoxCollider2D>();
        // Matches the Place(false) above, so a first step of 1 is reported as an entry.
        bool wasInside = false;
        for (int inside : entry.steps) {
            Place(inside != 0);
            if (entry.method == TriggerDetectionMethod::RigidbodyCollision) {
                // The engine's reports, as a physics step gives them.
                if (inside && !wasInside) trigger->OnTriggerEnter2D(*other);
                // A stay is reported in the same step as the entry, so the steps 1, 1, 0, 1 give
                // three stays and not one.
                if (inside) trigger->OnTriggerStay2D(*other);
                if (!inside && wasInside) trigger->OnTriggerExit2D(*other);
            }
            wasInside = inside != 0;
            RunFrames(1);
        }
        EXPECT_EQ(Fired(), entry.fired);
        // Removed at once, since a trigger left over from this row would react to the same visitor
        // and write to the same trace in the next one.
        Ostra::DestroyImmediate(&trigger->sceneObject());
    }
}

TEST_F(Triggers, AnEntryWhileTriggersAreOffIsRecordedAndNeedsAFreshEntry) {
    Kel::Kel_Trigger* trigger = MakeTrigger(TriggerDetectionMethod::TransformPosition, 0);
    Kel::KickStarter::stateHandler()->SetTriggerSystem(false);
    Place(true);
    RunFrames(1);
    Kel::KickStarter::stateHandler()->SetTriggerSystem(true);
    RunFrames(2);
    // The visitor went in while the system was off. That entry was noted without firing, so the
    // two frames after switching back on see no new entry.
    EXPECT_EQ(Fired(), 0);
    Place(false);
    RunFrames(1);
    Place(true);
    RunFrames(1);
    EXPECT_EQ(Fired(), 1);
    // Off and on again while inside: the next frame is an entry.
    trigger->TurnOff();
    trigger->TurnOn();
    RunFrames(1);
    // Turning the trigger off and on forgets that the visitor was inside, unlike the system-wide
    // switch above, so staying in place counts as entering again.
    EXPECT_EQ(Fired(), 2);
}

// The text is split at semicolons and one matching piece is enough. In
// "Ostra.Light;;BoxCollider2D" the visitor lacks the first, the empty piece is passed over and the
// last matches, even without its namespace. An empty piece must never match, so ";" alone accepts
// nothing.
TEST_F(Triggers, ComponentAndTagDetectionReadEveryNonEmptyPiece) {
    Kel::Kel_Trigger* trigger = MakeTrigger(TriggerDetectionMethod::RigidbodyCollision, 0);
    visitor->SetTag("Guest");
    struct Case {
        Kel::TriggerDetects detects;
        const char* text;
        bool correct;
    };
    const Case cases[] = {
        {Kel::TriggerDetects::AnyObjectWithComponent, "Ostra.Light;;BoxCollider2D", true},
        {Kel::TriggerDetects::AnyObjectWithComponent, "Ostra.Light;", false},
        {Kel::TriggerDetects::AnyObjectWithComponent, "", false},
        {Kel::TriggerDetects::AnyObjectWithTag, "Host;Guest", true},
        {Kel::TriggerDetects::AnyObjectWithTag, ";", false},
        {Kel::TriggerDetects::SetObject, "", false},
        {Kel::TriggerDetects::Player, "", false},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.text);
        trigger->detects = entry.detects;
        trigger->detectComponent = entry.text;
        EXPECT_EQ(trigger->IsObjectCorrect(visitor), entry.correct);
    }
    // With no object set, the SetObject row in the table refused the visitor. Once obToDetect
    // names the visitor, the same mode accepts it.
    trigger->detects = Kel::TriggerDetects::SetObject;
    trigger->obToDetect = visitor;
    EXPECT_TRUE(trigger->IsObjectCorrect(visitor));
}

TEST_F(Triggers, ReactionsFollowTheGameState) {
    Kel::Kel_Trigger* trigger = MakeTrigger(TriggerDetectionMethod::RigidbodyCollision, 0);
    Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
    trigger->triggerReacts = Kel::TriggerReacts::OnlyDuringCutscenes;
    EXPECT_FALSE(trigger->IsObjectCorrect(visitor));
    trigger->triggerReacts = Kel::TriggerReacts::DuringCutscenesAndGameplay;
    EXPECT_TRUE(trigger->IsObjectCorrect(visitor));
    // Pausing overrules the reaction mode: the visitor accepted just before under
    // DuringCutscenesAndGameplay is now refused.
    handler->SetEnforcePauseMode(true);
    EXPECT_FALSE(trigger->IsObjectCorrect(visitor));
    EXPECT_FALSE(trigger->IsObjectCorrect(nullptr));
}

// Interact raises the event first and runs the list second, which the order in the trace shows.
// The object passed in is stored in parameter 0, provided that parameter is of the scene object
// type.
TEST_F(Triggers, TheRunTriggerEventComesBeforeTheListAndTheFirstParameterTakesTheObject) {
    Kel::Kel_Trigger* trigger = MakeTrigger(TriggerDetectionMethod::RigidbodyCollision, 0);
    Kel::ActionParameter parameter(0, "Visitor", Kel::ParameterType::SceneObject);
    trigger->useParameters = true;
    trigger->parameters = {parameter};
    Kel::EventManager::OnRunTrigger.Add([this](Kel::Kel_Trigger*, Ostra::SceneObject* object) {
        trace->push_back("event " + (object != nullptr ? object->name() : std::string("none")));
    });
    trigger->Interact(visitor);
    EXPECT_EQ(*trace, (std::vector<std::string>{"event Visitor", "fired"}));
    EXPECT_EQ(trigger->parameters[0].sceneObject.Get(), visitor);

    // Changing the type on the same trigger makes the next Interact unable to store the visitor,
    // and the warning quotes the parameter's index and label.
    trigger->parameters[0].parameterType = Kel::ParameterType::Integer;
    trigger->parameters[0].label = "Count";
    trigger->Interact(visitor);
    EXPECT_TRUE(log.Contains(
        "Cannot set the value of parameter 0 ('Count') as it is not of the type 'Scene Object'."));
}

// The first warning comes from adding the component to an active object. After that the trigger
// reports itself as off, contains no point, and answers TurnOn with a second warning.
TEST_F(Triggers, WithoutAColliderATriggerWarnsAndDetectsNothing) {
    auto* trigger = Ostra::SceneObject::Create("Bare")->AddComponent<Kel::Kel_Trigger>();
    EXPECT_TRUE(log.Contains("Trigger 'Bare cannot detect collisions because it has no Collider!"));
    EXPECT_FALSE(trigger->IsOn());
    EXPECT_FALSE(trigger->CheckForPoint({0.0f, 0.0f, 0.0f}));
    trigger->TurnOn();
    EXPECT_TRUE(log.Contains("Cannot turn Bare on because it has no Collider component."));
}

TEST_F(Triggers, TwoCollidersTestPointsIn2DAndSwitchThrough3D) {
    Kel::Kel_Trigger* trigger = MakeTrigger(TriggerDetectionMethod::TransformPosition, 0);
    auto* box = trigger->sceneObject().AddComponent<Ostra::BoxCollider>();
    // Run again because the 3D box was added after the trigger had been set up with its 2D
    // collider alone.
    trigger->InitTrigger();
    trigger->TurnOff();
    EXPECT_FALSE(box->enabled());
    EXPECT_TRUE(trigger->sceneObject().GetComponent<Ostra::BoxCollider2D>()->enabled());
    // The point test still succeeds after TurnOff, because it uses the 2D collider, which stays
    // enabled while the 3D one is switched off.
    EXPECT_TRUE(trigger->CheckForPoint({0.0f, 0.0f, 0.0f}));
}

} // namespace
} // namespace KelTest
