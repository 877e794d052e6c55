/*
 * Builds the starting state shared by the inventory tests, with small helpers for making items,
 * stacks and containers. SetUp registers the managers, runs a scene and records inventory events
 * as strings; the helpers then add definitions to that manager and read collections back as plain
 * number lists. Items have to be defined before stacks of them are made, because a stack's limits
 * come from its definition.
 */
#include "tests/gamedata/GameDataFixture.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/References.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/RuntimeInventory.h"
#include "platform/SceneObject.h"

namespace KelTest {

using Kel::EventManager;

void GameDataTest::SetUp() {
    KelTest::SetUp();
    inventoryManager = RegisterManagers()->inventoryManager;
    AddGameScene("Room");
    LoadAndRun("Room");
    // The handlers are added once the scene is running, so inventory events raised during start-up
    // are not recorded.
    EventManager::OnInventoryAdd.Add(
        [this](Kel::InvItem*, int n) { events.push_back("Add " + std::to_string(n)); });
    EventManager::OnInventoryRemove.Add(
        [this](Kel::InvItem*, int n) { events.push_back("Remove " + std::to_string(n)); });
    EventManager::OnContainerAdd.Add(
        [this](Kel::Container*, Kel::InvInstance*) { events.push_back("ContainerAdd"); });
    EventManager::OnContainerRemove.Add(
        [this](Kel::Container*, Kel::InvInstance*) { events.push_back("ContainerRemove"); });
    EventManager::OnContainerRemoveFail.Add(
        [this](Kel::Container*, Kel::InvInstance*) { events.push_back("Fail"); });
    EventManager::OnInventorySelect.Add([this](Kel::InvItem*) { events.push_back("Select"); });
    EventManager::OnInventoryDeselect.Add([this](Kel::InvItem*) { events.push_back("Deselect"); });
    EventManager::OnInventoryCombine.Add(
        [this](Kel::InvItem*, Kel::InvItem*) { events.push_back("Combine"); });
}

// The returned reference stays valid while the manager's list holds the item.
Kel::InvItem& GameDataTest::MakeItem(int id, const std::string& label, bool canCarryMultiple, int maxCount) {
    auto item = std::make_shared<Kel::InvItem>(id);
    item->label = label;
    item->canCarryMultiple = canCarryMultiple;
    item->maxCount = maxCount;
    inventoryManager->items.push_back(item);
    return *item;
}

Kel::RuntimeInventory& GameDataTest::Inventory() {
    return *Kel::KickStarter::runtimeInventory();
}

Kel::InvCollection& GameDataTest::PlayerItems() {
    return Inventory().PlayerInvCollection();
}

Kel::Container& GameDataTest::MakeContainer(int maxSlots) {
    auto* container = Ostra::SceneObject::Create("Chest")->AddComponent<Kel::Container>();
    container->maxSlots = maxSlots;
    container->CreateDefaultInstances();
    return *container;
}

std::shared_ptr<Kel::InvInstance> GameDataTest::Stack(int itemID, int count) {
    return std::make_shared<Kel::InvInstance>(itemID, count);
}

// An invalid stack, such as one for an item without a definition, also gives -1. The list keeps
// one number per slot, so {2, -1, 1} shows a gap in the middle.
std::vector<int> GameDataTest::Counts(const Kel::InvCollection& collection) {
    std::vector<int> result;
    for (const auto& slot : collection.InvInstances())
        result.push_back(Kel::InvInstance::IsValid(slot) ? slot->Count() : -1);
    return result;
}

std::vector<int> GameDataTest::ItemIDs(const Kel::InvCollection& collection) {
    std::vector<int> result;
    for (const auto& slot : collection.InvInstances())
        result.push_back(Kel::InvInstance::IsValid(slot) ? slot->ItemID() : -1);
    return result;
}

} // namespace KelTest
