/*
 * Covers the player's inventory, the crafting area and containers, and how stacks move between
 * them. Tests change these collections through the runtime inventory or a container, then compare
 * slot counts and item IDs. Crafting draws from a collection of its own and puts the result among
 * the player's items, while the items of a player who is not current are kept as text in that
 * player's save record.
 */
#include "tests/gamedata/GameDataFixture.h"

#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "persistence/SaveSystem.h"
#include "platform/Engine.h"
#include "platform/SceneObject.h"
#include "platform/Texture.h"

namespace KelTest {
namespace {

using Kel::InvCollection;
using Kel::OccupiedSlotBehaviour;

class PlayerInventory : public GameDataTest {
protected:
    // Items 1 and 2 stack up to 10. Items 3 and 4 take MakeItem's default and cannot be carried
    // more than once, which later tests rely on to cut a count to one or to block an addition.
    void SetUp() override {
        GameDataTest::SetUp();
        MakeItem(1, "Apple", true, 10);
        MakeItem(2, "Berry", true, 10);
        MakeItem(3, "Charm");
        MakeItem(4, "Pie");
    }

    // An ingredient is written as item, amount, slot, with slots counted from 1; the slot matters
    // when useSpecificSlots is set. The returned reference lasts as long as the recipe stays in
    // the manager's list.
    Kel::Recipe& MakeRecipe(int id, std::vector<Kel::Ingredient> ingredients, int resultID,
                            bool useSpecificSlots = false) {
        auto recipe = std::make_shared<Kel::Recipe>();
        recipe->id = id;
        recipe->label = "Recipe " + std::to_string(id);
        recipe->ingredients = std::move(ingredients);
        recipe->resultID = resultID;
        recipe->useSpecificSlots = useSpecificSlots;
        inventoryManager->recipes.push_back(recipe);
        return *recipe;
    }

    InvCollection& Crafting() { return Inventory().CraftingInvCollection(); }
};

// Apple's 25 split by the limit of 10 into 10, 10 and 5. Charm's 4 shrink to 1, and a count of 0
// gives Berry no slot at all.
TEST_F(PlayerInventory, StartingItemsSplitIntoStacks) {
    Kel::InvItem& apple = *inventoryManager->GetItem(1);
    apple.carryOnStart = true;
    apple.count = 25;
    Kel::InvItem& charm = *inventoryManager->GetItem(3);
    charm.carryOnStart = true;
    charm.count = 4;
    Kel::InvItem& berry = *inventoryManager->GetItem(2);
    berry.carryOnStart = true;
    berry.count = 0;
    Inventory().AssignStartingItems();
    EXPECT_EQ(Counts(PlayerItems()), (std::vector<int>{10, 10, 5, 1}));
}

TEST_F(PlayerInventory, QuittingDropsTheFramesAnItemsCursorIconCut) {
    Kel::CursorIcon& icon = inventoryManager->items.at(0)->cursorIcon;
    icon.texture = std::make_shared<Ostra::Texture2D>(8, 8);
    const auto cached = icon.GetFrameSprite(0);
    ASSERT_NE(cached, nullptr);
    ASSERT_EQ(icon.GetFrameSprite(0), cached) << "a frame is cut once";
    Ostra::Engine::Instance().Quit();
    EXPECT_NE(icon.GetFrameSprite(0), cached);
}

TEST_F(PlayerInventory, RecipesMatchTheCraftingArea) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, int>> slots; // item, count; item -1 leaves the slot empty
        bool specificSlots;
        bool craftable;
    };
    // The recipe needs two apples in slot 1 and one berry in slot 3. Without specific slots the
    // berry may lie elsewhere and surplus apples are fine, but an unrelated item spoils the match.
    // With them, even an extra apple in the unused middle slot does.
    const std::vector<Case> cases = {
        {"enough of each", {{1, 3}, {2, 1}}, false, true},
        {"an unrelated item", {{1, 3}, {2, 1}, {3, 1}}, false, false},
        {"too few", {{1, 1}, {2, 1}}, false, false},
        {"each in its slot", {{1, 2}, {-1, 0}, {2, 1}}, true, true},
        {"the gap filled", {{1, 2}, {1, 1}, {2, 1}}, true, false},
        {"swapped slots", {{2, 1}, {-1, 0}, {1, 2}}, true, false},
    };
    for (const Case& c : cases) {
        inventoryManager->recipes.clear();
        Kel::Recipe& recipe = MakeRecipe(0, {{1, 2, 1}, {2, 1, 3}}, 4, c.specificSlots);
        Crafting().DeleteAll();
        // A skipped entry leaves its index unused, so the berry inserted at index 2 lands in slot
        // 3 with a gap before it.
        for (std::size_t i = 0; i < c.slots.size(); ++i)
            if (c.slots[i].first >= 0)
                Crafting().Insert(Stack(c.slots[i].first, c.slots[i].second), static_cast<int>(i),
                                  OccupiedSlotBehaviour::ShiftItems);
        EXPECT_EQ(recipe.CanBeCrafted(Crafting()), c.craftable) << c.name;
    }
}

TEST_F(PlayerInventory, TheFirstCraftableRecipeIsChosen) {
    MakeRecipe(0, {{2, 1, 1}}, 3);
    Kel::Recipe& first = MakeRecipe(1, {{1, 1, 1}}, 4);
    MakeRecipe(2, {{1, 1, 1}}, 3);
    Crafting().AddToEnd(Stack(1, 1));
    EXPECT_EQ(Inventory().CalculateRecipe(), &first);
}

// Two of the three apples and the one berry are used up, and the emptied slot disappears, leaving
// {1}. Passing true selects the pie. RemoveRecipes then hands the leftover apple back to the
// player.
TEST_F(PlayerInventory, CraftingTakesIngredientsAndGivesTheResult) {
    Kel::Recipe& pie = MakeRecipe(0, {{1, 2, 1}, {2, 1, 1}}, 4);
    Crafting().AddToEnd(Stack(1, 3));
    Crafting().AddToEnd(Stack(2, 1));
    Inventory().PerformCrafting(pie, true);
    EXPECT_EQ(ItemIDs(PlayerItems()), std::vector<int>{4});
    EXPECT_EQ(Counts(Crafting()), std::vector<int>{1});
    ASSERT_NE(Inventory().SelectedInstance(), nullptr);
    EXPECT_EQ(Inventory().SelectedInstance()->ItemID(), 4);

    Inventory().RemoveRecipes();
    EXPECT_EQ(PlayerItems().GetCount(1, true), 1);
}

// The player already carries the one charm allowed, so the result has no place and both apples
// must stay in the crafting area.
TEST_F(PlayerInventory, CraftingKeepsTheIngredientsWhenTheResultCannotBeAdded) {
    Kel::Recipe& charm = MakeRecipe(0, {{1, 2, 1}}, 3);
    PlayerItems().AddToEnd(Stack(3, 1));
    Crafting().AddToEnd(Stack(1, 2));
    Inventory().PerformCrafting(charm, false);
    EXPECT_EQ(Counts(Crafting()), std::vector<int>{2});
    EXPECT_EQ(ItemIDs(PlayerItems()), std::vector<int>{3});
    EXPECT_TRUE(log.Contains("Cannot craft recipe Recipe 0"));
}

TEST_F(PlayerInventory, SpecificSlotIngredientsComeFromTheirSlots) {
    Kel::Recipe& pie = MakeRecipe(0, {{1, 2, 1}, {2, 1, 3}}, 4, true);
    // Insert counts slots from 0, so indices 0 and 2 are the recipe's slots 1 and 3. Afterwards
    // three of the five apples remain and the emptied last slot is gone.
    Crafting().Insert(Stack(1, 5), 0, OccupiedSlotBehaviour::ShiftItems);
    Crafting().Insert(Stack(2, 1), 2, OccupiedSlotBehaviour::ShiftItems);
    ASSERT_TRUE(pie.CanBeCrafted(Crafting()));
    Inventory().PerformCrafting(pie, false);
    EXPECT_EQ(Counts(Crafting()), std::vector<int>{3});
}

TEST_F(PlayerInventory, OtherPlayersItemsLiveInTheirRecords) {
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    settings->players = {Kel::PlayerTemplate{nullptr, 0, true}, Kel::PlayerTemplate{nullptr, 1, false}};
    Kel::SaveSystem* saves = Kel::KickStarter::saveSystem();
    saves->SetCurrentPlayerID(0);

    Inventory().Add(1, 4, false, 1, false);
    Inventory().Add(1, 3, false, 0, false);
    EXPECT_EQ(Inventory().GetCount(1), 3);
    EXPECT_EQ(Inventory().GetCount(1, 1), 4);
    EXPECT_EQ(saves->GetPlayerData(1)->inventoryData, "1:4:#:#:#");
    EXPECT_EQ(Inventory().GetCountFromAllPlayers(1), 7);

    // With three arguments the middle one is the amount, and naming the current player works too,
    // taking 3 down to 1. With two arguments the second is the player, and the whole stock goes.
    // The unknown player 7 counts as carrying nothing.
    Inventory().RemoveFromOtherPlayer(1, 2, 1);
    EXPECT_EQ(Inventory().GetCount(1, 1), 2);
    Inventory().RemoveFromOtherPlayer(1, 2, 0);
    EXPECT_EQ(Inventory().GetCount(1), 1);
    Inventory().RemoveFromOtherPlayer(1, 1);
    EXPECT_EQ(Inventory().GetCount(1, 1), 0);
    EXPECT_EQ(Inventory().GetNumberOfItemsCarried(1, true), 0);
    EXPECT_EQ(Inventory().GetCount(1, 7), 0);
}

TEST_F(PlayerInventory, MakingAnotherPlayerCurrentSwapsInItsItemsUnlessShared) {
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    settings->players = {Kel::PlayerTemplate{nullptr, 0, true}, Kel::PlayerTemplate{nullptr, 1, false}};
    Kel::KickStarter::saveSystem()->SetCurrentPlayerID(0);
    Inventory().Add(1, 4, false, 1, false);
    Inventory().Add(3, 1, false, 0, false);

    auto* second = Ostra::SceneObject::Create("Second")->AddComponent<Kel::Player>();
    second->SetID(1);
    settings->shareInventory = true;
    Kel::KickStarter::SetPlayer(second);
    EXPECT_EQ(ItemIDs(PlayerItems()), (std::vector<int>{3})) << "a shared inventory stays";

    // Second is already current, so the unshared switch uses a new object with the same ID 1. The
    // charm leaves the live collection and the four recorded apples come in.
    auto* third = Ostra::SceneObject::Create("Third")->AddComponent<Kel::Player>();
    third->SetID(1);
    settings->shareInventory = false;
    Kel::KickStarter::SetPlayer(third);
    EXPECT_EQ(ItemIDs(PlayerItems()), (std::vector<int>{1}));
    EXPECT_EQ(Inventory().GetCount(1), 4);
}

// The whole stack of two apples leaves and the pie takes over its slot. With the pie already
// carried, the second call changes nothing, so the charm it was to replace stays.
TEST_F(PlayerInventory, ReplaceOverwritesTheRemovedItemsSlot) {
    PlayerItems().AddToEnd(Stack(1, 2));
    PlayerItems().AddToEnd(Stack(3, 1));
    events.clear();
    Inventory().Replace(4, 1, 1);
    EXPECT_EQ(ItemIDs(PlayerItems()), (std::vector<int>{4, 3}));
    EXPECT_EQ(events.front(), "Remove 2");
    Inventory().Replace(4, 3, 1);
    EXPECT_EQ(ItemIDs(PlayerItems()), (std::vector<int>{4, 3}));
}

TEST_F(PlayerInventory, ContainersBuildTheirStacksFromTheirEntries) {
    struct Case {
        const char* name;
        bool reorder;
        std::vector<Kel::ContainerItem> entries;
        std::vector<int> counts;
    };
    const std::vector<Case> cases = {
        {"large entry", false, {{1, 25, 0}}, {10, 10, 5}},
        {"gap kept", true, {{1, 2, 0}, {-1, 1, 1}, {3, 1, 2}}, {2, -1, 1}},
        {"gap dropped", false, {{1, 2, 0}, {-1, 1, 1}, {3, 1, 2}}, {2, 1}},
    };
    for (const Case& c : cases) {
        // An entry for item -1 marks a gap, which survives as an empty slot when items can be
        // reordered. The setting has to be in place before CreateDefaultInstances builds the
        // slots.
        settings->canReorderItems = c.reorder;
        auto* chest = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
        chest->items = c.entries;
        chest->CreateDefaultInstances();
        EXPECT_EQ(Counts(chest->GetInvCollection()), c.counts) << c.name;
    }
}

TEST_F(PlayerInventory, AFullContainerRefusesEveryAddition) {
    Kel::Container& chest = MakeContainer(2);
    chest.Add(1, 5);
    chest.Add(3, 1);
    ASSERT_TRUE(chest.IsFull());
    // The fail event names the container the stack came from.
    Kel::Container& shelf = MakeContainer();
    const auto apples = shelf.Add(1, 2);
    const auto charm = PlayerItems().AddToEnd(Stack(4, 1));
    events.clear();
    // The chest's apple stack is below its limit of 10, yet with both slots filled even a matching
    // item is refused. The apples from the shelf raise the one Fail; the stack from the player
    // raises none. Both sources keep their counts.
    EXPECT_EQ(chest.Add(apples), nullptr);
    EXPECT_EQ(chest.Add(charm), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"Fail"});
    EXPECT_EQ(apples->Count(), 2);
    EXPECT_EQ(charm->Count(), 1);
    EXPECT_EQ(chest.Count(), 6);
    EXPECT_EQ(chest.FilledSlots(), 2);
}

TEST_F(PlayerInventory, OpeningAContainer) {
    Kel::Container& chest = MakeContainer();
    chest.Interact();
    EXPECT_EQ(Kel::KickStarter::playerInput()->activeContainer.Get(), &chest);
    chest.sceneObject().SetActive(false);
    chest.Interact();
    EXPECT_TRUE(log.Contains("Cannot open the Container Chest because its SceneObject is disabled"));
}

TEST_F(PlayerInventory, ContainerInsertTakesTheAskedAmount) {
    Kel::Container& chest = MakeContainer();
    const auto apples = PlayerItems().AddToEnd(Stack(1, 6));
    // Two of the six apples move into slot 0 and the source stack drops to 4, so the total stays
    // the same.
    chest.InsertAt(apples, 0, 2);
    EXPECT_EQ(chest.GetCount(1), 2);
    EXPECT_EQ(apples->Count(), 4);
    chest.Remove(1, 1);
    EXPECT_EQ(chest.GetCount(1), 1);
}

} // namespace
} // namespace KelTest
