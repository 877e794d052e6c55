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
#include "core/SceneManager.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/VariablesManager.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "menus/MenuManager.h"
#include "persistence/Options.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"
#include "samples/SampleActions.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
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
        if (Ostra::SceneObject* engine = Kel::KickStarter::persistentEngine()) {
            std::string parts;
            for (const auto& component : engine->components()) {
                if (dynamic_cast<Ostra::Transform*>(component.get()) != nullptr) continue;
                parts += (parts.empty() ? "" : ", ") + std::string(component->TypeName());
            }
            Kel::KelDebug::Log("'" + engine->name() + "' carries " + parts + ".", this);
        }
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

std::shared_ptr<Kel::Action> Speak(const std::string& text) {
    auto action = std::static_pointer_cast<SampleSpeak>(Kel::Action::CreateNew("SampleSpeak"));
    action->text = text;
    return action;
}

std::shared_ptr<Kel::Action> GiveItem(int itemID, int amount) {
    auto action = std::static_pointer_cast<SampleInventoryAdd>(Kel::Action::CreateNew("SampleInventoryAdd"));
    action->itemID = itemID;
    action->amount = amount;
    return action;
}

std::shared_ptr<Kel::Action> UseItemOn(int itemID, int otherItemID) {
    auto action =
        std::static_pointer_cast<SampleInventoryCombine>(Kel::Action::CreateNew("SampleInventoryCombine"));
    action->itemID = itemID;
    action->otherItemID = otherItemID;
    return action;
}

std::shared_ptr<Kel::Action> Craft(int recipeID) {
    auto action = std::static_pointer_cast<SampleCraft>(Kel::Action::CreateNew("SampleCraft"));
    action->recipeID = recipeID;
    return action;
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
                         Say("The detective shakes off the coat."),
                         GiveItem(2, 1),
                         GiveItem(3, 2),
                         UseItemOn(3, 1),
                         Craft(0),
                         Say("The desk lamp is lit.")};
    return cutscene;
}

// Reports what happens to the detective's pockets.
class InventoryReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnInventoryAdd.Add(
            [this](Kel::InvItem* item, int amount) {
                Report("+" + std::to_string(amount) + " " + item->label);
            },
            this);
        Kel::EventManager::OnInventoryRemove.Add(
            [this](Kel::InvItem* item, int amount) {
                Report("-" + std::to_string(amount) + " " + item->label);
            },
            this);
        Kel::EventManager::OnInventoryCombine.Add(
            [this](Kel::InvItem* a, Kel::InvItem* b) { Report(a->label + " used on " + b->label); }, this);
        Kel::EventManager::OnCraftingSucceed.Add(
            [this](Kel::Recipe* recipe) { Report("crafted " + recipe->label); }, this);
    }
    void OnDisable() override {
        Kel::EventManager::OnInventoryAdd.RemoveOwner(this);
        Kel::EventManager::OnInventoryRemove.RemoveOwner(this);
        Kel::EventManager::OnInventoryCombine.RemoveOwner(this);
        Kel::EventManager::OnCraftingSucceed.RemoveOwner(this);
    }

    void Start() override {
        std::string carried;
        if (Kel::RuntimeInventory* inventory = Kel::KickStarter::runtimeInventory())
            for (const auto& stack : inventory->PlayerInvCollection().InvInstances())
                if (Kel::InvInstance::IsValid(stack))
                    carried += (carried.empty() ? "" : ", ") + stack->GetInvItem()->label + " x" +
                               std::to_string(stack->Count());
        Report("starts with " + carried);
    }

private:
    void Report(const std::string& change) { Kel::KelDebug::Log("Inventory: " + change, this); }
};

// Reports which hotspot the cursor is over and which one the player interacts with.
class HotspotReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnHotspotSelect.Add(
            [](Kel::Hotspot* hotspot) {
                Kel::KelDebug::Log("Hotspot '" + hotspot->name() + "' is selected.");
            },
            this);
        Kel::EventManager::OnHotspotInteract.Add(
            [](Kel::Hotspot* hotspot, Kel::Button*) {
                Kel::KelDebug::Log("OnHotspotInteract: '" + hotspot->name() + "'.");
            },
            this);
    }
    void OnDisable() override {
        Kel::EventManager::OnHotspotSelect.RemoveOwner(this);
        Kel::EventManager::OnHotspotInteract.RemoveOwner(this);
    }
};

// Prints each subtitle as the player reads it, its speaker first, when it shows and when it goes.
class SubtitleReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnStartSpeech_Alt.Add([this](Kel::Speech* line) { Report("Subtitle: ", *line); },
                                                 this);
        Kel::EventManager::OnStopSpeech_Alt.Add(
            [this](Kel::Speech* line) { Report("Subtitle ends: ", *line); }, this);
    }
    void OnDisable() override {
        Kel::EventManager::OnStartSpeech_Alt.RemoveOwner(this);
        Kel::EventManager::OnStopSpeech_Alt.RemoveOwner(this);
    }

private:
    void Report(const std::string& what, const Kel::Speech& line) {
        const std::string speaker = line.GetSpeaker(Kel::Options::GetLanguage());
        Kel::KelDebug::Log(what + (speaker.empty() ? "" : speaker + ": ") + line.FullText(), this);
    }
};

// The desk drawer in the middle of the view: using it hands the detective the brass key, about
// which the detective has a word to say.
void MakeDeskDrawer() {
    Ostra::SceneObject* drawer = Ostra::SceneObject::Create("DeskDrawer");
    drawer->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, 0.0f));
    drawer->AddComponent<Ostra::BoxCollider>();
    auto* open = Ostra::SceneObject::Create("OpenDrawer")->AddComponent<Kel::Interaction>();
    open->actionListType = Kel::ActionListType::PauseGameplay;
    open->actions = {Say("The drawer sticks, then slides open."), Pause(0.5f), GiveItem(5, 1),
                     Speak("A brass key.[wait:1] Now, which lock does it fit?")};
    auto use = std::make_shared<Kel::Button>();
    use->interaction = open;
    auto* hotspot = drawer->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {use};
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
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>();

    Ostra::SceneObject* player = Ostra::SceneObject::Create("Detective");
    player->AddComponent<Kel::Player>();

    Ostra::SceneObject* clock = Ostra::SceneObject::Create("WallClock");
    clock->transform().SetPosition(Ostra::Vector3(0.0f, 2.0f, 5.0f));
    clock->AddComponent<WallClock>();
    Ostra::SceneObject::Create("Doorbell")->AddComponent<Doorbell>();
    Ostra::SceneObject::Create("StartReporter")->AddComponent<StartReporter>();
    Ostra::SceneObject::Create("InventoryReporter")->AddComponent<InventoryReporter>();
    Ostra::SceneObject::Create("HotspotReporter")->AddComponent<HotspotReporter>();
    Ostra::SceneObject::Create("SubtitleReporter")->AddComponent<SubtitleReporter>();
    MakeDeskDrawer();
    engine->GetComponent<Kel::SceneSettings>()->cutsceneOnStart = MakeArrivalCutscene();
}

std::shared_ptr<Kel::InvItem> MakeItem(int id, const std::string& label, bool canCarryMultiple, int count) {
    auto item = std::make_shared<Kel::InvItem>(id);
    item->label = label;
    item->canCarryMultiple = canCarryMultiple;
    item->count = count;
    return item;
}

// The detective starts with a notebook and three matches; a bulb, fuses and a key turn up in the room.
std::shared_ptr<Kel::InventoryManager> MakeInventory() {
    auto inventory = std::make_shared<Kel::InventoryManager>();
    auto notebook = MakeItem(0, "Notebook", false, 1);
    notebook->carryOnStart = true;
    auto matches = MakeItem(1, "Matches", true, 3);
    matches->carryOnStart = true;
    inventory->items = {notebook,
                        matches,
                        MakeItem(2, "Bulb", false, 0),
                        MakeItem(3, "Fuse", true, 0),
                        MakeItem(4, "Lit desk lamp", false, 0),
                        MakeItem(5, "Brass key", false, 0)};
    auto lamp = std::make_shared<Kel::Recipe>();
    lamp->label = "Desk lamp";
    lamp->ingredients = {Kel::Ingredient{2, 1, 1}, Kel::Ingredient{3, 1, 2}};
    lamp->resultID = 4;
    inventory->recipes = {lamp};
    return inventory;
}

void RegisterManagers() {
    auto references = std::make_shared<Kel::References>();
    // Every manager starts empty; the sample then fills in its own settings, actions and items.
#define KEL_MAKE_MANAGER(Type, field) references->field = std::make_shared<Kel::Type>();
    KEL_MANAGER_LIST(KEL_MAKE_MANAGER)
#undef KEL_MAKE_MANAGER
    auto settings = std::make_shared<Kel::SettingsManager>();
    settings->saveFileName = "KelSample";
    // The sample builds its persistent engine object from the twelve components.
    settings->spawnPersistentEngineTemplate = false;
    references->settingsManager = settings;
    auto actions = std::make_shared<Kel::ActionsManager>();
    actions->AllActions = {Kel::ActionType("SampleLog", SampleLog()),
                           Kel::ActionType("SampleWait", SampleWait()),
                           Kel::ActionType("SampleSplit", SampleSplit()),
                           Kel::ActionType("SampleInventoryAdd", SampleInventoryAdd()),
                           Kel::ActionType("SampleInventoryCombine", SampleInventoryCombine()),
                           Kel::ActionType("SampleCraft", SampleCraft()),
                           Kel::ActionType("SampleSpeak", SampleSpeak())};
    references->actionsManager = actions;
    references->inventoryManager = MakeInventory();
    Ostra::Resources::Add("References", references);
}

} // namespace

void RegisterSampleGame() {
    RegisterManagers();
    Ostra::SceneManager::AddToBuild("SampleRoom", BuildSampleRoom);
}

} // namespace Samples
