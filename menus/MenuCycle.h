#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/LabelCache.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace Kel {

class ActionListAsset;
class GVar;

// What a cycle steps through.
enum class Kel_CycleType { Language = 0, CustomScript = 1, Variable = 2 };
// Which language a Language cycle sets when text and voice languages are kept apart.
enum class SplitLanguageType { TextAndVoice = 0, TextOnly = 1, VoiceOnly = 2 };
enum class CycleUIBasis { Button = 0, Dropdown = 1 };

// A one-slot element that steps through a list of options each time it is clicked.
class MenuCycle : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;
    void OnMenuTurnOn(Menu* menu) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopyCycle(const MenuCycle& cycle, bool ignoreOstraUI);
    int GetNumOptions() const;
    // "" (and a note in the log) for an index outside the options.
    std::string GetOptionLabel(int index) const;
    // Forward by one, past the last to the first.
    void CycleOption();
    // Back by one, below the first to the last.
    void CycleOptionBack();
    // Reads the option shown back from what the cycle controls.
    void CalculateValue();

    Ostra::Ref<Ostra::UI::Button> uiButton;
    Ostra::Ref<Ostra::UI::Dropdown> uiDropdown;
    std::shared_ptr<ActionListAsset> actionListOnClick;
    std::string label = "Cycle";
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleLeft;
    int selected = 0;
    std::vector<std::string> optionsArray;
    Kel_CycleType cycleType = Kel_CycleType::CustomScript;
    SplitLanguageType splitLanguageType = SplitLanguageType::TextAndVoice;
    int varID = 0;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    CycleUIBasis cycleUIBasis = CycleUIBasis::Button;
    std::vector<std::shared_ptr<Ostra::Texture>> optionTextures;
    Ostra::Ref<Ostra::UI::RawImage> rawImage;
    bool rightClickGoesBack = false;
    GVar* linkedVariable = nullptr;
    std::string cycleText;
    LabelCache labelCache;
    Ostra::Ref<Ostra::UI::Text> uiText;

private:
    GVar* Linked() const;
    // A Language cycle writes the chosen language to the options.
    void SetLanguage(bool steppedBack);
};

} // namespace Kel
