#pragma once

#include "platform/Engine.h"
#include "platform/KeyCode.h"
#include "platform/Object.h"
#include "platform/Vector.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Ostra {

class SceneObject;
class Texture;
class TouchScreenKeyboard;

enum class TouchPhase { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    int fingerId = 0;
    Vector2 position;
    Vector2 rawPosition;
    Vector2 deltaPosition;
    float deltaTime = 0.0f; // seconds since the touch's previous change
    int tapCount = 0;
    TouchPhase phase = TouchPhase::Began;
};

// Where an axis takes its raw value from.
enum class AxisSource { Keys, MouseX, MouseY, ScrollWheel };

// A virtual axis. Key axes move towards their target at `sensitivity` units per second and
// fall back to 0 at `gravity`; with `snap` a reversal starts from 0. Mouse and scroll axes
// report the movement of this frame times `sensitivity`.
struct AxisDefinition {
    AxisSource source = AxisSource::Keys;
    KeyCode negative = KeyCode::None;
    KeyCode positive = KeyCode::None;
    KeyCode altNegative = KeyCode::None;
    KeyCode altPositive = KeyCode::None;
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    float dead = 0.001f;
    bool snap = true;
    bool invert = false;
};

struct KeyEvent {
    bool down = true; // false: released
    KeyCode keyCode = KeyCode::None;
    char character = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;
};

// This frame's input, read by scripts. Everything a test or script injects through InputDriver
// between frames becomes visible at the next frame's input point; edges last one frame.
class Input {
public:
    static void DefineButton(std::string name, std::vector<KeyCode> keys);
    static void DefineAxis(std::string name, AxisDefinition definition);
    static bool IsButtonDefined(std::string_view name);
    static bool IsAxisDefined(std::string_view name);

    // An undefined name logs an error and reads false or 0; IsButtonDefined tells it apart.
    static bool GetButton(std::string_view name);
    static bool GetButtonDown(std::string_view name);
    static bool GetButtonUp(std::string_view name);
    static float GetAxis(std::string_view name);
    static float GetAxisRaw(std::string_view name);

    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // By key name ("Alpha1", "Return"); an unknown name logs an error and reads false.
    static bool GetKey(std::string_view name);
    static bool GetKeyDown(std::string_view name);
    static bool GetKeyUp(std::string_view name);
    static bool anyKey();
    static bool anyKeyDown();
    // Characters typed this frame; '\b' for a backspace, '\n' for return.
    static const std::string& inputString();

    // Buttons 0 (primary), 1 (secondary) and 2 (middle).
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom left of the screen; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    static int touchCount();
    // A bad index logs an error and gives a default touch.
    static Touch GetTouch(int index);
    static bool touchSupported();
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool value);
    // The first touch also drives mouse button 0 and the mouse position.
    static bool simulateMouseWithTouches();
    static void SetSimulateMouseWithTouches(bool value);

    // Finds the scene object under a screen point for the collider pointer callbacks
    // (OnMouseEnter ... OnMouseUpAsButton); none installed means none are delivered.
    static void SetPointerPicker(std::function<SceneObject*(Vector2 screenPoint)> picker);
};

// Injects input for the next frame: what a device would do between two frames.
class InputDriver {
public:
    static void PressKey(KeyCode key);
    static void ReleaseKey(KeyCode key);
    static void SetMousePosition(Vector2 position);
    static void PressMouse(int button);
    static void ReleaseMouse(int button);
    static void Scroll(Vector2 delta);
    static void BeginTouch(int fingerId, Vector2 position);
    static void MoveTouch(int fingerId, Vector2 position);
    static void EndTouch(int fingerId);
    static void CancelTouch(int fingerId);
    // Holds a named button down (or lets it go) without any key.
    static void SetButton(std::string name, bool down);
    // An analogue value for a named axis, as a stick would give; 0 lets it go.
    static void SetAxis(std::string name, float value);
    // Types into the open on-screen keyboard at once, else into the next frame's inputString and
    // character events.
    static void TypeText(std::string_view text);
    // Closes the open on-screen keyboard at once: Done when submitted, else Canceled.
    static void CloseKeyboard(bool submitted);
    static void SetTouchSupported(bool value);
};

enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };
enum class CursorMode { Auto = 0, ForceSoftware = 1 };

class Cursor {
public:
    static CursorLockMode lockState();
    // A locked cursor stays at the centre of the screen.
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool value);
    static void SetCursor(std::shared_ptr<Texture> texture, Vector2 hotspot, CursorMode mode);
    static const std::shared_ptr<Texture>& texture();
    static Vector2 hotspot();
    static CursorMode mode();
};

enum class TouchScreenKeyboardType {
    Default = 0,
    ASCIICapable = 1,
    NumbersAndPunctuation = 2,
    URL = 3,
    NumberPad = 4,
    PhonePad = 5,
    NamePhonePad = 6,
    EmailAddress = 7,
};

enum class TouchScreenKeyboardStatus { Visible = 0, Done = 1, Canceled = 2, LostFocus = 3 };

// The on-screen keyboard. One is open at a time; opening another takes the focus from it.
class TouchScreenKeyboard {
public:
    static std::shared_ptr<TouchScreenKeyboard>
    Open(std::string text, TouchScreenKeyboardType type = TouchScreenKeyboardType::Default,
         bool autocorrection = true, bool multiline = false, bool secure = false, bool alert = false,
         std::string placeholder = "", int characterLimit = 0);
    static bool isSupported() { return true; }

    const std::string& text() const { return currentText; }
    void SetText(std::string value);
    bool active() const { return status() == TouchScreenKeyboardStatus::Visible; }
    // Hiding it from the game loses the focus.
    void SetActive(bool value);
    TouchScreenKeyboardStatus status() const { return currentStatus; }
    bool done() const { return currentStatus == TouchScreenKeyboardStatus::Done; }
    bool wasCanceled() const { return currentStatus == TouchScreenKeyboardStatus::Canceled; }
    int characterLimit() const { return limit; }
    void SetCharacterLimit(int value);
    TouchScreenKeyboardType type() const { return keyboardType; }
    bool multiline() const { return isMultiline; }
    bool secure() const { return isSecure; }
    bool autocorrection() const { return hasAutocorrection; }
    bool alert() const { return isAlert; }
    const std::string& placeholder() const { return placeholderText; }

private:
    friend class InputModule;
    friend class InputDriver;
    TouchScreenKeyboard() = default;
    void Type(std::string_view characters);
    void Close(TouchScreenKeyboardStatus status) { currentStatus = status; }

    std::string currentText;
    std::string placeholderText;
    TouchScreenKeyboardType keyboardType = TouchScreenKeyboardType::Default;
    TouchScreenKeyboardStatus currentStatus = TouchScreenKeyboardStatus::Visible;
    int limit = 0;
    bool isMultiline = false;
    bool isSecure = false;
    bool hasAutocorrection = true;
    bool isAlert = false;
};

// The input world: what the driver injected, and the snapshot taken from it each frame.
class InputModule : public EngineModule {
public:
    InputModule();

    void BeginFrame() override;

    // The key and character events of this frame, in order, for the drawing passes.
    const std::vector<KeyEvent>& frameKeyEvents() const { return keyEvents; }
    Vector2 mouseDelta() const { return mouseMove; }

private:
    friend class Input;
    friend class InputDriver;
    friend class Cursor;
    friend class TouchScreenKeyboard;

    struct Edge {
        bool held = false;
        bool down = false;
        bool up = false;
    };
    // Presses and releases since the last snapshot, so a press and release between two frames
    // still gives both edges.
    struct PendingEdge {
        bool held = false;
        bool pressed = false;
        bool released = false;
    };
    struct ButtonDefinition {
        std::vector<KeyCode> keys;
    };
    struct AxisState {
        AxisDefinition definition;
        float value = 0.0f;
    };
    enum class TouchAction { Begin, Move, End, Cancel };
    struct TouchEvent {
        TouchAction action;
        int fingerId;
        Vector2 position;
    };
    struct TouchRecord {
        Touch touch;
        float lastChange = 0.0f;
    };

    static InputModule& Get();
    Edge KeyEdge(KeyCode key) const;
    Edge MouseEdge(int button) const;
    Edge ButtonEdge(const std::string& name, const ButtonDefinition& definition) const;
    float AxisRaw(const AxisDefinition& definition, const std::string& name) const;
    bool ShiftHeld() const;
    void SnapshotKeys();
    void SnapshotTouches(float now);
    void SnapshotMouse();
    void UpdateAxes();
    void DeliverPointerCallbacks();

    std::map<std::string, ButtonDefinition, std::less<>> buttons;
    std::map<std::string, AxisState, std::less<>> axes;

    // Injected, waiting for the next snapshot.
    std::map<KeyCode, PendingEdge> pendingKeys;
    PendingEdge pendingMouse[3];
    std::map<std::string, PendingEdge, std::less<>> pendingButtons;
    std::map<std::string, float, std::less<>> analogueAxes;
    std::vector<KeyEvent> pendingKeyEvents;
    std::vector<TouchEvent> pendingTouches;
    std::string pendingText;
    Vector2 pendingMousePosition;
    Vector2 pendingScroll;

    // This frame's snapshot.
    std::map<KeyCode, Edge> keys;
    Edge mouse[3];
    std::map<std::string, Edge, std::less<>> simulatedButtons;
    std::vector<KeyEvent> keyEvents;
    std::vector<TouchRecord> touches;
    std::string typed;
    Vector2 mousePos;
    Vector2 mouseMove;
    Vector2 scroll;
    bool anyHeld = false;
    bool anyDown = false;

    // Taps close together in time and place count up.
    Vector2 lastTapPosition;
    float lastTapTime = -1.0f;
    int lastTapCount = 0;

    bool touchIsSupported = true;
    bool multiTouch = true;
    bool mouseFromTouches = true;

    CursorLockMode lockMode = CursorLockMode::None;
    bool cursorVisible = true;
    std::shared_ptr<Texture> cursorTexture;
    Vector2 cursorHotspot;
    CursorMode cursorMode = CursorMode::Auto;

    std::shared_ptr<TouchScreenKeyboard> keyboard;

    std::function<SceneObject*(Vector2)> picker;
    Ref<SceneObject> hovered;
    Ref<SceneObject> pressed;
};

} // namespace Ostra
