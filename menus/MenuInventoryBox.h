#pragma once

#include "core/KelEnums.h"
#include "gamedata/Objective.h"
#include "menus/MenuSlotElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;
class Container;
class Document;
class InvCollection;
class InvInstance;
class InvItem;
class ObjectiveInstance;

// What an inventory box lists.
enum class Kel_InventoryBoxType {
    Default = 0,
    HotspotBased = 1,
    CustomScript = 2,
    DisplaySelected = 3,
    DisplayLastSelected = 4,
    Container = 5,
    CollectedDocuments = 6,
    Objectives = 7
};
// What a click on a container's stack does while nothing is selected.
enum class ContainerSelectMode {
    MoveToInventory = 0,
    MoveToInventoryAndSelect = 1,
    SelectItemOnly = 2,
    CustomScript = 3
};
enum class InventoryItemCountDisplay { OnlyIfMultiple = 0, Always = 1, Never = 2, OnlyIfStackable = 3 };

// A list limited to some categories, and how many stacks it hides before a given position.
struct LimitedItemList {
    std::vector<std::shared_ptr<InvInstance>> LimitedInvInstances;
    int Offset = 0;
};

// A many-slot element that shows item stacks, collected documents or objectives, one per slot,
// scrolled by its offset, and turns clicks and drops on its slots into inventory operations.
class MenuInventoryBox : public MenuSlotElement {
public:
    MenuInventoryBox() = default;
    MenuInventoryBox(const MenuInventoryBox&) = delete;
    MenuInventoryBox& operator=(const MenuInventoryBox&) = delete;
    ~MenuInventoryBox() override;

    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    void ProcessClickUI(Menu* menu, int slot, MouseState mouseState) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void HideAllUISlots() override;
    std::string GetHotspotLabelOverride(int slot, int language) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    int MaxSlotsForOffset() const override;
    void Shift(Kel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    std::shared_ptr<Ostra::AudioClip> GetHoverSound(int slot) override;
    void OnMenuTurnOn(Menu* menu) override;

    void CopyInventoryBox(const MenuInventoryBox& box, bool ignoreOstraUI);
    // The stacks the box lists, padded to whole pages and, when asked, limited by category.
    std::vector<std::shared_ptr<InvInstance>> GetItemList(bool doLimit) const;
    LimitedItemList LimitByCategory(const std::vector<std::shared_ptr<InvInstance>>& list, int index) const;
    bool CanBeLimitedByCategory() const;
    bool ForceLimitByReference() const;
    bool ItemIsSelected(int index) const;
    std::shared_ptr<Ostra::Texture> GetTexture(int index, bool isActive) const;
    // The count shown for the slot's stack; "" when none is shown.
    std::string GetCount(int slot) const;
    InvItem* GetItem(int slot) const;
    // The valid stack shown in the slot (counted from the offset); none for an empty slot.
    std::shared_ptr<InvInstance> GetInstance(int slot) const;
    // The slot that shows the first valid stack of the item; none when no slot does.
    std::optional<int> GetItemSlot(int itemID) const;
    std::optional<int> GetItemSlot(const InvInstance* stack) const;
    Ostra::UI::Button* GetUIButtonWithItem(int itemID) const;
    Document* GetDocument(int slot) const;
    ObjectiveInstance* GetObjective(int slot) const;
    void ResetOffset() { offset = 0; }
    bool AllowInteractions() const;
    bool AllowSelection() const;
    Container* OverrideContainer() const;
    // Every menu holding an inventory box is laid out again when the container changes.
    void SetOverrideContainer(Container* container);
    const std::vector<std::shared_ptr<InvInstance>>& InvInstances() const { return invInstances; }

    // The click rules of the player's items and of containers; false when a click is not handled.
    bool HandleDefaultClick(MouseState mouseState, int slot);
    bool ClickContainer(MouseState mouseState, int slot);

    UIPointerState uiPointerState = UIPointerState::PointerClick;
    TextEffects textEffects = TextEffects::None;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    float outlineSize = 2.0f;
    Kel_InventoryBoxType inventoryBoxType = Kel_InventoryBoxType::Default;
    // Documents and objectives: run after a click.
    std::shared_ptr<ActionListAsset> actionListOnClick;
    // Slots shown at once: the page size.
    int maxSlots = 10;
    bool limitToCategory = false;
    bool limitToDefinedInteractions = true;
    // The single category of older boxes; moved into categoryIDs when copied.
    int categoryID = -1;
    std::vector<int> categoryIDs;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    bool preventInteractions = false;
    bool preventSelection = false;
    // Off: the list is padded with empty slots to whole pages.
    bool limitMaxScroll = true;
    bool highlightEmptySlots = false;
    // The hovered slot's label becomes the hotspot label.
    bool updateHotspotLabelWhenHover = false;
    bool hoverSoundOverEmptySlots = true;
    // The stacks shown; an entry may be empty.
    std::vector<std::shared_ptr<InvInstance>> invInstances;
    ContainerSelectMode containerSelectMode = ContainerSelectMode::MoveToInventoryAndSelect;
    ConversationDisplayType displayType = ConversationDisplayType::IconOnly;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    // Documents: a click opens the document; objectives: a click selects the objective.
    bool autoOpenDocument = true;
    std::shared_ptr<Ostra::Texture2D> emptySlotTexture;
    InventoryItemCountDisplay inventoryItemCountDisplay = InventoryItemCountDisplay::OnlyIfMultiple;
    ObjectiveDisplayType objectiveDisplayType = ObjectiveDisplayType::All;
    // The container whose menu is closing: its stacks stay listed while the menu fades out.
    Ostra::Ref<Container> pendingCloseContainer;
    std::vector<std::string> labels;
    // Documents and objectives: the length of the whole list.
    int numDocuments = 0;
    std::vector<std::shared_ptr<Ostra::Texture>> textures;

private:
    bool IsDocumentsOrObjectives() const;
    bool IsDefaultOrContainer() const;
    std::vector<int> CollectedDocumentIDs() const;
    std::vector<ObjectiveInstance*> ListedObjectives() const;
    InvCollection* ShownContainerCollection() const;
    void DrawTexture(const Ostra::Rect& rect, int index, bool isActive);
    void SubscribeToContainerEvents();
    void UnsubscribeFromContainerEvents();
    void ForgetPendingContainer();

    Ostra::Ref<Container> overrideContainer;
};

} // namespace Kel
