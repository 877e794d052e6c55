/*
 * Checks behaviour that menu elements share: slot layout, size, zoom, drag offset, IDs,
 * visibility, scrolling, font size and label translation, and also how an inventory box finds its
 * stacks. The geometry and identity tests work on a bare TestElement without starting the game.
 * Those built on MenuElementTest start it or load a scene first, since they deal with events, the
 * log, the screen or the speech lines. Event handlers are registered with the fixture as their
 * owner, and its teardown removes them by that owner.
 */
#include "tests/menus/MenusFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "menus/Menu.h"
#include "menus/MenuElement.h"
#include "menus/MenuEnums.h"
#include "menus/MenuInventoryBox.h"
#include "speech/SpeechManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::ElementOrientation;
using Kel::Kel_ShiftInventory;

// Slot sizes in pixels, so that the rectangles do not depend on the screen.
TestElement GridElement(ElementOrientation orientation, int slots, int gridWidth) {
    TestElement element;
    element.orientation = orientation;
    element.numSlots = slots;
    element.gridWidth = gridWidth;
    element.slotSize = Ostra::Vector2(10.0f, 20.0f);
    // With this gap a slot begins every 12 pixels across and every 22 down, counted from (5, 7).
    // The tables below are worked out from these numbers, so changing one here means changing them
    // there.
    element.slotSpacing = 2.0f;
    element.relativeRect = Ostra::Rect(5.0f, 7.0f, 0.0f, 0.0f);
    return element;
}

TEST(MenuElementGeometry, SlotRectanglesFollowTheOrientation) {
    struct Case {
        const char* name;
        ElementOrientation orientation;
        int slots;
        int gridWidth;
        int slot;
        Ostra::Vector2 expected;
    };
    // Slots count from 0. In a grid the column is the remainder and the row the quotient of slot
    // by gridWidth: slot 4 in 3 columns is column 1, row 1, so it lies at (5 + 12, 7 + 22) = (17,
    // 29). A gridWidth of 0 must not be divided by; that grid is laid out as a single column.
    const std::vector<Case> cases = {
        {"horizontal slot 2", ElementOrientation::Horizontal, 4, 3, 2, {5.0f + 2 * 12.0f, 7.0f}},
        {"vertical slot 2", ElementOrientation::Vertical, 4, 3, 2, {5.0f, 7.0f + 2 * 22.0f}},
        {"grid slot 4: column 1, row 1", ElementOrientation::Grid, 6, 3, 4, {5.0f + 12.0f, 7.0f + 22.0f}},
        {"grid slot 3: column 0, row 1", ElementOrientation::Grid, 6, 3, 3, {5.0f, 7.0f + 22.0f}},
        {"a slot past the count is placed as the last",
         ElementOrientation::Vertical,
         2,
         3,
         9,
         {5.0f, 7.0f + 2 * 22.0f}},
        {"a grid without columns lays the slots out in one",
         ElementOrientation::Grid,
         3,
         0,
         2,
         {5.0f, 7.0f + 2 * 22.0f}},
    };
    for (const Case& c : cases) {
        const TestElement element = GridElement(c.orientation, c.slots, c.gridWidth);
        const Ostra::Rect rect = element.GetSlotRectRelative(c.slot);
        EXPECT_FLOAT_EQ(rect.x, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(rect.y, c.expected.y) << c.name;
        EXPECT_FLOAT_EQ(rect.width, 10.0f) << c.name;
        EXPECT_FLOAT_EQ(rect.height, 20.0f) << c.name;
    }
}

TEST(MenuElementGeometry, SizeCoversTheSlotsAndTheirGaps) {
    struct Case {
        const char* name;
        ElementOrientation orientation;
        int slots;
        int gridWidth;
        Ostra::Vector2 expected;
    };
    // In a single row or column, gaps lie between slots only: three slots of 10 with two gaps of 2
    // make 34. Four slots in 3 columns need two rows, hence 34 by 42, while two slots in 3 columns
    // do not fill the first row and measure 2 * 12 = 24.
    const std::vector<Case> cases = {
        {"horizontal", ElementOrientation::Horizontal, 3, 3, {3 * 10.0f + 2 * 2.0f, 20.0f}},
        {"vertical", ElementOrientation::Vertical, 3, 3, {10.0f, 3 * 20.0f + 2 * 2.0f}},
        {"one slot has no gap", ElementOrientation::Vertical, 1, 3, {10.0f, 20.0f}},
        {"a short grid has a gap after every slot", ElementOrientation::Grid, 2, 3, {2 * 12.0f, 20.0f}},
        {"a full grid", ElementOrientation::Grid, 4, 3, {3 * 10.0f + 2 * 2.0f, 2 * 20.0f + 2.0f}},
        {"a grid without columns", ElementOrientation::Grid, 2, 0, {10.0f, 2 * 20.0f + 2.0f}},
    };
    for (const Case& c : cases) {
        TestElement element = GridElement(c.orientation, c.slots, c.gridWidth);
        // The result is stored in the width and height of relativeRect, which GridElement left at
        // 0.
        element.RecalculateSize(Kel::MenuSource::Kel);
        EXPECT_FLOAT_EQ(element.relativeRect.width, c.expected.x) << c.name;
        EXPECT_FLOAT_EQ(element.relativeRect.height, c.expected.y) << c.name;
    }
}

TEST(MenuElementGeometry, EngineUIMenusLeaveTheSizeAlone) {
    TestElement element = GridElement(ElementOrientation::Vertical, 3, 3);
    element.dragOffset = Ostra::Vector2(4.0f, 4.0f);
    // Computed from its slots, the height would be 3 * 20 + 2 * 2 = 64, so a height still at 0
    // shows that this source skips the calculation.
    element.RecalculateSize(Kel::MenuSource::OstraUiTemplate);
    EXPECT_FLOAT_EQ(element.relativeRect.height, 0.0f);
    EXPECT_FLOAT_EQ(element.dragOffset.x, 4.0f);
}

TEST(MenuElementGeometry, ZoomScalesEverythingAndIgnoresTheDrag) {
    TestElement element;
    element.dragOffset = Ostra::Vector2(3.0f, 4.0f);
    const Ostra::Rect rect(10.0f, 20.0f, 30.0f, 40.0f);
    // While zoomed, the position is just scaled, 10 * 0.5 = 5, and the drag offset of 3 plays no
    // part.
    const Ostra::Rect half = element.ZoomRect(rect, 0.5f);
    EXPECT_FLOAT_EQ(half.x, 5.0f);
    EXPECT_FLOAT_EQ(half.y, 10.0f);
    EXPECT_FLOAT_EQ(half.width, 15.0f);
    EXPECT_FLOAT_EQ(half.height, 20.0f);
    // At a zoom of 1 the drag offset does count: 10 + 3 = 13 and 20 + 4 = 24.
    const Ostra::Rect dragged = element.ZoomRect(rect, 1.0f);
    EXPECT_FLOAT_EQ(dragged.x, 13.0f);
    EXPECT_FLOAT_EQ(dragged.y, 24.0f);
    element.ResetDragOffset();
    EXPECT_FLOAT_EQ(element.ZoomRect(rect, 1.0f).x, 10.0f);
}

TEST(MenuElementGeometry, ADragStartsWhereTheLastDragLeftTheElement) {
    TestElement element;
    element.relativeRect = Ostra::Rect(0.0f, 0.0f, 50.0f, 50.0f);
    const Ostra::Rect area(0.0f, 0.0f, 400.0f, 300.0f);
    element.SetDragOffset(Ostra::Vector2(120.0f, 80.0f), area);
    EXPECT_FLOAT_EQ(element.GetDragStart().x, 120.0f);
    EXPECT_FLOAT_EQ(element.GetDragStart().y, 80.0f);
    // Kept inside the drag area: the element's far edge stops at the area's.
    element.SetDragOffset(Ostra::Vector2(-10.0f, 290.0f), area);
    EXPECT_FLOAT_EQ(element.GetDragStart().x, 0.0f);
    EXPECT_FLOAT_EQ(element.GetDragStart().y, 250.0f);
}

TEST(MenuElementIdentity, ANewElementTakesTheTrueFirstFreeID) {
    struct Case {
        std::vector<int> ids;
        int start;
        int expected;
    };
    // The result is the lowest ID, from the element's own upwards, that the list does not hold,
    // whatever the order of the list. A single pass would not do: over {2, 0, 1} it would pass 2,
    // then go from 0 to 1 to 2 and end on an ID that is taken.
    const std::vector<Case> cases = {
        {{}, 0, 0}, {{0, 1, 2}, 0, 3}, {{2, 0, 1}, 0, 3}, {{1, 2}, 0, 0}, {{3, 5, 4}, 3, 6}, {{0, 2}, 0, 1},
    };
    for (const Case& c : cases) {
        TestElement element;
        element.ID = c.start;
        element.UpdateID(c.ids);
        EXPECT_EQ(element.ID, c.expected);
    }
}

class MenuElementTest : public MenusTest {
protected:
    // The handlers refer to variables local to a test, which are gone by now, so they are removed
    // before the base teardown can raise another event.
    void TearDown() override {
        Kel::EventManager::OnMenuElementShow.RemoveOwner(this);
        Kel::EventManager::OnMenuElementHide.RemoveOwner(this);
        Kel::EventManager::OnMenuElementShift.RemoveOwner(this);
        MenusTest::TearDown();
    }
};

TEST_F(MenuElementTest, VisibilitySaveEntry) {
    Start({});
    TestElement element;
    element.ID = 7;
    EXPECT_EQ(element.GetVisibilitySaveData(), "7=True+");
    element.SetIsVisible(false);
    EXPECT_EQ(element.GetVisibilitySaveData(), "7=False+");
}

TEST_F(MenuElementTest, OnlyARealChangeOfVisibilityIsAnnounced) {
    Start({});
    std::vector<std::string> events;
    Kel::EventManager::OnMenuElementShow.Add([&](Kel::MenuElement*) { events.push_back("show"); }, this);
    Kel::EventManager::OnMenuElementHide.Add([&](Kel::MenuElement*) { events.push_back("hide"); }, this);
    TestElement element;
    // A new element is already visible, so this call changes nothing. Of the four calls, the
    // second and the fourth are real changes.
    element.SetIsVisible(true);
    element.SetIsVisible(false);
    element.SetIsVisible(false);
    element.SetIsVisible(true);
    EXPECT_EQ(events, (std::vector<std::string>{"hide", "show"}));
}

// Exposes the scrolling the kinds share.
class ScrollingElement : public TestElement {
public:
    void ShiftBy(Kel_ShiftInventory type, int maxSlots, int items, int amount) {
        // Naming the base class reaches the shared scrolling with its four arguments, not the
        // two-argument Shift that a kind of element overrides.
        MenuElement::Shift(type, maxSlots, items, amount);
    }
};

TEST_F(MenuElementTest, ShiftingMovesTheOffsetWithinTheList) {
    Start({});
    int shifts = 0;
    Kel::EventManager::OnMenuElementShift.Add([&](Kel::MenuElement*, Kel_ShiftInventory) { ++shifts; }, this);
    struct Case {
        const char* name;
        int offset;
        Kel_ShiftInventory type;
        int maxSlots;
        int items;
        int amount;
        int expected;
        int events;
    };
    // The last page starts at items - maxSlots, here 6 - 4 = 2, so going on by 5 from 0 stops at
    // 2. Going back stops at 0. The event follows the offset: it is raised once when the offset
    // changed, whatever the amount, and not when it stayed.
    const std::vector<Case> cases = {
        {"back at the top does nothing", 0, Kel_ShiftInventory::ShiftPrevious, 4, 6, 1, 0, 0},
        {"back stops at the top", 2, Kel_ShiftInventory::ShiftPrevious, 4, 6, 5, 0, 1},
        {"on stops at the last page", 0, Kel_ShiftInventory::ShiftNext, 4, 6, 5, 2, 1},
        {"on by one", 0, Kel_ShiftInventory::ShiftNext, 4, 10, 1, 1, 1},
        {"on at the last page changes nothing", 2, Kel_ShiftInventory::ShiftNext, 4, 6, 1, 2, 0},
    };
    for (const Case& c : cases) {
        // The handler counts into one variable for all cases, so it starts again at 0 for each.
        shifts = 0;
        ScrollingElement element;
        element.offset = c.offset;
        element.ShiftBy(c.type, c.maxSlots, c.items, c.amount);
        EXPECT_EQ(element.offset, c.expected) << c.name;
        EXPECT_EQ(shifts, c.events) << c.name;
    }
    TestElement plain;
    log.Clear();
    plain.Shift(Kel_ShiftInventory::ShiftNext, 1);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "The MenuElement Element cannot be 'Shifted'"));
}

TEST_F(MenuElementTest, FontSizeFollowsThePlayableWidth) {
    Start({});
    TestElement element;
    element.sizeType = Kel::Kel_SizeType::Manual;
    element.fontScaleFactor = 2.0f;
    // 2 % of the 1920-pixel screen.
    EXPECT_EQ(element.GetFontSize(), 38);
    // With pixel sizes the screen width no longer enters into it; a factor of 2 gives 20.
    element.sizeType = Kel::Kel_SizeType::AbsolutePixels;
    EXPECT_EQ(element.GetFontSize(), 20);
}

TEST_F(MenuElementTest, LabelsAreTranslatedThroughTheirLine) {
    auto references = RegisterManagers();
    Kel::SpeechLine line(4, "Open", Kel::Kel_TextType::MenuElement);
    // Language 0 is the original text, so language 1 reads the first entry here. Language 2 has no
    // entry and falls back to the original with a warning.
    line.translationText = {"Ouvrir"};
    references->speechManager->lines = {line};
    AddGameScene("Room");
    LoadAndRun("Room");
    TestElement element;
    element.lineID = 4;
    EXPECT_EQ(element.TranslateLabel("Open", 0), "Open");
    EXPECT_EQ(element.TranslateLabel("Open", 1), "Ouvrir");
    log.Clear();
    EXPECT_EQ(element.TranslateLabel("Open", 2), "Open");
    EXPECT_TRUE(
        log.Contains(Ostra::LogType::Warning, "A translation is being requested that does not exist!"));
    // A line ID that no speech line has also falls back to the given text, but silently. The log
    // is cleared first so that the count covers this call alone.
    TestElement unknown;
    unknown.lineID = 99;
    log.Clear();
    EXPECT_EQ(unknown.TranslateLabel("Close", 1), "Close");
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 0);
}

TEST_F(MenuElementTest, AStackThatNoSlotShowsHasNoSlot) {
    Start({});
    auto item = std::make_shared<Kel::InvItem>(1);
    Kel::MenuInventoryBox box;
    auto shown = std::make_shared<Kel::InvInstance>(item, 1);
    // The same item and count as the other stack, so the lookup has to go by the instance itself
    // and not by what it holds.
    auto other = std::make_shared<Kel::InvInstance>(item, 1);
    // The null entry is an empty slot: GetItemSlot must step over it, and GetInstance returns it
    // as null.
    box.invInstances = {nullptr, shown};
    EXPECT_EQ(box.GetItemSlot(shown.get()), 1);
    EXPECT_EQ(box.GetItemSlot(other.get()), std::nullopt);
    EXPECT_EQ(box.GetInstance(1), shown);
    EXPECT_EQ(box.GetInstance(0), nullptr);
    // Slots count from the scroll offset, so entry 1 now appears in slot 1 - 1 = 0.
    box.offset = 1;
    EXPECT_EQ(box.GetItemSlot(shown.get()), 0);
    EXPECT_EQ(box.GetInstance(0), shown);
}

} // namespace
} // namespace MenusTest
