#pragma once

#include "gamedata/InvVar.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kel {

class Container;
class InvInstance;
class InvItem;
class Recipe;

enum class OccupiedSlotBehaviour { ShiftItems = 0, SwapItems = 1, FailTransfer = 2, Overwrite = 3 };
// Where each new stack of AddStacks goes: as Add, as AddToEnd, or as an insertion at the first
// slot that shifts the others.
enum class StackPlacement { Add = 0, AddToEnd = 1, Front = 2 };

// Ordered slots of item stacks: the player's inventory, the crafting area or a container's
// contents. A slot holding nothing or an invalid stack is empty. Refusals never take an item from
// where it came from.
class InvCollection {
public:
    InvCollection() = default;
    // The items' start counts as stacks of at most their maxCount.
    explicit InvCollection(const std::vector<std::shared_ptr<Kel::InvItem>>& invItems);
    explicit InvCollection(const std::vector<std::shared_ptr<InvInstance>>& invInstances);
    explicit InvCollection(const Container& container);

    bool Contains(int itemID) const;
    bool Contains(const InvInstance* instance) const;
    int IndexOf(const InvInstance* instance) const;
    // Reorderable collections keep empty slots between stacks.
    bool CanReorder() const;
    bool CanAccept(const InvInstance* instance, int slot, OccupiedSlotBehaviour occupiedSlotBehaviour) const;
    std::shared_ptr<InvInstance> GetInstanceAtIndex(int index) const;
    int GetCount(int itemID, bool includeMultipleInSameSlot) const;
    int GetCount(bool includeMultipleInSameSlot) const;
    int GetCountInCategory(int categoryID, bool includeMultipleInSameSlot) const;
    std::shared_ptr<InvInstance> GetFirstInstance(int itemID) const;
    std::shared_ptr<InvInstance> GetFirstInstance(const std::string& itemName) const;
    std::vector<std::shared_ptr<InvInstance>> GetAllInstances(int itemID) const;
    std::vector<std::shared_ptr<InvInstance>> GetAllInstances(const std::string& itemName) const;
    std::vector<std::shared_ptr<InvInstance>> GetInstancesInCategory(int categoryID) const;
    int GetTotalIntProperty(int propertyID) const;
    float GetTotalFloatProperty(int propertyID) const;
    // Numbers summed over the stacks, other values those of the last stack; none for an unknown property.
    std::optional<InvVar> GetPropertyTotals(int propertyID) const;
    bool IsPlayerInventory() const;
    Container* GetSourceContainer() const;
    Container* GetSourceContainer(const InvInstance* instance) const;
    bool ItemBlockedByCategory(const Kel::InvItem* invItem) const;
    const std::vector<std::shared_ptr<InvInstance>>& InvInstances() const { return invInstances; }
    std::vector<Kel::InvItem*> InvItems() const;
    int MaxSlots() const { return maxSlots; }
    void SetMaxSlots(int value) { maxSlots = value; }
    void SetLimitToCategoryIDs(std::vector<int> categoryIDs) { limitToCategoryIDs = std::move(categoryIDs); }

    // Into the first empty slot or a stack of the same item with room; the stack now holding it.
    std::shared_ptr<InvInstance> Add(const std::shared_ptr<InvInstance>& instance);
    std::shared_ptr<InvInstance> AddToEnd(const std::shared_ptr<InvInstance>& instance);
    // `amount` units of the item in new stacks of its maxCount (the last holds the rest; one stack
    // when it has no maxCount), placed and announced as one call per stack would, in one walk of
    // the slots.
    void AddStacks(int itemID, int amount, StackPlacement placement);
    std::shared_ptr<InvInstance> Insert(const std::shared_ptr<InvInstance>& instance, int index,
                                        OccupiedSlotBehaviour occupiedSlotBehaviour);
    void Transfer(int itemID, InvCollection& fromCollection);
    void Transfer(int itemID, InvCollection& fromCollection, int amount);
    void TransferAll(InvCollection& fromCollection);
    void Delete(const InvInstance* instance);
    void Delete(const InvInstance* instance, int amount);
    void Delete(int itemID, int amount);
    void DeleteAtIndex(int index, int amount);
    void DeleteAllOfType(int itemID);
    void DeleteAll();
    void DeleteAllInCategory(int categoryID);
    void DeleteRecipeIngredients(const Recipe& recipe);
    void Clean();

    // The slot-list record: the slot records joined, without the final "|".
    std::string GetSaveData() const;
    static InvCollection LoadData(const std::string& text);

private:
    static bool IsEmptySlot(const std::shared_ptr<InvInstance>& slot);
    void AddItemStacks(const std::shared_ptr<Kel::InvItem>& invItem, int amount);
    // CanAccept's test of an item, and of the room, for a stack in no collection yet.
    bool TakesItem(const Kel::InvItem& invItem, int itemID) const;
    bool HasFreeSlot() const;
    // The first stack of AddStacks placed as Add would, without a stack of its own when it
    // merges; false when only the ordinary way decides.
    bool AddFirstStackInPlace(const std::shared_ptr<Kel::InvItem>& invItem, int units,
                              StackPlacement placement);
    void Refuse(InvInstance* instance) const;
    void FinishChange(InvCollection* fromCollection);

    int maxSlots = 0;
    std::vector<std::shared_ptr<InvInstance>> invInstances;
    std::vector<int> limitToCategoryIDs;
};

} // namespace Kel
