/*
 * Tests how item stacks enter, leave and move between inventory collections, and how a collection
 * is written to and read from text. Stacks go into the player's items, a container or a
 * free-standing collection, and the results are compared as lists of item IDs or counts. The
 * fixture also records events in order; tests that check them clear the list after their setup, so
 * only the call under test is compared. Whether empty slots are kept depends on the
 * canReorderItems setting, which a test must set before it inserts or loads.
 */
#include "tests/gamedata/GameDataFixture.h"

#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"

namespace KelTest {
namespace {

using Kel::InvCollection;
using Kel::InvInstance;
using Kel::OccupiedSlotBehaviour;

class Collections : public GameDataTest {
protected:
    // Lamp and Rope are one-of-a-kind items, while Coin and Pebble can be stacked up to 10. The
    // tests below refer to them by these IDs.
    void SetUp() override {
        GameDataTest::SetUp();
        MakeItem(1, "Lamp");
        MakeItem(2, "Rope");
        MakeItem(3, "Coin", true, 10);
        MakeItem(4, "Pebble", true, 10);
    }
};

// With a limit of 10, the stack of 8 takes 2 of the 5 coins. The other 3 stay in the incoming
// stack and are not appended, and the result is the stack that grew.
TEST_F(Collections, AddMergesIntoTheFirstStackWithRoom) {
    const auto existing = PlayerItems().AddToEnd(Stack(3, 8));
    const auto incoming = Stack(3, 5);
    events.clear();
    const auto result = PlayerItems().Add(incoming);
    EXPECT_EQ(result, existing);
    EXPECT_EQ(existing->Count(), 10);
    EXPECT_EQ(incoming->Count(), 3);
    EXPECT_EQ(Counts(PlayerItems()), std::vector<int>{10});
    EXPECT_EQ(events, std::vector<std::string>{"Add 2"});
}

// Unlike the collection's own Add, this keeps the 2 coins apart from the stack of 4, which has
// room for them. The third argument selects the new stack, and the last one puts the item at the
// front instead of the end.
TEST_F(Collections, PlayerAddAppendsAndSelects) {
    PlayerItems().AddToEnd(Stack(3, 4));
    Inventory().Add(3, 2, true, -1, false);
    EXPECT_EQ(Counts(PlayerItems()), (std::vector<int>{4, 2}));
    ASSERT_NE(Inventory().SelectedInstance(), nullptr);
    EXPECT_EQ(Inventory().SelectedInstance()->Count(), 2);
    Inventory().Add(1, 1, false, -1, true);
    EXPECT_EQ(ItemIDs(PlayerItems()), (std::vector<int>{1, 3, 3}));
}

// A refused Add returns null and leaves the collection as it was.
TEST_F(Collections, OneOfAKindItemsDoNotEnterTwice) {
    PlayerItems().AddToEnd(Stack(1, 1));
    EXPECT_EQ(PlayerItems().Add(Stack(1, 1)), nullptr);
    EXPECT_EQ(ItemIDs(PlayerItems()), std::vector<int>{1});
}

// The order of events is part of each expectation. Overwrite reports the loss of the Rope before
// the Pebble leaves the chest, and a failed transfer reports nothing but the failure.
TEST_F(Collections, InsertByOccupiedSlotBehaviour) {
    struct Case {
        const char* name;
        OccupiedSlotBehaviour behaviour;
        std::vector<int> player;
        std::vector<int> chest;
        std::vector<std::string> events;
    };
    // The player holds [Lamp, Rope]; a Pebble from the chest goes to slot 1.
    const std::vector<Case> cases = {
        {"shift", OccupiedSlotBehaviour::ShiftItems, {1, 4, 2}, {}, {"ContainerRemove", "Add 3"}},
        {"swap", OccupiedSlotBehaviour::SwapItems, {1, 4}, {2}, {"Add 3"}},
        {"fail", OccupiedSlotBehaviour::FailTransfer, {1, 2}, {4}, {"Fail"}},
        {"overwrite", OccupiedSlotBehaviour::Overwrite, {1, 4}, {}, {"Remove 1", "ContainerRemove", "Add 3"}},
    };
    for (const Case& c : cases) {
        // The player's items outlive a case, so they are rebuilt each time; the chest is made new.
        PlayerItems().DeleteAll();
        PlayerItems().AddToEnd(Stack(1, 1));
        PlayerItems().AddToEnd(Stack(2, 1));
        Kel::Container& chest = MakeContainer();
        const auto pebble = chest.Add(4, 3);
        events.clear();
        PlayerItems().Insert(pebble, 1, c.behaviour);
        EXPECT_EQ(ItemIDs(PlayerItems()), c.player) << c.name;
        EXPECT_EQ(ItemIDs(chest.GetInvCollection()), c.chest) << c.name;
        EXPECT_EQ(events, c.events) << c.name;
    }
}

TEST_F(Collections, InsertPastTheEndOfAReorderableCollectionLeavesGaps) {
    settings->canReorderItems = true;
    PlayerItems().AddToEnd(Stack(1, 1));
    PlayerItems().AddToEnd(Stack(2, 1));
    PlayerItems().Insert(Stack(3, 2), 5, OccupiedSlotBehaviour::ShiftItems);
    // Index 5 is kept exactly: slots 2 to 4 are filled with empty entries, which ItemIDs shows as
    // -1.
    EXPECT_EQ(ItemIDs(PlayerItems()), (std::vector<int>{1, 2, -1, -1, -1, 3}));
}

TEST_F(Collections, SlotLimitsRefuseBeforeTakingAnything) {
    Kel::Container& chest = MakeContainer();
    const auto coins = chest.Add(3, 4);
    InvCollection limited;
    limited.SetMaxSlots(3);
    limited.AddToEnd(Stack(3, 5));
    limited.AddToEnd(Stack(1, 1));
    limited.AddToEnd(Stack(2, 1));
    events.clear();
    // The limit is checked before any merging. The 4 coins would fit on the stack of 5, but all
    // three slots are taken, so nothing moves and both stacks keep their counts.
    EXPECT_EQ(limited.Add(coins), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"Fail"});
    EXPECT_EQ(coins->Count(), 4);
    EXPECT_EQ(Counts(limited), (std::vector<int>{5, 1, 1}));

    // Past the limit of a reorderable collection the item stays where it was.
    settings->canReorderItems = true;
    InvCollection gapped;
    gapped.SetMaxSlots(3);
    events.clear();
    // Slots run from 0 to 2 here, so index 4 is refused, and no empty entries are left behind from
    // the attempt.
    EXPECT_EQ(gapped.Insert(coins, 4, OccupiedSlotBehaviour::ShiftItems), nullptr);
    EXPECT_EQ(events, std::vector<std::string>{"Fail"});
    EXPECT_EQ(chest.GetCount(3), 4);
    EXPECT_TRUE(gapped.InvInstances().empty());
}

TEST_F(Collections, TransferMovesWhatIsAsked) {
    Kel::Container& chest = MakeContainer();
    chest.GetInvCollection().AddToEnd(Stack(3, 5));
    chest.GetInvCollection().AddToEnd(Stack(3, 5));
    // Transfer is called on the receiving collection and takes the source as an argument. Of 10
    // coins 7 move and 3 remain; without an amount the rest follows.
    PlayerItems().Transfer(3, chest.GetInvCollection(), 7);
    EXPECT_EQ(PlayerItems().GetCount(3, true), 7);
    EXPECT_EQ(chest.GetCount(3), 3);
    PlayerItems().Transfer(3, chest.GetInvCollection());
    EXPECT_EQ(PlayerItems().GetCount(3, true), 10);
    EXPECT_EQ(chest.Count(), 0);
}

// Asking for 2 of 5 coins sets a transfer amount on the stack. After a refusal that amount must
// return to 5, or a later transfer of everything would take only 2.
TEST_F(Collections, ARefusedTransferLeavesTheSourceStackWhole) {
    Kel::Container& chest = MakeContainer();
    const auto coins = chest.Add(3, 5);
    InvCollection full;
    full.SetMaxSlots(1);
    full.AddToEnd(Stack(1, 1));
    full.Transfer(3, chest.GetInvCollection(), 2);
    EXPECT_EQ(coins->Count(), 5);
    EXPECT_EQ(coins->TransferCount(), 5);
    EXPECT_EQ(coins->GetInventoryDisplayCount(), 5) << "a menu shows the whole stack";

    // Zero lifts the slot limit, so the same collection can now accept the coins.
    full.SetMaxSlots(0);
    full.TransferAll(chest.GetInvCollection());
    EXPECT_EQ(full.GetCount(3, true), 5) << "a later transfer of everything moves the whole stack";
    EXPECT_EQ(chest.GetCount(3), 0);
}

TEST_F(Collections, DeletingByAmount) {
    PlayerItems().AddToEnd(Stack(3, 5));
    // Inserted at its own index so that the coins form two stacks of 5. Deleting 7 then uses up
    // one stack, which disappears, and takes 2 from the other.
    PlayerItems().Insert(Stack(3, 5), 1, OccupiedSlotBehaviour::ShiftItems);
    PlayerItems().Delete(3, 7);
    EXPECT_EQ(Counts(PlayerItems()), std::vector<int>{3});
    PlayerItems().DeleteAtIndex(0, 1);
    EXPECT_EQ(Counts(PlayerItems()), std::vector<int>{2});
    // Deleting an ID that the collection does not hold changes nothing.
    PlayerItems().Delete(99, 1);
    EXPECT_EQ(Counts(PlayerItems()), std::vector<int>{2});
}

// Records are separated by a bar and their fields by colons, starting with item ID and count. A
// gap is written with ID -1, and a # marks a field without entries. Missing fields are filled in
// on saving, so "3:2" comes back as "3:2:#:#:#", while unusable records are dropped without
// affecting their neighbours.
TEST_F(Collections, SlotListTexts) {
    struct Case {
        const char* name;
        bool reorder;
        std::string text;
        std::vector<int> ids;
        std::string saved;
    };
    const std::vector<Case> cases = {
        {"reorderable with a gap",
         true,
         "4:1:#:#:#|-1:0:_:_:_|3:2:#:#:#",
         {4, -1, 3},
         "4:1:#:#:#|-1:0:_:_:_|3:2:#:#:#"},
        {"packed drops gaps", false, "4:1:#:#:#|-1:0:_:_:_|3:2:#:#:#", {4, 3}, "4:1:#:#:#|3:2:#:#:#"},
        {"short record", false, "3:2", {3}, "3:2:#:#:#"},
        {"bad records skipped", false, "x:2:#:#:#|-5:1:#:#:#||1:1:#:#:#", {1}, "1:1:#:#:#"},
        {"unknown item dropped", false, "77:1:#:#:#|2:1", {2}, "2:1:#:#:#"},
        {"trailing gaps dropped", true, "1:1|-1:0:_:_:_", {1}, "1:1:#:#:#"},
        {"empty", false, "", {}, ""},
    };
    for (const Case& c : cases) {
        // Must be set before loading: the same text keeps its gap with the setting on and loses it
        // with the setting off.
        settings->canReorderItems = c.reorder;
        const InvCollection loaded = InvCollection::LoadData(c.text);
        EXPECT_EQ(ItemIDs(loaded), c.ids) << c.name;
        EXPECT_EQ(loaded.GetSaveData(), c.saved) << c.name;
    }
}

// The lamp gets its properties and interactions before the text is loaded, because the text refers
// to them only by number.
TEST_F(Collections, PropertyAndDisabledInteractionTexts) {
    Kel::InvItem& lamp = *inventoryManager->GetItem(1);
    lamp.vars.emplace_back(0, Kel::VariableType::Integer);
    lamp.vars.emplace_back(1, Kel::VariableType::String);
    lamp.vars.emplace_back(2, Kel::VariableType::Float);
    lamp.combineInteractions.push_back(Kel::InvCombineInteraction(3, nullptr, lamp.combineInteractions));
    lamp.combineInteractions.push_back(Kel::InvCombineInteraction(4, nullptr, lamp.combineInteractions));

    // The third field holds ID_value pairs separated by #; property 1 has no text, which leaves
    // nothing between the two signs. In the last field the 1 takes away one of the two combine
    // interactions, and the unreadable x is ignored and not saved again.
    const InvCollection loaded = InvCollection::LoadData("1:1:0_5##2_1.5:#:1#x");
    const auto stack = loaded.GetInstanceAtIndex(0);
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->GetProperty(0)->val, 5);
    EXPECT_FLOAT_EQ(stack->GetProperty(2)->floatVal, 1.5f);
    EXPECT_EQ(stack->CombineInteractions().size(), 1u);
    EXPECT_EQ(loaded.GetSaveData(), "1:1:0_5##2_1.5:#:1");

    Kel::InvItem& rope = *inventoryManager->GetItem(2);
    rope.vars.emplace_back(0, Kel::VariableType::String);
    // A single property without text gives an empty field, not the # used for an item that has no
    // properties. A stack saved by itself also ends with a bar, which the text of a whole
    // collection does not.
    EXPECT_EQ(InvInstance::GetSaveData(Stack(2, 1).get()), "2:1::#:#|");
}

// The value counts once per stack, not once per item: two stacks of 4 coins with the value 2 give
// 2 + 2 = 4, not 16.
TEST_F(Collections, PropertyTotalsSumNumbers) {
    Kel::InvVar weight(0, Kel::VariableType::Integer);
    inventoryManager->invVars.push_back(weight);
    Kel::InvItem& coin = *inventoryManager->GetItem(3);
    weight.val = 2;
    coin.vars.push_back(weight);
    PlayerItems().AddToEnd(Stack(3, 4));
    PlayerItems().Insert(Stack(3, 4), 1, OccupiedSlotBehaviour::ShiftItems);
    EXPECT_EQ(PlayerItems().GetTotalIntProperty(0), 4);
    const auto totals = PlayerItems().GetPropertyTotals(0);
    ASSERT_TRUE(totals.has_value());
    EXPECT_EQ(totals->val, 4);
    // An ID that no property has gives an empty result, not a total of zero.
    EXPECT_FALSE(PlayerItems().GetPropertyTotals(5).has_value());
}

} // namespace
} // namespace KelTest
