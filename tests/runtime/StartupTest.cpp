/*
 * Runs the framework's start on small scenes and checks what it creates, logs and refuses. A test
 * usually registers the managers, changes settings or references, adds scenes and then calls
 * LoadAndRun, so that the changes are in place before the start reads them. Results are read
 * through the static look-ups of KickStarter, the log and the events of EventManager. The Startup
 * tests deal with managers, the persistent engine, further scenes and the main camera; the Players
 * tests deal with which player becomes the current one and the ID it gets.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "core/Statics.h"
#include "persistence/SceneChanger.h"
#include "persistence/SubScene.h"
#include "platform/Application.h"
#include "platform/Engine.h"
#include "platform/Nrbf.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "runtime/MultiSceneChecker.h"
#include "runtime/StateHandler.h"

#include <functional>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Ostra::LogType;

class Startup : public KelTest {};

// No managers are registered here, so the start finds no References object. It logs the error and
// stops before a StateHandler is made, and the manager look-up gives null.
TEST_F(Startup, MissingReferencesStopsTheStart) {
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_TRUE(
        log.Contains(LogType::Error, "No References object found. Please set one using the main Kel window"));
    EXPECT_EQ(Ostra::FindObjectOfType<Kel::StateHandler>(), nullptr);
    EXPECT_EQ(Kel::KickStarter::settingsManager(), nullptr);
}

// The error lists the managers in an order of its own, not the order they were cleared in:
// clearing menu and then scene gives "Scene, Menu". One null manager is enough to stop the start.
TEST_F(Startup, UnassignedManagersAreNamedInOrder) {
    struct Case {
        std::vector<std::string> unassigned;
        std::string list;
    };
    const std::vector<Case> cases = {
        {{"settings"}, "Settings"},
        {{"menu", "scene"}, "Scene, Menu"},
        {{"speech", "variables", "cursor"}, "Variables, Speech, Cursor"},
    };
    for (const Case& c : cases) {
        // Each case begins with an empty engine and cleared statics, or objects left by the case
        // before could decide its result.
        Ostra::Engine::Reset();
        Kel::ResetStatics();
        log.Clear();
        auto references = RegisterManagers();
        // A name that matches none of these lines clears nothing, so a case with another manager
        // needs its own line here.
        for (const std::string& which : c.unassigned) {
            if (which == "settings") references->settingsManager = nullptr;
            if (which == "menu") references->menuManager = nullptr;
            if (which == "scene") references->sceneManager = nullptr;
            if (which == "speech") references->speechManager = nullptr;
            if (which == "variables") references->variablesManager = nullptr;
            if (which == "cursor") references->cursorManager = nullptr;
        }
        AddGameScene("Room");
        LoadAndRun("Room");
        EXPECT_TRUE(
            log.Contains(LogType::Error, "Unassigned Kel Manager(s): " + c.list +
                                             " - all Managers must be assigned in the Kel Game Editor "
                                             "window for Kel to initialise"))
            << c.list << "\n"
            << log.Dump();
        EXPECT_EQ(Ostra::FindObjectOfType<Kel::StateHandler>(), nullptr) << c.list;
    }
}

// With no template registered the engine is generated, after a warning. The comparison covers both
// the set of components and their order, so adding, removing or moving one means changing the
// expected list.
TEST_F(Startup, BuildsThePersistentEngineWithTwelveComponentsInOrder) {
    RegisterManagers();
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_TRUE(log.Contains(
        LogType::Warning, "Could not locate Resources/PersistentEngine template - generating from scratch."));
    Ostra::SceneObject* engine = Kel::KickStarter::persistentEngine();
    ASSERT_NE(engine, nullptr);
    EXPECT_EQ(engine->name(), "PersistentEngine");
    EXPECT_EQ(engine->scene().name(), Ostra::SceneManager::persistentSceneName);
    std::vector<std::string> types;
    for (const auto& component : engine->components())
        if (component->TypeName() != "Ostra.Transform") types.emplace_back(component->TypeName());
    const std::vector<std::string> expected = {"Kel.Options",          "Kel.RuntimeInventory",
                                               "Kel.RuntimeVariables", "Kel.StateHandler",
                                               "Kel.SceneChanger",     "Kel.SaveSystem",
                                               "Kel.LevelStorage",     "Kel.PlayerMenus",
                                               "Kel.RuntimeLanguages", "Kel.ActionListAssetManager",
                                               "Kel.RuntimeDocuments", "Kel.RuntimeObjectives"};
    EXPECT_EQ(types, expected);
    EXPECT_EQ(Kel::KickStarter::stateHandler()->ActiveKickStarter(), Kel::KickStarter::kickStarter());
}

TEST_F(Startup, TheEngineLayerTakesItsNamesFromTheSettings) {
    // These names are held statically, so they are kept here and put back at the end. The checks
    // in between use EXPECT, which goes on after a failure, so the names are restored even then.
    const std::string product = Ostra::Application::productName();
    const std::string library = Ostra::BinaryFormatter::libraryName();
    const std::string header = Ostra::Prefs::headerName();
    RegisterManagers();
    settings->productName = "Mystery";
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_EQ(Ostra::Application::productName(), "Mystery");
    EXPECT_EQ(Ostra::BinaryFormatter::libraryName(), "Kel");
    EXPECT_EQ(Ostra::Prefs::headerName(), "Kel");
    Ostra::Application::SetProductName(product);
    Ostra::BinaryFormatter::SetLibraryName(library);
    Ostra::Prefs::SetHeaderName(header);
}

TEST_F(Startup, WithoutTheTemplateSettingNoWarningIsGiven) {
    RegisterManagers();
    settings->spawnPersistentEngineTemplate = false;
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_FALSE(log.Contains("Could not locate Resources/PersistentEngine template"));
    EXPECT_NE(Kel::KickStarter::stateHandler(), nullptr);
}

// The template holds just two components, yet the start accepts it and finds its StateHandler
// there.
TEST_F(Startup, UsesThePersistentEngineTemplate) {
    RegisterManagers();
    Ostra::Resources::AddTemplate("PersistentEngine", [](Ostra::SceneObject& root) {
        root.AddComponent<Kel::StateHandler>();
        root.AddComponent<Kel::SceneChanger>();
    });
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_FALSE(log.Contains("Could not locate"));
    ASSERT_NE(Kel::KickStarter::persistentEngine(), nullptr);
    EXPECT_EQ(Kel::KickStarter::persistentEngine()->name(), "PersistentEngine");
    EXPECT_NE(Kel::KickStarter::stateHandler(), nullptr);
}

// A second scene must not set up the persistent engine again: the same StateHandler stays, and
// there is one of it. The scene's own part does change, so the active KickStarter and the game
// engine object are those of the new scene.
TEST_F(Startup, SecondSceneOnlyRegistersItsIdentities) {
    RegisterManagers();
    AddGameScene("First");
    AddGameScene("Second", [] {
        Ostra::SceneObject* door = Ostra::SceneObject::Create("Door");
        door->SetActive(false);
        door->AddComponent<Kel::ConstantID>()->constantID = 42;
    });
    LoadAndRun("First");
    Kel::StateHandler* handler = Kel::KickStarter::stateHandler();
    ASSERT_NE(handler, nullptr);
    // Initialise would set the time scale back to 1.
    Ostra::Time::SetTimeScale(0.5f);
    LoadAndRun("Second");
    EXPECT_EQ(Kel::KickStarter::stateHandler(), handler);
    EXPECT_EQ(Ostra::FindObjectsOfType<Kel::StateHandler>().size(), 1u);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.5f);
    EXPECT_EQ(handler->ActiveKickStarter(), Kel::KickStarter::kickStarter());
    EXPECT_EQ(Kel::KickStarter::gameEngine()->scene().name(), "Second");
}

// A scene loaded beside the running one must not take over. It gets a SubScene that names it,
// while the look-up and the handler keep the first scene's KickStarter.
TEST_F(Startup, AdditiveSceneBecomesASubScene) {
    RegisterManagers();
    AddGameScene("Main");
    AddGameScene("Extra");
    LoadAndRun("Main");
    Kel::KickStarter* mainRegistry = Kel::KickStarter::kickStarter();
    log.Clear();
    Ostra::SceneManager::LoadScene("Extra", Ostra::LoadSceneMode::Additive);
    RunFrames(1);
    auto subScenes = Ostra::FindObjectsOfType<Kel::SubScene>();
    ASSERT_EQ(subScenes.size(), 1u);
    EXPECT_EQ(subScenes[0]->scene.name(), "Extra");
    EXPECT_EQ(Kel::KickStarter::kickStarter(), mainRegistry);
    EXPECT_EQ(Kel::KickStarter::stateHandler()->ActiveKickStarter(), mainRegistry);
}

// The scene is recognised by its name, as loadingSceneIs is set to Name. The start then logs a
// plain message, not an error, and makes no StateHandler.
TEST_F(Startup, LoadingSceneBypassesTheStart) {
    RegisterManagers();
    settings->useLoadingScreen = true;
    settings->loadingSceneIs = Kel::ChooseSceneBy::Name;
    settings->loadingSceneName = "Loading";
    AddGameScene("Loading");
    LoadAndRun("Loading");
    EXPECT_TRUE(log.Contains(
        LogType::Log, "Bypassing regular Kel startup because the current scene is the 'Loading' scene."));
    EXPECT_EQ(Ostra::FindObjectOfType<Kel::StateHandler>(), nullptr);
}

TEST_F(Startup, KickStarterNeedsAMultiSceneChecker) {
    RegisterManagers();
    // The scene goes into the build by hand, so that its GameEngine is given a KickStarter and
    // nothing else.
    Ostra::SceneManager::AddToBuild("Bare", [](Ostra::Scene) {
        Ostra::SceneObject::Create("GameEngine")->AddComponent<Kel::KickStarter>();
    });
    LoadAndRun("Bare");
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "A 'MultiSceneChecker' component must be attached to the GameEngine "
                             "template - please re-import Kel."));
}

// A missing camera or player is only warned about, unlike a missing manager: the StateHandler
// still exists afterwards.
TEST_F(Startup, MissingMainCameraAndPlayerAreWarnedAndStartGoesOn) {
    RegisterManagers();
    AddGameScene("Room");
    LoadAndRun("Room");
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "No MainCamera found - please organise the scene at the top of the "
                             "Scene Manager to create one."));
    EXPECT_TRUE(
        log.Contains(LogType::Warning, "No Player found - this can be assigned in the Settings Manager."));
    EXPECT_NE(Kel::KickStarter::stateHandler(), nullptr);
}

// A look-up that found nothing must not be remembered as the answer. Each case first gets null,
// then makes a camera appear in its own way and expects the next look-up to return that very
// camera.
TEST_F(Startup, AMainCameraIsFoundOnceItAppearsAfterALookUpFoundNone) {
    struct Case {
        const char* name;
        std::function<Kel::MainCamera*()> appear;
    };
    const std::vector<Case> cases = {
        {"added to an active object",
         [] { return Ostra::SceneObject::Create("Camera")->AddComponent<Kel::MainCamera>(); }},
        {"its object activated",
         [] {
             Ostra::SceneObject* object = Ostra::SceneObject::Create("Camera");
             object->SetActive(false);
             auto* camera = object->AddComponent<Kel::MainCamera>();
             // This miss comes when the component already exists, so activation alone has to make
             // it findable.
             EXPECT_EQ(Kel::KickStarter::mainCamera(), nullptr) << "an inactive camera is not found";
             object->SetActive(true);
             return camera;
         }},
        {"its object activated again",
         [] {
             Ostra::SceneObject* object = Ostra::SceneObject::Create("Camera");
             auto* camera = object->AddComponent<Kel::MainCamera>();
             object->SetActive(false);
             EXPECT_EQ(Kel::KickStarter::mainCamera(), nullptr);
             object->SetActive(true);
             return camera;
         }},
    };
    RegisterManagers();
    AddGameScene("Room");
    LoadAndRun("Room");
    for (const Case& c : cases) {
        EXPECT_EQ(Kel::KickStarter::mainCamera(), nullptr) << c.name;
        Kel::MainCamera* camera = c.appear();
        EXPECT_EQ(Kel::KickStarter::mainCamera(), camera) << c.name;
        // Removed at once, as no frame runs between the cases and the next one starts by expecting
        // null.
        Ostra::DestroyImmediate(&camera->sceneObject());
    }
}

// Shows how long a found camera is held. A second camera does not replace it, and Destroy takes
// effect only at the frame's destruction point, so the first is returned until RunFrames has
// passed that point. Then the look-up moves on to the second, and to null once that is gone too.
TEST_F(Startup, ADestroyedMainCameraIsFoundUntilItGoesThenTheNextOne) {
    RegisterManagers();
    AddGameScene("Room", [] { Ostra::SceneObject::Create("First")->AddComponent<Kel::MainCamera>(); });
    LoadAndRun("Room");
    Kel::MainCamera* first = Kel::KickStarter::mainCamera();
    ASSERT_NE(first, nullptr);
    auto* second = Ostra::SceneObject::Create("Second")->AddComponent<Kel::MainCamera>();
    EXPECT_EQ(Kel::KickStarter::mainCamera(), first) << "the found camera stays while it lives";
    Ostra::Destroy(&first->sceneObject());
    EXPECT_EQ(Kel::KickStarter::mainCamera(), first) << "found until the frame's destruction point";
    RunFrames(1);
    EXPECT_EQ(Kel::KickStarter::mainCamera(), second);
    Ostra::Destroy(&second->sceneObject());
    RunFrames(1);
    EXPECT_EQ(Kel::KickStarter::mainCamera(), nullptr);
}

// The look-ups run inside the scene's build function. The first misses; the second, straight after
// the component is added, must find it, and the same camera must be found once the scene has
// started.
TEST_F(Startup, AMainCameraMadeWhileItsSceneIsBuiltIsFoundBeforeItWakes) {
    RegisterManagers();
    Kel::MainCamera* seen = nullptr;
    AddGameScene("Room", [&seen] {
        EXPECT_EQ(Kel::KickStarter::mainCamera(), nullptr);
        Ostra::SceneObject::Create("Camera")->AddComponent<Kel::MainCamera>();
        seen = Kel::KickStarter::mainCamera();
    });
    LoadAndRun("Room");
    EXPECT_NE(seen, nullptr);
    EXPECT_EQ(Kel::KickStarter::mainCamera(), seen);
}

TEST_F(Startup, MainCameraWithoutItsTagIsWarned) {
    RegisterManagers();
    AddGameScene("Room", [] { Ostra::SceneObject::Create("Camera")->AddComponent<Kel::MainCamera>(); });
    LoadAndRun("Room");
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "The Kel MainCamera does not have the 'MainCamera' tag.  It may not be "
                             "recognised as the same MainCamera by custom scripts or third-party "
                             "assets."));
}

// Players placed in the scene

class Players : public KelTest {
protected:
    // Places one Player per id, named after it: ids {0, -1} give "Player0" and "Player-1". An
    // empty list leaves the scene without a placed player. Listeners for events of the start have
    // to be added before this call.
    void Start(const std::vector<int>& ids) {
        AddGameScene("Hall");
        buildIndex = AddGameScene("Room", [ids] {
            for (int id : ids) {
                Ostra::SceneObject* object = Ostra::SceneObject::Create("Player" + std::to_string(id));
                object->AddComponent<Kel::Player>()->id = id;
            }
        });
        LoadAndRun("Room");
    }
    int buildIndex = 0;
};

// The player with id -1 wins over the one with id 0 and gets an ID made from the scene: -2 -
// buildIndex, so -3 for a build index of 1. Starting at -2 keeps these IDs apart from -1 and from
// ids of 0 and up. The event must come once, with the new ID already set.
TEST_F(Players, PlacedPlayerWithoutSwitchingGetsASceneUniqueID) {
    RegisterManagers();
    std::vector<int> setPlayers;
    Kel::EventManager::OnSetPlayer.Add([&](Kel::Player* p) { setPlayers.push_back(p->ID()); });
    Start({0, -1});
    Kel::Player* current = Kel::KickStarter::player();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name(), "Player-1");
    EXPECT_EQ(current->ID(), -2 - buildIndex);
    EXPECT_TRUE(current->IsLocalPlayer());
    EXPECT_EQ(setPlayers, std::vector<int>{-2 - buildIndex});
}

// When scenes are referenced by name, the name's hash takes the place of the build index: -2 -
// 942243482 gives -942243484.
TEST_F(Players, SceneKeyByNameIsAStableHash) {
    RegisterManagers();
    settings->referenceScenesInSave = Kel::ChooseSceneBy::Name;
    Start({-1});
    // FNV-1a of "Room", kept to 30 bits: the same on every run, so saves stay valid.
    EXPECT_EQ(Kel::KickStarter::StableSceneNameHash("Room"), 942243482);
    ASSERT_NE(Kel::KickStarter::player(), nullptr);
    EXPECT_EQ(Kel::KickStarter::player()->ID(), -2 - 942243482);
    // A long name of bytes with the high bit set must still hash to between 0 and 2^30 - 1. The
    // lowest ID made from it is then -2 - (2^30 - 1) = -1073741825, which fits in a 32-bit int.
    const int longest = Kel::KickStarter::StableSceneNameHash(std::string(500, '\xff'));
    EXPECT_GE(longest, 0);
    EXPECT_LT(longest, 1 << 30);
}

// Without an id of -1 in the scene, the player with id 0 is taken and keeps ID 0. Player 3 is
// placed first, so being first does not decide.
TEST_F(Players, PlayerZeroIsAdoptedWhenNoPlacedPlayer) {
    RegisterManagers();
    Start({3, 0});
    ASSERT_NE(Kel::KickStarter::player(), nullptr);
    EXPECT_EQ(Kel::KickStarter::player()->ID(), 0);
}

// The same placed player would become current without switching. With switching allowed it is only
// reported, and there is no current player.
TEST_F(Players, SwitchingNeverAdoptsPlacedPlayers) {
    RegisterManagers();
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    Start({-1});
    EXPECT_TRUE(log.Contains(LogType::Warning,
                             "Local Player Player-1 found in scene Room. This is not allowed when "
                             "Player Switching is enabled - in this mode, Players can only be "
                             "spawned in."));
    EXPECT_EQ(Kel::KickStarter::player(), nullptr);
}

// No player is placed, so the default one is spawned. It takes the template's name and ID 0, not
// the 7 stored in the template, and raises the spawn event once.
TEST_F(Players, DefaultPlayerIsSpawnedFromItsTemplate) {
    RegisterManagers();
    settings->player = Ostra::Resources::AddTemplate(
        "Hero", [](Ostra::SceneObject& root) { root.AddComponent<Kel::Player>()->id = 7; });
    std::vector<Kel::Player*> spawned;
    Kel::EventManager::OnPlayerSpawn.Add([&](Kel::Player* p) { spawned.push_back(p); });
    Start({});
    Kel::Player* current = Kel::KickStarter::player();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->name(), "Hero");
    EXPECT_EQ(current->ID(), 0);
    EXPECT_TRUE(log.Contains(LogType::Log, "Spawned instance of Player 'Hero'."));
    EXPECT_EQ(spawned.size(), 1u);
}

// The two calls raise nothing for different reasons: the first changes nothing, while the second
// does clear the current player, as the last check shows.
TEST_F(Players, SettingTheSamePlayerOrNothingRaisesNoEvent) {
    RegisterManagers();
    Start({0});
    int raised = 0;
    Kel::EventManager::OnSetPlayer.Add([&](Kel::Player*) { ++raised; });
    Kel::KickStarter::SetPlayer(Kel::KickStarter::player());
    Kel::KickStarter::SetPlayer(nullptr);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(Kel::KickStarter::player(), nullptr);
}

// The order in a restart matters: the overlay has to be set before OnRestartGame is raised, and
// the player is gone when OnRestart returns, with no frame run in between.
TEST_F(Players, RestartBlacksOutThenDestroysThePlayer) {
    RegisterManagers();
    AddGameScene("Room", [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Kel::MainCamera>();
        Ostra::SceneObject::Create("Hero")->AddComponent<Kel::Player>();
    });
    LoadAndRun("Room");
    // Stays -1 if the event is not raised, so that failure differs from a wrong frame count.
    int overlayWhenRestarted = -1;
    Kel::EventManager::OnRestartGame.Add(
        [&] { overlayWhenRestarted = Kel::KickStarter::mainCamera()->overlayFrames; });
    Kel::Player* hero = Kel::KickStarter::player();
    ASSERT_NE(hero, nullptr);
    Ostra::Ref<Kel::Player> heroRef(hero);
    Kel::KickStarter::OnRestart(true);
    EXPECT_EQ(overlayWhenRestarted, 6);
    EXPECT_FALSE(heroRef);
}

// The first call comes before anything is loaded and must only warn. The events have a fixed place
// around the switch: off is raised while the handler is still enabled, on after it is enabled
// again. The recorded strings show which side of the switch each listener saw.
TEST_F(Startup, TurningTheFrameworkOffAndOn) {
    Kel::KickStarter::TurnOffKel();
    EXPECT_TRUE(log.Contains(LogType::Warning, "Cannot turn Kel off because it is not on!"));
    RegisterManagers();
    AddGameScene("Room");
    LoadAndRun("Room");
    std::vector<std::string> events;
    Kel::EventManager::OnManuallyTurnKelOff.Add([&] {
        events.push_back(Kel::KickStarter::stateHandler()->IsKelEnabled() ? "off-while-on" : "off-after");
    });
    Kel::EventManager::OnManuallyTurnKelOn.Add([&] {
        events.push_back(Kel::KickStarter::stateHandler()->IsKelEnabled() ? "on-after" : "on-before");
    });
    Kel::KickStarter::TurnOffKel();
    EXPECT_FALSE(Kel::KickStarter::stateHandler()->IsInGameplay());
    Kel::KickStarter::TurnOnKel();
    EXPECT_EQ(events, (std::vector<std::string>{"off-while-on", "on-after"}));
    EXPECT_TRUE(log.Contains(LogType::Log, "Kel has been turned off."));
    EXPECT_TRUE(log.Contains(LogType::Log, "Kel has been turned on."));
}

} // namespace
} // namespace KelTest
