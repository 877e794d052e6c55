/*
 * Keeps the stacks the player carries, the one selected for use and those laid out for crafting,
 * and turns menu clicks, script calls and loaded data into changes to them. Items reach the
 * player's collection from the start items, an add, a craft or a whole collection assigned from
 * outside. Selection runs through SelectItem and SetNull, which update the selected stack, raise
 * the inventory event and reset the inventory boxes. Work for a player who is not the current one
 * goes through the save system, which hands out that player's collection and takes it back after
 * the change. Highlighting is separate state that moves forward each time it is drawn.
 */
#include "gamedata/RuntimeInventory.h"

#include "characters/Player.h"
#include "characters/PlayerTemplate.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/MenuCrafting.h"
#include "menus/MenuInventoryBox.h"
#include "menus/PlayerMenus.h"
#include "persistence/MainData.h"
#include "persistence/SaveSystem.h"
#include "platform/GUI.h"
#include "platform/StringUtil.h"
#include "platform/Texture.h"
#include "platform/Time.h"

#include <algorithm>

namespace Kel {

namespace {

constexpr const char* noInventoryManager =
    "No Inventory Manager found - please use the Kel window to create one.";

void ResetInventoryBoxes() {
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->ResetInventoryBoxes();
}

} // namespace

// The methods below dereference playerInvCollection without a check, so it must never be null.
// This constructor gives it an empty collection, and later assignments replace it with another
// real one.
RuntimeInventory::RuntimeInventory() : playerInvCollection(std::make_shared<InvCollection>()) {}
RuntimeInventory::~RuntimeInventory() = default;

// The lambdas capture a raw this, so each subscription is registered with this as its owner. That
// key is what lets OnDisable take them off again; a subscription added here needs its counterpart
// there.
void RuntimeInventory::OnEnable() {
    EventManager::OnInitialiseScene.Add([this] { OnInitialiseScene(); }, this);
    EventManager::OnInventoryInteract.Add([this](InvItem*, int) { OnInventoryInteract(); }, this);
    EventManager::OnInventoryCombine.Add([this](InvItem*, InvItem*) { OnInventoryInteract(); }, this);
    EventManager::OnUpdatePlayableScreenArea.Add([this] { OnUpdatePlayableScreenArea(); }, this);
    // The count style follows the playable area; take it now for the area the game starts in.
    OnUpdatePlayableScreenArea();
}

void RuntimeInventory::OnDisable() {
    EventManager::OnInitialiseScene.RemoveOwner(this);
    EventManager::OnInventoryInteract.RemoveOwner(this);
    EventManager::OnInventoryCombine.RemoveOwner(this);
    EventManager::OnUpdatePlayableScreenArea.RemoveOwner(this);
}

void RuntimeInventory::OnApplicationQuit() {
    const auto inventoryManager = KickStarter::inventoryManager();
    if (!inventoryManager) return;
    for (const auto& item : inventoryManager->items)
        if (item) item->cursorIcon.ClearCache();
}

// Copies the count style and text effect into fields, so that drawing the count reads the copies.
// Without a cursor manager the previous values stay.
void RuntimeInventory::OnUpdatePlayableScreenArea() {
    const auto cursorManager = KickStarter::cursorManager();
    if (!cursorManager) return;
    countStyle = cursorManager->GetDisplayCountStyle();
    countTextEffects = cursorManager->displayCountTextEffects;
}

// The old selection is dropped first, so its Deselect event goes out while the old collection is
// still in place. Stacks left in the crafting area are discarded here, not returned to the player
// as RemoveRecipes does.
void RuntimeInventory::OnInitPersistentEngine() {
    SetNull();
    showHoverLabel = true;
    hoverInstance = nullptr;
    craftingInvCollection = InvCollection();
    AssignStartingItems();
}

void RuntimeInventory::OnInitialiseScene() {
    const auto settings = KickStarter::settingsManager();
    // A loading scene, or one without scene settings, leaves the selection alone, so an item
    // selected before it is still selected in the scene that follows.
    if ((settings && settings->IsInLoadingScene()) || KickStarter::sceneSettings() == nullptr) return;
    SetNull();
    // SetNull keeps the last selected stack for ReselectLastItem, so forgetting it takes a step of
    // its own.
    lastSelectedInstance = nullptr;
}

void RuntimeInventory::OnInventoryInteract() {
    const auto settings = KickStarter::settingsManager();
    // The cursor is reset only when auto-cycling is on, the interaction is chosen before the
    // hotspot, inventory items have multiple interactions and no item is selected. A selected item
    // keeps the cursor as it is.
    if (!settings || !settings->autoCycleWhenInteract ||
        settings->interactionMethod != Kel_InteractionMethod::ChooseInteractionThenHotspot ||
        settings->InventoryInteractionsRule() != InventoryInteractions::Multiple ||
        InvInstance::IsValid(selectedInstance))
        return;
    if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->ResetSelectedCursor();
}

void RuntimeInventory::AssignStartingItems() {
    if (!KickStarter::inventoryManager()) {
        KelDebug::LogError(noInventoryManager);
        return;
    }
    // -1 asks for the default start items. This happens whatever the player switching setting is;
    // the per-player start items below are an addition to it.
    playerInvCollection = GetItemsOnStart(-1);
    const auto settings = KickStarter::settingsManager();
    SaveSystem* saves = KickStarter::saveSystem();
    if (!settings || settings->playerSwitching != PlayerSwitching::Allow || settings->shareInventory ||
        saves == nullptr)
        return;
    // Each listed player gets a separate start collection, stored through the save system.
    // GetItemsOnStart returns null only when there is no inventory manager, and the check at the
    // top is what makes the dereference valid.
    for (const PlayerTemplate& entry : settings->players)
        saves->AssignItemsToPlayer(*GetItemsOnStart(entry.ID), entry.ID);
}

// Filters the manager's items down to those that the given player starts with. An ID of -1 picks
// items by their default flag, and an ID from 0 up picks those that list it in carryOnStartIDs.
// With a manager present the result may be empty but is not null.
std::shared_ptr<InvCollection> RuntimeInventory::GetItemsOnStart(int playerID) {
    const auto inventoryManager = KickStarter::inventoryManager();
    if (!inventoryManager) {
        KelDebug::LogError(noInventoryManager);
        return nullptr;
    }
    std::vector<std::shared_ptr<InvItem>> startItems;
    for (const auto& item : inventoryManager->items) {
        if (!item || !item->carryOnStart) continue;
        // The count is written to the manager's own item, not to a copy. A single-carry item is
        // forced to 1, whatever was set, while a multiple-carry item with a count of 0 or less is
        // left out.
        if (!item->canCarryMultiple)
            item->count = 1;
        else if (item->count <= 0)
            continue;
        item->Upgrade();
        // For example, an item with carryOnStartIDs {1, 2} and carryOnStartNotDefault set is given
        // to players 1 and 2, but not to the default start. The two conditions cannot both hold,
        // so an item is added once at most.
        const bool forDefault = playerID == -1 && !item->carryOnStartNotDefault;
        const bool forPlayer =
            playerID >= 0 && std::find(item->carryOnStartIDs.begin(), item->carryOnStartIDs.end(),
                                       playerID) != item->carryOnStartIDs.end();
        if (forDefault || forPlayer) startItems.push_back(item);
    }
    return std::make_shared<InvCollection>(startItems);
}

// The single way in for a new selection: ID lookups, reselecting, adds and crafting all end here.
// An invalid stack counts as a request to deselect.
void RuntimeInventory::SelectItem(const std::shared_ptr<InvInstance>& invInstance, SelectItemMode mode) {
    if (!InvInstance::IsValid(invInstance)) {
        SetNull();
        return;
    }
    // This compares the stack, not the item, so another stack of the same item is a new selection.
    // Choosing the selected stack again takes more of it if it can stack, and otherwise puts it
    // away and resets the cursor.
    if (invInstance == selectedInstance) {
        if (invInstance->CanStack()) {
            invInstance->AddStack();
        } else {
            SetNull();
            if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->ResetSelectedCursor();
        }
        return;
    }
    // The mode, both selection fields and the transfer count are set before the event goes out, so
    // that its handlers see the finished selection.
    invInstance->SetSelectItemMode(mode);
    selectedInstance = invInstance;
    lastSelectedInstance = invInstance;
    const ItemStackingMode stacking = invInstance->GetItemStackingMode();
    // With the All stacking mode the transfer count is set to 0; in the other modes a new
    // selection starts at 1, and choosing the stack again goes through AddStack.
    invInstance->SetTransferCount(stacking == ItemStackingMode::All ? 0 : 1);
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnChangeInventory(nullptr, invInstance.get(), InventoryEventType::Select, -1);
    ResetInventoryBoxes();
    if (PlayerInput* input = KickStarter::playerInput()) input->EnforcePreInventoryDragState();
}

void RuntimeInventory::SelectItemByID(int itemID, SelectItemMode mode, bool ignoreInventory) {
    if (itemID == -1) {
        SetNull();
        return;
    }
    const auto inventoryManager = KickStarter::inventoryManager();
    std::shared_ptr<InvInstance> stack;
    // With ignoreInventory the item is looked up in the manager and wrapped in a new stack of one
    // unit, which is selected without being added to the player's collection. Otherwise the first
    // stack carried is used.
    if (ignoreInventory) {
        if (InvItem* item = inventoryManager ? inventoryManager->GetItem(itemID) : nullptr)
            stack = std::make_shared<InvInstance>(item->Handle(), 1);
    } else {
        stack = GetInstance(itemID);
    }
    // Both lookups end here when they find nothing. The previous selection is cleared as well, so
    // a failed request leaves no item selected.
    if (!InvInstance::IsValid(stack)) {
        SetNull();
        KelDebug::LogWarning("Want to select inventory item " +
                             (inventoryManager ? inventoryManager->GetLabel(itemID) : std::string()) +
                             " but player is not carrying it.");
        return;
    }
    SelectItem(stack, mode);
}

// The last stack must still be in the player's collection, since it may have been used up or
// removed after it was deselected. It comes back in the mode it was last selected in.
void RuntimeInventory::ReselectLastItem() {
    if (InvInstance::IsValid(lastSelectedInstance) &&
        playerInvCollection->Contains(lastSelectedInstance.get()))
        SelectItem(lastSelectedInstance, lastSelectedInstance->GetSelectItemMode());
}

void RuntimeInventory::SetNull() {
    // With nothing selected this does nothing at all: no event, no menu reset, and a highlight
    // stays as it is. Callers can therefore use it freely.
    if (!selectedInstance) return;
    // The local copy keeps the stack alive for the event after the field is cleared, so handlers
    // that ask for the selection already find none.
    const auto previous = selectedInstance;
    selectedInstance = nullptr;
    if (InvInstance::IsValid(previous)) {
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnChangeInventory(nullptr, previous.get(), InventoryEventType::Deselect, -1);
    }
    highlightInstance = nullptr;
    ResetInventoryBoxes();
}

// Default, last-selected and container boxes handle their own clicks and decide the result, and
// the menu is recalculated afterwards because its contents may have changed. Hotspot-based boxes
// are worked out below. Other types do nothing and report the click as handled.
bool RuntimeInventory::ProcessInventoryBoxClick(Menu* menu, MenuInventoryBox* inventoryBox, int slot,
                                                MouseState mouseState) {
    if (inventoryBox == nullptr) return false;
    switch (inventoryBox->inventoryBoxType) {
    case Kel_InventoryBoxType::Default:
    case Kel_InventoryBoxType::DisplayLastSelected: {
        const bool handled = inventoryBox->HandleDefaultClick(mouseState, slot);
        if (menu != nullptr) menu->Recalculate();
        return handled;
    }
    case Kel_InventoryBoxType::Container: {
        const bool handled = inventoryBox->ClickContainer(mouseState, slot);
        if (menu != nullptr) menu->Recalculate();
        return handled;
    }
    case Kel_InventoryBoxType::HotspotBased:
        break;
    default:
        return true;
    }

    // Releasing the button, or having no menu, ends here as handled, so the combine or use happens
    // on the other mouse states and not a second time on release.
    if (mouseState == MouseState::LetGo || menu == nullptr) return true;
    // An empty slot offers nothing to combine or use.
    const std::shared_ptr<InvInstance> clicked = inventoryBox->GetInstance(slot);
    // A target item takes precedence over a target hotspot. The mouse click is reset even if the
    // slot was empty.
    if (InvInstance::IsValid(menu->TargetInvInstance())) {
        if (clicked) menu->TargetInvInstance()->Combine(clicked.get(), true);
        if (PlayerInput* input = KickStarter::playerInput()) input->ResetMouseClick();
    } else if (Hotspot* hotspot = menu->TargetHotspot()) {
        if (clicked) {
            // The hotspot was read from the menu in the condition above, before the menu is turned
            // off, and the local pointer is what the interaction uses.
            menu->TurnOff(true);
            if (PlayerInteraction* interaction = KickStarter::playerInteraction())
                interaction->UseInventoryOnHotspot(hotspot, clicked.get(), true);
            if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->ResetSelectedCursor();
        }
    } else {
        KelDebug::LogWarning("Cannot handle inventory click since there is no active Hotspot.");
    }
    return true;
}

// The hover stack is set even when menus are opened by script only; in that case just the opening
// of the interaction menus is skipped.
void RuntimeInventory::ShowInteractions(const std::shared_ptr<InvInstance>& invInstance) {
    hoverInstance = invInstance;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->SeeInteractionsRule() == SeeInteractions::ViaScriptOnly) return;
    if (PlayerMenus* menus = KickStarter::playerMenus())
        menus->SetInteractionMenus(true, nullptr, invInstance);
}

void RuntimeInventory::SetHoverItem(const std::shared_ptr<InvInstance>& invInstance,
                                    const MenuInventoryBox* menuInventoryBox) {
    hoverInstance = invInstance;
    if (menuInventoryBox == nullptr) return;
    // An icon-only box shows the label, except for a container box while an item is selected.
    // Other display types follow the element's own updateHotspotLabelWhenHover setting. Without an
    // element the earlier choice stands.
    if (menuInventoryBox->displayType == ConversationDisplayType::IconOnly)
        showHoverLabel = menuInventoryBox->inventoryBoxType != Kel_InventoryBoxType::Container ||
                         !InvInstance::IsValid(selectedInstance);
    else
        showHoverLabel = menuInventoryBox->updateHotspotLabelWhenHover;
}

void RuntimeInventory::SetHoverItem(const std::shared_ptr<InvInstance>& invInstance,
                                    const MenuCrafting* menuCrafting) {
    hoverInstance = invInstance;
    if (menuCrafting != nullptr)
        showHoverLabel = menuCrafting->displayType == ConversationDisplayType::IconOnly;
}

// A negative ID means the current player. The player object in the scene is asked first, then the
// save system; with neither, every ID counts as current.
bool RuntimeInventory::IsCurrentPlayer(int playerID) const {
    if (playerID < 0) return true;
    if (Player* player = KickStarter::player()) return player->ID() == playerID;
    SaveSystem* saves = KickStarter::saveSystem();
    return saves == nullptr || saves->CurrentPlayerID() == playerID;
}

// With a save system it answers for every ID, the current player's included. Without one only the
// current player's collection is known, and any other ID gives null, which the counting methods
// turn into 0.
std::shared_ptr<InvCollection> RuntimeInventory::CollectionOfPlayer(int playerID) const {
    SaveSystem* saves = KickStarter::saveSystem();
    if (saves != nullptr) return saves->GetItemsFromPlayer(playerID);
    return IsCurrentPlayer(playerID) ? playerInvCollection : nullptr;
}

void RuntimeInventory::Add(int itemID, int amount, bool selectAfter, int playerID, bool addToFront) {
    Add(std::make_shared<InvInstance>(itemID, amount), selectAfter, playerID, addToFront);
}

void RuntimeInventory::Add(const std::shared_ptr<InvInstance>& invInstance, bool selectAfter, int playerID,
                           bool addToFront) {
    if (!InvInstance::IsValid(invInstance)) return;
    SaveSystem* saves = KickStarter::saveSystem();
    // A negative ID, the current player's ID or a missing save system all lead to the live
    // collection. For example, adding for player 2 while player 0 is current goes to player 2
    // through the save system, and selectAfter is then ignored.
    if (playerID >= 0 && saves != nullptr && playerID != saves->CurrentPlayerID()) {
        AddToOtherPlayer(invInstance, playerID, addToFront);
        return;
    }
    const auto placed = addToFront
                            ? playerInvCollection->Insert(invInstance, 0, OccupiedSlotBehaviour::ShiftItems)
                            : playerInvCollection->AddToEnd(invInstance);
    // The stack returned by the collection is selected, not the one passed in, as the two need not
    // be the same. If nothing was placed, the selection does not change.
    if (selectAfter && placed) SelectItem(placed, SelectItemMode::Use);
}

void RuntimeInventory::AddToOtherPlayer(const std::shared_ptr<InvInstance>& invInstance, int playerID,
                                        bool addToFront) {
    SaveSystem* saves = KickStarter::saveSystem();
    if (saves == nullptr) return;
    const auto collection = saves->GetItemsFromPlayer(playerID);
    if (addToFront)
        collection->Insert(invInstance, 0, OccupiedSlotBehaviour::ShiftItems);
    else
        collection->AddToEnd(invInstance);
    // The changed collection has to be handed back, as this call is what records it for the
    // player. The other methods that edit through the save system end the same way.
    saves->AssignItemsToPlayer(*collection, playerID);
}

void RuntimeInventory::AddToOtherPlayer(int itemID, int amount, int playerID, bool addToFront) {
    SaveSystem* saves = KickStarter::saveSystem();
    if (saves == nullptr) return;
    const auto collection = saves->GetItemsFromPlayer(playerID);
    collection->AddStacks(itemID, amount, addToFront ? StackPlacement::Front : StackPlacement::AddToEnd);
    saves->AssignItemsToPlayer(*collection, playerID);
}

// Puts the new item in the slot of the first removeID stack, or at the end if there is none.
// Nothing happens, and the old item stays, if the new item is unknown or already carried.
void RuntimeInventory::Replace(int addID, int removeID, int addAmount) {
    const auto inventoryManager = KickStarter::inventoryManager();
    const InvItem* item = inventoryManager ? inventoryManager->GetItem(addID) : nullptr;
    if (item == nullptr || IsCarryingItem(addID)) return;
    if (!item->canCarryMultiple) addAmount = 1;
    // A stack holds at most maxCount: the units above it follow in further stacks, as an add gives them.
    const int stackLimit = item->maxCount >= 1 ? item->maxCount : addAmount;
    // With maxCount 10 and addAmount 25, the first stack gets 10 units and takes over the slot,
    // and the remaining 15 go through AddStacks. With maxCount below 1 there is no limit, so one
    // stack holds all 25.
    int remainder = addAmount;
    const int first = std::min(remainder, stackLimit);
    remainder -= first;
    auto stack = std::make_shared<InvInstance>(addID, first);
    if (const auto removed = GetInstance(removeID))
        playerInvCollection->Insert(stack, playerInvCollection->IndexOf(removed.get()),
                                    OccupiedSlotBehaviour::Overwrite);
    else
        playerInvCollection->AddToEnd(stack);
    if (remainder > 0) playerInvCollection->AddStacks(addID, remainder, StackPlacement::Add);
}

void RuntimeInventory::Remove(int itemID) {
    playerInvCollection->DeleteAllOfType(itemID);
}

void RuntimeInventory::Remove(const InvInstance* invInstance) {
    playerInvCollection->Delete(invInstance);
}

void RuntimeInventory::Remove(int itemID, int amount) {
    playerInvCollection->Delete(itemID, amount);
}

void RuntimeInventory::Remove(const std::string& itemName, int amount) {
    const auto inventoryManager = KickStarter::inventoryManager();
    const InvItem* item = inventoryManager ? inventoryManager->GetItem(itemName) : nullptr;
    if (item == nullptr) return;
    // An amount below 1 means all units of the item, so 0 removes everything here. The overload
    // taking an ID passes its amount on unchanged instead.
    if (amount >= 1)
        playerInvCollection->Delete(item->id, amount);
    else
        playerInvCollection->DeleteAllOfType(item->id);
}

void RuntimeInventory::RemoveAll() {
    playerInvCollection->DeleteAll();
}

// The current player's items are removed from the live collection, and another player's through
// the save system. The 1 passed below has no effect, because setAmount is false and all units go.
void RuntimeInventory::RemoveFromOtherPlayer(int itemID, int playerID) {
    if (IsCurrentPlayer(playerID))
        playerInvCollection->DeleteAllOfType(itemID);
    else
        RemoveFromOtherPlayer(itemID, 1, false, playerID);
}

void RuntimeInventory::RemoveFromOtherPlayer(int itemID, int amount, int playerID) {
    if (IsCurrentPlayer(playerID))
        playerInvCollection->Delete(itemID, amount);
    else
        RemoveFromOtherPlayer(itemID, amount, true, playerID);
}

void RuntimeInventory::RemoveFromOtherPlayer(int itemID, int amount, bool setAmount, int playerID) {
    SaveSystem* saves = KickStarter::saveSystem();
    if (saves == nullptr) return;
    const auto collection = saves->GetItemsFromPlayer(playerID);
    if (setAmount)
        collection->Delete(itemID, amount);
    else
        collection->DeleteAllOfType(itemID);
    saves->AssignItemsToPlayer(*collection, playerID);
}

// Takes over a whole collection. A pointer obtained earlier from PlayerInvCollectionPtr still
// refers to the old one, and the selected stack is not changed here.
void RuntimeInventory::AssignPlayerInventory(InvCollection invCollection) {
    playerInvCollection = std::make_shared<InvCollection>(std::move(invCollection));
    ResetInventoryBoxes();
}

int RuntimeInventory::GetCount(int itemID) const {
    return playerInvCollection->GetCount(itemID, true);
}

int RuntimeInventory::GetCount(int itemID, int playerID) const {
    const auto collection = CollectionOfPlayer(playerID);
    return collection ? collection->GetCount(itemID, true) : 0;
}

// Adds up the players listed in the settings, so players holding 2 and 3 give 5. With no settings
// or an empty list the total is 0, even if the current player carries the item. The other
// all-player totals work alike.
int RuntimeInventory::GetCountFromAllPlayers(int itemID) const {
    const auto settings = KickStarter::settingsManager();
    int total = 0;
    if (settings)
        for (const PlayerTemplate& entry : settings->players)
            total += GetCount(itemID, entry.ID);
    return total;
}

int RuntimeInventory::GetNumberOfItemsCarried(bool includeMultipleInSameSlot) const {
    return playerInvCollection->GetCount(includeMultipleInSameSlot);
}

int RuntimeInventory::GetNumberOfItemsCarried(int playerID, bool includeMultipleInSameSlot) const {
    const auto collection = CollectionOfPlayer(playerID);
    return collection ? collection->GetCount(includeMultipleInSameSlot) : 0;
}

int RuntimeInventory::GetNumberOfItemsCarriedByAllPlayers(bool includeMultipleInSameSlot) const {
    const auto settings = KickStarter::settingsManager();
    int total = 0;
    if (settings)
        for (const PlayerTemplate& entry : settings->players)
            total += GetNumberOfItemsCarried(entry.ID, includeMultipleInSameSlot);
    return total;
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategory(int categoryID,
                                                        bool includeMultipleInSameSlot) const {
    return playerInvCollection->GetCountInCategory(categoryID, includeMultipleInSameSlot);
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategory(int categoryID, int playerID,
                                                        bool includeMultipleInSameSlot) const {
    const auto collection = CollectionOfPlayer(playerID);
    return collection ? collection->GetCountInCategory(categoryID, includeMultipleInSameSlot) : 0;
}

int RuntimeInventory::GetNumberOfItemsCarriedInCategoryByAllPlayers(int categoryID,
                                                                    bool includeMultipleInSameSlot) const {
    const auto settings = KickStarter::settingsManager();
    int total = 0;
    if (settings)
        for (const PlayerTemplate& entry : settings->players)
            total += GetNumberOfItemsCarriedInCategory(categoryID, entry.ID, includeMultipleInSameSlot);
    return total;
}

std::shared_ptr<InvInstance> RuntimeInventory::GetInstance(int itemID) const {
    return playerInvCollection->GetFirstInstance(itemID);
}

std::shared_ptr<InvInstance> RuntimeInventory::GetInstance(const std::string& itemName) const {
    return playerInvCollection->GetFirstInstance(itemName);
}

std::vector<std::shared_ptr<InvInstance>> RuntimeInventory::GetInstances(int itemID) const {
    return playerInvCollection->GetAllInstances(itemID);
}

std::vector<std::shared_ptr<InvInstance>> RuntimeInventory::GetInstances(const std::string& itemName) const {
    return playerInvCollection->GetAllInstances(itemName);
}

InvItem* RuntimeInventory::GetItem(int itemID) const {
    const auto stack = GetInstance(itemID);
    return stack ? stack->GetInvItem() : nullptr;
}

InvItem* RuntimeInventory::GetItem(const std::string& itemName) const {
    const auto stack = GetInstance(itemName);
    return stack ? stack->GetInvItem() : nullptr;
}

bool RuntimeInventory::IsCarryingItem(int itemID) const {
    return playerInvCollection->Contains(itemID);
}

// Compares by ID, so any stack of the same item counts. The overload taking a stack asks for that
// stack itself.
bool RuntimeInventory::IsCarryingItem(const InvItem* invItem) const {
    return invItem != nullptr && IsCarryingItem(invItem->id);
}

bool RuntimeInventory::IsCarryingItem(const InvInstance* invInstance) const {
    return playerInvCollection->Contains(invInstance);
}

// The stack may have become invalid while the field still points to it, so validity is tested
// before the item is read. The last selected, hover and last clicked getters follow the same rule.
InvItem* RuntimeInventory::SelectedItem() const {
    return InvInstance::IsValid(selectedInstance) ? selectedInstance->GetInvItem() : nullptr;
}

InvItem* RuntimeInventory::LastSelectedItem() const {
    return InvInstance::IsValid(lastSelectedInstance) ? lastSelectedInstance->GetInvItem() : nullptr;
}

InvItem* RuntimeInventory::hoverItem() const {
    return InvInstance::IsValid(hoverInstance) ? hoverInstance->GetInvItem() : nullptr;
}

InvItem* RuntimeInventory::LastClickedItem() const {
    return InvInstance::IsValid(lastClickedInstance) ? lastClickedInstance->GetInvItem() : nullptr;
}

std::vector<InvItem*> RuntimeInventory::localItems() const {
    return playerInvCollection->InvItems();
}

// Recipes are tried in the manager's order, so when the ingredients fit several of them the
// earliest one wins. The manager keeps ownership of the returned recipe.
Recipe* RuntimeInventory::CalculateRecipe() const {
    const auto inventoryManager = KickStarter::inventoryManager();
    if (!inventoryManager) return nullptr;
    for (const auto& recipe : inventoryManager->recipes)
        if (recipe && recipe->CanBeCrafted(craftingInvCollection)) return recipe.get();
    return nullptr;
}

void RuntimeInventory::PerformCrafting(const Recipe& recipe, bool selectAfter) {
    auto result = std::make_shared<InvInstance>(recipe.resultID, 1);
    // Checked before the ingredients go, so that a refused result never costs them.
    if (!playerInvCollection->CanAccept(result.get(), -1, OccupiedSlotBehaviour::ShiftItems)) {
        KelDebug::LogWarning("Cannot craft recipe " + recipe.label +
                             " because its result cannot be added to the player's inventory.");
        return;
    }
    // Ingredients are taken from the crafting area, while the result goes to the player's
    // collection. A craft yields one unit of the result.
    craftingInvCollection.DeleteRecipeIngredients(recipe);
    const auto placed = playerInvCollection->Add(result);
    if (selectAfter && placed) SelectItem(placed, SelectItemMode::Use);
}

void RuntimeInventory::RemoveRecipes() {
    // This is a copy of the list, so the loop stays valid even if adding a stack to the player
    // changes the crafting collection.
    const auto slots = craftingInvCollection.InvInstances();
    for (const auto& slot : slots)
        playerInvCollection->Add(slot);
}

void RuntimeInventory::HighlightItem(int itemID, HighlightType highlightType) {
    HighlightItem(GetInstance(itemID), highlightType);
}

void RuntimeInventory::HighlightItem(const std::shared_ptr<InvInstance>& invInstance,
                                     HighlightType highlightType) {
    // The target is replaced before the validity check, so an invalid stack ends the current
    // highlight, and no event is raised for it.
    highlightInstance = invInstance;
    if (!InvInstance::IsValid(invInstance)) return;
    switch (highlightType) {
    case HighlightType::Enable:
        // Enable and Disable leave pulse where it is, so the fade carries on from the present
        // level: a highlight at 0.4 goes up or down from 0.4 without a jump. The two pulse types
        // start again from 0.
        highlightState = HighlightState::Normal;
        pulseDirection = 1;
        break;
    case HighlightType::Disable:
        highlightState = HighlightState::Normal;
        pulseDirection = -1;
        break;
    case HighlightType::PulseOnce:
        highlightState = HighlightState::Flash;
        pulse = 0.0f;
        pulseDirection = 1;
        break;
    case HighlightType::PulseContinually:
        highlightState = HighlightState::Pulse;
        pulse = 0.0f;
        pulseDirection = 1;
        break;
    }
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnInventoryHighlight(invInstance.get(), highlightType);
}

// State None together with a set stack makes DrawHighlighted show the active texture at once.
// Leaving pulse at 1 lets a later Disable fade down from full strength. Unlike HighlightItem, no
// event is raised.
void RuntimeInventory::HighlightItemOnInstant(int itemID) {
    highlightInstance = GetInstance(itemID);
    highlightState = HighlightState::None;
    pulse = 1.0f;
}

void RuntimeInventory::HighlightItemOffInstant() {
    highlightInstance = nullptr;
    highlightState = HighlightState::None;
    pulse = 0.0f;
}

// Draws the highlight and also moves it forward, so its speed depends on being called once per
// frame. A second call in the same frame would add the frame's time again.
void RuntimeInventory::DrawHighlighted(const Ostra::Rect& rect) {
    if (!InvInstance::IsValid(highlightInstance) || !highlightInstance->GetInvItem()->activeTex) return;
    const InvItem* item = highlightInstance->GetInvItem();
    if (highlightState == HighlightState::None) {
        Ostra::GUI::DrawTexture(rect, item->activeTex);
        return;
    }
    const auto settings = KickStarter::settingsManager();
    const float speed = settings ? settings->inventoryPulseSpeed : 1.0f;
    if (pulseDirection == 0) {
        pulse = 0.0f;
        pulseDirection = 1;
    }
    // The speed is in full fades per second: at 2, going from 0 to 1 takes half a second. The
    // direction is 1 while brightening and -1 while fading.
    pulse += speed * Ostra::Time::deltaTime() * static_cast<float>(pulseDirection);
    // At the top the direction turns. A Normal highlight stops here and stays lit: 0.99 plus 0.02
    // is clamped to 1 and the state becomes None. Flash and Pulse go on and start to fade.
    if (pulse > 1.0f) {
        pulse = 1.0f;
        pulseDirection = -1;
        if (highlightState == HighlightState::Normal) {
            highlightState = HighlightState::None;
            Ostra::GUI::DrawTexture(rect, item->activeTex);
            return;
        }
    } else if (pulse < 0.0f) {
        // At the bottom only Pulse turns round and goes on. A finished Flash or Disable draws the
        // plain texture and lets go of the stack, since state None with a stack still set would
        // show it fully lit.
        pulse = 0.0f;
        pulseDirection = 1;
        if (highlightState != HighlightState::Pulse) {
            highlightState = HighlightState::None;
            Ostra::GUI::DrawTexture(rect, item->tex);
            highlightInstance = nullptr;
            return;
        }
    }
    // The GUI colour is shared, so it is put back after the faded active texture is drawn. The
    // plain texture over it, and whatever is drawn later, then keep their own opacity.
    const Ostra::Color original = Ostra::GUI::color();
    Ostra::Color faded = original;
    faded.a = pulse;
    Ostra::GUI::SetColor(faded);
    Ostra::GUI::DrawTexture(rect, item->activeTex);
    Ostra::GUI::SetColor(original);
    Ostra::GUI::DrawTexture(rect, item->tex);
}

// The player's collection must already be loaded, because the selected ID is looked up in it. An
// ID that is not carried leaves nothing selected and logs a warning. Stacks in the crafting area
// are added to that same collection.
void RuntimeInventory::LoadMainData(const MainData& mainData) {
    if (mainData.selectedInventoryID < 0)
        SetNull();
    else
        SelectItemByID(mainData.selectedInventoryID,
                       mainData.isGivingItem ? SelectItemMode::Give : SelectItemMode::Use);
    RemoveRecipes();
}

void RuntimeInventory::DrawSelectedInventoryCount() {
    const auto cursorManager = KickStarter::cursorManager();
    PlayerInput* input = KickStarter::playerInput();
    // A displayCountSize of 0 or less turns the count off.
    if (!cursorManager || cursorManager->displayCountSize <= 0.0f || input == nullptr ||
        !InvInstance::IsValid(selectedInstance))
        return;
    const std::string text = GetInventoryCountText();
    if (text.empty()) return;
    const Ostra::Rect rect = KelGame::GUIBox(input->GetMousePosition(), cursorManager->inventoryCursorSize);
    if (countTextEffects == TextEffects::None)
        Ostra::GUI::Label(rect, text, countStyle);
    else
        KelGame::DrawTextEffect(rect, text, countStyle, Ostra::Color::black(), countStyle.normal.textColor,
                                2.0f, countTextEffects);
}

// A count shows only from 2 up, so one unit gives an empty string and nothing is drawn. An
// override can change the text, or return an empty one to hide it.
std::string RuntimeInventory::GetInventoryCountText() const {
    if (InvInstance::IsValid(selectedInstance) && selectedInstance->TransferCount() > 1)
        return Ostra::StringUtil::IntToString(selectedInstance->TransferCount());
    return "";
}

bool RuntimeInventory::CanTransferContainerItemsToInventory(Container*,
                                                            const InvInstance* invInstance) const {
    return InvInstance::IsValid(invInstance);
}

std::vector<std::shared_ptr<InvInstance>>&
RuntimeInventory::RemoveEmptySlots(std::vector<std::shared_ptr<InvInstance>>& list) {
    // Gaps between stacks stay, so the remaining stacks keep their slots: [A, empty, B, empty]
    // becomes [A, empty, B]. The caller's list is changed in place and returned.
    while (!list.empty() && !InvInstance::IsValid(list.back()))
        list.pop_back();
    return list;
}

std::vector<std::shared_ptr<InvInstance>>&
RuntimeInventory::ReorderItems(std::vector<std::shared_ptr<InvInstance>>& list) {
    const auto settings = KickStarter::settingsManager();
    // When reordering is off, or there is no settings manager, gaps are closed: [A, empty, B]
    // becomes [A, B], in the same order. When it is on, the list is left as it is, since a gap may
    // be the player's own arrangement.
    if (!settings || !settings->canReorderItems)
        std::erase_if(list,
                      [](const std::shared_ptr<InvInstance>& slot) { return !InvInstance::IsValid(slot); });
    return list;
}

} // namespace Kel
