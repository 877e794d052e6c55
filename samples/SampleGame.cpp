#include "samples/SampleGame.h"
#include "samples/FirstRoom.h"
#include "samples/Gadgets.h"
#include "samples/Parlour.h"
#include "samples/SampleSaves.h"
#include "samples/SampleSound.h"
#include "samples/SampleTranslations.h"
#include "samples/SampleUIActions.h"
#include "samples/ScriptedExample.h"
#include "samples/Workshop.h"
#include "samples/WorldActions.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actionlists/ActionsManager.h"
#include "actions/ActionCharFollow.h"
#include "actions/ActionComment.h"
#include "actions/ActionConversation.h"
#include "actions/ActionInventorySet.h"
#include "actions/ActionParallel.h"
#include "actions/ActionPause.h"
#include "actions/ActionPlayerSwitch.h"
#include "actions/ActionQTE.h"
#include "actions/ActionSpeech.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/FollowSortingMap.h"
#include "characters/Marker.h"
#include "characters/NPC.h"
#include "characters/NavigationMesh.h"
#include "characters/Paths.h"
#include "characters/Player.h"
#include "characters/PlayerQTE.h"
#include "characters/PlayerTemplate.h"
#include "characters/SortingMap.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KelEnums.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SceneManager.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/VariablesManager.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "persistence/PlayerStart.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Debug.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/LayerMask.h"
#include "platform/Polygon2D.h"
#include "platform/Renderer.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"
#include "runtime/StateHandler.h"
#include "samples/BallLevels.h"
#include "samples/CharacterFrames.h"
#include "samples/ConnectFourRoom.h"
#include "samples/DetectiveMouth.h"
#include "samples/Puzzles.h"
#include "samples/SampleActions.h"
#include "samples/SampleElementMenus.h"
#include "samples/SampleHall.h"
#include "samples/SampleMenus.h"
#include "samples/SampleOptions.h"
#include "samples/SamplePictures.h"
#include "samples/Study.h"
#include "samples/StudyKeepsakes.h"
#include "speech/Conversation.h"
#include "speech/Dialog.h"
#include "speech/Speech.h"
#include "speech/SpeechManager.h"

#include <cctype>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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
                Kel::KelDebug::Log("Game state is now " + std::string(Kel::GameStateName(state)) + ".");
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
    return Kel::ActionComment::CreateNew(text);
}

std::shared_ptr<Kel::Action> Pause(float seconds) {
    return Kel::ActionPause::CreateNew(seconds);
}

Kel::ActionEnd JumpTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

std::shared_ptr<Kel::Action> Speak(const std::string& text) {
    auto action = Kel::ActionSpeech::CreateNew(nullptr, text, SampleLineID(text));
    action->isPlayer = true;
    return action;
}

std::shared_ptr<Kel::Action> GiveItem(int itemID, int amount) {
    return Kel::ActionInventorySet::CreateNew_Add(itemID, false, amount);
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
    auto split = Kel::ActionParallel::CreateNew({JumpTo(2), JumpTo(4)});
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
        Kel::EventManager::OnInventorySelect.Add(
            [this](Kel::InvItem* item) { Report("selects " + item->label); }, this);
    }
    void OnDisable() override {
        Kel::EventManager::OnInventoryAdd.RemoveOwner(this);
        Kel::EventManager::OnInventoryRemove.RemoveOwner(this);
        Kel::EventManager::OnInventoryCombine.RemoveOwner(this);
        Kel::EventManager::OnCraftingSucceed.RemoveOwner(this);
        Kel::EventManager::OnInventorySelect.RemoveOwner(this);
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

// The desk in the middle of the room: a hole in the floor, with its drawer on the right-hand side.
const Ostra::Path2D deskOutline = {{-1.5f, 0.5f}, {1.5f, 0.5f}, {1.5f, 2.5f}, {-1.5f, 2.5f}};

// The desk drawer in the middle of the view: the detective walks round the desk to it, and using
// it hands him the brass key, about which he has a word to say, and which then locks it.
void MakeDeskDrawer() {
    Ostra::SceneObject* drawer = Ostra::SceneObject::Create("DeskDrawer");
    drawer->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, 0.0f));
    drawer->AddComponent<Ostra::BoxCollider2D>()->SetSize(Ostra::Vector2(3.0f, 2.0f));
    auto* open = Ostra::SceneObject::Create("OpenDrawer")->AddComponent<Kel::Interaction>();
    open->actionListType = Kel::ActionListType::PauseGameplay;
    open->actions = {Say("The drawer sticks, then slides open."), Pause(0.5f), GiveItem(5, 1),
                     Speak("A brass key.[wait:1] Now, which lock does it fit?")};
    Ostra::SceneObject* front = Ostra::SceneObject::Create("DrawerFront");
    front->transform().SetPosition(Ostra::Vector3(2.2f, 1.5f, 0.0f));
    auto use = std::make_shared<Kel::Button>();
    use->interaction = open;
    use->playerAction = Kel::PlayerAction::WalkToMarker;
    auto* hotspot = drawer->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    // One interaction, used at once without the interaction menu.
    hotspot->oneClick = true;
    hotspot->useButtons = {use};
    auto* lock = Ostra::SceneObject::Create("LockDrawer")->AddComponent<Kel::Interaction>();
    lock->actionListType = Kel::ActionListType::PauseGameplay;
    lock->actions = {Say("The brass key turns in the drawer's lock.")};
    auto key = std::make_shared<Kel::Button>();
    key->invID = 5;
    key->interaction = lock;
    key->playerAction = Kel::PlayerAction::WalkToMarker;
    hotspot->provideInvInteraction = true;
    hotspot->invButtons = {key};
    AppendDrawerLocked(lock->actions, hotspot);
    hotspot->walkToMarker = front->AddComponent<Kel::Marker>();
}

// The floor the detective walks on, with the desk cut out of it, and the sorting map that draws
// him smaller and behind further up the room.
void MakeFloor(Kel::SceneSettings& scene) {
    Ostra::SceneObject* floor = Ostra::SceneObject::Create("Floor");
    auto* polygon = floor->AddComponent<Ostra::PolygonCollider2D>();
    polygon->SetPathCount(2);
    polygon->SetPath(0, {{-6.0f, -3.0f}, {6.0f, -3.0f}, {6.0f, 4.0f}, {-6.0f, 4.0f}});
    polygon->SetPath(1, deskOutline);
    polygon->SetIsTrigger(true);
    auto* mesh = floor->AddComponent<Kel::NavigationMesh>();
    mesh->characterEvasion = Kel::CharacterEvasion::None;
    scene.navigationMethod = Kel::Kel_NavigationMethod::PolygonCollider;
    scene.navMesh = mesh;

    Ostra::SceneObject* depth = Ostra::SceneObject::Create("SortingMap");
    depth->transform().SetPosition(Ostra::Vector3(0.0f, -3.0f, 0.0f));
    depth->transform().SetRotation(Ostra::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    auto* map = depth->AddComponent<Kel::SortingMap>();
    map->affectScale = true;
    Kel::SortingArea front(3.0f, 2);
    front.scale = 90;
    Kel::SortingArea back(7.0f, 1);
    back.scale = 80;
    map->sortingAreas = {front, back};
    scene.sortingMap = map;
}

// A character drawn by a sprite child with an idle, a walk, a run and a talk state for each of four
// directions; `dress` adds to the sprite child what the face wears.
template <class T>
T* MakeSpriteCharacter(Ostra::SceneObject& root, float walkSpeed,
                       const std::function<void(Ostra::SceneObject&)>& dress = {}) {
    Ostra::SceneObject* sprite = Ostra::SceneObject::Create(root.name() + "Sprite");
    sprite->transform().SetParent(&root.transform(), false);
    sprite->AddComponent<Ostra::SpriteRenderer>();
    auto controller = std::make_shared<Ostra::AnimatorController>(root.name());
    for (const char* clip : {"idle", "walk", "run", "talk"})
        for (const char* direction : {"_D", "_L", "_R", "_U"})
            controller->AddState(0, std::string(clip) + direction);
    sprite->AddComponent<Ostra::Animator>()->SetRuntimeAnimatorController(controller);
    sprite->AddComponent<CharacterFrames>()->who = root.name();
    if (dress) dress(*sprite);
    sprite->AddComponent<Kel::FollowSortingMap>();
    auto* character = root.AddComponent<T>();
    character->spriteChild = &sprite->transform();
    character->walkSpeedScale = walkSpeed;
    return character;
}

// "Detective" -> "the detective".
std::string Who(const Kel::Char& character) {
    std::string name = character.name();
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "the " + name;
}

std::string Capitalised(std::string text) {
    if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    return text;
}

std::string Point(Ostra::Vector3 p) {
    return Ostra::Vector2(p.x, p.y).ToString();
}

// The constable follows whoever is played at a few steps' distance.
class Constable : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnCharacterEndPath.Add(
            [this](Kel::Char* character, Kel::Paths*) {
                const auto* npc = GetComponent<Kel::NPC>();
                const Kel::Char* target = npc != nullptr ? npc->GetFollowTarget() : nullptr;
                if (character != npc || target == nullptr) return;
                const float gap = Ostra::Vector3::Distance(character->transform().position(),
                                                           target->transform().position());
                Kel::KelDebug::Log("The constable catches up with " + Who(*target) + ", " +
                                       Ostra::StringUtil::FloatToString(std::round(gap * 10.0f) / 10.0f) +
                                       " away.",
                                   this);
            },
            this);
    }
    void OnDisable() override { Kel::EventManager::OnCharacterEndPath.RemoveOwner(this); }

    void Start() override {
        auto* npc = GetComponent<Kel::NPC>();
        auto follow = Kel::ActionCharFollow::CreateNew_Start(npc, nullptr, 1.5f, 4.0f, 0.5f);
        follow->followPlayer = true;
        follow->AssignValues(nullptr);
        follow->Run();
        if (const Kel::Char* target = npc->GetFollowTarget())
            Kel::KelDebug::Log("The constable keeps an eye on " + Who(*target) + ".", this);
    }
};

void MakeConstable() {
    Ostra::SceneObject* constable = Ostra::SceneObject::Create("Constable");
    constable->transform().SetPosition(Ostra::Vector3(-5.0f, -2.0f, 0.0f));
    MakeSpriteCharacter<Kel::NPC>(*constable, 2.5f);
    constable->AddComponent<Constable>();
}

// Tab hands control to the other player.
class PlayerSwitcher : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        if (!Ostra::Input::GetKeyDown(Ostra::KeyCode::Tab)) return;
        const Kel::Player* player = Kel::KickStarter::player();
        Kel::Cutscene* list = cutscene.Get();
        if (player == nullptr || list == nullptr) return;
        std::static_pointer_cast<Kel::ActionPlayerSwitch>(list->actions.front())->playerID =
            player->ID() == 0 ? 1 : 0;
        std::static_pointer_cast<SampleSwitchReport>(list->actions.back())->previousPlayerID = player->ID();
        list->Interact();
    }

    Ostra::Ref<Kel::Cutscene> cutscene;
};

// W tries the stuck window: a button mash on Space.
class StuckWindow : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        if (!Ostra::Input::GetKeyDown(Ostra::KeyCode::W)) return;
        if (Kel::Cutscene* list = cutscene.Get();
            list != nullptr && !Kel::ActionListManager::IsListRunning(list))
            list->Interact();
    }

    Ostra::Ref<Kel::Cutscene> cutscene;
};

void MakeSwitchAndWindow() {
    auto* switchList = Ostra::SceneObject::Create("SwitchPlayer")->AddComponent<Kel::Cutscene>();
    switchList->actionListType = Kel::ActionListType::RunInBackground;
    switchList->actions = {Kel::ActionPlayerSwitch::CreateNew(1),
                           Kel::Action::CreateNew("SampleSwitchReport")};
    Ostra::SceneObject::Create("PlayerSwitcher")->AddComponent<PlayerSwitcher>()->cutscene = switchList;

    auto* force = Ostra::SceneObject::Create("ForceWindow")->AddComponent<Kel::Cutscene>();
    force->actionListType = Kel::ActionListType::PauseGameplay;
    auto mash = Kel::ActionQTE::CreateNew_ButtonMash("Mash", 3.0f, 6);
    // The event's outcome: won, then lost.
    mash->endings = {JumpTo(2), JumpTo(3)};
    auto gives = Say("The window gives way with a crack.");
    gives->endings = {Kel::ActionEnd(true)};
    force->actions = {Say("The window is stuck - mash Space to force it."), mash, gives,
                      Say("The window stays stuck.")};
    Ostra::SceneObject::Create("StuckWindow")->AddComponent<StuckWindow>()->cutscene = force;
}

// Reports what a tap away from hotspots does to the player, and the quick-time events.
class TapReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnPointAndClick.Add(
            [this](const std::vector<Ostra::Vector3>& points, bool run) {
                if (points.empty()) return;
                destination = points.back();
                walked = true;
                ran = run;
            },
            this);
        // A click a menu used goes no further; the menu may already be gone by the frame's end.
        Kel::EventManager::OnMenuElementClick.Add(
            [this](Kel::Menu*, Kel::MenuElement*, int, int) { menuClicked = true; }, this);
        Kel::EventManager::OnQTEBegin.Add(
            [](Kel::QTEType, const std::string& input, float duration) {
                Kel::KelDebug::Log("Quick-time event: mash '" + input + "' within " +
                                   Ostra::StringUtil::FloatToString(duration) + " seconds.");
            },
            this);
        Kel::EventManager::OnQTEWin.Add([](Kel::QTEType) { Kel::KelDebug::Log("Quick-time event won."); },
                                        this);
        Kel::EventManager::OnQTELose.Add([](Kel::QTEType) { Kel::KelDebug::Log("Quick-time event lost."); },
                                         this);
    }
    void OnDisable() override {
        Kel::EventManager::OnPointAndClick.RemoveOwner(this);
        Kel::EventManager::OnMenuElementClick.RemoveOwner(this);
        Kel::EventManager::OnQTEBegin.RemoveOwner(this);
        Kel::EventManager::OnQTEWin.RemoveOwner(this);
        Kel::EventManager::OnQTELose.RemoveOwner(this);
    }

    void LateUpdate() override {
        const bool tapped = Ostra::Input::GetMouseButtonDown(0);
        const Kel::Player* player = Kel::KickStarter::player();
        const Kel::PlayerInteraction* interaction = Kel::KickStarter::playerInteraction();
        const Kel::PlayerMenus* menus = Kel::KickStarter::playerMenus();
        // Taps on a menu or a hotspot are theirs, not the floor's.
        // Outside gameplay a tap moves nobody, so there is nothing to report.
        const Kel::StateHandler* state = Kel::KickStarter::stateHandler();
        if (tapped && player != nullptr && !menuClicked && state != nullptr && state->IsInGameplay() &&
            !(interaction != nullptr && interaction->IsMouseOverHotspot()) &&
            !(menus != nullptr && menus->IsMouseOverMenu())) {
            const Ostra::Vector3 p = Ostra::Input::mousePosition();
            const std::string tap = "The tap at (" + std::to_string(static_cast<int>(p.x)) + ", " +
                                    std::to_string(static_cast<int>(p.y)) + ") ";
            if (walked)
                Kel::KelDebug::Log(tap + (ran ? "runs " : "walks ") + Who(*player) + " to " +
                                       Point(destination) + ".",
                                   this);
            else
                Kel::KelDebug::Log(tap + "is within reach of " + Who(*player) + ", who stays put.", this);
        }
        walked = false;
        menuClicked = false;
    }

private:
    Ostra::Vector3 destination;
    bool walked = false;
    bool menuClicked = false;
    bool ran = false;
};

// Reports the detective's walks: the route, the sprite directions he walks in, and his arrival.
class WalkReporter : public Ostra::ScriptBehaviour {
public:
    void OnEnable() override {
        Kel::EventManager::OnCharacterSetPath.Add(
            [this](Kel::Char* character, Kel::Paths* path) { SetOff(character, path); }, this);
        Kel::EventManager::OnCharacterEndPath.Add(
            [this](Kel::Char* character, Kel::Paths*) { Arrive(character); }, this);
    }
    void OnDisable() override {
        Kel::EventManager::OnCharacterSetPath.RemoveOwner(this);
        Kel::EventManager::OnCharacterEndPath.RemoveOwner(this);
    }

    void Update() override {
        Kel::Player* player = Kel::KickStarter::player();
        if (player == nullptr || !player->IsPathActive()) return;
        Ostra::Animator* animator = player->GetAnimator();
        if (animator == nullptr) return;
        for (const char* state : {"walk_D", "walk_L", "walk_R", "walk_U"})
            if (animator->GetCurrentAnimatorStateInfo(0).IsName(state) && lastState != state) {
                lastState = state;
                Kel::KelDebug::Log(Capitalised(Who(*player)) + " plays " + lastState + ".", this);
            }
    }

private:
    void SetOff(Kel::Char* character, Kel::Paths* path) {
        if (!character->IsPlayer() || path == nullptr) return;
        std::string route;
        bool clear = true;
        for (size_t i = 0; i < path->nodes.size(); ++i) {
            route += (i == 0 ? "" : " -> ") + Point(path->nodes[i]);
            if (i == 0) continue;
            const Ostra::Vector2 a(path->nodes[i - 1]), b(path->nodes[i]);
            for (int k = 1; k < 100; ++k) {
                const Ostra::Vector2 p = a + (b - a) * (static_cast<float>(k) / 100.0f);
                if (p.x > -1.499f && p.x < 1.499f && p.y > 0.501f && p.y < 2.499f) clear = false;
            }
        }
        Kel::KelDebug::Log(Capitalised(Who(*character)) + " sets off: " + route + ".", this);
        Kel::KelDebug::Log(clear ? "The route keeps off the desk." : "The route crosses the desk!", this);
    }

    void Arrive(Kel::Char* character) {
        if (!character->IsPlayer()) return;
        const int percent = static_cast<int>(std::lround(character->transform().localScale().x * 100.0f));
        Kel::KelDebug::Log(Capitalised(Who(*character)) + " arrives at " +
                               Point(character->transform().position()) + ", drawn at " +
                               std::to_string(percent) + "% by the sorting map.",
                           this);
        lastState.clear();
    }

    std::string lastState;
};

Kel::Interaction* MakeInteraction(const std::string& name,
                                  std::vector<std::shared_ptr<Kel::Action>> actions) {
    auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Interaction>();
    list->actionListType = Kel::ActionListType::PauseGameplay;
    list->actions = std::move(actions);
    return list;
}

// The bookcase right of the desk has two interactions, chosen from the interaction menu.
void MakeBookcase() {
    Ostra::SceneObject* bookcase = Ostra::SceneObject::Create("Bookcase");
    bookcase->transform().SetPosition(Ostra::Vector3(3.0f, 1.5f, 0.0f));
    bookcase->AddComponent<Ostra::BoxCollider2D>();
    auto read = std::make_shared<Kel::Button>();
    read->iconID = 0;
    read->interaction = MakeInteraction("ReadBook", {Say("A diary falls open at the last page.")});
    auto search = std::make_shared<Kel::Button>();
    search->iconID = 1;
    search->interaction = MakeInteraction("SearchShelves", {Say("Nothing but dust behind the books.")});
    auto* hotspot = bookcase->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->useButtons = {read, search};
}

// A telephone on the back wall: picking it up offers a conversation with the caller, whose
// options the conversation menu lists; each answer has a reply from the line.
void MakeTelephone() {
    Ostra::SceneObject* telephone = Ostra::SceneObject::Create("Telephone");
    telephone->transform().SetPosition(Ostra::Vector3(-1.5f, 3.5f, 0.0f));
    telephone->AddComponent<Ostra::BoxCollider2D>();
    auto* call = Ostra::SceneObject::Create("TelephoneCall")->AddComponent<Kel::Conversation>();
    auto answer = [&](int id, const std::string& label, const std::string& reply) {
        auto* list =
            Ostra::SceneObject::Create("Answer" + std::to_string(id))->AddComponent<Kel::DialogueOption>();
        list->actions = {Say(reply)};
        call->options.push_back(std::make_shared<Kel::ButtonDialog>(id, label, true, list, true));
    };
    answer(1, "Who is calling at this hour?", "Only the rain on the line.");
    answer(2, "Is that you, Inspector?", "A cough, then the line goes dead.");
    auto ask = Kel::ActionConversation::CreateNew(call);
    auto pickUp = std::make_shared<Kel::Button>();
    pickUp->interaction =
        MakeInteraction("PickUpTelephone", {Say("The telephone rings; the detective picks it up."), ask});
    auto* hotspot = telephone->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->oneClick = true;
    hotspot->useButtons = {pickUp};
}

// The doorbell by the entrance door rings when it is clicked or tapped; other clicks and typing
// are echoed as they are, so scripted input shows in the log.
class Doorbell : public Ostra::ScriptBehaviour {
public:
    void Update() override {
        if (Ostra::Input::GetMouseButtonDown(0)) {
            const Ostra::Vector3 p = Ostra::Input::mousePosition();
            const std::string at =
                std::to_string(static_cast<int>(p.x)) + ", " + std::to_string(static_cast<int>(p.y));
            if (IsOnBell(p))
                Ostra::Debug::Log("The doorbell rings (click at " + at + ").", this);
            else
                Ostra::Debug::Log("Click at (" + at + ").", this);
        }
        if (!Ostra::Input::inputString().empty())
            Ostra::Debug::Log("Typed '" + Ostra::Input::inputString() + "'.", this);
    }

private:
    bool IsOnBell(Ostra::Vector3 screenPoint) const {
        const Ostra::Camera* camera = Ostra::Camera::main();
        if (camera == nullptr) return false;
        const Ostra::Vector3 bell = transform().position();
        // The bell hangs on the room's plane, this far in front of the camera.
        const float depth = bell.z - camera->transform().position().z;
        const Ostra::Vector3 world =
            camera->ScreenToWorldPoint(Ostra::Vector3(screenPoint.x, screenPoint.y, depth));
        return std::abs(world.x - bell.x) <= bellHalfSize && std::abs(world.y - bell.y) <= bellHalfSize;
    }

    static constexpr float bellHalfSize = 0.3f;
};

void BuildSampleRoom(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();

    auto* scene = engine->GetComponent<Kel::SceneSettings>();
    Ostra::LayerMask::SetLayerName(8, "NavMesh");
    // The room's picture lies on its plane, under everything drawn in it.
    Ostra::SceneObject* picture = Ostra::SceneObject::Create("RoomPicture");
    picture->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, 0.0f));
    auto* backdrop = picture->AddComponent<Ostra::SpriteRenderer>();
    backdrop->sprite = SampleRoomPicture();
    backdrop->sortingOrder = -100;
    // The game camera players start with; the main camera shows the room as it stands.
    Ostra::SceneObject* roomCamera = Ostra::SceneObject::Create("RoomCamera");
    roomCamera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    roomCamera->AddComponent<Kel::ConstantID>()->constantID = 1;
    // Players' starts switch the main camera to this view, which it copies.
    roomCamera->AddComponent<Ostra::Camera>();
    auto* view = roomCamera->AddComponent<Kel::_Camera>();
    // The detective comes in by the door; the assistant starts by the bookcase.
    Ostra::SceneObject* door = Ostra::SceneObject::Create("EntranceDoor");
    door->transform().SetPosition(Ostra::Vector3(-4.0f, 1.5f, 0.0f));
    scene->defaultPlayerStart = door->AddComponent<Kel::PlayerStart>();
    scene->defaultPlayerStart->cameraOnStart = view;
    Ostra::SceneObject* bookcase = Ostra::SceneObject::Create("Bookcase");
    bookcase->transform().SetPosition(Ostra::Vector3(4.5f, 3.0f, 0.0f));
    bookcase->AddComponent<Kel::ConstantID>()->constantID = 2;
    bookcase->AddComponent<Kel::PlayerStart>()->cameraOnStart = view;
    MakeFloor(*scene);

    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>();

    MakeConstable();
    MakeWorldActions(view);
    MakeMouthScene();
    MakeSwitchAndWindow();
    Ostra::SceneObject::Create("TapReporter")->AddComponent<TapReporter>();

    Ostra::SceneObject* clock = Ostra::SceneObject::Create("WallClock");
    clock->transform().SetPosition(Ostra::Vector3(0.0f, 2.0f, 5.0f));
    clock->AddComponent<WallClock>();
    Ostra::SceneObject* bell = Ostra::SceneObject::Create("Doorbell");
    bell->transform().SetPosition(Ostra::Vector3(-5.2f, 4.8f, 0.0f));
    bell->AddComponent<Doorbell>();
    Ostra::SceneObject::Create("StartReporter")->AddComponent<StartReporter>();
    Ostra::SceneObject::Create("InventoryReporter")->AddComponent<InventoryReporter>();
    Ostra::SceneObject::Create("HotspotReporter")->AddComponent<HotspotReporter>();
    Ostra::SceneObject::Create("SubtitleReporter")->AddComponent<SubtitleReporter>();
    Ostra::SceneObject::Create("WalkReporter")->AddComponent<WalkReporter>();
    MakeDeskDrawer();
    MakeStudyDoor();
    // What the door leaves behind is remembered until the detective comes back.
    MakeStudyKeepsakes();
    MakeBookcase();
    MakeTelephone();
    MakeMenuReporter();
    MakeGadgets();
    MakeElementMenuReporter();
    MakeUIActions();
    MakeScriptedExample();
    AddSaveReporter();
    AddOptionsReporter();
    // The detective arrives once: coming back from another room must not hand him the items again.
    static bool arrived = false;
    if (!std::exchange(arrived, true)) scene->cutsceneOnStart = MakeArrivalCutscene();
}

std::shared_ptr<Kel::InvItem> MakeItem(int id, const std::string& label, bool canCarryMultiple, int count) {
    auto item = std::make_shared<Kel::InvItem>(id);
    item->label = label;
    item->canCarryMultiple = canCarryMultiple;
    item->count = count;
    return item;
}

// The detective starts with a notebook and three matches, the assistant with a magnifying glass;
// a bulb, fuses and a key turn up in the room.
std::shared_ptr<Kel::InventoryManager> MakeInventory() {
    auto inventory = std::make_shared<Kel::InventoryManager>();
    auto notebook = MakeItem(0, "Notebook", false, 1);
    notebook->carryOnStart = true;
    notebook->carryOnStartIDs = {0};
    auto matches = MakeItem(1, "Matches", true, 3);
    matches->carryOnStart = true;
    matches->carryOnStartIDs = {0};
    auto magnifier = MakeItem(6, "Magnifying glass", false, 1);
    magnifier->carryOnStart = true;
    magnifier->carryOnStartNotDefault = true;
    magnifier->carryOnStartIDs = {1};
    inventory->items = {notebook,
                        matches,
                        MakeItem(2, "Bulb", false, 0),
                        MakeItem(3, "Fuse", true, 0),
                        MakeItem(4, "Lit desk lamp", false, 0),
                        MakeItem(5, "Brass key", false, 0),
                        magnifier};
    // Shown in the inventory bar, and on the cursor while selected.
    for (const auto& item : inventory->items)
        item->tex = ItemPicture(item->label);
    auto lamp = std::make_shared<Kel::Recipe>();
    lamp->label = "Desk lamp";
    lamp->ingredients = {Kel::Ingredient{2, 1, 1}, Kel::Ingredient{3, 1, 2}};
    lamp->resultID = 4;
    inventory->recipes = {lamp};
    return inventory;
}

void RegisterManagers() {
    // Every manager starts empty; the sample then fills in its own settings, actions and items.
    auto references = Kel::KickStarter::NewReferences();
    auto settings = std::make_shared<Kel::SettingsManager>();
    settings->saveFileName = "KelSample";
    // A 2D room: characters move in the X-Y plane.
    settings->cameraPerspective = Kel::CameraPerspective::TwoD;
    settings->movingTurning = Kel::MovingTurning::Ostra2D;
    // The sample builds its persistent engine object from the twelve components.
    settings->spawnPersistentEngineTemplate = false;
    // Rooms load in the background, so a door shows how far the next room has come.
    settings->useAsyncLoading = true;
    // Two players: the detective, who is played first, and the assistant, who waits by the bookcase.
    // Spawned copies carry a "(Clone)" name, so each speaks under its own label.
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    const auto detective = Ostra::Resources::AddTemplate("Detective", [](Ostra::SceneObject& root) {
        // His voice plays through his own audio source.
        root.AddComponent<Ostra::AudioSource>();
        // His mouth moves with what he says.
        MakeSpriteCharacter<Kel::Player>(root, 3.0f, GiveMouth)->speechLabel = "Detective";
    });
    const auto assistant = Ostra::Resources::AddTemplate("Assistant", [](Ostra::SceneObject& root) {
        MakeSpriteCharacter<Kel::Player>(root, 2.5f)->speechLabel = "Assistant";
    });
    Kel::PlayerTemplate second(assistant, 1, false);
    second.SetStartingSceneName("SampleRoom");
    second.useSceneDefaultPlayerStart = false;
    second.startingPlayerStartID = 2;
    settings->players = {Kel::PlayerTemplate(detective, 0, true), second};
    // A tap walks the player there, leaving a marker; a double tap runs.
    settings->clickTemplate = MakeClickMarkerTemplate();
    // The game is made for 16:9 screens; others show it with bars.
    settings->aspectRatioEnforcement = Kel::AspectRatioEnforcement::Fixed;
    settings->wantedAspectRatio = 16.0f / 9.0f;
    // A hotspot with several interactions offers them in the interaction menu.
    settings->interactionMethod = Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction;
    // A click on the inventory bar is not a click in the room behind it.
    settings->ostraUIClicksAlwaysBlocks = true;
    // When the player is steered by dragging, a gold line shows the drag.
    settings->drawDragLine = true;
    settings->dragLineWidth = 6.0f;
    settings->dragLineColor = Ostra::Color(0.95f, 0.75f, 0.1f, 1.0f);
    references->settingsManager = settings;
    auto actions = std::make_shared<Kel::ActionsManager>();
    actions->AllActions = {Kel::ActionType("SampleInventoryCombine", SampleInventoryCombine()),
                           Kel::ActionType("SampleCraft", SampleCraft()),
                           Kel::ActionType("SampleSwitchReport", SampleSwitchReport())};
    references->actionsManager = actions;
    references->inventoryManager = MakeInventory();
    // The interactions the interaction menu offers.
    for (auto [id, label] :
         std::vector<std::pair<int, std::string>>{{0, "Read"}, {1, "Search"}, {2, "Talk"}}) {
        Kel::CursorIcon icon;
        icon.id = id;
        icon.label = label;
        references->cursorManager->cursorIcons.push_back(icon);
    }
    ConfigureCursorAndInputs(*references->cursorManager, *settings);
    auto menus = std::make_shared<Kel::MenuManager>();
    menus->menus = MakeSampleMenus();
    for (const auto& menu : MakeElementMenus())
        menus->menus.push_back(menu);
    // The lowest ID the other menus leave free: menus are told apart by it in saves and lists.
    std::vector<int> menuIDs;
    for (const auto& menu : menus->menus)
        menuIDs.push_back(menu->id);
    menus->menus.push_back(MakeOptionsMenu(Kel::FirstFreeID(menuIDs)));
    references->menuManager = menus;
    Ostra::Resources::Add("References", references);
    ConfigureSaves();
    ConfigureSound();
    ConfigureLipSync();
    AddSampleTranslations();
    ConfigureUIActions();
    ConfigureScriptedExample();
}

} // namespace

void RegisterSampleGame() {
    Ostra::Input::DefineButton("Mash", {Ostra::KeyCode::Space});
    RegisterManagers();
    Ostra::Input::DefineButton("Menu", {Ostra::KeyCode::Escape});
    DefineElementMenuInputs();
    Ostra::Input::DefineButton("Options", {Ostra::KeyCode::O});
    Ostra::SceneManager::AddToBuild("SampleRoom", BuildSampleRoom);
    RegisterStudy();
    RegisterWorkshop();
    RegisterSampleHall();
    RegisterPuzzles();
    RegisterConnectFour();
    RegisterBallLevels();
    // After the rooms whose variables have fixed IDs: the parlour takes free ones.
    RegisterParlour();
    RegisterFirstRoom();
}

} // namespace Samples
