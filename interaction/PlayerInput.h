#pragma once

#include "core/LerpUtils.h"
#include "core/SettingsManager.h"
#include "interaction/HeldObjectData.h"
#include "platform/AnimationCurve.h"
#include "platform/Component.h"
#include "platform/Input.h"
#include "platform/Vector.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Kel {

class Conversation;
class ArrowPrompt;
class Container;
class Menu;
class DragBase;
struct MainData;
class MenuDrag;

enum class MouseState {
    Normal = 0,
    SingleClick = 1,
    RightClick = 2,
    DoubleClick = 3,
    HeldDown = 4,
    LetGo = 5
};
enum class DragState {
    None = 0,
    Player = 1,
    Inventory = 2,
    PreInventory = 3,
    Menu = 4,
    ScreenArrows = 5,
    Moveable = 6,
    _Camera = 7
};
enum class ForceGameplayCursor { None = 0, KeepLocked = 1, KeepUnlocked = 2 };

// The single reader of input. Once per frame it turns the engine's touches, mouse buttons, keys
// and axes into this frame's click state and drag state; everything else reads input through it,
// and each reading operation can be replaced by a function a game script installs.
class PlayerInput : public Ostra::ScriptBehaviour {
public:
    using InputButtonDelegate = std::function<bool(const std::string& buttonName)>;
    using InputAxisDelegate = std::function<float(const std::string& axisName)>;
    using InputMouseButtonDelegate = std::function<bool(int button)>;
    using InputMouseDelegate = std::function<Ostra::Vector2(bool cursorIsLocked)>;
    using InputTouchDelegate = std::function<Ostra::Vector2(int index)>;
    using InputTouchPhaseDelegate = std::function<Ostra::TouchPhase(int index)>;
    using _InputTouchCountDelegate = std::function<int()>;
    using InputFreeAimDelegate = std::function<Ostra::Vector2(bool cursorIsLocked)>;

    std::string_view TypeName() const override { return "Kel.PlayerInput"; }

    void OnEnable() override;
    void OnDisable() override;

    // Called by the state handler.
    void OnInitGameEngine();
    void DetectConversationInputs();
    void UpdateInput();
    void UpdateDirectInput(bool isInGameplay);
    void _FixedUpdate();
    void DetectConversationNumerics();
    void DrawDragLine();
    // Its lines in the debug window.
    void DrawStatus();
    // Lets go of every held object.
    void LetGo();
    // The input's fields of the main save record: time scale, arrows, conversation, menu control.
    MainData& SaveMainData(MainData& mainData) const;
    void LoadMainData(const MainData& mainData);
    // Takes the active arrow prompt down at once.
    void RemoveActiveArrows();

    // Direct movement, read by the player's movement.
    Ostra::Vector2 GetMoveKeys() const { return moveKeys; }
    bool IsPlayerControlledRunning() const { return playerIsControlledRunning; }
    // False without a player or when all four of its directions are locked.
    bool CanDirectControlPlayer() const;
    // Free aim of first-person control.
    Ostra::Vector2 InputGetFreeAim(bool cursorIsLocked, float scaleFactor = 1.0f) const;
    virtual Ostra::Vector2 GetSmoothFreeAim(Ostra::Vector2 targetFreeAim);
    // Zero while the player's free aim is locked.
    Ostra::Vector2 GetFreeAim() const;
    void ClearFreeAimInput() { freeAim = Ostra::Vector2::zero(); }
    // Flashes every hotspot within reach but the active one.
    virtual void FlashHotspots();
    // The interaction-icon keys: "Icon_Walk" and "Icon_" + each icon's label.
    void DetectCursorInputs();

    // Held draggables, one record each in the order grabbed.
    void OnGrabMoveable(DragBase* dragBase);
    void OnDropMoveable(DragBase* dragBase);
    bool IsDragObjectHeld() const { return !heldObjectDatas.empty(); }
    bool IsDragObjectHeld(const DragBase* dragBase) const;
    HeldObjectData* GetHeldObjectData(const DragBase* dragBase) const;
    std::vector<HeldObjectData*> GetHeldObjectData() const;
    // The drag force of the last physics step, zero when the object is not held.
    Ostra::Vector3 GetDragForce(const DragBase* dragBase) const;
    // What the player's movement is scaled by while an object is held.
    float GetDragMovementSlowDown() const;

    // Readers: each returns its replacement function's result when one is set.
    bool InputGetButtonDown(const std::string& axis, bool showError = false);
    bool InputGetButton(const std::string& axis) const;
    bool InputGetButtonUp(const std::string& axis) const;
    float InputGetAxis(const std::string& axis) const;
    float InputGetAxisRaw(const std::string& axis) const;
    bool InputGetMouseButtonDown(int button) const;
    bool InputGetMouseButton(int button) const;
    Ostra::Vector2 InputMousePosition(bool cursorIsLocked) const;
    int InputTouchCount() const;
    Ostra::Vector2 InputTouchPosition(int index) const;
    Ostra::Vector2 InputTouchDeltaPosition(int index) const;
    Ostra::TouchPhase InputTouchPhase(int index) const;
    bool InputAnyKey() const;

    // Published state.
    MouseState GetMouseState(bool forScene = false) const;
    DragState GetDragState() const { return dragState; }
    Ostra::Vector2 GetMousePosition() const { return mousePosition; }
    // The cursor with y measured from the top of the screen.
    Ostra::Vector2 GetInvertedMouse() const;
    Ostra::Vector2 GetDragVector() const;
    bool IsMouseOnScreen() const { return mouseIsOnScreen; }
    bool IsCursorLocked() const { return cursorIsLocked; }
    bool IsCursorReadable() const;
    bool ClickedRecently(bool checkForDouble) const;
    bool LastClickWasDouble() const { return lastClickWasDouble; }
    bool CanClick() const { return clickTime <= 0.0f; }
    bool CanDoubleClick() const { return doubleClickTime > 0.0f && clickTime <= 0.0f; }

    // Changing the click state.
    void ResetClick();
    void ResetDoubleClick() { doubleClickTime = doubleClickDelay; }
    void ResetMouseClick() { mouseState = MouseState::Normal; }
    void OnLoad();

    void ResetDragMovement() { dragSpeed = 0.0f; }
    // The menu drag bar a press began on; its drag goes on while the pointer is held.
    void SetActiveDragElement(MenuDrag* menuDrag);
    MenuDrag* ActiveDragElement() const { return activeDragElement.lock().get(); }
    bool IsDragMoveSpeedOverWalkThreshold() const;
    void EnforcePreInventoryDragState();

    // Cursor lock and position.
    // Nothing while a held object keeps the cursor.
    void ToggleCursor();
    void SetInGameCursorState(bool lockState);
    bool GetInGameCursorState() const { return toggleCursorOn; }
    void InitialiseCursorLock(MovementMethod movementMethod);
    virtual Ostra::Vector2 LockedCursorPosition() const;
    void OverrideLockedCursorPosition(Ostra::Vector2 position);
    void ReleaseLockedCursorPositionOverride();
    void SetSimulatedCursorPosition(Ostra::Vector2 newPosition);

    // Time.
    void SetTimeScale(float newTimeScale);
    void SetTimeCurve(const Ostra::AnimationCurve& curve);
    bool HasTimeCurve() const { return timeCurve.has_value(); }
    float GetDeltaTime() const;

    // Simulated input: a named button or axis pressed by a menu element or an action, held for
    // a tenth of a second of real time so that a pause does not keep it held.
    void SimulateInputButton(const std::string& button);
    void SimulateInputAxis(const std::string& axis, float value);
    void SimulateInput(SimulateInputType input, const std::string& axis, float value);
    void StopSimulatingInput() { menuButtonInput.clear(); }

    // Arrow prompts and conversations.
    bool ActiveArrowsDisablingHotspots() const;
    // A conversation is open (or, with alsoPendingOption, an option of one is about to run).
    bool IsInConversation(bool alsoPendingOption) const;
    // Closes the open conversation and tells the hub.
    void EndConversation();

    // Keyboard or controller navigation of a framework menu, for each menu the runtime offers.
    virtual void InputControlMenu(Menu& menu);
    bool CanKeyboardControlMenusDuringGameplay() const { return canKeyboardControlMenusDuringGameplay; }
    // Turning it off first takes the engine UI selection back from the menu holding it.
    void SetCanKeyboardControlMenusDuringGameplay(bool state);

    std::optional<Ostra::AnimationCurve> timeCurve;
    float changeTimeStart = 0.0f;
    MouseState mouseState = MouseState::Normal;
    DragState dragState = DragState::None;
    // The time scale the game returns to after a pause.
    float timeScale = 1.0f;
    // Direct movement keeps its direction after the camera snapped round, until the input changes.
    bool cameraLockSnap = false;
    // The input that skips a full-screen film being played; empty when none.
    std::string skipMovieKey;
    float clickDelay = 0.3f;
    float doubleClickDelay = 1.0f;
    // When not empty, the input that must be held to drag instead of the primary button.
    std::string dragOverrideInput;
    float clickTime = 0.0f;
    float doubleClickTime = 0.0f;
    bool hasUnclickedSinceClick = false;
    bool lastClickWasDouble = false;
    float lastclickTime = 0.0f;
    std::string menuButtonInput;
    float menuButtonValue = 0.0f;
    SimulateInputType menuInput = SimulateInputType::Button;
    float cursorMoveSpeed = 4.0f;
    Ostra::Vector2 xboxCursor;
    Ostra::Vector2 mousePosition;
    // This frame's direct-movement input, and whether it asks to run.
    Ostra::Vector2 moveKeys;
    bool playerIsControlledRunning = false;
    // How fast direct movement follows the stick; 0 follows it at once.
    float directMovementResponsiveness = 50.0f;
    Ostra::Vector2 freeAim;
    LerpUtils::Vector2Lerp freeAimLerp;
    LerpUtils::Vector2Lerp directMoveLerp;
    bool canCycleInteractionInput = true;
    // Flipped coordinates (origin top left), unlike the cursor position.
    Ostra::Vector2 dragStartPosition;
    Ostra::Vector2 dragEndPosition;
    float dragSpeed = 0.0f;
    Ostra::Vector2 dragVector;
    // Duration of the current touch, or -1 for one frame after a short touch.
    float touchTime = 0.0f;
    float touchThreshold = 0.2f;
    bool toggleCursorOn = false;
    bool cursorIsLocked = false;
    ForceGameplayCursor forceGameplayCursor = ForceGameplayCursor::None;
    bool canDragMoveable = false;
    std::vector<std::shared_ptr<HeldObjectData>> heldObjectDatas;
    Ostra::Vector3 lastCameraPosition;
    Ostra::Vector2 lastMousePosition;
    Ostra::Vector2 unconstrainedMousePosition;
    bool resetMouseDelta = false;
    Ostra::Vector2 deltaDragMouse;
    Ostra::Ref<Conversation> activeConversation;
    Ostra::Ref<Conversation> pendingOptionConversation;
    Ostra::Ref<ArrowPrompt> activeArrows;
    std::weak_ptr<MenuDrag> activeDragElement;
    // The container that the container inventory boxes show.
    Ostra::Ref<Container> activeContainer;
    bool mouseIsOnScreen = true;
    // Menus that do not pause can take keyboard or controller selection during gameplay.
    bool canKeyboardControlMenusDuringGameplay = false;
    // Menu navigation waits for the axes to come back to rest before it moves again.
    bool scrollingLocked = false;
    float directMenuThreshold = 0.05f;

    InputButtonDelegate InputGetButtonDownDelegate;
    InputButtonDelegate InputGetButtonUpDelegate;
    InputButtonDelegate InputGetButtonDelegate;
    InputAxisDelegate InputGetAxisDelegate;
    InputMouseButtonDelegate InputGetMouseButtonDelegate;
    InputMouseButtonDelegate InputGetMouseButtonDownDelegate;
    InputMouseDelegate InputMousePositionDelegate;
    InputTouchDelegate InputTouchPositionDelegate;
    InputTouchDelegate InputTouchDeltaPositionDelegate;
    InputTouchPhaseDelegate InputGetTouchPhaseDelegate;
    _InputTouchCountDelegate InputTouchCountDelegate;
    InputFreeAimDelegate InputGetFreeAimDelegate;

    Ostra::Vector2 lockedCursorPositionOverride;
    bool overrideLockedCursorPosition = false;
    // A release this frame came while the click timer still ran.
    bool resetMouseClickThisFrame = false;

private:
    float ReadAxis(const std::string& axis, bool raw) const;
    void UpdateMouseAndKeyboard();
    void UpdateTouchScreen();
    void UpdateKeyboardOrController();
    void ApplyTimeCurve();
    // The hovered item's default interaction, on its key; true when it ran.
    bool InvokeDefaultInventoryInteraction();
    void UpdateInteractionCycling();
    // The buttons' part of the click state; withMouse for the mouse-and-keyboard method.
    void ReadClickButtons(bool withMouse);
    void PressRule();
    void ReleaseRule();
    void SetDoubleClickState();
    void SetDragState();
    void SetDragStateTouchScreen();
    // The drag-state rules shared by one-finger and two-finger holds; false when the state
    // stays as it is.
    bool DragStateBeforePlayerRule(bool twoFingers);
    void PlayerDragRule();
    void UpdateDragLine();
    // The cursor speed while dragging, then a grab or the release checks.
    void UpdateDrag();
    void AttemptGrab();
    Ostra::Vector2 CreateMoveKeys(float h, float v);
    void UpdateArrowPrompt();
    void UpdateMovementKeys();
    void RunConversationSlot(int slot);
    void TestActiveInputs();
    void DropDestroyedHeldObjects();
    Ostra::Vector2 Flipped(Ostra::Vector2 screenPoint) const;
    static bool IsSelectedItemValid();
    static GameState CurrentState();
    static bool InGameplay();
    static bool InGameplayOrPaused();
    bool IsTouchHeld(int index) const;
    Ostra::Routine StopSimulatingAfter(float realSeconds);

    Ostra::RoutineHandle simulationTimer;
};

} // namespace Kel
