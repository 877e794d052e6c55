/*
 * Builds a short text from key presses and draws it with a cursor bar. A click registers the box
 * with PlayerMenus as the selected one; keys then reach CheckForInput, which edits label, and a
 * return key goes on to ProcessReturn to click the linked button. The text lives in label as long
 * as no engine input field is linked. Once uiInput resolves, CheckForInput ignores keys and
 * GetContents reads the field's text instead, so the two ways of typing do not mix.
 */
#include "menus/MenuInput.h"

#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUIStyle.h"
#include "platform/StringUtil.h"
#include "speech/RuntimeLanguages.h"

#include <algorithm>

namespace Kel {

namespace {

// CheckForInput and ProcessReturn both test with this, so ProcessReturn may be handed any key and
// ignores the others.
bool IsReturnKey(const std::string& key) {
    return key == "KeypadEnter" || key == "Return" || key == "Enter";
}

// Without runtime languages the text counts as left to right.
bool ReadsRightToLeft() {
    RuntimeLanguages* languages = KickStarter::runtimeLanguages();
    return languages != nullptr && languages->LanguageReadsRightToLeft(Options::GetLanguage());
}

} // namespace

void MenuInput::Declare() {
    label = "Input";
    anchor = Ostra::TextAnchor::MiddleCenter;
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    inputType = Kel_InputType::AlphaNumeric;
    characterLimit = 10;
    linkedButton.clear();
    allowDecimals = false;
    allowSpaces = false;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    requireSelection = false;
    uiInput = nullptr;
    isSelected = false;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(10.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuInput::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuInput>();
    // Sets what CopyInput leaves out, such as isSelected, so a copy starts unselected even when
    // its source is taking keys.
    copy->Declare();
    copy->CopyInput(*this, ignoreOstraUI);
    return copy;
}

void MenuInput::CopyInput(const MenuInput& input, bool ignoreOstraUI) {
    uiInput = ignoreOstraUI ? nullptr : input.uiInput;
    label = input.label;
    anchor = input.anchor;
    textEffects = input.textEffects;
    outlineSize = input.outlineSize;
    inputType = input.inputType;
    characterLimit = input.characterLimit;
    linkedButton = input.linkedButton;
    allowDecimals = input.allowDecimals;
    allowSpaces = input.allowSpaces;
    uiSelectableHideStyle = input.uiSelectableHideStyle;
    requireSelection = input.requireSelection;
    Copy(input);
}

void MenuInput::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool) {
    uiInput = LinkUIElement<Ostra::UI::InputField>(canvas);
    CreateHoverSoundHandler(uiInput.Get(), menu, 0);
}

bool MenuInput::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    // Refused before the box is selected, so a click on an unclickable menu does not move the key
    // presses to this box.
    if (menu == nullptr || !menu->IsClickable()) return false;
    if (PlayerMenus* menus = KickStarter::playerMenus()) menus->SelectInputBox(this);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

Ostra::SceneObject* MenuInput::GetObjectToSelect(int) {
    return ControlObject(uiInput.Get());
}

Ostra::UI::RectTransform* MenuInput::GetRectTransform(int) {
    return ControlRect(uiInput.Get());
}

std::string MenuInput::GetLabel(int, int languageNumber) {
    return TranslateLabel(label, languageNumber);
}

bool MenuInput::IsSelectedByEventSystem(int) {
    return ControlIsSelected(uiInput.Get());
}

bool MenuInput::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    return ReferencesControl(uiInput.Get(), sceneObject, id);
}

void MenuInput::PreDisplay(int, int, bool) {
    if (Ostra::UI::InputField* field = uiInput.Get()) UpdateUISelectable(field, uiSelectableHideStyle);
}

void MenuInput::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    // The cursor bar goes into a copy, so it can't end up in the text that GetContents returns.
    std::string shown = label;
    if (isSelected || isActive)
        shown = KelGame::CombineLanguageString(label, "|", Options::GetLanguage(), false);
    // An empty box being typed into still shows the bar, whatever the combining above made of the
    // empty label.
    if (shown.empty() && (isSelected || isActive)) shown = "|";
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    DrawText(ZoomRect(relativeRect, zoom), shown, style, textEffects, outlineSize);
}

void MenuInput::RecalculateSize(MenuSource source) {
    // The next call of CheckForInput sets the flag again, so the bar comes back with the next key.
    if (source == MenuSource::Kel) isSelected = false;
    MenuElement::RecalculateSize(source);
}

void MenuInput::AutoSize() {
    MenuElement::AutoSize(Ostra::GUIContent(TranslateLabel(label, Options::GetLanguage())));
}

void MenuInput::SetUIInteractableState(bool state) {
    Ostra::UI::InputField* field = uiInput.Get();
    if (field == nullptr) return;
    // Deselected while the field is still interactable, so that the event system's selection does
    // not rest on a field that no longer answers.
    if (!state) DeselectIfSelected(field->sceneObject());
    field->SetInteractable(state);
}

std::string MenuInput::GetContents() const {
    const Ostra::UI::InputField* field = uiInput.Get();
    if (field == nullptr) return label;
    if (const Ostra::UI::Text* text = field->textComponent.Get()) return text->text;
    KelDebug::LogWarning(field->sceneObject().name() + " has no Text component");
    return label;
}

// The field is written under the same condition on which GetContents reads from it: it exists and
// has a text component. Otherwise label alone carries the text.
void MenuInput::SetLabel(const std::string& text) {
    label = text;
    Ostra::UI::InputField* field = uiInput.Get();
    if (field != nullptr && field->textComponent) field->SetText(text);
}

void MenuInput::Deselect() {
    isSelected = false;
}

// AlphaNumeric and NumbericOnly judge key names, not characters: "Alpha7" passes both because it
// contains "Alpha", while "a" passes AlphaNumeric by its length of one. "Period" fails
// AlphaNumeric, being neither.
bool MenuInput::Accepts(const std::string& input) const {
    switch (inputType) {
    case Kel_InputType::AlphaNumeric:
        return Ostra::StringUtil::Utf8Length(input) == 1 || Ostra::StringUtil::Contains(input, "Alpha") ||
               (input == "Space" && allowSpaces);
    case Kel_InputType::NumbericOnly:
        // One decimal point at most: with "1.5" in label a further Period is refused.
        return Ostra::StringUtil::Contains(input, "Alpha") ||
               (allowDecimals && (input == "Period" || input == "KeypadPeriod") &&
                !Ostra::StringUtil::Contains(label, "."));
    case Kel_InputType::AllowSpecialCharacters:
        return Ostra::StringUtil::Utf8Length(input) == 1 || input == "Space";
    }
    return false;
}

void MenuInput::CheckForInput(const std::string& keycode, const std::string& character, bool shift,
                              const std::string& menuName) {
    if (uiInput) return;
    const bool special = inputType == Kel_InputType::AllowSpecialCharacters;
    // Special characters come from what was typed, but return and Backspace are known by key name,
    // so those two keep it.
    const std::string input =
        special && !IsReturnKey(keycode) && keycode != "Backspace" ? character : keycode;

    isSelected = true;
    const bool rightToLeft = ReadsRightToLeft();
    // Lengths count characters, not bytes, so a letter of any script is removed whole.
    const std::size_t length = Ostra::StringUtil::Utf8Length(label);

    if (input == "Backspace") {
        // Right-to-left text grows at the front, so its newest character is the first. From "abc"
        // Backspace leaves "bc" there and "ab" otherwise.
        if (length >= 2)
            label = rightToLeft ? Ostra::StringUtil::Utf8Substring(label, 1)
                                : Ostra::StringUtil::Utf8Substring(label, 0, length - 1);
        else
            label.clear();
        return;
    }
    if (IsReturnKey(input)) {
        ProcessReturn(input, menuName);
        return;
    }
    // A key that types no character (shift, the arrows) leaves nothing to refuse.
    if (special && input.empty() && keycode != "None") return;
    if (!Accepts(input)) {
        if (input != "None") KelDebug::LogWarning("Invalid character: '" + input + "'");
        return;
    }
    // Typed characters come in events of their own; the key event before each adds nothing.
    if (special && keycode != "None") return;

    // Turns key names into characters: "Alpha7" becomes "7". KeypadPeriod has to go before Period,
    // or the shorter name would match inside it and leave "Keypad.".
    std::string text = Ostra::StringUtil::Replace(input, "Alpha", "");
    text = Ostra::StringUtil::Replace(text, "Space", " ");
    text = Ostra::StringUtil::Replace(text, "KeypadPeriod", ".");
    text = Ostra::StringUtil::Replace(text, "Period", ".");
    // Key names do not tell the case, so shift decides it; special characters already have theirs.
    if (!special) text = shift ? Ostra::StringUtil::ToUpper(text) : Ostra::StringUtil::ToLower(text);

    // A box for one character replaces it with each accepted key. Larger limits ignore keys once
    // full: at a limit of 10, the eleventh character is dropped. A limit of zero or less takes
    // nothing.
    if (characterLimit == 1) {
        label = text;
    } else if (length < static_cast<std::size_t>(std::max(characterLimit, 0))) {
        label = rightToLeft ? text + label : label + text;
    }
}

void MenuInput::ProcessReturn(const std::string& input, const std::string& menuName) {
    if (!IsReturnKey(input) || linkedButton.empty() || menuName.empty()) return;
    PlayerMenus* menus = KickStarter::playerMenus();
    if (menus == nullptr) return;
    menus->SimulateClick(menuName, PlayerMenus::GetElementWithName(menuName, linkedButton), 1);
}

std::string MenuInput::GetTranslatableString(int) const {
    return label;
}

int MenuInput::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType MenuInput::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
