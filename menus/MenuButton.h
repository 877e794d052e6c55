#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "interaction/PlayerInput.h"
#include "menus/LabelCache.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>

namespace Kel {

class ActionListAsset;

// What a click on a button does.
enum class Kel_ButtonClickType {
    TurnOffMenu = 0,
    Crossfade = 1,
    OffsetElementSlot = 2,
    RunActionList = 3,
    CustomScript = 4,
    OffsetJournal = 5,
    SimulateInput = 6
};

// A one-slot element with a caption that does one thing when clicked.
class MenuButton : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void Initialise(Menu* menu) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    // Only a single click in a menu that takes clicks runs the click type.
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    bool ProcessContinuousClick(Menu* menu, MouseState mouseState) override;
    Ostra::SceneObject* GetObjectToSelect(int slotIndex) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    // Hidden while the element it shifts cannot be shifted, when asked to be.
    bool IsVisible() const override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    std::string GetHotspotLabelOverride(int slot, int language) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopyButton(const MenuButton& button, bool ignoreOstraUI);
    // Starts the flash over the slot that shows a click.
    void ShowClick();
    std::string GetHotspotLabel(int languageNumber) const;

    Ostra::Ref<Ostra::UI::Button> uiButton;
    UIPointerState uiPointerState = UIPointerState::PointerClick;
    std::string label = "Button";
    std::string hotspotLabel;
    int hotspotLabelID = -1;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Kel_ButtonClickType buttonClickType = Kel_ButtonClickType::RunActionList;
    // Whether the element this button shifts can be shifted now.
    bool shiftButtonIsEffective = true;
    std::shared_ptr<ActionListAsset> actionList;
    // The integer-based parameter set before the list runs; negative for none.
    int parameterID = -1;
    int parameterValue = 0;
    bool doFade = false;
    std::string switchMenuTitle;
    // The element of the same menu that is shifted, or the journal whose pages turn.
    std::string inventoryBoxTitle;
    Kel_ShiftInventory shiftInventory = Kel_ShiftInventory::ShiftPrevious;
    int shiftAmount = 1;
    bool onlyShowWhenEffective = false;
    bool loopJournal = false;
    std::string inputAxis;
    SimulateInputType simulateInput = SimulateInputType::Button;
    float simulateValue = 1.0f;
    std::shared_ptr<Ostra::Texture> clickTexture;
    // A held press calls the project hook every update.
    bool allowContinuousClick = false;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    MenuElement* elementToShift = nullptr;
    float clickAlpha = 0.0f;
    std::string fullText;
    LabelCache labelCache;
    // The linked UI button was made non-interactable by the menu.
    bool disabledUI = false;
    Ostra::Ref<Ostra::UI::Text> uiText;

private:
    // Finds whether the element to shift can be shifted now; the menu is laid out again when
    // that changed while preparing a frame.
    void CheckEffectiveness(bool fromPreDisplay);
    // The buttons whose visibility follows what they shift.
    bool FollowsEffectiveness() const;
};

} // namespace Kel
