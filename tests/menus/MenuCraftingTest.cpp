/*
 * Checks the two crafting elements against the player's inventory: items go into the ingredients
 * element, a recipe is matched, and a click on the output trades them for the result. The fixture
 * fills the managers with four items and one recipe, after which a test calls StartWith to load a
 * scene and then drives both elements through Click. The ingredients element is a view of the
 * inventory's crafting collection, so PutIn and AreaLabels go through the element while Area
 * reaches the same stacks directly. Two event handlers record crafted recipes and reported clicks.
 */
#include "tests/menus/MenusFixture.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace MenusTest {
namespace {

using Kel::CraftingElementType;
using Kel::MenuCrafting;
using Kel::MouseState;

// An output gets a single slot for its result and the ingredients get three, the number AreaLabels
// reads. Other modes, such as autoCreate, keep their defaults unless a test changes them.
std::shared_ptr<MenuCrafting> MakeCrafting(CraftingElementType type, const std::string& title) {
    auto crafting = std::make_shared<MenuCrafting>();
    crafting->Declare();
    crafting->title = title;
    crafting->craftingType = type;
    crafting->numSlots = type == CraftingElementType::Output ? 1 : 3;
    crafting->sizeType = Kel::Kel_SizeType::AbsolutePixels;
    crafting->positionType = Kel::Kel_PositionType2::AbsolutePixels;
    crafting->slotSize = Ostra::Vector2(50.0f, 50.0f);
    crafting->orientation = Kel::ElementOrientation::Horizontal;
    return crafting;
}

// The counter comes from the caller, so a test can tell the list for a success from the one for
// wrong ingredients; wait keeps the list running for that long.
std::shared_ptr<Kel::ActionListAsset> CountingAsset(const std::string& name, std::shared_ptr<int> runs,
                                                    float wait) {
    auto asset = std::make_shared<Kel::ActionListAsset>(name);
    asset->actionListType = Kel::ActionListType::RunInBackground;
    asset->actions = {std::make_shared<CountAction>(std::move(runs), wait)};
    return asset;
}

// Items: a bulb (0), fuses carried five to a stack, taken one at a time (1), a desk lamp (2) and
// coins taken as a whole stack (3). The recipe makes the lamp from a bulb and a fuse. The crafting
// menu holds the ingredients (element 0) and the output (element 1).
class MenuCraftingTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        references = RegisterManagers();
        const std::vector<std::string> names = {"Bulb", "Fuse", "Desk lamp", "Coin"};
        // The ID equals the position in items, and Item() depends on that when it uses an ID as an
        // index.
        for (int id = 0; id < 4; ++id) {
            auto item = std::make_shared<Kel::InvItem>(id);
            item->label = names[static_cast<std::size_t>(id)];
            references->inventoryManager->items.push_back(item);
        }
        Item(1).canCarryMultiple = true;
        Item(1).itemStackingMode = Kel::ItemStackingMode::Single;
        Item(3).canCarryMultiple = true;
        Item(3).itemStackingMode = Kel::ItemStackingMode::All;
        recipe = std::make_shared<Kel::Recipe>();
        recipe->label = "Lamp";
        recipe->ingredients = {Kel::Ingredient{0, 1, 1}, Kel::Ingredient{1, 1, 2}};
        recipe->resultID = 2;
        references->inventoryManager->recipes = {recipe};
        Kel::EventManager::OnCraftingSucceed.Add(
            [this](Kel::Recipe* made) { succeeded.push_back(made->label); }, this);
        Kel::EventManager::OnMenuElementClick.Add(
            [this](Kel::Menu*, Kel::MenuElement* element, int, int) { clicks.push_back(element->title); },
            this);
    }

    void TearDown() override {
        // Both handlers capture this, so they are taken off the events before the fixture goes
        // away.
        Kel::EventManager::OnCraftingSucceed.RemoveAllOf(this);
        Kel::EventManager::OnMenuElementClick.RemoveAllOf(this);
        MenusTest::TearDown();
    }

    Kel::InvItem& Item(int id) {
        return *references->inventoryManager->items.at(static_cast<std::size_t>(id));
    }
    Kel::RuntimeInventory& Inventory() { return *Kel::KickStarter::runtimeInventory(); }
    Kel::InvCollection& Area() { return Inventory().CraftingInvCollection(); }

    void StartWith(std::shared_ptr<MenuCrafting> output) {
        auto menu = MakeMenu(0, "Crafting", Kel::AppearType::Manual, 400.0f);
        menu->elements = {MakeCrafting(CraftingElementType::Ingredients, "Ingredients"), std::move(output)};
        // The menu goes to the manager before the scene loads, so that it is there when the game
        // starts and RuntimeMenu(0) can find it afterwards.
        references->menuManager->menus = {menu};
        AddGameScene("Room");
        LoadAndRun("Room");
        RuntimeMenu(0).TurnOn(false);
        RunFrames(1);
    }

    MenuCrafting& Ingredients() { return static_cast<MenuCrafting&>(*RuntimeMenu(0).elements.at(0)); }
    MenuCrafting& Output() { return static_cast<MenuCrafting&>(*RuntimeMenu(0).elements.at(1)); }
    bool Click(MenuCrafting& element, int slot, MouseState state = MouseState::SingleClick) {
        return element.ProcessClick(&RuntimeMenu(0), slot, state);
    }
    // Carries the item and puts it into the crafting area through the ingredients element.
    void PutIn(int itemID, int slot) {
        // Add puts the item among the player's items, and selecting it makes the click a drop;
        // with nothing selected the click would try to take from the slot instead.
        Inventory().Add(itemID, 1);
        Inventory().SelectItem(Inventory().GetInstance(itemID));
        Click(Ingredients(), slot);
    }
    // Lists the three slots by position, with a dash for an empty one, so that a comparison
    // catches items in the wrong slot as well as wrong counts.
    std::vector<std::string> AreaLabels() {
        std::vector<std::string> labels;
        for (int slot = 0; slot < 3; ++slot) {
            const auto stack = Ingredients().GetInstance(slot);
            labels.push_back(stack ? stack->GetInvItem()->label + " x" + std::to_string(stack->Count())
                                   : "-");
        }
        return labels;
    }

    std::shared_ptr<Kel::References> references;
    std::shared_ptr<Kel::Recipe> recipe;
    std::vector<std::string> succeeded;
    std::vector<std::string> clicks;
};

TEST_F(MenuCraftingTest, IngredientSlotsAreTheCraftingAreaSlotForSlot) {
    StartWith(MakeCrafting(CraftingElementType::Output, "Result"));
    PutIn(0, 0);
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "-", "-"}));
    EXPECT_FALSE(Inventory().IsCarryingItem(0));
    EXPECT_FALSE(Kel::InvInstance::IsValid(Inventory().SelectedInstance()));

    // A selection dropped on a slot that holds another item stays where it was.
    Inventory().Add(3, 4);
    Inventory().SelectItem(Inventory().GetInstance(3));
    // The click counts as handled although nothing moves: the bulb keeps slot 0, the 4 coins stay
    // with the player, and the selection ends.
    EXPECT_TRUE(Click(Ingredients(), 0));
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "-", "-"}));
    EXPECT_EQ(Inventory().GetCount(3), 4);
    EXPECT_FALSE(Kel::InvInstance::IsValid(Inventory().SelectedInstance()));
    // GetItemSlot takes an item ID: the bulb, ID 0, lies in slot 0, while the coins, ID 3, are not
    // in the area and give no value.
    EXPECT_EQ(Ingredients().GetItemSlot(0), 0);
    EXPECT_FALSE(Ingredients().GetItemSlot(3).has_value());

    // A click on an ingredient with nothing selected takes one of a stack back, or the whole of an
    // All stack, and selects what landed in the player's items.
    Area().Add(std::make_shared<Kel::InvInstance>(1, 5));
    Area().Add(std::make_shared<Kel::InvInstance>(3, 5));
    // The stacks were added to the collection directly and took the free slots 1 and 2, so the
    // player still has just the 4 coins from before.
    ASSERT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "Fuse x5", "Coin x5"}));
    EXPECT_TRUE(Click(Ingredients(), 1));
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "Fuse x4", "Coin x5"}));
    EXPECT_EQ(Inventory().GetCount(1), 1);
    ASSERT_TRUE(Kel::InvInstance::IsValid(Inventory().SelectedInstance()));
    EXPECT_EQ(Inventory().SelectedInstance()->ItemID(), 1);
    // Without this the next click would be a drop of the selected fuse and not a take.
    Inventory().SetNull();
    // In this mode a taken stack joins the player's items without becoming the selection: 5 coins
    // from the area and 4 carried make 9.
    Ingredients().containerSelectMode = Kel::ContainerSelectMode::MoveToInventory;
    EXPECT_TRUE(Click(Ingredients(), 2));
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "Fuse x4", "-"}));
    EXPECT_EQ(Inventory().GetCount(3), 9);
    EXPECT_FALSE(Kel::InvInstance::IsValid(Inventory().SelectedInstance()));

    // An empty slot without a selection, or a right click without one, is not handled.
    clicks.clear();
    EXPECT_FALSE(Click(Ingredients(), 2));
    EXPECT_FALSE(Click(Ingredients(), 0, MouseState::RightClick));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(Ingredients().GetLabel(0, 0), "Bulb");
    EXPECT_EQ(Ingredients().GetLabel(2, 0), "");
}

TEST_F(MenuCraftingTest, AutoCreateShowsTheResultAndAnnouncesItAtEveryRecalculation) {
    auto runs = std::make_shared<int>(0);
    recipe->actionListOnCreate = CountingAsset("OnCreate", runs, 5.0f);
    auto wrongRuns = std::make_shared<int>(0);
    auto output = MakeCrafting(CraftingElementType::Output, "Result");
    output->actionListOnWrongIngredients = CountingAsset("Wrong", wrongRuns, 0.0f);
    StartWith(output);
    EXPECT_TRUE(Output().InvInstances().empty());

    PutIn(0, 0);
    EXPECT_TRUE(Output().InvInstances().empty());
    EXPECT_TRUE(succeeded.empty());
    EXPECT_EQ(*wrongRuns, 0) << "with autoCreate no match is not an error";

    PutIn(1, 1);
    ASSERT_EQ(Output().InvInstances().size(), 1u);
    EXPECT_EQ(Output().GetLabel(0, 0), "Desk lamp");
    EXPECT_EQ(Output().ActiveRecipe(), recipe.get());
    // How often PutIn recalculates the menu is not fixed here, so the count so far is only bounded
    // from below and the next check is made relative to it.
    const std::size_t raised = succeeded.size();
    EXPECT_GE(raised, 1u);
    EXPECT_EQ(*runs, 1);

    // Each recalculation announces the recipe again; its list is not started again while it runs.
    RuntimeMenu(0).Recalculate();
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(succeeded.size(), raised + 2);
    EXPECT_EQ(*runs, 1);
    RunFrames(1);
    // Two frames of three seconds make six, enough to outlast the five-second wait of the OnCreate
    // list, so the next recalculation finds it ended.
    RunFrames(2, 3.0f);
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(*runs, 2) << "started again once the first run has ended";

    // The output click crafts: the ingredients go and the lamp joins the player's items.
    clicks.clear();
    EXPECT_TRUE(Click(Output(), 0));
    EXPECT_TRUE(Inventory().IsCarryingItem(2));
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_TRUE(Output().InvInstances().empty());
    EXPECT_EQ(clicks, (std::vector<std::string>{"Result"}));
    EXPECT_EQ(*wrongRuns, 0);
}

TEST_F(MenuCraftingTest, WithoutAutoCreateTheResultWaitsToBeAskedFor) {
    auto wrongRuns = std::make_shared<int>(0);
    auto output = MakeCrafting(CraftingElementType::Output, "Result");
    output->autoCreate = false;
    output->actionListOnWrongIngredients = CountingAsset("Wrong", wrongRuns, 0.0f);
    StartWith(output);
    PutIn(0, 0);
    // With only the bulb in the area no recipe matches, and an explicit request, unlike a
    // recalculation under autoCreate, runs the wrong-ingredients list.
    Kel::PlayerMenus::CreateRecipe();
    EXPECT_EQ(*wrongRuns, 1);
    EXPECT_TRUE(Output().InvInstances().empty());

    PutIn(1, 1);
    EXPECT_TRUE(Output().InvInstances().empty()) << "a match alone shows nothing";
    EXPECT_TRUE(succeeded.empty());
    Kel::PlayerMenus::CreateRecipe();
    ASSERT_EQ(Output().InvInstances().size(), 1u);
    EXPECT_EQ(succeeded, (std::vector<std::string>{"Lamp"}));
    // Here a recalculation keeps the result without announcing it, so succeeded stays at 1; under
    // autoCreate it would add another entry.
    RuntimeMenu(0).Recalculate();
    EXPECT_EQ(Output().InvInstances().size(), 1u) << "the result stays while the ingredients match";
    EXPECT_EQ(succeeded.size(), 1u);

    // Taking an ingredient back empties the output.
    EXPECT_TRUE(Click(Ingredients(), 1));
    EXPECT_TRUE(Output().InvInstances().empty());
    EXPECT_EQ(Output().ActiveRecipe(), nullptr);
    // Still 1 from the first request: losing the match empties the output but does not count as a
    // wrong attempt.
    EXPECT_EQ(*wrongRuns, 1);
}

TEST_F(MenuCraftingTest, AResultThatDoesNotFitKeepsItsIngredients) {
    StartWith(MakeCrafting(CraftingElementType::Output, "Result"));
    PutIn(0, 0);
    PutIn(1, 1);
    ASSERT_EQ(Output().InvInstances().size(), 1u);

    // An output click while an item is selected, or on an empty output, is not handled.
    Inventory().Add(3, 1);
    Inventory().SelectItem(Inventory().GetInstance(3));
    clicks.clear();
    // A selected item makes the output turn the click down: the result is false, no event is
    // raised and the ingredients are untouched.
    EXPECT_FALSE(Click(Output(), 0));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "Fuse x1", "-"}));
    Inventory().SetNull();

    // The player already has the one lamp that can be carried.
    Inventory().Add(2, 1);
    // SetUp leaves canCarryMultiple unset for item 2, so a second lamp finds no room. The click
    // still counts as handled, but the ingredients are spent only when the result can be added.
    EXPECT_TRUE(Click(Output(), 0));
    EXPECT_TRUE(log.Contains(
        Ostra::LogType::Warning,
        "Cannot craft recipe Lamp because its result cannot be added to the player's inventory."));
    EXPECT_EQ(AreaLabels(), (std::vector<std::string>{"Bulb x1", "Fuse x1", "-"}));
    EXPECT_EQ(Inventory().GetCount(2), 1);
    EXPECT_EQ(Output().InvInstances().size(), 1u) << "the result is still on offer";

    // Removing the lamp makes room again, so the refusal below comes from the missing bulb. That
    // is deleted from the collection directly, and ResetInventoryBoxes then brings the elements up
    // to date, leaving the output empty.
    Inventory().Remove(2);
    Area().Delete(Ingredients().GetInstance(0).get());
    Kel::PlayerMenus::ResetInventoryBoxes();
    clicks.clear();
    EXPECT_FALSE(Click(Output(), 0));
    EXPECT_TRUE(clicks.empty());
}

TEST_F(MenuCraftingTest, ARightClickOnTheSelectedStackPutsOneBack) {
    // Replaces the Single mode from SetUp, so that a selection can stand for several fuses at
    // once.
    Item(1).itemStackingMode = Kel::ItemStackingMode::Stack;
    StartWith(MakeCrafting(CraftingElementType::Output, "Result"));
    Area().Add(std::make_shared<Kel::InvInstance>(1, 3));
    Kel::PlayerMenus::ResetInventoryBoxes();
    const auto fuses = Ingredients().GetInstance(0);
    ASSERT_TRUE(fuses);
    // The selected stack is the one lying in slot 0, not a carried one, so a right click there
    // meets its own selection and lowers the transfer count: 2 becomes 1, and the next right click
    // ends the selection.
    Inventory().SelectItem(fuses);
    fuses->SetTransferCount(2);
    EXPECT_TRUE(Click(Ingredients(), 0, MouseState::RightClick));
    EXPECT_EQ(fuses->TransferCount(), 1);
    EXPECT_TRUE(Click(Ingredients(), 0, MouseState::RightClick));
    EXPECT_FALSE(Kel::InvInstance::IsValid(Inventory().SelectedInstance()));
}

} // namespace
} // namespace MenusTest
