/*
 * Runs the actions that give, take, replace, select and check items or move them between
 * containers, then compares slots, counts, add events and warnings. The expected numbers follow
 * from three items made in SetUp: matches stack up to 3, keys are carried one at a time and coins
 * stack up to 10. Some tests pass an action straight to Run, while others play it in a list to
 * cover running and skipping. Two tests build the expected state with direct collection calls,
 * reset, and let the code under test reach the same state. Inventory, settings and recorded events
 * are shared within a test, so table cases reset them first.
 */
#include "tests/actions/CoreActionsFixture.h"

#include "actionlists/ActionList.h"
#include "actions/ActionContainerCheck.h"
#include "actions/ActionContainerOpen.h"
#include "actions/ActionContainerSet.h"
#include "actions/ActionInventoryCheck.h"
#include "actions/ActionInventorySelect.h"
#include "actions/ActionInventorySet.h"
#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "persistence/SaveSystem.h"
#include "platform/SceneObject.h"

#include <functional>
#include <tuple>

namespace KelTest {
namespace {

using Ints = std::vector<int>;

class InventoryActions : public CoreActionsTest {
protected:
    void SetUp() override {
        CoreActionsTest::SetUp();
        // The last argument is the stack limit that the expected counts rely on: 7 matches, for
        // example, take stacks of 3, 3 and 1.
        MakeItem(1, "Match", true, 3);
        MakeItem(2, "Key");
        MakeItem(3, "Coin", true, 10);
        Kel::EventManager::OnInventoryAdd.Add([this](Kel::InvItem*, int n) { adds.push_back(n); });
    }
    // Prepares an action for use outside a list, with no parent and no parameters, so it works
    // from its own fields. It has to come before Run or GetNextOutputIndex, and it returns the
    // same object so that the call can be chained.
    template <class T> static T& Ready(T& action) {
        action.AssignParentList(nullptr);
        action.AssignValues(nullptr);
        return action;
    }
    // Makes one call and drops the returned wait time, so it suits actions that do their work in a
    // single step.
    static void Run(Kel::Action& action) { Ready(action).Run(); }
    Kel::Container& MakeContainer(const std::string& name) {
        auto* container = Ostra::SceneObject::Create(name)->AddComponent<Kel::Container>();
        // The container is made in code, so its starting instances are created here before a test
        // uses its collection.
        container->CreateDefaultInstances();
        return *container;
    }

    // Units per add event, in the order they came. Its size therefore gives the number of adds and
    // its values show how the amount was split.
    Ints adds;
};

TEST_F(InventoryActions, AnAmountAboveTheStackLimitComesInStacksOfIt) {
    Run(*Kel::ActionInventorySet::CreateNew_Add(1, false, 7));
    EXPECT_EQ(Counts(PlayerItems()), (Ints{3, 3, 1}));
    EXPECT_EQ(adds.size(), 3u) << "one add per stack";

    auto unset = Kel::ActionInventorySet::CreateNew_Add(3, false, 7);
    // The 7 passed above is ignored while setAmount is off, so a single coin is added.
    unset->setAmount = false;
    Run(*unset);
    EXPECT_EQ(PlayerItems().GetCount(3, true), 1) << "without setAmount one unit";
}

// An amount added in one pass gives the slots and the add events that one add per stack gave.
TEST_F(InventoryActions, ALargeAmountAddedInOnePassEndsAsOneAddPerStack) {
    using Slots = std::vector<std::pair<int, int>>;
    // Reads each slot as an item ID and a count, with -1 and 0 for an empty one, so gaps and order
    // are compared along with the amounts.
    const auto slots = [this] {
        Slots result;
        for (const auto& slot : PlayerItems().InvInstances())
            result.emplace_back(Kel::InvInstance::IsValid(slot) ? slot->ItemID() : -1,
                                Kel::InvInstance::IsValid(slot) ? slot->Count() : 0);
        return result;
    };
    // Makes a new instance per call, so the two runs of a case share no stack.
    const auto stack = [](int id, int count) { return std::make_shared<Kel::InvInstance>(id, count); };
    struct Case {
        const char* name;
        // Called twice for a case, once before each way of adding, so it must give the same
        // starting state both times.
        std::function<void()> start;
        bool toFront;
    };
    // Eleven matches need four stacks. With a limit of 3 slots and a key in one of them, at most 6
    // can fit, so those cases also compare what happens to the rest. Inserting the key at index 2
    // with reordering on leaves two empty slots in front of it. The other cases begin with
    // part-filled match stacks.
    const std::vector<Case> cases = {
        {"an empty inventory", [] {}, false},
        {"stacks with room",
         [&] {
             PlayerItems().Add(stack(1, 2));
             PlayerItems().Add(stack(2, 1));
             PlayerItems().AddToEnd(stack(1, 1));
         },
         false},
        {"a slot limit",
         [&] {
             PlayerItems().SetMaxSlots(3);
             PlayerItems().Add(stack(2, 1));
         },
         false},
        {"gaps kept for reordering",
         [&] {
             settings->canReorderItems = true;
             PlayerItems().Insert(stack(2, 1), 2, Kel::OccupiedSlotBehaviour::ShiftItems);
         },
         false},
        {"to the front", [&] { PlayerItems().Add(stack(1, 2)); }, true},
        {"to the front with a slot limit",
         [&] {
             PlayerItems().SetMaxSlots(3);
             PlayerItems().Add(stack(2, 1));
         },
         true},
    };
    for (const Case& c : cases) {
        // Reordering and the slot limit go back to their defaults before the case sets its own.
        // The adds are cleared last because the starting items raise events too.
        const auto reset = [&] {
            Inventory().SetNull();
            settings->canReorderItems = false;
            PlayerItems().SetMaxSlots(0);
            PlayerItems().DeleteAll();
            c.start();
            adds.clear();
        };
        // Eleven matches of at most 3 a stack, one call each, as the action used to add them.
        reset();
        // The units sum to 11, the same amount the action is given below.
        for (int units : {3, 3, 3, 2}) {
            if (c.toFront)
                PlayerItems().Insert(stack(1, units), 0, Kel::OccupiedSlotBehaviour::ShiftItems);
            else
                PlayerItems().Add(stack(1, units));
        }
        // Both results are copied here, since the next reset empties the inventory and the event
        // record.
        const Slots expectedSlots = slots();
        const Ints expectedAdds = adds;

        reset();
        // Passes the whole amount in one action and lets it split the stacks itself.
        Kel::Cutscene* list = MakeList(c.name, {Kel::ActionInventorySet::CreateNew_Add(1, c.toFront, 11)});
        list->Interact();
        RunFrames(2);
        EXPECT_EQ(slots(), expectedSlots) << c.name;
        EXPECT_EQ(adds, expectedAdds) << c.name;
    }
}

// One stack's worth added through the list gives what one add of a new stack gave: the same slots,
// the same add events and no removal heard, whether it merges, fills a gap, or is refused.
TEST_F(InventoryActions, OneStackAddedInPlaceEndsAsAnAddOfANewStack) {
    using Slots = std::vector<std::pair<int, int>>;
    using Event = std::tuple<Kel::InvCollection*, int, int>;
    Kel::Container& chest = MakeContainer("Chest");
    std::vector<Event> alts;
    int removes = 0;
    // This event also names the collection, so an add to the chest can be told from one to the
    // player.
    Kel::EventManager::OnInventoryAdd_Alt.Add(
        [&](Kel::InvCollection* collection, Kel::InvInstance* instance, int n) {
            alts.emplace_back(collection, instance->ItemID(), n);
        });
    // Merging units into an existing stack must not be announced as a removal, so the count has to
    // stay at zero.
    Kel::EventManager::OnInventoryRemove.Add([&](Kel::InvItem*, int) { ++removes; });
    const auto stack = [](int id, int count) { return std::make_shared<Kel::InvInstance>(id, count); };
    // Works like a slot dump of the player's items but takes any collection, as one case looks at
    // the chest.
    const auto slotsOf = [](const Kel::InvCollection& collection) {
        Slots result;
        for (const auto& slot : collection.InvInstances())
            result.emplace_back(Kel::InvInstance::IsValid(slot) ? slot->ItemID() : -1,
                                Kel::InvInstance::IsValid(slot) ? slot->Count() : 0);
        return result;
    };
    struct Case {
        const char* name;
        bool inChest;
        // Receives the collection to fill, so that the same steps can prepare either the player's
        // items or the chest.
        std::function<void(Kel::InvCollection&)> start;
        int itemID;
        int units;
    };
    // With a limit of 3, one match plus two fills a stack exactly, while two plus three makes 5
    // and spills two over. With one slot holding one match, a further match still fits although no
    // slot is free. A category limit that shuts the item out must give the same refusal both ways.
    // Four coins plus five make 9, which stays under the coin limit of 10.
    const std::vector<Case> cases = {
        {"a stack with room", false, [&](auto& c) { c.Add(stack(1, 1)); }, 1, 2},
        {"more than the stack has room for", false, [&](auto& c) { c.Add(stack(1, 2)); }, 1, 3},
        {"past a full stack", false,
         [&](auto& c) {
             c.Add(stack(1, 3));
             c.AddToEnd(stack(1, 1));
         },
         1, 2},
        {"a gap before the stack", false,
         [&](auto& c) {
             settings->canReorderItems = true;
             c.Insert(stack(1, 1), 2, Kel::OccupiedSlotBehaviour::ShiftItems);
         },
         1, 1},
        {"every slot taken but the stack has room", false,
         [&](auto& c) {
             c.SetMaxSlots(1);
             c.Add(stack(1, 1));
         },
         1, 1},
        {"a blocked category", false, [&](auto& c) { c.SetLimitToCategoryIDs({5}); }, 1, 1},
        {"an item carried one at a time", false, [&](auto& c) { c.Add(stack(2, 1)); }, 2, 1},
        {"a container's stack with room", true, [&](auto& c) { c.Add(stack(3, 4)); }, 3, 5},
    };
    for (const Case& c : cases) {
        Kel::InvCollection& collection = c.inChest ? chest.GetInvCollection() : PlayerItems();
        // Limits left by the last case are lifted before the items are deleted and new ones added.
        // The event records are cleared after start, because preparing the slots raises events of
        // its own.
        const auto reset = [&] {
            settings->canReorderItems = false;
            collection.SetMaxSlots(0);
            collection.SetLimitToCategoryIDs({});
            collection.DeleteAll();
            c.start(collection);
            alts.clear();
            removes = 0;
        };
        reset();
        // The reference result comes from adding one new stack directly.
        collection.Add(stack(c.itemID, c.units));
        const Slots expectedSlots = slotsOf(collection);
        const std::vector<Event> expectedAlts = alts;

        reset();
        // The add action in the other branch works on the player's items, so the chest is tested
        // through AddStacks itself.
        if (c.inChest) {
            collection.AddStacks(c.itemID, c.units, Kel::StackPlacement::Add);
        } else {
            MakeList(c.name, {Kel::ActionInventorySet::CreateNew_Add(c.itemID, false, c.units)})->Interact();
            RunFrames(2);
        }
        EXPECT_EQ(slotsOf(collection), expectedSlots) << c.name;
        EXPECT_EQ(alts, expectedAlts) << c.name;
        EXPECT_EQ(removes, 0) << c.name;
    }
}

TEST_F(InventoryActions, ReplacingLetsGoOfTheOldItemEvenWhenTheNewOneIsCarried) {
    // The key to be given is already carried, so the replacement has nothing to do. The coins
    // stay, yet their selection is still dropped.
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(2, 1));
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(3, 2));
    Inventory().SelectItemByID(3);
    // The first ID is the item to give and the second the one to take away.
    Kel::Cutscene* list = MakeList("Swap", {Kel::ActionInventorySet::CreateNew_Replace(2, 3)});
    list->Interact();
    RunFrames(2);
    EXPECT_FALSE(Inventory().SelectedInstance());
    EXPECT_EQ(Counts(PlayerItems()), (Ints{1, 2})) << "the replacement itself changes nothing";
}

TEST_F(InventoryActions, AnAmountBelowOneChangesNothing) {
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(3, 4));
    // Zero and a negative amount are refused alike, with one warning each, and the 4 coins stay as
    // they were.
    for (auto& action : {Kel::ActionInventorySet::CreateNew_Add(3, false, 0),
                         Kel::ActionInventorySet::CreateNew_Remove(3, false, -2)})
        Run(*action);
    EXPECT_EQ(Counts(PlayerItems()), (Ints{4}));
    EXPECT_EQ(log.Count(Ostra::LogType::Warning, "it must be 1 or more"), 2);
}

TEST_F(InventoryActions, AnotherPlayersItemsChangeInTheirRecordAlone) {
    settings->playerSwitching = Kel::PlayerSwitching::Allow;
    settings->players = {Kel::PlayerTemplate{nullptr, 0, true}, Kel::PlayerTemplate{nullptr, 1, false}};
    // Player 0 is the current one, so the actions below, which name player 1, concern somebody who
    // is not being played.
    Kel::KickStarter::saveSystem()->SetCurrentPlayerID(0);
    Run(*Kel::ActionInventorySet::CreateNew_Add(3, false, 4, 1));
    EXPECT_EQ(Inventory().GetCount(3), 0);
    // The second argument here is a player ID. Player 1 receives 4 coins, and taking 3 leaves the
    // 1 checked at the end.
    EXPECT_EQ(Inventory().GetCount(3, 1), 4);
    EXPECT_TRUE(adds.empty()) << "the active player's inventory raised nothing";
    Run(*Kel::ActionInventorySet::CreateNew_Remove(3, false, 3, 1));
    EXPECT_EQ(Inventory().GetCount(3, 1), 1);
}

TEST_F(InventoryActions, RemovingOrReplacingTheSelectedItemDeselectsIt) {
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(2, 1));
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(3, 2));
    Inventory().SelectItemByID(3);
    Run(*Kel::ActionInventorySet::CreateNew_Remove(2, true));
    EXPECT_TRUE(Inventory().SelectedInstance()) << "another item's removal keeps the selection";
    // One of the two coins remains, but the selection ends all the same: taking some units of the
    // selected item is enough.
    Run(*Kel::ActionInventorySet::CreateNew_Remove(3, false, 1));
    EXPECT_FALSE(Inventory().SelectedInstance());
    EXPECT_EQ(PlayerItems().GetCount(3, true), 1);

    Inventory().SelectItemByID(3);
    // The key was removed above, so this time the replacement really happens and the coins leave
    // with their selection.
    Run(*Kel::ActionInventorySet::CreateNew_Replace(2, 3));
    EXPECT_FALSE(Inventory().SelectedInstance());
    EXPECT_TRUE(PlayerItems().Contains(2));
    EXPECT_FALSE(PlayerItems().Contains(3));
}

TEST_F(InventoryActions, ReplaceLeavesACarriedItemAloneAndKeepsEveryUnit) {
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(2, 1));
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(3, 2));
    // Had the swap gone ahead, the two coins would be gone. The unchanged counts show that an
    // already carried new item blocks it.
    Run(*Kel::ActionInventorySet::CreateNew_Replace(2, 3));
    EXPECT_EQ(Counts(PlayerItems()), (Ints{1, 2})) << "the new item was carried already";

    auto replace = Kel::ActionInventorySet::CreateNew_Replace(1, 2, 7);
    // Without this the amount of 7 would not be used. Seven matches need three stacks, the first
    // of which takes over the key's slot at index 0.
    replace->setAmount = true;
    Run(*replace);
    EXPECT_EQ(PlayerItems().GetCount(1, true), 7);
    EXPECT_EQ(PlayerItems().GetInstanceAtIndex(0)->ItemID(), 1) << "in the replaced item's slot";
    EXPECT_FALSE(PlayerItems().Contains(2));
}

TEST_F(InventoryActions, SelectModes) {
    struct Case {
        const char* name;
        Kel::CarryCondition condition;
        bool carried;
        int amount; // 0: no counted amount
        bool selected;
        // Coins left in the inventory afterwards. When the inventory is ignored this stays 0
        // although an item is selected.
        int carriedAfter;
        // Units the selected stack is set to hand over. It is compared when something is selected,
        // so the 0 in the other cases is just a filler.
        int transfer;
    };
    // A carried case starts with 2 coins. Asking for 5 fails if they must be carried, but with
    // AddIfNotCarrying the 2 are raised to 5. Without a counted amount the whole carried stack of
    // 2 is transferred. Ignoring the inventory with an amount of 20 gives 10, the most a coin
    // stack holds.
    const std::vector<Case> cases = {
        {"only if carrying, not carried", Kel::CarryCondition::OnlyIfCarrying, false, 0, false, 0, 0},
        {"only if carrying, carried", Kel::CarryCondition::OnlyIfCarrying, true, 0, true, 2, 2},
        {"add if not carrying", Kel::CarryCondition::AddIfNotCarrying, false, 0, true, 1, 1},
        {"ignore the inventory", Kel::CarryCondition::IgnoreCurrentInventory, false, 0, true, 0, 1},
        {"only if carrying, too few", Kel::CarryCondition::OnlyIfCarrying, true, 5, false, 2, 0},
        {"add if not carrying, raised to the amount", Kel::CarryCondition::AddIfNotCarrying, true, 5, true, 5,
         5},
        {"add if not carrying, counted", Kel::CarryCondition::AddIfNotCarrying, false, 4, true, 4, 4},
        {"ignore the inventory, counted", Kel::CarryCondition::IgnoreCurrentInventory, false, 20, true, 0,
         10},
    };
    for (const Case& c : cases) {
        // The selection is cleared along with the items, so a case that selects nothing can't pass
        // on the last case's stack.
        Inventory().SetNull();
        PlayerItems().DeleteAll();
        if (c.carried) PlayerItems().Add(std::make_shared<Kel::InvInstance>(3, 2));
        auto select = Kel::ActionInventorySelect::CreateNew_Select(3, false, Kel::SelectItemMode::Use);
        select->carryCondition = c.condition;
        // An amount of 0 in the table turns counting off.
        select->setAmount = c.amount > 0;
        select->amount = c.amount;
        Run(*select);
        const auto& selected = Inventory().SelectedInstance();
        EXPECT_EQ(static_cast<bool>(selected), c.selected) << c.name;
        EXPECT_EQ(PlayerItems().GetCount(3, true), c.carriedAfter) << c.name;
        if (selected) {
            EXPECT_EQ(selected->TransferCount(), c.transfer) << c.name;
        }
    }
}

TEST_F(InventoryActions, AnItemCheckWithoutCountingIsTrueForAnyUnit) {
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(3, 4));
    auto check = Kel::ActionInventoryCheck::CreateNew_CarryingSpecificItem(3);
    check->intCondition = Kel::IntCondition::LessThan;
    check->intValue = 1;
    // Four is not less than 1, yet the check takes output 0, the true one, because the comparison
    // is left out without doCount. Once counting is on, 4 < 1 fails and output 1 is taken.
    EXPECT_EQ(Ready(*check).GetNextOutputIndex(), 0);
    check->doCount = true;
    EXPECT_EQ(Ready(*check).GetNextOutputIndex(), 1);
}

TEST_F(InventoryActions, ContainerTransfersKeepTheUnits) {
    struct Case {
        const char* name;
        // Builds the action inside the loop, since the containers it points to are made anew for
        // each case.
        std::function<std::shared_ptr<Kel::ActionContainerSet>(Kel::Container&, Kel::Container&)> make;
        bool fullPlayer;
        int inChest;
        int inPlayer;
        int inShelf;
    };
    using Set = Kel::ActionContainerSet;
    // The chest begins with 5 coins and 1 match. Taking 2 coins leaves 4 units, and taking all 5
    // coins leaves the match. A player whose one slot holds a key has no room, so everything must
    // stay in the chest rather than be lost. The last case sets just the transferToPlayer flag
    // after creation, and it has to work like a transfer to the player.
    const std::vector<Case> cases = {
        {"two to the player", [](auto& chest, auto&) { return Set::CreateNew_Remove(&chest, 3, 2, true); },
         false, 4, 2, 0},
        {"all to the player", [](auto& chest, auto&) { return Set::CreateNew_RemoveAll(&chest, true); },
         false, 0, 6, 0},
        {"two to the shelf",
         [](auto& chest, auto& shelf) {
             auto action = Set::CreateNew_Remove(&chest, 3, 2, false);
             action->containerTransfer = Kel::ContainerTransfer::TransferToOtherContainer;
             action->transferContainer = &shelf;
             return action;
         },
         false, 4, 0, 2},
        {"into itself",
         [](auto& chest, auto&) {
             auto action = Set::CreateNew_RemoveAll(&chest, false);
             action->containerTransfer = Kel::ContainerTransfer::TransferToOtherContainer;
             // Source and target are the same container, so the action must refuse and leave all 6
             // units where they are.
             action->transferContainer = &chest;
             return action;
         },
         false, 6, 0, 0},
        {"to a full player", [](auto& chest, auto&) { return Set::CreateNew_RemoveAll(&chest, true); }, true,
         6, 0, 0},
        {"a legacy transfer flag",
         [](auto& chest, auto&) {
             auto action = Set::CreateNew_Remove(&chest, 3, 5, false);
             action->transferToPlayer = true;
             return action;
         },
         false, 1, 5, 0},
    };
    for (const Case& c : cases) {
        PlayerItems().DeleteAll();
        // The single slot is taken up by a key, an item that can't merge with coins or matches.
        PlayerItems().SetMaxSlots(c.fullPlayer ? 1 : 0);
        if (c.fullPlayer) PlayerItems().Add(std::make_shared<Kel::InvInstance>(2, 1));
        Kel::Container& chest = MakeContainer(std::string("Chest ") + c.name);
        Kel::Container& shelf = MakeContainer(std::string("Shelf ") + c.name);
        chest.Add(3, 5);
        chest.Add(1, 1);
        Run(*c.make(chest, shelf));
        // The key that fills the slot is left out, so the sums cover just the units that came from
        // the chest.
        const int playerCoinsAndMatches = PlayerItems().GetCount(3, true) + PlayerItems().GetCount(1, true);
        EXPECT_EQ(Total(chest.GetInvCollection()), c.inChest) << c.name;
        EXPECT_EQ(playerCoinsAndMatches, c.inPlayer) << c.name;
        EXPECT_EQ(Total(shelf.GetInvCollection()), c.inShelf) << c.name;
        // Wherever the units went, the three places together must still hold the original 6. This
        // catches units lost or doubled on the way.
        EXPECT_EQ(Total(chest.GetInvCollection()) + playerCoinsAndMatches + Total(shelf.GetInvCollection()),
                  6)
            << c.name;
    }
    // The log isn't cleared between cases, so the warning of the self-transfer can be looked for
    // after the loop.
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "into itself"));
}

// A skip replays the cutscene from its start: what was given, taken or moved before it stays so.
TEST_F(InventoryActions, ASkippedCutsceneGivesTakesAndMovesItemsOnce) {
    Kel::Container& chest = MakeContainer("Chest");
    chest.Add(3, 5);
    PlayerItems().Add(std::make_shared<Kel::InvInstance>(1, 3));
    // The first three actions do their work at once, and the long note then keeps the list running
    // so that the skip arrives in the middle of it.
    Kel::Cutscene* list = MakeList("Scene", {Kel::ActionInventorySet::CreateNew_Add(2),
                                             Kel::ActionInventorySet::CreateNew_Remove(1, false, 1),
                                             Kel::ActionContainerSet::CreateNew_Remove(&chest, 3, 2, true),
                                             Note("wait", 5.0f)});
    const auto state = [&] {
        // The order is keys, matches, carried coins and coins in the chest. From 0, 3, 0 and 5 the
        // first run leads to 1, 2, 2 and 3.
        return Ints{PlayerItems().GetCount(2, true), PlayerItems().GetCount(1, true),
                    PlayerItems().GetCount(3, true), Total(chest.GetInvCollection())};
    };

    list->Interact();
    RunFrames(5);
    // The replay passes the same three actions again, so a second pass that did the work would
    // show up as fewer matches and more carried coins.
    SkipAsPlayer();
    RunFrames(2);
    EXPECT_EQ(state(), (Ints{1, 2, 2, 3})) << "key, matches, coins carried, coins in the chest";

    // The list has ended by now, so this skip counts as a new run: one more match goes and two
    // more coins move. The key count stays at 1 because a key can't be carried twice.
    list->Skip();
    RunFrames(2);
    EXPECT_EQ(state(), (Ints{1, 1, 4, 1})) << "a skip with no run before it does the work";
}

TEST_F(InventoryActions, OpeningAContainerEndsTheListThere) {
    Kel::Container& chest = MakeContainer("Chest");
    auto open = Kel::ActionContainerOpen::CreateNew(&chest);
    // No socket means there is no output to follow, so nothing after this action runs. With
    // setElement on there is one output.
    EXPECT_EQ(open->NumSockets(), 0);
    open->setElement = true;
    EXPECT_EQ(open->NumSockets(), 1) << "redirecting an inventory box goes on";
    // Switched back so that the run below opens the container, which is seen in the player input's
    // activeContainer.
    open->setElement = false;
    Run(*open);
    EXPECT_EQ(Kel::KickStarter::playerInput()->activeContainer.Get(), &chest);

    chest.Add(3, 2);
    auto check = Kel::ActionContainerCheck::CreateNew(&chest, 3);
    EXPECT_EQ(Ready(*check).GetNextOutputIndex(), 0);
    // The chest holds coins but no key, so the same check changes from the true output 0 to the
    // false output 1.
    check->invID = 2;
    EXPECT_EQ(Ready(*check).GetNextOutputIndex(), 1);
}

} // namespace
} // namespace KelTest
