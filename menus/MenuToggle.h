/*
 * Declares a menu element with two states, whose state can live in the subtitles option, in a
 * global Boolean variable or in the element itself. CalculateValue brings the state in from its
 * source and ProcessClick sends it out. The label and the two state words are offered for
 * translation through ITranslatable.
 */
#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/LabelCache.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>

namespace Kel {

class ActionListAsset;

// What a toggle switches.
enum class Kel_ToggleType { Subtitles = 0, CustomScript = 1, Variable = 2 };

// A one-slot element that flips a state on or off each time it is clicked.
class MenuToggle : public MenuElement, public ITranslatable {
public:
    // Sets the defaults again, so a fresh object needs this call before CopyToggle or its own
    // settings.
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    Ostra::SceneObject* GetObjectToSelect(int slotIndex) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopyToggle(const MenuToggle& toggle, bool ignoreOstraUI);
    // Reads the state back from what the toggle controls.
    void CalculateValue();

    Ostra::Ref<Ostra::UI::Toggle> uiToggle;
    // Decides where CalculateValue reads the state and where ProcessClick writes it.
    Kel_ToggleType toggleType = Kel_ToggleType::CustomScript;
    std::shared_ptr<ActionListAsset> actionListOnClick;
    std::string label = "Toggle";
    // Overwritten by CalculateValue on each PreDisplay when the source is a variable or the
    // subtitles option.
    bool isOn = false;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleLeft;
    // Used with the Variable type; a negative ID links to nothing.
    int varID = 0;
    // Whether the on or off text follows the label, as in "Toggle : On".
    bool appendState = true;
    std::shared_ptr<Ostra::Texture> onTexture;
    std::shared_ptr<Ostra::Texture> offTexture;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    std::string onText = "On";
    int onTextLineID = -1;
    std::string offText = "Off";
    int offTextLineID = -1;
    Ostra::Ref<Ostra::UI::Text> uiText;
    // The text last built by PreDisplay, which Display draws and the engine text receives.
    std::string fullText;
    // Lets PreDisplay skip the translation while the label, state and language stay the same.
    LabelCache labelCache;

private:
    std::string StateText(int languageNumber) const;
};

} // namespace Kel
