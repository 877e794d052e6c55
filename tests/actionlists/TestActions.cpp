/*
 * Gives the action list tests actions that record their progress, and a scene whose list events
 * are recorded too. Actions write to one trace and begin and end events to another, so a test can
 * check either without filtering out the other.
 */
#include "tests/actionlists/TestActions.h"

#include "core/EventManager.h"
#include "platform/SceneObject.h"

namespace KelTest {

KEL_REGISTER_ACTION(LogAction, "LogAction")
KEL_REGISTER_ACTION(WaitAction, "WaitAction")

float LogAction::Run() {
    if (trace) trace->push_back(label);
    return 0.0f;
}

void LogAction::Skip() {
    if (trace) trace->push_back("skip " + label);
}

// Takes two calls per pass: with seconds at 5, the first returns 5 and the second logs the label
// and returns 0, leaving the action ready to run again.
float WaitAction::Run() {
    ++runs;
    if (!isRunning) {
        isRunning = true;
        return seconds;
    }
    isRunning = false;
    if (trace) trace->push_back(label);
    return 0.0f;
}

Kel::ActionEnd JumpTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

void ListTest::SetUp() {
    KelTest::SetUp();
    RegisterManagers();
    AddGameScene("Room");
    LoadAndRun("Room");
    // Added after the scene has loaded, so events raised during loading are not recorded.
    Kel::EventManager::OnBeginActionList.Add(
        [this](Kel::ActionList* list, Kel::ActionListAsset*, int i, bool skip) {
            events->push_back("begin " + list->name() + " " + std::to_string(i) + (skip ? " skipping" : ""));
        });
    Kel::EventManager::OnEndActionList.Add([this](Kel::ActionList* list, Kel::ActionListAsset*, bool skip) {
        events->push_back("end " + list->name() + (skip ? " skipping" : ""));
    });
}

Kel::Cutscene* ListTest::MakeList(const std::string& objectName,
                                  std::vector<std::shared_ptr<Kel::Action>> actions) {
    auto* list = Ostra::SceneObject::Create(objectName)->AddComponent<Kel::Cutscene>();
    list->actions = std::move(actions);
    return list;
}

} // namespace KelTest
