/*
 * Drags a menu, or one element of it, through a MenuDrag bar and checks the offsets that come out.
 * The direct tests call StartDrag or ProcessClick and then DoDrag on the bar, with no pointer
 * involved; the last one moves the pointer and presses the mouse button over several frames, so
 * that the player input carries the drag. Each test begins with StartWith, which builds the menu,
 * starts the game with it and returns the runtime menu, from which the bar must then be read.
 * StartDrag has to come before DoDrag, because the amounts given to DoDrag count from there.
 */
#include "tests/menus/MenusFixture.h"

#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuDrag.h"
#include "menus/PlayerMenus.h"
#include "platform/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::DragElementType;
using Kel::Menu;
using Kel::MenuDrag;
using Kel::MouseState;

// A bar 100 by 20 pixels across the top of a 200-pixel menu, and a block placed by hand below it.
class MenuDragTest : public MenusTest {
protected:
    Menu& StartWith(DragElementType type, const std::string& elementName) {
        auto bar = std::make_shared<MenuDrag>();
        bar->Declare();
        bar->title = "Bar";
        bar->dragType = type;
        bar->elementName = elementName;
        bar->sizeType = Kel::Kel_SizeType::AbsolutePixels;
        bar->positionType = Kel::Kel_PositionType2::AbsolutePixels;
        bar->slotSize = Ostra::Vector2(100.0f, 20.0f);
        bar->relativeRect = Ostra::Rect(0.0f, 0.0f, 100.0f, 20.0f);
        // Larger than the menu and the block, which leaves room to move: 400 - 200 = 200 across
        // and 300 - 200 = 100 down for the menu, 400 - 50 = 350 across for the block.
        bar->dragRect = Ostra::Rect(0.0f, 0.0f, 400.0f, 300.0f);
        auto menu = MakeMenu(0, "Window", Kel::AppearType::Manual, 200.0f);
        // MakeMenu supplies a first element, which becomes the block. The bar is appended after
        // it, so the block is element 0 and the bar element 1.
        auto& block = *menu->elements.front();
        block.title = "Block";
        block.slotSize = Ostra::Vector2(50.0f, 50.0f);
        block.relativeRect = Ostra::Rect(0.0f, 100.0f, 50.0f, 50.0f);
        menu->elements.push_back(bar);
        Start({menu});
        RuntimeMenu(0).TurnOn(false);
        RunFrames(30);
        return RuntimeMenu(0);
    }

    // The cast is unchecked and holds only because StartWith puts the bar at index 1.
    static MenuDrag& BarOf(Menu& menu) { return static_cast<MenuDrag&>(*menu.elements.at(1)); }
};

TEST_F(MenuDragTest, DraggingTheWholeMenuAddsTheDragToItsOffsetWithinTheRectangle) {
    struct Case {
        Ostra::Vector2 drag;
        Ostra::Vector2 offset;
    };
    // The menu is 200 wide and high: its offset stays within (0..200, 0..100).
    const std::vector<Case> cases = {{{30.0f, 10.0f}, {35.0f, 15.0f}},
                                     {{500.0f, 10.0f}, {200.0f, 15.0f}},
                                     {{-50.0f, 400.0f}, {0.0f, 100.0f}}};
    Menu& menu = StartWith(DragElementType::EntireMenu, "");
    MenuDrag& bar = BarOf(menu);
    for (const Case& c : cases) {
        // Puts every case back to an offset of (5, 5), with a rectangle wide enough not to limit
        // it. It must precede StartDrag, which takes up the offset the drag is added to: 5 + 30 =
        // 35, while 5 + 500 is cut to 200 and 5 - 50 is raised to 0.
        menu.SetDragOffset(Ostra::Vector2(5.0f, 5.0f), Ostra::Rect(0.0f, 0.0f, 1000.0f, 1000.0f));
        bar.StartDrag(&menu);
        EXPECT_TRUE(bar.DoDrag(c.drag));
        EXPECT_EQ(menu.GetDragStart(), c.offset) << c.drag.x << ", " << c.drag.y;
    }
    menu.TurnOff(false);
    EXPECT_FALSE(bar.DoDrag(Ostra::Vector2(1.0f, 1.0f))) << "a menu that is off is not dragged";
}

TEST_F(MenuDragTest, ASingleElementIsKeptInsideTheRectangle) {
    Menu& menu = StartWith(DragElementType::SingleElement, "Block");
    MenuDrag& bar = BarOf(menu);
    Kel::MenuElement& block = *menu.elements.front();
    bar.StartDrag(&menu);
    EXPECT_TRUE(bar.DoDrag(Ostra::Vector2(120.0f, 80.0f)));
    EXPECT_EQ(block.GetDragStart(), Ostra::Vector2(120.0f, 80.0f));
    // The amount replaces the earlier one instead of adding to it: -30 down ends at 0, where
    // adding it to the 80 would have given 50. Across, 900 is cut to 400 - 50 = 350.
    EXPECT_TRUE(bar.DoDrag(Ostra::Vector2(900.0f, -30.0f)));
    EXPECT_EQ(block.GetDragStart(), Ostra::Vector2(350.0f, 0.0f)) << "its far side stays inside";
    EXPECT_EQ(menu.GetDragStart(), Ostra::Vector2()) << "the menu stays put";
}

TEST_F(MenuDragTest, AnElementThatCannotBeDraggedIsRefusedAtEachPress) {
    struct Case {
        std::string elementName;
        Kel::Kel_PositionType2 position;
        std::string warning;
    };
    const std::vector<Case> cases = {
        {"Nothing", Kel::Kel_PositionType2::AbsolutePixels,
         "Cannot drag Nothing as it cannot be found on Window"},
        {"Block", Kel::Kel_PositionType2::Aligned, "Cannot drag Block as its Position is set to Aligned"},
    };
    Menu& menu = StartWith(DragElementType::SingleElement, "");
    MenuDrag& bar = BarOf(menu);
    for (const Case& c : cases) {
        bar.elementName = c.elementName;
        menu.elements.front()->positionType = c.position;
        // The count equals the press number only if the warning is logged afresh at each press.
        // The press itself still counts as handled; it is DoDrag that then returns false.
        for (int press = 1; press <= 2; ++press) {
            EXPECT_TRUE(bar.ProcessClick(&menu, 0, MouseState::SingleClick));
            EXPECT_EQ(log.Count(Ostra::LogType::Warning, c.warning), press) << c.warning;
        }
        EXPECT_FALSE(bar.DoDrag(Ostra::Vector2(10.0f, 10.0f)));
        EXPECT_EQ(menu.elements.front()->GetDragStart(), Ostra::Vector2());
    }
    // The bar still names "Block" from the last case, and the block gets a position that can be
    // dragged, so the menu's automatic size is the one obstacle left.
    menu.sizeType = Kel::Kel_SizeType::Automatic;
    menu.elements.front()->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    bar.StartDrag(&menu);
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot drag Block as its parent Menu's Size is set to Automatic"));
}

TEST_F(MenuDragTest, TheInputReaderCarriesTheDragUntilAReleaseOffTheBar) {
    Menu& menu = StartWith(DragElementType::EntireMenu, "");
    Kel::PlayerInput* input = Kel::KickStarter::playerInput();
    // Taken before the drag: the menu moves with the pointer, so the later positions are measured
    // from this fixed start.
    const Ostra::Rect rect = menu.GetRect();
    const Ostra::Vector2 onBar(rect.x + 50.0f, rect.y + 10.0f);

    PointAt(onBar);
    Ostra::InputDriver::PressMouse(0);
    RunFrames(1);
    EXPECT_EQ(input->ActiveDragElement(), &BarOf(menu)) << "a press on the bar starts the drag";
    // Four steps of (10, 5) bring the pointer (40, 20) from where it was pressed, which is the
    // offset expected below.
    for (int step = 1; step <= 4; ++step) {
        PointAt(Ostra::Vector2(onBar.x + 10.0f * static_cast<float>(step), onBar.y + 5.0f * step));
        RunFrames(1);
    }
    EXPECT_EQ(input->GetDragState(), Kel::DragState::Menu);
    EXPECT_NEAR(menu.GetDragStart().x, 40.0f, 0.01f);
    EXPECT_NEAR(menu.GetDragStart().y, 20.0f, 0.01f);

    // Released over the bar (which has moved with the menu), the bar stays the drag element.
    Ostra::InputDriver::ReleaseMouse(0);
    RunFrames(3);
    EXPECT_EQ(input->ActiveDragElement(), &BarOf(menu));
    PointAt(Ostra::Vector2(5.0f, 5.0f));
    RunFrames(1);
    EXPECT_EQ(input->ActiveDragElement(), nullptr) << "the pointer off the bar ends the drag";
}

} // namespace
} // namespace MenusTest
