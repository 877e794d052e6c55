#include "samples/SampleGame.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/ActionsManager.h"
#include "cameras/MainCamera.h"
#include "characters/NPC.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneEngine.h"
#include "core/SceneManager.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/VariablesManager.h"
#include "interaction/CursorManager.h"
#include "menus/MenuManager.h"
#include "persistence/PlayerStart.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "samples/SampleActions.h"
#include "speech/Dialog.h"
#include "speech/SpeechManager.h"

#include <memory>
#include <string>

namespace Samples {

namespace {

// A clock on the wall of the sample room: a character the state handler drives each frame,
// ticking once a second of game time.
class WallClock : public Kel::NPC {
public:
    void _Update() override {
        elapsed += Ostra::Time::deltaTime();
        if (elapsed < 1.0f) return;
        elapsed -= 1.0f;
        ++seconds;
        Kel::KelDebug::Log("Tick " + std::to_string(seconds) + " at frame " +
                               std::to_string(Ostra::Time::frameCount()),
                           this);
    }

private:
    float elapsed = 0.0f;
    int seconds = 0;
};

// Reports the framework's scene start.
class StartReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnStartScene.Add([this] { ReportStart(); }, this);
        Kel::EventManager::OnEnterGameState.Add(
            [](Kel::GameState state) {
                Kel::KelDebug::Log("Game state is now " + std::to_string(static_cast<int>(state)) + ".");
            },
            this);
        Kel::EventManager::OnBeginActionList.Add(
            [](Kel::ActionList* list, Kel::ActionListAsset*, int, bool) {
                Kel::KelDebug::Log("The list '" + list->name() + "' starts.");
            },
            this);
        Kel::EventManager::OnEndActionList.Add(
            [](Kel::ActionList* list, Kel::ActionListAsset*, bool) {
                Kel::KelDebug::Log("The list '" + list->name() + "' ends.");
            },
            this);
    }
    void OnDisable() override {
        Kel::EventManager::OnStartScene.RemoveOwner(this);
        Kel::EventManager::OnEnterGameState.RemoveOwner(this);
        Kel::EventManager::OnBeginActionList.RemoveOwner(this);
        Kel::EventManager::OnEndActionList.RemoveOwner(this);
    }

private:
    void ReportStart() {
        Kel::Player* player = Kel::KickStarter::player();
        Kel::KelDebug::Log("The sample room is open; the player is " +
                               (player != nullptr ? "'" + player->name() + "'" : std::string("missing")) +
                               ".",
                           this);
    }
};

std::shared_ptr<Kel::Action> Say(const std::string& text) {
    auto action = std::static_pointer_cast<SampleLog>(Kel::Action::CreateNew("SampleLog"));
    action->text = text;
    return action;
}

std::shared_ptr<Kel::Action> Pause(float seconds) {
    auto action = std::static_pointer_cast<SampleWait>(Kel::Action::CreateNew("SampleWait"));
    action->seconds = seconds;
    return action;
}

Kel::ActionEnd JumpTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

// The arrival cutscene: the detective steps in, then the clock and the rain go on side by side.
Kel::Cutscene* MakeArrivalCutscene() {
    auto* cutscene = Ostra::SceneObject::Create("ArrivalCutscene")->AddComponent<Kel::Cutscene>();
    auto split = Kel::Action::CreateNew("SampleSplit");
    split->SetOutputs({JumpTo(2), JumpTo(4)});
    auto chime = Say("The clock chimes.");
    chime->SetOutput(Kel::ActionEnd(true));
    cutscene->actions = {Say("The detective steps in out of the rain."),
                         split,
                         Pause(1.0f),
                         chime,
                         Pause(0.5f),
                         Say("Rain taps on the window."),
                         Pause(1.0f),
                         Say("The detective shakes off the coat.")};
    return cutscene;
}

// A doorbell by the door: it answers clicks and typing, so scripted input shows in the log.
class Doorbell : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        if (Ostra::Input::GetMouseButtonDown(0)) {
            const Ostra::Vector3 p = Ostra::Input::mousePosition();
            Ostra::Debug::Log("The doorbell rings (click at " + std::to_string(static_cast<int>(p.x)) + ", " +
                                  std::to_string(static_cast<int>(p.y)) + ").",
                              this);
        }
        if (!Ostra::Input::inputString().empty())
            Ostra::Debug::Log("Someone types '" + Ostra::Input::inputString() + "' on the door pad.", this);
    }
};

void BuildSampleRoom(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();

    Ostra::SceneObject* door = Ostra::SceneObject::Create("EntranceDoor");
    door->transform().SetPosition(Ostra::Vector3(-2.0f, 0.0f, 1.0f));
    engine->GetComponent<Kel::SceneSettings>()->defaultPlayerStart = door->AddComponent<Kel::PlayerStart>();

    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    camera->AddComponent<Kel::MainCamera>();

    Ostra::SceneObject* player = Ostra::SceneObject::Create("Detective");
    player->AddComponent<Kel::Player>();

    Ostra::SceneObject* clock = Ostra::SceneObject::Create("WallClock");
    clock->transform().SetPosition(Ostra::Vector3(0.0f, 2.0f, 5.0f));
    clock->AddComponent<WallClock>();
    Ostra::SceneObject::Create("Doorbell")->AddComponent<Doorbell>();
    Ostra::SceneObject::Create("StartReporter")->AddComponent<StartReporter>();
    engine->GetComponent<Kel::SceneSettings>()->cutsceneOnStart = MakeArrivalCutscene();
}

void RegisterManagers() {
    auto references = std::make_shared<Kel::References>();
    references->sceneManager = std::make_shared<Kel::SceneManager>();
    auto settings = std::make_shared<Kel::SettingsManager>();
    settings->saveFileName = "KelSample";
    // The sample builds its persistent engine object from the twelve components.
    settings->spawnPersistentEngineTemplate = false;
    references->settingsManager = settings;
    auto actions = std::make_shared<Kel::ActionsManager>();
    actions->AllActions = {Kel::ActionType("SampleLog", SampleLog()),
                           Kel::ActionType("SampleWait", SampleWait()),
                           Kel::ActionType("SampleSplit", SampleSplit())};
    references->actionsManager = actions;
    references->variablesManager = std::make_shared<Kel::VariablesManager>();
    references->inventoryManager = std::make_shared<Kel::InventoryManager>();
    references->speechManager = std::make_shared<Kel::SpeechManager>();
    references->cursorManager = std::make_shared<Kel::CursorManager>();
    references->menuManager = std::make_shared<Kel::MenuManager>();
    Ostra::Resources::Add("References", references);
}

} // namespace

void RegisterSampleGame() {
    RegisterManagers();
    Ostra::SceneManager::AddToBuild("SampleRoom", BuildSampleRoom);
}

} // namespace Samples
