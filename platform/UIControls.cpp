/*
 * Runs the state of UI controls from the events they receive. Handlers change a few flags or pass
 * a new value to the control's private Set, which corrects or refuses it, returns early if nothing
 * changed, stores it and only then invokes onValueChanged, so listeners read the new value from
 * the control. Clicks and submits first ask IsInteractable, which also consults the canvas groups.
 * Enabled graphics enter a shared registry and leave it on disabling or destruction.
 */
#include "platform/UIControls.h"

#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Mathf.h"
#include "platform/RectTransform.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace Ostra::UI {

Canvas* Graphic::canvas() const {
    return sceneObject().GetComponentInParent<Canvas>(true);
}
RectTransform* Graphic::rectTransform() const {
    if (!rectFound) rectFound = GetComponent<RectTransform>();
    return rectFound.Get();
}

void Graphic::OnEnable() {
    Engine::Instance().Module<GraphicRegistry>().graphics.Add(this);
}

void Graphic::OnDisable() {
    Engine::Instance().Module<GraphicRegistry>().graphics.Remove(this);
}

void Graphic::OnDestroy() {
    Engine::Instance().Module<GraphicRegistry>().graphics.Remove(this);
}

void Image::SetFillAmount(float value) {
    fill = Mathf::Clamp01(value);
}

// ---------------------------------------------------------------------------------------------
// Selectable

bool Selectable::IsInteractable() const {
    return canInteract && CanvasGroup::InteractableAt(sceneObject());
}

// The order of the tests is the priority: a control that is pressed and then disabled shows
// disabledColor although pointerDown stays true.
Color Selectable::CurrentStateColor() const {
    if (!IsInteractable()) return colors.disabledColor;
    if (pointerDown) return colors.pressedColor;
    if (pointerInside) return colors.highlightedColor;
    if (hasSelection) return colors.selectedColor;
    return colors.normalColor;
}

void Selectable::Select() {
    if (EventSystem* es = EventSystem::current(); es && !es->alreadySelecting())
        es->SetSelectedSceneObject(&sceneObject());
}

void Selectable::OnPointerDown(PointerEventData& data) {
    if (data.button != PointerButton::Left) return;
    if (IsInteractable() && navigation.mode != Navigation::Mode::None) Select();
    pointerDown = true;
}

void Selectable::OnPointerUp(PointerEventData& data) {
    if (data.button == PointerButton::Left) pointerDown = false;
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside = true;
}
void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside = false;
}
void Selectable::OnSelect(BaseEventData&) {
    hasSelection = true;
}
void Selectable::OnDeselect(BaseEventData&) {
    hasSelection = false;
}

// Scores each candidate by along / distance squared, which for a unit direction is the cosine of
// its bearing over its distance. With direction (0,1,0), a control 2 straight up scores 2/4 = 0.5,
// one 4 up scores 4/16 = 0.25 and one at offset (3,3,0) scores 3/18 = 0.17, so the first wins.
// Equal scores keep the one found first.
Selectable* Selectable::FindSelectable(Vector3 direction) {
    const Vector3 from = transform().position();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : FindObjectsOfType<Selectable>()) {
        if (s == this || !s->isActiveAndEnabled() || !s->IsInteractable() ||
            s->navigation.mode == Navigation::Mode::None)
            continue;
        const Vector3 offset = s->transform().position() - from;
        const float along = Vector3::Dot(offset, direction);
        // Drops controls behind or exactly beside this one. One at the same position has along 0
        // too, so the division below is not reached with a zero offset.
        if (along <= 0.0f) continue;
        // Favours near neighbours straight ahead.
        const float score = along / offset.sqrMagnitude();
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    return best;
}

namespace {

bool Allows(Navigation::Mode mode, bool vertical) {
    if (mode == Navigation::Mode::Automatic) return true;
    return vertical ? mode == Navigation::Mode::Vertical : mode == Navigation::Mode::Horizontal;
}

} // namespace

// An explicit link is returned as set, possibly null, without the tests FindSelectable makes.
// Otherwise the direction is turned by the control's own rotation, so a tilted control searches
// along its tilted up.
Selectable* Selectable::FindSelectableOnUp() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnUp.Get();
    return Allows(navigation.mode, true) ? FindSelectable(transform().rotation() * Vector3::up()) : nullptr;
}

Selectable* Selectable::FindSelectableOnDown() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnDown.Get();
    return Allows(navigation.mode, true) ? FindSelectable(transform().rotation() * Vector3::down()) : nullptr;
}

Selectable* Selectable::FindSelectableOnLeft() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnLeft.Get();
    return Allows(navigation.mode, false) ? FindSelectable(transform().rotation() * Vector3::left())
                                          : nullptr;
}

Selectable* Selectable::FindSelectableOnRight() {
    if (navigation.mode == Navigation::Mode::Explicit) return navigation.selectOnRight.Get();
    return Allows(navigation.mode, false) ? FindSelectable(transform().rotation() * Vector3::right())
                                          : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Button

void Button::OnPointerClick(PointerEventData& data) {
    if (data.button != PointerButton::Left || !isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) onClick.Invoke();
}

// ---------------------------------------------------------------------------------------------
// Slider

void Slider::SetMinValue(float value) {
    low = value;
    // Passing the current value through Set pulls it inside the new range: at 0.2, raising the
    // minimum to 0.5 makes the value 0.5 and tells the listeners.
    Set(current, true);
}

void Slider::SetMaxValue(float value) {
    high = value;
    Set(current, true);
}

void Slider::SetWholeNumbers(bool value) {
    whole = value;
    Set(current, true);
}

void Slider::SetValue(float value) {
    Set(value, true);
}
void Slider::SetValueWithoutNotify(float value) {
    Set(value, false);
}

float Slider::normalizedValue() const {
    return low == high ? 0.0f : Mathf::InverseLerp(low, high, current);
}
void Slider::SetNormalizedValue(float value) {
    SetValue(Mathf::Lerp(low, high, value));
}

void Slider::Set(float value, bool notify) {
    // The bounds are sorted because low may exceed high. With whole set and a range of 0 to 10,
    // 3.4 becomes 3, and a slider already at 3 raises no event.
    float next = Mathf::Clamp(value, std::min(low, high), std::max(low, high));
    if (whole) next = std::round(next);
    if (next == current) return;
    current = next;
    if (notify) onValueChanged.Invoke(current);
}

// ---------------------------------------------------------------------------------------------
// Toggle and ToggleGroup

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    // The group keeps no member list: membership lives in each Toggle, and every call scans the
    // toggles found. The result is a snapshot, so callers may switch toggles while looping over
    // it.
    std::vector<Toggle*> result;
    for (Toggle* t : FindObjectsOfType<Toggle>())
        if (t->group() == this && t->isOn()) result.push_back(t);
    return result;
}

void ToggleGroup::SetAllTogglesOff() {
    const bool allowed = allowSwitchOff;
    // Lifted for the loop, as Toggle::Set would otherwise refuse to turn off the last one. The
    // previous setting is restored afterwards.
    allowSwitchOff = true;
    for (Toggle* t : ActiveToggles())
        t->SetIsOn(false);
    allowSwitchOff = allowed;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* t : ActiveToggles())
        if (t != &toggle) t->Set(false, true);
}

void Toggle::SetGroup(ToggleGroup* value) {
    toggleGroup = value;
    if (value && on && isActiveAndEnabled()) value->NotifyToggleOn(*this);
}

void Toggle::Set(bool value, bool notify) {
    if (value == on) return;
    ToggleGroup* g = group();
    // The last toggle on in a group that must keep one stays on.
    if (!value && g && g->isActiveAndEnabled() && !g->allowSwitchOff && g->ActiveToggles().size() == 1)
        return;
    // Has to be set before the group is notified. When B goes on while A is on, ActiveToggles then
    // counts two and A may go off; with B still off, A would be the last one and refuse. A's
    // listeners run before B's.
    on = value;
    if (on && g && g->isActiveAndEnabled()) g->NotifyToggleOn(*this);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left && isActiveAndEnabled() && IsInteractable()) SetIsOn(!on);
}

void Toggle::OnSubmit(BaseEventData&) {
    if (isActiveAndEnabled() && IsInteractable()) SetIsOn(!on);
}

// ---------------------------------------------------------------------------------------------
// Dropdown

void Dropdown::SetOptions(std::vector<OptionData> value) {
    list = std::move(value);
    // Set moves the choice into the new list: with index 4 and three new options it becomes 2. The
    // refresh is still needed, since Set returns early on an unchanged index whose text may
    // differ.
    Set(chosen, true);
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts)
        list.push_back({t, nullptr});
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    list.clear();
    chosen = 0;
    RefreshShownValue();
}

void Dropdown::SetValue(int value) {
    Set(value, true);
}
void Dropdown::SetValueWithoutNotify(int value) {
    Set(value, false);
}

void Dropdown::Set(int value, bool notify) {
    // The empty case comes first because std::clamp needs a lower bound that isn't above the upper
    // one, which would be -1 here.
    const int next = list.empty() ? 0 : std::clamp(value, 0, static_cast<int>(list.size()) - 1);
    if (next == chosen) return;
    chosen = next;
    RefreshShownValue();
    if (notify) onValueChanged.Invoke(chosen);
}

void Dropdown::RefreshShownValue() {
    if (!captionText) return;
    captionText->text = list.empty() ? std::string() : list[static_cast<std::size_t>(chosen)].text;
}

// ---------------------------------------------------------------------------------------------
// InputField

void InputField::SetText(std::string text) {
    Set(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Set(std::move(text), false);
}

void InputField::SetCharacterLimit(int value) {
    // Negative limits become 0, which means no limit. Passing the current text through Set then
    // cuts it at once.
    limit = std::max(0, value);
    Set(this->value, true);
}

void InputField::Set(std::string text, bool notify) {
    if (limit > 0 && text.size() > static_cast<std::size_t>(limit))
        text.resize(static_cast<std::size_t>(limit));
    if (text == value) return;
    value = std::move(text);
    if (textComponent) textComponent->text = value;
    if (notify) onValueChanged.Invoke(value);
}

// Filters typed characters only; SetText bypasses it. The answer depends on the text so far: for
// DecimalNumber, "-1.5" passes, but a second point or a minus after the first character is
// refused.
bool InputField::Accepts(const std::string& current, char c) const {
    // The <cctype> functions are undefined for negative values, which a plain char may hold.
    const auto u = static_cast<unsigned char>(c);
    if (u < 32) return false;
    const bool digit = std::isdigit(u) != 0;
    switch (contentType) {
    case InputContentType::IntegerNumber:
        return digit || (c == '-' && current.empty());
    case InputContentType::DecimalNumber:
        return digit || (c == '-' && current.empty()) || (c == '.' && current.find('.') == std::string::npos);
    case InputContentType::Alphanumeric:
        return std::isalnum(u) != 0;
    case InputContentType::Name:
        return std::isalpha(u) != 0 || c == ' ' || c == '\'' || c == '-';
    case InputContentType::EmailAddress:
        return std::isalnum(u) != 0 || std::string_view("@._-+").find(c) != std::string_view::npos;
    case InputContentType::Pin:
        return digit;
    default:
        return true;
    }
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    focused = true;
}

void InputField::DeactivateInputField() {
    if (!focused) return;
    // Cleared before the event, so a listener that ends the edit again, or a later deselect,
    // raises no second onEndEdit.
    focused = false;
    onEndEdit.Invoke(value);
}

void InputField::Update() {
    if (!focused) return;
    // Works on a copy so that a frame's typing reaches Set once. From "12", the input "3\b4\n5"
    // gives 123, 12, 124, then stops at the line break, and the 5 is dropped. Set runs before the
    // edit ends, so onEndEdit hears 124.
    std::string next = value;
    bool ended = false;
    for (char c : Input::inputString()) {
        if (c == '\b') {
            if (!next.empty()) next.pop_back();
        } else if (c == '\n') {
            ended = true;
            break;
        } else if (Accepts(next, c) && (limit == 0 || next.size() < static_cast<std::size_t>(limit))) {
            next += c;
        }
    }
    Set(std::move(next), true);
    if (ended) DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData& data) {
    if (data.button == PointerButton::Left) ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& data) {
    DeactivateInputField();
    // The base handler clears hasSelection; without this call the field would stay selected.
    Selectable::OnDeselect(data);
}

} // namespace Ostra::UI
