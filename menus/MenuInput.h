#pragma once

#include "core/KelEnums.h"
#include "gamedata/ITranslatable.h"
#include "menus/MenuElement.h"
#include "platform/TextAnchor.h"

#include <memory>
#include <string>

namespace Kel {

// Which keys a text box accepts.
enum class Kel_InputType { AlphaNumeric = 0, NumbericOnly = 1, AllowSpecialCharacters = 2 };

// A one-slot element the player types a short text into.
class MenuInput : public MenuElement, public ITranslatable {
public:
    void Declare() override;
    std::shared_ptr<MenuElement> DuplicateSelf(bool fromEditor, bool ignoreOstraUI) override;
    void LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) override;
    // Makes this the box that takes key presses.
    bool ProcessClick(Menu* menu, int slot, MouseState mouseState) override;
    Ostra::SceneObject* GetObjectToSelect(int slotIndex) override;
    Ostra::UI::RectTransform* GetRectTransform(int slot) override;
    std::string GetLabel(int slot, int languageNumber) override;
    bool IsSelectedByEventSystem(int slotIndex) override;
    bool ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) override;
    void PreDisplay(int slot, int languageNumber, bool isActive) override;
    void Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) override;
    void RecalculateSize(MenuSource source) override;
    void AutoSize() override;
    void SetUIInteractableState(bool state) override;

    std::string GetTranslatableString(int index) const override;
    int GetTranslationID(int index) const override;
    Kel_TextType GetTranslationType(int index) const override;

    void CopyInput(const MenuInput& input, bool ignoreOstraUI);
    // The text typed so far, or the linked input field's.
    std::string GetContents() const;
    void SetLabel(const std::string& text);
    // Told by the runtime that it no longer takes key presses.
    void Deselect();
    // One key press of the drawing pass, while the box is selected: the key's name, the
    // character it typed and whether shift is held.
    void CheckForInput(const std::string& keycode, const std::string& character, bool shift,
                       const std::string& menuName);
    // A return key clicks the linked button of the box's menu.
    void ProcessReturn(const std::string& input, const std::string& menuName);

    std::string label = "Input";
    Ostra::TextAnchor anchor = Ostra::TextAnchor::MiddleCenter;
    TextEffects textEffects = TextEffects::None;
    float outlineSize = 2.0f;
    Kel_InputType inputType = Kel_InputType::AlphaNumeric;
    int characterLimit = 10;
    std::string linkedButton;
    bool allowDecimals = false;
    bool allowSpaces = false;
    UISelectableHideStyle uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    // Takes keys only after it has been clicked.
    bool requireSelection = false;
    Ostra::Ref<Ostra::UI::InputField> uiInput;
    bool isSelected = false;

private:
    bool Accepts(const std::string& input) const;
};

} // namespace Kel
