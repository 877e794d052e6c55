/*
 * Builds the world in which the game tests run. SetUp registers the managers and fills in
 * settings, languages and global variables; StartGame then adds the scene "Game" and runs it.
 * Tests that need their own menus, items or documents put them into `references` between the two
 * steps.
 */
#include "tests/game/GameFixture.h"

#include "actionlists/Action.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "game/GameValues.h"
#include "gamedata/GVar.h"
#include "gamedata/LocalVariables.h"
#include "gamedata/VariablesManager.h"
#include "platform/SceneObject.h"
#include "speech/SpeechManager.h"

#include <utility>

namespace KelTest {

namespace {
// The label is set apart because the constructor used here takes just the ID and the type.
Kel::GVar Variable(int id, Kel::VariableType type, const std::string& label) {
    Kel::GVar variable(id, type);
    variable.label = label;
    return variable;
}
} // namespace

void GameTest::SetUp() {
    KelTest::SetUp();
    references = RegisterManagers();
    settings->saveFileName = "GameTest";
    // A language number is a position in this list: 0 is "Original", 5 "Русский" and 9 "简体中文". The
    // tests pass these numbers to SetLanguage, so the order must stay.
    references->speechManager->languages = {"Original", "English",   "Italiano", "Français", "Español",
                                            "Русский",  "Português", "Deutsch",  "(none)",   "简体中文"};
    using Kel::VariableType;
    namespace V = Kel::GameValues;
    references->variablesManager->vars = {Variable(V::firstHintDocumentVar, VariableType::Integer, "Hint1"),
                                          Variable(V::secondHintDocumentVar, VariableType::Integer, "Hint2"),
                                          Variable(V::skipCutsceneObjectVar, VariableType::String, "Skip"),
                                          Variable(V::hintRecordVar, VariableType::Integer, "Record"),
                                          Variable(V::systemLanguageVar, VariableType::Integer, "Lingua"),
                                          Variable(V::pageNumberVar, VariableType::String, "Page"),
                                          Variable(V::connectFourResultVar, VariableType::String, "Result"),
                                          Variable(V::episodeCodeVar, VariableType::String, "Episode"),
                                          Variable(40, VariableType::Boolean, "Vibrate"),
                                          Variable(41, VariableType::String, "Name")};
}

void GameTest::StartGame(std::function<void()> build) {
    // The builder is moved into the lambda because the scene may outlive this call's argument.
    AddGameScene("Game", [build = std::move(build)] {
        if (auto* locals = Kel::KickStarter::localVariables()) {
            Kel::GVar record(1, Kel::VariableType::String);
            record.label = "Picked";
            locals->localVars = {record};
        }
        // The default argument is an empty function, and calling that would throw. The local
        // variables are set first, so a builder can already use them.
        if (build) build();
    });
    LoadAndRun("Game");
}

float GameTest::RunOnce(Kel::Action& action) {
    action.AssignValues(nullptr);
    return action.Run();
}

std::string GameTest::LocalText(int id) {
    return Kel::LocalVariables::GetStringValue(id);
}

} // namespace KelTest
