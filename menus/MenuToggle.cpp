/*
 * Keeps an on/off state in step with its source and shows it as a label, a texture or an engine
 * toggle. PreDisplay reads the state back from the variable or the subtitles option, rebuilds the
 * text when something in it has changed, and pushes both to the engine control. ProcessClick goes
 * the other way: it settles the new state, writes it to the source and then runs the action list.
 * With a CustomScript toggle, isOn itself is the only store of the state. Clicks on the engine
 * control reach ProcessClick through the listener added in LoadOstraUI.
 */
#include "menus/MenuToggle.h"

#include "actionlists/ActionListAsset.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

void MenuToggle::Declare() {
    uiToggle = nullptr;
    toggleType = Kel_ToggleType::CustomScript;
    actionListOnClick = nullptr;
    label = "Toggle";
    isOn = false;
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    anchor = Ostra::TextAnchor::MiddleLeft;
    varID = 0;
    appendState = true;
    onTexture = nullptr;
    offTexture = nullptr;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    onText = "On";
    onTextLineID = -1;
    offText = "Off";
    offTextLineID = -1;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(15.0f, 5.0f));
    MenuElement::Declare();
}

std::shared_ptr<MenuElement> MenuToggle::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuToggle>();
    copy->Declare();
    copy->CopyToggle(*this, ignoreOstraUI);
    return copy;
}

void MenuToggle::CopyToggle(const MenuToggle& toggle, bool ignoreOstraUI) {
    uiToggle = ignoreOstraUI ? nullptr : toggle.uiToggle;
    toggleType = toggle.toggleType;
    actionListOnClick = toggle.actionListOnClick;
    label = toggle.label;
    isOn = toggle.isOn;
    textEffects = toggle.textEffects;
    outlineSize = toggle.outlineSize;
    anchor = toggle.anchor;
    varID = toggle.varID;
    appendState = toggle.appendState;
    onTexture = toggle.onTexture;
    offTexture = toggle.offTexture;
    uiSelectableHideStyle = toggle.uiSelectableHideStyle;
    onText = toggle.onText;
    onTextLineID = toggle.onTextLineID;
    offText = toggle.offText;
    offTextLineID = toggle.offTextLineID;
    // The text component, the built text and its cache belong to the element being copied from;
    // LoadOstraUI finds the text component again under the copy's own toggle.
    uiText = nullptr;
    fullText.clear();
    labelCache = LabelCache();
    Copy(toggle);
}

void MenuToggle::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    uiToggle = LinkUIElement<Ostra::UI::Toggle>(canvas);
    Ostra::UI::Toggle* toggle = uiToggle.Get();
    if (toggle == nullptr) return;
    uiText = toggle->sceneObject().GetComponentInChildren<Ostra::UI::Text>();
    toggle->SetInteractable(isClickable);
    // A toggle that cannot be clicked gets neither the listener nor the hover sound.
    if (!isClickable) return;
    if (addEventListeners) {
        // Weak references, so that the listener held by the engine control does not keep the menu
        // or the element alive. Once the element is gone, a change of the control does nothing.
        std::weak_ptr<Menu> menuRef = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
        std::weak_ptr<MenuElement> self = weak_from_this();
        toggle->onValueChanged.Add([menuRef, self](bool) {
            const PlayerInput* input = KickStarter::playerInput();
            if (const auto element = self.lock())
                element->ProcessClickUI(menuRef.lock().get(), 0,
                                        input != nullptr ? input->GetMouseState(true)
                                                         : MouseState::SingleClick);
        });
    }
    CreateHoverSoundHandler(toggle, menu, 0);
}

void MenuToggle::CalculateValue() {
    if (toggleType == Kel_ToggleType::Variable && varID >= 0) {
        const GVar* variable = GlobalVariables::GetVariable(varID);
        // A missing variable or one of another type leaves isOn as it was and logs a warning.
        if (variable == nullptr || variable->type != VariableType::Boolean) {
            KelDebug::LogWarning("Cannot link MenuToggle " + title + " to Variable " + std::to_string(varID) +
                                 " as it is not a Boolean.");
            return;
        }
        isOn = variable->BooleanValue();
    } else if (toggleType == Kel_ToggleType::Subtitles && Options::optionsData) {
        isOn = Options::optionsData->showSubtitles;
    }
}

std::string MenuToggle::StateText(int languageNumber) const {
    const std::string& text = isOn ? onText : offText;
    // Language 0 is the text as it was written, so no translation is looked up.
    if (languageNumber == 0) return text;
    return RuntimeLanguages::Translate(text, isOn ? onTextLineID : offTextLineID, languageNumber,
                                       Kel_TextType::MenuElement);
}

void MenuToggle::PreDisplay(int, int languageNumber, bool) {
    // Read on each call, so a variable or option changed elsewhere shows up here without a click.
    CalculateValue();
    const std::string& state = isOn ? onText : offText;
    // The state word counts towards the key only when it is appended. The line IDs and the
    // language are in it because they pick the translation.
    if (labelCache.Changed(
            label, appendState ? state : std::string(),
            {languageNumber, lineID, isOn ? onTextLineID : offTextLineID, appendState ? 1 : 0})) {
        fullText = TranslateLabel(label, languageNumber);
        if (appendState) {
            // The separator needs something before it: label "Music" gives "Music : On", while an
            // empty label gives just "On".
            if (!fullText.empty()) fullText += " : ";
            fullText += StateText(languageNumber);
        }
        labelCache.Built(fullText, languageNumber == 0 || (speechLine != nullptr && !appendState));
    }
    if (Ostra::UI::Toggle* toggle = uiToggle.Get()) {
        if (Ostra::UI::Text* text = uiText.Get()) text->text = fullText;
        // Set without notifying, because the listener would otherwise take the change for a click
        // and run the action list.
        toggle->SetIsOnWithoutNotify(isOn);
        UpdateUISelectable(toggle, uiSelectableHideStyle);
    }
}

void MenuToggle::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    style.alignment = anchor;
    // The font shrinks with the zoom and the fraction is dropped: size 15 at zoom 0.5 becomes 7. A
    // zoom of 1 or more leaves it alone.
    if (zoom < 1.0f) style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * zoom);
    const Ostra::Rect rect = ZoomRect(relativeRect, zoom);
    const std::shared_ptr<Ostra::Texture>& picture = isOn ? onTexture : offTexture;
    if (picture) Ostra::GUI::DrawTexture(rect, picture);
    DrawText(rect, fullText, style, textEffects, outlineSize);
}

std::string MenuToggle::GetLabel(int, int languageNumber) {
    std::string text = TranslateLabel(label, languageNumber);
    if (appendState) text += " : " + StateText(languageNumber);
    return text;
}

bool MenuToggle::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    // A refused click leaves the state, its source and the action list untouched.
    if (menu == nullptr || !menu->IsClickable()) return false;
    const Ostra::UI::Toggle* toggle = uiToggle.Get();
    // The engine toggle has already changed by the time its listener leads here, so its state is
    // read; flipping isOn as well could turn it back. With no engine toggle the element flips the
    // state itself.
    isOn = toggle != nullptr ? toggle->isOn() : !isOn;
    if (toggleType == Kel_ToggleType::Variable && varID >= 0) {
        GVar* variable = GlobalVariables::GetVariable(varID);
        if (variable != nullptr && variable->type == VariableType::Boolean) {
            variable->SetBooleanValue(isOn);
            // Upload follows the assignment, so it works from the new value.
            variable->Upload(VariableLocation::Global);
        }
    } else if (toggleType == Kel_ToggleType::Subtitles) {
        Options::SetSubtitles(isOn);
    }
    // Runs after the source has been written, so that its actions find the new state there.
    if (actionListOnClick) KelGame::RunActionListAsset(actionListOnClick.get(), -1, 0);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

Ostra::SceneObject* MenuToggle::GetObjectToSelect(int) {
    return ControlObject(uiToggle.Get());
}

Ostra::UI::RectTransform* MenuToggle::GetRectTransform(int) {
    return ControlRect(uiToggle.Get());
}

bool MenuToggle::IsSelectedByEventSystem(int) {
    return ControlIsSelected(uiToggle.Get());
}

bool MenuToggle::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    return ReferencesControl(uiToggle.Get(), sceneObject, id);
}

void MenuToggle::AutoSize() {
    std::string text = TranslateLabel(label, Options::GetLanguage());
    // Measured with the same word whether the toggle is on or off, so the size does not change
    // with the state.
    if (appendState) text += " : Off";
    MenuElement::AutoSize(Ostra::GUIContent(text));
}

void MenuToggle::SetUIInteractableState(bool state) {
    Ostra::UI::Toggle* toggle = uiToggle.Get();
    if (toggle == nullptr) return;
    // Only when turning off: a control that takes no input should not go on holding the selection.
    if (!state) DeselectIfSelected(toggle->sceneObject());
    toggle->SetInteractable(state);
}

std::string MenuToggle::GetTranslatableString(int index) const {
    // Index 0 is the label, 1 the on text and the rest the off text. GetTranslationID has to keep
    // the same order, as the two are read as pairs.
    if (index == 0) return label;
    return index == 1 ? onText : offText;
}

int MenuToggle::GetTranslationID(int index) const {
    if (index == 0) return lineID;
    return index == 1 ? onTextLineID : offTextLineID;
}

Kel_TextType MenuToggle::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
