#pragma once

#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionParameter.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {
class Action;
class Cutscene;
class SpeechManager;
class VariablesManager;
} // namespace Kel

namespace KelTest {

// A started framework in the scene "Room", with a main camera and the player "Hero" ("Hall" is in the build
// too), with a global text variable (ID 0) and a global integer variable (ID 1), saving under the prefix
// "Test". The save and load events are recorded in the order raised.
class SystemActionsTest : public KelTest {
protected:
    void SetUp() override;
    // Settings that the scene's start reads, set before it starts.
    virtual void BeforeStart() {}

    // A scene list of the actions, each output going on to the next action.
    Kel::Cutscene* MakeList(const std::string& name, std::vector<std::shared_ptr<Kel::Action>> actions);
    // Runs frames until the list has ended, at most `limit`; the frames run, or -1.
    int RunUntilEnded(Kel::Cutscene* list, int limit = 500, float deltaTime = 0.02f);

    // One parameter, of ID 0, with the value.
    static std::vector<Kel::ActionParameter> FloatParameter(float value);
    static std::vector<Kel::ActionParameter> IntegerParameter(int value);

    std::shared_ptr<Kel::VariablesManager> variablesManager;
    std::shared_ptr<Kel::SpeechManager> speechManager;
    // "Saved 1", "SaveFailed 1", "Loaded", "LoadFailed 1".
    std::vector<std::string> events;
};

} // namespace KelTest
