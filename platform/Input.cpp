/*
 * Collects what is reported between frames and turns it into one picture of keys, buttons, mouse,
 * touches and axes that game code reads during the frame. InputDriver writes key, mouse and touch
 * events into pending records; BeginFrame copies them into the frame's state, clears the one-frame
 * edges and sends mouse callbacks to the object under the pointer. Input's queries read that
 * state, so a key press shows only after the next BeginFrame. Analogue axis values, cursor
 * settings and the on-screen keyboard are stored directly and skip this step. The shared state is
 * reached through InputModule::Get.
 */
#include "platform/Input.h"

#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Debug.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/SceneObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"

#include <algorithm>
#include <optional>
#include <set>

namespace Ostra {

namespace {

// Taps closer than this in time (seconds) and place (pixels) count as one multi-tap.
constexpr float multiTapTime = 0.5f;
constexpr float multiTapDistance = 50.0f;

// Callers test this before they index the mouse arrays, which have room for three buttons.
bool ValidMouseButton(int button) {
    if (button >= 0 && button <= 2) return true;
    Debug::LogError("Mouse button " + std::to_string(button) + " does not exist; buttons are 0, 1 and 2.");
    return false;
}

// Gives -1 for a key that is not one of the three mouse buttons, so callers can test for >= 0.
int MouseButtonOf(KeyCode key) {
    if (key == KeyCode::Mouse0) return 0;
    if (key == KeyCode::Mouse1) return 1;
    if (key == KeyCode::Mouse2) return 2;
    return -1;
}

bool Ended(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

void SendToScripts(SceneObject* object, void (ScriptBehaviour::*callback)()) {
    if (object == nullptr || !object->IsAlive() || !object->activeInHierarchy()) return;
    // The scripts are gathered before any is called, because a callback may add or remove
    // components. The second loop tests each Ref again and skips one that has become empty in the
    // meantime.
    std::vector<Ref<ScriptBehaviour>> scripts;
    for (ScriptBehaviour* b : object->GetComponents<ScriptBehaviour>())
        if (b->isActiveAndEnabled()) scripts.emplace_back(b);
    for (const auto& s : scripts)
        if (s) (s.Get()->*callback)();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The module

InputModule::InputModule() {
    // The drawing passes replay this module's key events, so drawing starts with input.
    Engine::Instance().Module<GUIModule>();
}

InputModule& InputModule::Get() {
    return Engine::Instance().Module<InputModule>();
}

// The order matters: the mouse step reads the new touches, the axes read the new keys and mouse
// movement, and the callbacks read the final pointer position and button edges.
void InputModule::BeginFrame() {
    SnapshotKeys();
    SnapshotTouches(Time::unscaledTime());
    SnapshotMouse();
    UpdateAxes();
    DeliverPointerCallbacks();
}

void InputModule::SnapshotKeys() {
    keys.clear();
    for (auto it = pendingKeys.begin(); it != pendingKeys.end();) {
        PendingEdge& p = it->second;
        // A key pressed and released between two frames has held false but both edges true, so the
        // frame still reports it as down and up.
        if (p.held || p.pressed || p.released) keys[it->first] = Edge{p.held, p.pressed, p.released};
        p.pressed = p.released = false;
        // A held key stays pending with its edges cleared and is reported as held again next
        // frame; the others are dropped. Erasing returns the next iterator, which keeps the loop
        // valid.
        it = p.held ? std::next(it) : pendingKeys.erase(it);
    }
    simulatedButtons.clear();
    for (auto it = pendingButtons.begin(); it != pendingButtons.end();) {
        PendingEdge& p = it->second;
        simulatedButtons[it->first] = Edge{p.held, p.pressed, p.released};
        p.pressed = p.released = false;
        it = p.held ? std::next(it) : pendingButtons.erase(it);
    }
    keyEvents = std::move(pendingKeyEvents);
    // A moved-from container has no guaranteed contents, so it is cleared before new events are
    // added.
    pendingKeyEvents.clear();
    typed = std::move(pendingText);
    pendingText.clear();
}

void InputModule::SnapshotTouches(float now) {
    // A finished touch stays visible for the frame in which it ended and goes at the start of the
    // next.
    std::erase_if(touches, [](const TouchRecord& r) { return Ended(r.touch.phase); });
    for (TouchRecord& r : touches) {
        // Touches count as still until one of this frame's events says otherwise.
        r.touch.phase = TouchPhase::Stationary;
        r.touch.deltaPosition = Vector2::zero();
    }
    // Looked up again for each event, because adding a touch may move the records and leave old
    // pointers invalid.
    auto find = [this](int id) -> TouchRecord* {
        for (TouchRecord& r : touches)
            if (r.touch.fingerId == id) return &r;
        return nullptr;
    };
    // A finger that begins and ends between two frames is seen beginning in one frame and
    // ending in the next; its later events wait in order.
    std::vector<TouchEvent> deferred;
    // Once one event of a finger waits, its later ones wait too, or they would overtake it.
    std::set<int> waiting;
    for (const TouchEvent& e : pendingTouches) {
        TouchRecord* r = find(e.fingerId);
        const bool endsNow = e.action == TouchAction::End || e.action == TouchAction::Cancel;
        // Two cases start a wait: an end for a touch that began this frame, and any event for a
        // touch that has already ended this frame. The second lets a finger lift and come down
        // again with the same id: the new touch begins next frame, after the old record is gone.
        const bool mustWait = waiting.count(e.fingerId) > 0 || (r != nullptr && Ended(r->touch.phase)) ||
                              (r != nullptr && r->touch.phase == TouchPhase::Began && endsNow);
        if (mustWait) {
            waiting.insert(e.fingerId);
            deferred.push_back(e);
            continue;
        }
        switch (e.action) {
        case TouchAction::Begin: {
            if (r != nullptr) {
                Debug::LogWarning("Touch " + std::to_string(e.fingerId) +
                                  " began while it was already down; ignored.");
                break;
            }
            TouchRecord record;
            record.touch.fingerId = e.fingerId;
            record.touch.position = record.touch.rawPosition = e.position;
            record.touch.phase = TouchPhase::Began;
            // The time runs from the end of the last tap to the start of this touch. If a first
            // tap ends at 10.0 s and a touch begins 20 pixels away at 10.3 s, it gets tapCount 2;
            // at 10.6 s it would start again at 1. A negative lastTapTime means there is no tap to
            // compare with.
            const bool multiTap = lastTapTime >= 0.0f && now - lastTapTime <= multiTapTime &&
                                  Vector2::Distance(e.position, lastTapPosition) <= multiTapDistance;
            record.touch.tapCount = multiTap ? lastTapCount + 1 : 1;
            record.lastChange = now;
            touches.push_back(record);
            break;
        }
        case TouchAction::Move:
            if (r == nullptr) {
                Debug::LogWarning("Touch " + std::to_string(e.fingerId) + " moved but is not down; ignored.");
                break;
            }
            // A touch that moves in its first frame keeps the phase Began, so its start is not
            // hidden; only its position is updated.
            if (r->touch.phase != TouchPhase::Began) {
                // Several moves in one frame add up: from 10 to 15 and then to 22 gives a delta of
                // 12.
                r->touch.deltaPosition += e.position - r->touch.position;
                r->touch.phase = TouchPhase::Moved;
            }
            r->touch.position = r->touch.rawPosition = e.position;
            break;
        case TouchAction::End:
        case TouchAction::Cancel:
            if (r == nullptr) {
                Debug::LogWarning("Touch " + std::to_string(e.fingerId) + " ended but is not down; ignored.");
                break;
            }
            r->touch.phase = e.action == TouchAction::End ? TouchPhase::Ended : TouchPhase::Canceled;
            // A cancelled touch leaves the tap record alone, so it does not count towards a
            // multi-tap.
            if (e.action == TouchAction::End) {
                lastTapTime = now;
                lastTapPosition = r->touch.position;
                lastTapCount = r->touch.tapCount;
            }
            break;
        }
    }
    // The waiting events go back first and new ones are added behind them, which keeps each
    // finger's order.
    pendingTouches = std::move(deferred);
    for (TouchRecord& r : touches) {
        if (r.touch.phase == TouchPhase::Began) {
            r.touch.deltaTime = 0.0f;
            continue;
        }
        // Measures the time since the last change, not since the last frame. A touch that moves at
        // 1.0 s, rests at 1.1 s and moves at 1.2 s reports 0.1 and then 0.2, because the still
        // frame leaves lastChange alone.
        r.touch.deltaTime = now - r.lastChange;
        if (r.touch.phase != TouchPhase::Stationary) r.lastChange = now;
    }
}

void InputModule::SnapshotMouse() {
    // Kept before mousePos is overwritten, since the movement is the difference between the two.
    const Vector2 previous = mousePos;
    for (int b = 0; b < 3; ++b) {
        PendingEdge& p = pendingMouse[b];
        mouse[b] = Edge{p.held, p.pressed, p.released};
        p.pressed = p.released = false;
    }
    mousePos = pendingMousePosition;
    scroll = pendingScroll;
    pendingScroll = Vector2::zero();
    // The first recorded touch acts as the left button and sets the pointer position. Its edges
    // are added to the real button's, so neither source hides the other.
    if (mouseFromTouches && !touches.empty()) {
        const Touch& t = touches.front().touch;
        mousePos = t.position;
        mouse[0].held = mouse[0].held || !Ended(t.phase);
        mouse[0].down = mouse[0].down || t.phase == TouchPhase::Began;
        mouse[0].up = mouse[0].up || Ended(t.phase);
    }
    // Applied after the mouse and touch positions, so the centre of the screen replaces both.
    if (lockMode == CursorLockMode::Locked)
        mousePos =
            Vector2(static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f);
    mouseMove = mousePos - previous;

    // Counts keys and mouse buttons, including a left button simulated by touch, but not buttons
    // set through SetButton.
    anyHeld = anyDown = false;
    for (const auto& [code, edge] : keys) {
        anyHeld = anyHeld || edge.held;
        anyDown = anyDown || edge.down;
    }
    for (const Edge& m : mouse) {
        anyHeld = anyHeld || m.held;
        anyDown = anyDown || m.down;
    }
}

InputModule::Edge InputModule::KeyEdge(KeyCode key) const {
    // Mouse key codes read the mouse array, so a query for Mouse0 also sees a button simulated by
    // touch.
    if (int b = MouseButtonOf(key); b >= 0) return mouse[b];
    auto it = keys.find(key);
    // A key with no record is simply up, with no edges.
    return it == keys.end() ? Edge{} : it->second;
}

// Indexes without a check; the button has to be 0, 1 or 2.
InputModule::Edge InputModule::MouseEdge(int button) const {
    return mouse[button];
}

InputModule::Edge InputModule::ButtonEdge(const std::string& name, const ButtonDefinition& definition) const {
    Edge result;
    auto add = [&result](const Edge& e) {
        result.held = result.held || e.held;
        result.down = result.down || e.down;
        result.up = result.up || e.up;
    };
    for (KeyCode k : definition.keys)
        add(KeyEdge(k));
    if (auto it = simulatedButtons.find(name); it != simulatedButtons.end()) add(it->second);
    // A button with two keys is released only when neither is held: letting go of one while the
    // other stays down reports no up. A simulated press counts in the same way.
    result.up = result.up && !result.held;
    return result;
}

float InputModule::AxisRaw(const AxisDefinition& d, const std::string& name) const {
    float raw = 0.0f;
    switch (d.source) {
    case AxisSource::Keys: {
        auto it = analogueAxes.find(name);
        // An analogue value at or beyond the dead zone replaces the keys; a smaller one leaves
        // them in charge. With dead 0.2, a value of 0.5 is used as it is, while 0.1 falls back to
        // the keys.
        if (it != analogueAxes.end() && std::abs(it->second) >= d.dead) {
            raw = it->second;
        } else {
            const bool positive = KeyEdge(d.positive).held || KeyEdge(d.altPositive).held;
            const bool negative = KeyEdge(d.negative).held || KeyEdge(d.altNegative).held;
            // Opposite keys held together cancel out to 0.
            raw = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        }
        break;
    }
    case AxisSource::MouseX:
        // The movement is already a per-frame difference, so it is scaled by sensitivity but not
        // by time.
        raw = mouseMove.x * d.sensitivity;
        break;
    case AxisSource::MouseY:
        raw = mouseMove.y * d.sensitivity;
        break;
    case AxisSource::ScrollWheel:
        raw = scroll.y * d.sensitivity;
        break;
    }
    return d.invert ? -raw : raw;
}

void InputModule::UpdateAxes() {
    const float dt = Time::unscaledDeltaTime();
    for (auto& [name, state] : axes) {
        const AxisDefinition& d = state.definition;
        const float raw = AxisRaw(d, name);
        auto analogue = analogueAxes.find(name);
        // Only values that come from keys are eased. This is the same dead-zone test as in
        // AxisRaw, so an analogue value in use passes through at once, as mouse and scroll values
        // do.
        const bool smoothed = d.source == AxisSource::Keys &&
                              (analogue == analogueAxes.end() || std::abs(analogue->second) < d.dead);
        if (!smoothed) {
            state.value = raw;
        } else if (raw != 0.0f) {
            // With snap on, a change of direction starts from 0: at 0.8 with the opposite key
            // held, the product is negative and the leftover 0.8 is dropped instead of being
            // worked off first.
            if (d.snap && state.value * raw < 0.0f) state.value = 0.0f;
            // With sensitivity 3 and a frame of 0.1 s the value climbs by at most 0.3 per frame:
            // 0.3, 0.6, 0.9, then 1. Gravity sets the speed of the way back to 0 in the same way.
            state.value = Mathf::MoveTowards(state.value, raw, d.sensitivity * dt);
        } else {
            state.value = Mathf::MoveTowards(state.value, 0.0f, d.gravity * dt);
        }
    }
}

// Reads the pending keys, not the frame's, because events are recorded between frames and need the
// state at that moment.
bool InputModule::ShiftHeld() const {
    auto held = [this](KeyCode k) {
        auto it = pendingKeys.find(k);
        return it != pendingKeys.end() && it->second.held;
    };
    return held(KeyCode::LeftShift) || held(KeyCode::RightShift);
}

namespace {

// What the engine does without a picker of the game's own: the main camera's ray through the
// pointer, against 3D colliders and 2D colliders (except the "Ignore Raycast" layer), nearest first.
SceneObject* PickWithMainCamera(Vector2 screenPoint) {
    Camera* camera = Camera::main();
    if (camera == nullptr) return nullptr;
    const Ray ray = camera->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    const int mask = camera->cullingMask() & ~(1 << 2);
    const float reach = camera->farClipPlane();
    SceneObject* found = nullptr;
    // Without a 3D hit this stays at the full reach, but the test below then takes any 2D hit.
    float nearest = reach;
    RaycastHit hit;
    if (Physics::Raycast(ray, hit, reach, mask)) {
        found = &hit.collider->sceneObject();
        nearest = hit.distance;
    }
    const RaycastHit2D hit2D = Physics2D::GetRayIntersection(ray, reach, mask);
    // At equal distance the 3D collider wins.
    if (hit2D && (found == nullptr || hit2D.distance < nearest)) found = &hit2D.collider->sceneObject();
    return found;
}

} // namespace

void InputModule::DeliverPointerCallbacks() {
    SceneObject* over = picker ? picker(mousePos) : PickWithMainCamera(mousePos);
    // A game's own picker may return an object that is no longer alive; it counts as nothing under
    // the pointer.
    if (over != nullptr && !over->IsAlive()) over = nullptr;
    // The old object hears of the exit before the new one hears of the entry. Either may be null,
    // which SendToScripts ignores.
    if (hovered.Get() != over) {
        SendToScripts(hovered.Get(), &ScriptBehaviour::OnMouseExit);
        hovered = over;
        SendToScripts(over, &ScriptBehaviour::OnMouseEnter);
    }
    // Sent in the frame of entry too, right after OnMouseEnter.
    SendToScripts(hovered.Get(), &ScriptBehaviour::OnMouseOver);
    if (mouse[0].down) {
        // The pressed object is remembered, so drag and release go to it even after the pointer
        // has left it. Pressing over nothing clears it.
        pressed = hovered;
        SendToScripts(pressed.Get(), &ScriptBehaviour::OnMouseDown);
    } else if (mouse[0].held) {
        SendToScripts(pressed.Get(), &ScriptBehaviour::OnMouseDrag);
    }
    // Separate from the tests above, so a click that starts and ends within one frame sends both
    // down and up.
    if (mouse[0].up && pressed) {
        SceneObject* wasPressed = pressed.Get();
        pressed = nullptr;
        SendToScripts(wasPressed, &ScriptBehaviour::OnMouseUp);
        // Counts as a click only if the pointer is still over the object where the press began.
        if (wasPressed == hovered.Get()) SendToScripts(wasPressed, &ScriptBehaviour::OnMouseUpAsButton);
    }
}

// ---------------------------------------------------------------------------------------------
// Input

void Input::DefineButton(std::string name, std::vector<KeyCode> keys) {
    // Defining a name again replaces its keys.
    InputModule::Get().buttons[std::move(name)] = InputModule::ButtonDefinition{std::move(keys)};
}

void Input::DefineAxis(std::string name, AxisDefinition definition) {
    // Defining an axis again also puts its eased value back to 0.
    InputModule::Get().axes[std::move(name)] = InputModule::AxisState{definition, 0.0f};
}

bool Input::IsButtonDefined(std::string_view name) {
    const auto& b = InputModule::Get().buttons;
    return b.find(name) != b.end();
}

bool Input::IsAxisDefined(std::string_view name) {
    const auto& a = InputModule::Get().axes;
    return a.find(name) != a.end();
}

bool Input::GetButton(std::string_view name) {
    InputModule& m = InputModule::Get();
    auto it = m.buttons.find(name);
    if (it == m.buttons.end()) {
        Debug::LogError("Input button '" + std::string(name) + "' is not defined.");
        return false;
    }
    // Passes the stored name, because ButtonEdge needs a std::string and the argument is only a
    // view.
    return m.ButtonEdge(it->first, it->second).held;
}

bool Input::GetButtonDown(std::string_view name) {
    InputModule& m = InputModule::Get();
    auto it = m.buttons.find(name);
    if (it == m.buttons.end()) {
        Debug::LogError("Input button '" + std::string(name) + "' is not defined.");
        return false;
    }
    return m.ButtonEdge(it->first, it->second).down;
}

bool Input::GetButtonUp(std::string_view name) {
    InputModule& m = InputModule::Get();
    auto it = m.buttons.find(name);
    if (it == m.buttons.end()) {
        Debug::LogError("Input button '" + std::string(name) + "' is not defined.");
        return false;
    }
    return m.ButtonEdge(it->first, it->second).up;
}

float Input::GetAxis(std::string_view name) {
    InputModule& m = InputModule::Get();
    auto it = m.axes.find(name);
    if (it == m.axes.end()) {
        Debug::LogError("Input axis '" + std::string(name) + "' is not defined.");
        return 0.0f;
    }
    // UpdateAxes works this value out once per frame, so repeated calls in a frame agree.
    return it->second.value;
}

float Input::GetAxisRaw(std::string_view name) {
    InputModule& m = InputModule::Get();
    auto it = m.axes.find(name);
    if (it == m.axes.end()) {
        Debug::LogError("Input axis '" + std::string(name) + "' is not defined.");
        return 0.0f;
    }
    // Worked out at the time of the call. A value given to SetAxis during the frame shows here at
    // once, but in GetAxis only after the next BeginFrame.
    return m.AxisRaw(it->second.definition, it->first);
}

bool Input::GetKey(KeyCode key) {
    return InputModule::Get().KeyEdge(key).held;
}
bool Input::GetKeyDown(KeyCode key) {
    return InputModule::Get().KeyEdge(key).down;
}
bool Input::GetKeyUp(KeyCode key) {
    return InputModule::Get().KeyEdge(key).up;
}

namespace {

std::optional<KeyCode> NamedKey(std::string_view name) {
    const KeyCode key = KeyCodeFromName(name);
    // KeyCode::None stands both for the name "None" and for a failed lookup, so the name decides
    // whether this is an error.
    if (key == KeyCode::None && name != "None") {
        Debug::LogError("'" + std::string(name) + "' is not a key name.");
        return std::nullopt;
    }
    return key;
}

} // namespace

bool Input::GetKey(std::string_view name) {
    auto key = NamedKey(name);
    return key && GetKey(*key);
}

bool Input::GetKeyDown(std::string_view name) {
    auto key = NamedKey(name);
    return key && GetKeyDown(*key);
}

bool Input::GetKeyUp(std::string_view name) {
    auto key = NamedKey(name);
    return key && GetKeyUp(*key);
}

bool Input::anyKey() {
    return InputModule::Get().anyHeld;
}
bool Input::anyKeyDown() {
    return InputModule::Get().anyDown;
}
const std::string& Input::inputString() {
    // The text behind this reference is replaced at the next BeginFrame; copy it to keep it
    // longer.
    return InputModule::Get().typed;
}

bool Input::GetMouseButton(int button) {
    return ValidMouseButton(button) && InputModule::Get().MouseEdge(button).held;
}
bool Input::GetMouseButtonDown(int button) {
    return ValidMouseButton(button) && InputModule::Get().MouseEdge(button).down;
}
bool Input::GetMouseButtonUp(int button) {
    return ValidMouseButton(button) && InputModule::Get().MouseEdge(button).up;
}

Vector3 Input::mousePosition() {
    return Vector3(InputModule::Get().mousePos);
}
Vector2 Input::mouseScrollDelta() {
    return InputModule::Get().scroll;
}

int Input::touchCount() {
    const InputModule& m = InputModule::Get();
    const int count = static_cast<int>(m.touches.size());
    // With multi-touch off, further fingers are still tracked but only the first is shown.
    return m.multiTouch ? count : std::min(count, 1);
}

Touch Input::GetTouch(int index) {
    // Checked against touchCount and not the stored list, so with multi-touch off index 1 is an
    // error even with two fingers down.
    if (index < 0 || index >= touchCount()) {
        Debug::LogError("Touch index " + std::to_string(index) + " is out of range; there are " +
                        std::to_string(touchCount()) + " touches.");
        return {};
    }
    return InputModule::Get().touches[static_cast<std::size_t>(index)].touch;
}

bool Input::touchSupported() {
    return InputModule::Get().touchIsSupported;
}
bool Input::multiTouchEnabled() {
    return InputModule::Get().multiTouch;
}
void Input::SetMultiTouchEnabled(bool value) {
    InputModule::Get().multiTouch = value;
}
bool Input::simulateMouseWithTouches() {
    return InputModule::Get().mouseFromTouches;
}
void Input::SetSimulateMouseWithTouches(bool value) {
    InputModule::Get().mouseFromTouches = value;
}

void Input::SetPointerPicker(std::function<SceneObject*(Vector2)> picker) {
    InputModule& m = InputModule::Get();
    m.picker = std::move(picker);
    // Objects found by the old picker are forgotten without an exit or up callback. The next frame
    // starts afresh with OnMouseEnter for whatever the new picker finds.
    m.hovered = nullptr;
    m.pressed = nullptr;
}

// ---------------------------------------------------------------------------------------------
// InputDriver

void InputDriver::PressKey(KeyCode key) {
    if (key == KeyCode::None) return;
    if (int b = MouseButtonOf(key); b >= 0) return PressMouse(b);
    InputModule& m = InputModule::Get();
    auto& p = m.pendingKeys[key];
    // Pressing a key that is already down adds no second edge, event or character.
    if (p.held) return;
    // Marked as held before the modifiers are read, so pressing Shift itself reports shift as on.
    p.held = p.pressed = true;
    const bool shift = m.ShiftHeld();
    auto held = [&m](KeyCode k) {
        auto it = m.pendingKeys.find(k);
        return it != m.pendingKeys.end() && it->second.held;
    };
    const char c = KeyCodeCharacter(key, shift);
    m.pendingKeyEvents.push_back(KeyEvent{true, key, c, shift,
                                          held(KeyCode::LeftControl) || held(KeyCode::RightControl),
                                          held(KeyCode::LeftAlt) || held(KeyCode::RightAlt)});
    // A character of 0 means the key types nothing, so only its key event is recorded.
    if (c != 0) m.pendingText += c;
}

void InputDriver::ReleaseKey(KeyCode key) {
    if (key == KeyCode::None) return;
    if (int b = MouseButtonOf(key); b >= 0) return ReleaseMouse(b);
    InputModule& m = InputModule::Get();
    auto it = m.pendingKeys.find(key);
    if (it == m.pendingKeys.end() || !it->second.held) {
        Debug::LogWarning("Key " + std::string(KeyCodeName(key)) + " released but it is not down; ignored.");
        return;
    }
    it->second.held = false;
    // The pressed mark is left alone, so a quick tap keeps both edges until the next frame.
    it->second.released = true;
    // The key is already marked as up here, so letting go of the only held Shift reports shift as
    // off.
    m.pendingKeyEvents.push_back(KeyEvent{false, key, 0, m.ShiftHeld(), false, false});
}

void InputDriver::SetMousePosition(Vector2 position) {
    InputModule::Get().pendingMousePosition = position;
}

void InputDriver::PressMouse(int button) {
    if (!ValidMouseButton(button)) return;
    auto& p = InputModule::Get().pendingMouse[button];
    if (p.held) return;
    p.held = p.pressed = true;
}

void InputDriver::ReleaseMouse(int button) {
    if (!ValidMouseButton(button)) return;
    auto& p = InputModule::Get().pendingMouse[button];
    if (!p.held) {
        Debug::LogWarning("Mouse button " + std::to_string(button) +
                          " released but it is not down; ignored.");
        return;
    }
    p.held = false;
    p.released = true;
}

void InputDriver::Scroll(Vector2 delta) {
    // Adds up until the frame takes the total and sets it back to zero.
    InputModule::Get().pendingScroll += delta;
}

void InputDriver::BeginTouch(int fingerId, Vector2 position) {
    // Touch calls only queue events. SnapshotTouches applies them in order and is where a move or
    // end for an unknown finger is noticed.
    InputModule::Get().pendingTouches.push_back({InputModule::TouchAction::Begin, fingerId, position});
}
void InputDriver::MoveTouch(int fingerId, Vector2 position) {
    InputModule::Get().pendingTouches.push_back({InputModule::TouchAction::Move, fingerId, position});
}
void InputDriver::EndTouch(int fingerId) {
    // An end carries no position; the touch keeps its last known one.
    InputModule::Get().pendingTouches.push_back({InputModule::TouchAction::End, fingerId, {}});
}
void InputDriver::CancelTouch(int fingerId) {
    InputModule::Get().pendingTouches.push_back({InputModule::TouchAction::Cancel, fingerId, {}});
}

void InputDriver::SetButton(std::string name, bool down) {
    if (!Input::IsButtonDefined(name)) {
        Debug::LogWarning("Input button '" + name + "' is not defined; it cannot be pressed.");
        return;
    }
    auto& p = InputModule::Get().pendingButtons[std::move(name)];
    // A new record starts as not held, so releasing a button that is not down ends here without an
    // edge.
    if (p.held == down) return;
    p.held = down;
    (down ? p.pressed : p.released) = true;
}

void InputDriver::SetAxis(std::string name, float value) {
    if (!Input::IsAxisDefined(name)) {
        Debug::LogWarning("Input axis '" + name + "' is not defined; it cannot be moved.");
        return;
    }
    // Stays in force over later frames until another value is set; no frame step clears it.
    InputModule::Get().analogueAxes[std::move(name)] = value;
}

void InputDriver::TypeText(std::string_view text) {
    InputModule& m = InputModule::Get();
    // An open on-screen keyboard takes the text for itself, so none of it reaches the key events
    // or inputString.
    if (m.keyboard && m.keyboard->active()) {
        m.keyboard->Type(text);
        return;
    }
    // Each character becomes a key-down event without a key code, so readers of events see typed
    // text as well as key presses.
    for (char c : text)
        m.pendingKeyEvents.push_back(KeyEvent{true, KeyCode::None, c, false, false, false});
    m.pendingText += text;
}

void InputDriver::CloseKeyboard(bool submitted) {
    InputModule& m = InputModule::Get();
    if (!m.keyboard || !m.keyboard->active()) {
        Debug::LogWarning("No on-screen keyboard is open to close.");
        return;
    }
    m.keyboard->Close(submitted ? TouchScreenKeyboardStatus::Done : TouchScreenKeyboardStatus::Canceled);
}

void InputDriver::SetTouchSupported(bool value) {
    InputModule::Get().touchIsSupported = value;
}

// ---------------------------------------------------------------------------------------------
// Cursor

CursorLockMode Cursor::lockState() {
    return InputModule::Get().lockMode;
}
void Cursor::SetLockState(CursorLockMode mode) {
    InputModule::Get().lockMode = mode;
}
bool Cursor::visible() {
    return InputModule::Get().cursorVisible;
}
void Cursor::SetVisible(bool value) {
    InputModule::Get().cursorVisible = value;
}

void Cursor::SetCursor(std::shared_ptr<Texture> texture, Vector2 hotspot, CursorMode mode) {
    InputModule& m = InputModule::Get();
    m.cursorTexture = std::move(texture);
    m.cursorHotspot = hotspot;
    m.cursorMode = mode;
}

const std::shared_ptr<Texture>& Cursor::texture() {
    return InputModule::Get().cursorTexture;
}
Vector2 Cursor::hotspot() {
    return InputModule::Get().cursorHotspot;
}
CursorMode Cursor::mode() {
    return InputModule::Get().cursorMode;
}

// ---------------------------------------------------------------------------------------------
// TouchScreenKeyboard

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string text, TouchScreenKeyboardType type,
                                                               bool autocorrection, bool multiline,
                                                               bool secure, bool alert,
                                                               std::string placeholder, int characterLimit) {
    InputModule& m = InputModule::Get();
    // One keyboard is open at a time, so an active one loses focus before the new one takes its
    // place.
    if (m.keyboard && m.keyboard->active()) m.keyboard->Close(TouchScreenKeyboardStatus::LostFocus);
    std::shared_ptr<TouchScreenKeyboard> keyboard(new TouchScreenKeyboard());
    keyboard->keyboardType = type;
    keyboard->hasAutocorrection = autocorrection;
    keyboard->isMultiline = multiline;
    keyboard->isSecure = secure;
    keyboard->isAlert = alert;
    keyboard->placeholderText = std::move(placeholder);
    // Set before the text, so that the opening text is already cut to the limit.
    keyboard->SetCharacterLimit(characterLimit);
    keyboard->SetText(std::move(text));
    m.keyboard = keyboard;
    return keyboard;
}

void TouchScreenKeyboard::SetText(std::string value) {
    // A limit of 0 means none. With a limit of 3, "hello" becomes "hel".
    if (limit > 0 && value.size() > static_cast<std::size_t>(limit))
        value.resize(static_cast<std::size_t>(limit));
    currentText = std::move(value);
}

void TouchScreenKeyboard::SetActive(bool value) {
    if (!value && active()) Close(TouchScreenKeyboardStatus::LostFocus);
    if (value && !active()) {
        InputModule& m = InputModule::Get();
        // Showing this keyboard again first takes the focus from another that is active.
        if (m.keyboard && m.keyboard.get() != this && m.keyboard->active())
            m.keyboard->Close(TouchScreenKeyboardStatus::LostFocus);
        currentStatus = TouchScreenKeyboardStatus::Visible;
    }
}

void TouchScreenKeyboard::SetCharacterLimit(int value) {
    limit = std::max(0, value);
    // Setting the current text again cuts it to the new limit. SetText takes its argument by
    // value, so passing the member it assigns to works on a copy.
    SetText(currentText);
}

void TouchScreenKeyboard::Type(std::string_view characters) {
    for (char c : characters) {
        // Tested for each character, because a line break can close the keyboard halfway. On a
        // single-line keyboard "ab\ncd" adds "ab", closes it as Done and drops "cd".
        if (!active()) return;
        if (c == '\b') {
            if (!currentText.empty()) currentText.pop_back();
        } else if (c == '\n' && !isMultiline) {
            Close(TouchScreenKeyboardStatus::Done);
        } else if (limit == 0 || currentText.size() < static_cast<std::size_t>(limit)) {
            currentText += c;
        }
    }
}

} // namespace Ostra
