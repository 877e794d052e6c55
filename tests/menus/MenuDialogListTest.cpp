/*
 * Drives a dialogue option list through a real conversation: a menu that appears during
 * conversations holds the list, and the tests check its labels, scrolling, clicks and button
 * colours. StartWith or StartWithMenu starts the game, builds the conversation and opens it, so
 * the returned list already has its slots. A click passes from the list to the conversation, which
 * reports the option's ID after a short pause; the handler collects these IDs in chosen. Tests
 * therefore call Settle before reading chosen, and call Recalculate after changing the offset or
 * an option.
 */
#include "tests/menus/MenusFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuDialogList.h"
#include "menus/PlayerMenus.h"
#include "platform/AudioClip.h"
#include "platform/Canvas.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"
#include "runtime/StateHandler.h"
#include "speech/Conversation.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace MenusTest {
namespace {

using Kel::ElementSlotMapping;
using Kel::Kel_ShiftInventory;
using Kel::MenuDialogList;
using Kel::MouseState;

std::shared_ptr<MenuDialogList> MakeList(int maxSlots) {
    auto list = std::make_shared<MenuDialogList>();
    list->Declare();
    list->title = "Options";
    list->maxSlots = maxSlots;
    list->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    list->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    list->slotSize = Ostra::Vector2(300.0f, 40.0f);
    // The clip's name is what the silent-click test searches for in the log, so the two must stay
    // the same.
    list->clickSound = Ostra::AudioClip::Create("choose", 1, 1, 100, false);
    return list;
}

// A conversation menu holding the list; the conversation offers options 10 "Who are you?",
// 11 "Where were you?", 12 "Goodbye" and 13 "Nothing else".
class MenuDialogListTest : public MenusTest {
protected:
    // Also called by hand inside the looping tests, always followed by SetUp, so it has to leave
    // the fixture fit to start again.
    void TearDown() override {
        Kel::EventManager::OnClickConversation.RemoveOwner(this);
        MenusTest::TearDown();
    }

    MenuDialogList& StartWith(std::shared_ptr<MenuDialogList> list, int options = 4) {
        auto menu = MakeMenu(0, "Conversation", Kel::AppearType::DuringConversation, 400.0f);
        menu->elements = {std::move(list)};
        return StartWithMenu(menu, options);
    }

    // Can run several times on one fixture, which is why chosen is emptied here. The options count
    // must not exceed 4, since the labels are indexed without a check.
    MenuDialogList& StartWithMenu(const std::shared_ptr<Kel::Menu>& menu, int options = 4) {
        Start({menu});
        chosen.clear();
        talk = Ostra::SceneObject::Create("Talk")->AddComponent<Kel::Conversation>();
        const std::vector<std::string> labels = {"Who are you?", "Where were you?", "Goodbye",
                                                 "Nothing else"};
        for (int i = 0; i < options; ++i)
            talk->options.push_back(
                std::make_shared<Kel::ButtonDialog>(10 + i, labels[static_cast<std::size_t>(i)], true));
        Kel::EventManager::OnClickConversation.Add(
            [this](Kel::Conversation*, int id) { chosen.push_back(id); }, this);
        Open();
        return static_cast<MenuDialogList&>(*RuntimeMenu(0).elements[0]);
    }

    // Interact starts the conversation, and the frames give the menu time to turn on and lay out
    // its slots.
    void Open() {
        talk->Interact();
        RunFrames(2);
    }

    void Close() {
        talk->TurnOff();
        RunFrames(2);
    }

    // Past the pause before a chosen option runs.
    void Settle() { RunFrames(20); }

    // Covers only the slots now in use, so the result gets shorter when there are fewer options
    // than maxSlots.
    std::vector<std::string> Labels(MenuDialogList& list) {
        std::vector<std::string> shown;
        for (int slot = 0; slot < list.GetNumSlots(); ++slot)
            shown.push_back(list.GetLabel(slot, 0));
        return shown;
    }

    // Not owned by the fixture; each start points it at a new scene component.
    Kel::Conversation* talk = nullptr;
    std::vector<int> chosen;
};

TEST_F(MenuDialogListTest, OptionsAreNumberedByTheirPlaceInTheWholeList) {
    auto authored = MakeList(3);
    authored->showIndexNumbers = true;
    MenuDialogList& list = StartWith(authored);
    ASSERT_TRUE(RuntimeMenu(0).IsOn());
    EXPECT_EQ(Labels(list),
              (std::vector<std::string>{"1. Who are you?", "2. Where were you?", "3. Goodbye"}));
    // The number belongs to the option, not the slot: at offset 1 the first slot shows "2.".
    list.Shift(Kel_ShiftInventory::ShiftNext, 1);
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(Labels(list),
              (std::vector<std::string>{"2. Where were you?", "3. Goodbye", "4. Nothing else"}));
    EXPECT_FALSE(list.CanBeShifted(Kel_ShiftInventory::ShiftNext));
    // Four options in three slots allow a largest offset of 4 - 3 = 1, so a shift of 5 stays
    // there.
    list.Shift(Kel_ShiftInventory::ShiftNext, 5);
    EXPECT_EQ(list.GetOffset(), 1) << "the last page starts at the fourth option's page";
}

TEST_F(MenuDialogListTest, AClickOnASlotAnswersWithThatOptionAndAnEmptySlotDoesNothing) {
    MenuDialogList& list = StartWith(MakeList(3), 2);
    ASSERT_EQ(Kel::KickStarter::stateHandler()->gameState(), Kel::GameState::DialogOptions);
    EXPECT_EQ(list.GetNumSlots(), 2) << "fewer options than slots";
    // With two options, index 2 is the first slot that has none behind it.
    EXPECT_FALSE(list.ProcessClick(&RuntimeMenu(0), 2, MouseState::SingleClick));
    EXPECT_FALSE(list.ProcessClick(&RuntimeMenu(0), 1, MouseState::RightClick))
        << "framework menus take single clicks";
    Settle();
    EXPECT_TRUE(chosen.empty()) << "the slot past the options does not fall back to the first";
    EXPECT_EQ(Kel::KickStarter::stateHandler()->gameState(), Kel::GameState::DialogOptions);
    EXPECT_TRUE(list.ProcessClick(&RuntimeMenu(0), 1, MouseState::SingleClick));
    // The conversation stops being active at once, but the chosen option runs only after the
    // pause, so its ID is checked after Settle.
    EXPECT_EQ(Kel::KickStarter::playerInput()->activeConversation.Get(), nullptr);
    Settle();
    EXPECT_EQ(chosen, std::vector<int>{11});
    EXPECT_NE(Kel::KickStarter::stateHandler()->gameState(), Kel::GameState::DialogOptions);
}

TEST_F(MenuDialogListTest, ClicksOutsideTheConversationAreIgnoredWithoutASound) {
    MenuDialogList& list = StartWith(MakeList(3));
    Close();
    // Cleared after closing, so that any 'choose' entry found later can come only from the click
    // below.
    log.Clear();
    EXPECT_FALSE(list.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick));
    Settle();
    EXPECT_TRUE(chosen.empty());
    EXPECT_FALSE(log.Contains("'choose'"));
}

TEST_F(MenuDialogListTest, FixedListsShowOneOptionByPositionOrID) {
    struct Case {
        const char* name;
        ElementSlotMapping mapping;
        int optionToShow;
        int slots;
        std::string label;
        std::vector<int> runs;
    };
    // Positions count from 1, so position 3 is the option with ID 12. The number in the label
    // follows the mapping: the position in one case and the ID, "11.", in the other. When nothing
    // matches there are no slots, the label is empty and a click runs nothing.
    const std::vector<Case> cases = {
        {"the third option by position", ElementSlotMapping::FixedSlotIndex, 3, 1, "3. Goodbye", {12}},
        {"a position past the options has no slot", ElementSlotMapping::FixedSlotIndex, 5, 0, "", {}},
        {"the option with ID 11", ElementSlotMapping::FixedOptionID, 11, 1, "11. Where were you?", {11}},
        {"an ID no option has", ElementSlotMapping::FixedOptionID, 99, 0, "", {}},
    };
    for (const Case& c : cases) {
        auto authored = MakeList(3);
        authored->showIndexNumbers = true;
        authored->elementSlotMapping = c.mapping;
        authored->optionToShow = c.optionToShow;
        MenuDialogList& list = StartWith(authored);
        EXPECT_EQ(list.GetNumSlots(), c.slots) << c.name;
        EXPECT_EQ(list.GetLabel(0, 0), c.label) << c.name;
        list.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick);
        Settle();
        EXPECT_EQ(chosen, c.runs) << c.name;
        // Gives each case a fresh game. gtest wraps SetUp and TearDown around the whole test as
        // well, so the loop must end with SetUp to leave something for the final TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuDialogListTest, TurningOnAgainKeepsTheScrollOnlyWhenAsked) {
    for (bool reset : {true, false}) {
        auto authored = MakeList(2);
        authored->resetOffsetWhenRestart = reset;
        MenuDialogList& list = StartWith(authored);
        // Two slots over four options leave room to scroll, so offset 1 is valid and any later 0
        // comes from the reset.
        list.Shift(Kel_ShiftInventory::ShiftNext, 1);
        EXPECT_EQ(list.GetOffset(), 1);
        Close();
        EXPECT_FALSE(RuntimeMenu(0).IsOn());
        Open();
        EXPECT_EQ(list.GetOffset(), reset ? 0 : 1) << reset;
        TearDown();
        SetUp();
    }
}

TEST_F(MenuDialogListTest, AnEngineUIListColoursTheChosenOptionsAndGivesTheOthersTheirOwnBack) {
    const Ostra::Color authoredNormal(0.2f, 0.4f, 0.6f);
    const Ostra::Color authoredHighlight(0.3f, 0.5f, 0.7f);
    const Ostra::Color chosenNormal = Ostra::Color::gray();
    const Ostra::Color chosenHighlight = Ostra::Color::red();
    auto authored = MakeList(3);
    authored->markAlreadyChosen = true;
    authored->alreadyChosenFontColour = chosenNormal;
    authored->alreadyChosenFontHighlightedColour = chosenHighlight;
    authored->uiSlots.resize(3);
    // Buttons 2, 3 and 4 match the IDs given in the template below; 1 is taken by the boundary.
    for (std::size_t i = 0; i < 3; ++i)
        authored->uiSlots[i].uiButtonID = 2 + static_cast<int>(i);
    auto menu = MakeMenu(0, "Conversation", Kel::AppearType::DuringConversation);
    menu->menuSource = Kel::MenuSource::OstraUiTemplate;
    menu->rectTransformID = 1;
    // Captures by value, so the template holds its own copies of the authored colours whenever it
    // builds the canvas.
    menu->canvas = std::make_shared<Ostra::Template>("OptionsCanvas", [=](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::UI::Canvas>();
        UIChild(root, "Boundary", 1, Ostra::Vector2(300.0f, 200.0f));
        for (int i = 0; i < 3; ++i) {
            auto* button =
                UIButton(root, "Option" + std::to_string(i), 2 + i)->GetComponent<Ostra::UI::Button>();
            button->colors.normalColor = authoredNormal;
            button->colors.highlightedColor = authoredHighlight;
        }
    });
    menu->elements = {authored};
    MenuDialogList& list = StartWithMenu(menu);
    // Marked after the list is already showing, so the colours change only with the Recalculate
    // that follows.
    talk->options[1]->hasBeenChosen = true;
    RuntimeMenu(0).Recalculate();

    auto colours = [&list](std::size_t slot) {
        const Ostra::UI::Button* button = list.uiSlots[slot].uiButton.Get();
        return std::pair{button->colors.normalColor, button->colors.highlightedColor};
    };
    // The lambda dereferences the button, so a slot that was never linked must stop the test here.
    ASSERT_NE(list.uiSlots[1].uiButton.Get(), nullptr);
    EXPECT_EQ(colours(0), std::pair(authoredNormal, authoredHighlight));
    EXPECT_EQ(colours(1), std::pair(chosenNormal, chosenHighlight)) << "'Where were you?' was asked";
    EXPECT_EQ(colours(2), std::pair(authoredNormal, authoredHighlight));

    // Scrolling by one puts the chosen option, index 1, in slot 0. Slot 1 now shows "Goodbye", so
    // the list must have kept that button's authored colours in order to restore them.
    list.Shift(Kel_ShiftInventory::ShiftNext, 1);
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(colours(0), std::pair(chosenNormal, chosenHighlight)) << "the chosen option moved up a slot";
    EXPECT_EQ(colours(1), std::pair(authoredNormal, authoredHighlight))
        << "its old slot has its own colours back";
}

// The old flag is converted while duplicating: the copy gets the mapping and has the flag cleared.
TEST_F(MenuDialogListTest, ALegacyFixedOptionBecomesAFixedPosition) {
    auto authored = MakeList(3);
    authored->fixedOption = true;
    const auto copy = std::static_pointer_cast<MenuDialogList>(authored->DuplicateSelf(false, true));
    EXPECT_EQ(copy->elementSlotMapping, ElementSlotMapping::FixedSlotIndex);
    EXPECT_FALSE(copy->fixedOption);
}

} // namespace
} // namespace MenusTest
