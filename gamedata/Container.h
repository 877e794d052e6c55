#pragma once

#include "gamedata/InvCollection.h"
#include "platform/Component.h"

#include <memory>
#include <vector>

namespace Kel {

class InvInstance;
class InvItem;

// A designer entry of a container: an item and how many, or an empty slot (linkedID -1).
class ContainerItem {
public:
    ContainerItem() = default;
    ContainerItem(int itemID, int itemCount, int entryID) : linkedID(itemID), count(itemCount), id(entryID) {}

    int ItemID() const { return linkedID; }
    int Count() const { return count; }
    Kel::InvItem* GetInvItem() const;

    int linkedID = -1;
    int count = 1;
    int id = 0;
};

// A scene object holding its own collection of items.
class Container : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.Container"; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    // The collection built from the designer entries.
    void CreateDefaultInstances();
    // Makes this the container that the container inventory boxes show.
    void Interact();
    std::shared_ptr<InvInstance> Add(int itemID, int amount);
    std::shared_ptr<InvInstance> Add(const std::shared_ptr<InvInstance>& invInstance);
    // Inserts amountOverride of the stack (the whole stack for a negative value) at the slot.
    std::shared_ptr<InvInstance> InsertAt(const std::shared_ptr<InvInstance>& invInstance, int index,
                                          int amountOverride = 0);
    void Remove(int itemID, int amount);
    void Remove(const InvInstance* invInstance);
    void Remove(int itemID);
    void RemoveAll();
    int GetCount(int itemID) const;
    int Count() const;
    int FilledSlots() const;
    bool IsFull() const;
    InvCollection& GetInvCollection() { return invCollection; }
    const InvCollection& GetInvCollection() const { return invCollection; }
    void SetInvCollection(InvCollection collection) { invCollection = std::move(collection); }

    std::vector<ContainerItem> items;
    bool limitToCategory = false;
    std::vector<int> categoryIDs;
    int maxSlots = 0;
    bool swapIfFull = false;

private:
    void Register();

    InvCollection invCollection;
};

} // namespace Kel
