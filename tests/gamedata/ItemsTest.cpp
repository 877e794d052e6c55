/*
 * Checks item definitions, the stacks built from them, and the helpers that number and display
 * them. A stack draws its count limit, properties and interactions from its definition, so tests
 * complete the definition before they create stacks. They then split, combine, clear or select
 * stacks and compare the resulting counts, in places together with the recorded events. Where a
 * table of cases works on the player's collection, each row empties it first.
 */
#include "tests/gamedata/GameDataFixture.h"

#include "actionlists/ActionListAsset.h"
#include "core/FirstFreeID.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/CursorIcon.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"

#include <algorithm>

namespace KelTest {
namespace {

using Kel::InvInstance;

class Items : public GameDataTest {};

TEST_F(Items, UpgradeBringsOldDataUpToDate) {
    Kel::InvItem& unlimited = MakeItem(0, "Coin", true, 0);
    // Building a stack is enough to upgrade the definition: no explicit Upgrade call is made here,
    // yet the old limit of 0 becomes 999.
    InvInstance stackOfUnlimited(0, 1);
    EXPECT_EQ(unlimited.maxCount, 999);

    // Upgrade folds old fields into newer ones. Separate slots turn the limit of 50 into 1, and
    // the single carryOnStartID moves into the list and is reset to -1.
    Kel::InvItem& separate = MakeItem(1, "Pebble", true, 50);
    separate.useSeparateSlots = true;
    separate.selectSingle = true;
    separate.carryOnStartID = 2;
    separate.Upgrade();
    EXPECT_EQ(separate.maxCount, 1);
    EXPECT_EQ(separate.itemStackingMode, Kel::ItemStackingMode::Single);
    EXPECT_EQ(separate.carryOnStartIDs, std::vector<int>{2});
    EXPECT_EQ(separate.carryOnStartID, -1);

    Kel::InvItem& old = MakeItem(2, "Rope");
    // The two old lists are paired by index. The action lists run out first, so the second
    // interaction gets none. New IDs follow list order, and combineID is emptied afterwards.
    old.combineID = {5, 9};
    old.combineActionList = {std::make_shared<Kel::ActionListAsset>("Tie")};
    old.Upgrade();
    ASSERT_EQ(old.combineInteractions.size(), 2u);
    EXPECT_EQ(old.combineInteractions[0].combineID, 5);
    EXPECT_EQ(old.combineInteractions[0].ID(), 0);
    EXPECT_NE(old.combineInteractions[0].actionList, nullptr);
    EXPECT_EQ(old.combineInteractions[1].ID(), 1);
    EXPECT_EQ(old.combineInteractions[1].actionList, nullptr);
    EXPECT_TRUE(old.combineID.empty());
}

TEST_F(Items, LookUpsAndFirstFreeIDs) {
    MakeItem(0, "key");
    EXPECT_EQ(inventoryManager->GetItem("Key"), nullptr);
    EXPECT_NE(inventoryManager->GetItem("key"), nullptr);
    EXPECT_EQ(inventoryManager->GetProperty(-1), nullptr);
    EXPECT_EQ(Kel::FirstFreeID({0, 1, 3}), 2);
    EXPECT_EQ(Kel::FirstFreeID({}), 0);
    // Unsorted ids: one pass in list order would give the taken 2.
    EXPECT_EQ(Kel::FirstFreeID({2, 0, 1}), 3);
    EXPECT_EQ(Kel::FirstFreeID({3, 1, 2}, 1), 4);
    EXPECT_EQ(Kel::FirstFreeID({3, 1, 0, 1}), 2) << "repeated ids";
    EXPECT_EQ(Kel::FirstFreeID({2, 1}, 1), 3);
    // These constructors take the IDs already in use. The labels show the new ID plus one: with 0
    // and 1 taken, the item gets ID 2 and the number 3.
    EXPECT_EQ(Kel::CursorIcon(std::vector<int>{2, 0, 1}).id, 3);
    EXPECT_EQ(Kel::InvItem(std::vector<int>{0, 1}).label, "Inventory item 3");
    EXPECT_EQ(Kel::InvBin(std::vector<int>{0}).label, "Category 2");
}

TEST_F(Items, DisplayValuesOfProperties) {
    Kel::InvVar integer(0, Kel::VariableType::Integer);
    integer.val = 3;
    EXPECT_EQ(integer.GetDisplayValue(0, 4), "12");
    Kel::InvVar vector(1, Kel::VariableType::Vector3);
    vector.vector3Val = {1, 2, 3};
    EXPECT_EQ(vector.GetDisplayValue(0, 1), "(1, 2, 3)");
    Kel::InvVar boolean(2, Kel::VariableType::Boolean);
    EXPECT_EQ(boolean.GetDisplayValue(0, 1), "False");

    // A vector loads as a whole or not at all: with two parts, or an unreadable third, x stays 1
    // instead of becoming 4. An unreadable integer likewise keeps its old value.
    vector.LoadData("4,5");
    EXPECT_FLOAT_EQ(vector.vector3Val.x, 1.0f);
    vector.LoadData("4,5,x");
    EXPECT_FLOAT_EQ(vector.vector3Val.x, 1.0f);
    vector.LoadData("4,5,6");
    EXPECT_FLOAT_EQ(vector.vector3Val.z, 6.0f);
    integer.LoadData("seven");
    EXPECT_EQ(integer.val, 3);
}

// An item that cannot be carried in multiples is cut to 1, but a container entry for it keeps its
// 3. A stackable item is cut to its limit, 25 to 10. Without a definition the stack is invalid,
// yet keeps its ID and count.
TEST_F(Items, CountRulesOfStacks) {
    MakeItem(7, "Lamp");
    MakeItem(8, "Coin", true, 10);
    EXPECT_EQ(InvInstance(7, 7).Count(), 1);
    Kel::ContainerItem entry(7, 3, 0);
    EXPECT_EQ(InvInstance(entry).Count(), 3);
    EXPECT_EQ(InvInstance(8, 25).Count(), 10);
    InvInstance missing(99, 4);
    EXPECT_FALSE(InvInstance::IsValid(&missing));
    EXPECT_EQ(missing.ItemID(), 99);
    EXPECT_EQ(missing.Count(), 4);
}

TEST_F(Items, SplittingOffTheTransferPart) {
    MakeItem(1, "Coin", true, 10);
    const auto stack = PlayerItems().AddToEnd(Stack(1, 5));
    events.clear();
    stack->SetTransferCount(2);
    EXPECT_EQ(stack->GetInventoryDisplayCount(), 3);
    EXPECT_EQ(stack->TransferCount(), 2);
    EXPECT_TRUE(stack->IsPartialTransform());

    // The part takes the 2 marked for transfer and 3 stay behind. The source's transfer count then
    // covers its whole remainder.
    const auto part = stack->CreateTransferInstance();
    EXPECT_EQ(part->Count(), 2);
    EXPECT_EQ(stack->Count(), 3);
    EXPECT_EQ(stack->TransferCount(), 3);
    EXPECT_EQ(events, std::vector<std::string>{"Remove 2"});
}

// An amount of 0 means the whole stack. Asking for 10 of 4 takes 4, and the event reports what was
// really removed.
TEST_F(Items, ClearNeverTakesMoreThanTheStackHolds) {
    struct Case {
        int amount;
        int left;
        std::string reported;
    };
    const std::vector<Case> cases = {
        {0, 0, "Remove 4"}, {1, 3, "Remove 1"}, {4, 0, "Remove 4"}, {10, 0, "Remove 4"}};
    MakeItem(1, "Coin", true, 10);
    for (const Case& c : cases) {
        PlayerItems().DeleteAll();
        const auto stack = PlayerItems().AddToEnd(Stack(1, 4));
        events.clear();
        stack->Clear(c.amount);
        EXPECT_EQ(stack->Count(), c.left) << c.amount;
        EXPECT_EQ(events, std::vector<std::string>{c.reported}) << c.amount;
    }
}

TEST_F(Items, CopiesShareTheirPropertiesAndDisabledInteractions) {
    Kel::InvItem& lamp = MakeItem(1, "Lamp", true, 10);
    Kel::InvVar weight(0, Kel::VariableType::Integer);
    lamp.vars.push_back(weight);
    lamp.combineInteractions.push_back(Kel::InvCombineInteraction(2, nullptr, lamp.combineInteractions));
    auto stack = Stack(1, 4);
    stack->SetTransferCount(1);
    // The part gets its own count but shares the rest: a value set or an interaction disabled
    // through it shows up in the source stack as well.
    const auto part = stack->CreateTransferInstance();
    part->GetProperty(0)->val = 9;
    part->SetCombineInteractionState(0, false, false);
    EXPECT_EQ(stack->GetProperty(0)->val, 9);
    EXPECT_EQ(stack->DisabledCombineIDs(), std::set<int>{0});
}

TEST_F(Items, EnablingAnEarlierUseInteractionKeepsTheCycleInPlace) {
    settings->interactionMethod = Kel::Kel_InteractionMethod::ChooseHotspotThenInteraction;
    settings->inventoryInteractions = Kel::InventoryInteractions::Multiple;
    Kel::InvItem& lamp = MakeItem(1, "Lamp");
    for (int icon = 0; icon < 3; ++icon) {
        Kel::CursorIcon cursorIcon;
        cursorIcon.id = icon;
        lamp.interactions.emplace_back(cursorIcon, lamp.interactions);
    }
    // With the first interaction disabled, index 1 of the remaining two is icon 2. Enabling the
    // first moves icon 2 to index 2, and the remembered index must follow. Disabling icon 2 then
    // leaves two entries, so the index drops to 1, the last one.
    lamp.interactions[0].disabledOnStart = true;
    InvInstance stack(1, 1);
    EXPECT_EQ(stack.Interactions().size(), 2u);
    stack.SetLastInteractionIndex(1);
    stack.SetInteractionState(0, true, false);
    EXPECT_EQ(stack.LastInteractionIndex(), 2);
    EXPECT_EQ(stack.Interactions().size(), 3u);
    stack.SetInteractionState(2, false, true);
    EXPECT_EQ(stack.Interactions().size(), 2u);
    EXPECT_EQ(stack.LastInteractionIndex(), 1);
}

TEST_F(Items, CombiningStacksOfTheSameItem) {
    struct Case {
        const char* name;
        int selected;
        int target;
        int selectedAfter;
        int targetAfter;
    };
    const std::vector<Case> cases = {
        {"onto a full stack", 3, 10, 3, 10},
        {"with room for part", 8, 5, 3, 10},
        {"with room for all", 2, 5, 0, 7},
    };
    MakeItem(1, "Coin", true, 10);
    for (const Case& c : cases) {
        PlayerItems().DeleteAll();
        const auto selected = PlayerItems().AddToEnd(Stack(1, c.selected));
        const auto target =
            PlayerItems().Insert(Stack(1, c.target), 1, Kel::OccupiedSlotBehaviour::ShiftItems);
        Inventory().SelectItem(selected);
        events.clear();
        selected->Combine(target.get());
        EXPECT_EQ(selected->Count(), c.selectedAfter) << c.name;
        EXPECT_EQ(target->Count(), c.targetAfter) << c.name;
        EXPECT_EQ(Inventory().SelectedInstance(), nullptr) << c.name;
        // The Combine event needs both stacks to be left with items. When the selected 2 all fit,
        // 2 + 5 = 7, the selected stack is empty and the event is not raised. The selection is
        // cleared in every case.
        const bool bothValid = c.selectedAfter > 0;
        EXPECT_EQ(std::count(events.begin(), events.end(), "Combine"), bothValid ? 1 : 0) << c.name;
    }
}

TEST_F(Items, HotspotPrefixLabels) {
    struct Case {
        std::string first;
        std::string second;
        bool lowerCase;
        std::string expected;
    };
    // An empty first label also drops the item's name when there is a second label, while a blank
    // one keeps the name. Lower case applies after a first word, so behind a blank Old Key keeps
    // its capitals. With both labels empty, the name stands between two spaces.
    const std::vector<Case> cases = {
        {"Use", "on", false, "Use Old Key on"}, {"", "on", false, "on"},
        {"Use", "", true, "Use old key"},       {" ", "on", true, "Old Key on"},
        {"", "", false, " Old Key "},
    };
    Kel::InvItem& key = MakeItem(1, "Old Key");
    key.overrideUseSyntax = true;
    for (const Case& c : cases) {
        key.hotspotPrefix1.label = c.first;
        key.hotspotPrefix2.label = c.second;
        key.canBeLowerCase = c.lowerCase;
        EXPECT_EQ(InvInstance(1, 1).GetHotspotPrefixLabel(0, false), c.expected)
            << c.first << "|" << c.second;
    }
    key.overrideUseSyntax = false;
    EXPECT_EQ(InvInstance(1, 1).GetHotspotPrefixLabel(0, false), "Use Old Key on");
}

TEST_F(Items, SelectionTakesByStackingMode) {
    struct Case {
        const char* name;
        Kel::ItemStackingMode mode;
        int count;
        int firstTake;
        bool secondDeselects;
        int secondTake;
    };
    // In Stack mode a second selection takes one more if the stack holds more; otherwise it
    // deselects. The secondTake value is not checked in rows that deselect.
    const std::vector<Case> cases = {
        {"stack", Kel::ItemStackingMode::Stack, 5, 1, false, 2},
        {"all", Kel::ItemStackingMode::All, 5, 5, true, 0},
        {"single", Kel::ItemStackingMode::Single, 5, 1, true, 0},
        {"stack of one", Kel::ItemStackingMode::Stack, 1, 1, true, 0},
    };
    Kel::InvItem& coin = MakeItem(1, "Coin", true, 10);
    for (const Case& c : cases) {
        coin.itemStackingMode = c.mode;
        PlayerItems().DeleteAll();
        const auto stack = PlayerItems().AddToEnd(Stack(1, c.count));
        Inventory().SelectItem(stack);
        EXPECT_EQ(stack->TransferCount(), c.firstTake) << c.name;
        // Taking the whole stack leaves the shown count unreduced: 5 of 5 still shows 5, while 1
        // of 5 shows 4.
        EXPECT_EQ(stack->GetInventoryDisplayCount(), c.count - (c.firstTake == c.count ? 0 : c.firstTake))
            << c.name;
        Inventory().SelectItem(stack);
        EXPECT_EQ(Inventory().SelectedInstance() == nullptr, c.secondDeselects) << c.name;
        if (!c.secondDeselects) {
            EXPECT_EQ(stack->TransferCount(), c.secondTake) << c.name;
        }
        // The Stack row ends with its item still selected, so the selection is dropped here to let
        // the next row begin with a first take.
        Inventory().SetNull();
    }
}

// Having a definition is not enough to select an item by ID: the player must carry it, or the
// selection stays empty and a warning is logged.
TEST_F(Items, SelectingAnItemNotCarriedWarns) {
    MakeItem(1, "Coin", true, 10);
    Inventory().SelectItemByID(1);
    EXPECT_EQ(Inventory().SelectedInstance(), nullptr);
    EXPECT_TRUE(log.Contains("Want to select inventory item Coin but player is not carrying it."));
}

} // namespace
} // namespace KelTest
