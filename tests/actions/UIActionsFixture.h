#pragma once

#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionParameter.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Kel {
class Cutscene;
class References;
} // namespace Kel

namespace UIActionsTest {

// A started scene whose managers a test fills first, with helpers that run actions as the runner
// does.
class UIActionsTest : public KelTest::KelTest {
protected:
    void SetUp() override;

    // Loads a scene with the managers as they are; `extra` builds the scene's own objects.
    void StartScene(std::function<void()> extra = {});

    // The runner's calls before the first Run, for an action outside any list.
    static void Assign(Kel::Action& action, std::vector<Kel::ActionParameter>* parameters = nullptr);
    // Assigns, then runs the action until it is done, with the frames of each wait in between.
    // Returns the frames waited.
    int RunAction(Kel::Action& action, std::vector<Kel::ActionParameter>* parameters = nullptr);

    // A blocking list of the actions followed by a comment "<name> goes on", so that the log shows
    // when the list has passed them.
    Kel::Cutscene* MakeList(const std::string& name, std::vector<std::shared_ptr<Kel::Action>> actions);
    bool ListWentOn(const std::string& name) const;

    static Kel::ActionParameter Parameter(int id, Kel::ParameterType type);

    std::shared_ptr<Kel::References> references;
};

} // namespace UIActionsTest
