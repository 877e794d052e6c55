/*
 * Registers a room whose hotspots each run a list of library actions. Registration comes first: it
 * reserves IDs for the room's variables and items and keeps them at file level. When the scene is
 * built, the Make functions write those IDs into the lists, so building before registering would
 * leave each ID at 0. Within a list, actions point to one another by position, so an action added
 * or removed in the middle means that the jumps have to be counted again.
 */
#include "samples/Parlour.h"
#include "samples/SceneSorting.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/SetParametersBase.h"
#include "actions/ActionComment.h"
#include "actions/ActionContainerCheck.h"
#include "actions/ActionContainerSet.h"
#include "actions/ActionInventorySet.h"
#include "actions/ActionParallel.h"
#include "actions/ActionRunActionList.h"
#include "actions/ActionVarCheck.h"
#include "actions/ActionVarSequence.h"
#include "actions/ActionVarSet.h"
#include "actions/ActionWaitMultiple.h"
#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "gamedata/Container.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/VariablesManager.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Collider2D.h"
#include "platform/Resources.h"
#include "platform/SceneManager.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "runtime/SceneEngine.h"

#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace Samples {

namespace {

// Taken from the free IDs of the game's variables and items when the parlour is registered.
int visitsID = 0;
// Remembers how far the clock's sequence has got.
int chimeID = 0;
int matchBoxID = 0;
int letterID = 0;
int coinID = 0;

// The index counts from 0 within the list that holds the action. In the drawer's list, for one,
// JumpTo(3) leads to the fourth action.
Kel::ActionEnd JumpTo(int index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = index;
    return end;
}

// Ends the list. The last line of a branch needs it when another branch's line follows, or both
// would be spoken.
Kel::ActionEnd Stop() {
    return Kel::ActionEnd(true);
}

// Without a second argument the list goes on to the next action; Stop() or JumpTo() changes that.
std::shared_ptr<Kel::Action> Say(const std::string& text,
                                 const Kel::ActionEnd& after = Kel::ActionEnd(false)) {
    auto comment = Kel::ActionComment::CreateNew(text);
    comment->SetOutput(after);
    return comment;
}

// Tells what the detective's pockets gain.
class PocketReporter : public Ostra::ScriptBehaviour {
public:
    // The handler is registered with this component as its owner, so that OnDisable can take it
    // off again. It captures `this`, and left in place it could be called after the component is
    // gone.
    void OnEnable() override {
        Kel::EventManager::OnInventoryAdd.Add(
            [this](Kel::InvItem* item, int amount) {
                Kel::KelDebug::Log("Pockets: +" + std::to_string(amount) + " " + item->label + ".", this);
            },
            this);
    }
    void OnDisable() override { Kel::EventManager::OnInventoryAdd.RemoveOwner(this); }
};

// A hotspot whose one interaction runs the list at once.
Kel::Interaction* MakeHotspot(const std::string& name, Ostra::Vector3 position,
                              std::vector<std::shared_ptr<Kel::Action>> actions) {
    // Two objects are made: the hotspot under the plain name, which MakeSideboard later looks up,
    // and its list under the name with "List" added. The list is returned so that a caller can
    // still give it parameters.
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetPosition(position);
    object->AddComponent<Ostra::BoxCollider2D>();
    auto* list = Ostra::SceneObject::Create(name + "List")->AddComponent<Kel::Interaction>();
    list->actions = std::move(actions);
    auto use = std::make_shared<Kel::Button>();
    use->interaction = list;
    auto* hotspot = object->AddComponent<Kel::Hotspot>();
    hotspot->provideUseInteraction = true;
    hotspot->oneClick = true;
    hotspot->useButtons = {use};
    return list;
}

// Each visit counts; after two the drawer has nothing left to give.
void MakeDrawer() {
    auto count = Kel::ActionVarSet::CreateNew_Global(visitsID, 1);
    count->setVarMethod = Kel::SetVarMethod::IncreaseByValue;
    // The check comes after the increase, so it sees the present visit counted. A count of 2 is
    // not more than 2 and goes to index 4, the receipt; a count of 3 goes to index 3, the empty
    // drawer.
    auto check = Kel::ActionVarCheck::CreateNew_Global(visitsID, 2);
    check->intCondition = Kel::IntCondition::MoreThan;
    check->SetOutputs(JumpTo(3), JumpTo(4));
    // The ID is known only after registration, so the text's token is put together here: an ID of
    // 7 gives "[var:7]".
    MakeHotspot("ParlourDrawer", {0.0f, 1.5f, 0.0f},
                {count, Say("Drawer visits: [var:" + std::to_string(visitsID) + "]."), check,
                 Say("The drawer is empty by now.", Stop()),
                 Say("The drawer holds an old receipt.", Stop())});
}

// The clock chimes once, twice, three times, then once again.
void MakeClock() {
    // Three outputs, with the place in the sequence kept in the variable set below. The sequence
    // is itself action 0, so its outputs lead to 1, 2 and 3. Each chime stops the list, or the
    // first would run on into the other two.
    auto chime = Kel::ActionVarSequence::CreateNew(3, true);
    chime->variableID = chimeID;
    chime->SetOutputs({JumpTo(1), JumpTo(2), JumpTo(3)});
    MakeHotspot("ParlourClock", {-3.0f, 1.5f, 0.0f},
                {chime, Say("The clock chimes once.", Stop()), Say("The clock chimes twice.", Stop()),
                 Say("The clock chimes three times.", Stop())});
}

// The cupboard runs the shared list that hands over whichever item its parameter names.
void MakeCupboard() {
    auto handOver = std::make_shared<Kel::ActionListAsset>("HandOver");
    handOver->useParameters = true;
    handOver->parameters = {Kel::ActionParameter(0, "Item", Kel::ParameterType::InventoryItem)};
    // The 0 is only a filler: the item comes from the parameter with ID 0, set on the next line.
    auto give = Kel::ActionInventorySet::CreateNew_Add(0);
    give->parameterID = 0;
    handOver->actions = {Say("The shared list hands over the item it is given."), give};
    Ostra::Resources::Add("HandOver", handOver);

    auto run = Kel::ActionRunActionList::CreateNew(handOver, 0);
    run->runMode = Kel::ActionRunActionList::RunMode::SetParametersAndRun;
    // Matches the asset's own parameter in ID and type, and carries the item to hand over. The
    // asset names no item itself, so other lists can run it with theirs.
    Kel::ActionParameter matchBox(0, "Item", Kel::ParameterType::InventoryItem);
    matchBox.intValue = matchBoxID;
    run->localParameters = {matchBox};
    run->parameterIDs = {-1};
    // Holds this list until the shared one is done, so that the cupboard is not shut before the
    // item is handed over.
    run->willWait = true;
    MakeHotspot("ParlourCupboard", {-3.0f, 3.5f, 0.0f},
                {Say("The cupboard creaks open."), run, Say("The cupboard is shut again.")});
}

// The sideboard's list hands over the item its parameter names, the match box unless its use is
// given another: the presets beside it make that the silver coin.
void MakeSideboard() {
    auto give = Kel::ActionInventorySet::CreateNew_Add(0);
    give->parameterID = 0;
    Kel::Interaction* list =
        MakeHotspot("ParlourSideboard", {3.0f, 3.5f, 0.0f},
                    {Say("The sideboard opens."), give, Say("The sideboard is shut again.")});
    Kel::ActionParameter item(0, "Item", Kel::ParameterType::InventoryItem);
    item.intValue = matchBoxID;
    list->useParameters = true;
    list->parameters = {item};
    auto* presets =
        Ostra::SceneObject::Create("SideboardPresets")->AddComponent<Kel::SetInteractionParameters>();
    // Finds the hotspot by name, so MakeHotspot must have run before this.
    presets->hotspot = Ostra::SceneObject::Find("ParlourSideboard")->GetComponent<Kel::Hotspot>();
    presets->interactionType = Kel::SetInteractionParameters::InteractionType::Use;
    // The list took its own copy of `item` above, so this change reaches only the presets: the
    // list's default stays the match box.
    item.intValue = coinID;
    presets->initialGUIData = Kel::GUIData({item}, {-1});
}

// Both shelves are searched side by side; once both are done, everything on them is pocketed.
void MakeBookcase() {
    Ostra::SceneObject* object = Ostra::SceneObject::Create("ParlourShelves");
    auto* shelves = object->AddComponent<Kel::Container>();
    // One letter and three coins. The last number differs for each entry, here 0 and 1.
    shelves->items = {Kel::ContainerItem(letterID, 1, 0), Kel::ContainerItem(coinID, 3, 1)};
    auto check = Kel::ActionContainerCheck::CreateNew(shelves, coinID);
    // The list runs 0 search, 1 split, 2 left shelf, 3 right shelf, 4 wait, 5 message, 6 empty the
    // shelves, 7 this check, 8 and 9 the closing lines. The left shelf jumps to 4 to pass over the
    // right one, which reaches 4 by itself, so both branches meet at the wait. As the shelves are
    // emptied before the check, coins still found there lead to 8 and none to 9.
    check->SetOutputs(JumpTo(8), JumpTo(9));
    MakeHotspot("ParlourBookcase", {3.0f, 1.5f, 0.0f},
                {Say("The detective searches the bookcase."),
                 Kel::ActionParallel::CreateNew({JumpTo(2), JumpTo(3)}),
                 Say("The left shelf holds a letter.", JumpTo(4)), Say("The right shelf holds three coins."),
                 std::make_shared<Kel::ActionWaitMultiple>(), Say("Both shelves are searched."),
                 Kel::ActionContainerSet::CreateNew_RemoveAll(shelves, true), check,
                 Say("Coins are still on the shelves.", Stop()), Say("The shelves are bare now.", Stop())});
}

// The engine object comes first because the scene settings are read from it. The room's camera is
// made before the door, whose player start refers to it.
void BuildParlour(Ostra::Scene) {
    Ostra::SceneObject* engine = Kel::CreateSceneEngine();
    AddSortingMap(*engine);
    auto* scene = engine->GetComponent<Kel::SceneSettings>();
    Ostra::SceneObject* roomCamera = Ostra::SceneObject::Create("ParlourCamera");
    roomCamera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    roomCamera->AddComponent<Kel::ConstantID>()->constantID = 40;
    roomCamera->AddComponent<Ostra::Camera>();
    auto* view = roomCamera->AddComponent<Kel::_Camera>();
    Ostra::SceneObject* door = Ostra::SceneObject::Create("ParlourDoor");
    door->transform().SetPosition(Ostra::Vector3(-4.0f, 0.0f, 0.0f));
    scene->defaultPlayerStart = door->AddComponent<Kel::PlayerStart>();
    scene->defaultPlayerStart->cameraOnStart = view;
    Ostra::SceneObject* camera = Ostra::SceneObject::Create("MainCamera");
    camera->SetTag("MainCamera");
    // The same place as the room's camera, so the main camera starts out where the player start's
    // view will put it.
    camera->transform().SetPosition(Ostra::Vector3(0.0f, 1.5f, -10.0f));
    camera->AddComponent<Ostra::Camera>();
    camera->AddComponent<Kel::MainCamera>();
    Ostra::SceneObject::Create("PocketReporter")->AddComponent<PocketReporter>();
    MakeDrawer();
    MakeClock();
    MakeCupboard();
    MakeBookcase();
    MakeSideboard();
}

std::shared_ptr<Kel::InvItem> Item(int id, const std::string& label, bool canCarryMultiple) {
    auto item = std::make_shared<Kel::InvItem>(id);
    item->label = label;
    item->canCarryMultiple = canCarryMultiple;
    return item;
}

} // namespace

// Meant to be called once, before the scene is loaded: a second call would add the variables and
// items again and move the kept IDs on to the new ones.
void RegisterParlour() {
    // Without a variables manager the two variable IDs stay 0; the items below are handled on
    // their own in the same way.
    if (const auto variables = Kel::KickStarter::variablesManager()) {
        // Each label is paired with the address of its ID, so the loop can write the number back
        // to the file-level variable.
        for (auto [id, label] : {std::pair{&visitsID, "DrawerVisits"}, {&chimeID, "ClockChime"}}) {
            // Gathered anew on each pass, so that the second variable sees the ID the first has
            // just taken and cannot be given the same one.
            std::vector<int> ids;
            for (const Kel::GVar& variable : variables->vars)
                ids.push_back(variable.id);
            Kel::GVar variable(Kel::FirstFreeID(ids), Kel::VariableType::Integer);
            variable.label = label;
            *id = variable.id;
            variables->vars.push_back(variable);
        }
    }
    if (const auto inventory = Kel::KickStarter::inventoryManager()) {
        for (auto [id, label, multiple] : {std::tuple{&matchBoxID, "Match box", false},
                                           {&letterID, "Old letter", false},
                                           {&coinID, "Silver coin", true}}) {
            // Rebuilt for each item for the same reason as above: the item added in the last pass
            // must count as taken.
            std::vector<int> ids;
            for (const auto& item : inventory->items)
                ids.push_back(item->id);
            *id = Kel::FirstFreeID(ids);
            inventory->items.push_back(Item(*id, label, multiple));
        }
    }
    // Only hands over the function; the room is built from the IDs as they stand when the scene is
    // loaded.
    Ostra::SceneManager::AddToBuild("Parlour", BuildParlour);
}

} // namespace Samples
