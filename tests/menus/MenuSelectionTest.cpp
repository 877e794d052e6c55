/*
 * Checks how a menu moves its selection in answer to a push, first on menus built and laid out by
 * hand, then on a pause menu driven by controller axes. The hand-built cases select a starting
 * slot, call GetNextSlot and read the selection back from the menu. Slot positions decide the
 * outcome, so a menu goes through Recalculate before it is asked to move. Moves between elements
 * can also be read from the log, where the name of the hover sound tells which slot was reached.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/AudioClip.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Menu;
using Kel::MenuElement;

// A clickable single slot of 10 by 10 pixels at a place of its own in its menu, with a hover
// sound named after it, so that a log line tells which slot was moved to.
std::shared_ptr<TestElement> SlotAt(const std::string& name, Ostra::Vector2 topLeft) {
    // Slots made here share one size, so the offset between two of them is the difference of their
    // top-left corners, and the cases below can give offsets alone.
    auto element = std::make_shared<TestElement>();
    element->title = name;
    element->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    element->slotSize = Ostra::Vector2(10.0f, 10.0f);
    element->relativeRect = Ostra::Rect(topLeft.x, topLeft.y, 10.0f, 10.0f);
    element->hoverSound = Ostra::AudioClip::Create("hover " + name, 1, 1, 100, false);
    return element;
}

// A 3 by 3 grid of 100-pixel slots: 0 1 2 / 3 4 5 / 6 7 8.
std::shared_ptr<TestElement> Grid() {
    auto grid = std::make_shared<TestElement>();
    grid->title = "Grid";
    grid->orientation = Kel::ElementOrientation::Grid;
    grid->gridWidth = 3;
    grid->numSlots = 9;
    grid->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    grid->slotSize = Ostra::Vector2(100.0f, 100.0f);
    grid->relativeRect = Ostra::Rect(0.0f, 0.0f, 300.0f, 300.0f);
    return grid;
}

// The title is quoted in the warnings that the test for missing and hidden elements looks for, so
// the two must change together.
std::shared_ptr<Menu> MenuOf(std::vector<std::shared_ptr<MenuElement>> elements) {
    auto menu = MakeMenu(0, "Keys", Kel::AppearType::Manual, 400.0f);
    menu->elements = std::move(elements);
    return menu;
}

// Starts with an empty menu list; the tests build their menus through Laid and call them directly,
// without running frames in between.
class MenuSelectionTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        Start({});
    }

    // A menu of the given elements, laid out, to be moved about in.
    Menu& Laid(std::vector<std::shared_ptr<MenuElement>> elements) {
        menus.push_back(MenuOf(std::move(elements)));
        menus.back()->Recalculate();
        return *menus.back();
    }

    // Owns the menus that Laid hands out by reference. Those references stay good when the vector
    // grows, since only the pointers move and not the menus.
    std::vector<std::shared_ptr<Menu>> menus;
};

// A push has to exceed 0.1 on an axis to count: the last case has both axes exactly that far from
// rest and stays on slot 4. The two diagonals pass the limit on both axes and the vertical wins,
// giving 1 rather than 5 and 7 rather than 3.
TEST_F(MenuSelectionTest, TheAxesPickOneDirectionWithTheVerticalAskedFirst) {
    struct Case {
        const char* name;
        Ostra::Vector2 axes;
        bool moved;
        int slot;
    };
    // From the centre slot 4; screen y grows downward, so a push up is towards slot 1.
    const std::vector<Case> cases = {
        {"up", {0.0f, 1.0f}, true, 1},
        {"down", {0.0f, -1.0f}, true, 7},
        {"left", {-1.0f, 0.0f}, true, 3},
        {"right", {1.0f, 0.0f}, true, 5},
        {"a diagonal push moves up, not right", {0.5f, 0.5f}, true, 1},
        {"down and left moves down", {-0.5f, -0.5f}, true, 7},
        {"within 0.1 of rest nothing moves", {0.1f, -0.1f}, false, 4},
    };
    Menu& menu = Laid({Grid()});
    for (const Case& c : cases) {
        // The menu is shared by the cases, so the centre slot is selected again before each push;
        // otherwise a case would begin where the last one ended.
        menu.Select(menu.elements[0].get(), 4);
        EXPECT_EQ(menu.GetNextSlot(c.axes, false), c.moved) << c.name;
        EXPECT_EQ(menu.selected_slot, c.slot) << c.name;
    }
}

TEST_F(MenuSelectionTest, TheNextSlotIsTheBestScoredInsideTheConeAhead) {
    struct Case {
        const char* name;
        // Offsets in pixels from the current slot at (200, 200). That base keeps even the slot 50
        // pixels behind at a positive position, 150.
        std::vector<Ostra::Vector2> others;
        // The slot moved to, by position in `others`; -1 for none.
        int expected;
    };
    // The current slot is at (0, 0) and the push is to the right; score = forward / distance².
    const std::vector<Case> cases = {
        {"the one straight ahead", {{100.0f, 0.0f}}, 0},
        {"a nearer slot a little off the line beats a far one on it", {{100.0f, 0.0f}, {60.0f, 25.0f}}, 1},
        {"a slot twice as far aside as ahead is outside the cone", {{100.0f, 0.0f}, {10.0f, 20.0f}}, 0},
        {"nothing behind", {{-50.0f, 0.0f}}, -1},
        {"nothing straight aside", {{0.0f, 40.0f}}, -1},
        {"on a tie the first found keeps it", {{50.0f, 10.0f}, {50.0f, -10.0f}}, 0},
        {"a slot on top of the current one is not a move", {{0.0f, 0.0f}}, -1},
    };
    for (const Case& c : cases) {
        std::vector<std::shared_ptr<MenuElement>> elements = {SlotAt("current", {200.0f, 200.0f})};
        for (std::size_t i = 0; i < c.others.size(); ++i)
            elements.push_back(
                SlotAt("other " + std::to_string(i), Ostra::Vector2(200.0f, 200.0f) + c.others[i]));
        Menu& menu = Laid(elements);
        // The log gathers lines across cases, so without clearing it a hover line from an earlier
        // move would fail the cases that expect no move.
        log.Clear();
        menu.Select(menu.elements[0].get(), 0);
        menu.GetNextSlot(Ostra::Vector2(1.0f, 0.0f), false, menu.selected_element, 0);
        // Element 0 is the current slot, so position i in others is element i + 1, and -1 means
        // that the selection has not left element 0.
        const MenuElement* expected = c.expected < 0
                                          ? menu.elements[0].get()
                                          : menu.elements[static_cast<std::size_t>(c.expected) + 1].get();
        EXPECT_EQ(menu.selected_element, expected) << c.name;
        // A move plays the new slot's hover sound; no move plays none.
        EXPECT_EQ(log.Contains("Cannot play audio 'hover"), c.expected >= 0) << c.name;
        if (c.expected >= 0) {
            EXPECT_TRUE(log.Contains("'hover other " + std::to_string(c.expected) + "'")) << c.name;
        }
    }
}

// An element that takes left and right pushes for itself when asked to.
class SliderLike : public TestElement {
public:
    std::shared_ptr<MenuElement> DuplicateSelf(bool, bool) override {
        // The inherited Copy knows nothing of usesPush, so it is carried over by hand, while the
        // copy counts its pushes from zero.
        auto copy = std::make_shared<SliderLike>();
        copy->Copy(*this);
        copy->usesPush = usesPush;
        return copy;
    }
    // Returning true claims the push and keeps the selection here. Only a purely horizontal push
    // is claimed, so a vertical one still leads away from the element.
    bool KeyboardControl(Ostra::Vector2 direction) override {
        if (usesPush && direction.y == 0.0f) ++pushes;
        return usesPush && direction.y == 0.0f;
    }

    bool usesPush = false;
    int pushes = 0;
};

TEST_F(MenuSelectionTest, AnElementThatUsesThePushKeepsTheSelectionAndOthersWaitForScrollingToUnlock) {
    auto slider = std::make_shared<SliderLike>();
    slider->title = "Volume";
    slider->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    slider->slotSize = Ostra::Vector2(10.0f, 10.0f);
    slider->relativeRect = Ostra::Rect(100.0f, 100.0f, 10.0f, 10.0f);
    slider->usesPush = true;
    // The neighbours lie 100 pixels straight to the right and straight below, so each push has
    // exactly one slot it can reach.
    Menu& menu = Laid({slider, SlotAt("right", {200.0f, 100.0f}), SlotAt("below", {100.0f, 200.0f})});
    auto& runtimeSlider = static_cast<SliderLike&>(*menu.elements[0]);

    menu.Select(&runtimeSlider, 0);
    menu.GetNextSlot(Ostra::Vector2(1.0f, 0.0f), false, &runtimeSlider, 0);
    EXPECT_EQ(menu.selected_element, &runtimeSlider);
    EXPECT_EQ(runtimeSlider.pushes, 1);

    // A push the element does not use moves on, but not while scrolling is locked.
    menu.GetNextSlot(Ostra::Vector2(0.0f, 1.0f), true, &runtimeSlider, 0);
    EXPECT_EQ(menu.selected_element, &runtimeSlider);
    // This overload takes a direction on the screen, with y downward, so (0, 1) leads to the slot
    // below; in the overload that takes axes, a positive y is up.
    menu.GetNextSlot(Ostra::Vector2(0.0f, 1.0f), false, &runtimeSlider, 0);
    EXPECT_EQ(menu.selected_element, menu.elements[2].get());

    // With the element no longer claiming it, the same push to the right is an ordinary move, held
    // back by the scroll lock and then let through.
    runtimeSlider.usesPush = false;
    menu.Select(&runtimeSlider, 0);
    menu.GetNextSlot(Ostra::Vector2(1.0f, 0.0f), true, &runtimeSlider, 0);
    EXPECT_EQ(menu.selected_element, &runtimeSlider);
    menu.GetNextSlot(Ostra::Vector2(1.0f, 0.0f), false, &runtimeSlider, 0);
    EXPECT_EQ(menu.selected_element, menu.elements[1].get());
}

TEST_F(MenuSelectionTest, AutoSelectTakesTheFirstClickableSlotAndFollowsAHiddenOneToTheNearest) {
    auto caption = SlotAt("caption", {0.0f, 0.0f});
    caption->isClickable = false;
    // The far slot is listed before the near one, so the first clickable slot and the nearest one
    // differ: from the old slot, near is 20 pixels away and far about 283.
    Menu& menu = Laid({caption, SlotAt("far", {300.0f, 300.0f}), SlotAt("near", {120.0f, 100.0f}),
                       SlotAt("old", {100.0f, 100.0f})});
    EXPECT_EQ(menu.selected_element, nullptr);
    menu.AutoSelect();
    EXPECT_EQ(menu.selected_element, menu.elements[1].get());

    menu.Select(menu.elements[3].get(), 0);
    menu.elements[3]->SetIsVisible(false);
    menu.Recalculate();
    menu.AutoSelect();
    EXPECT_EQ(menu.selected_element, menu.elements[2].get());
}

TEST_F(MenuSelectionTest, SelectingAMissingOrHiddenElementWarnsAndKeepsTheSelection) {
    Menu& menu = Laid({SlotAt("a", {0.0f, 0.0f}), SlotAt("b", {50.0f, 0.0f})});
    // A valid selection is made first, so that the last check can tell a kept selection from one
    // that was cleared.
    menu.Select("a", 0);
    menu.Select("nope", 0);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Cannot find element 'nope' inside Menu 'Keys'"));
    menu.elements[1]->SetIsVisible(false);
    menu.Select("b", 0);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot select element 'b' inside Menu 'Keys' because it is not visible!"));
    EXPECT_EQ(menu.selected_element, menu.elements[0].get());
}

// Stands apart from MenuSelectionTest, whose SetUp already calls Start; here the managers are
// registered and filled before the scene is loaded.
class ControllerMenuTest : public MenusTest {};

TEST_F(ControllerMenuTest, TheControllerStepsThroughAPauseMenuOncePerPush) {
    auto references = RegisterManagers();
    references->settingsManager->inputMethod = Kel::InputMethod::KeyboardOrController;
    Ostra::Input::DefineAxis("Horizontal", {});
    Ostra::Input::DefineAxis("Vertical", {});
    auto menu = MenuOf({Grid()});
    menu->pauseWhenEnabled = true;
    // The menu has to be in the manager before the scene runs, as the test then works on the
    // runtime menu and not on this one.
    references->menuManager->menus = {menu};
    AddGameScene("Room");
    LoadAndRun("Room");
    RunFrames(8);
    Menu& pause = RuntimeMenu(0);
    pause.TurnOn(false);
    RunFrames(2);
    // Turning the menu on has selected its first slot without any push, which gives the steps
    // below a known start.
    ASSERT_EQ(pause.selected_element, pause.elements[0].get());
    EXPECT_EQ(pause.selected_slot, 0);

    // Held right for several frames: one step; back to rest and right again: another.
    Ostra::InputDriver::SetAxis("Horizontal", 1.0f);
    RunFrames(4);
    EXPECT_EQ(pause.selected_slot, 1);
    // A single frame at rest is enough for the next push to count as a new one.
    Ostra::InputDriver::SetAxis("Horizontal", 0.0f);
    RunFrames(1);
    Ostra::InputDriver::SetAxis("Horizontal", 1.0f);
    RunFrames(1);
    EXPECT_EQ(pause.selected_slot, 2);
    // Turning straight from right to down without coming to rest moves nothing.
    Ostra::InputDriver::SetAxis("Horizontal", 0.0f);
    Ostra::InputDriver::SetAxis("Vertical", -1.0f);
    RunFrames(1);
    EXPECT_EQ(pause.selected_slot, 2);
    Ostra::InputDriver::SetAxis("Vertical", 0.0f);
    RunFrames(1);
    Ostra::InputDriver::SetAxis("Vertical", -1.0f);
    RunFrames(1);
    // One row down in a grid three slots wide is three slots on, from 2 to 5.
    EXPECT_EQ(pause.selected_slot, 5);
}

} // namespace
} // namespace MenusTest
