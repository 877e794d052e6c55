/*
 * Shows carried items, a container's items, items fit for a hotspot, documents or objectives in
 * scrolling slots, and decides what a click on an item does. RecalculateSize takes a snapshot:
 * invInstances for items, labels and textures for the other two kinds. PreDisplay then writes each
 * slot's text, which Display draws. List positions are offset plus slot throughout. ProcessClick
 * passes item clicks to RuntimeInventory, while HandleDefaultClick and ClickContainer hold the
 * rules for selecting, combining and moving stacks. Changes to the inventory reach invInstances
 * with the next RecalculateSize.
 */
#include "menus/MenuInventoryBox.h"

#include "actionlists/ActionListAsset.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/Document.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/MatchingInvInteractionData.h"
#include "gamedata/ObjectiveInstance.h"
#include "gamedata/RuntimeDocuments.h"
#include "gamedata/RuntimeInventory.h"
#include "gamedata/RuntimeObjectives.h"
#include "interaction/CursorManager.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInput.h"
#include "interaction/PlayerInteraction.h"
#include "menus/ItemSlotText.h"
#include "menus/Menu.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"

#include <algorithm>

namespace Kel {

namespace {

// With no state handler the state is Normal, so neither the cutscene test nor the conversation
// test stops a click.
GameState CurrentState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

// True only when the entry exists and holds a usable stack. Lists may contain null entries as
// padding, so a position within the list is not enough to dereference it.
bool IsValidEntry(const std::vector<std::shared_ptr<InvInstance>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) &&
           InvInstance::IsValid(list[static_cast<std::size_t>(index)]);
}

bool Contains(const std::vector<int>& ids, int id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// The event handlers capture this, so they have to be gone before the box is.
MenuInventoryBox::~MenuInventoryBox() {
    UnsubscribeFromContainerEvents();
}

void MenuInventoryBox::Declare() {
    uiSlots.clear();
    uiPointerState = UIPointerState::PointerClick;
    textEffects = TextEffects::None;
    anchor = Ostra::TextAnchor::MiddleCenter;
    outlineSize = 2.0f;
    inventoryBoxType = Kel_InventoryBoxType::Default;
    actionListOnClick = nullptr;
    maxSlots = 10;
    limitToCategory = false;
    limitToDefinedInteractions = true;
    categoryID = -1;
    categoryIDs.clear();
    linkUIGraphic = LinkUIGraphic::ImageComponent;
    preventInteractions = false;
    preventSelection = false;
    limitMaxScroll = true;
    highlightEmptySlots = false;
    updateHotspotLabelWhenHover = false;
    hoverSoundOverEmptySlots = true;
    invInstances.clear();
    containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    displayType = ConversationDisplayType::IconOnly;
    uiHideStyle = UIHideStyle::DisableObject;
    autoOpenDocument = true;
    emptySlotTexture = nullptr;
    inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    objectiveDisplayType = ObjectiveDisplayType::All;
    isClickable = true;
    // There are no slots until RecalculateSize has seen a list, unlike the elements that start
    // with one.
    numSlots = 0;
    SetSize(Ostra::Vector2(6.0f, 10.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuInventoryBox::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuInventoryBox>();
    copy->Declare();
    copy->CopyInventoryBox(*this, ignoreOstraUI);
    return copy;
}

void MenuInventoryBox::CopyInventoryBox(const MenuInventoryBox& box, bool ignoreOstraUI) {
    CopyUISlots(box, ignoreOstraUI);
    uiPointerState = box.uiPointerState;
    textEffects = box.textEffects;
    anchor = box.anchor;
    outlineSize = box.outlineSize;
    inventoryBoxType = box.inventoryBoxType;
    actionListOnClick = box.actionListOnClick;
    maxSlots = box.maxSlots;
    limitToCategory = box.limitToCategory;
    limitToDefinedInteractions = box.limitToDefinedInteractions;
    categoryID = box.categoryID;
    categoryIDs = box.categoryIDs;
    linkUIGraphic = box.linkUIGraphic;
    preventInteractions = box.preventInteractions;
    preventSelection = box.preventSelection;
    limitMaxScroll = box.limitMaxScroll;
    highlightEmptySlots = box.highlightEmptySlots;
    updateHotspotLabelWhenHover = box.updateHotspotLabelWhenHover;
    hoverSoundOverEmptySlots = box.hoverSoundOverEmptySlots;
    containerSelectMode = box.containerSelectMode;
    displayType = box.displayType;
    uiHideStyle = box.uiHideStyle;
    autoOpenDocument = box.autoOpenDocument;
    emptySlotTexture = box.emptySlotTexture;
    inventoryItemCountDisplay = box.inventoryItemCountDisplay;
    objectiveDisplayType = box.objectiveDisplayType;
    Copy(box);
    // Moves the older single category into the list: with categoryID 3 and an empty categoryIDs
    // the copy ends with {3} and -1. The -1 keeps a copy of the copy from adding it again. This
    // has to come before GetItemList below, which filters by categoryIDs alone.
    if (limitToCategory && categoryID >= 0) {
        categoryIDs.push_back(categoryID);
        categoryID = -1;
        KelDebug::Log("The inventory box element '" + title +
                      "' has been upgraded - please view it in the Menu Manager and Save.");
    }
    // The stacks are looked up anew rather than copied, so the copy starts from what the inventory
    // holds now.
    invInstances = GetItemList(true);
    // Only a single-slot box of an interaction menu answers a button of its own.
    if (!(inventoryBoxType == Kel_InventoryBoxType::HotspotBased && maxSlots == 1))
        alternativeInputButton.clear();
}

// Kinds and rules

bool MenuInventoryBox::IsDocumentsOrObjectives() const {
    return inventoryBoxType == Kel_InventoryBoxType::CollectedDocuments ||
           inventoryBoxType == Kel_InventoryBoxType::Objectives;
}

bool MenuInventoryBox::IsDefaultOrContainer() const {
    return inventoryBoxType == Kel_InventoryBoxType::Default ||
           inventoryBoxType == Kel_InventoryBoxType::Container;
}

// The prevent flags bind just the Default and Container kinds. A flag left set on another kind has
// no effect; AllowSelection follows the same rule.
bool MenuInventoryBox::AllowInteractions() const {
    return !(IsDefaultOrContainer() && preventInteractions);
}

bool MenuInventoryBox::AllowSelection() const {
    return !(IsDefaultOrContainer() && preventSelection);
}

// When clicks on a hotspot cycle through its interactions and items, a HotspotBased box must list
// exactly the items on offer. This overrides limitToDefinedInteractions and switches the category
// filter off.
bool MenuInventoryBox::ForceLimitByReference() const {
    const auto settings = KickStarter::settingsManager();
    return settings && settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
           settings->cycleInventoryCursors &&
           (settings->selectInteractions == SelectInteractions::CyclingMenuAndClickingHotspot ||
            settings->selectInteractions == SelectInteractions::CyclingCursorAndClickingHotspot);
}

// Tells whether the kind allows a category filter; limitToCategory and categoryIDs still decide
// whether one applies. Documents are included although GetItemList gives none for them, as
// CollectedDocumentIDs does their filtering.
bool MenuInventoryBox::CanBeLimitedByCategory() const {
    switch (inventoryBoxType) {
    case Kel_InventoryBoxType::Default:
    case Kel_InventoryBoxType::CustomScript:
    case Kel_InventoryBoxType::DisplaySelected:
    case Kel_InventoryBoxType::DisplayLastSelected:
    case Kel_InventoryBoxType::CollectedDocuments:
        return true;
    case Kel_InventoryBoxType::HotspotBased:
        return !ForceLimitByReference();
    default:
        return false;
    }
}

Container* MenuInventoryBox::OverrideContainer() const {
    return overrideContainer.Get();
}

void MenuInventoryBox::SetOverrideContainer(Container* container) {
    // Setting the same container again returns early, which spares a reset of the inventory boxes.
    if (overrideContainer.Get() == container) return;
    overrideContainer = container;
    PlayerMenus::ResetInventoryBoxes();
}

// The lists

InvCollection* MenuInventoryBox::ShownContainerCollection() const {
    if (Container* container = overrideContainer.Get()) return &container->GetInvCollection();
    const PlayerInput* input = KickStarter::playerInput();
    if (Container* open = input != nullptr ? input->activeContainer.Get() : nullptr)
        return &open->GetInvCollection();
    if (Container* closing = pendingCloseContainer.Get()) return &closing->GetInvCollection();
    return nullptr;
}

// Collects the stacks of the box's kind from their live source, then pads and, if doLimit is set,
// filters them. The unfiltered form is what HandleDefaultClick needs to translate a position in
// the filtered list back to the inventory. Documents and objectives give an empty list.
std::vector<std::shared_ptr<InvInstance>> MenuInventoryBox::GetItemList(bool doLimit) const {
    std::vector<std::shared_ptr<InvInstance>> list;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const auto settings = KickStarter::settingsManager();
    switch (inventoryBoxType) {
    case Kel_InventoryBoxType::Default:
        if (inventory != nullptr) list = inventory->PlayerInvCollection().InvInstances();
        break;
    case Kel_InventoryBoxType::CustomScript:
        // Without an override container a scripted box shows the player's own items.
        if (Container* container = overrideContainer.Get())
            list = container->GetInvCollection().InvInstances();
        else if (inventory != nullptr)
            list = inventory->PlayerInvCollection().InvInstances();
        break;
    case Kel_InventoryBoxType::DisplaySelected:
        if (inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance()))
            list.push_back(inventory->SelectedInstance());
        break;
    case Kel_InventoryBoxType::DisplayLastSelected:
        // The last selected stack may have been used up or moved since, so it is listed only while
        // the player still carries it.
        if (inventory != nullptr && InvInstance::IsValid(inventory->LastSelectedInstance()) &&
            inventory->PlayerInvCollection().Contains(inventory->LastSelectedInstance().get()))
            list.push_back(inventory->LastSelectedInstance());
        break;
    case Kel_InventoryBoxType::Container:
        if (const InvCollection* collection = ShownContainerCollection()) list = collection->InvInstances();
        break;
    case Kel_InventoryBoxType::HotspotBased: {
        const Menu* menu = ParentMenu();
        const bool multiple =
            settings && settings->InventoryInteractionsRule() == InventoryInteractions::Multiple;
        // The menu's item counts as the target only when items can have several interactions;
        // otherwise the hotspot decides.
        const std::shared_ptr<InvInstance> forStack =
            menu != nullptr && multiple && InvInstance::IsValid(menu->TargetInvInstance())
                ? menu->TargetInvInstance()
                : nullptr;
        if (!limitToDefinedInteractions && !ForceLimitByReference()) {
            if (inventory == nullptr) break;
            for (const auto& stack : inventory->PlayerInvCollection().InvInstances()) {
                if (!InvInstance::IsValid(stack)) continue;
                // The item the menu was opened for is left out of its own list, unless one of its
                // combine interactions names its own ID.
                if (stack == forStack) {
                    const auto& combines = stack->CombineInteractions();
                    const bool withItself =
                        std::any_of(combines.begin(), combines.end(), [&](const auto& combine) {
                            return combine.combineID == stack->ItemID();
                        });
                    if (!withItself) continue;
                }
                list.push_back(stack);
            }
            break;
        }
        MatchingInvInteractionData* data = nullptr;
        // An item target takes precedence over a hotspot. With neither there is no matching data,
        // and the list stays empty.
        if (forStack)
            data = forStack->GetMatchingInvInteractionData(false);
        else if (Hotspot* hotspot = menu != nullptr ? menu->TargetHotspot() : nullptr)
            data = hotspot->GetMatchingInvInteractionData(false);
        if (data != nullptr) list = data->invInstances;
        break;
    }
    case Kel_InventoryBoxType::CollectedDocuments:
    case Kel_InventoryBoxType::Objectives:
        break;
    }

    // Whole pages, so that the last page scrolls as far as the others.
    const bool pads = inventoryBoxType != Kel_InventoryBoxType::DisplaySelected &&
                      inventoryBoxType != Kel_InventoryBoxType::DisplayLastSelected && !limitMaxScroll &&
                      maxSlots > 0;
    // With maxSlots 4, six stacks become eight entries, the last two null. An empty list stays
    // empty, and pads requires a positive maxSlots, which also keeps the remainder from dividing
    // by zero. Readers of the list must therefore expect null entries.
    if (pads && !list.empty())
        while (list.size() % static_cast<std::size_t>(maxSlots) != 0)
            list.push_back(nullptr);

    // Only the filtered list is wanted here, so the index passed does not matter.
    if (doLimit && CanBeLimitedByCategory()) return LimitByCategory(list, 0).LimitedInvInstances;
    return list;
}

// Filters by category and counts in Offset how many entries were dropped up to index, so that
// index plus Offset leads back to the unfiltered list. Take x, a, x, b with x filtered out and
// index 1: the first x goes at position 0, the second at position 1, Offset is 2, and entry 1 of
// the result, b, was entry 3.
LimitedItemList MenuInventoryBox::LimitByCategory(const std::vector<std::shared_ptr<InvInstance>>& list,
                                                  int index) const {
    LimitedItemList result;
    result.LimitedInvInstances = list;
    if (!limitToCategory || categoryIDs.empty()) return result;
    std::vector<std::shared_ptr<InvInstance>>& limited = result.LimitedInvInstances;
    for (std::size_t i = 0; i < limited.size();) {
        const auto& stack = limited[i];
        // An entry without a valid stack has no item to ask for a category, so it passes here and
        // is left to RemoveEmptySlots.
        if (InvInstance::IsValid(stack) && !Contains(categoryIDs, stack->GetInvItem()->binID)) {
            limited.erase(limited.begin() + static_cast<std::ptrdiff_t>(i));
            // The position is the one in the shrinking list, because erasing moves the next entry
            // to i. That is why i stays put after an erase.
            if (static_cast<int>(i) <= index) ++result.Offset;
            continue;
        }
        ++i;
    }
    RuntimeInventory::RemoveEmptySlots(limited);
    const bool pads = inventoryBoxType != Kel_InventoryBoxType::DisplaySelected &&
                      inventoryBoxType != Kel_InventoryBoxType::DisplayLastSelected && !limitMaxScroll &&
                      maxSlots > 0;
    // Padding is done again, because the filtered list has its own length: if three stacks remain
    // with maxSlots 4, one null is added.
    if (pads && !limited.empty())
        while (limited.size() % static_cast<std::size_t>(maxSlots) != 0)
            limited.push_back(nullptr);
    return result;
}

// Passing nullopt asks for documents of any category. With the filter on, categoryIDs goes along
// as it is, even when empty, whereas LimitByCategory takes an empty list as no filter.
std::vector<int> MenuInventoryBox::CollectedDocumentIDs() const {
    const RuntimeDocuments* documents = KickStarter::runtimeDocuments();
    if (documents == nullptr) return {};
    return documents->GetCollectedDocumentIDs(limitToCategory ? std::optional<std::vector<int>>(categoryIDs)
                                                              : std::nullopt);
}

// Asked anew on each call, so the box holds no objective pointers between calls.
std::vector<ObjectiveInstance*> MenuInventoryBox::ListedObjectives() const {
    const RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
    return objectives != nullptr ? objectives->GetObjectives(objectiveDisplayType)
                                 : std::vector<ObjectiveInstance*>();
}

// Counts the live source rather than the snapshot. For items the padding is included, so the
// offset may go as far as the last whole page.
int MenuInventoryBox::MaxSlotsForOffset() const {
    if (inventoryBoxType == Kel_InventoryBoxType::Objectives)
        return static_cast<int>(ListedObjectives().size());
    if (inventoryBoxType == Kel_InventoryBoxType::CollectedDocuments)
        return static_cast<int>(CollectedDocumentIDs().size());
    return static_cast<int>(GetItemList(true).size());
}

// Entries

std::shared_ptr<InvInstance> MenuInventoryBox::GetInstance(int slot) const {
    const int index = offset + slot;
    return IsValidEntry(invInstances, index) ? invInstances[static_cast<std::size_t>(index)] : nullptr;
}

InvItem* MenuInventoryBox::GetItem(int slot) const {
    const std::shared_ptr<InvInstance> stack = GetInstance(slot);
    return stack ? stack->GetInvItem() : nullptr;
}

// The slot is relative to the scroll position and may lie out of view: entry 1 with an offset of 4
// gives -3. Only nullopt means that the item is not listed. Of several stacks of the item, the
// first is found.
std::optional<int> MenuInventoryBox::GetItemSlot(int itemID) const {
    for (std::size_t i = 0; i < invInstances.size(); ++i)
        if (InvInstance::IsValid(invInstances[i]) && invInstances[i]->ItemID() == itemID)
            return static_cast<int>(i) - offset;
    return std::nullopt;
}

// Looks for this very stack, so two stacks of the same item can be told apart.
std::optional<int> MenuInventoryBox::GetItemSlot(const InvInstance* stack) const {
    for (std::size_t i = 0; i < invInstances.size(); ++i)
        if (InvInstance::IsValid(invInstances[i]) && invInstances[i].get() == stack)
            return static_cast<int>(i) - offset;
    return std::nullopt;
}

Ostra::UI::Button* MenuInventoryBox::GetUIButtonWithItem(int itemID) const {
    const std::optional<int> slot = GetItemSlot(itemID);
    // An item scrolled out of view gives a negative slot or one past the buttons, and so has no
    // button.
    if (!slot || *slot < 0 || *slot >= static_cast<int>(uiSlots.size())) return nullptr;
    return uiSlots[static_cast<std::size_t>(*slot)].uiButton.Get();
}

// Looks the document up in the current collection, not in the labels drawn, so a document
// collected since the last recalculation can shift the entries.
Document* MenuInventoryBox::GetDocument(int slot) const {
    const std::vector<int> ids = CollectedDocumentIDs();
    const int index = offset + slot;
    if (index < 0 || index >= static_cast<int>(ids.size())) return nullptr;
    const auto inventoryManager = KickStarter::inventoryManager();
    return inventoryManager ? inventoryManager->GetDocument(ids[static_cast<std::size_t>(index)]) : nullptr;
}

ObjectiveInstance* MenuInventoryBox::GetObjective(int slot) const {
    const std::vector<ObjectiveInstance*> objectives = ListedObjectives();
    const int index = offset + slot;
    if (index < 0 || index >= static_cast<int>(objectives.size())) return nullptr;
    return objectives[static_cast<std::size_t>(index)];
}

// The index is a position in the list, with the offset already added. The stack itself is
// compared, not its item, so another stack of the same item does not count as selected.
bool MenuInventoryBox::ItemIsSelected(int index) const {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !InvInstance::IsValid(inventory->SelectedInstance())) return false;
    if (!IsValidEntry(invInstances, index) ||
        invInstances[static_cast<std::size_t>(index)] != inventory->SelectedInstance())
        return false;
    return ItemSlotText::SelectionShows();
}

// Selection goes before hovering: a selected stack takes the graphic its display setting asks for,
// and the hover graphic is considered for the others. The result may be null when the item lacks
// that graphic, so PreDisplay and DrawTexture fall back on the plain one.
std::shared_ptr<Ostra::Texture> MenuInventoryBox::GetTexture(int index, bool isActive) const {
    if (!IsValidEntry(invInstances, index)) return nullptr;
    const InvItem* item = invInstances[static_cast<std::size_t>(index)]->GetInvItem();
    const auto settings = KickStarter::settingsManager();
    if (ItemIsSelected(index)) {
        const SelectInventoryDisplay display =
            settings ? settings->selectInventoryDisplay : SelectInventoryDisplay::NoChange;
        if (display == SelectInventoryDisplay::ShowHoverGraphic) return item->activeTex;
        if (display == SelectInventoryDisplay::ShowSelectedGraphic) return item->selectedTex;
        return item->tex;
    }
    if (isActive && settings && settings->activeWhenHover) return item->activeTex;
    return item->tex;
}

std::string MenuInventoryBox::GetCount(int slot) const {
    return ItemSlotText::Count(GetInstance(slot), inventoryItemCountDisplay);
}

std::string MenuInventoryBox::GetLabel(int slot, int languageNumber) {
    // For documents and objectives RecalculateSize has already applied the offset and the
    // language, so labels is indexed by slot alone. Item labels are looked up by way of GetItem,
    // which adds the offset itself.
    if (IsDocumentsOrObjectives())
        return slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(slot)]
                                                                   : "";
    const InvItem* item = GetItem(slot);
    return item != nullptr ? item->GetLabel(languageNumber) : "";
}

// Engine UI

void MenuInventoryBox::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    const auto settings = KickStarter::settingsManager();
    const bool multiple =
        settings && settings->InventoryInteractionsRule() == InventoryInteractions::Multiple;
    for (std::size_t i = 0; i < uiSlots.size(); ++i) {
        UISlot& uiSlot = uiSlots[i];
        // Document slots get no texture for empty slots, even if one is set.
        uiSlot.LinkUIElements(
            canvas, linkUIGraphic,
            inventoryBoxType == Kel_InventoryBoxType::CollectedDocuments ? nullptr : emptySlotTexture);
        Ostra::UI::Button* button = uiSlot.uiButton.Get();
        if (button == nullptr) continue;
        // Unless items can have several interactions, these kinds react to whole clicks. The
        // member is changed before CreateUIEvent uses it, and ProcessClickUI later reads the same
        // value to tell a click from the start of a drag.
        if ((inventoryBoxType == Kel_InventoryBoxType::Default ||
             inventoryBoxType == Kel_InventoryBoxType::CustomScript) &&
            !multiple)
            uiPointerState = UIPointerState::PointerClick;
        if (addEventListeners) CreateUIEvent(button, menu, uiPointerState, static_cast<int>(i));
        uiSlot.AddClickHandler(menu, this, static_cast<int>(i));
    }
}

void MenuInventoryBox::ProcessClickUI(Menu* menu, int slot, MouseState mouseState) {
    // A press that starts dragging an item is not a click as well.
    const PlayerInput* input = KickStarter::playerInput();
    if (input != nullptr && input->GetDragState() == DragState::PreInventory &&
        uiPointerState == UIPointerState::PointerClick)
        return;
    MenuElement::ProcessClickUI(menu, slot, mouseState);
}

void MenuInventoryBox::HideAllUISlots() {
    LimitUISlotVisibility(0, uiHideStyle);
}

std::string MenuInventoryBox::GetHotspotLabelOverride(int slot, int language) {
    if (!CanSlotOverrideHotspotLabel(slot)) return "";
    if (IsDocumentsOrObjectives()) {
        // Where the title is already on the slot, the hotspot label repeats it only if
        // updateHotspotLabelWhenHover asks for that. With icons alone the label is the one place
        // to read it.
        if (displayType != ConversationDisplayType::IconOnly && !updateHotspotLabelWhenHover) return "";
        return GetLabel(slot, language);
    }
    return GetLabel(slot, language);
}

std::shared_ptr<Ostra::AudioClip> MenuInventoryBox::GetHoverSound(int slot) {
    // An entry counts as empty past the end of the list: with 5 documents and an offset of 4, slot
    // 1 is entry 5 and so empty. For items a slot without a valid stack is empty.
    const bool empty =
        IsDocumentsOrObjectives() ? offset + slot >= numDocuments : GetInstance(slot) == nullptr;
    if (empty && !hoverSoundOverEmptySlots) return nullptr;
    return MenuElement::GetHoverSound(slot);
}

// Each frame

void MenuInventoryBox::PreDisplay(int slot, int languageNumber, bool isActive) {
    // A negative slot turns into a huge index, which the size checks below reject along with slots
    // past the end.
    const std::size_t uiIndex = static_cast<std::size_t>(slot);
    if (IsDocumentsOrObjectives()) {
        LimitUISlotVisibility(numSlots, uiHideStyle);
        if (uiIndex >= uiSlots.size()) return;
        if (displayType != ConversationDisplayType::TextOnly)
            uiSlots[uiIndex].SetImage(uiIndex < textures.size() ? textures[uiIndex] : nullptr);
        if (displayType != ConversationDisplayType::IconOnly)
            uiSlots[uiIndex].SetText(uiIndex < labels.size() ? labels[uiIndex] : "");
        return;
    }

    // Resized only when the number of slots has changed. Each call fills one slot, so clearing the
    // list every time would wipe the text of the others before Display draws them.
    if (static_cast<int>(labels.size()) != numSlots)
        labels.assign(static_cast<std::size_t>(std::max(numSlots, 0)), "");
    const std::shared_ptr<InvInstance> stack = GetInstance(slot);
    // Built from the stack on each call, so a changed count shows without a recalculation.
    const std::string text =
        stack ? ItemSlotText::Label(stack->GetInvItem(), GetCount(slot), displayType, languageNumber) : "";
    if (uiIndex < labels.size()) labels[uiIndex] = text;

    // A box without engine slots stops here; Display draws its text from labels.
    if (uiSlots.empty()) return;
    LimitUISlotVisibility(numSlots, uiHideStyle);
    if (uiIndex >= uiSlots.size()) return;
    UISlot& uiSlot = uiSlots[uiIndex];
    uiSlot.SetText(text);
    const auto settings = KickStarter::settingsManager();
    const int index = offset + slot;
    if (displayType != ConversationDisplayType::TextOnly) {
        std::shared_ptr<Ostra::Texture> texture;
        if (stack) {
            const bool showsSelection = inventoryBoxType == Kel_InventoryBoxType::DisplaySelected ||
                                        inventoryBoxType == Kel_InventoryBoxType::DisplayLastSelected;
            // A selected stack set to vanish from the menu leaves its slot blank, but not where
            // IsPartialTransform holds. Boxes that exist to show the selection are exempt, or they
            // would be blank whenever something is selected.
            if (!showsSelection && settings &&
                settings->selectInventoryDisplay == SelectInventoryDisplay::HideFromMenu &&
                ItemIsSelected(index) && !stack->IsPartialTransform()) {
                uiSlot.SetImage(nullptr);
                uiSlot.SetText("");
                return;
            }
            if (!showsSelection) texture = GetTexture(index, isActive);
            // Covers the boxes that show the selection, for which no state graphic is asked, and
            // items without a hover or selected graphic.
            if (!texture) texture = stack->GetInvItem()->tex;
        }
        // An empty slot passes a null texture, which takes away the image of a stack that was
        // there before. When the box is invisible and its slots are not disabled as objects, the
        // image is left as the hiding made it.
        if (IsVisible() || uiHideStyle == UIHideStyle::DisableObject) uiSlot.SetImage(texture);
    }

    // The interaction selection cycles through the items on offer.
    if (stack && inventoryBoxType == Kel_InventoryBoxType::HotspotBased && settings &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingMenuAndClickingHotspot) {
        const Menu* menu = ParentMenu();
        int activeID = -1;
        if (Hotspot* hotspot = menu != nullptr ? menu->TargetHotspot() : nullptr)
            activeID = hotspot->GetActiveInvButtonID();
        // The item under the pointer is asked only if the hotspot gave no active item. Both use a
        // negative ID for none, and a negative ID selects nothing.
        if (activeID < 0 && settings->InventoryInteractionsRule() == InventoryInteractions::Multiple) {
            if (const RuntimeInventory* inventory = KickStarter::runtimeInventory();
                inventory != nullptr && InvInstance::IsValid(inventory->HoverInstance()))
                activeID = inventory->HoverInstance()->GetActiveInvButtonID();
        }
        const PlayerMenus* menus = KickStarter::playerMenus();
        Ostra::UI::EventSystem* eventSystem = menus != nullptr ? menus->EventSystem() : nullptr;
        if (eventSystem != nullptr && activeID >= 0 && stack->ItemID() == activeID && uiSlot.uiButton)
            eventSystem->SetSelectedSceneObject(&uiSlot.uiButton->sceneObject());
    }
}

void MenuInventoryBox::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    style.wordWrap = true;
    if (displayType == ConversationDisplayType::TextOnly) style.alignment = anchor;
    const Ostra::Rect rect = ZoomRect(GetSlotRectRelative(slot), zoom);
    // Item text was written by PreDisplay for this slot, so that has to run first for the text to
    // be current.
    const std::string label =
        slot >= 0 && slot < static_cast<int>(labels.size()) ? labels[static_cast<std::size_t>(slot)] : "";

    if (IsDocumentsOrObjectives()) {
        PrepareTextStyle(style, zoom);
        if (displayType != ConversationDisplayType::TextOnly) {
            Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
            const std::size_t index = static_cast<std::size_t>(slot);
            // Document textures follow the slots, as labels does, so no offset is added. A slot
            // without a texture just keeps the empty label drawn above.
            if (index < textures.size() && textures[index]) Ostra::GUI::DrawTexture(rect, textures[index]);
            return;
        }
        DrawText(rect, label, style, textEffects, outlineSize);
        return;
    }

    const int index = offset + slot;
    const std::shared_ptr<InvInstance> stack = GetInstance(slot);
    const auto settings = KickStarter::settingsManager();
    if (stack) {
        // The same condition as in PreDisplay, so that a selected stack disappears in framework
        // menus as it does in engine UI.
        if (settings && settings->selectInventoryDisplay == SelectInventoryDisplay::HideFromMenu &&
            ItemIsSelected(index) && !stack->IsPartialTransform())
            return;
        if (displayType == ConversationDisplayType::TextOnly) {
            DrawText(rect, label, style, textEffects, outlineSize);
        } else if (displayType == ConversationDisplayType::IconOnly) {
            Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
            DrawTexture(rect, index, isActive);
            // The style's background was drawn with the empty label. Left in place, it would be
            // painted again with the count and cover the item's texture.
            style.normal.background = nullptr;
            DrawText(rect, GetCount(slot), style, textEffects, outlineSize);
        }
        return;
    }
    if (displayType != ConversationDisplayType::IconOnly) return;
    std::shared_ptr<Ostra::Texture> icon = emptySlotTexture;
    // While items can be reordered, highlighted empty slots show the style's background if no
    // texture for them is set. Otherwise the background is removed, so an empty slot shows its own
    // texture or nothing.
    if (settings && settings->canReorderItems && highlightEmptySlots) {
        if (!icon) icon = style.normal.background;
    } else {
        style.normal.background = nullptr;
    }
    Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
    if (icon) Ostra::GUI::DrawTexture(rect, icon);
}

// The highlighted stack is drawn by the inventory, provided it has a hover graphic.
// DisplaySelected boxes skip that. Boxes showing the current or last selection use the plain
// graphic, so the selection does not restyle itself.
void MenuInventoryBox::DrawTexture(const Ostra::Rect& rect, int index, bool isActive) {
    if (!IsValidEntry(invInstances, index)) return;
    const std::shared_ptr<InvInstance>& stack = invInstances[static_cast<std::size_t>(index)];
    const InvItem* item = stack->GetInvItem();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventoryBoxType != Kel_InventoryBoxType::DisplaySelected && inventory != nullptr &&
        inventory->HighlightInstance() == stack && item->activeTex) {
        inventory->DrawHighlighted(rect);
        return;
    }
    std::shared_ptr<Ostra::Texture> texture;
    if (inventoryBoxType != Kel_InventoryBoxType::DisplaySelected &&
        inventoryBoxType != Kel_InventoryBoxType::DisplayLastSelected)
        texture = GetTexture(index, isActive);
    if (!texture) texture = item->tex;
    if (texture) Ostra::GUI::DrawTexture(rect, texture);
}

// Size and scrolling

void MenuInventoryBox::RecalculateSize(MenuSource source) {
    const int language = Options::GetLanguage();
    if (IsDocumentsOrObjectives()) {
        labels.clear();
        textures.clear();
        if (inventoryBoxType == Kel_InventoryBoxType::Objectives) {
            const std::vector<ObjectiveInstance*> objectives = ListedObjectives();
            numDocuments = static_cast<int>(objectives.size());
            numSlots = std::min(numDocuments, maxSlots);
            // When the slots are disabled as objects and everything fits on one page, scrolling
            // goes back to the start. Otherwise a list that has become shorter could keep its
            // first entries out of view.
            if (uiHideStyle == UIHideStyle::DisableObject && numDocuments < maxSlots) {
                numSlots = numDocuments;
                offset = 0;
            }
            // Has to come before the loop, which reads from offset onwards: at an offset of 2,
            // slot 0 gets the title of objective 2.
            LimitOffset();
            for (int i = 0; i < numSlots; ++i) {
                // Positions past the end still add an empty label and a null texture, so both
                // lists keep one entry for each slot.
                const int index = offset + i;
                const Objective* objective = index < numDocuments
                                                 ? objectives[static_cast<std::size_t>(index)]->GetObjective()
                                                 : nullptr;
                labels.push_back(objective != nullptr ? objective->GetTitle(language) : "");
                textures.push_back(objective != nullptr ? objective->texture : nullptr);
            }
        } else {
            const std::vector<int> ids = CollectedDocumentIDs();
            const auto inventoryManager = KickStarter::inventoryManager();
            numDocuments = static_cast<int>(ids.size());
            numSlots = std::min(numDocuments, maxSlots);
            // The same return to the start as for objectives, when fewer documents than maxSlots
            // are left and the slots are disabled as objects.
            if (uiHideStyle == UIHideStyle::DisableObject && numDocuments < maxSlots) {
                numSlots = numDocuments;
                offset = 0;
            }
            LimitOffset();
            for (int i = 0; i < numSlots; ++i) {
                const int index = offset + i;
                const Document* document =
                    index < numDocuments && inventoryManager
                        ? inventoryManager->GetDocument(ids[static_cast<std::size_t>(index)])
                        : nullptr;
                labels.push_back(document != nullptr ? document->GetTitleText(language) : "");
                textures.push_back(document != nullptr ? document->texture : nullptr);
            }
        }
    } else {
        invInstances = GetItemList(true);
        const int length = static_cast<int>(invInstances.size());
        // With three stacks and maxSlots 10, a HotspotBased box has 3 slots and other kinds have
        // 10, the rest being empty ones. The inner maximum keeps the clamp's upper bound from
        // falling below zero, which std::clamp does not allow.
        numSlots = inventoryBoxType == Kel_InventoryBoxType::HotspotBased
                       ? std::clamp(length, 0, std::max(maxSlots, 0))
                       : maxSlots;
        // Disabled slot objects leave no empty slots in view, so numSlots shrinks to the list. The
        // list then fits on one page, and scrolling starts over.
        if (uiHideStyle == UIHideStyle::DisableObject && length < numSlots) {
            offset = 0;
            numSlots = length;
        }
        LimitOffset();
        // The text stays empty until PreDisplay reaches each slot.
        labels.assign(static_cast<std::size_t>(std::max(numSlots, 0)), "");
        ClearSpriteCache();
    }
    if (!IsVisible()) HideAllUISlots();
    MenuElement::RecalculateSize(source);
}

void MenuInventoryBox::Shift(Kel_ShiftInventory shiftType, int amount) {
    // Fewer slots than maxSlots means that the whole list is in view. This relies on
    // RecalculateSize having set numSlots.
    if (maxSlots > numSlots) return;
    const int length = IsDocumentsOrObjectives() ? numDocuments : static_cast<int>(invInstances.size());
    MenuElement::Shift(shiftType, maxSlots, length, amount);
}

// With 12 entries and maxSlots 10, an offset of 0 may go on, as 10 is below 12, but an offset of 2
// may not. Padding counts as entries, so a padded list can be scrolled to its last whole page.
bool MenuInventoryBox::CanBeShifted(Kel_ShiftInventory shiftType) {
    const int length =
        IsDocumentsOrObjectives() ? (numSlots > 0 ? numDocuments : 0) : static_cast<int>(invInstances.size());
    if (length == 0) return false;
    if (shiftType == Kel_ShiftInventory::ShiftNext) return offset + maxSlots < length;
    return offset > 0;
}

// The first entry that can be measured sets the size. With nothing listed, empty content is
// measured. Items shown as icon and text together leave the size as it is.
void MenuInventoryBox::AutoSize() {
    if (IsDocumentsOrObjectives()) {
        if (numDocuments > 0 && !labels.empty()) {
            if (displayType == ConversationDisplayType::IconOnly && !textures.empty() && textures[0])
                MenuElement::AutoSize(Ostra::GUIContent(textures[0]));
            else
                MenuElement::AutoSize(Ostra::GUIContent(labels[0]));
            return;
        }
        MenuElement::AutoSize(Ostra::GUIContent(""));
        return;
    }
    if (displayType == ConversationDisplayType::IconAndText) return;
    for (const auto& stack : invInstances) {
        // The list may begin with empty or padded entries, which have no item to measure.
        if (!InvInstance::IsValid(stack)) continue;
        const InvItem* item = stack->GetInvItem();
        if (displayType == ConversationDisplayType::TextOnly)
            MenuElement::AutoSize(Ostra::GUIContent(item->label));
        else
            MenuElement::AutoSize(Ostra::GUIContent(item->tex));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(""));
}

// Containers

void MenuInventoryBox::OnMenuTurnOn(Menu* menu) {
    MenuElement::OnMenuTurnOn(menu);
    // Events matter only to a container box in a menu that opens with a container, where the items
    // must stay in view while that menu closes.
    if (inventoryBoxType != Kel_InventoryBoxType::Container || menu == nullptr ||
        menu->appearType != AppearType::OnContainer)
        return;
    // Removes any handlers left from an earlier opening, so that opening the menu twice does not
    // register them twice.
    UnsubscribeFromContainerEvents();
    SubscribeToContainerEvents();
}

// Remembers the open container when the box's menu turns off, and forgets it after a scene change
// or once loading has finished. The handlers are registered with this as their owner, which is how
// RemoveAllOf finds them.
void MenuInventoryBox::SubscribeToContainerEvents() {
    EventManager::OnMenuTurnOff.Add(
        [this](Menu* menu, bool) {
            // The event is raised for other menus too, so anything but the box's own menu is
            // ignored and the handler stays registered.
            if (menu == nullptr || menu != ParentMenu()) return;
            const PlayerInput* input = KickStarter::playerInput();
            // Taken while the player still has the container open. ShownContainerCollection falls
            // back on it once activeContainer is empty.
            pendingCloseContainer = input != nullptr ? input->activeContainer.Get() : nullptr;
            // The scene change that forgets the container may come after the menu is off.
            EventManager::OnMenuTurnOff.RemoveAllOf(this);
        },
        this);
    EventManager::OnAfterChangeScene.Add([this](LoadingGame) { ForgetPendingContainer(); }, this);
    EventManager::OnFinishLoading.Add([this] { ForgetPendingContainer(); }, this);
}

// Both scene events end here. The reference has to go, since the container may not outlive its
// scene, and with it the need for the handlers.
void MenuInventoryBox::ForgetPendingContainer() {
    pendingCloseContainer = nullptr;
    UnsubscribeFromContainerEvents();
}

void MenuInventoryBox::UnsubscribeFromContainerEvents() {
    EventManager::OnMenuTurnOff.RemoveAllOf(this);
    EventManager::OnAfterChangeScene.RemoveAllOf(this);
    EventManager::OnFinishLoading.RemoveAllOf(this);
}

// Clicks

bool MenuInventoryBox::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    // Nothing is recorded or reported for a click during a cutscene.
    if (CurrentState() == GameState::Cutscene) return false;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // Recorded before the click is handled, because handling it may move the stack or change the
    // selection. An empty slot records null.
    if (mouseState == MouseState::SingleClick && inventory != nullptr)
        inventory->SetLastClickedInstance(GetInstance(slot));

    bool handled = true;
    switch (inventoryBoxType) {
    case Kel_InventoryBoxType::Default:
    case Kel_InventoryBoxType::DisplaySelected:
    case Kel_InventoryBoxType::DisplayLastSelected:
    case Kel_InventoryBoxType::Container:
        // The runtime gets the box itself, along with the slot before the offset is added, and its
        // answer decides whether the click counts as handled.
        handled = inventory != nullptr && inventory->ProcessInventoryBoxClick(menu, this, slot, mouseState);
        break;
    case Kel_InventoryBoxType::HotspotBased: {
        handled = inventory != nullptr && inventory->ProcessInventoryBoxClick(menu, this, slot, mouseState);
        const auto settings = KickStarter::settingsManager();
        const StateHandler* handler = KickStarter::stateHandler();
        // The interaction menus close only after a handled click in gameplay, so a refused click
        // leaves them open for another try.
        if (handled && handler != nullptr && handler->IsInGameplay() && settings &&
            settings->alwaysCloseInteractionMenus) {
            if (PlayerMenus* menus = KickStarter::playerMenus()) menus->CloseInteractionMenus();
        }
        break;
    }
    case Kel_InventoryBoxType::CustomScript:
        // A script answers for this kind; the click counts as handled whatever it does.
        MenuSystem::OnElementClick(menu, this, slot, static_cast<int>(mouseState));
        break;
    case Kel_InventoryBoxType::CollectedDocuments:
        if (autoOpenDocument) {
            RuntimeDocuments* documents = KickStarter::runtimeDocuments();
            if (const Document* document = GetDocument(slot); document != nullptr && documents != nullptr)
                documents->OpenDocument(document->ID);
        }
        // Runs after any document has been opened, and also when autoOpenDocument is off or the
        // slot is empty. Objectives below follow the same pattern.
        if (actionListOnClick) KelGame::RunActionListAsset(actionListOnClick.get());
        break;
    case Kel_InventoryBoxType::Objectives:
        if (autoOpenDocument) {
            RuntimeObjectives* objectives = KickStarter::runtimeObjectives();
            const ObjectiveInstance* objective = GetObjective(slot);
            if (objectives != nullptr && objective != nullptr && objective->GetObjective() != nullptr)
                objectives->SelectObjective(objective->GetObjective()->ID);
        }
        if (actionListOnClick) KelGame::RunActionListAsset(actionListOnClick.get());
        break;
    }

    const PlayerInput* input = KickStarter::playerInput();
    // Asked after the switch, because the click itself may have selected the item that is now
    // being dragged. Such a press is reported as not handled, while the caller still gets the real
    // answer.
    const bool draggingSelection = input != nullptr && input->GetDragState() == DragState::PreInventory &&
                                   inventory != nullptr &&
                                   InvInstance::IsValid(inventory->SelectedInstance());
    ReportClick(menu, slot, mouseState, handled && !draggingSelection);
    return handled;
}

// Decides what a click on a listed item does and returns whether it was used. An open interaction
// menu and cursor cycling come first, then placing a selection in the player's box, and last the
// rules of the interaction method. The order matters: an earlier step may use up the click or
// refuse it before anything has moved.
bool MenuInventoryBox::HandleDefaultClick(MouseState mouseState, int slot) {
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (!settings || inventory == nullptr) return false;
    PlayerMenus* menus = KickStarter::playerMenus();
    PlayerInteraction* interaction = KickStarter::playerInteraction();

    // A copy of the shared pointer, so the stack stays usable here after the inventory has let go
    // of its selection.
    const std::shared_ptr<InvInstance> selection = inventory->SelectedInstance();
    const bool hasSelection = InvInstance::IsValid(selection);
    const int index = offset + slot;
    const std::shared_ptr<InvInstance> clicked =
        IsValidEntry(invInstances, index) ? invInstances[static_cast<std::size_t>(index)] : nullptr;
    const bool mayInteract = AllowInteractions();
    const bool maySelect = AllowSelection();
    // This helper and the next return true, so that "maySelect && select()" acts and reports the
    // click as used, or leaves it unused when selecting is barred.
    auto select = [&] {
        inventory->SelectItem(clicked, SelectItemMode::Use);
        return true;
    };
    auto deselect = [&] {
        inventory->SetNull();
        return true;
    };
    auto clickToInteract = [&] {
        if (menus != nullptr) menus->CloseInteractionMenus();
        // A click on an empty slot has still closed the menus, so it counts as used.
        if (!clicked) return true;
        const int activeInvButton = clicked->GetActiveInvButtonID();
        // With no active inventory button, shown by -1, the clicked stack is used with the icon
        // the interaction runtime has active.
        if (activeInvButton != -1) {
            InvInstance combined(clicked->ItemID(), 1);
            clicked->Combine(&combined);
        } else if (interaction != nullptr) {
            clicked->Use(interaction->GetActiveUseButtonIconID());
        }
        return true;
    };

    const bool multiple = settings->InventoryInteractionsRule() == InventoryInteractions::Multiple;
    // While an interaction menu is on, each click goes to its current choice, whichever mouse
    // button was pressed and whatever is selected.
    if (multiple && menus != nullptr && menus->interactionMenuIsOn) return clickToInteract();
    if (multiple &&
        settings->SelectInteractionMethod() == SelectInteractions::CyclingCursorAndClickingHotspot) {
        // Told before the interaction runs. A selected item holds this up, unless the cycling
        // includes inventory items.
        if (mouseState == MouseState::SingleClick && settings->autoCycleWhenInteract &&
            !(hasSelection && !settings->cycleInventoryCursors) && interaction != nullptr)
            interaction->PreAutoCycle();
        if (mouseState != MouseState::RightClick && (settings->cycleInventoryCursors || !hasSelection))
            return clickToInteract();
        if (mouseState == MouseState::SingleClick && settings->autoCycleWhenInteract) {
            // Reached by a single click with an item selected while cycling leaves items out: it
            // brings back the hovered stack's interaction instead of starting one.
            const std::shared_ptr<InvInstance>& hover = inventory->HoverInstance();
            if (!InvInstance::IsValid(hover)) return false;
            hover->RestoreInteraction();
            return true;
        }
        // A right click ends here unused. What goes on to the rules below is a left click with an
        // item selected, when neither item cycling nor auto-cycling is set.
        if (mouseState == MouseState::RightClick || settings->cycleInventoryCursors) return false;
    }

    // When items have a single interaction there is nothing to choose from, so the
    // context-sensitive rules apply whatever method the game uses elsewhere.
    const Kel_InteractionMethod method =
        settings->InventoryInteractionsRule() == InventoryInteractions::Single
            ? Kel_InteractionMethod::ContextSensitive
            : settings->interactionMethod;
    // During dialogue options either of the two settings is enough to let the click through.
    if (CurrentState() == GameState::DialogOptions &&
        !settings->allowInventoryInteractionsDuringConversations &&
        !settings->allowGameplayDuringConversations)
        return false;

    if (menus != nullptr) menus->CloseInteractionMenus();
    inventory->HighlightItemOffInstant();
    // A selection from elsewhere, such as a container, has to be moved into the inventory before
    // it can be treated like a carried item.
    const bool fromElsewhere = hasSelection && selection->GetSource() != &inventory->PlayerInvCollection();

    if (inventoryBoxType == Kel_InventoryBoxType::Default) {
        if (hasSelection) {
            Container* source = selection->GetSourceContainer();
            // Asked before anything is inserted, so a refused transfer leaves both the selection
            // and the container as they were.
            if (source != nullptr &&
                !inventory->CanTransferContainerItemsToInventory(source, selection.get()))
                return false;
        }
        if (!clicked || fromElsewhere) {
            if (hasSelection && (fromElsewhere || settings->canReorderItems)) {
                int target = index;
                // The click gives a position in the filtered list, but Insert needs one in the
                // whole inventory. If three filtered entries come before it, position 5 becomes 8.
                if (limitToCategory && !categoryIDs.empty())
                    target += LimitByCategory(GetItemList(false), index).Offset;
                inventory->PlayerInvCollection().Insert(selection, target, OccupiedSlotBehaviour::ShiftItems);
                return deselect();
            }
            // With reordering off, a carried item clicked on an empty slot is simply deselected.
            if (hasSelection) return deselect();
            return false;
        }
    }

    if (hasSelection) {
        // In a container box the selection must come from the container shown, so items are not
        // combined across containers. In the remaining kinds a selection from outside the
        // inventory leaves the click unused.
        if (inventoryBoxType == Kel_InventoryBoxType::Container) {
            const PlayerInput* input = KickStarter::playerInput();
            Container* expected = overrideContainer
                                      ? overrideContainer.Get()
                                      : (input != nullptr ? input->activeContainer.Get() : nullptr);
            if (selection->GetSourceContainer() != expected) return false;
        } else if (fromElsewhere) {
            return false;
        }
    }

    switch (method) {
    case Kel_InteractionMethod::ChooseHotspotThenInteraction:
        if (hasSelection) {
            if (mouseState == MouseState::RightClick) return maySelect && deselect();
            if (mouseState != MouseState::SingleClick || !clicked) return false;
            if (mayInteract) {
                selection->Combine(clicked.get(), false);
                return true;
            }
            // With interactions prevented, a second click on the selected stack puts it back; a
            // click on another stack does nothing.
            return clicked == selection && maySelect && deselect();
        }
        if (!clicked) return false;
        if (!mayInteract) return maySelect && select();
        // Dragging needs the item selected at once. With a drag threshold and
        // inventoryDropLookNoDrag set, the interactions are therefore not opened by this press.
        if (settings->dragDropThreshold > 0.0f && settings->InventoryDragDrop() &&
            settings->inventoryDropLookNoDrag && maySelect)
            return select();
        inventory->ShowInteractions(clicked);
        return true;

    case Kel_InteractionMethod::ChooseInteractionThenHotspot: {
        if (mouseState != MouseState::SingleClick || !clicked) return false;
        const PlayerCursor* cursor = KickStarter::playerCursor();
        const int selectedCursor = cursor != nullptr ? cursor->GetSelectedCursor() : PlayerCursor::walkMode;
        // In walk mode a click picks the item up, unless selectInvWithUnhandled is set; then it
        // goes on to the icon test below.
        if (selectedCursor == PlayerCursor::walkMode && !settings->selectInvWithUnhandled)
            return maySelect && select();
        if (selectedCursor == PlayerCursor::itemOnCursor && hasSelection) {
            // A click on the selected stack selects it again instead of combining it with itself.
            if (clicked == selection) return maySelect && select();
            if (!mayInteract) return false;
            selection->Combine(clicked.get(), false);
            return true;
        }
        if (!mayInteract) return maySelect && select();
        const int iconID = cursor != nullptr ? cursor->GetSelectedCursorID() : -1;
        // No icon on the cursor means that no interaction has been chosen, so there is nothing to
        // use the item with.
        if (iconID < 0) return false;
        clicked->Use(iconID);
        return true;
    }

    case Kel_InteractionMethod::ContextSensitive: {
        const auto cursorManager = KickStarter::cursorManager();
        const bool rightClickCycles =
            cursorManager && cursorManager->lookUseCursorAction == LookUseCursorAction::RightClickCyclesModes;
        if (mouseState == MouseState::RightClick) {
            if (!hasSelection) {
                // Where right clicks cycle the cursor's mode, they can't examine as well.
                // Examining then falls to the left click, further down, while the cursor is in its
                // examine mode.
                if (!clicked || rightClickCycles || !mayInteract) return false;
                clicked->Examine();
                return true;
            }
            if (!maySelect) return false;
            // In Stack mode a right click on the selected stack lowers the selection by way of
            // RemoveStack. In other modes, or on another slot, the whole selection is dropped.
            if (clicked == selection && selection->GetItemStackingMode() == ItemStackingMode::Stack)
                selection->RemoveStack();
            else
                inventory->SetNull();
            return true;
        }
        if (mouseState != MouseState::SingleClick || !clicked) return false;
        if (hasSelection) {
            if (mayInteract) {
                selection->Combine(clicked.get(), false);
                return true;
            }
            if (!maySelect) return false;
            if (clicked == selection) return select();
            // With interactions prevented, a stack may still be put on another of the same item.
            // FailTransfer is passed here, where the player's empty slots use ShiftItems, so the
            // clicked stack is not pushed aside.
            if (settings->canReorderItems && clicked->ItemID() == selection->ItemID()) {
                inventory->PlayerInvCollection().Insert(selection, index,
                                                        OccupiedSlotBehaviour::FailTransfer);
                return deselect();
            }
            return false;
        }
        if (!mayInteract) return maySelect && select();
        const PlayerCursor* cursor = KickStarter::playerCursor();
        if (rightClickCycles && cursor != nullptr && cursor->contextCycleExamine)
            clicked->Examine();
        else
            clicked->Use(true);
        return true;
    }

    case Kel_InteractionMethod::CustomScript:
        // The click counts as used, but a script has to give it its effect.
        return true;
    }
    return false;
}

// Handles a click in a container box: taking items out, putting the selection in, or passing item
// on item to HandleDefaultClick. It works on the live collection of the override container, or
// else of the open one; without either the click is unused.
bool MenuInventoryBox::ClickContainer(MouseState mouseState, int slot) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    const PlayerInput* input = KickStarter::playerInput();
    Container* container = overrideContainer ? overrideContainer.Get()
                                             : (input != nullptr ? input->activeContainer.Get() : nullptr);
    if (container == nullptr || inventory == nullptr) return false;

    const int index = offset + slot;
    // Read from the container itself rather than the snapshot, so a stack taken since the last
    // recalculation is not clicked again.
    const std::shared_ptr<InvInstance> clicked = container->GetInvCollection().GetInstanceAtIndex(index);
    const std::shared_ptr<InvInstance> selection = inventory->SelectedInstance();
    const bool hasSelection = InvInstance::IsValid(selection);
    const bool mayInteract = AllowInteractions();

    if (mouseState == MouseState::RightClick) {
        // Only a stack that allows interactions is examined or used. Otherwise a right click works
        // on the selection alone, lowering it or dropping it as in the context-sensitive rules.
        if (mayInteract && InvInstance::IsValid(clicked))
            return HandleDefaultClick(MouseState::RightClick, slot);
        if (!hasSelection) return false;
        if (clicked == selection && selection->GetItemStackingMode() == ItemStackingMode::Stack)
            selection->RemoveStack();
        else
            inventory->SetNull();
        return true;
    }
    if (mouseState != MouseState::SingleClick) return false;

    if (!hasSelection) {
        if (!InvInstance::IsValid(clicked)) return false;
        switch (containerSelectMode) {
        case ContainerSelectMode::MoveToInventory:
        case ContainerSelectMode::MoveToInventoryAndSelect: {
            InvCollection& carried = inventory->PlayerInvCollection();
            // Stacks that are not in All mode are handed over in single items, with the loop
            // running until the stack is gone. If each Add takes its one, a count of 3 goes to 2,
            // then 1, and three rounds empty it.
            const bool oneAtATime = clicked->GetItemStackingMode() != ItemStackingMode::All;
            while (InvInstance::IsValid(clicked)) {
                const int before = clicked->Count();
                // Set anew in each round, so that every Add is asked for a single item.
                if (oneAtATime) clicked->SetTransferCount(1);
                const std::shared_ptr<InvInstance> received = carried.Add(clicked);
                // The inventory took nothing, so what is left stays in the container.
                if (!received) break;
                if (containerSelectMode == ContainerSelectMode::MoveToInventoryAndSelect &&
                    InvInstance::IsValid(received))
                    inventory->SelectItem(received);
                // A refusal that moved nothing would otherwise repeat for ever.
                if (InvInstance::IsValid(clicked) && clicked->Count() >= before) break;
                // An item that can be carried just once stops after the first: the inventory now
                // has it, and the rest of the stack stays behind.
                if (InvInstance::IsValid(clicked) && !clicked->GetInvItem()->canCarryMultiple &&
                    carried.Contains(clicked->ItemID()))
                    break;
            }
            return true;
        }
        case ContainerSelectMode::SelectItemOnly:
            // Without interactions a click can only mean selecting. With them, the interaction
            // method decides what it does.
            if (!mayInteract) {
                inventory->SelectItem(clicked, SelectItemMode::Use);
                return true;
            }
            return HandleDefaultClick(MouseState::SingleClick, slot);
        case ContainerSelectMode::CustomScript:
            return true;
        }
        return false;
    }

    // A further click on the selected stack raises the amount taken, until CanStack says no.
    if (clicked == selection && selection->CanStack()) {
        selection->AddStack();
        return true;
    }
    if (!mayInteract || !InvInstance::IsValid(clicked)) {
        // The selection is cleared before the stack moves; the local shared pointer keeps the
        // stack alive for Insert below.
        inventory->SetNull();
        int target = index;
        OccupiedSlotBehaviour behaviour = OccupiedSlotBehaviour::ShiftItems;
        // A container with a limit has no place past it: at maxSlots 6 a click on position 7
        // passes -1 as the target. Swapping also depends on a limit, since a container without one
        // can't be full.
        if (container->maxSlots > 0) {
            if (target >= container->maxSlots) target = -1;
            if (container->swapIfFull) behaviour = OccupiedSlotBehaviour::SwapItems;
        }
        container->GetInvCollection().Insert(selection, target, behaviour);
        return true;
    }
    // An item is being used on another item in the container. HandleDefaultClick still checks that
    // the selection came from this container before combining them.
    return HandleDefaultClick(MouseState::SingleClick, slot);
}

} // namespace Kel
