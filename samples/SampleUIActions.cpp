/*
 * Adds a letter, an objective and the notebook's variable to the managers, then builds lists of
 * actions that key presses start. ConfigureUIActions has to run before MakeUIActions, because the
 * notebook lists write the variable's ID into their text as they are built. Branches jump by
 * absolute index, so the helpers append actions in running order. ListKeys polls the keys and
 * starts a list that is not running yet, while UIActionsReporter logs the resulting events and
 * polls the drawer's label and the letter's text. The drawer's and the workshop's lists are built
 * from the same helpers.
 */
#include "samples/SampleUIActions.h"

#include "actionlists/ActionEnd.h"
#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionComment.h"
#include "actions/ActionDocumentCheck.h"
#include "actions/ActionDocumentOpen.h"
#include "actions/ActionHotspotEnable.h"
#include "actions/ActionInteraction.h"
#include "actions/ActionInteractionCheck.h"
#include "actions/ActionMenuCheck.h"
#include "actions/ActionMenuJournal.h"
#include "actions/ActionMenuState.h"
#include "actions/ActionObjectiveCheckType.h"
#include "actions/ActionObjectiveSet.h"
#include "actions/ActionRename.h"
#include "actions/ActionTrackCheck.h"
#include "actions/ActionTrackRegion.h"
#include "actions/ActionTrackSet.h"
#include "actions/MenuLookup.h"
#include "cameras/DragTrack.h"
#include "cameras/Moveable_Drag.h"
#include "core/EventManager.h"
#include "core/FirstFreeID.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/Document.h"
#include "gamedata/GVar.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/VariablesManager.h"
#include "interaction/Button.h"
#include "interaction/Hotspot.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuJournal.h"
#include "menus/MenuManager.h"
#include "persistence/Options.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/KeyCode.h"
#include "platform/SceneObject.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace Samples {

namespace {

constexpr int letterID = 0;
constexpr int culpritObjectiveID = 0;
// The states of "Find the culprit".
constexpr int activeStateID = 0;
constexpr int completeStateID = 1;
// The translation line of the clue the notebook notes; a page with it is added once.
constexpr int clueLineID = 50;

// The ID of the global variable holding the notebook's name, once the variables are made.
int notebookNameVariableID = -1;

std::shared_ptr<Kel::Action> Comment(const std::string& text) {
    return Kel::ActionComment::CreateNew(text);
}

// The index is absolute, counted from the list's first action. Inserting an action in front of a
// finished branch therefore shifts its targets and breaks the jumps.
Kel::ActionEnd JumpTo(std::size_t index) {
    Kel::ActionEnd end;
    end.resultAction = Kel::ResultAction::Skip;
    end.skipAction = static_cast<int>(index);
    return end;
}

// Appends a condition that says `yes` or `no`; the list then goes on after both.
void AppendIfElse(std::vector<std::shared_ptr<Kel::Action>>& actions,
                  const std::shared_ptr<Kel::ActionCheck>& check, const std::string& yes,
                  const std::string& no) {
    // The check will land at this index, so the size must be read before the insertion. With two
    // actions already in the list, the check is 2, the yes comment 3, the no comment 4, and the
    // yes comment jumps to 5.
    const std::size_t at = actions.size();
    auto whenTrue = Comment(yes);
    // The true branch jumps over the false one.
    whenTrue->SetOutput(JumpTo(at + 3));
    // The first output is for a check that holds, the second for one that does not. The no comment
    // gets no output of its own and runs on to what follows.
    check->SetOutputs(JumpTo(at + 1), JumpTo(at + 2));
    actions.insert(actions.end(), {check, whenTrue, Comment(no)});
}

// Takes the first match and gives null when no hotspot has the name, so the hotspots must exist
// before the lists that look them up are built.
Kel::Hotspot* HotspotNamed(const std::string& name) {
    for (Kel::Hotspot* hotspot : Ostra::FindObjectsOfType<Kel::Hotspot>())
        if (hotspot->name() == name) return hotspot;
    return nullptr;
}

// Runs a list when its key is pressed, unless it is running already.
class ListKeys : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.ListKeys"; }

    void Update() override {
        for (const auto& [key, run] : runs)
            if (Ostra::Input::GetKeyDown(key)) run();
    }

    void Add(Ostra::KeyCode key, const std::string& name, std::vector<std::shared_ptr<Kel::Action>> actions,
             Kel::ActionListType type = Kel::ActionListType::PauseGameplay) {
        auto* list = Ostra::SceneObject::Create(name)->AddComponent<Kel::Cutscene>();
        list->actions = std::move(actions);
        list->actionListType = type;
        // Binding a key a second time replaces its earlier list. The lambda holds a Ref instead of
        // the bare pointer, and the null test makes the key do nothing once the list's object is
        // gone. The running test keeps a second press from starting the list again halfway
        // through.
        runs[key] = [scene = Ostra::Ref<Kel::Cutscene>(list)] {
            Kel::Cutscene* cutscene = scene.Get();
            if (cutscene != nullptr && !Kel::ActionListManager::IsListRunning(cutscene)) cutscene->Interact();
        };
    }

    // A stored list that goes on in real time while a pause menu is on, as the notebook is.
    void AddAsset(Ostra::KeyCode key, const std::string& name,
                  std::vector<std::shared_ptr<Kel::Action>> actions) {
        // The asset is tied to no scene object; the lambda's copy of the shared pointer keeps it
        // alive as long as the key is bound.
        auto asset = std::make_shared<Kel::ActionListAsset>();
        asset->SetName(name);
        asset->actions = std::move(actions);
        asset->unfreezePauseMenus = false;
        runs[key] = [asset] {
            // Fetched at the press, not when the key is bound, so the binding may be made before
            // the manager exists. Without a manager the press is ignored.
            const Kel::ActionListAssetManager* assets = Kel::KickStarter::actionListAssetManager();
            if (assets != nullptr && !assets->IsListRunning(asset.get())) asset->Interact();
        };
    }

private:
    std::map<Ostra::KeyCode, std::function<void()>> runs;
};

// Tells what the lists change: hotspots turned on and off, interactions enabled and disabled,
// the drawer's label, documents opened and closed and objectives' states.
class UIActionsReporter : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Samples.UIActionsReporter"; }

    // Each handler captures this and is registered with this as its owner, which is how OnDisable
    // finds it again. A handler added here needs its RemoveOwner there, or the event could go on
    // calling a reporter that is switched off or destroyed.
    void OnEnable() override {
        Kel::EventManager::OnHotspotTurnOn.Add(
            [this](Kel::Hotspot* h) {
                Kel::KelDebug::Log("Hotspot '" + h->name() + "' is turned on.", this);
            },
            this);
        Kel::EventManager::OnHotspotTurnOff.Add(
            [this](Kel::Hotspot* h) {
                Kel::KelDebug::Log("Hotspot '" + h->name() + "' is turned off.", this);
            },
            this);
        Kel::EventManager::OnHotspotSetInteractionState.Add(
            [this](Kel::Hotspot* h, Kel::Button*, bool isOn) {
                Kel::KelDebug::Log("An interaction of hotspot '" + h->name() + "' is " +
                                       (isOn ? "enabled." : "disabled."),
                                   this);
            },
            this);
        Kel::EventManager::OnOpenDocument.Add(
            [this](Kel::Document* d) {
                Kel::KelDebug::Log("The document '" + d->Title() + "' opens.", this);
            },
            this);
        Kel::EventManager::OnCloseDocument.Add(
            [this](Kel::Document* d) {
                Kel::KelDebug::Log("The document '" + d->Title() + "' closes.", this);
            },
            this);
        Kel::EventManager::OnObjectiveUpdate.Add(
            [this](Kel::Objective* o, Kel::ObjectiveState* s) {
                Kel::KelDebug::Log("The objective '" + o->Title() + "' is now " + s->Label() + ".", this);
            },
            this);
    }

    void OnDisable() override {
        Kel::EventManager::OnHotspotTurnOn.RemoveOwner(this);
        Kel::EventManager::OnHotspotTurnOff.RemoveOwner(this);
        Kel::EventManager::OnHotspotSetInteractionState.RemoveOwner(this);
        Kel::EventManager::OnOpenDocument.RemoveOwner(this);
        Kel::EventManager::OnCloseDocument.RemoveOwner(this);
        Kel::EventManager::OnObjectiveUpdate.RemoveOwner(this);
    }

    // Compares two texts with those of the last frame and logs a change. The stored label is empty
    // at first, so the drawer's starting name is logged too, and so is a switch of language that
    // alters the text.
    void Update() override {
        if (const Kel::Hotspot* hotspot = drawer.Get()) {
            const std::string label = hotspot->GetFullLabel(Kel::Options::GetLanguage());
            if (label != drawerLabel)
                Kel::KelDebug::Log("The drawer's hotspot label reads '" + label + "'.", this);
            drawerLabel = label;
        }
        // Looked up by title each frame, so no pointer to the menu is kept. The title and the
        // element's name must match those given in MakeLetterMenu.
        const Kel::Menu* menu = Kel::MenuLookup::FindMenu("Letter");
        auto* page = menu != nullptr && menu->IsOn()
                         ? dynamic_cast<Kel::MenuJournal*>(menu->GetElementWithName("LetterPage"))
                         : nullptr;
        const std::string text = page != nullptr ? page->GetLabel(0, Kel::Options::GetLanguage()) : "";
        if (!text.empty() && text != letterText) Kel::KelDebug::Log("The letter reads '" + text + "'.", this);
        // Stored even when empty: closing the letter clears it, so opening the same letter again
        // is logged again.
        letterText = text;
    }

    Ostra::Ref<Kel::Hotspot> drawer;

private:
    std::string drawerLabel;
    std::string letterText;
};

// The letter's menu: the open document's page, and a button that closes it.
std::shared_ptr<Kel::Menu> MakeLetterMenu(int id) {
    auto menu = std::make_shared<Kel::Menu>();
    menu->id = id;
    menu->title = "Letter";
    menu->appearType = Kel::AppearType::OnViewDocument;
    menu->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu->manualSize = Ostra::Vector2(800.0f, 360.0f);
    menu->positionType = Kel::Kel_PositionType::Centred;
    auto page = std::make_shared<Kel::MenuJournal>();
    page->Declare();
    page->title = "LetterPage";
    page->journalType = Kel::JournalType::DisplayActiveDocument;
    page->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    page->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    page->slotSize = Ostra::Vector2(760.0f, 240.0f);
    // Within the 800 by 360 menu the page covers x 20 to 780 and y 20 to 260. The width and height
    // repeat slotSize, so the two have to be changed together.
    page->relativeRect = Ostra::Rect(20.0f, 20.0f, 760.0f, 240.0f);
    auto close = std::make_shared<Kel::MenuButton>();
    close->Declare();
    close->title = "Close";
    close->label = "Close";
    close->buttonClickType = Kel::Kel_ButtonClickType::TurnOffMenu;
    close->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    close->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    close->slotSize = Ostra::Vector2(200.0f, 60.0f);
    close->relativeRect = Ostra::Rect(580.0f, 280.0f, 200.0f, 60.0f);
    menu->elements = {page, close};
    return menu;
}

// J opens the notebook (waiting for its fade), notes the butler's failed alibi (once, though the
// list asks twice) and shows the last page; K closes it. Each asks "Check state" of the notebook,
// named through the global variable's token.
void AppendIsNotebookOn(std::vector<std::shared_ptr<Kel::Action>>& actions) {
    // The ID is turned into text here, once: with ID 4 the token is [var:4]. Built before
    // ConfigureUIActions has run, it would hold -1.
    const std::string token = "[var:" + std::to_string(notebookNameVariableID) + "]";
    AppendIfElse(actions, Kel::ActionMenuCheck::CreateNew_MenuIsOn(token),
                 "Check state: the menu named by the variable NotebookMenu is on.",
                 "Check state: the menu named by the variable NotebookMenu is off.");
}

void MakeNotebookLists(ListKeys& keys) {
    std::vector<std::shared_ptr<Kel::Action>> open = {
        Kel::ActionMenuState::CreateNew_TurnOnMenu("Notebook", false, true, true)};
    // Has to come before the page actions are added, since the branch indexes are taken from the
    // present length. Here that is 1: the check is action 1, and its yes comment jumps to 4, the
    // first of the page actions.
    AppendIsNotebookOn(open);
    const std::string clue = "The butler's alibi fails.";
    open.insert(
        open.end(),
        {Kel::ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", clue, clueLineID, -1, true),
         Kel::ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", clue, clueLineID, -1, true),
         Kel::ActionMenuJournal::CreateNew("Notebook", "Pages", 9)});
    keys.AddAsset(Ostra::KeyCode::J, "NoteTheAlibi", open);
    std::vector<std::shared_ptr<Kel::Action>> close = {
        Kel::ActionMenuState::CreateNew_TurnOffMenu("Notebook", false, false)};
    AppendIsNotebookOn(close);
    keys.AddAsset(Ostra::KeyCode::K, "CloseNotebook", close);
}

// H puts the bookcase out of reach, G back.
void MakeBookcaseLists(ListKeys& keys) {
    Kel::Hotspot* bookcase = HotspotNamed("Bookcase");
    keys.Add(Ostra::KeyCode::H, "HideBookcase",
             {Kel::ActionHotspotEnable::CreateNew(bookcase, Kel::ChangeType::Disable)});
    keys.Add(Ostra::KeyCode::G, "ShowBookcase",
             {Kel::ActionHotspotEnable::CreateNew(bookcase, Kel::ChangeType::Enable)});
}

// D opens the letter and waits until it is put away, then checks that it was kept. The game goes on
// meanwhile, so that the letter's menu can be clicked.
void MakeLetterList(ListKeys& keys) {
    auto open = Kel::ActionDocumentOpen::CreateNew(letterID, true);
    // Without the wait the check would run while the letter is still being read.
    open->willWait = true;
    std::vector<std::shared_ptr<Kel::Action>> actions = {open};
    AppendIfElse(actions, Kel::ActionDocumentCheck::CreateNew(letterID),
                 "Check: the letter is in the collection.", "Check: the letter is not in the collection.");
    keys.Add(Ostra::KeyCode::D, "ReadLetter", actions, Kel::ActionListType::RunInBackground);
}

// Q works the case: the culprit is sought, then found; "Check state type" tells which.
void MakeObjectiveList(ListKeys& keys) {
    auto active = std::make_shared<Kel::ActionObjectiveSet>();
    active->objectiveID = culpritObjectiveID;
    active->newStateID = activeStateID;
    auto complete = std::make_shared<Kel::ActionObjectiveSet>();
    complete->objectiveID = culpritObjectiveID;
    complete->newStateID = completeStateID;
    auto check = std::make_shared<Kel::ActionObjectiveCheckType>();
    check->objectiveID = culpritObjectiveID;
    std::vector<std::shared_ptr<Kel::Action>> actions = {active, complete, check};
    std::vector<Kel::ActionEnd> ends;
    int output = 0;
    // The labels stand in the order of the check's outputs. The comments take indexes 3 to 6,
    // after the three actions above, so output 2, Complete, leads to index 5.
    for (const char* type : {"none", "Active", "Complete", "Fail"}) {
        ends.push_back(JumpTo(actions.size()));
        auto said = Comment("Check state type takes output " + std::to_string(output++) + " (" + type + ").");
        // A comment left with its default output would run on into the next type's comment, and
        // more than one type would be reported.
        said->SetOutput(Kel::ActionEnd(true));
        actions.push_back(said);
    }
    // Set last, when the targets are known. The list already holds this same check by shared
    // pointer, so the outputs still reach it.
    check->SetOutputs(ends);
    keys.Add(Ostra::KeyCode::Q, "SolveTheCase", actions);
}

} // namespace

// Fills in each manager on its own: one that is absent is skipped, and the others still get their
// parts. The parts are appended, so a second call would add them again.
void ConfigureUIActions() {
    if (const auto inventory = Kel::KickStarter::inventoryManager()) {
        // Uses a fixed ID, not one from FirstFreeID, so no other document may have it; the same
        // goes for the objective below.
        auto letter = std::make_shared<Kel::Document>(letterID);
        letter->title = "Letter";
        letter->pages = {Kel::JournalPage(-1, "Meet me by the sundial at nine. - B.")};
        inventory->documents.push_back(letter);
        // The vector is spelt out because make_shared cannot deduce a type from bare braces.
        auto culprit = std::make_shared<Kel::Objective>(std::vector<int>{});
        culprit->ID = culpritObjectiveID;
        culprit->title = "Find the culprit";
        culprit->states = {
            Kel::ObjectiveState(activeStateID, "Active", Kel::ObjectiveStateType::Active),
            Kel::ObjectiveState(completeStateID, "Complete", Kel::ObjectiveStateType::Complete),
            Kel::ObjectiveState(2, "Fail", Kel::ObjectiveStateType::Fail)};
        inventory->objectives.push_back(culprit);
    }
    if (const auto variables = Kel::KickStarter::variablesManager()) {
        std::vector<int> ids;
        for (const Kel::GVar& variable : variables->vars)
            ids.push_back(variable.id);
        // The IDs in use are gathered first, so that the new variable does not share one; the menu
        // below is numbered the same way.
        Kel::GVar name(Kel::FirstFreeID(ids), Kel::VariableType::String);
        name.label = "NotebookMenu";
        // Must be the name by which the other notebook actions call the menu directly, or the
        // checks would ask about a different one.
        name.textVal = "Notebook";
        notebookNameVariableID = name.id;
        variables->vars.push_back(name);
    }
    if (const auto menus = Kel::KickStarter::menuManager()) {
        std::vector<int> ids;
        for (const auto& menu : menus->menus)
            ids.push_back(menu->id);
        menus->menus.push_back(MakeLetterMenu(Kel::FirstFreeID(ids)));
    }
}

// Needs the hotspots Bookcase and DeskDrawer in the scene. One ListKeys serves all these lists, so
// their keys must differ: J, K, H, G, D and Q are taken.
void MakeUIActions() {
    auto* keys = Ostra::SceneObject::Create("UIActionKeys")->AddComponent<ListKeys>();
    MakeNotebookLists(*keys);
    MakeBookcaseLists(*keys);
    MakeLetterList(*keys);
    MakeObjectiveList(*keys);
    Ostra::SceneObject::Create("UIActionsReporter")->AddComponent<UIActionsReporter>()->drawer =
        HotspotNamed("DeskDrawer");
}

// Adds five actions to the end of the caller's list. The disabling precedes the check, so that the
// check asks about the changed drawer. If the list holds two actions, the check is at 4 and its
// yes comment jumps to 7, where the caller may go on adding.
void AppendDrawerLocked(std::vector<std::shared_ptr<Kel::Action>>& actions, Kel::Hotspot* drawer) {
    actions.insert(actions.end(), {Kel::ActionRename::CreateNew(drawer, "Locked drawer"),
                                   Kel::ActionInteraction::CreateNew(drawer, Kel::ChangeType::Disable,
                                                                     Kel::InteractionType::Use, 0)});
    AppendIfElse(actions, Kel::ActionInteractionCheck::CreateNew(drawer, Kel::InteractionType::Use, 0),
                 "Check interaction enabled: the drawer can still be opened.",
                 "Check interaction enabled: the drawer can no longer be opened.");
}

void MakeWorkshopTrackActions(Kel::Moveable_Drag* drawer, Kel::DragTrack* dialTrack) {
    // A component of its own keeps this K apart from the one bound in MakeNotebookLists.
    auto* keys = Ostra::SceneObject::Create("TrackActionKeys")->AddComponent<ListKeys>();
    std::vector<std::shared_ptr<Kel::Action>> actions = {
        Comment("The drawer slides out by itself."),
        Kel::ActionTrackSet::CreateNew(drawer, 1.0f, 200.0f, false, false, 0, true)};
    // Asks for the same position, 1, that the slide was given. The check is action 2, so its yes
    // comment at 3 jumps to 5, the disabling of the dial's region.
    AppendIfElse(actions, Kel::ActionTrackCheck::CreateNew(drawer, 1.0f, Kel::IntCondition::EqualTo),
                 "Check track position: the drawer is out at 1.",
                 "Check track position: the drawer is not out at 1.");
    actions.insert(actions.end(), {Kel::ActionTrackRegion::CreateNew(dialTrack, 3, false),
                                   Comment("The dial's region 3 is disabled.")});
    keys->Add(Ostra::KeyCode::K, "SlideOutDrawer", actions);
}

} // namespace Samples
