/*
 * Keeps one index, selected, into a list of options and writes it to a global variable, the
 * language options or a script event, depending on cycleType. A click steps the index in
 * ProcessClick and writes it out there. PreDisplay first reads the value back through
 * CalculateValue, so a change made elsewhere also shows, and then builds the text for a linked
 * Button or Dropdown, or for Display to draw. A Variable cycle has no link until OnMenuTurnOn has
 * accepted the variable. Until then it neither reads nor writes one.
 */
#include "menus/MenuCycle.h"

#include "actionlists/ActionListAsset.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "speech/RuntimeLanguages.h"
#include "speech/SpeechManager.h"

#include <algorithm>

namespace Kel {

namespace {

// Without a player input, an engine UI event counts as a plain single click, which steps the cycle
// forward.
MouseState SceneMouseState() {
    const PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->GetMouseState(true) : MouseState::SingleClick;
}

// False when there is no speech manager, so callers then treat text and voice as sharing one
// language.
bool SeparateVoiceAndText() {
    const auto speech = KickStarter::speechManager();
    return speech && speech->separateVoiceAndTextLanguages;
}

} // namespace

void MenuCycle::Declare() {
    uiButton = nullptr;
    uiDropdown = nullptr;
    actionListOnClick = nullptr;
    label = "Cycle";
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    anchor = Ostra::TextAnchor::MiddleLeft;
    selected = 0;
    optionsArray.clear();
    cycleType = Kel_CycleType::CustomScript;
    splitLanguageType = SplitLanguageType::TextAndVoice;
    varID = 0;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    cycleUIBasis = CycleUIBasis::Button;
    optionTextures.clear();
    rightClickGoesBack = false;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(15.0f, 5.0f));
    MenuElement::Declare();
}

// Declare gives the new element its defaults first, including isClickable and the single slot,
// which CopyCycle does not set itself. CopyCycle then overwrites the settings.
std::shared_ptr<MenuElement> MenuCycle::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuCycle>();
    copy->Declare();
    copy->CopyCycle(*this, ignoreOstraUI);
    return copy;
}

// Copies the settings, and the control links too unless ignoreOstraUI is set. What is worked out
// at run time starts empty and is filled again later: uiText and rawImage by LoadOstraUI,
// linkedVariable by OnMenuTurnOn, cycleText by PreDisplay.
void MenuCycle::CopyCycle(const MenuCycle& cycle, bool ignoreOstraUI) {
    uiButton = ignoreOstraUI ? nullptr : cycle.uiButton;
    uiDropdown = ignoreOstraUI ? nullptr : cycle.uiDropdown;
    actionListOnClick = cycle.actionListOnClick;
    label = cycle.label;
    textEffects = cycle.textEffects;
    outlineSize = cycle.outlineSize;
    anchor = cycle.anchor;
    selected = cycle.selected;
    optionsArray = cycle.optionsArray;
    cycleType = cycle.cycleType;
    splitLanguageType = cycle.splitLanguageType;
    varID = cycle.varID;
    uiSelectableHideStyle = cycle.uiSelectableHideStyle;
    cycleUIBasis = cycle.cycleUIBasis;
    optionTextures = cycle.optionTextures;
    rightClickGoesBack = cycle.rightClickGoesBack;
    cycleText.clear();
    labelCache = LabelCache();
    linkedVariable = nullptr;
    uiText = nullptr;
    rawImage = nullptr;
    Copy(cycle);
}

void MenuCycle::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    Ostra::UI::Selectable* control = nullptr;
    if (cycleUIBasis == CycleUIBasis::Button) {
        uiButton = LinkUIElement<Ostra::UI::Button>(canvas);
        Ostra::UI::Button* button = uiButton.Get();
        control = button;
        if (button != nullptr) {
            rawImage = button->sceneObject().GetComponentInChildren<Ostra::UI::RawImage>();
            uiText = button->sceneObject().GetComponentInChildren<Ostra::UI::Text>();
            if (addEventListeners) {
                // The button keeps this listener and may outlive the menu or the element, so both
                // are held weakly. Once the element is gone a click does nothing. While a click
                // runs, the locked pointers keep both alive.
                std::weak_ptr<Menu> menuRef =
                    menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
                std::weak_ptr<MenuElement> self = weak_from_this();
                button->onClick.Add([menuRef, self] {
                    if (const auto element = self.lock())
                        element->ProcessClickUI(menuRef.lock().get(), 0, SceneMouseState());
                });
            }
            if (rightClickGoesBack) {
                Ostra::SceneObject& object = button->sceneObject();
                // An existing right-click component is reused, so loading the same button again
                // sets it up anew instead of adding a second one that would step back twice.
                UISlotClickRight* right = object.GetComponent<UISlotClickRight>();
                if (right == nullptr) right = object.AddComponent<UISlotClickRight>();
                right->Setup(menu, this, 0);
            }
        }
    } else {
        uiDropdown = LinkUIElement<Ostra::UI::Dropdown>(canvas);
        Ostra::UI::Dropdown* dropdown = uiDropdown.Get();
        control = dropdown;
        if (dropdown != nullptr) {
            // Set without notifying, since this only brings the control in line with selected and
            // is no choice by the player.
            dropdown->SetValueWithoutNotify(selected);
            if (addEventListeners) {
                std::weak_ptr<MenuElement> self = weak_from_this();
                // The new value passed in is ignored because ProcessClick reads it from the
                // dropdown itself.
                dropdown->onValueChanged.Add([self](int) {
                    if (const auto element = self.lock())
                        element->ProcessClickUI(element->ParentMenu(), 0, SceneMouseState());
                });
            }
        }
    }
    CreateHoverSoundHandler(control, menu, 0);
}

// Here linkedVariable only tells whether OnMenuTurnOn accepted the variable. Use the pointer
// returned by this method rather than the stored one, which may point into a list that has since
// been replaced.
GVar* MenuCycle::Linked() const {
    // The variables list can be rebuilt (a load), so the link is looked up again by its ID.
    return linkedVariable != nullptr ? GlobalVariables::GetVariable(varID) : nullptr;
}

// A linked PopUp variable brings its own values, and optionsArray is then ignored. An Integer
// variable has only a number, so its option names come from optionsArray, as they do for the other
// cycle types.
int MenuCycle::GetNumOptions() const {
    const GVar* variable = cycleType == Kel_CycleType::Variable ? Linked() : nullptr;
    if (variable != nullptr && variable->type == VariableType::PopUp) return variable->GetNumPopUpValues();
    return static_cast<int>(optionsArray.size());
}

std::string MenuCycle::GetOptionLabel(int index) const {
    if (index < 0 || index >= GetNumOptions()) {
        KelDebug::Log("Could not gather options for MenuCycle " + label);
        return "";
    }
    // PopUp values come in the current language of the options, even when the caller is building a
    // label for another language.
    const GVar* variable = cycleType == Kel_CycleType::Variable ? Linked() : nullptr;
    if (variable != nullptr && variable->type == VariableType::PopUp)
        return variable->GetPopUpForIndex(index, Options::GetLanguage());
    return optionsArray[static_cast<std::size_t>(index)];
}

// With three options, 2 goes to 3 and wraps to 0. With no options the index returns to 0.
void MenuCycle::CycleOption() {
    ++selected;
    if (selected >= GetNumOptions()) selected = 0;
}

// With three options, 0 goes to -1 and wraps to 2. With no options the last index would be -1, so
// max keeps it at 0.
void MenuCycle::CycleOptionBack() {
    --selected;
    if (selected < 0) selected = std::max(GetNumOptions() - 1, 0);
}

void MenuCycle::OnMenuTurnOn(Menu* menu) {
    if (cycleType == Kel_CycleType::Variable) {
        linkedVariable = GlobalVariables::GetVariable(varID);
        if (linkedVariable == nullptr) {
            KelDebug::LogWarning("Cannot find the variable with ID=" + std::to_string(varID) +
                                 " to link to the Cycle element '" + title + "'");
        } else if (linkedVariable->type != VariableType::Integer &&
                   linkedVariable->type != VariableType::PopUp) {
            KelDebug::LogWarning("Cannot link the variable '" + linkedVariable->label +
                                 "' to Cycle element '" + title + "' because it is not an Integer or PopUp.");
            // Dropping the link makes Linked return null, so a variable of another type is neither
            // read by CalculateValue nor overwritten by ProcessClick.
            linkedVariable = nullptr;
        }
    }
    MenuElement::OnMenuTurnOn(menu);
}

// A CustomScript cycle has nothing to read back, so its selected keeps the value left by the last
// click or by a script.
void MenuCycle::CalculateValue() {
    if (cycleType == Kel_CycleType::Variable) {
        const GVar* variable = Linked();
        if (variable == nullptr) return;
        // A variable can hold a number with no matching option. With three options, 7 shows as 2
        // and -4 as 0, while the variable itself keeps its value until the next click. The inner
        // max keeps the upper bound from falling below 0 for an empty list, which std::clamp does
        // not allow.
        selected = std::clamp(variable->IntegerValue(), 0, std::max(GetNumOptions() - 1, 0));
    } else if (cycleType == Kel_CycleType::Language) {
        // The language list is fetched again on each call, replacing whatever optionsArray held.
        if (const RuntimeLanguages* languages = KickStarter::runtimeLanguages())
            optionsArray = languages->Languages();
        if (!Options::optionsData) return;
        // The voice language is shown only by a VoiceOnly cycle while the two languages are kept
        // apart. A TextAndVoice cycle shows the text language.
        selected = SeparateVoiceAndText() && splitLanguageType == SplitLanguageType::VoiceOnly
                       ? Options::optionsData->voiceLanguage
                       : Options::optionsData->language;
    }
}

void MenuCycle::PreDisplay(int, int languageNumber, bool) {
    CalculateValue();
    Ostra::UI::Dropdown* dropdown = uiDropdown.Get();
    const std::string option = GetOptionLabel(selected);
    // The text is rebuilt only when something it depends on has changed. Whether a dropdown is
    // linked is part of that, because a dropdown shows the option alone while the other forms put
    // the label in front, as in "Cycle : High".
    if (labelCache.Changed(label, option, {languageNumber, lineID, dropdown != nullptr ? 1 : 0})) {
        cycleText = dropdown != nullptr ? option : TranslateLabel(label, languageNumber) + " : " + option;
        labelCache.Built(cycleText, languageNumber == 0 || speechLine != nullptr);
    }
    // There may be fewer textures than options, and entries may be null. In both cases the
    // background set earlier stays.
    if (selected >= 0 && static_cast<std::size_t>(selected) < optionTextures.size() &&
        optionTextures[static_cast<std::size_t>(selected)]) {
        backgroundTexture = optionTextures[static_cast<std::size_t>(selected)];
        if (Ostra::UI::RawImage* image = rawImage.Get()) image->texture = backgroundTexture;
    }
    if (Ostra::UI::Button* button = uiButton.Get()) {
        if (Ostra::UI::Text* text = uiText.Get()) text->text = cycleText;
        UpdateUISelectable(button, uiSelectableHideStyle);
    } else if (dropdown != nullptr) {
        // This runs on each display, so a notifying set could reach the listener from LoadOstraUI
        // and be handled as a click.
        dropdown->SetValueWithoutNotify(selected);
        UpdateUISelectable(dropdown, uiSelectableHideStyle);
    }
}

void MenuCycle::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    style.alignment = anchor;
    // Text shrinks with the menu but does not grow: size 15 at zoom 0.5 becomes 7, the fraction
    // being cut off, and at zoom 2 it stays 15 here.
    if (zoom < 1.0f) style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * zoom);
    DrawText(ZoomRect(relativeRect, zoom), cycleText, style, textEffects, outlineSize);
}

// Fills a linked dropdown with the names of the current options before the base class works out
// the size.
void MenuCycle::RecalculateSize(MenuSource source) {
    if (Ostra::UI::Dropdown* dropdown = uiDropdown.Get()) {
        const std::string shown = GetOptionLabel(selected);
        if (!shown.empty())
            if (Ostra::UI::Text* caption = dropdown->captionText.Get()) caption->text = shown;
        std::vector<Ostra::UI::Dropdown::OptionData> options = dropdown->options();
        const auto count = static_cast<std::size_t>(std::max(GetNumOptions(), 0));
        // The list grows when it is too short but is not cut down. A dropdown with two entries and
        // four options gains two, and the loop below then names all four. With six entries, the
        // last two keep their own text.
        if (options.size() < count) {
            options.resize(count, Ostra::UI::Dropdown::OptionData{"New option", nullptr});
            KelDebug::Log("Cycle element '" + title +
                          " is linked to a UI Dropdown with fewer options - adding them in automatically.");
        }
        for (std::size_t i = 0; i < count; ++i)
            options[i].text = GetOptionLabel(static_cast<int>(i));
        // The value is saved and put back around the change of list, without notifying, so that
        // renaming entries does not count as a choice.
        const int value = dropdown->value();
        dropdown->SetOptions(std::move(options));
        dropdown->SetValueWithoutNotify(value);
    }
    MenuElement::RecalculateSize(source);
}

// Builds the text afresh in the language asked for and leaves cycleText, which holds what is on
// display, untouched.
std::string MenuCycle::GetLabel(int, int languageNumber) {
    const std::string option = GetOptionLabel(selected);
    const std::string translated = TranslateLabel(label, languageNumber);
    return option.empty() ? translated : translated + " : " + option;
}

// Settles the new index first, then writes it to what the cycle controls, then runs the action
// list. A menu that is null or not clickable leaves everything as it was.
bool MenuCycle::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (menu == nullptr || !menu->IsClickable()) return false;
    bool steppedBack = false;
    if (Ostra::UI::Dropdown* dropdown = uiDropdown.Get()) {
        // The dropdown has already moved to the player's choice, so its value is taken over
        // instead of stepping, whichever mouse button was used.
        selected = dropdown->value();
    } else if (mouseState == MouseState::RightClick && rightClickGoesBack) {
        CycleOptionBack();
        steppedBack = true;
    } else {
        CycleOption();
    }

    switch (cycleType) {
    case Kel_CycleType::Variable:
        if (GVar* variable = Linked()) {
            // The value has to be set before Upload, or the old one would be sent on.
            variable->SetIntegerValue(selected);
            variable->Upload(VariableLocation::Global);
        }
        break;
    case Kel_CycleType::CustomScript:
        MenuSystem::OnElementClick(menu, this, slot, static_cast<int>(mouseState));
        break;
    case Kel_CycleType::Language:
        SetLanguage(steppedBack);
        break;
    }

    // Runs after the switch, so its actions already find the new variable value or language in
    // place.
    if (actionListOnClick) KelGame::RunActionListAsset(actionListOnClick.get(), -1, 0);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// With four languages and the original text ignored, stepping back from 1 gives 0 and becomes 3,
// while stepping forward from 3 wraps to 0 and becomes 1. The corrected index is stored in
// selected as well, so the cycle and the options agree.
void MenuCycle::SetLanguage(bool steppedBack) {
    const auto speech = KickStarter::speechManager();
    // The original language is never chosen: stepping back past language 1 wraps to the last.
    if (selected == 0 && speech && speech->ignoreOriginalText && GetNumOptions() > 1)
        selected = steppedBack ? GetNumOptions() - 1 : 1;
    // With one shared language, splitLanguageType plays no part.
    if (!SeparateVoiceAndText()) {
        Options::SetLanguage(selected);
        return;
    }
    switch (splitLanguageType) {
    case SplitLanguageType::TextAndVoice:
        Options::SetLanguage(selected);
        Options::SetVoiceLanguage(selected);
        break;
    case SplitLanguageType::TextOnly:
        Options::SetLanguage(selected);
        break;
    case SplitLanguageType::VoiceOnly:
        Options::SetVoiceLanguage(selected);
        break;
    }
}

Ostra::UI::RectTransform* MenuCycle::GetRectTransform(int) {
    Ostra::UI::Button* button = uiButton.Get();
    return button != nullptr ? button->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

bool MenuCycle::IsSelectedByEventSystem(int) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    Ostra::UI::Button* button = uiButton.Get();
    return menus != nullptr && button != nullptr &&
           menus->IsEventSystemSelectingObject(&button->sceneObject());
}

bool MenuCycle::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    const Ostra::UI::Selectable* control = nullptr;
    if (cycleUIBasis == CycleUIBasis::Dropdown)
        control = uiDropdown.Get();
    else
        control = uiButton.Get();
    if (control != nullptr && &control->sceneObject() == sceneObject) return true;
    // An id of 0 matches nothing, so elements whose linkedUiID is 0 are not all taken for the same
    // control.
    return id != 0 && id == linkedUiID;
}

// Measures a fixed sample in place of the current option, so the size does not depend on which
// option happens to be selected.
void MenuCycle::AutoSize() {
    MenuElement::AutoSize(
        Ostra::GUIContent(TranslateLabel(label, Options::GetLanguage()) + " : Default option"));
}

// The button is deselected before it is disabled, so the selection is not left on a control that
// no longer responds.
void MenuCycle::SetUIInteractableState(bool state) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    if (!state) DeselectIfSelected(button->sceneObject());
    button->SetInteractable(state);
}

std::string MenuCycle::GetTranslatableString(int) const {
    return label;
}

int MenuCycle::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType MenuCycle::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
