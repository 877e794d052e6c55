/*
 * Exercises menu buttons inside a running menu: what a click does for a given click type, which
 * clicks count, and when a button is shown, sized or flashing. A test describes its buttons with
 * MakeButton, starts the menus, and then works on the runtime copy through ButtonOf, mostly
 * calling ProcessClick directly instead of moving a pointer. Effects are read from two records
 * that the fixture shares with its callbacks: a counter raised by the buttons' action lists and
 * the titles reported by the click event.
 */
#include "tests/menus/MenusFixture.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "actionlists/ActionParameter.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuButton.h"
#include "menus/MenuJournal.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/GUIStyle.h"
#include "platform/Resources.h"
#include "platform/Texture.h"
#include "platform/UIControls.h"
#include "runtime/StateHandler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Kel_ButtonClickType;
using Kel::Kel_ShiftInventory;
using Kel::Menu;
using Kel::MenuButton;
using Kel::MouseState;

// The fixed size of 100 by 40 pixels keeps layout independent of the caption; the sizing test
// changes sizeType afterwards. The title set here is what the click event reports, not the
// caption, which is label.
std::shared_ptr<MenuButton> MakeButton(const std::string& title, Kel_ButtonClickType type) {
    auto button = std::make_shared<MenuButton>();
    button->Declare();
    button->title = title;
    button->buttonClickType = type;
    button->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    button->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    button->slotSize = Ostra::Vector2(100.0f, 40.0f);
    return button;
}

// Scrolls through three entries one page of one at a time.
class Scroller : public TestElement {
public:
    // The copy has to be a Scroller again, as a copy of the base type would lose the three-entry
    // limits overridden below.
    std::shared_ptr<Kel::MenuElement> DuplicateSelf(bool, bool) override {
        auto copy = std::make_shared<Scroller>();
        copy->Copy(*this);
        return copy;
    }
    int MaxSlotsForOffset() const override { return 3; }
    // The base class does the offset arithmetic, told that one slot shows out of three entries:
    // from offset 0, a step to the next entry leads to 1.
    void Shift(Kel_ShiftInventory shiftType, int amount) override {
        MenuElement::Shift(shiftType, 1, 3, amount);
    }
    // Offsets run from 0 to 2. At 0 there is no previous entry; at 2 the test 2 + 1 < 3 fails, so
    // there is no next one. A button with onlyShowWhenEffective depends on these answers.
    bool CanBeShifted(Kel_ShiftInventory shiftType) override {
        return shiftType == Kel_ShiftInventory::ShiftPrevious ? offset > 0 : offset + 1 < 3;
    }
};

class MenuButtonTest : public MenusTest {
protected:
    void TearDown() override {
        // The event outlives the fixture and its handler captures this, so the handler is removed
        // before the base class tears down.
        Kel::EventManager::OnMenuElementClick.RemoveOwner(this);
        MenusTest::TearDown();
    }

    // A menu titled "Buttons" holding the elements, and a second menu "Other", both built and
    // the first turned on.
    Menu& StartWith(std::vector<std::shared_ptr<Kel::MenuElement>> elements) {
        auto menu = MakeMenu(0, "Buttons", Kel::AppearType::Manual, 400.0f);
        menu->elements = std::move(elements);
        Start({menu, MakeMenu(1, "Other", Kel::AppearType::Manual)});
        Kel::EventManager::OnMenuElementClick.Add(
            [this](Menu*, Kel::MenuElement* element, int, int) { clicked.push_back(element->title); }, this);
        RuntimeMenu(0).TurnOn(false);
        return RuntimeMenu(0);
    }

    // The cast is unchecked, so the index must belong to a MenuButton; the list and the journal
    // are read from menu.elements instead. An index past the end throws.
    MenuButton& ButtonOf(Menu& menu, std::size_t index) {
        return static_cast<MenuButton&>(*menu.elements.at(index));
    }

    // Makes a separate list per call, but they raise the same counter, so runs holds the total
    // over a test's buttons. A wait above zero keeps the list running for a while.
    std::shared_ptr<Kel::ActionListAsset> CountingAsset(float wait) {
        auto asset = std::make_shared<Kel::ActionListAsset>("Count");
        asset->actionListType = Kel::ActionListType::RunInBackground;
        asset->actions = {std::make_shared<CountAction>(runs, wait)};
        return asset;
    }

    std::shared_ptr<int> runs = std::make_shared<int>(0);
    std::vector<std::string> clicked;
};

TEST_F(MenuButtonTest, OnlyASingleClickRunsTheButtonsList) {
    struct Case {
        MouseState state;
        bool runs;
    };
    const std::vector<Case> cases = {
        {MouseState::SingleClick, true}, {MouseState::DoubleClick, false}, {MouseState::RightClick, false},
        {MouseState::HeldDown, false},   {MouseState::LetGo, false},
    };
    auto button = MakeButton("Run", Kel_ButtonClickType::RunActionList);
    button->actionList = CountingAsset(0.0f);
    Menu& menu = StartWith({button});
    for (const Case& c : cases) {
        *runs = 0;
        clicked.clear();
        // Return value, run count and click event have to agree: true, 1 and one title for a
        // single click, but false, 0 and no title for the other four states.
        EXPECT_EQ(ButtonOf(menu, 0).ProcessClick(&menu, 0, c.state), c.runs) << static_cast<int>(c.state);
        EXPECT_EQ(*runs, c.runs ? 1 : 0) << static_cast<int>(c.state);
        EXPECT_EQ(clicked.size(), c.runs ? 1u : 0u) << "other states make no click at all";
    }
    // A held press reaches only the continuous click, which a list button ignores.
    EXPECT_FALSE(ButtonOf(menu, 0).ProcessContinuousClick(&menu, MouseState::HeldDown));
    EXPECT_EQ(*runs, 0);
}

TEST_F(MenuButtonTest, AListStillRunningIsRestartedUnlessItAllowsSeveralInstances) {
    auto single = MakeButton("Single", Kel_ButtonClickType::RunActionList);
    single->actionList = CountingAsset(5.0f);
    auto several = MakeButton("Several", Kel_ButtonClickType::RunActionList);
    several->actionList = CountingAsset(5.0f);
    several->actionList->canRunMultipleInstances = true;
    Menu& menu = StartWith({single, several});
    Kel::ActionListAssetManager* lists = Kel::KickStarter::actionListAssetManager();

    for (int i = 0; i < 2; ++i) {
        ButtonOf(menu, 0).ProcessClick(&menu, 0, MouseState::SingleClick);
        ButtonOf(menu, 1).ProcessClick(&menu, 0, MouseState::SingleClick);
        RunFrames(1);
    }
    // A restart counts as a run too, so two buttons times two clicks give 4 in total. The numbers
    // of live instances, 1 against 2, are what tell a restart from a second copy.
    EXPECT_EQ(*runs, 4);
    EXPECT_EQ(lists->GetNumInstances(single->actionList.get()), 1);
    EXPECT_EQ(lists->GetNumInstances(several->actionList.get()), 2);
}

TEST_F(MenuButtonTest, TheListsIntegerParameterIsSetBeforeItRuns) {
    auto button = MakeButton("Run", Kel_ButtonClickType::RunActionList);
    button->actionList = CountingAsset(0.0f);
    button->actionList->useParameters = true;
    button->actionList->parameters = {Kel::ActionParameter(3, "Which", Kel::ParameterType::Integer)};
    button->parameterID = 3;
    button->parameterValue = 7;
    auto noParameter = MakeButton("Plain", Kel_ButtonClickType::RunActionList);
    // Both buttons share one asset, so a value written through the first stays in it when the
    // second runs it.
    noParameter->actionList = button->actionList;
    Menu& menu = StartWith({button, noParameter});
    ButtonOf(menu, 0).ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(button->actionList->GetParameter(3)->intValue, 7);
    // A value other than 7, so that a write by the second button would show. That button leaves
    // parameterID at its default, which is negative.
    button->actionList->GetParameter(3)->intValue = 1;
    ButtonOf(menu, 1).ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_EQ(button->actionList->GetParameter(3)->intValue, 1) << "a negative parameter ID sets nothing";
    EXPECT_EQ(*runs, 2);
}

TEST_F(MenuButtonTest, EachClickTypeDoesItsOwnThingAndAlwaysReportsTheClick) {
    auto close = MakeButton("Close", Kel_ButtonClickType::TurnOffMenu);
    auto toOther = MakeButton("ToOther", Kel_ButtonClickType::Crossfade);
    toOther->switchMenuTitle = "Other";
    auto toNowhere = MakeButton("ToNowhere", Kel_ButtonClickType::Crossfade);
    toNowhere->switchMenuTitle = "Nowhere";
    auto next = MakeButton("Next", Kel_ButtonClickType::OffsetElementSlot);
    next->inventoryBoxTitle = "List";
    next->shiftInventory = Kel_ShiftInventory::ShiftNext;
    auto lost = MakeButton("Lost", Kel_ButtonClickType::OffsetElementSlot);
    lost->inventoryBoxTitle = "Missing";
    auto page = MakeButton("Page", Kel_ButtonClickType::OffsetJournal);
    page->inventoryBoxTitle = "Diary";
    page->shiftInventory = Kel_ShiftInventory::ShiftPrevious;
    page->loopJournal = true;
    auto notAJournal = MakeButton("NotAJournal", Kel_ButtonClickType::OffsetJournal);
    notAJournal->inventoryBoxTitle = "List";
    auto press = MakeButton("Press", Kel_ButtonClickType::SimulateInput);
    press->inputAxis = "Jump";
    auto hook = MakeButton("Hook", Kel_ButtonClickType::CustomScript);
    auto nothing = MakeButton("Nothing", Kel_ButtonClickType::RunActionList);
    auto list = std::make_shared<Scroller>();
    list->title = "List";
    auto diary = std::make_shared<Kel::MenuJournal>();
    diary->title = "Diary";
    diary->pages = {Kel::JournalPage(), Kel::JournalPage(), Kel::JournalPage()};
    // Positions matter here: 0 to 9 are the buttons that click() addresses, 10 is the list and 11
    // the journal.
    Menu& menu = StartWith(
        {close, toOther, toNowhere, next, lost, page, notAJournal, press, hook, nothing, list, diary});
    Menu& other = RuntimeMenu(1);
    auto click = [&](std::size_t index) {
        EXPECT_TRUE(ButtonOf(menu, index).ProcessClick(&menu, 0, MouseState::SingleClick));
    };

    click(3);
    EXPECT_EQ(menu.elements[10]->GetOffset(), 1);
    click(4);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find 'Missing' inside 'Buttons'"));
    // showPage counts from 1, so with three pages loopJournal turns the step back into page 3, not
    // 2.
    click(5);
    EXPECT_EQ(static_cast<Kel::MenuJournal&>(*menu.elements[11]).showPage, 3)
        << "back from page 1 wraps round";
    // An element titled List does exist, but it is a Scroller; the wrong type gives the same
    // warning as a missing title.
    click(6);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find 'List' inside 'Buttons'"))
        << "not a journal";
    click(7);
    EXPECT_EQ(Kel::KickStarter::playerInput()->menuButtonInput, "Jump");
    click(8);
    click(9);
    click(2);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find any menu of name 'Nowhere'"));
    click(1);
    EXPECT_TRUE(other.IsEnabled()) << "no menu fades, so the other turns on at once";
    // The crossfade has just moved on to Other, so this menu is turned on again to make sure that
    // it is the Close button that turns it off.
    menu.TurnOn(false);
    click(0);
    EXPECT_FALSE(menu.IsEnabled());
    // Titles stand in click order, not element order, and include the buttons whose target was not
    // found.
    EXPECT_EQ(clicked, (std::vector<std::string>{"Next", "Lost", "Page", "NotAJournal", "Press", "Hook",
                                                 "Nothing", "ToNowhere", "ToOther", "Close"}));
}

TEST_F(MenuButtonTest, AShiftButtonShowsOnlyWhileItsElementCanBeShifted) {
    auto previous = MakeButton("Previous", Kel_ButtonClickType::OffsetElementSlot);
    previous->inventoryBoxTitle = "List";
    previous->onlyShowWhenEffective = true;
    auto next = MakeButton("Next", Kel_ButtonClickType::OffsetElementSlot);
    next->inventoryBoxTitle = "List";
    next->shiftInventory = Kel_ShiftInventory::ShiftNext;
    next->onlyShowWhenEffective = true;
    auto list = std::make_shared<Scroller>();
    list->title = "List";
    Menu& menu = StartWith({previous, next, list});
    // Visibility is worked out while frames run, so a frame goes by before visibleElements is
    // read, here and after both clicks.
    RunFrames(1);
    auto visible = [&](std::size_t index) {
        const auto& shown = menu.visibleElements;
        return std::find(shown.begin(), shown.end(), menu.elements[index].get()) != shown.end();
    };
    EXPECT_FALSE(menu.elements[0]->IsVisible()) << "at the first entry there is nothing before";
    EXPECT_FALSE(visible(0)) << "and the layout has dropped it";
    EXPECT_TRUE(visible(1));

    // Offset 0 becomes 1, the middle of three, with an entry on both sides; the second click takes
    // it to 2, the last.
    ButtonOf(menu, 1).ProcessClick(&menu, 0, MouseState::SingleClick);
    RunFrames(1);
    EXPECT_TRUE(visible(0));
    ButtonOf(menu, 1).ProcessClick(&menu, 0, MouseState::SingleClick);
    RunFrames(1);
    EXPECT_FALSE(visible(1)) << "at the last entry there is nothing after";
}

TEST_F(MenuButtonTest, TheClickFlashFadesByFrameTimeOrPerPassWhilePaused) {
    auto button = MakeButton("Flash", Kel_ButtonClickType::RunActionList);
    button->clickTexture = std::make_shared<Ostra::Texture2D>(1, 1);
    Menu& menu = StartWith({button});
    MenuButton& flash = ButtonOf(menu, 0);
    Ostra::GUIStyle style;

    flash.ProcessClick(&menu, 0, MouseState::SingleClick);
    EXPECT_FLOAT_EQ(flash.clickAlpha, 1.0f);
    Kel::KickStarter::stateHandler()->SetEnforcePauseMode(true);
    // While paused, the flash loses a fixed 0.02 per Display call. Calling Display directly
    // instead of running frames gives exactly two passes, from 1.0 over 0.98 to 0.96.
    flash.Display(style, 0, 1.0f, false);
    flash.Display(style, 0, 1.0f, false);
    EXPECT_FLOAT_EQ(flash.clickAlpha, 0.96f);

    flash.isClickable = false;
    flash.clickAlpha = 0.0f;
    flash.ShowClick();
    EXPECT_FLOAT_EQ(flash.clickAlpha, 0.0f) << "an unclickable button does not flash";
}

TEST_F(MenuButtonTest, AButtonWithoutACaptionSizesToItsBackground) {
    auto button = MakeButton("Picture", Kel_ButtonClickType::RunActionList);
    button->label.clear();
    button->backgroundTexture = std::make_shared<Ostra::Texture2D>(64, 32);
    button->sizeType = Kel::Kel_SizeType::Automatic;
    // Has the same 64 by 32 background and automatic sizing as the first button, so the caption,
    // kept here and cleared there, is what makes the sizes differ.
    auto captioned = MakeButton("Captioned", Kel_ButtonClickType::RunActionList);
    captioned->backgroundTexture = button->backgroundTexture;
    captioned->sizeType = Kel::Kel_SizeType::Automatic;
    Menu& menu = StartWith({button, captioned});
    menu.Recalculate();
    EXPECT_FLOAT_EQ(menu.elements[0]->GetSize().x, 64.0f);
    EXPECT_FLOAT_EQ(menu.elements[0]->GetSize().y, 32.0f);
    EXPECT_NE(menu.elements[1]->GetSize().y, 32.0f) << "a caption sizes to its text";
}

TEST_F(MenuButtonTest, AnEngineUIButtonShowsItsCaptionAndClicksThroughItsUIButton) {
    auto button = MakeButton("Go", Kel_ButtonClickType::RunActionList);
    button->label = "Go on";
    button->hotspotLabel = "Go somewhere";
    // Has to match the ID given to GoButton in the canvas template below, just as the menu's
    // rectTransformID of 1 matches Boundary.
    button->linkedUiID = 2;
    button->actionList = CountingAsset(0.0f);
    auto menu = MakeMenu(0, "Buttons", Kel::AppearType::Manual);
    menu->menuSource = Kel::MenuSource::OstraUiTemplate;
    menu->rectTransformID = 1;
    menu->canvas = std::make_shared<Ostra::Template>("ButtonCanvas", [](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::UI::Canvas>();
        UIChild(root, "Boundary", 1, Ostra::Vector2(200.0f, 100.0f));
        UIButton(root, "GoButton", 2);
    });
    menu->elements = {button};
    Start({menu});
    Menu& runtime = RuntimeMenu(0);
    runtime.TurnOn(false);
    RunFrames(1);
    MenuButton& linked = ButtonOf(runtime, 0);
    ASSERT_NE(linked.uiButton.Get(), nullptr);
    EXPECT_EQ(linked.uiText->text, "Go on");

    linked.uiButton->onClick.Invoke();
    EXPECT_EQ(*runs, 1) << "a click of the UI button arrives as a single click";
    EXPECT_EQ(linked.GetHotspotLabelOverride(0, 0), "Go somewhere");

    // The menu hands the state down to its linked button, and while that is not interactable the
    // hotspot label override is empty instead of "Go somewhere".
    runtime.SetUIInteractableState(false);
    EXPECT_FALSE(linked.uiButton->interactable());
    EXPECT_EQ(linked.GetHotspotLabelOverride(0, 0), "") << "a button that cannot be pressed names nothing";
    runtime.SetUIInteractableState(true);
    EXPECT_TRUE(linked.uiButton->interactable());
}

} // namespace
} // namespace MenusTest
