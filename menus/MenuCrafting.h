#pragma once

#include "core/KelEnums.h"
#include "menus/MenuInventoryBox.h"
#include "menus/MenuSlotElement.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;
class InvInstance;
class InvItem;
class Recipe;

// Which side of crafting a crafting element shows.
enum class CraftingElementType { Ingredients = 0, Output = 1 };

// A menu element of the crafting screen: the crafting area slot for slot (Ingredients), or the
// item its ingredients make (Output), made when clicked.
class MenuCrafting : public MenuSlotElement {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void HideAllUISlots() override;
    std::string GetHotspotLabelOverride(int slot, int language) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;

    void CopyCrafting(const MenuCrafting& crafting, bool ignoreOstraUI);
    // Looks for the recipe the crafting area makes; an ingredients element has none.
    void SetOutput();
    // The valid stack in the slot; none for an empty slot.
    std::shared_ptr<InvInstance> GetInstance(int slot) const;
    // The position of the first valid stack of the item, or of the stack; none when it is not shown.
    std::optional<int> GetItemSlot(int itemID) const;
    std::optional<int> GetItemSlot(const InvInstance* stack) const;
    // The stacks shown: the crafting area's own slots for an ingredients element.
    const std::vector<std::shared_ptr<InvInstance>>& InvInstances() const;
    Recipe* ActiveRecipe() const { return activeRecipe; }
    // The count shown for the slot's stack; "" when none is shown.
    std::string GetCount(int slot) const;
    bool ItemIsSelected(int slot) const;

    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    CraftingElementType craftingType = CraftingElementType::Ingredients;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    std::shared_ptr<ActionListAsset> actionListOnWrongIngredients;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    bool autoCreate = true;
    InventoryItemCountDisplay inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    ContainerSelectMode containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    std::vector<std::string> labels;

private:
    void PopulateList();
    InvItem* GetItem(int slot) const;
    bool HandleDefaultClick(MouseState mouseState, int slot);
    bool ClickOutput(MouseState mouseState);

    std::vector<std::shared_ptr<InvInstance>> outputInstances;
    Recipe* activeRecipe = nullptr;
};

} // namespace Kel
