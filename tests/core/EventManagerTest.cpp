/*
 * Checks the contract of EventManager: its events are static lists of handlers, while the Call_
 * methods that raise them belong to a component, which Hub() supplies. The tests subscribe
 * recording lambdas, raise through the component and compare the recorded calls, so both the order
 * and the number of calls matter. Their expectations hold only if the events start without
 * subscribers. Covered are changes to a list while it is being raised, removal by token and by
 * owner, results of raisers that return a value, the choice of inventory events, and how long
 * subscriptions last.
 */
#include "tests/support/kel/KelFixture.h"

#include "cameras/_Camera.h"
#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "core/Statics.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "platform/SceneObject.h"

#include <string>
#include <vector>

namespace KelTest {
namespace {

using Kel::EventManager;

class Events : public KelTest {
protected:
    // Creates the component on first use and then reuses it. A test that destroys its scene object
    // has to set hub back to null, or the next call would return a dangling reference.
    EventManager& Hub() {
        if (hub == nullptr) hub = Ostra::SceneObject::Create("GameEngine")->AddComponent<EventManager>();
        return *hub;
    }
    EventManager* hub = nullptr;
};

TEST_F(Events, HandlersRunInOrderOnASnapshot) {
    std::vector<std::string> calls;
    // Declared before the subscription because the handler reads its own token by reference, and
    // Add returns that token only after the lambda has been built.
    std::size_t first = 0;
    first = EventManager::OnStartScene.Add([&] {
        calls.push_back("first");
        EventManager::OnStartScene.Remove(first);
    });
    EventManager::OnStartScene.Add([&] { calls.push_back("second"); });
    EventManager::OnStartScene.Add([&] {
        calls.push_back("third");
        EventManager::OnStartScene.Add([&] { calls.push_back("late"); });
    });
    // During this raise "first" removes itself and "third" adds "late". Neither change disturbs
    // the running pass: "second" is not skipped and "late" has to wait.
    Hub().Call_OnStartScene();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
    calls.clear();
    // The third handler adds another "late" here as well, which again does not run in the pass
    // that added it.
    Hub().Call_OnStartScene();
    EXPECT_EQ(calls, (std::vector<std::string>{"second", "third", "late"}));
}

TEST_F(Events, DuplicatesRunTwiceAndRemovalTakesTheLast) {
    std::vector<int> calls;
    const auto handler = [&](int language) { calls.push_back(language); };
    EventManager::OnChangeLanguage.Add(handler, this);
    EventManager::OnChangeLanguage.Add([&](int) { calls.push_back(-1); });
    EventManager::OnChangeLanguage.Add(handler, this);
    Hub().Call_OnChangeLanguage(3);
    EXPECT_EQ(calls, (std::vector<int>{3, -1, 3}));
    calls.clear();
    // Only the latest subscription of this owner goes, so 3, -1, 3 becomes 4, -1. Taking the
    // earliest would have given -1, 4.
    EventManager::OnChangeLanguage.RemoveOwner(this);
    Hub().Call_OnChangeLanguage(4);
    EXPECT_EQ(calls, (std::vector<int>{4, -1}));
    // Nothing was subscribed with this owner, so the call changes nothing: two more entries join
    // the two already there, which makes 4.
    EventManager::OnChangeLanguage.RemoveOwner(&calls);
    Hub().Call_OnChangeLanguage(5);
    EXPECT_EQ(calls.size(), 4u);
}

TEST_F(Events, ManySubscribersKeepTheirOrderThroughRemovals) {
    std::vector<int> calls;
    // Only the addresses serve as owner keys. The vector gets its full size at once, since growing
    // it later would move the elements and orphan the keys.
    std::vector<int> owners(40);
    std::vector<std::size_t> tokens;
    for (int i = 0; i < 40; ++i)
        tokens.push_back(
            EventManager::OnChangeLanguage.Add([&calls, i](int) { calls.push_back(i); }, &owners[i]));
    // The first owner subscribes a second time, last.
    EventManager::OnChangeLanguage.Add([&calls](int) { calls.push_back(100); }, &owners[0]);
    // Enough removals to close the holes several times over, by owner and by token.
    for (int i = 1; i < 40; ++i) {
        // Multiples of four stay: 0 to 36 makes ten handlers, and the extra 100 makes eleven. Of
        // the rest, even ones such as 2 go by owner and odd ones such as 3 by token.
        if (i % 4 == 0) continue;
        if (i % 2 == 0)
            EventManager::OnChangeLanguage.RemoveOwner(&owners[i]);
        else
            EventManager::OnChangeLanguage.Remove(tokens[i]);
    }
    // Handler 1 has already gone by its token in the loop, so removing it again by owner or by
    // token must leave the others alone.
    EventManager::OnChangeLanguage.RemoveOwner(&owners[1]);
    EventManager::OnChangeLanguage.Remove(tokens[1]);
    Hub().Call_OnChangeLanguage(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32, 36, 100}));
    EXPECT_EQ(EventManager::OnChangeLanguage.Count(), 11u);

    calls.clear();
    // Owner 0 holds handlers 0 and 100, and the later one, 100, goes. Token 36 must still find its
    // own handler after all the earlier removals.
    EventManager::OnChangeLanguage.RemoveOwner(&owners[0]);
    EventManager::OnChangeLanguage.Remove(tokens[36]);
    Hub().Call_OnChangeLanguage(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 4, 8, 12, 16, 20, 24, 28, 32})) << "the last of owner 0 went";

    calls.clear();
    // Owner 4 now has two subscriptions, 4 and 200. RemoveAllOf takes both, where RemoveOwner
    // would have left 4 in place.
    EventManager::OnChangeLanguage.Add([&calls](int) { calls.push_back(200); }, &owners[4]);
    EventManager::OnChangeLanguage.RemoveAllOf(&owners[4]);
    Hub().Call_OnChangeLanguage(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 8, 12, 16, 20, 24, 28, 32}));
}

TEST_F(Events, ReturningRaisersGiveTheirDefaultsOrTheLastHandler) {
    // With no subscribers, the text raisers return an empty string, the log raiser hands its
    // message back, and the hotspot raiser tells a null list (no value) from an empty one (an
    // empty list).
    EXPECT_EQ(Hub().Call_OnRequestTextTokenReplacement("key", "1"), "");
    EXPECT_EQ(Hub().Call_OnRequestSpeechTokenReplacement(nullptr, "key", "1"), "");
    EXPECT_EQ(Hub().Call_OnRequestMenuElementHotspotLabel(nullptr, nullptr, 0, 0), "");
    EXPECT_EQ(Hub().Call_OnDebugLog("message", Kel::DebugLogType::Info, nullptr, true), "message");
    EXPECT_FALSE(Hub().Call_OnModifyHotspotDetectorCollection(nullptr, nullptr).has_value());
    const std::vector<Kel::Hotspot*> none;
    EXPECT_EQ(Hub().Call_OnModifyHotspotDetectorCollection(nullptr, &none), none);

    EventManager::OnRequestTextTokenReplacement.Add(
        [](const std::string&, const std::string& v) { return "a" + v; });
    EventManager::OnRequestTextTokenReplacement.Add(
        [](const std::string&, const std::string& v) { return "b" + v; });
    // The result of the last handler wins: "a1" from the first is dropped, not joined to "b1".
    EXPECT_EQ(Hub().Call_OnRequestTextTokenReplacement("key", "1"), "b1");
}

TEST_F(Events, ChangeInventoryTable) {
    struct Case {
        const char* name;
        bool collection;  // the instance sits in a collection
        bool playerOwned; // that collection is the player's
        Kel::InventoryEventType type;
        int amountOverride;
        std::vector<std::string> expected;
    };
    // An override of -1 means the stack's own count, here 4, while 0 is a real amount and is
    // reported as such. For a container, ContainerAdd or ContainerRemove takes the place of the
    // plain event, but the _Alt event is still raised. Without a collection, Add raises nothing
    // and Select loses its _Alt event, whereas Deselect keeps both.
    const std::vector<Case> cases = {
        {"add to the player", true, true, Kel::InventoryEventType::Add, -1, {"Add 4", "Add_Alt 4"}},
        {"add zero", true, true, Kel::InventoryEventType::Add, 0, {"Add 0", "Add_Alt 0"}},
        {"add to a container", true, false, Kel::InventoryEventType::Add, 2, {"ContainerAdd", "Add_Alt 2"}},
        {"remove from the player",
         true,
         true,
         Kel::InventoryEventType::Remove,
         1,
         {"Remove 1", "Remove_Alt 1"}},
        {"remove from a container",
         true,
         false,
         Kel::InventoryEventType::Remove,
         -1,
         {"ContainerRemove", "Remove_Alt 4"}},
        {"add without a collection", false, false, Kel::InventoryEventType::Add, -1, {}},
        {"select", true, true, Kel::InventoryEventType::Select, -1, {"Select", "Select_Alt"}},
        {"select without a collection", false, false, Kel::InventoryEventType::Select, -1, {"Select"}},
        {"deselect without a collection",
         false,
         false,
         Kel::InventoryEventType::Deselect,
         -1,
         {"Deselect", "Deselect_Alt none"}},
    };
    const auto references = RegisterManagers();
    auto key = std::make_shared<Kel::InvItem>(0);
    key->canCarryMultiple = true;
    references->inventoryManager->items.push_back(key);
    Kel::Container* chest = nullptr;
    // The lambda fills in chest, so the pointer is used only after LoadAndRun has brought up the
    // room.
    AddGameScene("Room",
                 [&] { chest = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>(); });
    LoadAndRun("Room");
    const auto playerStack = Kel::KickStarter::runtimeInventory()->PlayerInvCollection().AddToEnd(
        std::make_shared<Kel::InvInstance>(0, 4));
    const auto chestStack = chest->Add(0, 4);
    // This stack is never put into a collection, which is what the rows without a collection need.
    const auto looseStack = std::make_shared<Kel::InvInstance>(0, 4);
    ASSERT_TRUE(playerStack && chestStack);

    // Every event involved has a recorder, so an event raised wrongly shows up in the list just as
    // a missing one does.
    std::vector<std::string> seen;
    EventManager::OnInventoryAdd.Add(
        [&](Kel::InvItem*, int n) { seen.push_back("Add " + std::to_string(n)); });
    EventManager::OnInventoryAdd_Alt.Add([&](Kel::InvCollection*, Kel::InvInstance*, int n) {
        seen.push_back("Add_Alt " + std::to_string(n));
    });
    EventManager::OnInventoryRemove.Add(
        [&](Kel::InvItem*, int n) { seen.push_back("Remove " + std::to_string(n)); });
    EventManager::OnInventoryRemove_Alt.Add([&](Kel::InvCollection*, Kel::InvInstance*, int n) {
        seen.push_back("Remove_Alt " + std::to_string(n));
    });
    EventManager::OnContainerAdd.Add(
        [&](Kel::Container*, Kel::InvInstance*) { seen.push_back("ContainerAdd"); });
    EventManager::OnContainerRemove.Add(
        [&](Kel::Container*, Kel::InvInstance*) { seen.push_back("ContainerRemove"); });
    EventManager::OnInventorySelect.Add([&](Kel::InvItem*) { seen.push_back("Select"); });
    EventManager::OnInventorySelect_Alt.Add(
        [&](Kel::InvCollection*, Kel::InvInstance*) { seen.push_back("Select_Alt"); });
    EventManager::OnInventoryDeselect.Add([&](Kel::InvItem*) { seen.push_back("Deselect"); });
    EventManager::OnInventoryDeselect_Alt.Add([&](Kel::InvCollection* c, Kel::InvInstance*) {
        // Records whether a collection came along, because this event is also raised with a null
        // one.
        seen.push_back(c == nullptr ? "Deselect_Alt none" : "Deselect_Alt");
    });

    for (const Case& c : cases) {
        seen.clear();
        Kel::InvInstance* instance =
            !c.collection ? looseStack.get() : (c.playerOwned ? playerStack.get() : chestStack.get());
        Hub().Call_OnChangeInventory(nullptr, instance, c.type, c.amountOverride);
        EXPECT_EQ(seen, c.expected) << c.name;
    }
    seen.clear();
    // A null instance raises nothing, even for Add.
    Hub().Call_OnChangeInventory(nullptr, nullptr, Kel::InventoryEventType::Add);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Events, GuardsAndArgumentRules) {
    std::vector<float> fades;
    EventManager::OnPlayMusic.Add([&](int, bool, float fade, int) { fades.push_back(fade); });
    EventManager::OnStopAmbience.Add([&](float fade) { fades.push_back(fade); });
    // The second argument picks the channel: true reaches the music event and false, in the stop
    // call below, the ambience event. A negative fade arrives as 0, while 2.5 passes unchanged.
    Hub().Call_OnPlaySoundtrack(1, true, false, -1.0f, 0);
    Hub().Call_OnStopSoundtrack(false, 2.5f);
    EXPECT_EQ(fades, (std::vector<float>{0.0f, 2.5f}));

    int switched = 0;
    EventManager::OnSwitchCamera.Add([&](Kel::_Camera*, Kel::_Camera*, float) { ++switched; });
    auto* from = Ostra::SceneObject::Create("From")->AddComponent<Kel::_Camera>();
    // A switch needs a camera to go to, so a null target raises nothing. A null source is
    // accepted.
    Hub().Call_OnSwitchCamera(from, nullptr, 1.0f);
    EXPECT_EQ(switched, 0);
    Hub().Call_OnSwitchCamera(nullptr, from, 1.0f);
    EXPECT_EQ(switched, 1);

    std::vector<std::string> state;
    EventManager::OnExitGameState.Add([&](Kel::GameState) { state.push_back("exit"); });
    EventManager::OnEnterGameState.Add([&](Kel::GameState) { state.push_back("enter"); });
    // The old state is left before the new one is entered, and handlers may rely on that order.
    Hub().Call_OnChangeGameState(Kel::GameState::Normal, Kel::GameState::Paused);
    EXPECT_EQ(state, (std::vector<std::string>{"exit", "enter"}));
}

TEST_F(Events, HandlersOutliveTheComponentButNotAReset) {
    int raised = 0;
    EventManager::OnStartScene.Add([&] { ++raised; });
    // Subscriptions live in the static events, so the handler still runs when a new component
    // raises the event. Only ResetStatics drops it, which leaves the count at 1 below.
    Ostra::DestroyImmediate(&Hub().sceneObject());
    hub = nullptr;
    Hub().Call_OnStartScene();
    EXPECT_EQ(raised, 1);
    Kel::ResetStatics();
    Hub().Call_OnStartScene();
    EXPECT_EQ(raised, 1);
}

} // namespace
} // namespace KelTest
