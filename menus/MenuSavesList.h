#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/MenuSlotElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Ostra {
class Texture2D;
}

namespace Kel {

class ActionListAsset;
class SaveFile;

// What a click on a save slot does.
enum class Kel_SaveListType { Save = 0, Load = 1, Import = 2 };
enum class SaveDisplayType { LabelOnly = 0, ScreenshotOnly = 1, LabelAndScreenshot = 2 };

// A many-slot element that lists save slots for saving, loading or importing; the save system does
// the work of a click unless an action-list asset is to do it instead.
class MenuSavesList : public MenuSlotElement, public ITranslatable {
public:
    MenuSavesList() = default;
    MenuSavesList(const MenuSavesList&) = delete;
    MenuSavesList& operator=(const MenuSavesList&) = delete;
    ~MenuSavesList() override;

    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void HideAllUISlots() override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void Shift(Kel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int) const override { return Kel_TextType::MenuElement; }

    void CopySavesList(const MenuSavesList& list, bool ignoreOstraUI);
    // The save ID that the slot stands for.
    int GetOptionID(int slot) const;
    int GetMaxOffset() const;
    // The length of the whole list, for scrolling.
    int GetNumFilledSlots() const;
    bool HasNewSaveSlot() const { return newSaveSlot; }
    // Runs actionListOnSave with the slot's number in its integer parameter.
    void RunActionList(int slot);

    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    Kel_SaveListType saveListType = Kel_SaveListType::Save;
    int maxSlots = 5;
    std::shared_ptr<ActionListAsset> actionListOnSave;
    SaveDisplayType displayType = SaveDisplayType::LabelOnly;
    std::shared_ptr<Ostra::Texture2D> blankSlotTexture;
    std::string importProductName;
    std::string importSaveFilename;
    bool checkImportBool = false;
    int checkImportVar = 0;
    bool allowEmptySlots = false;
    bool fixedOption = false;
    int optionToShow = 1;
    int parameterID = -1;
    std::string newSaveText = "New save";
    std::string emptySlotText;
    int emptySlotTextLineID = -1;
    bool showNewSaveOption = true;
    bool hideIfNotValid = false;
    bool autoHandle = true;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    std::vector<std::string> labels;

private:
    // Slot s stands for position offset + s; by ID, the save system looks the save up by its ID
    // rather than taking the position-th file found.
    int Position(int slot) const { return offset + slot; }
    bool ByID() const { return fixedOption || allowEmptySlots; }
    bool IsNewSaveSlot(int slot) const;
    std::string SlotLabel(int slot, int languageNumber);
    std::shared_ptr<Ostra::Texture2D> SlotScreenshot(int slot) const;
    std::string TranslateWithID(const std::string& text, int textLineID, int languageNumber) const;

    void OnCompleteSave();
    void OnCompleteLoad();
    void OnCompleteImport();
    void OnFailSaveLoad();
    void OnFailImport();
    void ClearAllEvents();

    bool newSaveSlot = false;
    int eventSlot = 0;
};

// A many-slot element that lists the option profiles; a click switches to the profile.
class MenuProfilesList : public MenuSlotElement {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    std::string GetLabel(int slot, int languageNumber) override;
    void HideAllUISlots() override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void Shift(Kel_ShiftInventory shiftType, int amount) override;
    bool CanBeShifted(Kel_ShiftInventory shiftType) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;

    void CopyProfilesList(const MenuProfilesList& list, bool ignoreOstraUI);
    int GetMaxOffset() const;
    // Runs actionListOnClick with the slot's number in its integer parameter.
    void RunActionList(int slot);

    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    int maxSlots = 5;
    std::shared_ptr<ActionListAsset> actionListOnClick;
    bool showActive = true;
    UIHideStyle uiHideStyle = UIHideStyle::DisableObject;
    bool autoHandle = true;
    LinkUIGraphic linkUIGraphic = LinkUIGraphic::ImageComponent;
    bool fixedOption = false;
    int optionToShow = 0;
    int parameterID = -1;
    std::vector<std::string> labels;

private:
    // The profiles listed: all of them, or all but the active one.
    int NumListed() const;
};

} // namespace Kel
