/*
 * Keeps an ordered list of item stacks and moves stacks between such lists. A stack coming in is
 * tested by CanAccept, placed by Add or Insert, and then FinishChange cleans the source and the
 * target and resets the menus' inventory boxes. Clean is what restores the slot rules after a
 * change: it may drop or shift slots, so an index or slot reference taken before it can be stale
 * afterwards. Stacks are shared pointers compared by identity, and some collections are recognised
 * by their own address. Placements and refusals are announced through the EventManager.
 */
#include "gamedata/InvCollection.h"

#include "core/EventManager.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "menus/PlayerMenus.h"
#include "platform/StringUtil.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

void ResetInventoryBoxes() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->ResetInventoryBoxes();
}

// Decides how slots are counted below: only a stack of such an item can count as more than one.
bool IsStackable(const InvItem* item) {
    return item != nullptr && item->canCarryMultiple;
}

bool ItemKnown(int itemID) {
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager && inventoryManager->GetItem(itemID) != nullptr;
}

} // namespace

// Null entries are skipped. Each stack goes through Insert, so the usual acceptance tests and
// events apply during construction too.
InvCollection::InvCollection(const std::vector<std::shared_ptr<InvItem>>& invItems) {
    for (const auto& item : invItems)
        if (item) AddItemStacks(item, item->count);
    Clean();
}

// A null or invalid instance is dropped here, because Insert's CanAccept turns it down and Refuse
// stays silent about it.
InvCollection::InvCollection(const std::vector<std::shared_ptr<InvInstance>>& instances) {
    for (const auto& instance : instances)
        Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
    Clean();
}

// Stacks go in first and gaps are put back afterwards. Insert with index -1 fills the first empty
// slot, so a gap present during the loop would be taken by the next stack.
InvCollection::InvCollection(const Container& container) : maxSlots(container.maxSlots) {
    if (container.limitToCategory) limitToCategoryIDs = container.categoryIDs;
    const auto settings = KickStarter::settingsManager();
    const bool keepGaps = settings && settings->canReorderItems;
    std::vector<std::size_t> emptySlots;
    for (const ContainerItem& entry : container.items) {
        InvItem* item = entry.GetInvItem();
        if (item == nullptr) {
            // Records how many slots precede the gap, not the gap's place in the container's list.
            // For A, gap, B, gap, C the recorded positions are 1 and 2.
            if (entry.linkedID == -1 && keepGaps) emptySlots.push_back(invInstances.size());
            continue;
        }
        // An entry larger than its item's maxCount is split into several stacks; others become one
        // instance built from the entry itself.
        if (item->canCarryMultiple && entry.count > item->maxCount)
            AddItemStacks(item->Handle(), entry.count);
        else
            Insert(std::make_shared<InvInstance>(entry), -1, OccupiedSlotBehaviour::ShiftItems);
    }
    Clean();
    // Going backwards keeps the earlier positions right, since an insertion moves only what
    // follows it. With A, B, C and positions 1 and 2, the first pass gives A, B, gap, C and the
    // second A, gap, B, gap, C. The min covers a list that ended up shorter than when the position
    // was recorded.
    for (auto it = emptySlots.rbegin(); it != emptySlots.rend(); ++it)
        invInstances.insert(
            invInstances.begin() + static_cast<std::ptrdiff_t>(std::min(*it, invInstances.size())), nullptr);
    // Needed again because the gaps may have pushed the list past maxSlots or left empty slots at
    // its end.
    Clean();
}

// Splits an amount into full stacks and a rest: 25 with a maxCount of 10 gives 10, 10 and 5. The
// loop stops at exactly one full stack, so 20 gives 10 and 10 with no empty stack after them. A
// maxCount of 0 or less would keep the loop from ending, so the amount then goes in as a single
// stack.
void InvCollection::AddItemStacks(const std::shared_ptr<InvItem>& invItem, int amount) {
    if (invItem->canCarryMultiple && amount > 0 && amount > invItem->maxCount && invItem->maxCount > 0) {
        while (amount > invItem->maxCount) {
            Insert(std::make_shared<InvInstance>(invItem, invItem->maxCount), -1,
                   OccupiedSlotBehaviour::ShiftItems);
            amount -= invItem->maxCount;
        }
    }
    Insert(std::make_shared<InvInstance>(invItem, amount), -1, OccupiedSlotBehaviour::ShiftItems);
}

bool InvCollection::IsEmptySlot(const std::shared_ptr<InvInstance>& slot) {
    return !InvInstance::IsValid(slot);
}

bool InvCollection::Contains(int itemID) const {
    return std::any_of(invInstances.begin(), invInstances.end(), [itemID](const auto& slot) {
        return InvInstance::IsValid(slot) && slot->ItemID() == itemID;
    });
}

// Looks for this very object, not for another stack of the same item; the overload taking an ID
// does that.
bool InvCollection::Contains(const InvInstance* instance) const {
    return InvInstance::IsValid(instance) && IndexOf(instance) >= 0;
}

int InvCollection::IndexOf(const InvInstance* instance) const {
    if (instance == nullptr) return -1;
    for (std::size_t i = 0; i < invInstances.size(); ++i)
        if (invInstances[i].get() == instance) return static_cast<int>(i);
    return -1;
}

// The crafting collection is recognised by its address, so a copy of it follows the general
// setting instead. Clean relies on this answer to decide whether gaps between stacks survive.
bool InvCollection::CanReorder() const {
    const auto& settings = KickStarter::settingsManager();
    if (settings && settings->canReorderItems) return true;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && &inventory->CraftingInvCollection() == this;
}

// Decides without changing anything. A slot of -1 means no particular place, which leaves the
// decision to the free room and the behaviour asked for.
bool InvCollection::CanAccept(const InvInstance* instance, int slot,
                              OccupiedSlotBehaviour occupiedSlotBehaviour) const {
    if (!InvInstance::IsValid(instance)) return false;
    // Comes before the item tests because a single-copy item already held here would otherwise be
    // refused on account of its own presence.
    if (Contains(instance)) return true;
    const InvItem* item = instance->GetInvItem();
    if (!TakesItem(*item, instance->ItemID())) return false;

    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Only the player's inventory asks this: a stack lying in a container may come over only if
    // the RuntimeInventory permits that transfer.
    if (inventory != nullptr && IsPlayerInventory()) {
        if (Container* container = GetSourceContainer(instance)) {
            if (!inventory->CanTransferContainerItemsToInventory(container, instance)) return false;
        }
    }

    if (slot >= 0 && slot < static_cast<int>(invInstances.size())) {
        const auto& occupant = invInstances[static_cast<std::size_t>(slot)];
        // An empty slot inside the list needs no new slot, so it is accepted even when the list
        // has reached maxSlots.
        if (IsEmptySlot(occupant)) return true;
        // A merge counts as accepted here only if the whole transfer fits. With room for 3 and a
        // transfer count of 5, the decision falls through to the test below.
        if (occupant->GetInvItem() == item && item->canCarryMultiple &&
            occupant->Capacity() >= instance->TransferCount())
            return true;
    }
    // Swapping and overwriting reuse the occupied slot, so they need no free one.
    return HasFreeSlot() || occupiedSlotBehaviour == OccupiedSlotBehaviour::SwapItems ||
           occupiedSlotBehaviour == OccupiedSlotBehaviour::Overwrite;
}

// An item that cannot be carried in multiples is held at most once, so a second copy is turned
// down. The category limit applies to both kinds.
bool InvCollection::TakesItem(const InvItem& item, int itemID) const {
    return (item.canCarryMultiple || !Contains(itemID)) && !ItemBlockedByCategory(&item);
}

// A maxSlots of 0 or less means no limit. Gaps within the list count as used slots, since the size
// of the list is what is compared.
bool InvCollection::HasFreeSlot() const {
    return maxSlots <= 0 || static_cast<int>(invInstances.size()) < maxSlots;
}

// Gives null both for an index out of range and for an empty slot, so callers need one test only.
std::shared_ptr<InvInstance> InvCollection::GetInstanceAtIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(invInstances.size())) return nullptr;
    const auto& slot = invInstances[static_cast<std::size_t>(index)];
    return InvInstance::IsValid(slot) ? slot : nullptr;
}

// With stacks of 10 and 5 of a stackable item, the result is 15 when units are counted and 2 when
// slots are.
int InvCollection::GetCount(int itemID, bool includeMultipleInSameSlot) const {
    int total = 0;
    for (const auto& slot : GetAllInstances(itemID))
        total += includeMultipleInSameSlot && IsStackable(slot->GetInvItem()) ? slot->Count() : 1;
    return total;
}

int InvCollection::GetCount(bool includeMultipleInSameSlot) const {
    int total = 0;
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot))
            total += includeMultipleInSameSlot && IsStackable(slot->GetInvItem()) ? slot->Count() : 1;
    return total;
}

int InvCollection::GetCountInCategory(int categoryID, bool includeMultipleInSameSlot) const {
    int total = 0;
    for (const auto& slot : GetInstancesInCategory(categoryID))
        total += includeMultipleInSameSlot && IsStackable(slot->GetInvItem()) ? slot->Count() : 1;
    return total;
}

std::shared_ptr<InvInstance> InvCollection::GetFirstInstance(int itemID) const {
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot) && slot->ItemID() == itemID) return slot;
    return nullptr;
}

std::shared_ptr<InvInstance> InvCollection::GetFirstInstance(const std::string& itemName) const {
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot) && slot->GetInvItem()->label == itemName) return slot;
    return nullptr;
}

std::vector<std::shared_ptr<InvInstance>> InvCollection::GetAllInstances(int itemID) const {
    std::vector<std::shared_ptr<InvInstance>> result;
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot) && slot->ItemID() == itemID) result.push_back(slot);
    return result;
}

std::vector<std::shared_ptr<InvInstance>> InvCollection::GetAllInstances(const std::string& itemName) const {
    std::vector<std::shared_ptr<InvInstance>> result;
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot) && slot->GetInvItem()->label == itemName) result.push_back(slot);
    return result;
}

std::vector<std::shared_ptr<InvInstance>> InvCollection::GetInstancesInCategory(int categoryID) const {
    std::vector<std::shared_ptr<InvInstance>> result;
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot) && slot->GetInvItem()->binID == categoryID) result.push_back(slot);
    return result;
}

// A property of another type is passed over, not converted. The value is added once per slot as
// GetProperty returns it; no stack count is applied here.
int InvCollection::GetTotalIntProperty(int propertyID) const {
    int total = 0;
    for (const auto& slot : invInstances) {
        const InvVar* property = InvInstance::IsValid(slot) ? slot->GetProperty(propertyID) : nullptr;
        if (property != nullptr && property->type == VariableType::Integer) total += property->val;
    }
    return total;
}

float InvCollection::GetTotalFloatProperty(int propertyID) const {
    float total = 0.0f;
    for (const auto& slot : invInstances) {
        const InvVar* property = InvInstance::IsValid(slot) ? slot->GetProperty(propertyID) : nullptr;
        if (property != nullptr && property->type == VariableType::Float) total += property->floatVal;
    }
    return total;
}

// The definition fixes the type of the result, so a known property that no stack carries still
// gives a value, while an unknown one gives nullopt.
std::optional<InvVar> InvCollection::GetPropertyTotals(int propertyID) const {
    const auto inventoryManager = KickStarter::inventoryManager();
    const InvVar* definition = inventoryManager ? inventoryManager->GetProperty(propertyID) : nullptr;
    if (definition == nullptr) return std::nullopt;
    InvVar totals(propertyID, definition->type);
    for (const auto& slot : invInstances)
        if (const InvVar* property = InvInstance::IsValid(slot) ? slot->GetProperty(propertyID) : nullptr)
            totals.TransferValues(*property, true);
    return totals;
}

bool InvCollection::IsPlayerInventory() const {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && &inventory->PlayerInvCollection() == this;
}

// Searches the StateHandler's containers for the one whose collection is this very object; a copy
// of a container's collection has no source container.
Container* InvCollection::GetSourceContainer() const {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr) return nullptr;
    for (Container* container : stateHandler->Containers())
        if (&container->GetInvCollection() == this) return container;
    return nullptr;
}

// Finds the container that holds this exact instance now, whichever collection the call is made
// on.
Container* InvCollection::GetSourceContainer(const InvInstance* instance) const {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr || !InvInstance::IsValid(instance)) return nullptr;
    for (Container* container : stateHandler->Containers())
        if (container->GetInvCollection().Contains(instance)) return container;
    return nullptr;
}

// An empty list means no limit, not that everything is blocked.
bool InvCollection::ItemBlockedByCategory(const InvItem* invItem) const {
    if (limitToCategoryIDs.empty() || invItem == nullptr) return false;
    return std::find(limitToCategoryIDs.begin(), limitToCategoryIDs.end(), invItem->binID) ==
           limitToCategoryIDs.end();
}

std::vector<InvItem*> InvCollection::InvItems() const {
    std::vector<InvItem*> result;
    for (const auto& slot : invInstances)
        if (InvInstance::IsValid(slot)) result.push_back(slot->GetInvItem());
    return result;
}

// Only announces the refusal and leaves the stack as it is. The container passed on is the one the
// stack comes from, not the one that refused it.
void InvCollection::Refuse(InvInstance* instance) const {
    if (!InvInstance::IsValid(instance)) return;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnUseContainerFail(instance->GetSourceContainer(), instance);
}

// Call this once the slots have their new contents, since Clean may erase slots. The source is
// cleaned too because a transfer can leave an empty slot behind there; a move within one
// collection cleans it just once.
void InvCollection::FinishChange(InvCollection* fromCollection) {
    if (fromCollection != nullptr && fromCollection != this) fromCollection->Clean();
    Clean();
    ResetInventoryBoxes();
}

// Takes the first slot that is either empty or a stack of the same item with room, whichever comes
// first. A gap ahead of a part-filled stack therefore wins over merging. If the walk finds
// neither, Insert appends the stack.
std::shared_ptr<InvInstance> InvCollection::Add(const std::shared_ptr<InvInstance>& instance) {
    if (!CanAccept(instance.get(), -1, OccupiedSlotBehaviour::ShiftItems)) {
        Refuse(instance.get());
        return nullptr;
    }
    // Read before the transfer is made, so that FinishChange can clean the collection the stack
    // came from.
    InvCollection* fromCollection = instance->GetSource();
    EventManager* eventManager = KickStarter::eventManager();

    std::shared_ptr<InvInstance> placed;
    bool found = false;
    for (auto& slot : invInstances) {
        if (IsEmptySlot(slot)) {
            slot = instance->CreateTransferInstance();
            placed = slot;
            // An amount of -1 tells listeners that a stack was put into a slot of its own; a merge
            // reports the units added instead.
            if (eventManager != nullptr)
                eventManager->Call_OnChangeInventory(this, placed.get(), InventoryEventType::Add, -1);
            found = true;
            break;
        }
        // The identity test keeps a stack that is already in this collection from merging into
        // itself.
        if (slot != instance && slot->GetInvItem() == instance->GetInvItem() &&
            instance->GetInvItem()->canCarryMultiple && slot->Capacity() >= 1) {
            const int capacity = slot->Capacity();
            // Limits the transfer to the room left. With a capacity of 3 and a transfer count of
            // 5, the count is lowered to 3 and no more than 3 units are added to the slot.
            if (instance->TransferCount() > capacity) instance->SetTransferCount(capacity);
            const int amount = std::min(instance->TransferUnits(), capacity);
            slot->SetCount(slot->Count() + amount);
            placed = slot;
            if (eventManager != nullptr)
                eventManager->Call_OnChangeInventory(this, placed.get(), InventoryEventType::Add, amount);
            found = true;
            break;
        }
    }
    if (!found || !InvInstance::IsValid(placed))
        return Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
    FinishChange(fromCollection);
    return placed;
}

// Unlike Add, this does not merge into an existing stack. A gap in the list is still filled before
// anything is appended, because Insert treats -1 that way.
std::shared_ptr<InvInstance> InvCollection::AddToEnd(const std::shared_ptr<InvInstance>& instance) {
    return Insert(instance, -1, OccupiedSlotBehaviour::ShiftItems);
}

void InvCollection::AddStacks(int itemID, int amount, StackPlacement placement) {
    const auto& inventoryManager = KickStarter::inventoryManager();
    const std::shared_ptr<InvItem> item = inventoryManager ? inventoryManager->GetItemPtr(itemID) : nullptr;
    if (!item || amount < 1) return;
    // At least 1, since amount is, so the divisions below are defined. An item without a usable
    // maxCount gets one stack of the full amount.
    const int stackSize = item->canCarryMultiple && item->maxCount >= 1 ? item->maxCount : amount;
    // Rounds up: 25 units in stacks of 10 make 3 stacks, 20 units make 2.
    const int count = amount / stackSize + (amount % stackSize != 0 ? 1 : 0);
    // For 25 units in stacks of 10 this gives 10, 10 and then 25 - 2 * 10 = 5. For 20 units the
    // last stack gets 20 - 10 = 10, a full one.
    const auto unitsOf = [&](int stack) {
        return stack + 1 < count ? stackSize : amount - (count - 1) * stackSize;
    };
    const auto place = [&](const std::shared_ptr<InvInstance>& stack) {
        switch (placement) {
        case StackPlacement::Add:
            return Add(stack);
        case StackPlacement::AddToEnd:
            return AddToEnd(stack);
        case StackPlacement::Front:
            return Insert(stack, 0, OccupiedSlotBehaviour::ShiftItems);
        }
        return std::shared_ptr<InvInstance>();
    };
    // Builds a temporary stack for each refusal, so listeners hear one event per stack with the
    // right number of units.
    const auto refuseFrom = [&](int stack) {
        for (; stack < count; ++stack)
            Refuse(std::make_shared<InvInstance>(item, unitsOf(stack)).get());
    };

    // The first stack goes the ordinary way and leaves the slots clean. A refusal of it (a blocked
    // category, a full collection) holds for every stack after it, since nothing has changed.
    if (!AddFirstStackInPlace(item, unitsOf(0), placement) &&
        !place(std::make_shared<InvInstance>(item, unitsOf(0)))) {
        refuseFrom(1);
        return;
    }
    if (count == 1) return;
    // Every stack but the last is full, so no slot passed by the walk takes any later stack.
    EventManager* eventManager = KickStarter::eventManager();
    int stack = 1;
    if (placement == StackPlacement::Front) {
        // Each stack goes in front of the full one placed before it.
        std::vector<std::shared_ptr<InvInstance>> placed;
        // The waiting stacks are counted as if they were already in the list. With maxSlots 5 and
        // 3 slots in use, two more are made and the rest are refused.
        for (; stack < count &&
               (maxSlots <= 0 || static_cast<int>(invInstances.size() + placed.size()) < maxSlots);
             ++stack)
            placed.push_back(std::make_shared<InvInstance>(item, unitsOf(stack)));
        // Inserted in one go and in reverse, which matches repeated insertion at slot 0. Stacks of
        // 10, 10 and 5 end up as 5, 10, 10, with the first stack placed last of the three.
        invInstances.insert(invInstances.begin(), placed.rbegin(), placed.rend());
        FinishChange(nullptr);
        // The events follow the clean-up, as they do in Insert, and run in the order the stacks
        // were made.
        if (eventManager != nullptr)
            for (const auto& added : placed)
                eventManager->Call_OnChangeInventory(this, added.get(), InventoryEventType::Add, -1);
        refuseFrom(stack);
        return;
    }

    // Only this placement may top up existing stacks; AddToEnd goes to gaps and then to the end.
    const bool merges = placement == StackPlacement::Add;
    std::size_t cursor = 0;
    bool changed = false;
    // Room is tested again each time because appending makes the list longer. Once it is full, the
    // remaining stacks are refused after the loop.
    for (; stack < count && HasFreeSlot(); ++stack) {
        const int units = unitsOf(stack);
        // Stops at an empty slot, at a stack that can be topped up, or past the end. The cursor
        // does not go back, which keeps the whole placement to one walk of the slots.
        while (cursor < invInstances.size() && !IsEmptySlot(invInstances[cursor]) &&
               !(merges && invInstances[cursor]->GetInvItem() == item.get() &&
                 invInstances[cursor]->Capacity() >= 1))
            ++cursor;
        std::shared_ptr<InvInstance> target;
        int added = -1;
        if (cursor >= invInstances.size()) {
            target = std::make_shared<InvInstance>(item, units);
            invInstances.push_back(target);
            cursor = invInstances.size() - 1;
        } else if (IsEmptySlot(invInstances[cursor])) {
            target = std::make_shared<InvInstance>(item, units);
            invInstances[cursor] = target;
        } else {
            // As in Add: the stack takes what it has room for.
            target = invInstances[cursor];
            added = std::min(units, target->Capacity());
            target->SetCount(target->Count() + added);
        }
        changed = true;
        if (eventManager != nullptr)
            eventManager->Call_OnChangeInventory(this, target.get(), InventoryEventType::Add, added);
    }
    if (changed) FinishChange(nullptr);
    refuseFrom(stack);
}

// A false result is not a refusal: it sends the caller to the ordinary Add, which decides and
// announces any refusal itself. Nothing has been placed in that case.
bool InvCollection::AddFirstStackInPlace(const std::shared_ptr<InvItem>& item, int units,
                                         StackPlacement placement) {
    if (placement != StackPlacement::Add) return false;
    // As making the new stack would.
    item->Upgrade();
    // What Add would accept of a new stack that is valid and in no collection yet.
    if (!item->canCarryMultiple || item->maxCount < units || item->id < 0 || !TakesItem(*item, item->id) ||
        !HasFreeSlot())
        return false;
    const auto slot = std::find_if(invInstances.begin(), invInstances.end(), [&item](const auto& held) {
        return IsEmptySlot(held) || (held->GetInvItem() == item.get() && held->Capacity() >= 1);
    });
    if (slot == invInstances.end()) return false;
    // Add's own split of the new stack would announce a removal from no collection, which no one
    // hears, so the stack is made only where a slot keeps it.
    int added = -1;
    // Fills the gap with a new stack, or adds to the found stack as many units as it has room for,
    // so no temporary stack is needed for a merge.
    if (IsEmptySlot(*slot)) {
        *slot = std::make_shared<InvInstance>(item, units);
    } else {
        added = std::min(units, (*slot)->Capacity());
        (*slot)->SetCount((*slot)->Count() + added);
    }
    // Sent before FinishChange, as in Add. The order matters here also because cleaning may erase
    // slots and leave the iterator invalid.
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnChangeInventory(this, slot->get(), InventoryEventType::Add, added);
    FinishChange(nullptr);
    return true;
}

// A negative index takes the first gap or appends, an index within the list uses that slot, and a
// larger one appends, with padding if gaps are kept. Null means nothing was placed. Getting the
// same instance back can mean that it was left where it was.
std::shared_ptr<InvInstance> InvCollection::Insert(const std::shared_ptr<InvInstance>& instance, int index,
                                                   OccupiedSlotBehaviour occupiedSlotBehaviour) {
    const int slotCount = static_cast<int>(invInstances.size());
    const bool existingSlot = index >= 0 && index < slotCount;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();

    // Swapping would send the occupant to the player's inventory. If it is a single-copy item the
    // player already holds, that would make a second copy, so the new stack is inserted in front
    // of it instead.
    if (existingSlot && occupiedSlotBehaviour == OccupiedSlotBehaviour::SwapItems && inventory != nullptr) {
        const auto& occupant = invInstances[static_cast<std::size_t>(index)];
        if (InvInstance::IsValid(occupant) && !occupant->GetInvItem()->canCarryMultiple &&
            inventory->PlayerInvCollection().Contains(instance.get()) &&
            inventory->PlayerInvCollection().Contains(occupant->ItemID()))
            occupiedSlotBehaviour = OccupiedSlotBehaviour::ShiftItems;
    }

    if (!CanAccept(instance.get(), index, occupiedSlotBehaviour)) {
        Refuse(instance.get());
        return nullptr;
    }

    // A stack already in this collection changes places by swapping, whatever behaviour was asked
    // for. If the collection cannot be reordered, or the index lies past the limit, it stays put
    // and is returned as it is, which callers do not see as a refusal.
    const bool movingWithin = Contains(instance.get());
    if (movingWithin) {
        if (!CanReorder() || (maxSlots > 0 && index >= maxSlots)) return instance;
        occupiedSlotBehaviour = OccupiedSlotBehaviour::SwapItems;
    }
    InvCollection* fromCollection = movingWithin ? this : instance->GetSource();

    std::shared_ptr<InvInstance> result;
    int amount = -1;
    bool placed = false;

    if (index < 0) {
        for (auto& slot : invInstances) {
            // Reached when no gap lies ahead of the stack's own slot, so it is already as far
            // forward as this placement would bring it.
            if (slot == instance) return instance;
            if (IsEmptySlot(slot)) {
                slot = instance->CreateTransferInstance();
                result = slot;
                placed = true;
                break;
            }
        }
    } else if (existingSlot) {
        auto& slot = invInstances[static_cast<std::size_t>(index)];
        // Set even if the transfer below yields nothing valid. The slot then stays empty and the
        // result null, and the append step is not run as a second attempt.
        placed = true;
        if (IsEmptySlot(slot)) {
            const auto part = instance->CreateTransferInstance();
            if (InvInstance::IsValid(part)) {
                slot = part;
                result = part;
                amount = part->Count();
            }
        } else if (slot == instance) {
            return instance;
        } else if (slot->GetInvItem() == instance->GetInvItem() && instance->GetInvItem()->canCarryMultiple &&
                   slot->Capacity() >= 1) {
            // The same limit as in Add: no more units go in than the slot has room for, and the
            // event reports that number.
            const int capacity = slot->Capacity();
            if (instance->TransferCount() > capacity) instance->SetTransferCount(capacity);
            amount = std::min(instance->TransferUnits(), capacity);
            slot->SetCount(slot->Count() + amount);
            result = slot;
        } else {
            switch (occupiedSlotBehaviour) {
            case OccupiedSlotBehaviour::ShiftItems:
                result = instance->CreateTransferInstance();
                // Invalidates the slot reference, so the code after this point uses result.
                invInstances.insert(invInstances.begin() + index, result);
                break;
            case OccupiedSlotBehaviour::SwapItems: {
                if (fromCollection == nullptr) return nullptr;
                const int fromIndex = fromCollection->IndexOf(instance.get());
                // Without a place to send the occupant, swapping would lose it.
                if (fromIndex < 0 || instance->IsPartialTransform()) {
                    Refuse(instance.get());
                    return nullptr;
                }
                // A copy of the pointer, not a reference, because the slot is overwritten two
                // lines on. Moving A to index 2 in A, B, C puts C at index 0 and A at index 2,
                // giving C, B, A.
                const auto occupant = slot;
                fromCollection->invInstances[static_cast<std::size_t>(fromIndex)] = occupant;
                invInstances[static_cast<std::size_t>(index)] = instance;
                result = instance;
                // The moved stack is no longer the one in hand, so the occupant it displaced
                // becomes the selection.
                if (inventory != nullptr && inventory->SelectedInstance() == instance)
                    inventory->SelectItem(occupant, SelectItemMode::Use);
                break;
            }
            case OccupiedSlotBehaviour::FailTransfer:
                Refuse(instance.get());
                return nullptr;
            case OccupiedSlotBehaviour::Overwrite:
                // The removal is announced while the slot still holds the old stack; after the
                // assignment this pointer might refer to a destroyed one.
                if (EventManager* eventManager = KickStarter::eventManager())
                    eventManager->Call_OnChangeInventory(this, slot.get(), InventoryEventType::Remove, -1);
                slot = instance->CreateTransferInstance();
                result = slot;
                break;
            }
        }
    }

    // Reached for a negative index without a gap to fill, or for an index at or past the end of
    // the list.
    if (!placed) {
        const int count = static_cast<int>(invInstances.size());
        const bool padded = index >= 1 && CanReorder();
        // A place past the slot limit would be cut away by the clean: refuse before taking anything.
        if (maxSlots > 0 && (count >= maxSlots || (padded && index >= maxSlots))) {
            Refuse(instance.get());
            return nullptr;
        }
        // With 2 slots in use and index 5, three empty slots are added and the stack lands at
        // index 5. Without reordering there is no padding, since Clean would remove the gaps
        // anyway.
        if (padded)
            while (static_cast<int>(invInstances.size()) < index)
                invInstances.push_back(nullptr);
        result = instance->CreateTransferInstance();
        invInstances.push_back(result);
    }

    // Cleaning comes before the event, so listeners see the final slots. The shared pointer in
    // result stays valid even if its slot has shifted.
    FinishChange(fromCollection);
    if (result) {
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnChangeInventory(this, result.get(), InventoryEventType::Add, amount);
    }
    return result;
}

void InvCollection::Transfer(int itemID, InvCollection& fromCollection) {
    if (!fromCollection.Contains(itemID)) return;
    // A copy, because each Add may clean the source and erase slots during the loop. It also keeps
    // the stacks alive until the loop ends.
    const auto slots = fromCollection.invInstances;
    for (const auto& slot : slots)
        if (InvInstance::IsValid(slot) && slot->ItemID() == itemID) Add(slot);
}

// Takes stacks in slot order until the amount is used up. For 15 units from two stacks of 10, the
// first gets transfer count 0 and leaves 5 to go, and the second gets transfer count 5.
void InvCollection::Transfer(int itemID, InvCollection& fromCollection, int amount) {
    if (!fromCollection.Contains(itemID)) return;
    const auto slots = fromCollection.invInstances;
    for (const auto& slot : slots) {
        if (amount <= 0) break;
        if (!InvInstance::IsValid(slot) || slot->ItemID() != itemID) continue;
        // The part already set aside (a selection's), put back if this collection refuses.
        const int setAside = slot->Count() - slot->GetInventoryDisplayCount();
        if (slot->Count() < amount) {
            slot->SetTransferCount(0);
            amount -= slot->Count();
        } else {
            slot->SetTransferCount(amount);
            amount = 0;
        }
        if (!Add(slot)) slot->SetTransferCount(setAside);
    }
}

// Works on a copy of the slots for the same reason as Transfer. Empty slots may be passed to Add,
// which turns them down without an event.
void InvCollection::TransferAll(InvCollection& fromCollection) {
    const auto slots = fromCollection.invInstances;
    for (const auto& slot : slots)
        Add(slot);
}

void InvCollection::Delete(const InvInstance* instance) {
    const int index = IndexOf(instance);
    if (index < 0) return;
    // Cleared through the slot's own pointer, as the argument is const. Clean then removes the
    // emptied slot or turns it into a gap.
    invInstances[static_cast<std::size_t>(index)]->Clear();
    Clean();
    ResetInventoryBoxes();
}

void InvCollection::Delete(const InvInstance* instance, int amount) {
    const int index = IndexOf(instance);
    if (index < 0) return;
    invInstances[static_cast<std::size_t>(index)]->Clear(amount);
    Clean();
    ResetInventoryBoxes();
}

// Removes units from the front of the list onwards. Taking 15 from stacks of 10 and 10 clears the
// first and takes 5 from the second. For an item that cannot be carried in multiples the amount is
// ignored and one instance goes.
void InvCollection::Delete(int itemID, int amount) {
    const auto inventoryManager = KickStarter::inventoryManager();
    const InvItem* item = inventoryManager ? inventoryManager->GetItem(itemID) : nullptr;
    if (item == nullptr) return;
    for (const auto& slot : GetAllInstances(itemID)) {
        if (!item->canCarryMultiple) {
            slot->Clear();
            break;
        }
        const int held = slot->Count();
        if (held < amount) {
            slot->Clear();
            amount -= held;
            continue;
        }
        slot->Clear(amount);
        break;
    }
    Clean();
    ResetInventoryBoxes();
}

void InvCollection::DeleteAtIndex(int index, int amount) {
    const auto slot = GetInstanceAtIndex(index);
    if (!slot) return;
    slot->Clear(amount);
    Clean();
    ResetInventoryBoxes();
}

void InvCollection::DeleteAllOfType(int itemID) {
    if (!ItemKnown(itemID)) return;
    for (const auto& slot : GetAllInstances(itemID))
        slot->Clear();
    Clean();
    ResetInventoryBoxes();
}

// Drops the collection's pointers without clearing the stacks, so an instance held elsewhere keeps
// its contents.
void InvCollection::DeleteAll() {
    invInstances.clear();
    Clean();
    ResetInventoryBoxes();
}

// Empties the slots rather than the stacks, so another holder of a stack still finds it unchanged.
void InvCollection::DeleteAllInCategory(int categoryID) {
    for (auto& slot : invInstances)
        if (InvInstance::IsValid(slot) && slot->GetInvItem()->binID == categoryID) slot = nullptr;
    Clean();
}

// Uses up either the numbered slots or whichever stacks hold the item. An ingredient that cannot
// be carried in multiples, or is not known, counts as 1 whatever amount the recipe gives.
void InvCollection::DeleteRecipeIngredients(const Recipe& recipe) {
    const auto inventoryManager = KickStarter::inventoryManager();
    for (const Ingredient& ingredient : recipe.ingredients) {
        const InvItem* item = inventoryManager ? inventoryManager->GetItem(ingredient.itemID) : nullptr;
        const int amount = item != nullptr && item->canCarryMultiple ? ingredient.amount : 1;
        if (recipe.useSpecificSlots) {
            // Slot numbers in recipes start at 1, so slot 1 is index 0. An empty or absent slot is
            // passed over.
            if (const auto slot = GetInstanceAtIndex(ingredient.slotNumber - 1))
                slot->SetCount(slot->Count() - amount);
        } else {
            Delete(ingredient.itemID, amount);
        }
    }
    // Cleaning waits until all ingredients are taken, because closing a gap earlier would shift
    // the slots that later slot numbers refer to. The other branch needs none of this, as Delete
    // cleans for itself.
    if (recipe.useSpecificSlots) {
        Clean();
        ResetInventoryBoxes();
    }
}

// Restores the slot rules: no more than maxSlots slots, null for invalid stacks, no empty slots at
// the end, and gaps only where reordering is possible. A, gap, B, invalid becomes A, gap, B in a
// reorderable collection and A, B in another. The steps build on each other: invalid stacks must
// be null before the trimming and erasing can find them.
void InvCollection::Clean() {
    // Stacks past the limit are dropped for good, which is why Insert refuses such places
    // beforehand.
    if (maxSlots > 0 && static_cast<int>(invInstances.size()) > maxSlots)
        invInstances.resize(static_cast<std::size_t>(maxSlots));
    for (auto& slot : invInstances)
        if (slot && !InvInstance::IsValid(slot)) slot = nullptr;
    while (!invInstances.empty() && invInstances.back() == nullptr)
        invInstances.pop_back();
    if (!CanReorder()) std::erase(invInstances, nullptr);
}

std::string InvCollection::GetSaveData() const {
    std::string text;
    // Gaps are passed on as null rather than skipped, so the record can keep the positions of the
    // stacks after them.
    for (const auto& slot : invInstances)
        text += InvInstance::GetSaveData(slot.get());
    if (!text.empty()) text.pop_back();
    return text;
}

// Puts the slots in directly instead of through Insert, so loading sends no add events and applies
// no category limit. For example, "3:10|-1|5:1" reads as 10 of item 3, a gap, and 1 of item 5.
InvCollection InvCollection::LoadData(const std::string& text) {
    InvCollection collection;
    if (text.empty()) return collection;
    for (const std::string& piece : StringUtil::Split(text, "|")) {
        const std::vector<std::string> fields = StringUtil::Split(piece, ":");
        int itemID = 0;
        // A piece without a readable number in front is skipped and the rest is still loaded.
        if (fields.empty() || !StringUtil::TryParseInt(fields[0], itemID)) continue;
        // An ID of -1 stands for an empty slot; other negative IDs are ignored below.
        if (itemID == -1) {
            collection.invInstances.push_back(nullptr);
            continue;
        }
        if (itemID < 0) continue;
        // Gives an empty string for a field the record lacks, so shorter records load as well.
        const auto field = [&fields](std::size_t i) { return i < fields.size() ? fields[i] : std::string(); };
        const int count = StringUtil::ParseInt(field(1), 0);
        collection.invInstances.push_back(
            std::make_shared<InvInstance>(itemID, count, field(2), field(3), field(4)));
    }
    // This new collection has no slot limit, so nothing is cut here. It is not the crafting
    // collection either, so gaps survive only if the reordering setting is on.
    collection.Clean();
    return collection;
}

} // namespace Kel
