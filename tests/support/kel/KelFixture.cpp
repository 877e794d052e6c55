/*
 * Gives each test a clean engine and framework, and the steps to bring up a game in it. A test
 * registers the managers, adds a scene and then loads it by name, which runs the builder stored
 * earlier. The manager and scene engine helpers are free functions, so code without the fixture
 * can share them.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/ActionsManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneManager.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/VariablesManager.h"
#include "interaction/CursorManager.h"
#include "menus/MenuManager.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "runtime/SceneEngine.h"
#include "speech/SpeechManager.h"

namespace KelTest {

void KelTest::SetUp() {
    EngineTest::SetUp();
    Kel::ResetStatics();
}

void KelTest::TearDown() {
    EngineTest::TearDown();
    // Comes last so that anything the engine's teardown leaves in the statics is cleared too.
    Kel::ResetStatics();
}

std::shared_ptr<Kel::References> KelTest::RegisterManagers() {
    // Kept in the fixture so a test can change settings after registering.
    settings = std::make_shared<Kel::SettingsManager>();
    auto references = MakeReferences(settings);
    Ostra::Resources::Add("References", references);
    return references;
}

std::shared_ptr<Kel::References> MakeReferences(std::shared_ptr<Kel::SettingsManager> settings) {
    auto references = Kel::KickStarter::NewReferences();
    references->settingsManager = std::move(settings);
    return references;
}

void MakeSceneEngine(const std::string& name) {
    Kel::CreateSceneEngine(name);
}

int KelTest::AddGameScene(const std::string& name, std::function<void()> extra) {
    // The builder runs at load, after this call has returned, so it holds its own copy of `extra`.
    return Ostra::SceneManager::AddToBuild(name, [extra](Ostra::Scene) {
        MakeSceneEngine();
        if (extra) extra();
    });
}

void KelTest::LoadAndRun(const std::string& name, int frames) {
    Ostra::SceneManager::LoadScene(name);
    RunFrames(frames);
}

void KelTest::SkipAsPlayer() {
    if (!Ostra::Input::IsButtonDefined("EndCutscene"))
        Ostra::Input::DefineButton("EndCutscene", {Ostra::KeyCode::Escape});
    Ostra::InputDriver::PressKey(Ostra::KeyCode::Escape);
    // The frame must run while the key is down; the release shows only in frames the test runs
    // later.
    RunFrames(1);
    Ostra::InputDriver::ReleaseKey(Ostra::KeyCode::Escape);
}

} // namespace KelTest
