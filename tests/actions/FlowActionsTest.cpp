/*
 * Runs small action lists against the actions that start, stop, pause, join and query other lists,
 * and compares the names left in trace with an expected order. A test builds its lists with
 * MakeList, starts one with Interact and then advances frames, since the effects show up as the
 * lists play. A Note with a time writes its name when that time is over, so one cut short leaves
 * no entry. JumpTo and Then replace an action's output where a list must branch. Trace and log
 * belong to the fixture and gather entries until they are cleared.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "actions/ActionCheckActionList.h"
#include "actions/ActionComment.h"
#include "actions/ActionParallel.h"
#include "actions/ActionPauseActionList.h"
#include "actions/ActionRunActionList.h"
#include "actions/ActionStopActionList.h"
#include "actions/ActionWaitMultiple.h"
#include "core/KelGame.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"

namespace KelTest {
namespace {

using Strings = std::vector<std::string>;

// The index counts the list's actions from zero, so JumpTo(2) goes to the third one.
Kel::ActionEnd JumpTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

// Changes the given action itself and hands back the same pointer with its own type, so an action
// can be wired inside a list's initializer.
template <class T> std::shared_ptr<T> Then(std::shared_ptr<T> action, const Kel::ActionEnd& end) {
    action->SetOutput(end);
    return action;
}

class FlowActions : public CoreActionsTest {};

TEST_F(FlowActions, AListThatRunsItselfIsRefused) {
    // The list is made empty first because its own run action needs a pointer to it.
    auto* list = MakeList("Loop", {});
    list->actions = {Kel::ActionRunActionList::CreateNew(list, 0), Note("after")};
    list->Interact();
    RunFrames(2);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not find ActionList to run."));
    EXPECT_EQ(*trace, (Strings{"after"})) << "started once, and went on";
}

TEST_F(FlowActions, ARunningListIsStoppedAndStartedAgainAtTheStartIndex) {
    // Target is still inside t0's second when Runner starts it at index 2. The first run is
    // dropped, so neither t0 nor t1 reaches the trace, and 80 frames give a surviving run time to
    // show itself.
    auto* target = MakeList("Target", {Note("t0", 1.0f), Note("t1"), Note("t2")});
    target->Interact();
    RunFrames(2);
    auto* runner = MakeList("Runner", {Kel::ActionRunActionList::CreateNew(target, 2)});
    runner->Interact();
    RunFrames(80);
    EXPECT_EQ(*trace, (Strings{"t2"}));
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(target));
}

TEST_F(FlowActions, AStartIndexOutsideTheTargetStartsNothing) {
    auto* target = MakeList("Target", {Note("t0")});
    // Target has one action, so 0 is its sole valid start index. The refusal still lets Runner go
    // on to its next action.
    auto* runner = MakeList("Runner", {Kel::ActionRunActionList::CreateNew(target, 7), Note("after")});
    runner->Interact();
    RunFrames(2);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "start index out of range"));
    EXPECT_EQ(*trace, (Strings{"after"}));
}

TEST_F(FlowActions, SettingParametersOnlyRunsNothing) {
    auto* target = MakeList("Target", {Note("target runs")});
    target->useParameters = true;
    target->parameters = {Kel::ActionParameter(3, "Count", Kel::ParameterType::Integer)};
    auto run = Kel::ActionRunActionList::CreateNew(target, 0);
    run->runMode = Kel::ActionRunActionList::RunMode::SetParametersOnly;
    Kel::ActionParameter value(3, "Count", Kel::ParameterType::Integer);
    value.intValue = 5;
    run->localParameters = {value};
    // With -1 as the parameter's ID, the local value 5 itself is what arrives in the target.
    run->parameterIDs = {-1};
    auto* runner = MakeList("Runner", {run, Note("after")});
    runner->Interact();
    RunFrames(3);
    EXPECT_EQ(target->parameters[0].intValue, 5);
    EXPECT_EQ(*trace, (Strings{"after"}));
}

TEST_F(FlowActions, AParameterMismatchIsReportedOnce) {
    auto* target = MakeList("Target", {Note("t")});
    target->useParameters = true;
    target->parameters = {Kel::ActionParameter(0, "Only", Kel::ParameterType::Integer)};
    auto run = Kel::ActionRunActionList::CreateNew(target, 0);
    run->runMode = Kel::ActionRunActionList::RunMode::SetParametersAndRun;
    Kel::ActionParameter first(0, "Only", Kel::ParameterType::Integer);
    first.intValue = 8;
    // Two local parameters face a target that has one. The first run drops the extra and keeps the
    // 8, so the second run finds matching layouts and logs nothing more.
    run->localParameters = {first, Kel::ActionParameter(1, "Extra", Kel::ParameterType::Integer)};
    run->parameterIDs = {-1, -1};
    auto* runner = MakeList("Runner", {run});
    for (int i = 0; i < 2; ++i) {
        runner->Interact();
        RunFrames(3);
    }
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "Parameter mismatch detected"), 1);
    EXPECT_EQ(run->localParameters.size(), 1u) << "rebuilt to the target's layout";
    EXPECT_EQ(target->parameters[0].intValue, 8);
    EXPECT_EQ(*trace, (Strings{"t", "t"}));
}

// ActionEnd(false) goes on to the next action and ActionEnd(true) ends the list. In the first case
// a arrives at index 3 after 0.1 and b after 0.5, and "joined" follows b. In the second, index 1
// could also lead to the join but is jumped over, so the join waits for an arrival that doesn't
// come. A join at index 0 has nothing before it to wait for, so it warns and lets the list pass.
TEST_F(FlowActions, AJoinGoesOnAtTheLastArrival) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<Kel::Action>> actions;
        Strings expected;
        bool warns;
    };
    auto join = [] { return Then(std::make_shared<Kel::ActionWaitMultiple>(), Kel::ActionEnd(false)); };
    const std::vector<Case> cases = {
        {"two arrivals",
         {Kel::ActionParallel::CreateNew({JumpTo(1), JumpTo(2)}), Then(Note("a", 0.1f), JumpTo(3)),
          Then(Note("b", 0.5f), JumpTo(3)), join(), Then(Note("joined"), Kel::ActionEnd(true))},
         {"a", "b", "joined"},
         false},
        {"one of two arrivals",
         {Then(Note("a"), JumpTo(2)), Then(Note("never"), Kel::ActionEnd(false)), join(),
          Then(Note("joined"), Kel::ActionEnd(true))},
         {"a"},
         false},
        {"first in the list", {join(), Then(Note("after"), Kel::ActionEnd(true))}, {"after"}, true},
    };
    for (const Case& c : cases) {
        // Both records are shared by the cases, so entries of the last case would otherwise count
        // for this one.
        trace->clear();
        log.Clear();
        auto* list = MakeList(c.name, c.actions);
        list->Interact();
        RunFrames(60);
        EXPECT_EQ(*trace, c.expected) << c.name;
        EXPECT_EQ(log.Contains(Ostra::LogType::Warning, "This Action should not be first in an ActionList"),
                  c.warns)
            << c.name;
    }
}

TEST_F(FlowActions, APauseThatWaitsEndsWhenThePausedActionsHaveFinished) {
    auto* target = MakeList("Target", {Note("b1", 0.5f), Note("b2")});
    target->Interact();
    RunFrames(1);
    // The true asks the pause to wait: b1 was already running and may finish, b2 is held back, and
    // then Pauser moves on to "a".
    auto* pauser = MakeList("Pauser", {Kel::ActionPauseActionList::CreateNew_Pause(target, true), Note("a")});
    pauser->Interact();
    RunFrames(5);
    EXPECT_TRUE(trace->empty()) << "waits for b1";
    RunFrames(40);
    EXPECT_EQ(*trace, (Strings{"b1", "a"})) << "b2 is paused";

    // Resuming picks up at b2 instead of starting over, so b1 stays in the trace once.
    auto* resumer = MakeList("Resumer", {Kel::ActionPauseActionList::CreateNew_Resume(target, false)});
    resumer->Interact();
    RunFrames(5);
    EXPECT_EQ(*trace, (Strings{"b1", "a", "b2"}));
}

TEST_F(FlowActions, APausedRunThatIsDestroyedEndsTheWait) {
    auto asset = std::make_shared<Kel::ActionListAsset>("Slow");
    asset->actions = {Note("s1", 0.5f), Note("s2")};
    Ostra::Resources::Add("Slow", asset);
    Kel::RuntimeActionList* run = Kel::KelGame::RunActionListAsset(asset.get(), 0, false);
    ASSERT_NE(run, nullptr);
    RunFrames(1);
    auto* pauser = MakeList("Pauser", {Kel::ActionPauseActionList::CreateNew_Pause(asset, true), Note("a")});
    pauser->Interact();
    RunFrames(2);
    EXPECT_TRUE(trace->empty());
    // The run vanishes in the middle of s1, so s1 can't finish. The waiting pause has to take the
    // missing run as the end of its wait, or "a" would not be reached.
    Ostra::DestroyImmediate(&run->sceneObject());
    RunFrames(2);
    EXPECT_EQ(*trace, (Strings{"a"}));
}

TEST_F(FlowActions, ASelfSkippingCheckAsksAgainEachTime) {
    auto check = Kel::ActionCheckActionList::CreateNew_CheckSelfIsSkipping();
    // The first output is taken while skipping and the second otherwise.
    check->SetOutputs(JumpTo(2), JumpTo(1));
    auto* list = MakeList("Scene", {check, Then(Note("normal"), Kel::ActionEnd(true)),
                                    Then(Note("skipped"), Kel::ActionEnd(true))});
    list->Interact();
    RunFrames(2);
    EXPECT_EQ(check->LastRunOutput(), Kel::Action::noLastRunOutput) << "no answer to replay";
    // The check stored no output in the normal run, so it is evaluated afresh here. Reusing its
    // earlier answer would lead to "normal" a second time.
    list->Skip();
    RunFrames(2);
    EXPECT_EQ(*trace, (Strings{"normal", "skip skipped"}));
    EXPECT_EQ(check->LastRunOutput(), Kel::Action::noLastRunOutput);
}

TEST_F(FlowActions, KillStopsARunningList) {
    // The kill lands while t0 is still counting down, so t0's name is missing as well as t1's.
    auto* target = MakeList("Target", {Note("t0", 0.5f), Note("t1")});
    target->Interact();
    RunFrames(1);
    auto* killer = MakeList("Killer", {Kel::ActionStopActionList::CreateNew(target)});
    killer->Interact();
    RunFrames(40);
    EXPECT_TRUE(trace->empty());
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(target));
}

TEST_F(FlowActions, ACommentPrintsItsTextAsInformationOrWarning) {
    // The second argument picks the log type: left out it gives plain information, and true gives
    // a warning.
    auto* list = MakeList(
        "Comments", {Kel::ActionComment::CreateNew("plain"), Kel::ActionComment::CreateNew("loud", true)});
    list->Interact();
    RunFrames(1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log, "plain"));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "loud"));
}

} // namespace
} // namespace KelTest
