#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/MenuElement.h"
#include "platform/Color.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>

namespace Kel {

class Document;
class InvInstance;

// Where a label's text comes from.
enum class Kel_LabelType {
    Normal = 0,
    Hotspot = 1,
    DialogueLine = 2,
    DialogueSpeaker = 3,
    GlobalVariable = 4,
    ActiveSaveProfile = 5,
    InventoryProperty = 6,
    DocumentTitle = 7,
    SelectedObjective = 8
};
// Which stack an inventory-property label reads.
enum class InventoryPropertyType {
    SelectedItem = 0,
    LastClickedItem = 1,
    MouseOverItem = 2,
    CustomScript = 3
};
enum class SelectedObjectiveLabelType {
    Title = 0,
    Description = 1,
    StateLabel = 2,
    StateDescription = 3,
    StateType = 4
};

// A one-slot element that shows a text, refreshed before every frame its menu is shown.
class MenuLabel : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    void SetSpeech(Speech* speech) override;
    void ClearSpeech() override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void OnMenuTurnOn(Menu* menu) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopyLabel(const MenuLabel& label, bool ignoreOstraUI);
    // Works out the text by the label type; an auto-sized framework menu is laid out again when
    // it changed.
    void UpdateLabelText(int languageNumber);
    std::string GetPropertyDisplayValue(int languageNumber);
    std::string GetPropertyDisplayValue(int languageNumber, const InvInstance* invInstance);
    Document* GetDocument() const;
    // The dialogue types follow the latest line, unless this label's menu was made for one line.
    void UpdateSpeechLink();
    // The line the dialogue types show has ended: its last text stays shown, without the link.
    void ReleaseSpeech(const Speech* endedSpeech);
    void SetOverrideInventoryInstance(std::shared_ptr<InvInstance> invInstance) {
        overrideInventoryInstance = std::move(invInstance);
    }

    Ostra::Ref<Ostra::UI::Text> uiText;
    std::string label = "Label";
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Kel_LabelType labelType = Kel_LabelType::Normal;
    int variableID = 0;
    bool useCharacterColour = false;
    bool autoAdjustHeight = true;
    // An empty new text replaces the one shown; otherwise the old text stays.
    bool updateIfEmpty = false;
    bool showPendingWhileMovingToHotspot = false;
    // Negative: the stack's count.
    int itemPropertyID = 0;
    bool multiplyByItemCount = false;
    InventoryPropertyType inventoryPropertyType = InventoryPropertyType::SelectedItem;
    SelectedObjectiveLabelType selectedObjectiveLabelType = SelectedObjectiveLabelType::Title;
    std::string newLabel;
    Speech* speech = nullptr;
    Ostra::Color speechColour = Ostra::Color::white();
    bool isDuppingSpeech = false;

private:
    std::shared_ptr<InvInstance> overrideInventoryInstance;
    // The linked line has ended, so the text it left is kept.
    bool keepsEndedSpeech = false;
    // False when the text stays as it is.
    bool UpdateDialogueText(int languageNumber);
};

} // namespace Kel
