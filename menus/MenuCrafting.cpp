/*
 * Shows either the ingredients placed for crafting or the output of the recipe they match.
 * InvInstances picks the list by craftingType, and the slot lookups go through it. RecalculateSize
 * refreshes the output through PopulateList, where SetOutput finds the recipe and fills
 * outputInstances; activeRecipe and that list are changed together. PreDisplay has to run before
 * Display, because it builds the labels that Display draws. ProcessClick hands a click to
 * HandleDefaultClick or ClickOutput, then refreshes the inventory boxes and the menu.
 */
#include "menus/MenuCrafting.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "core/EventManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "gamedata/InvCollection.h"
#include "gamedata/InvInstance.h"
#include "gamedata/InvItem.h"
#include "gamedata/InventoryManager.h"
#include "gamedata/Recipe.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/PlayerInput.h"
#include "menus/ItemSlotText.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "platform/GUI.h"
#include "platform/Texture.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

namespace {

// Gives InvInstances something lasting to return by reference when there is no runtime inventory.
const std::vector<std::shared_ptr<InvInstance>> noStacks;

// A missing state handler counts as normal play, so it does not block clicks as a cutscene would.
GameState CurrentState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

// Falls back to the untranslated label when the languages are not available.
std::string TranslatedItemLabel(const InvItem& item, int languageNumber) {
    const RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr ? languages->GetTranslation(item.label, item.lineID, languageNumber)
                                : item.label;
}

} // namespace

// The output list and the active recipe are cleared together, since an output without its recipe
// cannot be taken.
void MenuCrafting::Declare() {
    uiSlots.clear();
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    craftingType = CraftingElementType::Ingredients;
    displayType = ConversationDisplayType::IconOnly;
    uiHideStyle = UIHideStyle::DisableObject;
    actionListOnWrongIngredients = nullptr;
    linkUIGraphic = LinkUIGraphic::ImageComponent;
    autoCreate = true;
    inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    outputInstances.clear();
    activeRecipe = nullptr;
    isClickable = true;
    numSlots = 4;
    SetSize(Ostra::Vector2(6.0f, 10.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuCrafting::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuCrafting>();
    copy->Declare();
    copy->CopyCrafting(*this, ignoreOstraUI);
    return copy;
}

// The output list and the active recipe are not copied; they are worked out again from the current
// ingredients.
void MenuCrafting::CopyCrafting(const MenuCrafting& crafting, bool ignoreOstraUI) {
    CopyUISlots(crafting, ignoreOstraUI);
    textEffects = crafting.textEffects;
    outlineSize = crafting.outlineSize;
    craftingType = crafting.craftingType;
    displayType = crafting.displayType;
    uiHideStyle = crafting.uiHideStyle;
    actionListOnWrongIngredients = crafting.actionListOnWrongIngredients;
    linkUIGraphic = crafting.linkUIGraphic;
    autoCreate = crafting.autoCreate;
    inventoryItemCountDisplay = crafting.inventoryItemCountDisplay;
    containerSelectMode = crafting.containerSelectMode;
    // Needs craftingType and autoCreate to be copied already, as it branches on both. For an
    // automatic output this goes through SetOutput, so whatever a match sets off happens here too.
    PopulateList();
    Copy(crafting);
}

// The lists

const std::vector<std::shared_ptr<InvInstance>>& MenuCrafting::InvInstances() const {
    // The result refers to a live list, not a snapshot, so do not hold it across anything that
    // refills the output or moves ingredients.
    if (craftingType == CraftingElementType::Output) return outputInstances;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr ? inventory->CraftingInvCollection().InvInstances() : noStacks;
}

// Ingredients need no filling, as they are read straight from the inventory. An automatic output
// is worked out afresh each time. A manual one is only ever withdrawn here, and a new match waits
// for a call to SetOutput.
void MenuCrafting::PopulateList() {
    if (craftingType == CraftingElementType::Ingredients) return;
    if (autoCreate) {
        SetOutput();
        return;
    }
    if (activeRecipe == nullptr) return;
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // If recipe A is on show and an ingredient is taken away, the calculation no longer gives A,
    // and the output goes with it.
    if (inventory == nullptr || inventory->CalculateRecipe() != activeRecipe) {
        activeRecipe = nullptr;
        outputInstances.clear();
    }
}

// Clears the old output first, so that a failed match leaves the slot empty. This only shows the
// result; the crafting itself waits for ClickOutput.
void MenuCrafting::SetOutput() {
    if (craftingType != CraftingElementType::Output) return;
    outputInstances.clear();
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    activeRecipe = inventory != nullptr ? inventory->CalculateRecipe() : nullptr;
    if (activeRecipe == nullptr) {
        // Only a manual attempt counts as wrong. An automatic output comes here on each refresh,
        // also while the ingredients are still being put together, and would set the list off
        // every time.
        if (!autoCreate && actionListOnWrongIngredients) actionListOnWrongIngredients->Interact();
        return;
    }
    if (const auto& onCreate = activeRecipe->actionListOnCreate) {
        const ActionListAssetManager* lists = KickStarter::actionListAssetManager();
        // Refreshes can match the same recipe again and again, so a list that is still running is
        // not started a second time.
        if (lists == nullptr || !lists->IsListRunning(onCreate.get()))
            KelGame::RunActionListAsset(onCreate.get(), -1, 0);
    }
    if (const auto inventoryManager = KickStarter::inventoryManager()) {
        // If no item has the recipe's resultID, the list stays empty although activeRecipe is set,
        // and ClickOutput refuses the click. The instances are new after each match, so do not
        // compare them with ones from before a refresh.
        for (const auto& item : inventoryManager->items)
            if (item && item->id == activeRecipe->resultID)
                outputInstances.push_back(std::make_shared<InvInstance>(item->id, 1));
    }
    // Raised when the ingredients match, not when the player takes the output.
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnCraftingSucceed(activeRecipe);
}

// The slot is used directly as the list index. A slot out of range and an invalid stack both give
// null, so callers need a single check.
std::shared_ptr<InvInstance> MenuCrafting::GetInstance(int slot) const {
    const auto& list = InvInstances();
    if (slot < 0 || slot >= static_cast<int>(list.size())) return nullptr;
    const auto& stack = list[static_cast<std::size_t>(slot)];
    return InvInstance::IsValid(stack) ? stack : nullptr;
}

InvItem* MenuCrafting::GetItem(int slot) const {
    const std::shared_ptr<InvInstance> stack = GetInstance(slot);
    return stack ? stack->GetInvItem() : nullptr;
}

// Finds the first valid stack of the item, while the overload below looks for one particular
// stack. With the same item in slots 0 and 2, the ID gives 0, but a pointer to the second stack
// gives 2.
std::optional<int> MenuCrafting::GetItemSlot(int itemID) const {
    const auto& list = InvInstances();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (InvInstance::IsValid(list[i]) && list[i]->ItemID() == itemID) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> MenuCrafting::GetItemSlot(const InvInstance* stack) const {
    const auto& list = InvInstances();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (InvInstance::IsValid(list[i]) && list[i].get() == stack) return static_cast<int>(i);
    return std::nullopt;
}

std::string MenuCrafting::GetCount(int slot) const {
    return ItemSlotText::Count(GetInstance(slot), inventoryItemCountDisplay);
}

// Compares the stack itself, not its item, so another stack of the same item does not count as
// selected. SelectionShows has the final say.
bool MenuCrafting::ItemIsSelected(int slot) const {
    const RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr || !InvInstance::IsValid(inventory->SelectedInstance())) return false;
    const auto& list = InvInstances();
    if (slot < 0 || slot >= static_cast<int>(list.size()) ||
        list[static_cast<std::size_t>(slot)] != inventory->SelectedInstance())
        return false;
    return ItemSlotText::SelectionShows();
}

// Labels

std::string MenuCrafting::GetLabel(int slot, int languageNumber) {
    const InvItem* item = GetItem(slot);
    if (item == nullptr) return "";
    // altLabel is used only for language 0 and below; other languages translate the plain label.
    if (languageNumber > 0) return TranslatedItemLabel(*item, languageNumber);
    return !item->altLabel.empty() ? item->altLabel : item->label;
}

std::string MenuCrafting::GetHotspotLabelOverride(int slot, int language) {
    if (!CanSlotOverrideHotspotLabel(slot)) return "";
    const InvItem* item = GetItem(slot);
    if (item == nullptr) return "";
    if (language > 0) return TranslatedItemLabel(*item, language);
    return !item->altLabel.empty() ? item->altLabel : item->GetLabel(language);
}

// Engine UI

void MenuCrafting::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    // The index is passed along with the event so that a click on a linked button arrives with its
    // own slot number.
    for (std::size_t i = 0; i < uiSlots.size(); ++i) {
        uiSlots[i].LinkUIElements(canvas, linkUIGraphic, nullptr);
        if (addEventListeners)
            CreateUIEvent(uiSlots[i].uiButton.Get(), menu, UIPointerState::PointerClick, static_cast<int>(i));
    }
}

// A limit of 0 leaves no slot to show.
void MenuCrafting::HideAllUISlots() {
    LimitUISlotVisibility(0, uiHideStyle);
}

// Each frame

void MenuCrafting::PreDisplay(int slot, int languageNumber, bool) {
    // A change in the number of slots empties all the labels, and each slot's own PreDisplay fills
    // its text in again. The lower bound keeps a negative count from turning into a huge size.
    if (static_cast<int>(labels.size()) != numSlots)
        labels.assign(static_cast<std::size_t>(std::max(numSlots, 0)), "");
    const InvItem* item = GetItem(slot);
    const std::string count = GetCount(slot);
    const std::string text = ItemSlotText::Label(item, count, displayType, languageNumber);
    const std::size_t index = static_cast<std::size_t>(slot);
    if (slot >= 0 && index < labels.size()) labels[index] = text;

    // Elements without linked UI slots are done once the label is stored.
    if (slot < 0 || index >= uiSlots.size()) return;
    LimitUISlotVisibility(numSlots, uiHideStyle);
    UISlot& uiSlot = uiSlots[index];
    uiSlot.SetText(text);
    if (displayType == ConversationDisplayType::IconAndText) return;
    // Stays null for an empty slot, so the icon of an item that has gone is replaced and not left
    // behind.
    std::shared_ptr<Ostra::Texture> texture;
    if (craftingType == CraftingElementType::Ingredients) {
        if (item != nullptr) texture = item->tex;
    } else if (!outputInstances.empty() && item != nullptr) {
        texture = item->tex;
    }
    uiSlot.SetImage(texture);
}

void MenuCrafting::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    const Ostra::Rect rect = ZoomRect(GetSlotRectRelative(slot), zoom);
    const InvItem* item = GetItem(slot);
    // The labels date from the last PreDisplay and may not cover this slot, so the index is
    // checked before drawing.
    auto drawText = [&] {
        if (slot >= 0 && slot < static_cast<int>(labels.size()))
            DrawText(rect, labels[static_cast<std::size_t>(slot)], style, textEffects, outlineSize);
    };

    if (craftingType == CraftingElementType::Output) {
        // Drawn before the check for an output, so the empty slot still shows its style.
        Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
        if (outputInstances.empty()) return;
        if (displayType == ConversationDisplayType::IconOnly && item != nullptr && item->tex)
            Ostra::GUI::DrawTexture(rect, item->tex);
        drawText();
        return;
    }

    const auto settings = KickStarter::settingsManager();
    const std::shared_ptr<InvInstance> stack = GetInstance(slot);
    // The selected stack disappears from its slot when the settings hide it from the menu, unless
    // it reports a partial transform, in which case the slot is still drawn.
    if (settings && settings->selectInventoryDisplay == SelectInventoryDisplay::HideFromMenu &&
        ItemIsSelected(slot) && stack && !stack->IsPartialTransform())
        return;
    if (displayType == ConversationDisplayType::IconOnly) {
        Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
        if (item == nullptr) return;
        if (item->tex) Ostra::GUI::DrawTexture(rect, item->tex);
        // The empty label above has already drawn the background. Without this the text would draw
        // it again on top of the icon. The style is passed by reference, so the caller sees the
        // change.
        style.normal.background = nullptr;
        drawText();
        return;
    }
    if (item == nullptr) Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
    drawText();
}

// Size

void MenuCrafting::RecalculateSize(MenuSource source) {
    // Comes before the base class, so that the size is worked out from the refreshed list.
    PopulateList();
    ClearSpriteCache();
    // Linked slots are switched off here when the element is hidden.
    if (!IsVisible()) LimitUISlotVisibility(0, uiHideStyle);
    MenuElement::RecalculateSize(source);
}

void MenuCrafting::AutoSize() {
    const auto& list = InvInstances();
    if (list.empty()) {
        MenuElement::AutoSize(Ostra::GUIContent(""));
        return;
    }
    // The first valid stack decides the size and the rest are ignored: with an invalid stack
    // followed by two valid ones, only the second entry is measured.
    for (const auto& stack : list) {
        if (!InvInstance::IsValid(stack)) continue;
        const InvItem* item = stack->GetInvItem();
        if (displayType == ConversationDisplayType::TextOnly)
            MenuElement::AutoSize(Ostra::GUIContent(item->label));
        else if (displayType == ConversationDisplayType::IconOnly)
            MenuElement::AutoSize(Ostra::GUIContent(item->tex));
        return;
    }
}

// Clicks

bool MenuCrafting::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (CurrentState() == GameState::Cutscene) return false;
    const bool handled = craftingType == CraftingElementType::Output ? ClickOutput(mouseState)
                                                                     : HandleDefaultClick(mouseState, slot);
    PlayerMenus::ResetInventoryBoxes();
    if (menu != nullptr) menu->Recalculate();
    if (!handled) return false;
    ReportClick(menu, slot, mouseState, true);
    return true;
}

// The result tells ProcessClick whether to report the click. A right click works on the selection
// only, while a single click either takes the clicked stack or places the selected one.
bool MenuCrafting::HandleDefaultClick(MouseState mouseState, int slot) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (inventory == nullptr) return false;
    const std::shared_ptr<InvInstance> clicked = GetInstance(slot);
    const std::shared_ptr<InvInstance> selection = inventory->SelectedInstance();
    const bool hasSelection = InvInstance::IsValid(selection);

    if (mouseState == MouseState::RightClick) {
        if (!hasSelection) return false;
        // In Stack mode, a right click on the selected stack itself reduces the selection through
        // RemoveStack. Anywhere else it drops the selection.
        if (clicked == selection && selection->GetItemStackingMode() == ItemStackingMode::Stack)
            selection->RemoveStack();
        else
            inventory->SetNull();
        return true;
    }
    if (mouseState != MouseState::SingleClick) return false;

    if (!hasSelection) {
        if (!clicked) return false;
        switch (containerSelectMode) {
        case ContainerSelectMode::MoveToInventory:
        case ContainerSelectMode::MoveToInventoryAndSelect: {
            // Must be set before Add, which does the transfer. Unless the item moves as a whole
            // stack, one click moves one unit.
            if (clicked->GetItemStackingMode() != ItemStackingMode::All) clicked->SetTransferCount(1);
            const std::shared_ptr<InvInstance> received = inventory->PlayerInvCollection().Add(clicked);
            // The stack returned by Add is selected, not the clicked one, because it is the one
            // now in the player's inventory. It is checked first, as the transfer may not have
            // given a valid stack.
            if (containerSelectMode == ContainerSelectMode::MoveToInventoryAndSelect &&
                InvInstance::IsValid(received))
                inventory->SelectItem(received, SelectItemMode::Use);
            return true;
        }
        case ContainerSelectMode::SelectItemOnly:
            inventory->SelectItem(clicked, SelectItemMode::Use);
            return true;
        // Nothing is moved or selected. Returning true is enough for ProcessClick to report the
        // click.
        case ContainerSelectMode::CustomScript:
            return true;
        }
        return true;
    }

    // Clicking the selected stack again enlarges the selection instead of placing it.
    if (clicked == selection && selection->CanStack()) {
        selection->AddStack();
        return true;
    }
    // FailTransfer asks for an occupied slot to be left as it is. The selection is cleared
    // afterwards whatever the outcome.
    inventory->CraftingInvCollection().Insert(selection, slot, OccupiedSlotBehaviour::FailTransfer);
    inventory->SetNull();
    return true;
}

// Refused while an item is selected, so an output cannot be taken with something already in hand.
bool MenuCrafting::ClickOutput(MouseState mouseState) {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    if (mouseState != MouseState::SingleClick || outputInstances.empty() || activeRecipe == nullptr ||
        inventory == nullptr || InvInstance::IsValid(inventory->SelectedInstance()))
        return false;
    // The recipe is kept by the inventory manager; the refresh after the click replaces the list.
    Recipe* recipe = activeRecipe;
    switch (recipe->onCreateRecipe) {
    case OnCreateRecipe::JustMoveToInventory:
        inventory->PerformCrafting(*recipe, false);
        break;
    case OnCreateRecipe::SelectItem:
        inventory->PerformCrafting(*recipe, true);
        break;
    case OnCreateRecipe::RunActionList:
        inventory->PerformCrafting(*recipe, false);
        // Runs after the crafting, so the list finds the inventory as PerformCrafting left it.
        if (recipe->invActionList) KelGame::RunActionListAsset(recipe->invActionList.get(), -1, 0);
        break;
    }
    return true;
}

} // namespace Kel
