/*
 * Represents a stack of one inventory item at runtime: how many units it holds, which units are
 * set aside to be moved, its own property values and which interactions are switched off. Each
 * constructor settles the item first, because clamping the count, building the defaults and
 * filtering the interactions all read it. The disabled-id sets are the source from which the
 * enabled lists are rebuilt, and the use, combine, cycling and label code reads those lists. Units
 * leave a stack through one closing step that lowers the count, resets the transfer amount and
 * raises the removal event. Saving writes the state as delimited text, which one constructor lays
 * back over the item's defaults.
 */
#include "gamedata/InvInstance.h"

#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/MatchingInvInteractionData.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/CursorManager.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/PlayerMenus.h"
#include "platform/StringUtil.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

using Ostra::StringUtil;

namespace {

// Gives null both when there is no inventory manager and when the lookup yields nothing. An
// instance built on null stays invalid, because IsValid demands an item as well as an id and a
// count.
std::shared_ptr<InvItem> FindItem(int itemID) {
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager ? inventoryManager->GetItemPtr(itemID) : nullptr;
}

void ResetSelectedCursor() {
    if (PlayerCursor* cursor = KickStarter::playerCursor()) cursor->ResetSelectedCursor();
}

void SetNullSelection() {
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->SetNull();
}

void RunList(const std::shared_ptr<ActionListAsset>& list) {
    if (list) KelGame::RunActionListAsset(list.get());
}

// The set iterates in ascending order, so {7, 3} becomes "3#7". An empty set becomes a lone "#",
// which keeps the field from being empty in the save text.
std::string JoinIDs(const std::set<int>& ids) {
    if (ids.empty()) return "#";
    std::string text;
    for (const int id : ids)
        text += StringUtil::IntToString(id) + "#";
    // Drops the separator left after the last id. This needs non-empty text, which the early
    // return for an empty set ensures.
    text.pop_back();
    return text;
}

// Adds to whatever the set already holds and does not clear it. Pieces that do not parse as a
// number are skipped, which is how the "#" written for an empty set loads as no ids.
void LoadIDs(const std::string& data, std::set<int>& ids) {
    for (const std::string& piece : StringUtil::Split(data, "#")) {
        int id = 0;
        if (StringUtil::TryParseInt(piece, id)) ids.insert(id);
    }
}

} // namespace

// The property list, both disabled-id sets, the cursor icon and the matching data are shared
// pointers, so a valid copy shares them with its source: a property changed through one is seen
// through the other. The enabled lists are separate and rebuilt below. The transfer amount and the
// select mode are not carried over.
InvInstance::InvInstance(const InvInstance& invInstance) : std::enable_shared_from_this<InvInstance>() {
    if (IsValid(&invInstance)) {
        itemID = invInstance.itemID;
        invItem = invInstance.invItem;
        cursorIcon = invInstance.cursorIcon;
        matchingInvInteractionData = invInstance.matchingInvInteractionData;
        lastInteractionIndex = invInstance.lastInteractionIndex;
        invVars = invInstance.invVars;
        disabledInteractionIDs = invInstance.disabledInteractionIDs;
        disabledCombineIDs = invInstance.disabledCombineIDs;
        // Has to follow the invItem assignment, since the clamp takes its upper limit from the
        // item.
        SetCount(invInstance.count);
    } else {
        itemID = -1;
        // Written directly, because SetCount would raise -1 to 0.
        count = -1;
        invVars = std::make_shared<std::vector<InvVar>>();
        disabledInteractionIDs = std::make_shared<std::set<int>>();
        disabledCombineIDs = std::make_shared<std::set<int>>();
    }
    ComputeCanBeAnimated();
    // Both record updates dereference the disabled-id sets when there is an item, so they come
    // after the branches that assign those sets.
    UpdateInteractionsRecord();
    UpdateCombineInteractionsRecord();
}

InvInstance::InvInstance(const ContainerItem& containerItem) : itemID(containerItem.linkedID) {
    SetItem(FindItem(itemID));
    SetCount(containerItem.count);
    CommonTail();
}

// The id is kept even if no item is found for it, so validity can't be judged from itemID alone.
// An item that can't be carried in multiples is held to one unit, whatever amount is asked for.
InvInstance::InvInstance(int id, int amount) : itemID(id) {
    SetItem(FindItem(itemID));
    if (invItem && !invItem->canCarryMultiple) amount = 1;
    SetCount(amount);
    CommonTail();
}

InvInstance::InvInstance(const std::string& itemName, int amount) {
    const auto inventoryManager = KickStarter::inventoryManager();
    InvItem* found = inventoryManager ? inventoryManager->GetItem(itemName) : nullptr;
    SetItem(found != nullptr ? found->Handle() : nullptr);
    // The id is taken from the item that was found, and a name without a match gives -1 and an
    // invalid instance.
    itemID = invItem ? invItem->id : -1;
    if (invItem && !invItem->canCarryMultiple) amount = 1;
    SetCount(amount);
    CommonTail();
}

InvInstance::InvInstance(std::shared_ptr<Kel::InvItem> item, int amount) {
    SetItem(std::move(item));
    itemID = invItem ? invItem->id : -1;
    if (invItem && !invItem->canCarryMultiple) amount = 1;
    SetCount(amount);
    CommonTail();
}

// Rebuilds an instance from the fields that GetSaveData writes. The three load calls must come
// after CommonTail, which replaces the property list and both sets with fresh defaults and would
// wipe out anything loaded earlier.
InvInstance::InvInstance(int id, int amount, const std::string& propertyData,
                         const std::string& disabledInteractionData,
                         const std::string& disabledCombineIndices)
    : itemID(id) {
    SetItem(FindItem(itemID));
    if (invItem && !invItem->canCarryMultiple) amount = 1;
    SetCount(amount);
    CommonTail();
    LoadPropertyData(propertyData);
    LoadDisabledInteractionData(disabledInteractionData);
    LoadDisabledCombineData(disabledCombineIndices);
}

InvInstance::~InvInstance() = default;

// Upgrade runs on the item here, before the constructors go on to read its limits, properties and
// interactions.
void InvInstance::SetItem(std::shared_ptr<Kel::InvItem> item) {
    invItem = std::move(item);
    if (invItem) invItem->Upgrade();
}

// Shared last step of the constructors that start from an item rather than from another instance.
// It expects invItem to be set already, and with a null item it still creates the empty property
// list and sets that other methods dereference.
void InvInstance::CommonTail() {
    if (invItem) {
        cursorIcon = std::make_shared<CursorIcon>();
        // The icon is copied into an object of this instance, so changing it does not touch the
        // item's own icon.
        cursorIcon->Copy(invItem->cursorIcon, true);
    }
    lastInteractionIndex = 0;
    GenerateDefaultProperties();
    GenerateDefaultDisabledInteractionIDs();
    GenerateDefaultDisabledCombineIDs();
    ComputeCanBeAnimated();
}

// Copies the item's properties by value, so that stacks built separately from the same item can
// hold different values.
void InvInstance::GenerateDefaultProperties() {
    invVars = std::make_shared<std::vector<InvVar>>();
    if (!invItem) return;
    for (const InvVar& property : invItem->vars)
        invVars->emplace_back(property);
}

// Collects the interactions that start disabled. Under the Single rule, or without an item or
// settings, the set stays empty and the enabled list is not rebuilt here.
void InvInstance::GenerateDefaultDisabledInteractionIDs() {
    disabledInteractionIDs = std::make_shared<std::set<int>>();
    const auto settings = KickStarter::settingsManager();
    if (!invItem || !settings || settings->InventoryInteractionsRule() == InventoryInteractions::Single)
        return;
    for (const InvInteraction& interaction : invItem->interactions)
        if (interaction.disabledOnStart) disabledInteractionIDs->insert(interaction.ID());
    UpdateInteractionsRecord();
}

void InvInstance::GenerateDefaultDisabledCombineIDs() {
    disabledCombineIDs = std::make_shared<std::set<int>>();
    if (!invItem) return;
    for (const InvCombineInteraction& interaction : invItem->combineInteractions)
        if (interaction.disabledOnStart) disabledCombineIDs->insert(interaction.ID());
    UpdateCombineInteractionsRecord();
}

// Rebuilds the list from scratch in the item's own order, which is also the order that interaction
// indices count in. It must run after each change to the disabled set, since the list holds copies
// and does not follow the set by itself.
void InvInstance::UpdateInteractionsRecord() {
    enabledInteractions.clear();
    if (!invItem) return;
    for (const InvInteraction& interaction : invItem->interactions)
        if (!disabledInteractionIDs->contains(interaction.ID())) enabledInteractions.push_back(interaction);
}

void InvInstance::UpdateCombineInteractionsRecord() {
    enabledCombineInteractions.clear();
    if (!invItem) return;
    for (const InvCombineInteraction& interaction : invItem->combineInteractions)
        if (!disabledCombineIDs->contains(interaction.ID()))
            enabledCombineInteractions.push_back(interaction);
}

// The instance's own icon decides first, if it has a texture and is animated. Otherwise an active
// texture on the item is enough.
void InvInstance::ComputeCanBeAnimated() {
    if (!invItem)
        canBeAnimated = false;
    else if (cursorIcon && cursorIcon->texture && cursorIcon->isAnimated)
        canBeAnimated = true;
    else
        canBeAnimated = invItem->activeTex != nullptr;
}

// The guard used throughout before invItem is dereferenced. It accepts a null pointer, and a stack
// emptied to a count of 0 fails it even though its item and id are still set.
bool InvInstance::IsValid(const InvInstance* instance) {
    return instance != nullptr && instance->count >= 1 && instance->itemID >= 0 &&
           instance->invItem != nullptr;
}

void InvInstance::SetCount(int value) {
    count = ClampedCount(value);
}

// For an item carried in multiples with a maxCount of 10, 12 becomes 10 and -3 becomes 0. Other
// items are only kept from going negative; their limit of one unit is applied in constructors. The
// inner max matters because std::clamp is undefined when the upper bound is below the lower one.
int InvInstance::ClampedCount(int value) const {
    if (invItem && invItem->canCarryMultiple) return std::clamp(value, 0, std::max(0, invItem->maxCount));
    return std::max(0, value);
}

// A transfer amount of 0 means no split was chosen, and then the whole stack counts as the amount
// to move.
int InvInstance::TransferCount() const {
    return transferCount > 0 ? transferCount : count;
}

void InvInstance::SetTransferCount(int value) {
    transferCount = std::clamp(value, 0, std::max(0, count));
}

int InvInstance::Capacity() const {
    return invItem ? invItem->maxCount - count : 0;
}

// Reports the item's own mode only when there is something to split: two or more units of an item
// that can be carried in multiples with a maxCount of at least 2. In other cases the stack moves
// as a whole.
ItemStackingMode InvInstance::GetItemStackingMode() const {
    if (invItem && count >= 2 && invItem->canCarryMultiple && invItem->maxCount >= 2)
        return invItem->itemStackingMode;
    return ItemStackingMode::All;
}

// Leaves out the units set aside: a stack of 5 with 2 marked for transfer shows 3.
int InvInstance::GetInventoryDisplayCount() const {
    return transferCount > 0 ? count - transferCount : count;
}

// False when no split is chosen, since TransferCount then falls back to the full count. With 2 of
// 5 units marked it is true.
bool InvInstance::IsPartialTransform() const {
    return TransferCount() != count;
}

bool InvInstance::CanStack() const {
    return GetItemStackingMode() == ItemStackingMode::Stack && count != transferCount;
}

// Give is kept only if the settings allow giving items. Each other case, missing settings
// included, falls back to Use.
void InvInstance::SetSelectItemMode(SelectItemMode mode) {
    const auto settings = KickStarter::settingsManager();
    selectItemMode = mode == SelectItemMode::Give && settings && settings->CanGiveItems()
                         ? SelectItemMode::Give
                         : SelectItemMode::Use;
}

// Returns null when no shared_ptr owns this instance, for example one created on the stack, where
// shared_from_this would throw instead.
std::shared_ptr<InvInstance> InvInstance::Shared() {
    return weak_from_this().lock();
}

// Compares identity, not item: a copy of the selected instance, or another stack of the same item,
// does not count as selected.
bool InvInstance::IsSelected() const {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && inventory->SelectedInstance().get() == this;
}

void InvInstance::Select(SelectItemMode mode) {
    if (!IsValid(this)) return;
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) inventory->SelectItem(Shared(), mode);
}

void InvInstance::Deselect() {
    if (IsSelected()) SetNullSelection();
}

// The pointer leads into the shared property list, so writing through it also changes copies that
// share the list. It is null for an invalid instance, which includes a stack that has been
// emptied.
InvVar* InvInstance::GetProperty(int propertyID) {
    if (!IsValid(this)) return nullptr;
    for (InvVar& property : *invVars)
        if (property.id == propertyID) return &property;
    return nullptr;
}

InvVar* InvInstance::GetProperty(const std::string& propertyName) {
    if (!IsValid(this)) return nullptr;
    for (InvVar& property : *invVars)
        if (property.label == propertyName) return &property;
    return nullptr;
}

// Splits units off into a new instance. With a count of 5 and a transfer amount of 2, the new one
// holds 2 and this one keeps 3. With a transfer amount of 0 all 5 move, and this instance is left
// at 0 and no longer valid.
std::shared_ptr<InvInstance> InvInstance::CreateTransferInstance() {
    // Looked up before the count drops, because GetSource returns null once the stack is empty and
    // the event would lose its collection.
    InvCollection* source = GetSource();
    auto transfer = std::make_shared<InvInstance>(*this);
    if (transferCount >= 1) transfer->count = transferCount;
    EndTransfer(source, transfer->count);
    return transfer;
}

// Takes the same units off as CreateTransferInstance but builds no second instance, for callers
// that need only the number.
int InvInstance::TransferUnits() {
    InvCollection* source = GetSource();
    // What the split-off stack would hold: a copy of an invalid stack counts -1.
    const int units = transferCount >= 1 ? transferCount : IsValid(this) ? ClampedCount(count) : -1;
    EndTransfer(source, units);
    return units;
}

// The caller passes in the source it found before the count changed. Resetting the transfer amount
// matters because a leftover value would make the next transfer a split one.
void InvInstance::EndTransfer(InvCollection* source, int units) {
    count -= units;
    transferCount = 0;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnChangeInventory(source, this, InventoryEventType::Remove, units);
}

void InvInstance::Clear() {
    Clear(count);
}

// Reuses the transfer path and discards the resulting instance, so the removal event is still
// raised. An amount of zero or less leaves the transfer amount at 0, which takes the whole stack.
void InvInstance::Clear(int amount) {
    if (!IsValid(this)) return;
    // Asking for more than the stack holds takes what it holds, so the count never goes below 0.
    transferCount = amount > 0 ? std::min(amount, count) : 0;
    CreateTransferInstance();
}

// Searches the player's collection, then the crafting collection, then the containers, and stops
// at the first that holds this very instance. A copy held by none of them has no source, so
// callers must cope with null.
InvCollection* InvInstance::GetSource() const {
    if (!IsValid(this) || KickStarter::stateHandler() == nullptr) return nullptr;
    if (RuntimeInventory* inventory = KickStarter::runtimeInventory()) {
        if (inventory->PlayerInvCollection().Contains(this)) return &inventory->PlayerInvCollection();
        if (inventory->CraftingInvCollection().Contains(this)) return &inventory->CraftingInvCollection();
    }
    Container* container = GetSourceContainer();
    return container != nullptr ? &container->GetInvCollection() : nullptr;
}

Container* InvInstance::GetSourceContainer() const {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr) return nullptr;
    for (Container* container : stateHandler->Containers())
        if (container->GetInvCollection().Contains(this)) return container;
    return nullptr;
}

// Use is blocked only while dialogue options are showing and neither setting permits it. If the
// settings can't be reached, that state blocks as well.
bool InvInstance::ConversationBlocksUse() const {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr || stateHandler->gameState() != GameState::DialogOptions) return false;
    const auto settings = KickStarter::settingsManager();
    return !settings || !(settings->allowInventoryInteractionsDuringConversations ||
                          settings->allowGameplayDuringConversations);
}

// Does nothing without a look action list, so no event is raised in that case. The event comes
// before the list runs and carries the look cursor's id, or 0 without a cursor manager.
void InvInstance::Examine() {
    if (!IsValid(this) || !invItem->lookActionList) return;
    const auto cursorManager = KickStarter::cursorManager();
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnUseInventory(this, cursorManager ? cursorManager->lookCursor_ID : 0);
    RunList(invItem->lookActionList);
}

// An item with its own use list drops the selection, raises the event and then runs the list.
// Without such a list the item can only become selected, and no use event is raised here.
void InvInstance::Use(bool selectIfUnhandled) {
    if (!IsValid(this) || ConversationBlocksUse()) return;
    if (invItem->useActionList) {
        SetNullSelection();
        if (EventManager* eventManager = KickStarter::eventManager())
            eventManager->Call_OnUseInventory(this, 0);
        RunList(invItem->useActionList);
        return;
    }
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->CanSelectItems(true) && selectIfUnhandled) Select(SelectItemMode::Use);
}

// Tries three outcomes in order: the enabled interaction for this icon, selecting the item to use
// or give it, and finally the cursor's unhandled list. An interaction that has no action list
// counts as not handled and falls through.
void InvInstance::Use(int iconID) {
    if (!IsValid(this) || ConversationBlocksUse()) return;
    EventManager* eventManager = KickStarter::eventManager();
    const auto found = std::find_if(enabledInteractions.begin(), enabledInteractions.end(),
                                    [iconID](const InvInteraction& i) { return i.icon.id == iconID; });
    if (found != enabledInteractions.end() && found->actionList) {
        if (eventManager != nullptr) eventManager->Call_OnUseInventory(this, iconID);
        RunList(found->actionList);
        return;
    }

    const auto settings = KickStarter::settingsManager();
    // Selecting through an icon applies only under the Multiple rule. If both settings name the
    // same icon, Use wins because it is tested first.
    if (settings && settings->InventoryInteractionsRule() == InventoryInteractions::Multiple &&
        settings->CanSelectItems(false)) {
        if (settings->selectInvWithUnhandled && settings->selectInvWithIconID == iconID) {
            Select(SelectItemMode::Use);
            return;
        }
        if (settings->giveInvWithUnhandled && settings->giveInvWithIconID == iconID) {
            Select(SelectItemMode::Give);
            return;
        }
    }

    if (eventManager != nullptr) eventManager->Call_OnUseInventory(this, iconID);
    if (const auto cursorManager = KickStarter::cursorManager())
        if (ActionListAsset* unhandled = cursorManager->GetUnhandledInteraction(iconID))
            KelGame::RunActionListAsset(unhandled);
}

// The interaction runs on a copy, so the copy is what event listeners receive and what Select
// would hand over. Because make_shared owns it, Shared() works on it.
void InvInstance::RunDefaultInteraction() {
    if (enabledInteractions.empty()) return;
    auto copy = std::make_shared<InvInstance>(*this);
    copy->Use(enabledInteractions.front().icon.id);
}

int InvInstance::GetFirstStandardIcon() const {
    return enabledInteractions.empty() ? -1 : enabledInteractions.front().icon.id;
}

// Handles this instance being applied to combineInstance. Two stacks of the same item merge, or a
// selected stack grows its split, unless allowSelfCombining sends them to the ordinary combine
// lookup further down.
void InvInstance::Combine(InvInstance* combineInstance, bool allowSelfCombining) {
    if (!IsValid(this) || !IsValid(combineInstance)) return;
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    EventManager* eventManager = KickStarter::eventManager();
    const bool sameItem = combineInstance == this || combineInstance->invItem == invItem;

    if (sameItem && !allowSelfCombining) {
        if (settings) {
            PlayerInput* input = KickStarter::playerInput();
            const bool notDraggingItem = input == nullptr || input->GetDragState() != DragState::Inventory;
            const bool chooseHotspotFirst =
                settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction;
            if (!(chooseHotspotFirst &&
                  settings->InventoryInteractionsRule() != InventoryInteractions::Single) &&
                settings->InventoryDragDrop()) {
                // With a drag threshold above zero and no inventory drag under way, the separate
                // no-drag setting decides whether the target is examined. Otherwise the ordinary
                // drop setting does.
                const bool look = settings->dragDropThreshold > 0.0f && notDraggingItem
                                      ? settings->inventoryDropLookNoDrag
                                      : settings->inventoryDropLook;
                if (look) combineInstance->Examine();
            } else if (chooseHotspotFirst &&
                       settings->inventoryInteractions == InventoryInteractions::Multiple &&
                       settings->InventoryDragDrop() && settings->dragDropThreshold > 0.0f &&
                       notDraggingItem && settings->inventoryDropLookNoDrag) {
                // Showing the interactions takes the place of merging, so the selection is left
                // alone and no combine event is raised.
                if (inventory != nullptr) inventory->ShowInteractions(Shared());
                return;
            }
        }

        if (combineInstance != this) {
            if (invItem->canCarryMultiple && invItem->maxCount >= 2) {
                // Moves no more than the target has room for. With a maxCount of 10, 6 units here
                // and 7 in the target, the amount is 3, leaving 3 here and 10 there. A full target
                // gives 0 and nothing moves.
                const int amount = std::min(TransferCount(), invItem->maxCount - combineInstance->count);
                if (amount >= 1) {
                    // Must be set before the transfer, which would otherwise take the whole stack
                    // instead of the part that fits.
                    SetTransferCount(amount);
                    const auto moved = CreateTransferInstance();
                    combineInstance->SetCount(combineInstance->count + moved->count);
                }
            }
        } else if (IsSelected() && GetItemStackingMode() == ItemStackingMode::Stack &&
                   count != transferCount) {
            // Applying a selected stack to itself adds one more unit to the split. Returning here
            // keeps the selection, which the lines below would clear.
            AddStack();
            return;
        }
        if (inventory != nullptr) inventory->SetNull();
        if (eventManager != nullptr) eventManager->Call_OnCombineInventory(this, combineInstance);
        ResetSelectedCursor();
        return;
    }

    if (eventManager != nullptr) eventManager->Call_OnCombineInventory(this, combineInstance);
    // Runs the first enabled interaction that names the other item and has an action list, and
    // reports whether one ran. Matches without a list are passed over, so a later match can still
    // be used.
    const auto runDefined = [&](const std::vector<InvCombineInteraction>& interactions, int otherItemID) {
        for (const InvCombineInteraction& interaction : interactions) {
            if (interaction.combineID != otherItemID || !interaction.actionList) continue;
            if (settings && settings->inventoryDisableDefined) SetNullSelection();
            RunList(interaction.actionList);
            return true;
        }
        return false;
    };
    // The target's interactions are searched for this item first. This item's own are searched for
    // the target only when reverse combinations are on, or when cursors are cycled under the
    // Multiple rule.
    if (runDefined(combineInstance->enabledCombineInteractions, itemID)) return;
    if (settings &&
        (settings->reverseInventoryCombinations ||
         (settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot &&
          settings->InventoryInteractionsRule() == InventoryInteractions::Multiple))) {
        if (runDefined(enabledCombineInteractions, combineInstance->itemID)) return;
    }

    if (settings && settings->inventoryDisableUnhandled) SetNullSelection();
    // The item's own fallback list takes precedence over the inventory manager's general one.
    if (invItem->unhandledCombineActionList)
        RunList(invItem->unhandledCombineActionList);
    else if (const auto inventoryManager = KickStarter::inventoryManager())
        RunList(inventoryManager->unhandledCombine);
    ResetSelectedCursor();
}

// Stops at the full count: with 3 units all marked, another call changes nothing and raises no
// event.
void InvInstance::AddStack() {
    const int newCount = std::clamp(transferCount + 1, 0, std::max(0, count));
    if (newCount == transferCount) return;
    transferCount = newCount;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnChangeInventory(nullptr, this, InventoryEventType::Select, -1);
}

// When the last marked unit is taken back from a selected stack, the selection is cleared and the
// method returns without raising its own event.
void InvInstance::RemoveStack() {
    transferCount = std::max(0, transferCount - 1);
    if (transferCount <= 0 && IsSelected()) {
        SetNullSelection();
        return;
    }
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnChangeInventory(nullptr, this, InventoryEventType::Select, -1);
}

// Builds the data on first use, or afresh when rebuild is true. The instance keeps hold of the
// result, so callers shouldn't keep the pointer across a later rebuild. It is null only when there
// is no item and nothing was built before.
MatchingInvInteractionData* InvInstance::GetMatchingInvInteractionData(bool rebuild) {
    if ((rebuild || !matchingInvInteractionData) && invItem)
        matchingInvInteractionData = std::make_shared<MatchingInvInteractionData>(*this);
    return matchingInvInteractionData.get();
}

// Indices run over the enabled interactions first and then the matching inventory ones. With 2 and
// 1 of them the length is 3, so 2 wraps to 0. The item check above is what guarantees that data is
// not null.
int InvInstance::GetNextInteraction(int i) {
    if (!invItem) return i;
    const MatchingInvInteractionData* data = GetMatchingInvInteractionData(true);
    const int length = static_cast<int>(enabledInteractions.size()) + data->NumMatchingInteractions();
    return i + 1 >= length ? 0 : i + 1;
}

int InvInstance::GetPreviousInteraction(int i) {
    if (!invItem) return i;
    const MatchingInvInteractionData* data = GetMatchingInvInteractionData(true);
    const int length = static_cast<int>(enabledInteractions.size()) + data->NumMatchingInteractions();
    // Wraps the other way, so with a length of 3 index 0 leads to 2. With no entries the result is
    // -1.
    return i == 0 ? length - 1 : i - 1;
}

// Translates the current interaction index into the id of the item to combine with, or -1 if it
// points at an ordinary interaction. With 2 enabled interactions, index 1 gives -1, while index 3
// is entry 1 of the matching data. It reads the cached data, so that must be up to date.
int InvInstance::GetActiveInvButtonID() {
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    const MatchingInvInteractionData* data = GetMatchingInvInteractionData(false);
    if (interaction == nullptr || data == nullptr) return -1;
    const int uses = static_cast<int>(enabledInteractions.size());
    const int entry = interaction->InteractionIndex() - uses;
    if (entry < 0 || data->NumMatchingInteractions() == 0) return -1;
    const int combineIndex = data->GetInvInteractionIndex(entry);
    if (combineIndex < 0 || combineIndex >= static_cast<int>(enabledCombineInteractions.size())) return -1;
    return enabledCombineInteractions[static_cast<std::size_t>(combineIndex)].combineID;
}

void InvInstance::RestoreInteraction() {
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings) return;
    // An item already selected must not be replaced by the restored one.
    if (inventory != nullptr && IsValid(inventory->SelectedInstance()) && settings->CanSelectItems(false))
        return;
    if (settings->SelectInteractionMethod() != SelectInteractions::CyclingCursorAndClickingHotspot) return;
    // Refreshes the cache that GetActiveInvButtonID reads below without rebuilding it.
    GetMatchingInvInteractionData(true);
    PlayerInteraction* interaction = KickStarter::playerInteraction();

    if (settings->whenReselectHotspot == WhenReselectHotspot::ResetIcon) {
        lastInteractionIndex = 0;
        if (interaction != nullptr) interaction->SetInteractionIndex(0);
        return;
    }
    // The remembered index has to be put back first, because the active item id is worked out from
    // it.
    if (interaction != nullptr) interaction->SetInteractionIndex(lastInteractionIndex);
    const int activeID = GetActiveInvButtonID();
    if (settings->cycleInventoryCursors) {
        if (activeID >= 0) {
            if (inventory != nullptr) inventory->SelectItemByID(activeID, SelectItemMode::Use);
        } else if (settings->InventoryInteractionsRule() == InventoryInteractions::Multiple) {
            SetNullSelection();
        }
    } else if (activeID >= 0 && interaction != nullptr) {
        // When inventory cursors are not cycled, an index that points at another item is not kept,
        // and -1 leaves no interaction chosen.
        interaction->SetInteractionIndex(-1);
    }
}

std::string InvInstance::GetFullLabel(int languageNumber) {
    if (!IsValid(this) || ConversationBlocksUse()) return "";
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory != nullptr && !inventory->ShowHoverLabel()) return "";
    const auto settings = KickStarter::settingsManager();
    // The selected item shows its bare name, without a prefix that would have it act on itself,
    // unless the settings ask for the interaction in the label.
    if (inventory != nullptr && IsValid(inventory->SelectedInstance()) && IsSelected() &&
        !(settings && settings->ShowHoverInteractionInHotspotLabel()))
        return invItem->GetLabel(languageNumber);
    return KelGame::CombineLanguageString(GetLabelPrefix(languageNumber, -1),
                                          invItem->GetLabel(languageNumber), languageNumber, true);
}

std::string InvInstance::GetLabelPrefix(int languageNumber, int cursorID) {
    PlayerCursor* cursor = KickStarter::playerCursor();
    // A negative id asks for the cursor currently selected.
    if (cursorID < 0) cursorID = cursor != nullptr ? cursor->GetSelectedCursorID() : -1;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const auto cursorManager = KickStarter::cursorManager();
    const auto settings = KickStarter::settingsManager();
    if (!cursorManager) return "";
    // A selected item supplies the prefix ahead of the cursor's own wording. This is tested before
    // addHotspotPrefix, so it applies even when that option is off.
    if (inventory != nullptr && IsValid(inventory->SelectedInstance()) &&
        (cursorManager->inventoryHandling == InventoryHandling::ChangeHotspotLabel ||
         cursorManager->inventoryHandling == InventoryHandling::ChangeCursorAndHotspotLabel))
        return inventory->SelectedInstance()->GetHotspotPrefixLabel(languageNumber, true);
    if (!cursorManager->addHotspotPrefix || !settings) return "";

    switch (settings->interactionMethod) {
    case Kel_InteractionMethod::ChooseInteractionThenHotspot:
    case Kel_InteractionMethod::CustomScript:
        return cursorManager->GetLabelFromID(cursorID, languageNumber);
    case Kel_InteractionMethod::ContextSensitive:
        return "";
    case Kel_InteractionMethod::ChooseHotspotThenInteraction:
        break;
    }
    const SelectInteractions select = settings->SelectInteractionMethod();
    if (select != SelectInteractions::CyclingMenuAndClickingHotspot)
        return cursorManager->GetLabelFromID(cursorID, languageNumber);

    PlayerInteraction* interaction = KickStarter::playerInteraction();
    PlayerMenus* menus = KickStarter::playerMenus();
    if (interaction == nullptr || interaction->InteractionIndex() < 0 || menus == nullptr ||
        !menus->IsInteractionMenuOn())
        return "";
    const std::size_t index = static_cast<std::size_t>(interaction->InteractionIndex());
    if (index < enabledInteractions.size())
        return cursorManager->GetLabelFromID(enabledInteractions[index].icon.id, languageNumber);
    const std::size_t entry = index - enabledInteractions.size();
    if (entry >= enabledCombineInteractions.size() || inventory == nullptr) return "";
    const auto carried = inventory->GetInstance(enabledCombineInteractions[entry].combineID);
    return IsValid(carried) ? carried->GetHotspotPrefixLabel(languageNumber, false) : "";
}

// Picks a pair of phrases to go around the item's name. Give wording comes first, but only if the
// caller allows it; then the item's own override; then the general pair. With "Use", "Key" and
// "on", and lower case allowed, the result is "Use key on".
std::string InvInstance::GetHotspotPrefixLabel(int languageNumber, bool canGive) const {
    if (KickStarter::runtimeInventory() == nullptr) return "";
    const std::string itemLabel = invItem ? invItem->GetLabel(languageNumber) : "";
    const auto cursorManager = KickStarter::cursorManager();

    HotspotPrefix first;
    HotspotPrefix second;
    if (canGive && selectItemMode == SelectItemMode::Give && cursorManager) {
        first = cursorManager->hotspotPrefix3;
        second = cursorManager->hotspotPrefix4;
    } else if (invItem && invItem->overrideUseSyntax) {
        first = invItem->hotspotPrefix1;
        second = invItem->hotspotPrefix2;
    } else if (cursorManager) {
        first = cursorManager->hotspotPrefix1;
        second = cursorManager->hotspotPrefix2;
    }
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    const auto translate = [&](const HotspotPrefix& prefix) {
        return RuntimeLanguages::Translate(prefix.label, prefix.lineID, languageNumber,
                                           Kel_TextType::HotspotPrefix);
    };
    const std::string before = translate(first);
    const std::string after = translate(second);
    const std::string shownLabel =
        invItem && invItem->canBeLowerCase ? StringUtil::ToLower(itemLabel) : itemLabel;

    if (before.empty() && !after.empty()) return after;
    if (!before.empty() && after.empty())
        return KelGame::CombineLanguageString(before, shownLabel, languageNumber, true);
    // A single space as the first phrase means that nothing precedes the name. The name then opens
    // the text, so it keeps its own case instead of the lowered form.
    if (before == " " && !after.empty())
        return KelGame::CombineLanguageString(itemLabel, after, languageNumber, true);
    // For right-to-left languages the parts are joined in reverse order, with the second phrase
    // leading.
    if (languages != nullptr && languages->LanguageReadsRightToLeft(languageNumber))
        return after + " " + shownLabel + " " + before;
    return before + " " + shownLabel + " " + after;
}

// Moves lastInteractionIndex along with the list so that it stays on the same entry. With three
// enabled interactions and index 2, disabling the first shifts the third to place 1, and the index
// drops to 1 with it.
void InvInstance::SetInteractionState(int ID, bool state, bool useCursorID) {
    if (!invItem) return;
    const std::vector<InvInteraction>& all = invItem->interactions;
    if (useCursorID) {
        const auto byIcon =
            std::find_if(all.begin(), all.end(), [ID](const InvInteraction& i) { return i.icon.id == ID; });
        if (byIcon != all.end()) ID = byIcon->ID();
    }
    const auto found =
        std::find_if(all.begin(), all.end(), [ID](const InvInteraction& i) { return i.ID() == ID; });
    const int position = found != all.end() ? static_cast<int>(found - all.begin()) : -1;
    const bool movesCycle = position >= 0 && position <= lastInteractionIndex;
    if (state) {
        // erase and insert report whether the set really changed, so repeating a call with the
        // same state does not shift the index again.
        if (disabledInteractionIDs->erase(ID) > 0 && movesCycle) ++lastInteractionIndex;
    } else if (disabledInteractionIDs->insert(ID).second && movesCycle) {
        --lastInteractionIndex;
    }
    UpdateInteractionsRecord();
}

void InvInstance::SetCombineInteractionState(int ID, bool state, bool useItemID) {
    if (!invItem) return;
    const std::vector<InvCombineInteraction>& all = invItem->combineInteractions;
    if (useItemID) {
        const auto byItem = std::find_if(all.begin(), all.end(),
                                         [ID](const InvCombineInteraction& i) { return i.combineID == ID; });
        if (byItem != all.end()) ID = byItem->ID();
    }
    const auto found =
        std::find_if(all.begin(), all.end(), [ID](const InvCombineInteraction& i) { return i.ID() == ID; });
    // Combine interactions come after the enabled ordinary ones in the cycle, so their position is
    // offset by that number. With 2 enabled, the first combine interaction is at 2.
    const int position = found != all.end() ? static_cast<int>(enabledInteractions.size()) +
                                                  static_cast<int>(found - all.begin())
                                            : -1;
    const bool movesCycle = position >= 0 && position <= lastInteractionIndex;
    if (state) {
        if (disabledCombineIDs->erase(ID) > 0 && movesCycle) ++lastInteractionIndex;
    } else if (disabledCombineIDs->insert(ID).second && movesCycle) {
        --lastInteractionIndex;
    }
    UpdateCombineInteractionsRecord();
}

// Writes id, count, properties, disabled interactions and disabled combines, divided by ":" and
// closed by "|". Item 4 with 2 units, no properties and nothing disabled gives "4:2:#:#:#|".
std::string InvInstance::GetSaveData(const InvInstance* invInstance) {
    if (IsValid(invInstance))
        return StringUtil::IntToString(invInstance->itemID) + ":" +
               StringUtil::IntToString(invInstance->count) + ":" + invInstance->GetPropertySaveData() + ":" +
               invInstance->GetDisabledInteractionData() + ":" + invInstance->GetDisabledCombineData() + "|";
    const auto settings = KickStarter::settingsManager();
    // With reordering on, an empty slot still gets an entry, so the slots after it keep their
    // place. Otherwise it adds nothing to the text.
    return settings && settings->canReorderItems ? "-1:0:_:_:_|" : "";
}

// Joins the properties as "id_value" pieces with "#" between them. A String property adds only its
// separator, so whole numbers 5 and 7 under ids 1 and 3 with a String between them give
// "1_5##3_7".
std::string InvInstance::GetPropertySaveData() const {
    std::string text;
    for (const InvVar& property : *invVars) {
        const std::string prefix = StringUtil::IntToString(property.id) + "_";
        switch (property.type) {
        case VariableType::String:
            break;
        case VariableType::Float:
            text += prefix + StringUtil::FloatToString(property.floatVal);
            break;
        case VariableType::Vector3:
            text += prefix + StringUtil::FloatToString(property.vector3Val.x) + "," +
                    StringUtil::FloatToString(property.vector3Val.y) + "," +
                    StringUtil::FloatToString(property.vector3Val.z);
            break;
        default:
            text += prefix + StringUtil::IntToString(property.val);
            break;
        }
        text += "#";
    }
    if (text.empty()) return "#";
    text.pop_back();
    return text;
}

std::string InvInstance::GetDisabledInteractionData() const {
    return JoinIDs(*disabledInteractionIDs);
}

std::string InvInstance::GetDisabledCombineData() const {
    return JoinIDs(*disabledCombineIDs);
}

void InvInstance::LoadPropertyData(const std::string& data) {
    if (data.empty()) return;
    for (const std::string& piece : StringUtil::Split(data, "#")) {
        const std::vector<std::string> parts = StringUtil::Split(piece, "_");
        int propertyID = 0;
        // A piece must split into exactly an id and a value. This passes over the empty pieces
        // left by String properties and the lone "#" that stands for no properties.
        if (parts.size() != 2 || !StringUtil::TryParseInt(parts[0], propertyID) || propertyID < 0) continue;
        // Only properties the item already defines are filled in. Saved ids without a counterpart
        // are ignored, and properties absent from the text keep their defaults.
        for (InvVar& property : *invVars)
            if (property.id == propertyID) {
                property.LoadData(parts[1]);
                break;
            }
    }
}

void InvInstance::LoadDisabledInteractionData(const std::string& data) {
    if (data.empty()) return;
    LoadIDs(data, *disabledInteractionIDs);
    // The set was filled directly, so the enabled list has to be rebuilt before anything reads it.
    UpdateInteractionsRecord();
}

void InvInstance::LoadDisabledCombineData(const std::string& data) {
    if (data.empty()) return;
    LoadIDs(data, *disabledCombineIDs);
    UpdateCombineInteractionsRecord();
}

} // namespace Kel
