/*
 * Checks the game state that the StateHandler derives from pauses, menus, cutscenes, action lists
 * and conversations, and what follows from it: announced changes, time scale, audio pause and
 * character updates. The state is worked out when gameState() is asked, while changes are
 * announced at a frame's end, so a test has to run a frame before it reads them. StartScene loads
 * the usual scene and begins recording changes after the load. Tests of the start itself build
 * their own scene, since they need listeners or scripts in place earlier.
 */
#include "tests/support/kel/KelFixture.h"

#include "actionlists/Action.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/RuntimeActionList.h"
#include "cameras/MainCamera.h"
#include "characters/Char.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/MainData.h"
#include "platform/AudioListener.h"
#include "platform/GUI.h"
#include "platform/Input.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::GameState;

// Runs a function when the scene starts, after the framework's own start.
class OnStart : public Ostra::ScriptBehaviour {
public:
    // The action has to be set while the scene is built; one set after Start has run is not
    // called.
    void Start() override {
        if (action) action();
    }
    std::function<void()> action;
};

// Runs a function in every frame step, once per frame.
class OnUpdate : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        if (action) action();
    }
    std::function<void()> action;
};

// Counts the calls the state handler makes.
template <class Base> class Counting : public Base {
public:
    // The overrides do not call Base, so the character's own update work does not run and the
    // counters show the calls alone.
    void _Update() override { ++updates; }
    void _LateUpdate() override { ++lateUpdates; }
    void _FixedUpdate() override { ++fixedUpdates; }
    int updates = 0;
    int lateUpdates = 0;
    int fixedUpdates = 0;
};

class States : public KelTest {
protected:
    // extra runs while the scene is built, after the camera, conversation and action list exist.
    // The listeners are added after the load, so changes holds nothing from the start itself.
    void StartScene(std::function<void()> extra = {}) {
        RegisterManagers();
        // The scene starts uncovered, so that no black-out frames put it in a cutscene.
        settings->blackOutWhenInitialising = false;
        AddGameScene("Room", [extra] {
            Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
            camera->SetTag("MainCamera");
            camera->AddComponent<Kel::MainCamera>();
            Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
            Ostra::SceneObject::Create("Cutscene")->AddComponent<Kel::ActionList>();
            if (extra) extra();
        });
        LoadAndRun("Room");
        handler = Kel::KickStarter::stateHandler();
        ASSERT_NE(handler, nullptr);
        Kel::EventManager::OnExitGameState.Add(
            [this](GameState s) { changes.push_back("Exit " + std::string(Kel::GameStateName(s))); });
        Kel::EventManager::OnEnterGameState.Add(
            [this](GameState s) { changes.push_back("Enter " + std::string(Kel::GameStateName(s))); });
    }

    Kel::StateHandler* handler = nullptr;
    std::vector<std::string> changes;
};

// Each row gives the conditions that hold and the state they must produce. A scripted pause beats
// everything. A pause menu comes next, ahead of a scripted cutscene, unless a blocking list may
// unfreeze pause menus: then the state is Cutscene. A blocking list, a walk to a hotspot, a forced
// overlay or a scripted cutscene gives Cutscene, a conversation alone gives DialogOptions, and
// nothing gives Normal.
TEST_F(States, PrecedenceOfTheDerivedState) {
    struct Case {
        const char* name;
        bool scriptedPause, pauseMenu, cutscene, overlay, preInteraction, blocking, unfrozen, conversation;
        GameState expected;
    };
    const std::vector<Case> cases = {
        {"nothing", false, false, false, false, false, false, false, false, GameState::Normal},
        {"conversation", false, false, false, false, false, false, false, true, GameState::DialogOptions},
        {"blocking list over conversation", false, false, false, false, false, true, false, true,
         GameState::Cutscene},
        {"walking to a hotspot", false, false, false, false, true, false, false, false, GameState::Cutscene},
        {"forced overlay", false, false, false, true, false, false, false, false, GameState::Cutscene},
        {"scripted cutscene", false, false, true, false, false, false, false, true, GameState::Cutscene},
        {"pause menu", false, true, true, false, false, false, false, false, GameState::Paused},
        {"pause menu over frozen blocking list", false, true, false, false, false, true, false, false,
         GameState::Paused},
        {"pause menu over unfrozen blocking list", false, true, false, false, false, true, true, false,
         GameState::Cutscene},
        {"scripted pause over everything", true, true, true, true, true, true, true, true, GameState::Paused},
        {"scripted pause over conversation", true, false, false, false, false, false, false, true,
         GameState::Paused},
    };
    StartScene();
    auto menu = std::make_shared<Kel::Menu>();
    menu->pauseWhenEnabled = true;
    Kel::KickStarter::playerMenus()->menus.push_back(menu);
    Kel::ActionList* list = Ostra::FindObjectOfType<Kel::ActionList>();
    // Only a run of an asset started while paused may unfreeze pause menus.
    Kel::ActionListAsset asset("Pause");
    // Every condition is set or cleared in every pass, so no case inherits from the one before. No
    // frame runs in the loop, so gameState() has to follow the conditions at once.
    for (const Case& c : cases) {
        handler->SetEnforcePauseMode(c.scriptedPause);
        if (c.pauseMenu)
            menu->TurnOn();
        else
            menu->TurnOff();
        handler->SetEnforceCutsceneMode(c.cutscene);
        Kel::KickStarter::mainCamera()->overlayFrames = c.overlay ? 1 : 0;
        Kel::KickStarter::playerInteraction()->inPreInteractionCutscene = c.preInteraction;
        auto& active = Kel::KickStarter::actionListManager()->activeLists;
        // The records point to the local asset. The last case has no blocking list, so activeLists
        // is empty again before the asset goes out of scope.
        active.clear();
        asset.unfreezePauseMenus = c.unfrozen;
        if (c.blocking) {
            auto record = std::make_shared<Kel::ActiveList>(list, false, 0);
            record->actionListAsset = &asset;
            record->gamePausedWhenStarted = true;
            active.push_back(record);
        }
        Kel::KickStarter::playerInput()->activeConversation =
            c.conversation ? Ostra::FindObjectOfType<Kel::Conversation>() : nullptr;
        EXPECT_EQ(handler->gameState(), c.expected) << c.name;
    }
}

// A conversation ends gameplay unless the setting allows it, and the answer changes as soon as the
// setting does. Switching Kel off outranks both: there is no gameplay, and a scripted pause does
// not count as paused.
TEST_F(States, GameplayDuringConversationsFollowsTheSetting) {
    StartScene();
    Kel::KickStarter::playerInput()->activeConversation = Ostra::FindObjectOfType<Kel::Conversation>();
    EXPECT_FALSE(handler->IsInGameplay());
    settings->allowGameplayDuringConversations = true;
    EXPECT_TRUE(handler->IsInGameplay());
    handler->SetKelState(false);
    EXPECT_FALSE(handler->IsInGameplay());
    handler->SetEnforcePauseMode(true);
    EXPECT_FALSE(handler->IsPaused());
}

// Three frames in the same state give one pair of events, not three.
TEST_F(States, ChangesAreAnnouncedOnceExitThenEnter) {
    StartScene();
    RunFrames(2);
    EXPECT_TRUE(changes.empty());
    handler->SetEnforceCutsceneMode(true);
    RunFrames(3);
    EXPECT_EQ(changes, (std::vector<std::string>{"Exit Normal", "Enter Cutscene"}));
    changes.clear();
    handler->SetEnforceCutsceneMode(false);
    RunFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Exit Cutscene", "Enter Normal"}));
}

// A list makes a cutscene from the call that starts it to the call that ends it, for a scene list
// and an asset run alike. Announcements go by the state at the frame's end, so both cutscenes
// inside this single frame pass unannounced.
TEST_F(States, AListStartedAndEndedInOneFrameMakesACutsceneOnlyWhileItRuns) {
    StartScene();
    Kel::ActionList* list = Ostra::FindObjectOfType<Kel::ActionList>();
    list->actions = {std::make_shared<Kel::Action>()};
    Kel::ActionListAsset asset("Door");
    asset.actions = {std::make_shared<Kel::Action>()};
    std::vector<GameState> seen;
    auto* driver = Ostra::SceneObject::Create("Driver")->AddComponent<OnUpdate>();
    driver->action = [&] {
        list->Interact();
        seen.push_back(handler->gameState());
        list->Kill();
        seen.push_back(handler->gameState());
        Kel::RuntimeActionList* run = Kel::KelGame::RunActionListAsset(&asset, nullptr, 0, false, true);
        seen.push_back(handler->gameState());
        run->Kill();
        seen.push_back(handler->gameState());
    };
    RunFrames(1);
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::Cutscene, GameState::Normal, GameState::Cutscene,
                                            GameState::Normal}));
    EXPECT_TRUE(changes.empty()) << "the frame's end saw no change";

    // Started in a frame, it ends at that frame's end: the change is announced there and undone next.
    driver->action = [&] { list->Interact(); };
    RunFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Exit Normal", "Enter Cutscene"}));
    EXPECT_EQ(handler->gameState(), GameState::Normal);
    // Without this the list would start again in the next frame, and the return to Normal would
    // not be announced.
    driver->action = nullptr;
    RunFrames(1);
    EXPECT_EQ(changes,
              (std::vector<std::string>{"Exit Normal", "Enter Cutscene", "Exit Cutscene", "Enter Normal"}));
}

TEST_F(States, TheStartingStateIsNotAnnounced) {
    // The forced overlay makes the scene start in Cutscene.
    RegisterManagers();
    std::vector<std::string> seen;
    // Added before the load, so that an event raised during the start would be caught.
    Kel::EventManager::OnEnterGameState.Add([&](GameState) { seen.push_back("enter"); });
    AddGameScene("Room", [] {
        Ostra::SceneObject* camera = Ostra::SceneObject::Create("Camera");
        camera->SetTag("MainCamera");
        // Five frames of overlay outlast the three that run, so the scene is still in Cutscene
        // when checked.
        camera->AddComponent<Kel::MainCamera>()->overlayFrames = 5;
    });
    LoadAndRun("Room", 3);
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), GameState::Cutscene);
    EXPECT_TRUE(seen.empty());
}

// While switched off the handler announces nothing but keeps the last state it announced from.
// Once on, it goes from Normal to Cutscene in one pair of events, however many frames went by.
TEST_F(States, SwitchedOffChangesAreAnnouncedWhenSwitchedOn) {
    StartScene();
    handler->SetKelState(false);
    handler->SetEnforceCutsceneMode(true);
    RunFrames(2);
    EXPECT_TRUE(changes.empty());
    handler->SetKelState(true);
    RunFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Exit Normal", "Enter Cutscene"}));
}

// A pause asked for during the scene's start is not applied in the first frame: the time scale
// stays 1 and audio runs. The next frame applies both.
TEST_F(States, PauseOnTheFirstFrameWaitsOneFrame) {
    RegisterManagers();
    AddGameScene("Room", [] {
        Ostra::SceneObject::Create("Pauser")->AddComponent<OnStart>()->action = [] {
            Kel::KickStarter::stateHandler()->SetEnforcePauseMode(true);
        };
    });
    LoadAndRun("Room", 1);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Ostra::AudioListener::pause());
    RunFrames(1);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.0f);
    EXPECT_TRUE(Ostra::AudioListener::pause());
}

// Begins like the test above, then reports by hand that the pause was left. The scripted pause
// flag stays set, so time still running two frames later shows that the waiting pause itself was
// dropped.
TEST_F(States, EnteringAnotherStateCancelsThePendingPause) {
    RegisterManagers();
    AddGameScene("Room", [] {
        Ostra::SceneObject::Create("Pauser")->AddComponent<OnStart>()->action = [] {
            Kel::KickStarter::stateHandler()->SetEnforcePauseMode(true);
        };
    });
    LoadAndRun("Room", 1);
    Kel::KickStarter::eventManager()->Call_OnChangeGameState(GameState::Paused, GameState::Normal);
    RunFrames(2);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 1.0f);
}

// Past the first frame there is no such wait: one frame is enough to stop time.
TEST_F(States, PauseLaterStopsTimeAtOnce) {
    StartScene();
    RunFrames(1);
    handler->SetEnforcePauseMode(true);
    RunFrames(1);
    EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), 0.0f);
}

// Leaving a pause restores only what was stopped. At time scale 0 the scale is taken from
// playerInput, 0.75, and audio resumes; at 0.5 time was already running, so the scale and the
// audio pause are left as they were.
TEST_F(States, LeavingAPauseRestoresTheInputTimeScale) {
    struct Case {
        float timeScale;
        float expected;
    };
    StartScene();
    Kel::KickStarter::playerInput()->timeScale = 0.75f;
    for (const Case& c : std::vector<Case>{{0.5f, 0.5f}, {0.0f, 0.75f}}) {
        Ostra::Time::SetTimeScale(c.timeScale);
        Ostra::AudioListener::SetPause(true);
        Kel::KickStarter::eventManager()->Call_OnChangeGameState(GameState::Paused, GameState::Cutscene);
        EXPECT_FLOAT_EQ(Ostra::Time::timeScale(), c.expected) << c.timeScale;
        EXPECT_EQ(Ostra::AudioListener::pause(), c.timeScale > 0.0f) << c.timeScale;
    }
}

// An end is announced with no beginning before it, since no frame ran while the flag was set.
TEST_F(States, SceneStartClearsTheScriptedCutscene) {
    StartScene();
    handler->SetEnforceCutsceneMode(true);
    Kel::KickStarter::eventManager()->Call_OnInitialiseScene();
    EXPECT_FALSE(handler->EnforceCutsceneMode());
    // The state seen is taken before the flag is cleared, so the cutscene is announced as ending.
    RunFrames(1);
    EXPECT_EQ(changes, (std::vector<std::string>{"Exit Cutscene", "Enter Normal"}));
}

TEST_F(States, PlayerSystemOffLeavesOutOnlyThePlayer) {
    StartScene([] {
        Ostra::SceneObject::Create("Hero")->AddComponent<Counting<Kel::Player>>();
        Ostra::SceneObject::Create("Guard")->AddComponent<Counting<Kel::NPC>>();
    });
    auto* hero = Ostra::FindObjectOfType<Counting<Kel::Player>>();
    auto* guard = Ostra::FindObjectOfType<Counting<Kel::NPC>>();
    handler->SetPlayerSystem(false);
    // Updates from before the switch must not count against the player. The guard's counters are
    // kept, which is why its checks are lower bounds.
    hero->updates = hero->lateUpdates = hero->fixedUpdates = 0;
    RunFrames(3, 0.02f);
    EXPECT_EQ(hero->updates + hero->lateUpdates + hero->fixedUpdates, 0);
    EXPECT_GE(guard->updates, 3);
    EXPECT_GE(guard->lateUpdates, 3);
    EXPECT_GE(guard->fixedUpdates, 1);
}

// B is made before A, so the expected order follows registration and not the name. The order
// pointer has to be set before a frame runs, as _Update writes through it.
TEST_F(States, CharactersUpdateInRegistrationOrderAndDeadOnesArePassedOver) {
    std::vector<std::string> order;
    struct Named : public Kel::NPC {
        void _Update() override { order->push_back(name()); }
        std::vector<std::string>* order = nullptr;
    };
    StartScene();
    auto* b = Ostra::SceneObject::Create("B")->AddComponent<Named>();
    auto* a = Ostra::SceneObject::Create("A")->AddComponent<Named>();
    a->order = b->order = &order;
    // A disabled character registered by hand is not unregistered when destroyed.
    auto* ghost = Ostra::SceneObject::Create("Ghost")->AddComponent<Named>();
    ghost->order = &order;
    ghost->SetEnabled(false);
    handler->Register(static_cast<Kel::Char*>(ghost));
    Ostra::DestroyImmediate(&ghost->sceneObject());
    RunFrames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"B", "A"}));
}

// However often the hotspot is registered, the event and the handler's list must see it once. The
// second Unregister finds nothing to remove and raises nothing.
TEST_F(States, RegisteringAHotspotTwiceRaisesOnce) {
    StartScene();
    int registered = 0, unregistered = 0;
    Kel::EventManager::OnRegisterHotspot.Add([&](Kel::Hotspot*) { ++registered; });
    Kel::EventManager::OnUnregisterHotspot.Add([&](Kel::Hotspot*) { ++unregistered; });
    auto* hotspot = Ostra::SceneObject::Create("Door")->AddComponent<Kel::Hotspot>();
    handler->Register(hotspot);
    handler->Register(hotspot);
    EXPECT_EQ(registered, 1);
    EXPECT_EQ(handler->Hotspots().size(), 1u);
    handler->Unregister(hotspot);
    handler->Unregister(hotspot);
    EXPECT_EQ(unregistered, 1);
}

TEST_F(States, GlobalStartRunsOncePerRun) {
    StartScene();
    // The scene start already ran it; without a start list it answers false.
    EXPECT_FALSE(handler->PlayGlobalOnStart());
    handler->CanGlobalOnStart();
    EXPECT_FALSE(handler->PlayGlobalOnStart());
}

// Global start is judged here by its side effect: it lifts the audio pause, except in a paused
// game. CanGlobalOnStart is called in each pass because the scene start has already used up the
// one run.
TEST_F(States, GlobalStartUnpausesAudioUnlessTheGameIsPaused) {
    StartScene();
    for (const bool paused : {false, true}) {
        handler->SetEnforcePauseMode(paused);
        Ostra::AudioListener::SetPause(true);
        handler->CanGlobalOnStart();
        handler->PlayGlobalOnStart();
        EXPECT_EQ(Ostra::AudioListener::pause(), paused) << (paused ? "paused" : "in play");
    }
}

// With a hardware cursor the selected item's count is drawn as a label at the pointer, but not for
// a single item: 3 gives the label "3", 1 gives none. With a software cursor the label is absent
// even for 3.
TEST_F(States, AHardwareCursorLeavesTheSelectedItemsCountToTheInventory) {
    struct Case {
        std::string name;
        Kel::CursorRendering rendering;
        int count;
        bool drawn;
    };
    const std::vector<Case> cases = {
        {"hardware cursor, three carried", Kel::CursorRendering::Hardware, 3, true},
        {"hardware cursor, one carried", Kel::CursorRendering::Hardware, 1, false},
        {"software cursor", Kel::CursorRendering::Software, 3, false},
    };
    Ostra::Screen::SetSize(800, 600);
    // The drawing passes run once the GUI module exists.
    Ostra::GUI::DrawList();
    StartScene();
    auto coin = std::make_shared<Kel::InvItem>(3);
    coin->canCarryMultiple = true;
    coin->maxCount = 10;
    // The instances below refer to the item by its ID, 3, so it has to be in the manager first.
    Kel::KickStarter::inventoryManager()->items.push_back(coin);
    const auto cursorManager = Kel::KickStarter::cursorManager();
    Ostra::InputDriver::SetMousePosition(Ostra::Vector2(400.0f, 300.0f));
    for (const Case& c : cases) {
        cursorManager->cursorRendering = c.rendering;
        Kel::KickStarter::runtimeInventory()->SelectItem(std::make_shared<Kel::InvInstance>(3, c.count));
        RunFrames(1);
        const auto& list = Ostra::GUI::DrawList();
        const auto label = std::find_if(list.begin(), list.end(), [&](const Ostra::GUIDrawRecord& record) {
            return record.kind == Ostra::GUIDrawKind::Label && record.text == std::to_string(c.count);
        });
        // This is an ASSERT because the checks below read through label, which must not be the end
        // of the list.
        ASSERT_EQ(label != list.end(), c.drawn) << c.name;
        if (c.drawn) {
            EXPECT_EQ(label->rect, Kel::KelGame::GUIBox(Ostra::Vector2(400.0f, 300.0f), 0.06f))
                << c.name << ": at the pointer";
            EXPECT_EQ(label->textColor, Ostra::Color::white()) << c.name;
        }
    }
}

// Saves, loads a fresh record and saves again. The record holds switches as "is off" flags, so the
// fresh one turns the cursor back on, and its menuIsOff comes through to the second save. Loading
// does not touch the draggables: switched off beforehand, they are still off afterwards.
TEST_F(States, SwitchesGoIntoTheMainRecordButNotTheDraggables) {
    StartScene();
    handler->SetCursorSystem(false);
    handler->SetPlayerSystem(false);
    handler->SetDraggableSystem(false);
    Kel::MainData data;
    handler->SaveMainData(data);
    EXPECT_TRUE(data.cursorIsOff);
    EXPECT_TRUE(data.playerIsOff);
    EXPECT_FALSE(data.inputIsOff);
    Kel::MainData restored;
    restored.menuIsOff = true;
    handler->LoadMainData(restored);
    EXPECT_FALSE(handler->CanInteractWithDraggables());
    Kel::MainData again;
    handler->SaveMainData(again);
    EXPECT_TRUE(again.menuIsOff);
    EXPECT_FALSE(again.cursorIsOff);
}

} // namespace
} // namespace KelTest
