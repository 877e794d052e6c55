/*
 * Runs single actions and short lists frame by frame for tests. SetUp only registers the managers,
 * so a test can fill them before StartScene loads the room with whatever they hold by then.
 * RunAction passes through Assign first, then alternates Run with the frames that the returned
 * wait asks for.
 */
#include "tests/actions/UIActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ActionComment.h"
#include "core/References.h"
#include "platform/SceneObject.h"

#include <cmath>

namespace UIActionsTest {

void UIActionsTest::SetUp() {
    KelTest::SetUp();
    references = RegisterManagers();
}

void UIActionsTest::StartScene(std::function<void()> extra) {
    AddGameScene("Room", std::move(extra));
    LoadAndRun("Room", 2);
}

void UIActionsTest::Assign(Kel::Action& action, std::vector<Kel::ActionParameter>* parameters) {
    action.AssignParentList(nullptr);
    action.AssignValues(parameters);
    action.Upgrade();
}

int UIActionsTest::RunAction(Kel::Action& action, std::vector<Kel::ActionParameter>* parameters) {
    Assign(action, parameters);
    int frames = 0;
    for (float wait = action.Run(); wait != 0.0f; wait = action.Run()) {
        // A positive wait rounds up to whole steps of 0.02: 0.05 / 0.02 = 2.5 gives 3 frames. A
        // negative wait takes a single frame.
        const int count = wait > 0.0f ? static_cast<int>(std::ceil(wait / 0.02f)) : 1;
        RunFrames(count);
        frames += count;
        // Tested after the frames have run, so exactly 1000 still passes; beyond that the failure
        // is recorded and the count is returned.
        if (frames > 1000) {
            ADD_FAILURE() << "the action never finishes";
            break;
        }
    }
    return frames;
}

Kel::Cutscene* UIActionsTest::MakeList(const std::string& name,
                                       std::vector<std::shared_ptr<Kel::Action>> actions) {
    actions.push_back(Kel::ActionComment::CreateNew(name + " goes on"));
    auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Cutscene>();
    list->actions = std::move(actions);
    return list;
}

bool UIActionsTest::ListWentOn(const std::string& name) const {
    return log.Contains(name + " goes on");
}

Kel::ActionParameter UIActionsTest::Parameter(int id, Kel::ParameterType type) {
    return Kel::ActionParameter(id, "p" + std::to_string(id), type);
}

} // namespace UIActionsTest
