/*
 * Runs the menu actions (change state, check state, journal page, select element, input box text
 * and slot count) against real menus and checks the menus' state and the logged warnings. SetUp
 * fills the menu manager, starts the scene and then sets two global variables whose texts name a
 * menu and an element. Most tests pass an action to RunAction, or call Assign and then Run, Skip
 * or CheckCondition themselves. Whole action lists are used where waiting or the skipping of a
 * cutscene matters. The tests find menus by title through PlayerMenus, so the titles given in
 * SetUp tie the parts together.
 */
#include "tests/actions/UIActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "actions/ActionMenuCheck.h"
#include "actions/ActionMenuJournal.h"
#include "actions/ActionMenuSelect.h"
#include "actions/ActionMenuSetInputBox.h"
#include "actions/ActionMenuSlotCheck.h"
#include "actions/ActionMenuState.h"
#include "actions/ActionPause.h"
#include "core/ConstantID.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/GVar.h"
#include "gamedata/RuntimeVariables.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuInput.h"
#include "menus/MenuJournal.h"
#include "menus/MenuLabel.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/RectTransform.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"
#include "platform/UIControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UIActionsTest {
namespace {

using Kel::ActionMenuState;
using Kel::AppearType;
using Kel::Menu;
using Kel::MenuChangeType;
using Kel::MenuJournal;

// The title is the key by which the tests and the actions find the menu, so it has to be unique
// among the menus of SetUp.
std::shared_ptr<Menu> MakeMenu(int id, const std::string& title, AppearType appearType,
                               std::vector<std::shared_ptr<Kel::MenuElement>> elements) {
    auto menu = std::make_shared<Menu>();
    menu->id = id;
    menu->title = title;
    menu->appearType = appearType;
    menu->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    menu->manualSize = Ostra::Vector2(400.0f, 300.0f);
    menu->elements = std::move(elements);
    return menu;
}

std::shared_ptr<MenuJournal> MakeJournal(const std::string& title, int pageCount) {
    auto journal = std::make_shared<MenuJournal>();
    journal->Declare();
    journal->title = title;
    // Drops whatever pages are there after Declare, so the journal has exactly pageCount pages. A
    // count of 3 gives "Page 1" to "Page 3" with the line IDs 101 to 103, and 0 gives a journal
    // without pages.
    journal->pages.clear();
    for (int i = 1; i <= pageCount; ++i)
        journal->pages.emplace_back(100 + i, "Page " + std::to_string(i));
    return journal;
}

// The title is set after Declare, so it stands whatever Declare does to the element's fields.
template <class T> std::shared_ptr<T> MakeElement(const std::string& title) {
    auto element = std::make_shared<T>();
    element->Declare();
    element->title = title;
    return element;
}

// The constant ID links the object to the menu's data. MakeKeysMenu gives the boundary 1 and the
// buttons 10 and 11, the numbers it also puts in rectTransformID and linkedUiID; the texts get 0,
// to which none of its elements link.
Ostra::SceneObject* UIChild(Ostra::SceneObject& parent, const std::string& name, int constantID) {
    Ostra::SceneObject* object = Ostra::SceneObject::Create(name);
    object->transform().SetParent(&parent.transform(), false);
    object->AddComponent<Ostra::UI::RectTransform>()->SetSizeDelta(Ostra::Vector2(80.0f, 30.0f));
    object->AddComponent<Kel::ConstantID>()->constantID = constantID;
    return object;
}

// An engine UI menu of two buttons that starts its keyboard selection on the first visible one.
std::shared_ptr<Menu> MakeKeysMenu() {
    auto first = MakeElement<Kel::MenuButton>("First");
    first->linkedUiID = 10;
    auto second = MakeElement<Kel::MenuButton>("Second");
    second->linkedUiID = 11;
    auto menu = MakeMenu(5, "Keys", AppearType::Manual, {first, second});
    menu->menuSource = Kel::MenuSource::OstraUiTemplate;
    menu->autoSelectFirstVisibleElement = true;
    menu->rectTransformID = 1;
    // The function captures nothing, so the template can build its objects long after MakeKeysMenu
    // has returned.
    menu->canvas = std::make_shared<Ostra::Template>("KeysCanvas", [](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::UI::Canvas>();
        Ostra::SceneObject* boundary = UIChild(root, "Boundary", 1);
        for (int id : {10, 11}) {
            Ostra::SceneObject* button = UIChild(*boundary, "Button " + std::to_string(id), id);
            button->AddComponent<Ostra::UI::Button>();
            UIChild(*button, "Text " + std::to_string(id), 0)->AddComponent<Ostra::UI::Text>();
        }
    });
    return menu;
}

// The notebook (with a half-second fade), a menu shown during gameplay, one shown on interaction,
// a form with an input box and the engine UI menu of two buttons.
class MenuActions : public UIActionsTest {
protected:
    // The order counts: the base fixture comes first, the menus go into the manager before the
    // scene starts, and the runtime variables are replaced after the start so that these two are
    // what the tests find.
    void SetUp() override {
        UIActionsTest::SetUp();
        auto notebook = MakeMenu(
            0, "Notebook", AppearType::Manual,
            {MakeJournal("Pages", 3), MakeElement<Kel::MenuLabel>("Heading"), MakeJournal("Empty", 0)});
        notebook->transitionType = Kel::MenuTransition::Fade;
        // The wait test counts frames against this half second: the fade must still run after 20
        // frames and be over after 30. A change here means new counts there.
        notebook->fadeSpeed = 0.5f;
        references->menuManager->menus = {
            notebook, MakeMenu(1, "HUD", AppearType::DuringGameplay, {MakeElement<Kel::MenuLabel>("Score")}),
            MakeMenu(2, "Interaction", AppearType::OnInteraction, {MakeElement<Kel::MenuLabel>("Use")}),
            MakeMenu(3, "Form", AppearType::Manual, {MakeElement<Kel::MenuInput>("Name")}), MakeKeysMenu()};
        StartScene();
        // The IDs are what the tokens refer to: [var:0] stands for "Notebook" and [var:1] for
        // "Pages". There is no variable 9, which the input box test relies on.
        Kel::GVar menuName(0, Kel::VariableType::String);
        menuName.textVal = "Notebook";
        Kel::GVar pages(1, Kel::VariableType::String);
        pages.textVal = "Pages";
        Kel::KickStarter::runtimeVariables()->globalVars = {menuName, pages};
    }

    // The result of the lookup is dereferenced at once, so the name must be that of a menu set up
    // above.
    static Menu& Named(const std::string& name) { return *Kel::PlayerMenus::GetMenuWithName(name); }
    // The cast is unchecked, so the name must be that of a journal, "Pages" or "Empty"; "Heading"
    // is a label.
    static MenuJournal& Journal(const std::string& name = "Pages") {
        return static_cast<MenuJournal&>(*Named("Notebook").GetElementWithName(name));
    }
    static std::shared_ptr<ActionMenuState> Change(MenuChangeType type, const std::string& menu,
                                                   const std::string& element = "") {
        auto action = Kel::Action::CreateNew<ActionMenuState>();
        action->changeType = type;
        action->menuToChange = menu;
        action->elementToChange = element;
        return action;
    }
};

// A menu shown during gameplay is refused both ways with a hint at locking or unlocking, while one
// shown on interaction may be turned off.
TEST_F(MenuActions, OnlyMenusThatTheGameTurnsOnAndOffCanBeChangedSo) {
    Menu& hud = Named("HUD");
    // Whether the HUD is on at this point does not matter here; the refused call just has to leave
    // it as it was.
    const bool hudWasOn = hud.IsOn();
    RunAction(*ActionMenuState::CreateNew_TurnOnMenu("HUD"));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Can only turn on Menus with an Appear Type of Manual, "
                             "OnInputKey, OnContainer or OnViewDocument - did you mean "
                             "'Unlock Menu'?"));
    EXPECT_EQ(hud.IsOn(), hudWasOn);
    RunAction(*ActionMenuState::CreateNew_TurnOffMenu("HUD", false, false));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "did you mean 'Lock Menu'?"));

    Menu& interaction = Named("Interaction");
    // Shown on a hotspot, as the interaction does; nothing else runs before the action.
    interaction.TurnOn(false);
    ASSERT_TRUE(interaction.IsOn());
    // Cleared once for both counts of zero below: the accepted turn-off and the menu that does not
    // exist.
    log.Clear();
    RunAction(*ActionMenuState::CreateNew_TurnOffMenu("Interaction", false, false));
    EXPECT_FALSE(interaction.IsOn());
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0);

    // A menu that is not there is passed over without a word.
    RunAction(*ActionMenuState::CreateNew_TurnOnMenu("Nowhere"));
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0);
}

TEST_F(MenuActions, ATransitionIsWaitedForButARefusedCallIsNot) {
    // With its last two flags set, this call fades the menu in and holds the list until the fade
    // is over.
    Kel::Cutscene* open =
        MakeList("Open", {ActionMenuState::CreateNew_TurnOnMenu("Notebook", false, true, true)});
    open->Interact();
    // 20 frames must take less than the half second of the fade, and the 10 that follow must see
    // it finished, so the counts depend on the frame step.
    RunFrames(20);
    EXPECT_TRUE(Named("Notebook").IsFadingIn());
    EXPECT_FALSE(ListWentOn("Open")) << "the half-second fade is still running";
    RunFrames(10);
    EXPECT_TRUE(Named("Notebook").IsOn());
    EXPECT_TRUE(ListWentOn("Open"));

    // On already, the menu refuses, and the list does not wait for a fade.
    auto again = ActionMenuState::CreateNew_TurnOnMenu("Notebook", false, true, true);
    // Run is called directly to see its return value, the time to wait. Zero, with isRunning still
    // false, lets a list go straight on.
    Assign(*again);
    EXPECT_EQ(again->Run(), 0.0f);
    EXPECT_FALSE(again->isRunning);
    // Locked, the same.
    Named("Notebook").ForceOff();
    Named("Notebook").SetIsLocked(true);
    EXPECT_EQ(again->Run(), 0.0f);
    EXPECT_FALSE(again->isRunning);
    EXPECT_FALSE(Named("Notebook").IsOn());
}

// The second argument is the lock flag: in a turn-off it locks the menu, in a turn-on it unlocks
// it.
TEST_F(MenuActions, LockingTurnsTheMenuOffAndUnlockingLetsItBeTurnedOnAgain) {
    Menu& notebook = Named("Notebook");
    notebook.TurnOn(false);
    RunFrames(1);
    RunAction(*ActionMenuState::CreateNew_TurnOffMenu("Notebook", true, false));
    EXPECT_TRUE(notebook.isLocked());
    EXPECT_FALSE(notebook.IsOn());
    RunAction(*ActionMenuState::CreateNew_TurnOnMenu("Notebook", true));
    EXPECT_FALSE(notebook.isLocked());
    // Unlocking is a step of its own, so a second action is needed to turn the menu on again.
    RunAction(*ActionMenuState::CreateNew_TurnOnMenu("Notebook", false, false));
    EXPECT_TRUE(notebook.IsOn());
}

TEST_F(MenuActions, SkippingAppliesEachChangeAtOnce) {
    struct Case {
        const char* name;
        std::shared_ptr<ActionMenuState> action;
        // The state to set up before the skip; the members after it are the state expected once
        // the skip is done.
        bool startOn;
        bool on, locked, headingVisible;
        int pages;
    };
    const std::vector<Case> cases = {
        {"turn on", ActionMenuState::CreateNew_TurnOnMenu("Notebook", false, true, true), false, true, false,
         true, 3},
        {"turn off", ActionMenuState::CreateNew_TurnOffMenu("Notebook", false, true, true), true, false,
         false, true, 3},
        {"lock", ActionMenuState::CreateNew_TurnOffMenu("Notebook", true, true, true), true, false, true,
         true, 3},
        {"unlock", ActionMenuState::CreateNew_TurnOnMenu("Notebook", true), false, false, false, true, 3},
        {"hide", ActionMenuState::CreateNew_SetElementVisibility("Notebook", "Heading", false), true, true,
         false, false, 3},
        {"show", ActionMenuState::CreateNew_SetElementVisibility("Notebook", "Heading", true), true, true,
         false, true, 3},
        {"add a page", ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", "Page 4", 104), true,
         true, false, true, 4},
        {"remove a page", ActionMenuState::CreateNew_RemoveJournalPage("Notebook", "Pages"), true, true,
         false, true, 2},
    };
    for (const Case& c : cases) {
        Menu& notebook = Named("Notebook");
        // The cases share one notebook, so its state is rebuilt for each: off, with three pages.
        // It starts locked just for "unlock" and with a hidden heading just for "show", since
        // those two would otherwise have nothing to change.
        notebook.ForceOff();
        notebook.SetIsLocked(c.name == std::string("unlock"));
        notebook.GetElementWithName("Heading")->SetIsVisible(c.name != std::string("show"));
        Journal().pages = {{101, "Page 1"}, {102, "Page 2"}, {103, "Page 3"}};
        // The one case that starts locked has startOn false, so no locked menu is asked to turn on
        // here.
        if (c.startOn) notebook.TurnOn(false);
        RunFrames(1);
        Assign(*c.action);
        c.action->Skip();
        EXPECT_EQ(notebook.IsOn(), c.on) << c.name;
        // The first cases ask for a fade, so this shows that the skip went straight to the end
        // state and did not start one.
        EXPECT_FALSE(notebook.IsFading()) << c.name;
        EXPECT_EQ(notebook.isLocked(), c.locked) << c.name;
        EXPECT_EQ(notebook.GetElementWithName("Heading")->IsVisible(), c.headingVisible) << c.name;
        EXPECT_EQ(Journal().GetTotalNumberOfPages(), c.pages) << c.name;
    }
    // Skipping does warn about a menu that is not there, whereas running a turn-on for the same
    // name in the first test logs nothing.
    ActionMenuState missing;
    missing.menuToChange = "Nowhere";
    Assign(missing);
    missing.Skip();
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Could not find menu of name 'Nowhere'"));
}

// The action takes effect when the list runs, and the skip then replays the list. Adding must
// therefore end at 4 pages and not 5, removing at 2 and not 1.
TEST_F(MenuActions, ASkippedCutsceneChangesTheJournalOnce) {
    struct Case {
        const char* name;
        std::shared_ptr<ActionMenuState> action;
        int pages;
    };
    const std::vector<Case> cases = {
        {"add a page", ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", "Page 4", 104), 4},
        {"remove a page", ActionMenuState::CreateNew_RemoveJournalPage("Notebook", "Pages"), 2},
    };
    for (const Case& c : cases) {
        Journal().pages = {{101, "Page 1"}, {102, "Page 2"}, {103, "Page 3"}};
        // The five-second pause keeps the list running, so that there is still something to skip
        // after five frames.
        Kel::Cutscene* list = MakeList(c.name, {c.action, Kel::ActionPause::CreateNew(5.0f)});
        list->Interact();
        RunFrames(5);
        EXPECT_EQ(Journal().GetTotalNumberOfPages(), c.pages) << c.name;
        // The skip goes through the fixture as a player's would, not through the action's own Skip
        // as in the test before.
        SkipAsPlayer();
        RunFrames(2);
        EXPECT_FALSE(Kel::ActionListManager::IsListRunning(list)) << c.name;
        EXPECT_EQ(Journal().GetTotalNumberOfPages(), c.pages) << c.name << ": the skip replays it, once";
    }
}

// The selection has to follow visibility both ways: to the second button when the first is hidden,
// and back when it is shown again, because the menu selects its first visible element.
TEST_F(MenuActions, HidingAnElementMovesKeyboardSelectionToOneStillShown) {
    Menu& keys = Named("Keys");
    keys.TurnOn(false);
    RunFrames(2);
    Ostra::UI::EventSystem* events = Kel::KickStarter::playerMenus()->EventSystem();
    ASSERT_NE(events, nullptr);
    // Both objects are fetched while their buttons are shown, so they can be compared with the
    // selection after one is hidden.
    Ostra::SceneObject* first = keys.GetElementWithName("First")->GetObjectToSelect(0);
    Ostra::SceneObject* second = keys.GetElementWithName("Second")->GetObjectToSelect(0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);

    RunAction(*ActionMenuState::CreateNew_SetElementVisibility("Keys", "First", false));
    // The selection is read from the event system after two more frames, not straight after the
    // action.
    RunFrames(2);
    EXPECT_FALSE(keys.GetElementWithName("First")->IsVisible());
    EXPECT_EQ(events->currentSelectedSceneObject(), second);
    RunAction(*ActionMenuState::CreateNew_SetElementVisibility("Keys", "First", true));
    RunFrames(2);
    EXPECT_EQ(events->currentSelectedSceneObject(), first);

    // The menu exists but the element does not, so the warning has to name both.
    RunAction(*ActionMenuState::CreateNew_SetElementVisibility("Keys", "Third", false));
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "Could not find element of name 'Third' on menu 'Keys'"));
}

TEST_F(MenuActions, JournalPagesAreAddedOnceWhenAskedAndRemoved) {
    Named("Notebook").TurnOn(false);
    auto add = ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", "Page 1", 101, -1, true);
    RunAction(*add);
    EXPECT_EQ(Journal().GetTotalNumberOfPages(), 3) << "a page of that line is there already";
    add->onlyAddNewJournal = false;
    // Without a line ID the page is still added, making 4, but with a warning. This is the same
    // action object with two fields changed.
    add->lineID = -1;
    RunAction(*add);
    EXPECT_EQ(Journal().GetTotalNumberOfPages(), 4);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The new Journal page has no ID number"));

    struct Warning {
        std::shared_ptr<ActionMenuState> action;
        const char* text;
    };
    const std::vector<Warning> warnings = {
        {ActionMenuState::CreateNew_AddJournalPage("Notebook", "Missing", "x"),
         "Could not find menu element of name 'Missing' inside 'Notebook'"},
        {ActionMenuState::CreateNew_AddJournalPage("Notebook", "Pages", ""), "No journal text to add!"},
        {ActionMenuState::CreateNew_AddJournalPage("Notebook", "Heading", "x"), "Heading is not a journal!"},
        {ActionMenuState::CreateNew_RemoveJournalPage("Notebook", "Heading"), "Heading is not a journal!"},
    };
    for (const Warning& w : warnings) {
        // Two of the cases expect the same text, so a warning left over from the first would
        // satisfy the second.
        log.Clear();
        RunAction(*w.action);
        EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, w.text)) << w.text;
        // A refused request must leave the journal alone, so the count stays at the 4 reached
        // above.
        EXPECT_EQ(Journal().GetTotalNumberOfPages(), 4) << w.text;
    }

    // The page number counts from 0 here: removing page 0 takes away "Page 1" and leaves "Page 2"
    // in front.
    RunAction(*ActionMenuState::CreateNew_RemoveJournalPage(
        "Notebook", "Pages", Kel::RemoveJournalPageMethod::RemoveSinglePage, 0));
    EXPECT_EQ(Journal().pages.front().text, "Page 2");
    RunAction(*ActionMenuState::CreateNew_RemoveJournalPage("Notebook", "Pages",
                                                            Kel::RemoveJournalPageMethod::RemoveAllPages));
    EXPECT_EQ(Journal().GetTotalNumberOfPages(), 0);
}

// The state actions turn [var:0] into "Notebook". The journal, select, input box and slot count
// actions take the token as a literal name, and so find no such menu.
TEST_F(MenuActions, NamesWithTokensAreConvertedOnlyByChangeStateAndCheckState) {
    RunAction(*ActionMenuState::CreateNew_TurnOnMenu("[var:0]", false, false));
    EXPECT_TRUE(Named("Notebook").IsOn());

    auto check = Kel::ActionMenuCheck::CreateNew_MenuIsOn("[var:0]");
    Assign(*check);
    EXPECT_TRUE(check->CheckCondition());
    // The converted name is kept in a field of the check, where it can be read after Assign.
    EXPECT_EQ(check->_menuToCheck, "Notebook");

    log.Clear();
    auto journal = Kel::ActionMenuJournal::CreateNew("[var:0]", "[var:1]", -1);
    RunAction(*journal);
    EXPECT_EQ(Journal().showPage, 1);
    // The warning repeats both names with their brackets, which shows that neither was converted.
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Could not find menu element of name '[var:1]' inside '[var:0]'"));

    auto select = Kel::ActionMenuSelect::CreateNew("[var:0]", "Pages", 0);
    // Cleared first, so a null afterwards means that the action selected nothing.
    Named("Notebook").selected_element = nullptr;
    RunAction(*select);
    EXPECT_EQ(Named("Notebook").selected_element, nullptr);

    RunAction(*Kel::ActionMenuSetInputBox::CreateNew_SetDirectly("[var:0]", "Name", "Holmes"));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find Element 'Name' within Menu '[var:0]'"));

    auto slots = Kel::ActionMenuSlotCheck::CreateNew("[var:0]", "Pages", 1);
    Assign(*slots);
    EXPECT_FALSE(slots->CheckCondition());
    // The same check passes once the menu is named plainly, so the earlier false came from the
    // token and not from the number of slots.
    slots->menuToCheck = "Notebook";
    Assign(*slots);
    EXPECT_TRUE(slots->CheckCondition());
}

// Besides plain yes and no answers, the table covers a menu and an element that do not exist; both
// give false and not an error.
TEST_F(MenuActions, CheckStateAnswersForMenusAndElements) {
    Named("Notebook").TurnOn(false);
    Named("Notebook").GetElementWithName("Heading")->SetIsVisible(false);
    // The form is locked but never turned on, so it answers true to the lock check and false to
    // the one for being on.
    Named("Form").SetIsLocked(true);
    struct Case {
        std::shared_ptr<Kel::ActionMenuCheck> action;
        bool expected;
    };
    const std::vector<Case> cases = {
        {Kel::ActionMenuCheck::CreateNew_MenuIsOn("Notebook"), true},
        {Kel::ActionMenuCheck::CreateNew_MenuIsOn("Form"), false},
        {Kel::ActionMenuCheck::CreateNew_MenuIsOn("Nowhere"), false},
        {Kel::ActionMenuCheck::CreateNew_MenuIsLocked("Form"), true},
        {Kel::ActionMenuCheck::CreateNew_MenuIsLocked("Notebook"), false},
        {Kel::ActionMenuCheck::CreateNew_ElementIsVisible("Notebook", "Pages"), true},
        {Kel::ActionMenuCheck::CreateNew_ElementIsVisible("Notebook", "Heading"), false},
        {Kel::ActionMenuCheck::CreateNew_ElementIsVisible("Notebook", "Missing"), false},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        Assign(*cases[i].action);
        EXPECT_EQ(cases[i].action->CheckCondition(), cases[i].expected) << "case " << i;
    }
}

// Pages are counted from 1 here, and a number outside the journal is brought to the nearest end:
// with three pages, 0 gives 1 and 9 gives 3.
TEST_F(MenuActions, SetJournalPageStaysWithinThePages) {
    struct Case {
        const char* name;
        Kel::SetJournalPage method;
        int number;
        int expected;
    };
    const std::vector<Case> cases = {
        {"first page", Kel::SetJournalPage::FirstPage, 0, 1},
        {"last page", Kel::SetJournalPage::LastPage, 0, 3},
        {"page 0 is the first", Kel::SetJournalPage::SetHere, 0, 1},
        {"page 2", Kel::SetJournalPage::SetHere, 2, 2},
        {"page 9 is the last", Kel::SetJournalPage::SetHere, 9, 3},
    };
    for (const Case& c : cases) {
        // Page 2 lies between the ends, so the cases that expect page 1 or 3 pass just if the
        // action moves the journal.
        Journal().showPage = 2;
        Kel::ActionMenuJournal action;
        action.menuToChange = "Notebook";
        action.elementToChange = "Pages";
        action.setJournalPage = c.method;
        action.pageNumber = c.number;
        RunAction(action);
        EXPECT_EQ(Journal().showPage, c.expected) << c.name;
    }

    // A number by parameter, below the pages.
    auto byParameter = Kel::ActionMenuJournal::CreateNew("Notebook", "Pages", 2);
    // The parameter takes the place of the 2 given above. Its -4 is below the first page and so
    // shows page 1, while the action's own pageNumber stays 2.
    byParameter->pageNumberParameterID = 0;
    std::vector<Kel::ActionParameter> parameters = {Parameter(0, Kel::ParameterType::Integer)};
    parameters[0].SetValue(-4);
    RunAction(*byParameter, &parameters);
    EXPECT_EQ(Journal().showPage, 1);
    EXPECT_EQ(byParameter->pageNumber, 2);

    // A journal without pages has nothing to show, so its page number must stay as it was,
    // whatever that is.
    const int emptyBefore = Journal("Empty").showPage;
    RunAction(*Kel::ActionMenuJournal::CreateNew("Notebook", "Empty", -1));
    EXPECT_EQ(Journal("Empty").showPage, emptyBefore);
    RunAction(*Kel::ActionMenuJournal::CreateNew("Notebook", "Heading", -1));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Heading is not a journal!"));
}

// A label has one slot, number 0, so -1 lies just below the range and 1 just above it.
TEST_F(MenuActions, SelectElementTakesOnlySlotsTheElementHas) {
    Menu& notebook = Named("Notebook");
    notebook.TurnOn(false);
    RunFrames(1);
    struct Case {
        int slot;
        bool selected;
    };
    for (const Case& c : std::vector<Case>{{0, true}, {-1, false}, {1, false}}) {
        // Cleared for each slot, so the selection made for slot 0 cannot pass for one made by the
        // refused slots.
        notebook.selected_element = nullptr;
        RunAction(*Kel::ActionMenuSelect::CreateNew("Notebook", "Heading", c.slot));
        EXPECT_EQ(notebook.selected_element != nullptr, c.selected) << c.slot;
    }
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot select slot 1 of element 'Heading'"));

    // No element name: the first visible element.
    notebook.selected_element = nullptr;
    RunAction(*Kel::ActionMenuSelect::CreateNew("Notebook", ""));
    // The non-null check that follows is needed, because two null pointers would also compare
    // equal here.
    EXPECT_EQ(notebook.selected_element, notebook.GetFirstVisibleElement());
    EXPECT_NE(notebook.selected_element, nullptr);
}

// The three steps build on one another: "Holmes" is set directly, variable 1 replaces it with
// "Pages", and the unknown variable 9 leaves "Pages" in place with a warning.
TEST_F(MenuActions, SetInputBoxTextFromHereOrFromAVariableThatExists) {
    auto& input = static_cast<Kel::MenuInput&>(*Kel::PlayerMenus::GetElementWithName("Form", "Name"));
    RunAction(*Kel::ActionMenuSetInputBox::CreateNew_SetDirectly("Form", "Name", "Holmes"));
    EXPECT_EQ(input.label, "Holmes");
    RunAction(*Kel::ActionMenuSetInputBox::CreateNew_SetFromVariable("Form", "Name", 1));
    EXPECT_EQ(input.label, "Pages");
    RunAction(*Kel::ActionMenuSetInputBox::CreateNew_SetFromVariable("Form", "Name", 9));
    EXPECT_EQ(input.label, "Pages");
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "no global variable has the ID 9"));
}

// The element's slot count stands on the left of the comparison: with one slot, LessThan 2 is true
// and MoreThan 0 is true, but LessThan 1 is not.
TEST_F(MenuActions, CheckNumSlotsComparesTheElementsSlots) {
    struct Case {
        int number;
        Kel::IntCondition condition;
        bool expected;
    };
    // A label has one slot.
    const std::vector<Case> cases = {
        {1, Kel::IntCondition::EqualTo, true},    {2, Kel::IntCondition::EqualTo, false},
        {2, Kel::IntCondition::NotEqualTo, true}, {2, Kel::IntCondition::LessThan, true},
        {1, Kel::IntCondition::LessThan, false},  {0, Kel::IntCondition::MoreThan, true},
    };
    for (const Case& c : cases) {
        auto action = Kel::ActionMenuSlotCheck::CreateNew("Notebook", "Heading", c.number, c.condition);
        Assign(*action);
        EXPECT_EQ(action->CheckCondition(), c.expected) << c.number << " " << static_cast<int>(c.condition);
    }
    // A missing element answers false even to a not-equal condition.
    auto missing =
        Kel::ActionMenuSlotCheck::CreateNew("Notebook", "Missing", 0, Kel::IntCondition::NotEqualTo);
    Assign(*missing);
    EXPECT_FALSE(missing->CheckCondition());
}

} // namespace
} // namespace UIActionsTest
