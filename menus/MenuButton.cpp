/*
 * Draws a one-slot caption and carries out the action chosen by buttonClickType when it is
 * clicked. Initialise finds the element that a shift button acts on, and LoadOstraUI links the UI
 * button and its text, if the canvas has them. Before each draw PreDisplay refreshes fullText,
 * which goes to the linked text and is also what Display draws, with the click flash over it.
 * CheckEffectiveness stores its answer in shiftButtonIsEffective, and IsVisible reads it, so a
 * shift button can hide itself while its target has nothing to shift.
 */
#include "menus/MenuButton.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "menus/Menu.h"
#include "menus/MenuJournal.h"
#include "menus/MenuSystem.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"
#include "speech/RuntimeLanguages.h"

namespace Kel {

namespace {

// A missing state handler counts as not paused, so the flash then fades by frame time.
bool IsPaused() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr && handler->IsPaused();
}

} // namespace

// Resets the configured settings only. Run-time state such as elementToShift, clickAlpha and
// shiftButtonIsEffective is not assigned here. A new setting needs a line both here and in
// CopyButton.
void MenuButton::Declare() {
    uiButton = nullptr;
    uiPointerState = UIPointerState::PointerClick;
    label = "Button";
    hotspotLabel.clear();
    hotspotLabelID = -1;
    anchor = Ostra::TextAnchor::MiddleCenter;
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    buttonClickType = Kel_ButtonClickType::RunActionList;
    actionList = nullptr;
    parameterID = -1;
    parameterValue = 0;
    doFade = false;
    switchMenuTitle.clear();
    inventoryBoxTitle.clear();
    shiftInventory = Kel_ShiftInventory::ShiftPrevious;
    shiftAmount = 1;
    onlyShowWhenEffective = false;
    loopJournal = false;
    inputAxis.clear();
    simulateInput = SimulateInputType::Button;
    simulateValue = 1.0f;
    clickTexture = nullptr;
    allowContinuousClick = false;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    isClickable = true;
    numSlots = 1;
    SetSize(Ostra::Vector2(10.0f, 5.0f));
    MenuElement::Declare();
}

// Declare runs first so that whatever CopyButton does not assign starts from a default.
std::shared_ptr<MenuElement> MenuButton::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuButton>();
    copy->Declare();
    copy->CopyButton(*this, ignoreOstraUI);
    return copy;
}

// elementToShift is left out on purpose of the copied fields: it points into the source's menu, so
// the copy has no target until its own Initialise looks one up.
void MenuButton::CopyButton(const MenuButton& button, bool ignoreOstraUI) {
    // With ignoreOstraUI the copy starts unlinked, and LoadOstraUI has to find its button and
    // text.
    uiButton = ignoreOstraUI ? nullptr : button.uiButton;
    uiText = ignoreOstraUI ? nullptr : button.uiText;
    uiPointerState = button.uiPointerState;
    label = button.label;
    hotspotLabel = button.hotspotLabel;
    hotspotLabelID = button.hotspotLabelID;
    anchor = button.anchor;
    textEffects = button.textEffects;
    outlineSize = button.outlineSize;
    buttonClickType = button.buttonClickType;
    actionList = button.actionList;
    parameterID = button.parameterID;
    parameterValue = button.parameterValue;
    doFade = button.doFade;
    switchMenuTitle = button.switchMenuTitle;
    inventoryBoxTitle = button.inventoryBoxTitle;
    shiftInventory = button.shiftInventory;
    shiftAmount = button.shiftAmount;
    onlyShowWhenEffective = button.onlyShowWhenEffective;
    loopJournal = button.loopJournal;
    inputAxis = button.inputAxis;
    simulateInput = button.simulateInput;
    simulateValue = button.simulateValue;
    clickTexture = button.clickTexture;
    allowContinuousClick = button.allowContinuousClick;
    uiSelectableHideStyle = button.uiSelectableHideStyle;
    Copy(button);
}

// The target is looked up by name once and kept as a plain pointer that owns nothing. It has to
// outlive its use here, so run this again if the elements of the menu are replaced.
void MenuButton::Initialise(Menu* menu) {
    if ((buttonClickType == Kel_ButtonClickType::OffsetElementSlot ||
         buttonClickType == Kel_ButtonClickType::OffsetJournal) &&
        menu != nullptr)
        elementToShift = menu->GetElementWithName(inventoryBoxTitle);
    MenuElement::Initialise(menu);
    // Counts as effective until the first CheckEffectiveness finds otherwise.
    shiftButtonIsEffective = true;
}

// uiText is taken from the linked button's own object, so it is only assigned when a button was
// found.
void MenuButton::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    uiButton = LinkUIElement<Ostra::UI::Button>(canvas);
    Ostra::UI::Button* button = uiButton.Get();
    if (button != nullptr) {
        uiText = button->sceneObject().GetComponentInChildren<Ostra::UI::Text>();
        if (addEventListeners) CreateUIEvent(button, menu, uiPointerState, 0);
    }
    CreateHoverSoundHandler(button, menu, 0);
}

// A refused click returns false before the flash starts. After that, a missing target only costs
// the action: the click still reaches MenuElement::ProcessClick at the end.
bool MenuButton::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (mouseState != MouseState::SingleClick || menu == nullptr || !menu->IsClickable()) return false;
    ShowClick();

    switch (buttonClickType) {
    case Kel_ButtonClickType::TurnOffMenu:
        menu->TurnOff(doFade);
        break;
    case Kel_ButtonClickType::Crossfade:
        if (Menu* menuToSwitchTo = PlayerMenus::GetMenuWithName(switchMenuTitle)) {
            if (PlayerMenus* menus = KickStarter::playerMenus()) menus->CrossFade(*menuToSwitchTo);
        } else {
            KelDebug::LogWarning("Cannot find any menu of name '" + switchMenuTitle + "'");
        }
        break;
    case Kel_ButtonClickType::OffsetElementSlot:
        if (elementToShift != nullptr) {
            // The order matters: the shift changes what the element shows, its size is worked out
            // from that, and the menu is then laid out around the new size.
            elementToShift->Shift(shiftInventory, shiftAmount);
            elementToShift->RecalculateSize(menu->menuSource);
            menu->Recalculate();
        } else {
            KelDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu->title + "'");
        }
        break;
    case Kel_ButtonClickType::RunActionList:
        if (actionList) {
            // A list that may run only once at a time is ended before it is started, so a repeated
            // click restarts it instead of overlapping the earlier run.
            if (!actionList->canRunMultipleInstances) {
                if (ActionListAssetManager* lists = KickStarter::actionListAssetManager())
                    lists->EndAssetList(actionList.get(), nullptr, false);
            }
            KelGame::RunActionListAsset(actionList.get(), parameterID, parameterValue);
        }
        break;
    case Kel_ButtonClickType::CustomScript:
        MenuSystem::OnElementClick(menu, this, slot, 1);
        break;
    case Kel_ButtonClickType::OffsetJournal:
        // The journal is looked up by name at click time because its own Shift, which takes
        // loopJournal, needs the MenuJournal type. An element of that name that is not a journal
        // fails the cast and gives the same warning as a missing one.
        if (auto* journal =
                dynamic_cast<MenuJournal*>(PlayerMenus::GetElementWithName(menu->title, inventoryBoxTitle))) {
            journal->Shift(shiftInventory, loopJournal, shiftAmount);
            journal->RecalculateSize(menu->menuSource);
            menu->Recalculate();
        } else {
            KelDebug::LogWarning("Cannot find '" + inventoryBoxTitle + "' inside '" + menu->title + "'");
        }
        break;
    case Kel_ButtonClickType::SimulateInput:
        if (PlayerInput* input = KickStarter::playerInput())
            input->SimulateInput(simulateInput, inputAxis, simulateValue);
        break;
    }
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

// Returns true when the held press was used. Click types other than CustomScript and SimulateInput
// ignore it.
bool MenuButton::ProcessContinuousClick(Menu* menu, MouseState mouseState) {
    switch (buttonClickType) {
    case Kel_ButtonClickType::CustomScript:
        if (!allowContinuousClick) return false;
        MenuSystem::OnElementClick(menu, this, 0, static_cast<int>(mouseState));
        return true;
    case Kel_ButtonClickType::SimulateInput:
        // A UI button that clicks on release has already simulated its input.
        if (uiButton && uiPointerState == UIPointerState::PointerClick) return false;
        // Reached by buttons with no linked UI button or with another pointer state. The input is
        // simulated again on every call, for as long as the press is passed on.
        if (PlayerInput* input = KickStarter::playerInput())
            input->SimulateInput(simulateInput, inputAxis, simulateValue);
        return true;
    default:
        return false;
    }
}

// Null while no UI button is linked, as in GetRectTransform.
Ostra::SceneObject* MenuButton::GetObjectToSelect(int) {
    Ostra::UI::Button* button = uiButton.Get();
    return button != nullptr ? &button->sceneObject() : nullptr;
}

Ostra::UI::RectTransform* MenuButton::GetRectTransform(int) {
    Ostra::UI::Button* button = uiButton.Get();
    return button != nullptr ? button->sceneObject().GetComponent<Ostra::UI::RectTransform>() : nullptr;
}

std::string MenuButton::GetLabel(int, int languageNumber) {
    return TranslateLabel(label, languageNumber);
}

bool MenuButton::IsSelectedByEventSystem(int) {
    const PlayerMenus* menus = KickStarter::playerMenus();
    Ostra::UI::Button* button = uiButton.Get();
    return menus != nullptr && button != nullptr &&
           menus->IsEventSystemSelectingObject(&button->sceneObject());
}

// Reads the result stored by the last CheckEffectiveness instead of asking the target again.
// Buttons that do not follow effectiveness keep the true set by Initialise.
bool MenuButton::IsVisible() const {
    return MenuElement::IsVisible() && shiftButtonIsEffective;
}

// The null check on the button keeps a null sceneObject from matching an unlinked button. An id of
// 0 is refused so that it cannot match an element whose linkedUiID is 0 as well.
bool MenuButton::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    const Ostra::UI::Button* button = uiButton.Get();
    if (button != nullptr && &button->sceneObject() == sceneObject) return true;
    return id != 0 && id == linkedUiID;
}

// A linked button that cannot be used gives no hotspot text. Without a linked button the label is
// given regardless.
std::string MenuButton::GetHotspotLabelOverride(int, int language) {
    const Ostra::UI::Button* button = uiButton.Get();
    if (button != nullptr && !button->interactable()) return "";
    return GetHotspotLabel(language);
}

// Language 0 and below return the text as written, without a lookup.
std::string MenuButton::GetHotspotLabel(int languageNumber) const {
    if (languageNumber <= 0) return hotspotLabel;
    return RuntimeLanguages::Translate(hotspotLabel, hotspotLabelID, languageNumber,
                                       Kel_TextType::MenuElement);
}

// A looping journal is left out, so its button stays visible whatever CanBeShifted says. A true
// result also guarantees that elementToShift is not null, which CheckEffectiveness relies on.
bool MenuButton::FollowsEffectiveness() const {
    if (!onlyShowWhenEffective || elementToShift == nullptr) return false;
    return buttonClickType == Kel_ButtonClickType::OffsetElementSlot ||
           (buttonClickType == Kel_ButtonClickType::OffsetJournal && !loopJournal);
}

// Acts only on a change. When the target stops being shiftable, the first frame stores false and
// lays the menu out again; the next frame finds false equal to false and returns, so there is no
// layout on every frame. RecalculateSize passes false because it is itself part of a layout.
void MenuButton::CheckEffectiveness(bool fromPreDisplay) {
    if (!FollowsEffectiveness()) return;
    const bool effective = elementToShift->CanBeShifted(shiftInventory);
    if (effective == shiftButtonIsEffective) return;
    shiftButtonIsEffective = effective;
    if (!fromPreDisplay) return;
    if (Menu* menu = ParentMenu()) menu->Recalculate();
}

void MenuButton::PreDisplay(int, int languageNumber, bool) {
    CheckEffectiveness(true);
    // The text is translated and its tokens converted only when the cache reports a change in
    // label, language or lineID. Otherwise the earlier fullText is used again.
    if (labelCache.Changed(label, "", {languageNumber, lineID})) {
        const std::string translated = TranslateLabel(label, languageNumber);
        labelCache.Built(translated, languageNumber == 0 || speechLine != nullptr);
        fullText = KelGame::ConvertTokens(translated);
    }
    if (Ostra::UI::Button* button = uiButton.Get()) {
        // A button the menu has made non-interactable is skipped, so that this update cannot undo
        // what SetUIInteractableState set.
        if (!(uiSelectableHideStyle == UISelectableHideStyle::DisableInteractability && disabledUI))
            UpdateUISelectable(button, uiSelectableHideStyle);
        if (Ostra::UI::Text* text = uiText.Get()) text->text = fullText;
    }
}

void MenuButton::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    PrepareTextStyle(style, zoom);
    style.alignment = anchor;
    const Ostra::Rect rect = ZoomRect(relativeRect, zoom);
    DrawText(rect, fullText, style, textEffects, outlineSize);

    if (clickAlpha <= 0.0f) return;
    if (clickTexture) {
        const Ostra::Color old = Ostra::GUI::color();
        // Only the alpha differs, so the flash keeps the tint that is in use.
        Ostra::Color faded = old;
        faded.a = clickAlpha;
        Ostra::GUI::SetColor(faded);
        Ostra::GUI::DrawTexture(ZoomRect(GetSlotRectRelative(slot), zoom), clickTexture);
        faded.a = 1.0f;
        Ostra::GUI::SetColor(faded);
    }
    // Paused frames have no frame time, so the flash fades by drawing pass instead.
    clickAlpha -= IsPaused() ? 0.02f : Ostra::Time::deltaTime();
    // Starting from 1.0, the flash lasts 50 drawing passes at 0.02 each while paused. The last
    // step can overshoot, and the clamp keeps the alpha from going negative.
    if (clickAlpha < 0.0f) clickAlpha = 0.0f;
}

// Effectiveness is settled before the base class works out the size. A flash still in progress
// ends here.
void MenuButton::RecalculateSize(MenuSource source) {
    CheckEffectiveness(false);
    clickAlpha = 0.0f;
    MenuElement::RecalculateSize(source);
}

// An empty label takes its size from the background texture if there is one. Otherwise the text is
// measured in the current language, so the size can differ between languages.
void MenuButton::AutoSize() {
    if (label.empty() && backgroundTexture) {
        MenuElement::AutoSize(Ostra::GUIContent(backgroundTexture));
        return;
    }
    MenuElement::AutoSize(Ostra::GUIContent(TranslateLabel(label, Options::GetLanguage())));
}

void MenuButton::SetUIInteractableState(bool state) {
    Ostra::UI::Button* button = uiButton.Get();
    if (button == nullptr) return;
    // Recorded before the check below, so PreDisplay knows what the menu asked for even when the
    // button itself is left untouched.
    disabledUI = !state;
    // A shift button kept non-interactable because it has nothing to shift stays so.
    const bool keptOff = onlyShowWhenEffective &&
                         uiSelectableHideStyle == UISelectableHideStyle::DisableInteractability &&
                         elementToShift != nullptr &&
                         ((buttonClickType == Kel_ButtonClickType::OffsetElementSlot && state) ||
                          (buttonClickType == Kel_ButtonClickType::OffsetJournal && !loopJournal)) &&
                         !elementToShift->CanBeShifted(shiftInventory);
    if (keptOff) return;
    button->SetInteractable(state);
}

// Sets full opacity, which Display then wears down. An element that is not clickable shows no
// flash.
void MenuButton::ShowClick() {
    if (isClickable) clickAlpha = 1.0f;
}

// Index 0 is the caption and any other index the hotspot label. GetTranslationID must split the
// indices the same way, or a text would be paired with the wrong ID.
std::string MenuButton::GetTranslatableString(int index) const {
    return index == 0 ? label : hotspotLabel;
}

int MenuButton::GetTranslationID(int index) const {
    return index == 0 ? lineID : hotspotLabelID;
}

Kel_TextType MenuButton::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
