/*
 * Runs an inventory box inside a started scene and checks what it lists, how it scrolls, what
 * clicks do to the carried items and how slots are labelled. A test authors a box, StartWith puts
 * it into menu 0 and returns its run-time counterpart, and items then go into the run-time
 * inventory. The box follows such changes once ResetInventoryBoxes has been called, which Carry
 * does itself. SetUp defines the items and records interact and combine events as text. Table
 * tests end each case with TearDown and SetUp, so whatever a case configures has to be set inside
 * the loop.
 */
#include "tests/menus/MenusFixture.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Objective.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/UIControls.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::Kel_InventoryBoxType;
using Kel::Kel_ShiftInventory;
using Kel::MenuInventoryBox;
using Kel::MouseState;

// Looked up at each call, so it follows the inventory when a table test rebuilds the fixture
// between cases. A reference kept across TearDown would not.
Kel::RuntimeInventory& Inventory() {
    return *Kel::KickStarter::runtimeInventory();
}

// maxSlots is the number of slots on one page, which the scrolling tests count with. Declare runs
// first so that it cannot overwrite the values set here.
std::shared_ptr<MenuInventoryBox> MakeBox(Kel_InventoryBoxType type, int maxSlots) {
    auto box = std::make_shared<MenuInventoryBox>();
    box->Declare();
    box->title = "Items";
    box->inventoryBoxType = type;
    box->maxSlots = maxSlots;
    box->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    box->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    box->slotSize = Ostra::Vector2(50.0f, 50.0f);
    box->orientation = Kel::ElementOrientation::Horizontal;
    return box;
}

// Items 0 to 7: a coin carried in stacks (0), keys of two categories (1 to 6) and a lamp (7).
class MenuInventoryBoxTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        references = RegisterManagers();
        settings = references->settingsManager;
        std::vector<std::shared_ptr<Kel::InvItem>> items;
        for (int id = 0; id < 8; ++id) {
            auto item = std::make_shared<Kel::InvItem>(id);
            item->label = "Item " + std::to_string(id);
            // Even IDs fall into category 0 and odd ones into category 1. IDs also equal positions
            // in the list, so items[0] is the item with ID 0.
            item->binID = id % 2;
            item->lookActionList = Asset("Look " + std::to_string(id));
            items.push_back(item);
        }
        // Only item 0 stacks. Its limit of 10 leaves room for the stacks of three and five that
        // the tests use.
        items[0]->canCarryMultiple = true;
        items[0]->maxCount = 10;
        references->inventoryManager->items = items;
        Kel::EventManager::OnInventoryInteract.Add(
            [this](Kel::InvItem* item, int icon) {
                // Recorded as label and icon ID, for example "interact Item 1 0".
                events.push_back("interact " + item->label + " " + std::to_string(icon));
            },
            this);
        Kel::EventManager::OnInventoryCombine.Add(
            [this](Kel::InvItem* a, Kel::InvItem* b) {
                // The selected item comes first and the clicked one second: item 2 used on item 1
                // gives "combine Item 2 Item 1".
                events.push_back("combine " + a->label + " " + b->label);
            },
            this);
    }

    // OnInventoryAdd is cleared here as well, although SetUp does not subscribe to it: the
    // container move test adds a handler that refers to a local counter, and it must be gone
    // before that counter is.
    void TearDown() override {
        Kel::EventManager::OnInventoryInteract.RemoveOwner(this);
        Kel::EventManager::OnInventoryCombine.RemoveOwner(this);
        Kel::EventManager::OnInventoryAdd.RemoveOwner(this);
        MenusTest::TearDown();
    }

    static std::shared_ptr<Kel::ActionListAsset> Asset(const std::string& name) {
        auto asset = std::make_shared<Kel::ActionListAsset>(name);
        asset->actionListType = Kel::ActionListType::RunInBackground;
        return asset;
    }

    // A started scene with the box in a framework menu that is on; the run-time box is returned.
    MenuInventoryBox& StartWith(std::shared_ptr<MenuInventoryBox> box) {
        auto menu = MakeMenu(0, "Inventory", Kel::AppearType::Manual, 400.0f);
        menu->elements = {box};
        references->menuManager->menus = {menu};
        AddGameScene("Room");
        LoadAndRun("Room");
        RunFrames(2);
        RuntimeMenu(0).TurnOn(false);
        return Runtime();
    }

    // The cast is unchecked, so element 0 of menu 0 has to be an inventory box. The menu must be
    // started, as the element is taken from the run-time menu.
    MenuInventoryBox& Runtime() { return static_cast<MenuInventoryBox&>(*RuntimeMenu(0).elements.at(0)); }

    // Adds one of each ID in the given order, then refreshes the boxes once for all of them. A
    // stack of several needs Inventory().Add with a count instead.
    void Carry(std::vector<int> itemIDs) {
        for (int id : itemIDs)
            Inventory().Add(id, 1);
        Kel::PlayerMenus::ResetInventoryBoxes();
    }

    // Reads the visible slots and not the whole list, so the result depends on the offset. An
    // empty slot gives -1: the last page of seven items in threes reads {7, -1, -1}.
    std::vector<int> ShownIDs(const MenuInventoryBox& box) const {
        std::vector<int> ids;
        for (int slot = 0; slot < box.GetNumSlots(); ++slot) {
            const auto stack = box.GetInstance(slot);
            ids.push_back(stack ? stack->ItemID() : -1);
        }
        return ids;
    }

    std::shared_ptr<Kel::References> references;
    std::shared_ptr<Kel::SettingsManager> settings;
    std::vector<std::string> events;
};

// With padding, seven items in pages of three become nine entries and the pages start at 0, 3 and
// 6. Without it the list stays at seven and the last offset is 7 - 3 = 4, so the last page is full
// and overlaps the one before.
TEST_F(MenuInventoryBoxTest, SevenItemsInThreeSlotsArePaddedToWholePagesOnlyWithoutLimitMaxScroll) {
    struct Case {
        bool limitMaxScroll;
        std::size_t listLength;
        int lastOffset;
        std::vector<int> lastPage;
    };
    const std::vector<Case> cases = {
        {false, 9, 6, {7, -1, -1}},
        {true, 7, 4, {5, 6, 7}},
    };
    for (const Case& c : cases) {
        auto authored = MakeBox(Kel_InventoryBoxType::Default, 3);
        authored->limitMaxScroll = c.limitMaxScroll;
        MenuInventoryBox& box = StartWith(authored);
        Carry({1, 2, 3, 4, 5, 6, 7});
        EXPECT_EQ(box.InvInstances().size(), c.listLength) << c.limitMaxScroll;
        EXPECT_EQ(ShownIDs(box), (std::vector<int>{1, 2, 3})) << c.limitMaxScroll;
        // Four steps of three would reach 12, past the end in both cases, so this also checks that
        // the offset stops at the last page.
        for (int i = 0; i < 4; ++i)
            box.Shift(Kel_ShiftInventory::ShiftNext, 3);
        EXPECT_EQ(box.GetOffset(), c.lastOffset) << c.limitMaxScroll;
        EXPECT_EQ(ShownIDs(box), c.lastPage) << c.limitMaxScroll;
        EXPECT_FALSE(box.CanBeShifted(Kel_ShiftInventory::ShiftNext)) << c.limitMaxScroll;
        box.Shift(Kel_ShiftInventory::ShiftPrevious, 5);
        // Going back five from 6 gives 1, while from 4 it would give -1 and is held at 0.
        EXPECT_EQ(box.GetOffset(), c.lastOffset - 5 > 0 ? c.lastOffset - 5 : 0) << c.limitMaxScroll;
        // The order matters: the test framework calls SetUp before the body and TearDown after it,
        // so this pair keeps the calls balanced and gives the next case a new scene and inventory.
        TearDown();
        SetUp();
    }
}

TEST_F(MenuInventoryBoxTest, AShortListKeepsItsOffsetInsideTheListAndShrinksOnlyWithDisableObject) {
    auto authored = MakeBox(Kel_InventoryBoxType::Default, 3);
    authored->uiHideStyle = Kel::UIHideStyle::ClearContent;
    MenuInventoryBox& box = StartWith(authored);
    Carry({1, 2, 3, 4, 5});
    // Five entries in three slots leave 5 - 3 = 2 as the last offset, so the step of three is cut
    // short.
    box.Shift(Kel_ShiftInventory::ShiftNext, 3);
    EXPECT_EQ(box.GetOffset(), 2);
    // Items go while the box is scrolled: the offset comes back inside the list.
    Inventory().Remove(5);
    Inventory().Remove(4);
    Inventory().Remove(3);
    // Removing items does not call for a refresh here, so the box is told to list the inventory
    // again before its offset is read.
    Kel::PlayerMenus::ResetInventoryBoxes();
    EXPECT_EQ(box.GetOffset(), 0);
    EXPECT_EQ(box.GetNumSlots(), 3) << "ClearContent keeps every slot";
    box.Shift(Kel_ShiftInventory::ShiftNext, 1);
    EXPECT_EQ(box.GetOffset(), 0) << "fewer entries than slots do not scroll";

    // This style drops slots without content, so the two remaining items leave two slots. The
    // offset of 1 set next is out of range for a list that fits, and recalculating takes it back
    // to 0.
    box.uiHideStyle = Kel::UIHideStyle::DisableObject;
    box.SetOffset(1);
    box.RecalculateSize(Kel::MenuSource::Kel);
    EXPECT_EQ(box.GetNumSlots(), 2);
    EXPECT_EQ(box.GetOffset(), 0);

    // A box of no slots has no pages to fill.
    box.maxSlots = 0;
    // Switching this off asks for padding to whole pages of maxSlots entries. With a page length
    // of 0 there is nothing to round up to, and the two entries must stay as they are.
    box.limitMaxScroll = false;
    box.RecalculateSize(Kel::MenuSource::Kel);
    EXPECT_EQ(box.InvInstances().size(), 2u);
    EXPECT_EQ(box.GetNumSlots(), 0);
}

// Each case starts with items 1 and 2 carried and a box of three slots: slot 0 is item 1, slot 1
// is item 2 and slot 2 is empty. The row gives the clicked slot, then whether the click was
// handled, the events it raised and the selection it left.
TEST_F(MenuInventoryBoxTest, ContextSensitiveClicksFollowTheRuleTable) {
    struct Case {
        const char* name;
        std::function<void(MenuInventoryBox&)> prepare;
        int slot;
        MouseState state;
        bool handled;
        std::vector<std::string> events;
        // The item selected afterwards, -1 for none.
        int selected;
    };
    // Returns a function instead of selecting at once, because GetInstance can find the stack only
    // after the case has started its scene and carried the items.
    auto selectItem = [](int id) {
        return [id](MenuInventoryBox&) { Inventory().SelectItem(Inventory().GetInstance(id)); };
    };
    auto nothing = [](MenuInventoryBox&) {};
    const std::vector<Case> cases = {
        {"a click with nothing selected selects an item without a use",
         nothing,
         1,
         MouseState::SingleClick,
         true,
         {},
         2},
        {"a click with a selection combines it with the clicked item",
         selectItem(2),
         0,
         MouseState::SingleClick,
         true,
         {"combine Item 2 Item 1"},
         -1},
        {"a right click with nothing selected examines",
         nothing,
         0,
         MouseState::RightClick,
         true,
         {"interact Item 1 0"},
         -1},
        {"a right click while right clicks cycle the cursor does nothing",
         [](MenuInventoryBox&) {
             // Right clicks now belong to the cursor, so the box must report the click as
             // unhandled and not examine the item.
             Kel::KickStarter::cursorManager()->lookUseCursorAction =
                 Kel::LookUseCursorAction::RightClickCyclesModes;
         },
         0,
         MouseState::RightClick,
         false,
         {},
         -1},
        {"a right click with a selection deselects", selectItem(2), 0, MouseState::RightClick, true, {}, -1},
        {"a double click is not handled", nothing, 0, MouseState::DoubleClick, false, {}, -1},
        {"a click on an empty slot does nothing", nothing, 2, MouseState::SingleClick, false, {}, -1},
        {"a click on an empty slot with a selection deselects it",
         selectItem(1),
         2,
         MouseState::SingleClick,
         true,
         {},
         -1},
        {"without interactions a click selects",
         [](MenuInventoryBox& box) { box.preventInteractions = true; },
         0,
         MouseState::SingleClick,
         true,
         {},
         1},
        {"without interactions or selection nothing happens",
         [](MenuInventoryBox& box) {
             box.preventInteractions = true;
             // Selecting is the only thing a click could still do once interactions are off; with
             // both off the click is left unhandled.
             box.preventSelection = true;
         },
         0,
         MouseState::SingleClick,
         false,
         {},
         -1},
        {"without interactions a click on the selection selects it again, which lets go of it",
         [](MenuInventoryBox& box) {
             box.preventInteractions = true;
             // Item 1 is in slot 0, the slot clicked below, so the click meets an item that is
             // already selected.
             Inventory().SelectItem(Inventory().GetInstance(1));
         },
         0,
         MouseState::SingleClick,
         true,
         {},
         -1},
    };
    for (const Case& c : cases) {
        auto authored = MakeBox(Kel_InventoryBoxType::Default, 3);
        // Keeps the third slot although only two items are carried; the cases that click an empty
        // slot need it.
        authored->uiHideStyle = Kel::UIHideStyle::ClearContent;
        // Set for each case, since the SetUp at the end of the previous one registers the managers
        // again.
        settings->interactionMethod = Kel::Kel_InteractionMethod::ContextSensitive;
        settings->inventoryInteractions = Kel::InventoryInteractions::Single;
        MenuInventoryBox& box = StartWith(authored);
        Carry({1, 2});
        c.prepare(box);
        // Only events from the click and the frame after it may count, not those from carrying or
        // preparing.
        events.clear();
        EXPECT_EQ(box.ProcessClick(&RuntimeMenu(0), c.slot, c.state), c.handled) << c.name;
        // Gives anything the click leaves for the next frame time to happen before the events and
        // the selection are read.
        RunFrames(1);
        EXPECT_EQ(events, c.events) << c.name;
        const auto& selected = Inventory().SelectedInstance();
        EXPECT_EQ(Kel::InvInstance::IsValid(selected) ? selected->ItemID() : -1, c.selected) << c.name;
        TearDown();
        SetUp();
    }
}

// With a selected stack, a right click lowers the number being taken by one instead of
// deselecting, unlike the right click on a single item in the rule table.
TEST_F(MenuInventoryBoxTest, ARightClickOnAStackedSelectionTakesOneStepOffIt) {
    references->inventoryManager->items[0]->itemStackingMode = Kel::ItemStackingMode::Stack;
    settings->interactionMethod = Kel::Kel_InteractionMethod::ContextSensitive;
    MenuInventoryBox& box = StartWith(MakeBox(Kel_InventoryBoxType::Default, 3));
    Inventory().Add(0, 5);
    Kel::PlayerMenus::ResetInventoryBoxes();
    const std::shared_ptr<Kel::InvInstance> coins = Inventory().GetInstance(0);
    Inventory().SelectItem(coins);
    // Raises the transfer count first, so that the right click has a step to take off. The count
    // is read afterwards and compared relatively, so the test does not depend on where it starts.
    coins->AddStack();
    const int taken = coins->TransferCount();
    EXPECT_TRUE(box.ProcessClick(&RuntimeMenu(0), 0, MouseState::RightClick));
    EXPECT_EQ(coins->TransferCount(), taken - 1);
    EXPECT_EQ(Inventory().SelectedInstance(), coins) << "the selection stays";
}

TEST_F(MenuInventoryBoxTest, ADropOnAVisibleSlotOfACategoryBoxLandsAfterTheHiddenStacksBeforeIt) {
    // A click with a selected stack is a drop at a position only while reordering is allowed.
    settings->canReorderItems = true;
    auto authored = MakeBox(Kel_InventoryBoxType::Default, 4);
    authored->limitToCategory = true;
    authored->categoryIDs = {1};
    MenuInventoryBox& box = StartWith(authored);
    // Items 1, 3 and 5 are in category 1; 2 and 4 are hidden.
    Carry({1, 2, 4, 3, 5});
    EXPECT_EQ(ShownIDs(box), (std::vector<int>{1, 3, 5}));
    // The lamp comes from another collection, so the click has to insert it into the player's
    // items and not just move a stack among them.
    Kel::Container* chest = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
    chest->GetInvCollection().Add(std::make_shared<Kel::InvInstance>(7, 1));
    // Selected straight from the chest; the click that follows carries this stack.
    Inventory().SelectItem(chest->GetInvCollection().GetInstanceAtIndex(0));
    ASSERT_TRUE(box.ProcessClick(&RuntimeMenu(0), 1, MouseState::SingleClick));
    std::vector<int> carried;
    for (const auto& stack : Inventory().PlayerInvCollection().InvInstances())
        carried.push_back(Kel::InvInstance::IsValid(stack) ? stack->ItemID() : -1);
    // Visible slot 1 is item 3, behind the two hidden stacks: the lamp goes at position 3.
    EXPECT_EQ(carried, (std::vector<int>{1, 2, 4, 7, 3, 5}));
    // The drop uses up the selection, so nothing stays held.
    EXPECT_FALSE(Kel::InvInstance::IsValid(Inventory().SelectedInstance()));
}

// Every row starts with a chest of five coins and one click. Counting the add events tells five
// separate moves from one move of the whole stack, which the final counts alone could not.
TEST_F(MenuInventoryBoxTest, MovingAContainerStackToThePlayerGoesOneItemAtATime) {
    struct Case {
        const char* name;
        Kel::ItemStackingMode stacking;
        int playerSlotLimit;
        int expectedAdds;
        int leftInChest;
    };
    const std::vector<Case> cases = {
        {"a stack of five moves item by item", Kel::ItemStackingMode::Single, 0, 5, 0},
        {"a player with no room keeps the rest in the chest", Kel::ItemStackingMode::Single, -1, 0, 5},
        {"a stack taken whole moves in one go", Kel::ItemStackingMode::All, 0, 1, 0},
    };
    for (const Case& c : cases) {
        // Item 0 is the coin. Its stacking mode decides how many a single pick-up takes, and with
        // it the number of adds.
        references->inventoryManager->items[0]->itemStackingMode = c.stacking;
        auto authored = MakeBox(Kel_InventoryBoxType::Container, 3);
        authored->containerSelectMode = Kel::ContainerSelectMode::MoveToInventory;
        MenuInventoryBox& box = StartWith(authored);
        Kel::Container* chest = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
        auto five = std::make_shared<Kel::InvInstance>(0, 5);
        chest->GetInvCollection().Insert(five, 0, Kel::OccupiedSlotBehaviour::ShiftItems);
        Kel::KickStarter::playerInput()->activeContainer = chest;
        // A negative value only marks the full player; the limit actually set is 1. Item 1 is
        // added before the limit, so it takes the one slot and leaves none for coins. A value of 0
        // leaves the player's slots alone.
        if (c.playerSlotLimit < 0) {
            Inventory().Add(1, 1);
            Inventory().PlayerInvCollection().SetMaxSlots(1);
        }
        Kel::PlayerMenus::ResetInventoryBoxes();
        int adds = 0;
        // Subscribed after item 1 was given to the player, so that add is not counted. TearDown at
        // the end of the loop body removes the handler while adds still exists.
        Kel::EventManager::OnInventoryAdd.Add([&adds](Kel::InvItem*, int) { ++adds; }, this);
        EXPECT_TRUE(box.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick)) << c.name;
        EXPECT_EQ(adds, c.expectedAdds) << c.name;
        // What did not fit must still be in the chest: 5 with a full player, 0 otherwise.
        EXPECT_EQ(chest->GetInvCollection().GetCount(0, true), c.leftInChest) << c.name;
        TearDown();
        SetUp();
    }
}

// Built by hand instead of with StartWith, because this menu has to open by itself when a
// container becomes active and must fade, so that there is a time when it is closing but still
// shown.
TEST_F(MenuInventoryBoxTest, AClosingContainerMenuKeepsListingTheContainerUntilTheSceneChanges) {
    auto box = MakeBox(Kel_InventoryBoxType::Container, 3);
    auto menu = MakeMenu(0, "Chest", Kel::AppearType::OnContainer, 400.0f);
    menu->fadeSpeed = 0.5f;
    menu->transitionType = Kel::MenuTransition::Fade;
    menu->elements = {box};
    references->menuManager->menus = {menu};
    AddGameScene("Room");
    LoadAndRun("Room");
    // Created after the scene is running; making it the active container below is what opens the
    // menu.
    Kel::Container* chest = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
    chest->GetInvCollection().Add(std::make_shared<Kel::InvInstance>(3, 1));
    Kel::KickStarter::playerInput()->activeContainer = chest;
    // Enough frames for the menu to notice the container and come on; the assertion below stops
    // the test if it has not.
    RunFrames(40);
    MenuInventoryBox& shown = Runtime();
    ASSERT_TRUE(RuntimeMenu(0).IsOn());
    EXPECT_EQ(ShownIDs(shown), (std::vector<int>{3}));

    // Turning the menu off also clears the active container. The box is then refreshed with none
    // active, and it must still list item 3 from the container it last showed, or the slots would
    // empty during the fade.
    RuntimeMenu(0).TurnOff(true);
    EXPECT_EQ(Kel::KickStarter::playerInput()->activeContainer.Get(), nullptr);
    Kel::PlayerMenus::ResetInventoryBoxes();
    EXPECT_TRUE(RuntimeMenu(0).IsFadingOut());
    EXPECT_EQ(ShownIDs(shown), (std::vector<int>{3})) << "still listed while the menu fades out";
    // The scene change makes the box let go of that container, so the same refresh now finds
    // nothing to list.
    Kel::KickStarter::eventManager()->Call_OnAfterChangeScene(Kel::LoadingGame::No);
    Kel::PlayerMenus::ResetInventoryBoxes();
    EXPECT_TRUE(ShownIDs(shown).empty());
}

TEST_F(MenuInventoryBoxTest, AnObjectiveClickWithoutAutoOpenOnlyRunsItsList) {
    auto objective = std::make_shared<Kel::Objective>(std::vector<int>{});
    objective->title = "Find the key";
    references->inventoryManager->objectives = {objective};
    auto authored = MakeBox(Kel_InventoryBoxType::Objectives, 3);
    authored->autoOpenDocument = false;
    // Shared with the action, so the count can be read here after the list has run.
    auto runs = std::make_shared<int>(0);
    authored->actionListOnClick = Asset("Clicked");
    authored->actionListOnClick->actions = {std::make_shared<CountAction>(runs, 0.0f)};
    MenuInventoryBox& box = StartWith(authored);
    // The box lists the objective only once it has a state, so this comes before the refresh and
    // the check for one slot.
    Kel::KickStarter::runtimeObjectives()->SetObjectiveState(0, 0);
    Kel::PlayerMenus::ResetInventoryBoxes();
    ASSERT_EQ(box.GetNumSlots(), 1);
    EXPECT_EQ(box.GetLabel(0, 0), "Find the key");
    EXPECT_TRUE(box.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick));
    EXPECT_EQ(*runs, 1);
    // The list ran, yet no objective was selected: running the list and opening the objective are
    // separate effects of one click.
    EXPECT_EQ(Kel::KickStarter::runtimeObjectives()->SelectedObjective(), nullptr);
    // Changed on the run-time box, as the authored one was only its source.
    box.autoOpenDocument = true;
    box.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick);
    EXPECT_NE(Kel::KickStarter::runtimeObjectives()->SelectedObjective(), nullptr);
}

// StartWith turns the menu on without any hotspot. The click still counts as handled, and the
// missing hotspot shows only in the warning.
TEST_F(MenuInventoryBoxTest, AHotspotBoxInAMenuOpenedForNothingWarns) {
    MenuInventoryBox& box = StartWith(MakeBox(Kel_InventoryBoxType::HotspotBased, 3));
    EXPECT_TRUE(box.ProcessClick(&RuntimeMenu(0), 0, MouseState::SingleClick));
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning,
                             "Cannot handle inventory click since there is no active Hotspot."));
}

TEST_F(MenuInventoryBoxTest, SelectingASlotOfAnEngineUIBoxHandsThatSlotsButtonToTheEventSystem) {
    auto authored = MakeBox(Kel_InventoryBoxType::Default, 3);
    authored->uiHideStyle = Kel::UIHideStyle::ClearContent;
    for (int i = 0; i < 3; ++i) {
        Kel::UISlot slot;
        // These IDs, 10 to 12, must match those given to the buttons in the canvas template below;
        // they tie slot i to button "Slot i".
        slot.uiButtonID = 10 + i;
        authored->uiSlots.push_back(slot);
    }
    auto menu = MakeMenu(0, "Bar", Kel::AppearType::Manual);
    menu->menuSource = Kel::MenuSource::OstraUiTemplate;
    // The same ID as the "Boundary" child in the template.
    menu->rectTransformID = 1;
    // Only describes the canvas; the objects are made when the template is built, so nothing from
    // this scope is captured.
    menu->canvas = std::make_shared<Ostra::Template>("BarCanvas", [](Ostra::SceneObject& root) {
        root.AddComponent<Ostra::UI::Canvas>();
        Ostra::SceneObject* boundary = UIChild(root, "Boundary", 1, Ostra::Vector2(300.0f, 100.0f));
        for (int i = 0; i < 3; ++i)
            UIButton(*boundary, "Slot " + std::to_string(i), 10 + i);
    });
    menu->elements = {authored};
    references->menuManager->menus = {menu};
    AddGameScene("Room");
    LoadAndRun("Room");
    Carry({1, 2, 3});
    Kel::Menu& bar = RuntimeMenu(0);
    bar.TurnOn(false);
    RunFrames(1);
    MenuInventoryBox& box = Runtime();
    EXPECT_EQ(box.uiSlots[1].uiText->text, "") << "a count of one is not shown";

    // Slot 2 is the button with ID 12. The frames that follow let the selection reach the event
    // system before it is read.
    bar.Select(&box, 2);
    RunFrames(2);
    // Hides the fixture's list of the same name for the rest of this test.
    Ostra::UI::EventSystem* events = Kel::KickStarter::playerMenus()->EventSystem();
    ASSERT_NE(events, nullptr);
    EXPECT_EQ(events->currentSelectedSceneObject(), box.GetObjectToSelect(2));
    EXPECT_TRUE(box.IsSelectedByEventSystem(2));
    EXPECT_FALSE(box.IsSelectedByEventSystem(0));
}

// The coin has a count of 3 and item 1 a count of 1. OnlyIfMultiple goes by the count and
// OnlyIfStackable by the item, which gives equal labels here; Always also shows the 1, and an
// icon-only slot shows the bare number.
TEST_F(MenuInventoryBoxTest, SlotLabelsShowTheItemAndItsCountAsTheDisplaySettingsSay) {
    using Kel::InventoryItemCountDisplay;
    struct Case {
        InventoryItemCountDisplay countDisplay;
        Kel::ConversationDisplayType displayType;
        std::vector<std::string> labels;
    };
    const std::vector<Case> cases = {
        {InventoryItemCountDisplay::OnlyIfMultiple,
         Kel::ConversationDisplayType::TextOnly,
         {"Item 0 (3)", "Item 1"}},
        {InventoryItemCountDisplay::Always,
         Kel::ConversationDisplayType::IconAndText,
         {"Item 0 (3)", "Item 1 (1)"}},
        {InventoryItemCountDisplay::Never, Kel::ConversationDisplayType::TextOnly, {"Item 0", "Item 1"}},
        {InventoryItemCountDisplay::OnlyIfStackable,
         Kel::ConversationDisplayType::TextOnly,
         {"Item 0 (3)", "Item 1"}},
        {InventoryItemCountDisplay::Always, Kel::ConversationDisplayType::IconOnly, {"3", "1"}},
    };
    for (const Case& c : cases) {
        auto authored = MakeBox(Kel_InventoryBoxType::Default, 3);
        authored->inventoryItemCountDisplay = c.countDisplay;
        authored->displayType = c.displayType;
        MenuInventoryBox& box = StartWith(authored);
        // Added without a refresh of its own, because Carry refreshes the boxes right after. Being
        // first, the coins take slot 0.
        Inventory().Add(0, 3);
        Carry({1});
        // Labels are written per slot by PreDisplay, so each slot needs a call before they are
        // compared. Two stacks in a box of up to three slots give two labels.
        for (int slot = 0; slot < box.GetNumSlots(); ++slot)
            box.PreDisplay(slot, 0, false);
        EXPECT_EQ(box.labels, c.labels) << static_cast<int>(c.countDisplay);
        TearDown();
        SetUp();
    }
}

} // namespace
} // namespace MenusTest
