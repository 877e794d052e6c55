/*
 * Shows a value as a bar, block or engine UI slider, and writes the user's changes back to a
 * volume option, a global variable or just the element itself. Before display, CalculateValue
 * reads the source into amount and derives visualAmount from it. Pointer and key input go the
 * other way: they set visualAmount, and UpdateValue turns it into amount, stores it and may run an
 * action list. visualAmount is a 0 to 1 fraction of the range when the menu draws the bar itself,
 * but the real value when an engine slider is linked, so code that touches it must know which case
 * holds.
 */
#include "menus/MenuSlider.h"

#include "actionlists/ActionListAsset.h"
#include "actionlists/ActionListAssetManager.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "gamedata/GVar.h"
#include "gamedata/GlobalVariables.h"
#include "interaction/PlayerInput.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuScreen.h"
#include "menus/PlayerMenus.h"
#include "persistence/Options.h"
#include "platform/GUI.h"
#include "platform/GUIStyle.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

// Halfway cases go to the even neighbour, so 1.5 and 2.5 both give 2.
float RoundHalfToEven(float value) {
    const float floor = std::floor(value);
    const float fraction = value - floor;
    if (fraction < 0.5f) return floor;
    if (fraction > 0.5f) return floor + 1.0f;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

// Without a state handler the game counts as being in normal play.
GameState CurrentState() {
    const StateHandler* handler = KickStarter::stateHandler();
    return handler != nullptr ? handler->gameState() : GameState::Normal;
}

// The pointer does not move a bar while the menus are driven by keys or a controller.
bool MenusUnderKeyboardControl() {
    // Each state has its own switch: the menu manager decides for conversations and pauses, the
    // player input for gameplay. In other states, such as cutscenes, the pointer stays in charge
    // unless IsInGameplay counts them as gameplay.
    const GameState state = CurrentState();
    const auto menuManager = KickStarter::menuManager();
    const PlayerInput* input = KickStarter::playerInput();
    if (state == GameState::DialogOptions && menuManager && menuManager->keyboardControlWhenDialogOptions)
        return true;
    if (state == GameState::Paused && menuManager && menuManager->keyboardControlWhenPaused) return true;
    return Menu::IsInGameplay(state) && input != nullptr && input->CanKeyboardControlMenusDuringGameplay();
}

// Vectors match when they lie less than 0.00001 apart, which absorbs rounding. Length matters too,
// so callers must pass unit directions.
bool SameDirection(Ostra::Vector2 a, Ostra::Vector2 b) {
    const Ostra::Vector2 d(a.x - b.x, a.y - b.y);
    return d.x * d.x + d.y * d.y < 1e-10f;
}

} // namespace

// A new slider is of the CustomScript type, whose value lives only in amount, until another type
// ties it to an option or a variable.
void MenuSlider::Declare() {
    uiSlider = nullptr;
    amount = 1.0f;
    minValue = 0.0f;
    maxValue = 1.0f;
    label = "Slider";
    textEffects = TextEffects::None;
    outlineSize = 2.0f;
    anchor = Ostra::TextAnchor::MiddleLeft;
    sliderTexture = nullptr;
    sliderDisplayType = SliderDisplayType::FillBar;
    sliderOrientation = SliderOrientation::Horizontal;
    sliderType = Kel_SliderType::CustomScript;
    blockSize = Ostra::Vector2(0.05f, 1.0f);
    useFullWidth = false;
    varID = 0;
    numberOfSteps = 0;
    actionListOnChange = nullptr;
    uiSelectableHideStyle = UISelectableHideStyle::DisableObject;
    isClickable = true;
    numSlots = 1;
    MenuElement::Declare();
}

// Declare runs first so that the copy has valid defaults before CopySlider overwrites them.
std::shared_ptr<MenuElement> MenuSlider::DuplicateSelf(bool, bool ignoreOstraUI) {
    auto copy = std::make_shared<MenuSlider>();
    copy->Declare();
    copy->CopySlider(*this, ignoreOstraUI);
    return copy;
}

void MenuSlider::CopySlider(const MenuSlider& slider, bool ignoreOstraUI) {
    // Dropping the link also changes the meaning of visualAmount in the copy, from a real value to
    // a fraction.
    uiSlider = ignoreOstraUI ? nullptr : slider.uiSlider;
    amount = slider.amount;
    minValue = slider.minValue;
    maxValue = slider.maxValue;
    label = slider.label;
    textEffects = slider.textEffects;
    outlineSize = slider.outlineSize;
    anchor = slider.anchor;
    sliderTexture = slider.sliderTexture;
    sliderDisplayType = slider.sliderDisplayType;
    sliderOrientation = slider.sliderOrientation;
    sliderType = slider.sliderType;
    blockSize = slider.blockSize;
    useFullWidth = slider.useFullWidth;
    varID = slider.varID;
    numberOfSteps = slider.numberOfSteps;
    actionListOnChange = slider.actionListOnChange;
    uiSelectableHideStyle = slider.uiSelectableHideStyle;
    // These two are derived values, so they are cleared rather than copied; the copy's next
    // PreDisplay works them out again.
    visualAmount = 0.0f;
    fullText.clear();
    Copy(slider);
}

void MenuSlider::LoadOstraUI(Menu* menu, Ostra::UI::Canvas* canvas, bool addEventListeners) {
    uiSlider = LinkUIElement<Ostra::UI::Slider>(canvas);
    Ostra::UI::Slider* slider = uiSlider.Get();
    if (slider == nullptr) return;
    slider->SetInteractable(isClickable);
    // A slider that cannot be clicked gets neither a value listener nor a hover sound.
    if (!isClickable) return;
    if (addEventListeners) {
        // The listener holds weak references so that it does not keep the menu or this element
        // alive. Once the element is gone, a change of the control does nothing.
        std::weak_ptr<Menu> menuRef = menu != nullptr ? menu->weak_from_this() : std::weak_ptr<Menu>();
        std::weak_ptr<MenuElement> self = weak_from_this();
        slider->onValueChanged.Add([menuRef, self](float) {
            const PlayerInput* input = KickStarter::playerInput();
            if (const auto element = self.lock())
                element->ProcessClickUI(menuRef.lock().get(), 0,
                                        input != nullptr ? input->GetMouseState(true)
                                                         : MouseState::SingleClick);
        });
    }
    CreateHoverSoundHandler(slider, menu, 0);
}

// If the options are not loaded, or the variable is absent or of the wrong type, amount keeps its
// earlier value and the bar is still worked out from it.
void MenuSlider::CalculateValue() {
    switch (sliderType) {
    case Kel_SliderType::Speech:
        if (Options::optionsData) amount = Options::optionsData->speechVolume;
        break;
    case Kel_SliderType::Music:
        if (Options::optionsData) amount = Options::optionsData->musicVolume;
        break;
    case Kel_SliderType::SFX:
        if (Options::optionsData) amount = Options::optionsData->sfxVolume;
        break;
    case Kel_SliderType::FloatVariable:
        if (varID >= 0) {
            GVar* variable = GlobalVariables::GetVariable(varID);
            if (variable == nullptr) {
                KelDebug::LogWarning("Slider " + label + " is referencing Gloval Variable " +
                                     std::to_string(varID) + ", which does not exist.");
            } else if (variable->type != VariableType::Float) {
                KelDebug::LogWarning("Cannot link MenuSlider " + title + " to Variable " +
                                     std::to_string(varID) + " as it is not a Float.");
            } else {
                // The limits are sorted because std::clamp needs the lower one first, while
                // minValue may be the larger for a reversed slider.
                amount = std::clamp(variable->FloatValue(), std::min(minValue, maxValue),
                                    std::max(minValue, maxValue));
                // Merely showing the slider brings the variable into range: a variable of 12 on a
                // 0 to 10 slider becomes 10.
                variable->SetFloatValue(amount);
            }
        }
        break;
    case Kel_SliderType::CustomScript:
        break;
    }
    // An engine slider has its own range and takes the real value. Otherwise the value becomes a
    // fraction: 15 in a range of 10 to 20 gives 0.5.
    if (uiSlider)
        visualAmount = amount;
    else
        // A range of no width has every value at the start of the bar.
        visualAmount = maxValue != minValue ? (amount - minValue) / (maxValue - minValue) : 0.0f;
}

void MenuSlider::PreDisplay(int, int languageNumber, bool) {
    CalculateValue();
    fullText = KelGame::ConvertTokens(TranslateLabel(label, languageNumber));
    if (Ostra::UI::Slider* slider = uiSlider.Get()) {
        // Setting the value without notice keeps the display from triggering onValueChanged, which
        // would treat each refresh as a change made by the user.
        slider->SetValueWithoutNotify(visualAmount);
        UpdateUISelectable(slider, uiSelectableHideStyle);
    }
}

std::string MenuSlider::GetLabel(int, int languageNumber) {
    return KelGame::ConvertTokens(TranslateLabel(label, languageNumber));
}

// Turns visualAmount into amount, stores it and reports the change. Every path that alters
// visualAmount through input ends here, so limits and steps are applied in one place.
void MenuSlider::UpdateValue() {
    if (!uiSlider) {
        visualAmount = std::clamp(visualAmount, 0.0f, 1.0f);
        // Steps split the bar into equal parts, so 4 steps allow five positions. A fraction of 0.6
        // becomes 2.4, rounds to 2 and gives 0.5, which on a 0 to 10 range is 5. Zero steps leave
        // the bar smooth.
        if (numberOfSteps > 0) {
            const auto steps = static_cast<float>(numberOfSteps);
            visualAmount = RoundHalfToEven(visualAmount * steps) / steps;
        }
        amount = minValue + visualAmount * (maxValue - minValue);
    } else {
        amount = visualAmount;
    }

    // A UI slider's own range may reach past 1, but a volume never does.
    const float volume = std::clamp(amount, 0.0f, 1.0f);
    switch (sliderType) {
    case Kel_SliderType::Speech:
        Options::SetSpeechVolume(volume);
        break;
    case Kel_SliderType::Music:
        Options::SetMusicVolume(volume);
        break;
    case Kel_SliderType::SFX:
        Options::SetSFXVolume(volume);
        break;
    case Kel_SliderType::FloatVariable:
        if (varID >= 0) GlobalVariables::SetFloatValue(varID, amount, true);
        break;
    case Kel_SliderType::CustomScript:
        break;
    }

    if (!actionListOnChange) return;
    const ActionListAssetManager* lists = KickStarter::actionListAssetManager();
    // Dragging calls this again and again, so a list that is still running is not started a second
    // time.
    if (lists == nullptr || !lists->IsListRunning(actionListOnChange.get()))
        KelGame::RunActionListAsset(actionListOnChange.get(), -1, 0);
}

// The position is measured along the slider's axis from the menu's edge, in the same units as
// relativeRect. Results outside 0 to 1 are allowed here because UpdateValue clamps them.
void MenuSlider::Change(float position) {
    const Ostra::Rect& r = relativeRect;
    // A bar of no length has no position to take.
    if (sliderOrientation == SliderOrientation::Vertical) {
        if (r.height <= 0.0f) return;
        // A vertical bar fills from the bottom while y grows downwards: with the top at 100 and a
        // height of 200, position 150 gives (300 - 150) / 200 = 0.75.
        visualAmount = (r.y + r.height - position) / r.height;
    } else if (useFullWidth) {
        if (r.width <= 0.0f) return;
        visualAmount = (position - r.x) / r.width;
    } else {
        if (r.width <= 0.0f) return;
        // Only the right half is the bar, as the label has the left. With x 0 and width 200,
        // position 150 gives (150 - 100) / 100 = 0.5, and a click on the left half gives a
        // negative value that ends as 0.
        visualAmount = ((position - r.x) - r.width / 2.0f) / (r.width / 2.0f);
    }
    UpdateValue();
}

void MenuSlider::ChangeByPointer(Menu* menu) {
    // The engine control has already moved by itself, so its value is taken over and no pointer
    // position is needed.
    if (Ostra::UI::Slider* slider = uiSlider.Get()) {
        visualAmount = slider->value();
        UpdateValue();
        return;
    }
    const PlayerInput* input = KickStarter::playerInput();
    if (menu == nullptr || input == nullptr || MenusUnderKeyboardControl()) return;
    // Change expects a position within the menu, hence the subtraction of the menu's corner. The
    // vertical case reads the inverted mouse because y is counted from the top there.
    if (sliderOrientation == SliderOrientation::Horizontal)
        Change(input->GetMousePosition().x - menu->GetRect().x);
    else
        Change(input->GetInvertedMouse().y - menu->GetRect().y);
}

bool MenuSlider::ProcessClick(Menu* menu, int slot, MouseState mouseState) {
    if (menu == nullptr || !menu->IsClickable()) return false;
    // The new value is stored before the base class handles the click, so anything the click sets
    // off finds it up to date.
    ChangeByPointer(menu);
    return MenuElement::ProcessClick(menu, slot, mouseState);
}

bool MenuSlider::ProcessContinuousClick(Menu* menu, MouseState) {
    if (CurrentState() == GameState::Cutscene) return false;
    const float before = visualAmount;
    ChangeByPointer(menu);
    // The sound follows the bar rather than the pointer: holding still, or moving within one step
    // of a stepped bar, is silent.
    if (visualAmount != before) PlayChangeSound();
    return true;
}

void MenuSlider::PlayChangeSound() const {
    if (!clickSound) return;
    if (SceneSettings* scene = KickStarter::sceneSettings()) scene->PlayDefaultSound(clickSound, false, true);
}

// Takes the two directions along the slider's own axis and returns false for the others, so that
// Menu::GetNextSlot can move on to another element. It returns true even at the end of the bar,
// which keeps the selection on the slider.
bool MenuSlider::KeyboardControl(Ostra::Vector2 direction) {
    // Menu navigation gives directions on the screen, y growing downwards.
    const bool horizontal = sliderOrientation == SliderOrientation::Horizontal;
    const Ostra::Vector2 increase = horizontal ? Ostra::Vector2(1.0f, 0.0f) : Ostra::Vector2(0.0f, -1.0f);
    const Ostra::Vector2 decrease(-increase.x, -increase.y);
    // Each call moves a menu-drawn bar by a fiftieth of its length, so a smooth one takes about 50
    // calls from empty to full.
    if (SameDirection(direction, increase))
        visualAmount += 0.02f;
    else if (SameDirection(direction, decrease))
        visualAmount -= 0.02f;
    else
        return false;
    PlayChangeSound();
    UpdateValue();
    return true;
}

// Works out where the texture goes inside the element's rectangle r. A fill bar grows with
// visualAmount, while a block keeps its size and travels through the space left over, so it never
// sticks out at either end.
Ostra::Rect MenuSlider::BarRect(const Ostra::Rect& r) const {
    const Ostra::Rect area = MenuScreen::PlayableArea();
    const bool pixels = sizeType == Kel_SizeType::AbsolutePixels;
    Ostra::Rect b = r;
    if (sliderOrientation == SliderOrientation::Horizontal) {
        if (sliderDisplayType == SliderDisplayType::FillBar) {
            b.x = useFullWidth ? r.x : r.x + r.width / 2.0f;
            b.width = useFullWidth ? slotSize.x * visualAmount : slotSize.x * visualAmount / 2.0f;
            // Unless sizes are in pixels, slotSize is a percentage of the playable area. A width
            // of 20 at half value gives 10, which on an area 1000 wide is 100 pixels.
            if (!pixels) b.width *= area.width / 100.0f;
        } else {
            b.width = r.width * blockSize.x;
            b.height = r.height * blockSize.y;
            b.y = r.y + (r.height - b.height) / 2.0f;
            // With r 200 wide and blockSize.x 0.05 the block is 10 wide and has 190 to travel, so
            // at 0.5 it starts 95 from the left edge.
            if (useFullWidth)
                b.x = r.x + (r.width - b.width) * visualAmount;
            else
                b.x = r.x + r.width / 2.0f - b.width / 2.0f + (r.width - b.width) * visualAmount / 2.0f;
        }
    } else if (sliderDisplayType == SliderDisplayType::FillBar) {
        b.height = slotSize.y * visualAmount;
        if (!pixels) b.height *= area.height / 100.0f;
        // Growing the height alone would fill from the top, so the start moves up by the same
        // amount.
        b.y = r.y + r.height - b.height;
    } else {
        // blockSize.x is the block's length along the bar and blockSize.y its thickness across it,
        // so a vertical slider swaps them.
        b.width = r.width * blockSize.y;
        b.height = r.height * blockSize.x;
        b.x = r.x + (r.width - b.width) / 2.0f;
        b.y = r.y + (r.height - b.height) * (1.0f - visualAmount);
    }
    return b;
}

// The order sets the layers: the element's background, then the bar, then the text. The text is
// what PreDisplay last prepared, so that must have run first.
void MenuSlider::Display(Ostra::GUIStyle& style, int slot, float zoom, bool isActive) {
    MenuElement::Display(style, slot, zoom, isActive);
    const Ostra::Rect rect = ZoomRect(relativeRect, zoom);
    Ostra::GUI::Label(rect, Ostra::GUIContent(""), style);
    if (sliderTexture) Ostra::GUI::DrawTexture(ZoomRect(BarRect(relativeRect), zoom), sliderTexture);
    style.alignment = anchor;
    // The size is cut to a whole number, so 15 at zoom 0.5 becomes 7. A zoom above 1 leaves the
    // font as it is.
    if (zoom < 1.0f) style.fontSize = static_cast<int>(static_cast<float>(style.fontSize) * zoom);
    // The background is removed before the text is drawn, or it would be painted again over the
    // bar.
    style.normal.background = nullptr;
    DrawText(rect, fullText, style, textEffects, outlineSize);
}

Ostra::SceneObject* MenuSlider::GetObjectToSelect(int) {
    return ControlObject(uiSlider.Get());
}

Ostra::UI::RectTransform* MenuSlider::GetRectTransform(int) {
    return ControlRect(uiSlider.Get());
}

bool MenuSlider::IsSelectedByEventSystem(int) {
    return ControlIsSelected(uiSlider.Get());
}

bool MenuSlider::ReferencesObjectOrID(const Ostra::SceneObject* sceneObject, int id) {
    return ReferencesControl(uiSlider.Get(), sceneObject, id);
}

// Only the label in the current language is measured; the bar adds nothing to the content.
void MenuSlider::AutoSize() {
    MenuElement::AutoSize(Ostra::GUIContent(TranslateLabel(label, Options::GetLanguage())));
}

void MenuSlider::SetUIInteractableState(bool state) {
    Ostra::UI::Slider* slider = uiSlider.Get();
    if (slider == nullptr) return;
    // The control gives up the selection before it is disabled, so that the event system is not
    // left on something that no longer reacts.
    if (!state) DeselectIfSelected(slider->sceneObject());
    slider->SetInteractable(state);
}

// The label is the one translatable text, so the index is ignored here and in the two methods
// below.
std::string MenuSlider::GetTranslatableString(int) const {
    return label;
}

int MenuSlider::GetTranslationID(int) const {
    return lineID;
}

Kel_TextType MenuSlider::GetTranslationType(int) const {
    return Kel_TextType::MenuElement;
}

} // namespace Kel
