#include "tests/actionlists/TestActions.h"

#include "actionlists/ActionListManager.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "menus/PlayerMenus.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::ActionEnd;
using Kel::GameState;
using Kel::ResultAction;
using Strings = std::vector<std::string>;

class Runner : public ListTest {
protected:
    Kel::ActionListManager* manager() { return Kel::KickStarter::actionListManager(); }
    GameState State() { return Kel::KickStarter::stateHandler()->gameState(); }
};

TEST_F(Runner, InstantActionsRunInsideInteractAndTheListEndsAtTheEndOfTheFrame) {
    Kel::Cutscene* list = MakeList("Intro", {Log("a"), Log("b"), Log("c")});
    list->Interact();
    EXPECT_EQ(*trace, (Strings{"a", "b", "c"}));
    EXPECT_TRUE(Kel::ActionListManager::IsListRunning(list));
    EXPECT_EQ(State(), GameState::Cutscene);
    RunFrames(1);
    EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(list));
    EXPECT_EQ(State(), GameState::Normal);
    EXPECT_EQ(Events(), (Strings{"begin Intro 0", "end Intro"}));
}

TEST_F(Runner, AnActionsLogLinesSayWhereInItsListTheyComeFrom) {
    std::shared_ptr<Kel::Action> warner;
    warner = std::make_shared<CallAction>([&warner] { warner->LogWarning("Bad item."); });
    MakeList("Intro", {Log("a"), Log("b"), warner})->Interact();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Bad item.\n(From Action #2 in ActionList 'Intro')"));

    CallAction loose([] {});
    loose.LogWarning("Outside.");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Outside.\n(From Action 'Custom: Untitled')"));
}

// The runner hands an action the place it runs it at; a line still names the place the action
// holds in the list it logs for when that is another one.
TEST_F(Runner, ALogLineNamesThePlaceTheActionIsRunAt) {
    // Run second, though it is first in the list too.
    std::shared_ptr<Kel::Action> twice;
    int runs = 0;
    twice = std::make_shared<CallAction>([&] {
        if (++runs == 2) twice->LogWarning("Second run.");
    });
    MakeList("Twice", {twice, twice})->Interact();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Second run.\n(From Action #1 in ActionList 'Twice')"));

    // Moved while it runs: the line names where it is now.
    Kel::Cutscene* growing = nullptr;
    std::shared_ptr<Kel::Action> mover;
    bool moved = false;
    mover = std::make_shared<CallAction>([&] {
        if (moved) return;
        moved = true;
        growing->actions.insert(growing->actions.begin(), std::make_shared<Kel::Action>());
        mover->LogWarning("Moved.");
    });
    growing = MakeList("Growing", {Log("a"), mover});
    growing->Interact();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Moved.\n(From Action #2 in ActionList 'Growing')"));

    // Run by another list since: the line is for that list.
    std::shared_ptr<Kel::Action> shared;
    shared = std::make_shared<CallAction>([&] { shared->LogWarning("Shared."); });
    MakeList("First", {Log("b"), Log("c"), shared})->Interact();
    MakeList("Second", {shared})->Interact();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Shared.\n(From Action #2 in ActionList 'First')"));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Shared.\n(From Action #0 in ActionList 'Second')"));
}

TEST_F(Runner, ABackgroundListDoesNotBlockAndAnInactiveOneDoesNotRun) {
    Kel::Cutscene* background = MakeList("Background", {Wait("w", 1.0f)});
    background->actionListType = Kel::ActionListType::RunInBackground;
    background->Interact();
    EXPECT_EQ(State(), GameState::Normal);

    Kel::Cutscene* hidden = MakeList("Hidden", {Log("a")});
    hidden->sceneObject().SetActive(false);
    hidden->Interact();
    EXPECT_TRUE(trace->empty());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot run ActionList 'Hidden' because its SceneObject is disabled!"));
}

TEST_F(Runner, WaitsFollowTheTimeScale) {
    struct Case {
        const char* name;
        float wait, timeScale;
        int framesBeforeDone; // frames of 0.1 s, -1 when it stays held
    };
    const std::vector<Case> cases = {
        {"seconds", 0.5f, 1.0f, 5},
        {"end of frame", -1.0f, 1.0f, 1},
        {"seconds while frozen", 0.5f, 0.0f, -1},
        {"end of frame while frozen", -1.0f, 0.0f, -1},
    };
    for (const Case& c : cases) {
        trace->clear();
        Ostra::Time::SetTimeScale(1.0f);
        Kel::Cutscene* list = MakeList(c.name, {Wait("done", c.wait)});
        // In the background, so that no change of game state touches the time scale.
        list->actionListType = Kel::ActionListType::RunInBackground;
        Ostra::Time::SetTimeScale(c.timeScale);
        list->Interact();
        int frames = 0;
        while (trace->empty() && frames < 20) {
            RunFrames(1, 0.1f);
            ++frames;
        }
        if (c.framesBeforeDone < 0) {
            EXPECT_TRUE(trace->empty()) << c.name;
            Ostra::Time::SetTimeScale(1.0f);
            RunFrames(10, 0.1f);
            EXPECT_EQ(*trace, Strings{"done"}) << c.name << ": resumes once time runs again";
        } else {
            EXPECT_EQ(frames, c.framesBeforeDone) << c.name;
        }
        Ostra::Time::SetTimeScale(1.0f);
        RunFrames(1);
    }
}

TEST_F(Runner, AWaitWithoutTheRunningFlagFinishesAtOnce) {
    class NoFlag : public Kel::Action {
    public:
        float Run() override { return 2.5f; }
    };
    Kel::Cutscene* list = MakeList("Intro", {std::make_shared<NoFlag>(), Log("after")});
    list->Interact();
    EXPECT_EQ(*trace, Strings{"after"});
}

TEST_F(Runner, OutputsDecideWhatComesNext) {
    struct Case {
        const char* name;
        ActionEnd output;
        Strings expected;
    };
    Kel::Cutscene* other = MakeList("Other", {Log("x")});
    const std::vector<Case> cases = {
        {"continue", ActionEnd(false), {"a", "b", "c"}},
        {"stop", ActionEnd(true), {"a"}},
        {"jump", JumpTo(2), {"a", "c"}},
        {"jump outside the list", JumpTo(7), {"a"}},
        {"run another list", ActionEnd(other), {"a", "x"}},
        {"run nothing",
         [] {
             ActionEnd end;
             end.resultAction = ResultAction::RunCutscene;
             return end;
         }(),
         {"a"}},
    };
    for (const Case& c : cases) {
        trace->clear();
        auto first = Log("a");
        first->SetOutput(c.output);
        MakeList(c.name, {first, Log("b"), Log("c")})->Interact();
        EXPECT_EQ(*trace, c.expected) << c.name;
        RunFrames(1);
    }
}

TEST_F(Runner, AnOutputIndexBeyondTheOutputsStops) {
    class Beyond : public Kel::Action {
    public:
        int GetNextOutputIndex() override { return 3; }
    };
    auto beyond = std::make_shared<Beyond>();
    beyond->SetOutput(ActionEnd(false));
    MakeList("Intro", {beyond, Log("b")})->Interact();
    EXPECT_TRUE(trace->empty());
    EXPECT_EQ(beyond->LastRunOutput(), 3);
}

TEST_F(Runner, DisabledActionsArePassedOverAndAMissingOneEndsTheList) {
    auto off = Log("off");
    off->isEnabled = false;
    MakeList("Intro", {off, Log("a"), nullptr, Log("b")})->Interact();
    EXPECT_EQ(*trace, Strings{"a"});
}

TEST_F(Runner, AnActionThatJumpsToItselfChecksAgainEveryDelay) {
    bool open = false;
    auto check = std::make_shared<CheckAction>([&open] { return open; });
    check->SetOutputs(ActionEnd(false), JumpTo(0));
    MakeList("Door", {check, Log("opened")})->Interact();
    EXPECT_EQ(check->checks, 1);
    RunFrames(10, 0.02f);
    EXPECT_EQ(check->checks, 4) << "again at 0.06, 0.12 and 0.18 s: never twice in one frame";
    open = true;
    RunFrames(3, 0.02f);
    EXPECT_EQ(*trace, Strings{"opened"});
}

TEST_F(Runner, ALoopOfInstantActionsGoesOnNextFrameInsteadOfNesting) {
    int runs = 0;
    auto count = std::make_shared<CallAction>([&runs] { ++runs; });
    auto back = Log("back");
    back->SetOutput(JumpTo(0));
    Kel::Cutscene* loop = MakeList("Loop", {count, back});
    loop->Interact();
    EXPECT_EQ(runs, Kel::ActionList::instantActionLimit / 2);
    RunFrames(1);
    EXPECT_EQ(runs, Kel::ActionList::instantActionLimit);
    EXPECT_TRUE(Kel::ActionListManager::IsListRunning(loop));
    loop->Kill();
}

TEST_F(Runner, ALoopPutOffToTheNextFrameKeepsItsListRunningWhenAnotherBranchStops) {
    int n = 0;
    auto split = std::make_shared<ParallelAction>();
    split->SetOutputs({JumpTo(1), JumpTo(3)});
    auto count = std::make_shared<CallAction>([&n] { ++n; });
    auto check = std::make_shared<CheckAction>([&n] { return n >= 20000; });
    check->SetOutputs(ActionEnd(true), JumpTo(1));
    auto other = Log("other");
    other->SetOutput(ActionEnd(true));
    Kel::Cutscene* list = MakeList("Counter", {split, count, check, other});
    list->Interact();
    RunFrames(10);
    EXPECT_EQ(n, 20000) << "the loop runs to its end over several frames";
    EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(list));
    EXPECT_EQ(Events(), (Strings{"begin Counter 0", "end Counter"}));
}

TEST_F(Runner, ParallelOutputsRunEachBranchInOrder) {
    auto split = std::make_shared<ParallelAction>();
    split->SetOutputs({JumpTo(1), JumpTo(3)});
    auto left = Log("left");
    left->SetOutput(ActionEnd(true));
    Kel::Cutscene* list =
        MakeList("Split", {split, left, Log("never"), Wait("right", 0.2f), Log("after right")});
    list->Interact();
    EXPECT_EQ(*trace, Strings{"left"});
    RunFrames(1);
    EXPECT_TRUE(Kel::ActionListManager::IsListRunning(list)) << "the waiting branch keeps the list running";
    RunFrames(10);
    EXPECT_EQ(*trace, (Strings{"left", "right", "after right"}));
    EXPECT_FALSE(Kel::ActionListManager::IsListRegistered(list));
    EXPECT_EQ(Events(), (Strings{"begin Split 0", "end Split"})) << "two ended branches end the list once";
}

TEST_F(Runner, RestartingAWaitingListStopsTheWaitingAction) {
    auto wait = Wait("done", 0.5f);
    Kel::Cutscene* list = MakeList("Intro", {wait});
    list->Interact();
    RunFrames(10, 0.02f);
    list->Interact();
    EXPECT_EQ(Events(), (Strings{"begin Intro 0", "begin Intro 0"}));
    RunFrames(30, 0.02f);
    EXPECT_EQ(*trace, Strings{"done"});
    EXPECT_EQ(wait->runs, 3) << "the first run's routine was dropped";
}

TEST_F(Runner, ATriggerTimeDelaysOnlyAStartFromTheFirstAction) {
    Kel::Cutscene* list = MakeList("Delayed", {Log("a"), Log("b")});
    list->triggerTime = 2.0f;
    list->Interact();
    EXPECT_TRUE(trace->empty());
    RunFrames(90, 0.02f);
    EXPECT_TRUE(trace->empty());
    RunFrames(15, 0.02f);
    EXPECT_EQ(*trace, (Strings{"a", "b"}));
    trace->clear();
    RunFrames(1);
    list->Interact(1, true);
    EXPECT_EQ(*trace, Strings{"b"});
}

TEST_F(Runner, PausingWaitingBranchesRecordsThemAndResumingContinuesAfterEach) {
    auto split = std::make_shared<ParallelAction>();
    split->SetOutputs({JumpTo(1), JumpTo(3)});
    auto left = Wait("left", 0.1f);
    left->SetOutput(JumpTo(2));
    auto afterLeft = Log("after left");
    afterLeft->SetOutput(ActionEnd(true));
    Kel::Cutscene* list =
        MakeList("Split", {split, left, afterLeft, Wait("right", 0.2f), Log("after right")});
    list->Interact();
    list->Pause();
    RunFrames(20, 0.02f);
    EXPECT_EQ(*trace, (Strings{"left", "right"}));
    EXPECT_EQ(list->resumeIndices, (std::vector<int>{1, 3}));
    ASSERT_TRUE(Kel::ActionListManager::IsListRegistered(list)) << "the paused record is kept";
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(list));

    manager()->Resume(list, false);
    EXPECT_EQ(*trace, (Strings{"left", "right", "after left", "after right"}));
}

TEST_F(Runner, SkippingRetracesTheBranchesTaken) {
    bool condition = false;
    auto check = std::make_shared<CheckAction>([&condition] { return condition; });
    check->SetOutputs(JumpTo(1), JumpTo(2));
    auto yes = Log("yes");
    yes->SetOutput(ActionEnd(true));
    Kel::Cutscene* list = MakeList("Branch", {check, yes, Wait("no", 1.0f)});
    list->Interact();
    condition = true;
    list->Skip();
    EXPECT_EQ(trace->back(), "skip no") << "the skip takes the output of the normal run";
    EXPECT_TRUE(list->isSkipping);
}

TEST_F(Runner, ASkipReplayThatLoopsEndsWithTheLoopGuard) {
    auto back = Log("b");
    back->SetOutput(JumpTo(0));
    Kel::Cutscene* loop = MakeList("Loop", {Log("a"), back});
    loop->Skip();
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning,
                     "7 Looping ActionList 'Loop' detected while skipping - ending prematurely to avoid a "
                     "StackOverflow exception."));
    EXPECT_EQ(trace->size(), 7u);
    RunFrames(1);
    EXPECT_EQ(Events().back(), "end Loop skipping");
}

TEST_F(Runner, TheSkipInputReplaysTheQueueAndDoesNothingOutsideACutscene) {
    int skips = 0;
    Kel::EventManager::OnSkipCutscene.Add([&skips] { ++skips; });
    manager()->EndCutscene();
    EXPECT_EQ(skips, 0);

    Kel::Cutscene* cutscene = MakeList("Cutscene", {Wait("w", 5.0f), Log("end")});
    Kel::Cutscene* fixed = MakeList("Unskippable", {Wait("u", 5.0f)});
    fixed->isSkippable = false;
    cutscene->Interact();
    fixed->Interact();
    EXPECT_TRUE(manager()->IsInSkippableCutscene());
    manager()->EndCutscene();
    EXPECT_EQ(skips, 1);
    EXPECT_EQ(*trace, (Strings{"skip w", "skip end"}));
    EXPECT_TRUE(Kel::ActionListManager::IsListRunning(fixed)) << "lists outside the queue keep running";
    RunFrames(1);
    EXPECT_FALSE(Kel::ActionListManager::IsListRunning(cutscene));
    EXPECT_TRUE(Kel::ActionListManager::IsListRegistered(cutscene))
        << "the queue stays open while the other list blocks gameplay";
}

TEST_F(Runner, AnAutosaveAfterAListWaitsForGameplay) {
    int saves = 0;
    Kel::EventManager::OnBeforeSaving.Add([&saves](int id) { saves += id == 0 ? 1 : 100; });
    Kel::Cutscene* saving = MakeList("Saving", {Log("a")});
    saving->autosaveAfter = true;
    // Out of the skip queue, so that its record is dropped as soon as it ends.
    saving->isSkippable = false;
    Kel::Cutscene* blocking = MakeList("Blocking", {Wait("w", 0.5f)});
    blocking->Interact();
    saving->Interact();
    RunFrames(2);
    EXPECT_EQ(saves, 0);
    EXPECT_TRUE(manager()->saveAfterCutscene);
    RunFrames(40);
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(manager()->saveAfterCutscene);

    saving->Interact();
    RunFrames(2);
    EXPECT_EQ(saves, 2) << "with nothing blocking the save is made when the list ends";
}

TEST_F(Runner, AListSavingFromInsideItselfIsNotBlockingIt) {
    auto save = Wait("save", 1.0f);
    Kel::Cutscene* list = MakeList("Intro", {save});
    list->Interact();
    EXPECT_TRUE(manager()->IsGameplayBlocked(nullptr, false));
    EXPECT_FALSE(manager()->IsGameplayBlocked(save.get(), false));
    EXPECT_TRUE(manager()->IsGameplayBlocked(Log("x").get(), true));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot save at this time - the ActionList 'Intro' is blocking gameplay."));
}

TEST_F(Runner, CommentsArePrintedWithTheirSource) {
    settings->actionCommentLogging = Kel::ActionCommentLogging::Always;
    auto commented = Log("a");
    commented->comment = "Step [param:0]";
    Kel::Cutscene* list = MakeList("Intro", {Log("first"), commented});
    list->useParameters = true;
    list->parameters = {Kel::ActionParameter(0, "Count", Kel::ParameterType::Integer)};
    list->parameters[0].intValue = 4;
    list->Interact();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Log,
                             "Step 4\n(From Action '(1) Custom: Untitled' in ActionList 'Intro')"));
}

} // namespace
} // namespace KelTest
