#pragma once

#include "core/KelEnums.h"
#include "gamedata/CursorIcon.h"
#include "menus/MenuSlotElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class Button;
class InvInstance;

// What an interaction icon shows.
enum class Kel_DisplayType { IconOnly = 0, TextOnly = 1, IconAndText = 2 };

// The element of interaction menus: one interaction icon of the cursor manager, shown when the
// hotspot or item the menu was opened for offers that interaction, or all the icons in slots.
// A click tells the interaction runtime which icon was chosen.
class MenuInteraction : public MenuSlotElement {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    Ostra::SceneObject* GetObjectToSelect(int slotIndex) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    std::string GetHotspotLabelOverride(int slot, int language) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    int MaxSlotsForOffset() const override;
    void Shift(Kel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;
    void OnMenuTurnOn(Menu* menu) override;

    void CopyInteraction(const MenuInteraction& interaction, bool ignoreOstraUI);
    // Visible exactly when one of the stack's enabled interactions uses the icon.
    void MatchInteractions(const InvInstance& invInstance);
    // Visible exactly when one of the buttons has the icon and is not disabled.
    void MatchInteractions(const std::vector<std::shared_ptr<Button>>& buttons);
    // Shown when the button has the icon and is not disabled; never hidden.
    void MatchUseInteraction(const Button& button);
    // Shown when the ID is the icon's; never hidden.
    void MatchInteraction(int interactionID);
    // The icon ID a slot stands for; -1 beyond the icons listed.
    int GetIconIDAtSlot(int slot) const;
    // The cursor manager's icon of the slot; none for an unknown ID.
    CursorIcon* GetIconAtSlot(int slot) const;
    bool IsDefaultIcon() const { return isDefaultIcon; }

    Ostra::Ref<Ostra::UI::Button> uiButton;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    // One icon, or all the icons listed.
    bool fixedIcon = true;
    int maxSlots = 5;
    Kel_DisplayType displayType = Kel_DisplayType::IconOnly;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    int iconID = -1;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    // Framework drawing of a fixed icon: activeTexture instead, while its icon is the cursor's.
    bool overrideTexture = false;
    std::shared_ptr<Ostra::Texture> activeTexture;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    Ostra::Ref<Ostra::UI::Text> uiText;
    Ostra::Ref<Ostra::UI::Image> uiImage;
    // A fixed icon's own copy of its cursor icon, so that it animates by itself.
    std::shared_ptr<CursorIcon> icon;
    std::vector<std::string> labels;
    bool isDefaultIcon = false;
    std::vector<int> iconIDs;

private:
    CursorIcon* DrawnIcon(int slot) const;
};

} // namespace Kel
