/*
 * Reads the pointer from one of three sources, mouse and keys, touches or a controller, and turns
 * it into a cursor position, free aim, click state and drag state. Each of the three update
 * methods settles the cursor lock before the position, and clears an old drag before reading new
 * clicks. A press goes through PressRule, a hold through the drag rules, which pick one kind of
 * drag by priority, and SetDoubleClickState then records the result. The click and double-click
 * timers are started here but not counted down here. UpdateDragLine uses the finished state to
 * report the drag line and move a menu's drag bar.
 */
#include "interaction/PlayerInput.h"

#include "interaction/ArrowPrompt.h"

#include "cameras/MainCamera.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/OstraVersionHandler.h"
#include "core/ScreenGeometry.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerInteraction.h"
#include "menus/Menu.h"
#include "menus/MenuDrag.h"
#include "menus/PlayerMenus.h"
#include "platform/Mathf.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"
#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

bool IsMoving(Ostra::TouchPhase phase) {
    return phase == Ostra::TouchPhase::Moved || phase == Ostra::TouchPhase::Stationary;
}

} // namespace

// Reading the pointer: mouse and keys, touches, or a controller moving the cursor

void PlayerInput::UpdateMouseAndKeyboard() {
    const auto settings = KickStarter::settingsManager();
    const GameState state = CurrentState();
    Player* player = KickStarter::player();
    // The first match wins, so a pause or a blocking conversation frees the cursor even when
    // KeepLocked is set.
    if (state == GameState::Paused)
        cursorIsLocked = false;
    else if (state == GameState::DialogOptions && !settings->allowGameplayDuringConversations)
        cursorIsLocked = false;
    else if (forceGameplayCursor == ForceGameplayCursor::KeepUnlocked)
        cursorIsLocked = false;
    else if (forceGameplayCursor == ForceGameplayCursor::KeepLocked)
        cursorIsLocked = true;
    else if (player != nullptr && player->freeAimLocked)
        cursorIsLocked = settings->IsInFirstPerson() ? false : toggleCursorOn;
    else
        cursorIsLocked = toggleCursorOn;
    OstraVersionHandler::SetCursorLock(cursorIsLocked);

    mousePosition = InputMousePosition(cursorIsLocked);
    freeAim = GetSmoothFreeAim(InputGetFreeAim(cursorIsLocked, 1.0f));

    // mouseState still holds the value from before this frame's buttons are read. The frame of a
    // release therefore keeps its drag state, and the next one clears it.
    if (mouseState == MouseState::Normal) dragState = DragState::None;
    // Cleared before the buttons are read, since ReleaseRule may set it again this frame.
    resetMouseClickThisFrame = false;

    ReadClickButtons(true);
}

bool PlayerInput::IsTouchHeld(int index) const {
    return IsMoving(InputTouchPhase(index));
}

void PlayerInput::UpdateTouchScreen() {
    const auto settings = KickStarter::settingsManager();
    const bool canDragCursor = settings->CanDragCursor();
    const int n = InputTouchCount();

    if (forceGameplayCursor == ForceGameplayCursor::KeepUnlocked)
        cursorIsLocked = false;
    else if (forceGameplayCursor == ForceGameplayCursor::KeepLocked)
        cursorIsLocked = true;
    else
        cursorIsLocked = toggleCursorOn;
    if (cursorIsLocked) {
        mousePosition = LockedCursorPosition();
    } else if (n >= 1) {
        if (!canDragCursor) {
            mousePosition = InputTouchPosition(0);
        } else if (touchTime > touchThreshold && n == 1 && InputTouchPhase(0) == Ostra::TouchPhase::Moved) {
            // A touch pad: short touches do not move the cursor.
            mousePosition += InputTouchDeltaPosition(0);
            mousePosition.x = std::clamp(mousePosition.x, 0.0f, static_cast<float>(KelScreen::width()));
            mousePosition.y = std::clamp(mousePosition.y, 0.0f, static_cast<float>(KelScreen::height()));
        }
    }

    if (mouseState == MouseState::Normal) dragState = DragState::None;
    if (touchTime > 0.0f && touchTime < touchThreshold) dragStartPosition = GetInvertedMouse();
    resetMouseClickThisFrame = false;

    const bool began = n == 1 && InputTouchPhase(0) == Ostra::TouchPhase::Began;
    // With a draggable cursor a touch may be the start of a move, so outside cutscenes the press
    // waits for the -1 that a short touch leaves behind.
    const bool attempt = (began && (CurrentState() == GameState::Cutscene || !canDragCursor)) ||
                         Ostra::Mathf::Approximately(touchTime, -1.0f);
    if (attempt) {
        if (mouseState == MouseState::Normal) {
            dragStartPosition = GetInvertedMouse();
            PressRule();
        }
    } else if (n == 2 && InputTouchPhase(1) == Ostra::TouchPhase::Began) {
        mouseState = MouseState::RightClick;
        if (settings->IsFirstPersonDragComplex()) dragStartPosition = GetInvertedMouse();
    } else if (n == 1 && IsTouchHeld(0)) {
        mouseState = MouseState::HeldDown;
        SetDragState();
    } else if (n == 2 && IsTouchHeld(0) && settings->IsFirstPersonDragComplex()) {
        mouseState = MouseState::HeldDown;
        SetDragStateTouchScreen();
    } else {
        ReleaseRule();
    }

    SetDoubleClickState();

    // Comes after the click rules, which need the old value. With a threshold of 0.2, a touch of
    // 0.1 seconds turns into -1 once lifted and is read as a press in the next frame; a touch of
    // 0.5 seconds turns into 0 and gives no press.
    if (canDragCursor) {
        if (n >= 1)
            touchTime += Ostra::Time::unscaledDeltaTime();
        else
            touchTime = touchTime > 0.0f && touchTime < touchThreshold ? -1.0f : 0.0f;
    }

    if (InputGetFreeAimDelegate) {
        freeAim = GetSmoothFreeAim(InputGetFreeAim(dragState == DragState::Player, 1.0f));
        return;
    }
    // Outside a Player drag the target stays zero. With a touch speed of 0.01, a drag vector of
    // (100, 40) gives (1, -0.4), or (1, 0) under first-person drag movement.
    Ostra::Vector2 target = Ostra::Vector2::zero();
    if (dragState == DragState::Player)
        target = settings->IsFirstPersonDragMovement()
                     ? Ostra::Vector2(dragVector.x * settings->freeAimTouchSpeed, 0.0f)
                     : Ostra::Vector2(dragVector.x * settings->freeAimTouchSpeed,
                                      -dragVector.y * settings->freeAimTouchSpeed);
    freeAim = GetSmoothFreeAim(target);
}

void PlayerInput::UpdateKeyboardOrController() {
    const auto settings = KickStarter::settingsManager();
    Player* player = KickStarter::player();
    if (!InGameplay() || forceGameplayCursor == ForceGameplayCursor::KeepUnlocked)
        cursorIsLocked = false;
    else if (forceGameplayCursor == ForceGameplayCursor::KeepLocked)
        cursorIsLocked = true;
    else if (player != nullptr && player->freeAimLocked && settings->IsInFirstPerson())
        cursorIsLocked = false;
    else
        cursorIsLocked = toggleCursorOn;

    if (cursorIsLocked) {
        mousePosition = LockedCursorPosition();
    } else {
        float screenFactor = 300.0f;
        if (settings->scaleCursorSpeedWithScreen) {
            screenFactor = 0.5f * (KickStarter::mainCamera() != nullptr
                                       ? ScreenGeometry::Main().PlayableScreenDiagonalLength()
                                       : std::hypot(static_cast<float>(KelScreen::width()),
                                                    static_cast<float>(KelScreen::height())));
        }
        // Unscaled time keeps the cursor moving while the time scale is zero. At speed 4 and
        // factor 300, full stick over a 1/60 second frame moves it 20 pixels; with a 1920 by 1080
        // playable area and scaling on, the factor is about 1101 and the step about 73.
        const float speed = cursorMoveSpeed * Ostra::Time::unscaledDeltaTime() * screenFactor;
        xboxCursor.x = std::clamp(xboxCursor.x + speed * InputGetAxis("CursorHorizontal"), 0.0f,
                                  static_cast<float>(KelScreen::width()));
        xboxCursor.y = std::clamp(xboxCursor.y + speed * InputGetAxis("CursorVertical"), 0.0f,
                                  static_cast<float>(KelScreen::height()));
        mousePosition = xboxCursor;
    }

    freeAim = GetSmoothFreeAim(InputGetFreeAim(cursorIsLocked, 50.0f));
    if (mouseState == MouseState::Normal) dragState = DragState::None;

    ReadClickButtons(false);
}

// Clicks

// The click buttons of a mouse and its keys, or of a controller: a press, the drag override,
// the secondary button, a hold or a release. A controller has no mouse buttons, starts an
// override drag outside gameplay too, and its release simply ends the click.
void PlayerInput::ReadClickButtons(bool withMouse) {
    // The order matters: a new press is tested before a hold, so the frame of a click is not
    // already taken for a hold. A press that comes while another state is active changes nothing.
    if ((withMouse && InputGetMouseButtonDown(0)) || InputGetButtonDown("InteractionA")) {
        if (mouseState == MouseState::Normal) PressRule();
    } else if (InputGetButtonDown(dragOverrideInput)) {
        if ((!withMouse || InGameplay()) && mouseState == MouseState::Normal && clickTime <= 0.0f &&
            doubleClickTime <= 0.0f)
            dragStartPosition = GetInvertedMouse();
    } else if ((withMouse && InputGetMouseButtonDown(1)) || InputGetButtonDown("InteractionB")) {
        mouseState = MouseState::RightClick;
    } else if (!dragOverrideInput.empty()
                   ? InputGetButton(dragOverrideInput)
                   : (withMouse && InputGetMouseButton(0)) || InputGetButton("InteractionA")) {
        // When an override input is set, holding the primary button alone does not get here and
        // counts as a release.
        mouseState = MouseState::HeldDown;
        SetDragState();
    } else if (withMouse) {
        ReleaseRule();
    } else {
        mouseState = MouseState::Normal;
    }
    SetDoubleClickState();
}

// Both timers decide what a press is. With delays of 0.3 and 1 second, a press at 0 is a single
// click, one at 0.2 is ignored because clickTime still runs, one at 0.5 is a double click, and one
// at 1.2 is a single click again.
void PlayerInput::PressRule() {
    if (doubleClickTime > 0.0f && clickTime <= 0.0f) {
        // A double click leaves the double-click timer running.
        mouseState = MouseState::DoubleClick;
        hasUnclickedSinceClick = false;
        clickTime = clickDelay;
    } else if (clickTime <= 0.0f) {
        mouseState = MouseState::SingleClick;
        dragStartPosition = GetInvertedMouse();
        hasUnclickedSinceClick = false;
        clickTime = clickDelay;
        doubleClickTime = doubleClickDelay;
    }
}

// LetGo comes only from a hold that outlasted clickTime and dragged nothing. With a delay of 0.3,
// releasing after 0.5 seconds gives LetGo for one frame and then Normal; releasing after 0.2 gives
// Normal at once and sets resetMouseClickThisFrame.
void PlayerInput::ReleaseRule() {
    if (mouseState == MouseState::Normal) return;
    if (mouseState == MouseState::HeldDown && dragState == DragState::None && clickTime <= 0.0f) {
        mouseState = MouseState::LetGo;
        return;
    }
    mouseState = MouseState::Normal;
    if (clickTime > 0.0f) resetMouseClickThisFrame = true;
}

// Runs once the click state is settled: a click frame restarts lastclickTime and other frames
// count it down. A right click also wipes out the memory of a double click.
void PlayerInput::SetDoubleClickState() {
    switch (mouseState) {
    case MouseState::SingleClick:
    case MouseState::RightClick:
        lastClickWasDouble = false;
        lastclickTime = clickDelay;
        return;
    case MouseState::DoubleClick:
        lastClickWasDouble = true;
        lastclickTime = clickDelay;
        return;
    case MouseState::LetGo:
        lastClickWasDouble = false;
        break;
    default:
        break;
    }
    if (lastclickTime > 0.0f) lastclickTime -= Ostra::Time::deltaTime();
}

// Drags

bool PlayerInput::DragStateBeforePlayerRule(bool twoFingers) {
    // Tested in order of priority: inventory item, menu bar, screen arrows, held object, camera.
    // False means one of them has claimed the hold, even if dragState was left unchanged; true
    // leaves it to PlayerDragRule. With two fingers a claim still counts, but dragState is never
    // written here.
    const auto settings = KickStarter::settingsManager();
    if (IsSelectedItemValid() && settings->InventoryDragDrop() && InGameplayOrPaused()) {
        if (twoFingers) return false;
        // Once past the threshold the state stays Inventory: with a threshold of 20, a drag of 25
        // that is pulled back to 10 does not return to PreInventory.
        if (dragVector.magnitude() >= settings->dragDropThreshold)
            dragState = DragState::Inventory;
        else if (dragState != DragState::Inventory)
            dragState = DragState::PreInventory;
        return false;
    }
    if (!activeDragElement.expired() && InGameplayOrPaused()) {
        if (!twoFingers) dragState = DragState::Menu;
        return false;
    }
    if (activeArrows && settings->inputMethod == InputMethod::TouchScreen) {
        if (!twoFingers) dragState = DragState::ScreenArrows;
        return false;
    }
    if (IsDragObjectHeld()) {
        if (!twoFingers) dragState = DragState::Moveable;
        return false;
    }
    MainCamera* mainCamera = KickStarter::mainCamera();
    _Camera* camera = mainCamera != nullptr ? mainCamera->attachedCamera() : nullptr;
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (camera != nullptr && camera->isDragControlled && stateHandler != nullptr &&
        !stateHandler->AreCamerasDisabled()) {
        // A hold that has been dragging an object does not turn into a camera drag after the
        // object is let go.
        if (twoFingers || dragState == DragState::Moveable) return false;
        PlayerInteraction* interaction = KickStarter::playerInteraction();
        if (interaction != nullptr && interaction->IsMouseOverHotspot()) {
            Hotspot* active = interaction->GetActiveHotspot();
            const bool canDrag =
                active != nullptr &&
                (settings->interactionMethod == Kel_InteractionMethod::ContextSensitive ||
                 (settings->interactionMethod == Kel_InteractionMethod::ChooseHotspotThenInteraction &&
                  active->IsSingleInteraction()));
            if (!canDrag) return false;
        }
        // Set first, then taken back if the move is too small. deltaDragMouse is per second, so
        // 100 over a 0.02 second frame is 2 pixels, above the limit of 1, and the drag starts. A
        // locked cursor skips both tests.
        dragState = DragState::_Camera;
        // The camera drag starts only once the finger has moved 10 pixels, or moves fast.
        if (!cursorIsLocked && deltaDragMouse.magnitude() * Ostra::Time::deltaTime() <= 1.0f &&
            Ostra::Vector2::Distance(dragStartPosition, GetInvertedMouse()) < 10.0f)
            dragState = DragState::None;
        return false;
    }
    return true;
}

void PlayerInput::PlayerDragRule() {
    const auto settings = KickStarter::settingsManager();
    const MovementMethod method = settings->movementMethod;
    // Drag and StraightToCursor work with any input method, PointAndClick never does, and the
    // remaining methods only on a touch screen. None would pass the touch-screen test, so it is
    // excluded below.
    const bool dragMoves =
        method == MovementMethod::Drag || method == MovementMethod::StraightToCursor ||
        (method != MovementMethod::PointAndClick && settings->inputMethod == InputMethod::TouchScreen);
    if (!dragMoves || method == MovementMethod::None || !InGameplay()) {
        dragState = DragState::None;
        return;
    }
    PlayerMenus* menus = KickStarter::playerMenus();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // These returns leave dragState alone: a Player drag already under way goes on over a menu or
    // hotspot, but none starts there.
    if (menus != nullptr && (menus->IsMouseOverMenu() || menus->IsInteractionMenuOn())) return;
    if (interaction != nullptr && interaction->IsMouseOverHotspot()) return;
    dragState = DragState::Player;
}

void PlayerInput::SetDragState() {
    const DragState entry = dragState;
    if (DragStateBeforePlayerRule(false)) PlayerDragRule();
    if (entry == DragState::None && dragState != DragState::None) {
        // The drag's first frame has no movement.
        resetMouseDelta = true;
        lastMousePosition = unconstrainedMousePosition;
    }
}

void PlayerInput::SetDragStateTouchScreen() {
    if (DragStateBeforePlayerRule(true)) PlayerDragRule();
}

void PlayerInput::UpdateDragLine() {
    dragEndPosition = Ostra::Vector2::zero();
    const auto settings = KickStarter::settingsManager();
    EventManager* events = KickStarter::eventManager();
    if (settings && dragState == DragState::Player &&
        settings->movementMethod != MovementMethod::StraightToCursor) {
        dragEndPosition = GetInvertedMouse();
        if (events != nullptr) events->Call_OnUpdateDragLine(dragStartPosition, dragEndPosition);
    } else if (events != nullptr) {
        events->Call_OnUpdateDragLine(Ostra::Vector2::zero(), Ostra::Vector2::zero());
    }

    const auto dragElement = activeDragElement.lock();
    if (!dragElement) return;
    if (mouseState == MouseState::Normal) {
        if (dragElement->CheckStop(GetInvertedMouse())) activeDragElement.reset();
    } else if (mouseState == MouseState::HeldDown) {
        // A camera drag hands over deltaDragMouse, a speed, instead of dragVector. A false result
        // from the bar ends its drag.
        if (!dragElement->DoDrag(dragState == DragState::_Camera ? deltaDragMouse : dragVector))
            activeDragElement.reset();
    }
}

void PlayerInput::SetActiveDragElement(MenuDrag* menuDrag) {
    // Only a bar owned by a shared pointer can be stored; for any other, and for null, the weak
    // pointer is empty and no menu drag runs.
    activeDragElement = menuDrag != nullptr
                            ? std::static_pointer_cast<MenuDrag>(menuDrag->weak_from_this().lock())
                            : std::weak_ptr<MenuDrag>();
}

} // namespace Kel
