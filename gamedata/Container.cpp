/*
 * Wraps an InvCollection as a scene component. Waking builds the collection from the container
 * itself, enabling and starting register it with the state handler, and disabling unregisters it.
 * Item changes and counts are all forwarded to the collection, and Interact makes the container
 * the player input's active one.
 */
#include "gamedata/Container.h"

#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InventoryManager.h"
#include "interaction/PlayerInput.h"
#include "platform/SceneObject.h"
#include "runtime/StateHandler.h"

namespace Kel {

// The item is looked up by ID on every call, and the result is null when there is no inventory
// manager.
InvItem* ContainerItem::GetInvItem() const {
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager ? inventoryManager->GetItem(linkedID) : nullptr;
}

void Container::Awake() {
    CreateDefaultInstances();
}

void Container::OnEnable() {
    Register();
}

void Container::Start() {
    // OnEnable has already tried to register; this second attempt covers a state handler that was
    // not available then.
    Register();
}

void Container::OnDisable() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Unregister(this);
}

void Container::Register() {
    if (StateHandler* stateHandler = KickStarter::stateHandler()) stateHandler->Register(this);
}

void Container::CreateDefaultInstances() {
    // The whole collection is replaced, so calling this again discards items added since.
    invCollection = InvCollection(*this);
}

void Container::Interact() {
    if (!sceneObject().activeInHierarchy()) {
        KelDebug::LogWarning("Cannot open the Container " + name() + " because its SceneObject is disabled",
                             this);
        return;
    }
    if (PlayerInput* input = KickStarter::playerInput()) input->activeContainer = this;
}

std::shared_ptr<InvInstance> Container::Add(int itemID, int amount) {
    return invCollection.Add(std::make_shared<InvInstance>(itemID, amount));
}

std::shared_ptr<InvInstance> Container::Add(const std::shared_ptr<InvInstance>& invInstance) {
    return invCollection.Add(invInstance);
}

std::shared_ptr<InvInstance> Container::InsertAt(const std::shared_ptr<InvInstance>& invInstance, int index,
                                                 int amountOverride) {
    if (!InvInstance::IsValid(invInstance)) return nullptr;
    // Insert is given no amount, so the count must be set on the caller's stack first. An override
    // of 2 stays 2, while any negative value becomes 0, the same as the default.
    invInstance->SetTransferCount(amountOverride < 0 ? 0 : amountOverride);
    return invCollection.Insert(invInstance, index, OccupiedSlotBehaviour::ShiftItems);
}

void Container::Remove(int itemID, int amount) {
    invCollection.Delete(itemID, amount);
}

void Container::Remove(const InvInstance* invInstance) {
    invCollection.Delete(invInstance);
}

void Container::Remove(int itemID) {
    invCollection.DeleteAllOfType(itemID);
}

void Container::RemoveAll() {
    invCollection.DeleteAll();
}

int Container::GetCount(int itemID) const {
    return invCollection.GetCount(itemID, true);
}

// Passing true counts the items, whereas FilledSlots passes false to count the slots they occupy.
int Container::Count() const {
    return invCollection.GetCount(true);
}

int Container::FilledSlots() const {
    return invCollection.GetCount(false);
}

bool Container::IsFull() const {
    // A limit of zero or less means no limit. With maxSlots 10, the container is full once ten
    // slots are filled.
    return maxSlots > 0 && FilledSlots() >= maxSlots;
}

} // namespace Kel
