#pragma once

#include "tests/support/kel/KelFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {
class Container;
class InvCollection;
class InvInstance;
class InvItem;
class InventoryManager;
class RuntimeInventory;
} // namespace Kel

namespace KelTest {

// A started framework with an empty inventory manager, and a record of the inventory events.
class GameDataTest : public KelTest {
protected:
    void SetUp() override;

    // Adds a definition to the manager.
    Kel::InvItem& MakeItem(int id, const std::string& label, bool canCarryMultiple = false,
                           int maxCount = 999);
    Kel::RuntimeInventory& Inventory();
    Kel::InvCollection& PlayerItems();
    // A container in the scene, registered with the state handler, holding the given stacks.
    Kel::Container& MakeContainer(int maxSlots = 0);
    std::shared_ptr<Kel::InvInstance> Stack(int itemID, int count);
    // The counts of the collection's slots, -1 for an empty slot.
    static std::vector<int> Counts(const Kel::InvCollection& collection);
    // The item ids of the collection's slots, -1 for an empty slot.
    static std::vector<int> ItemIDs(const Kel::InvCollection& collection);

    std::shared_ptr<Kel::InventoryManager> inventoryManager;
    // "Add 2", "Remove 1", "Fail", "Select", "Deselect", "Combine", in the order raised.
    std::vector<std::string> events;
};

} // namespace KelTest
