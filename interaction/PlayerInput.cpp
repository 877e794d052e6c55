/*
 * Turns mouse, keyboard, touch and controller readings into the cursor position, click state, drag
 * and movement values that the game reads. UpdateInput is the per-frame path: it runs down the
 * timers, hands over to the routine for the chosen input method, then confines the cursor and
 * derives the drag from the result, so its order matters. UpdateDirectInput separately turns axes
 * or a drag into moveKeys. The reader methods let an installed delegate replace the engine's
 * answer, and several also accept one simulated button or axis. mousePosition counts y from the
 * bottom of the screen, while drag positions and arrow rectangles count it from the top.
 */
#include "interaction/PlayerInput.h"
#include "speech/Conversation.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListManager.h"
#include "cameras/DragBase.h"
#include "cameras/_Camera.h"
#include "characters/Player.h"
#include "core/ActiveInput.h"
#include "core/ConstantID.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelScreen.h"
#include "core/KickStarter.h"
#include "core/ScreenGeometry.h"
#include "core/SettingsManager.h"
#include "gamedata/Container.h"
#include "gamedata/InvInstance.h"
#include "gamedata/RuntimeInventory.h"
#include "interaction/ArrowPrompt.h"
#include "interaction/Button.h"
#include "interaction/CursorManager.h"
#include "interaction/Highlight.h"
#include "interaction/Hotspot.h"
#include "interaction/PlayerCursor.h"
#include "interaction/PlayerInteraction.h"
#include "menus/DrawStraightLine.h"
#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/PlayerMenus.h"
#include "persistence/MainData.h"
#include "platform/GUI.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

// A missing inventory counts as no hovered item, so callers need no null test of their own.
bool IsHoveredItemValid() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->HoverInstance());
}

} // namespace

bool PlayerInput::IsSelectedItemValid() {
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    return inventory != nullptr && InvInstance::IsValid(inventory->SelectedInstance());
}

// Without a state handler the state reads as Normal, yet InGameplay returns false. Code that needs
// gameplay to be really running should therefore ask InGameplay rather than compare this with
// Normal.
GameState PlayerInput::CurrentState() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler != nullptr ? stateHandler->gameState() : GameState::Normal;
}

bool PlayerInput::InGameplay() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    return stateHandler != nullptr && stateHandler->IsInGameplay();
}

bool PlayerInput::InGameplayOrPaused() {
    return InGameplay() || CurrentState() == GameState::Paused;
}

// Scene start

void PlayerInput::OnInitGameEngine() {
    // Runs before any position is set up. With no settings manager the lock state simply keeps its
    // present value.
    if (const auto settings = KickStarter::settingsManager()) InitialiseCursorLock(settings->movementMethod);
    hasUnclickedSinceClick = false;
    mouseState = MouseState::Normal;
    // No click is possible until the timer has run out.
    clickTime = clickDelay;
    // The simulated cursor starts at the locked position, which is the screen centre unless
    // overridden. When the cursor is dragged by touch, mousePosition starts there too, so the
    // first drag moves it from a known point.
    xboxCursor = LockedCursorPosition();
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->CanDragCursor()) mousePosition = xboxCursor;
}

void PlayerInput::InitialiseCursorLock(MovementMethod movementMethod) {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    // First-person settings combined with another movement method start with the cursor unlocked,
    // whatever lockCursorOnStart says. The method comes in as an argument so that a caller can ask
    // about one other than the stored setting.
    if (settings->IsInFirstPerson() && movementMethod != MovementMethod::FirstPerson) {
        toggleCursorOn = false;
        return;
    }
    toggleCursorOn = settings->lockCursorOnStart;
    if (toggleCursorOn && !settings->IsInFirstPerson() &&
        settings->inputMethod == InputMethod::MouseAndKeyboard &&
        settings->hotspotDetection == HotspotDetection::MouseOver)
        KelDebug::LogWarning("Starting a non-First Person game with a locked cursor - is this correct?");
}

void PlayerInput::OnEnable() {
    // Both handlers capture this as a raw pointer and are registered under this as owner.
    // OnDisable relies on that owner key to remove them; a handler added without it would stay
    // subscribed and could be called after the object is gone.
    EventManager::OnGrabMoveable.Add([this](DragBase* dragBase) { OnGrabMoveable(dragBase); }, this);
    EventManager::OnDropMoveable.Add([this](DragBase* dragBase) { OnDropMoveable(dragBase); }, this);
}

void PlayerInput::OnDisable() {
    EventManager::OnGrabMoveable.RemoveOwner(this);
    EventManager::OnDropMoveable.RemoveOwner(this);
}

// Conversation option keys: "DialogueOption1" to "DialogueOption9", or the digit keys.

void PlayerInput::DetectConversationInputs() {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->runConversationsWithKeys || !activeConversation) return;
    // Slots count from 0 while the button names count from 1, so slot 0 answers to
    // "DialogueOption1". The first pressed button wins and the rest are not queried that time.
    for (int slot = 0; slot < 9; ++slot) {
        if (!InputGetButtonDown("DialogueOption" + std::to_string(slot + 1))) continue;
        RunConversationSlot(slot);
        return;
    }
}

void PlayerInput::DetectConversationNumerics() {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !settings->runConversationsWithKeys || !activeConversation) return;
    // Looks at the event being processed instead of polling the buttons, so it has to be called
    // while that event is current.
    const Ostra::Event& event = Ostra::Event::current();
    if (event.type != Ostra::EventType::KeyDown) return;
    const int key = static_cast<int>(event.keyCode);
    int slot = -1;
    // Each digit row is treated as a run of consecutive key codes, so the distance from the first
    // key is the slot: Alpha3 minus Alpha1 gives slot 2, and so does Keypad3 minus Keypad1. The
    // zero keys fall outside both ranges and leave slot at -1.
    if (key >= static_cast<int>(Ostra::KeyCode::Alpha1) && key <= static_cast<int>(Ostra::KeyCode::Alpha9))
        slot = key - static_cast<int>(Ostra::KeyCode::Alpha1);
    else if (key >= static_cast<int>(Ostra::KeyCode::Keypad1) &&
             key <= static_cast<int>(Ostra::KeyCode::Keypad9))
        slot = key - static_cast<int>(Ostra::KeyCode::Keypad1);
    if (slot >= 0) RunConversationSlot(slot);
}

void PlayerInput::RunConversationSlot(int slot) {
    Conversation* conversation = activeConversation.Get();
    if (conversation == nullptr) return;
    // Cancels the pending default choice before running the chosen one, so that a timed
    // conversation can't run both.
    conversation->CancelInvoke("RunDefault");
    // A slot is a position as shown, while an option is an index into the options list. The result
    // is checked at both ends because a digit can be pressed for a slot that has no option.
    const int option = conversation->ConvertSlotToOption(slot);
    if (option >= 0 && static_cast<size_t>(option) < conversation->options.size()) {
        // The routine is started on the conversation's own object, so it is used when that object
        // is active in the hierarchy. An inactive object, or a conversation driven by a custom
        // script, runs its option directly.
        if (conversation->sceneObject().activeInHierarchy() &&
            conversation->interactionSource != InteractionSource::CustomScript)
            conversation->StartRoutine(conversation->RunOptionCo(option));
        else
            conversation->RunOption(option, true);
    }
    activeConversation = nullptr;
}

// The main save record

namespace {

// Saved references are stored as ConstantID numbers, with 0 for none. An object that lacks a
// ConstantID component also yields 0, so arrows or conversations need that component to be
// restored by a load.
int ConstantIDOf(const Ostra::Component* component) {
    if (component == nullptr) return 0;
    const ConstantID* id = component->GetComponent<ConstantID>();
    return id != nullptr ? id->constantID : 0;
}

} // namespace

MainData& PlayerInput::SaveMainData(MainData& mainData) const {
    mainData.timeScale = timeScale;
    mainData.activeArrows = ConstantIDOf(activeArrows.Get());
    mainData.activeConversation = ConstantIDOf(activeConversation.Get());
    mainData.canKeyboardControlMenusDuringGameplay = canKeyboardControlMenusDuringGameplay;
    return mainData;
}

// Held objects and shown arrows are let go before the saved ones are looked up, so nothing from
// before the load carries on into it. The time scale goes straight into the field here; unlike
// SetTimeScale, this does not touch the engine's own scale.
void PlayerInput::LoadMainData(const MainData& mainData) {
    LetGo();
    RemoveActiveArrows();
    if (ArrowPrompt* arrows = ConstantID::GetComponent<ArrowPrompt>(mainData.activeArrows)) arrows->TurnOn();
    activeConversation = ConstantID::GetComponent<Conversation>(mainData.activeConversation);
    pendingOptionConversation = nullptr;
    timeScale = mainData.timeScale;
    canKeyboardControlMenusDuringGameplay = mainData.canKeyboardControlMenusDuringGameplay;
    // The saved value has three meanings: 0 leaves the current lock alone, 1 locks the cursor, and
    // a higher number unlocks it.
    if (mainData.toggleCursorState > 0) toggleCursorOn = mainData.toggleCursorState == 1;
}

void PlayerInput::RemoveActiveArrows() {
    // TurnOff is called while the reference is still set. The reference is then cleared whether or
    // not an arrow prompt was found.
    if (ArrowPrompt* arrows = activeArrows.Get()) arrows->TurnOff();
    activeArrows = nullptr;
}

// Direct movement

void PlayerInput::UpdateDirectInput(bool isInGameplay) {
    const auto settings = KickStarter::settingsManager();
    if (!isInGameplay || !settings) {
        // Zeroed outside gameplay so that a direction held when a cutscene or menu begins does not
        // remain as movement input.
        moveKeys = Ostra::Vector2::zero();
        return;
    }
    // Must come before the movement test below, which looks at activeArrows again: if the arrow
    // handling ends the prompt, the movement keys are read in this same frame.
    UpdateArrowPrompt();
    // While arrows are shown the movement keys keep their value.
    if (!activeArrows && settings->movementMethod != MovementMethod::PointAndClick) UpdateMovementKeys();
    if (InputGetButtonDown("FlashHotspots")) FlashHotspots();
}

void PlayerInput::UpdateArrowPrompt() {
    const auto settings = KickStarter::settingsManager();
    ArrowPrompt* arrows = activeArrows.Get();
    if (arrows != nullptr && arrows->arrowPromptType != ArrowPromptType::ClickOnly) {
        float h = InputGetAxis("Horizontal");
        // Negated so that positive v means down, matching a drag, whose y also grows downwards.
        // Pressing up with an axis of 1 gives v = -1, which reaches DoUp below.
        float v = -InputGetAxis("Vertical");
        if (settings->inputMethod == InputMethod::TouchScreen && dragState == DragState::ScreenArrows) {
            // A threshold of 0 leaves the drag unscaled rather than dividing by it.
            Ostra::Vector2 drag = dragVector;
            if (settings->dragRunThreshold > 0.0f) drag = drag / settings->dragRunThreshold;
            if (settings->dragWalkThreshold > 0.0f) drag = drag / settings->dragWalkThreshold;
            h = drag.x;
            v = drag.y;
        }
        if (h != 0.0f || v != 0.0f) {
            // A keyboard axis triggers almost at once, while other input methods need a nearly
            // full push: a stick at 0.6 does nothing, one at 0.96 counts. Horizontal is tested
            // before vertical, so a diagonal push beyond the threshold on both axes goes left or
            // right.
            const float t = settings->inputMethod == InputMethod::MouseAndKeyboard ? 0.05f : 0.95f;
            if (h > t)
                arrows->DoRight();
            else if (h < -t)
                arrows->DoLeft();
            else if (v < -t)
                arrows->DoUp();
            else if (v > t)
                arrows->DoDown();
        }
    }
    // Fetched again because the direction call above may have ended or replaced the prompt, and
    // the old pointer should not be used for the click test.
    arrows = activeArrows.Get();
    if (arrows == nullptr || arrows->arrowPromptType == ArrowPromptType::KeyOnly ||
        mouseState != MouseState::SingleClick)
        return;
    // The arrow rectangles are measured from the top of the screen, so the flipped mouse position
    // is needed to hit them. Where rectangles overlap, the order up, down, left, right decides.
    const Ostra::Vector2 point = GetInvertedMouse();
    if (arrows->upArrow.rect.Contains(point))
        arrows->DoUp();
    else if (arrows->downArrow.rect.Contains(point))
        arrows->DoDown();
    else if (arrows->leftArrow.rect.Contains(point))
        arrows->DoLeft();
    else if (arrows->rightArrow.rect.Contains(point))
        arrows->DoRight();
}

// Reads the raw axes or the drag, applies the player's locks and running rule, then passes the
// pair to CreateMoveKeys. It relies on the caller having checked that settings exist.
void PlayerInput::UpdateMovementKeys() {
    const auto settings = KickStarter::settingsManager();
    const MovementMethod method = settings->movementMethod;
    const bool touchOrDrag =
        settings->inputMethod == InputMethod::TouchScreen || method == MovementMethod::Drag;
    float h = 0.0f;
    float v = 0.0f;
    if (touchOrDrag) {
        const bool customInput =
            (settings->IsInFirstPerson() &&
             settings->firstPersonTouchScreen == FirstPersonTouchScreen::CustomInput) ||
            (settings->inputMethod == InputMethod::TouchScreen && method == MovementMethod::Direct &&
             settings->directTouchScreen == DirectTouchScreen::CustomInput);
        if (customInput) {
            h = InputGetAxisRaw("Horizontal");
            v = InputGetAxisRaw("Vertical");
        } else if (dragState != DragState::None) {
            h = dragVector.x;
            // dragVector.y grows downwards but positive v means up, hence the sign change:
            // dragging 40 pixels down gives v = -40. These values are in pixels, not in the -1 to
            // 1 range of an axis.
            v = -dragVector.y;
        }
    } else {
        h = InputGetAxisRaw("Horizontal");
        v = InputGetAxisRaw("Vertical");
    }

    if (Player* player = KickStarter::player()) {
        // Locks act on one direction each, chosen by sign, so a player with only up locked can
        // still move down. They are applied before the direction snapping: with right locked, h =
        // 0.7 and v = 0.5 become 0 and 0.5, and four-direction movement then keeps the vertical
        // part instead of choosing the blocked one.
        if ((v > 0.0f && player->upMovementLocked) || (v < 0.0f && player->downMovementLocked)) v = 0.0f;
        if ((h < 0.0f && player->leftMovementLocked) || (h > 0.0f && player->rightMovementLocked)) h = 0.0f;
        bool running = false;
        switch (player->runningLocked) {
        case PlayerMoveLock::AlwaysWalk:
            running = false;
            break;
        case PlayerMoveLock::AlwaysRun:
        case PlayerMoveLock::NoChange:
            running = true;
            break;
        case PlayerMoveLock::Free:
            if (touchOrDrag) {
                // dragSpeed is the length of the drag in pixels, not a rate. With a run threshold
                // of 5 the player runs once the pointer is more than 50 pixels from where the drag
                // began.
                running = dragStartPosition != Ostra::Vector2::zero() &&
                          dragSpeed > 10.0f * settings->dragRunThreshold;
            } else {
                running = InputGetAxis("Run") > 0.1f || InputGetButton("Run");
                if (InputGetButtonDown("ToggleRun")) player->toggleRun = !player->toggleRun;
            }
            break;
        }
        // The toggle inverts the Run button instead of replacing it: with toggleRun on, the player
        // runs by default and holding Run makes them walk. Forced walking or running is left alone
        // because this applies under a Free lock.
        if (settings->inputMethod != InputMethod::TouchScreen &&
            (method == MovementMethod::FirstPerson || method == MovementMethod::Direct) &&
            player->runningLocked == PlayerMoveLock::Free && player->toggleRun)
            running = !running;
        // Written inside the player test, so with no player the last value stays.
        playerIsControlledRunning = running;
    }
    moveKeys = CreateMoveKeys(h, v);
}

// Combines three stages: snapping to four or eight directions, holding the old direction after a
// camera change, and smoothing. The middle stage and the smoothing compare against the current
// moveKeys, so the caller must assign the result only after this returns.
Ostra::Vector2 PlayerInput::CreateMoveKeys(float h, float v) {
    const auto settings = KickStarter::settingsManager();
    if (settings->movementMethod == MovementMethod::Direct &&
        settings->inputMethod != InputMethod::TouchScreen &&
        settings->directMovementType == DirectMovementType::RelativeToCamera) {
        if (settings->limitDirectMovement == LimitDirectMovement::FourDirections) {
            // The weaker axis is dropped. On an exact tie, such as 0.5 and 0.5, the vertical one
            // is kept.
            if (std::abs(h) > std::abs(v))
                v = 0.0f;
            else
                h = 0.0f;
        } else if (settings->limitDirectMovement == LimitDirectMovement::EightDirections) {
            // Counter-clockwise from straight up.
            float angle = static_cast<float>(std::atan2(-h, v) * 180.0 / 3.14159265358979323846);
            // atan2 gives -180 to 180, and this moves negative angles up to the 0 to 360 range the
            // sectors below use. Pushing right (h = 1, v = 0) gives -90, which becomes 270 and
            // lands in the sector from 247.5 to 292.5.
            if (angle < 0.0f) angle += 360.0f;
            // Each sector is 45 degrees wide and centred on its direction. Diagonals take their
            // size from h for both parts so that they are exact: h = -0.5 and v = 0.6 lie at about
            // 40 degrees and become -0.5 and 0.5.
            const float ah = std::abs(h), av = std::abs(v);
            if (angle < 22.5f || angle >= 337.5f)
                h = 0.0f, v = av;
            else if (angle < 67.5f)
                h = -ah, v = ah;
            else if (angle < 112.5f)
                h = -ah, v = 0.0f;
            else if (angle < 157.5f)
                h = -ah, v = -ah;
            else if (angle < 202.5f)
                h = 0.0f, v = -av;
            else if (angle < 247.5f)
                h = ah, v = -ah;
            else if (angle < 292.5f)
                h = ah, v = 0.0f;
            else
                h = ah, v = ah;
        }
    }
    const Ostra::Vector2 input(h, v);
    // While cameraLockSnap is set, the previous movement is kept as long as the input still points
    // roughly the same way, so a changed camera does not turn a player who is holding a direction.
    // Letting go, meaning a length under 0.1, or steering elsewhere ends the hold.
    if (cameraLockSnap) {
        if (input.sqrMagnitude() < 0.01f) {
            cameraLockSnap = false;
            return input;
        }
        const double product =
            static_cast<double>(input.sqrMagnitude()) * static_cast<double>(moveKeys.sqrMagnitude());
        // The input is at least 0.1 long here, so a tiny product means moveKeys is practically
        // zero. There is then no angle to measure, and dividing by the root would be meaningless;
        // the old value and the hold both stay.
        if (product < 1e-15) return moveKeys;
        // Rounding can push the cosine of two parallel vectors slightly past 1, for which acos
        // returns NaN. The clamp prevents that, and the 5 degree comparison stays valid.
        const double cosine = std::clamp(
            static_cast<double>(Ostra::Vector2::Dot(input, moveKeys)) / std::sqrt(product), -1.0, 1.0);
        if (std::acos(cosine) * 180.0 / 3.14159265358979323846 <= 5.0) return moveKeys;
        cameraLockSnap = false;
        return input;
    }
    // A responsiveness of 0 or less turns smoothing off and passes the input through at once.
    if (directMovementResponsiveness > 0.0f)
        return directMoveLerp.Update(moveKeys, input, directMovementResponsiveness);
    return input;
}

// One unlocked direction is enough for control; the result is false when all four are locked or
// there is no player.
bool PlayerInput::CanDirectControlPlayer() const {
    const Player* player = KickStarter::player();
    return player != nullptr && !(player->upMovementLocked && player->downMovementLocked &&
                                  player->leftMovementLocked && player->rightMovementLocked);
}

// Free aim

Ostra::Vector2 PlayerInput::InputGetFreeAim(bool locked, float scaleFactor) const {
    // A delegate's answer is returned as it is, without scaleFactor, and it is asked even when the
    // cursor is unlocked. The built-in reading gives zero unless the cursor is locked, because an
    // unlocked cursor uses the same motion to point.
    if (InputGetFreeAimDelegate) return InputGetFreeAimDelegate(locked);
    if (!locked) return Ostra::Vector2::zero();
    return Ostra::Vector2(InputGetAxis("CursorHorizontal") * scaleFactor,
                          InputGetAxis("CursorVertical") * scaleFactor);
}

Ostra::Vector2 PlayerInput::GetSmoothFreeAim(Ostra::Vector2 targetFreeAim) {
    const auto settings = KickStarter::settingsManager();
    if (!settings || settings->freeAimSmoothSpeed <= 0.0f) return targetFreeAim;
    return freeAimLerp.Update(freeAim, targetFreeAim * GetDragMovementSlowDown(),
                              settings->freeAimSmoothSpeed);
}

// The lock hides the aim from readers without clearing the stored value.
Ostra::Vector2 PlayerInput::GetFreeAim() const {
    const Player* player = KickStarter::player();
    return player != nullptr && player->freeAimLocked ? Ostra::Vector2::zero() : freeAim;
}

void PlayerInput::SetInGameCursorState(bool lockState) {
    toggleCursorOn = lockState;
    // Locking starts with a fresh interpolator, so that smoothing state left from an earlier
    // locked spell does not drift into the new aim.
    if (lockState) freeAimLerp = LerpUtils::Vector2Lerp();
}

// Hotspot flash and icon keys

void PlayerInput::FlashHotspots() {
    StateHandler* stateHandler = KickStarter::stateHandler();
    if (stateHandler == nullptr) return;
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // The active hotspot is left out of the flash. Without a player interaction, active is null
    // and no hotspot is excluded on that account.
    const Hotspot* active = interaction != nullptr ? interaction->GetActiveHotspot() : nullptr;
    for (Hotspot* hotspot : stateHandler->Hotspots())
        if (hotspot != nullptr && hotspot->highlight && hotspot->IsOn() &&
            hotspot->PlayerIsWithinBoundary() && hotspot != active)
            hotspot->Flash();
}

void PlayerInput::DetectCursorInputs() {
    const auto settings = KickStarter::settingsManager();
    const auto cursorManager = KickStarter::cursorManager();
    PlayerCursor* cursor = KickStarter::playerCursor();
    if (!settings || !cursorManager || cursor == nullptr ||
        settings->interactionMethod != Kel_InteractionMethod::ChooseInteractionThenHotspot ||
        !cursorManager->allowIconInput)
        return;
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    // The walk key is tested before the icons, so it wins when both are pressed. Either way the
    // selected item is dropped before the cursor changes, and one change is made per call.
    if (cursorManager->allowWalkCursor && InputGetButtonDown("Icon_Walk")) {
        if (inventory != nullptr) inventory->SetNull();
        cursor->SetSelectedCursor(PlayerCursor::walkMode);
        return;
    }
    for (const CursorIcon& icon : cursorManager->cursorIcons) {
        if (!InputGetButtonDown(icon.GetButtonName())) continue;
        if (inventory != nullptr) inventory->SetNull();
        cursor->SetCursor(icon);
        return;
    }
}

// Debug lines

void PlayerInput::DrawStatus() {
    if (const Conversation* conversation = activeConversation.Get())
        Ostra::GUILayout::Button(Ostra::GUIContent("Conversation: " + conversation->sceneObject().name()));
    for (const auto& data : heldObjectDatas)
        if (const DragBase* dragBase = data->DragObject())
            Ostra::GUILayout::Label(Ostra::GUIContent("Dragging: " + dragBase->sceneObject().name()));
}

void PlayerInput::DrawDragLine() {
    const auto settings = KickStarter::settingsManager();
    // An end position of exactly zero is the mark for no drag line.
    if (!settings || !settings->drawDragLine || dragEndPosition == Ostra::Vector2::zero()) return;
    DrawStraightLine::Draw(dragStartPosition, dragEndPosition, settings->dragLineColor,
                           settings->dragLineWidth, false);
}

// Readers

bool PlayerInput::InputGetButtonDown(const std::string& axis, bool showError) {
    // An installed delegate takes over completely: neither the engine nor the simulated button is
    // consulted after it. Otherwise a real press is answered first and returns before the
    // simulated one is touched, which therefore stays pending for a later query.
    if (InputGetButtonDownDelegate) return InputGetButtonDownDelegate(axis);
    if (axis.empty()) return false;
    if (Ostra::Input::IsButtonDefined(axis)) {
        if (Ostra::Input::GetButtonDown(axis)) return true;
    } else if (showError) {
        KelDebug::LogWarning(
            "Cannot find Input button '" + axis +
            "' - please define it in Ostra's Input Manager (Edit -> Project settings -> Input).");
    }
    if (!menuButtonInput.empty() && menuButtonInput == axis && menuInput == SimulateInputType::Button) {
        // A simulated press is seen by one press query only.
        menuButtonInput.clear();
        return menuButtonValue > 0.0f;
    }
    return false;
}

bool PlayerInput::InputGetButton(const std::string& axis) const {
    if (InputGetButtonDelegate) return InputGetButtonDelegate(axis);
    if (axis.empty()) return false;
    if (Ostra::Input::IsButtonDefined(axis) && Ostra::Input::GetButton(axis)) return true;
    // Unlike the press query, this leaves the simulated button in place, so it reads as held until
    // something clears it.
    if (!menuButtonInput.empty() && menuButtonInput == axis && menuInput == SimulateInputType::Button)
        return menuButtonValue > 0.0f;
    return false;
}

bool PlayerInput::InputGetButtonUp(const std::string& axis) const {
    if (InputGetButtonUpDelegate) return InputGetButtonUpDelegate(axis);
    if (axis.empty()) return false;
    return Ostra::Input::IsButtonDefined(axis) && Ostra::Input::GetButtonUp(axis);
}

float PlayerInput::InputGetAxis(const std::string& axis) const {
    return ReadAxis(axis, false);
}

float PlayerInput::InputGetAxisRaw(const std::string& axis) const {
    return ReadAxis(axis, true);
}

// The engine's value is used unless it is approximately zero, and the simulated axis fills in only
// then. A real stick therefore overrides a simulated push instead of adding to it.
float PlayerInput::ReadAxis(const std::string& axis, bool raw) const {
    if (InputGetAxisDelegate) return InputGetAxisDelegate(axis);
    if (axis.empty()) return 0.0f;
    if (Ostra::Input::IsAxisDefined(axis)) {
        const float value = raw ? Ostra::Input::GetAxisRaw(axis) : Ostra::Input::GetAxis(axis);
        if (!Ostra::Mathf::Approximately(value, 0.0f)) return value;
    }
    // A simulated axis is not consumed by reading it.
    if (menuButtonInput == axis && menuInput == SimulateInputType::Axis) return menuButtonValue;
    return 0.0f;
}

bool PlayerInput::InputGetMouseButtonDown(int button) const {
    if (InputGetMouseButtonDownDelegate) return InputGetMouseButtonDownDelegate(button);
    const auto settings = KickStarter::settingsManager();
    // With defaultMouseClicks off, the physical mouse buttons are ignored under mouse and keyboard
    // input. Other input methods, and a missing settings manager, still read them.
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !settings->defaultMouseClicks)
        return false;
    return Ostra::Input::GetMouseButtonDown(button);
}

bool PlayerInput::InputGetMouseButton(int button) const {
    if (InputGetMouseButtonDelegate) return InputGetMouseButtonDelegate(button);
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->inputMethod == InputMethod::MouseAndKeyboard && !settings->defaultMouseClicks)
        return false;
    return Ostra::Input::GetMouseButton(button);
}

Ostra::Vector2 PlayerInput::InputMousePosition(bool locked) const {
    if (InputMousePositionDelegate) return InputMousePositionDelegate(locked);
    if (locked) return LockedCursorPosition();
    const Ostra::Vector3 position = Ostra::Input::mousePosition();
    return Ostra::Vector2(position.x, position.y);
}

int PlayerInput::InputTouchCount() const {
    if (InputTouchCountDelegate) return InputTouchCountDelegate();
    return Ostra::Input::touchCount();
}

Ostra::Vector2 PlayerInput::InputTouchPosition(int index) const {
    if (InputTouchPositionDelegate) return InputTouchPositionDelegate(index);
    // An index past the current touches gives zero, which is also a real screen corner, so callers
    // should check InputTouchCount before giving the position meaning.
    if (index < 0 || index >= InputTouchCount()) return Ostra::Vector2::zero();
    return Ostra::Input::GetTouch(index).position;
}

Ostra::Vector2 PlayerInput::InputTouchDeltaPosition(int index) const {
    if (InputTouchDeltaPositionDelegate) return InputTouchDeltaPositionDelegate(index);
    if (index < 0 || index >= InputTouchCount()) return Ostra::Vector2::zero();
    const Ostra::Touch touch = Ostra::Input::GetTouch(index);
    // A fixed factor is used while paused because the engine's time scale is then 0, and scaling
    // by its delta time would leave the cursor unable to move.
    if (CurrentState() == GameState::Paused) return touch.deltaPosition * 1.7f;
    // A touch that reports no time since its last change is taken as one frame old: dividing
    // by its zero time would turn the cursor into NaN.
    if (touch.deltaTime <= 0.0f) return touch.deltaPosition;
    // Converts the movement from the touch's own interval to one frame: 12 pixels over 0.01
    // seconds, with a frame of 0.02 seconds, gives 24 pixels.
    return touch.deltaPosition * (Ostra::Time::deltaTime() / touch.deltaTime);
}

Ostra::TouchPhase PlayerInput::InputTouchPhase(int index) const {
    if (InputGetTouchPhaseDelegate) return InputGetTouchPhaseDelegate(index);
    // A touch that does not exist reports Canceled, so it can't be taken for one that is beginning
    // or moving.
    if (index < 0 || index >= InputTouchCount()) return Ostra::TouchPhase::Canceled;
    return Ostra::Input::GetTouch(index).phase;
}

bool PlayerInput::InputAnyKey() const {
    // A pending simulated button or axis counts as a key, whatever its value.
    if (!menuButtonInput.empty()) return true;
    return Ostra::Input::anyKey();
}

// Published state

MouseState PlayerInput::GetMouseState(bool forScene) const {
    if (!forScene) return mouseState;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->inputMethod == InputMethod::TouchScreen && settings->CanDragCursor() &&
        settings->touchUpInteractScene &&
        !(settings->InventoryDragDrop() && (IsHoveredItemValid() || IsSelectedItemValid()))) {
        // The scene sees a tap on the frame the click state returns to Normal.
        if (mouseState == MouseState::SingleClick) return MouseState::Normal;
        if (resetMouseClickThisFrame) return MouseState::SingleClick;
    }
    return mouseState;
}

Ostra::Vector2 PlayerInput::GetInvertedMouse() const {
    return Flipped(mousePosition);
}

Ostra::Vector2 PlayerInput::GetDragVector() const {
    // A camera drag is given by deltaDragMouse; the other drags use the whole distance from their
    // starting point.
    return dragState == DragState::_Camera ? deltaDragMouse : dragVector;
}

bool PlayerInput::IsCursorReadable() const {
    const auto& settings = KickStarter::settingsManager();
    if (!settings || settings->inputMethod != InputMethod::TouchScreen || mouseState != MouseState::Normal)
        return true;
    // On a plain touch screen there is no hover: between touches the position means nothing.
    return (IsSelectedItemValid() && settings->InventoryDragDrop()) || settings->CanDragCursor();
}

bool PlayerInput::ClickedRecently(bool checkForDouble) const {
    // Single and double clicks exclude each other here: after a double click, asking for a single
    // one returns false while the timer runs.
    return lastclickTime > 0.0f && lastClickWasDouble == checkForDouble;
}

// Puts off further clicks in two ways: the delay has to run down, and UpdateInput must see the
// mouse state at Normal before hasUnclickedSinceClick is set again.
void PlayerInput::ResetClick() {
    hasUnclickedSinceClick = false;
    clickTime = clickDelay;
}

void PlayerInput::OnLoad() {
    mouseState = MouseState::Normal;
    pendingOptionConversation = nullptr;
}

bool PlayerInput::IsDragMoveSpeedOverWalkThreshold() const {
    const auto settings = KickStarter::settingsManager();
    return settings && dragSpeed > 10.0f * settings->dragWalkThreshold;
}

void PlayerInput::EnforcePreInventoryDragState() {
    const auto settings = KickStarter::settingsManager();
    if (!settings || !IsSelectedItemValid() || !settings->InventoryDragDrop() ||
        settings->dragDropThreshold <= 0.0f || !InGameplayOrPaused())
        return;
    // Marks a drag that has not yet passed dragDropThreshold. The start is stored flipped because
    // UpdateInput subtracts it from a y measured from the top.
    dragState = DragState::PreInventory;
    dragStartPosition = GetInvertedMouse();
}

// Cursor lock and position

void PlayerInput::ToggleCursor() {
    // One held object that refuses is enough to block the toggle, so the lock can't change under
    // something that depends on it.
    for (const auto& data : heldObjectDatas)
        if (const DragBase* dragBase = data->DragObject();
            dragBase != nullptr && !dragBase->CanToggleCursor())
            return;
    toggleCursorOn = !toggleCursorOn;
}

Ostra::Vector2 PlayerInput::LockedCursorPosition() const {
    if (overrideLockedCursorPosition) return lockedCursorPositionOverride;
    return Ostra::Vector2(KelScreen::width() * 0.5f, KelScreen::height() * 0.5f);
}

void PlayerInput::OverrideLockedCursorPosition(Ostra::Vector2 position) {
    lockedCursorPositionOverride = position;
    overrideLockedCursorPosition = true;
}

void PlayerInput::ReleaseLockedCursorPositionOverride() {
    overrideLockedCursorPosition = false;
    // The position is read again at once; otherwise mousePosition would stay at the override until
    // the next input update.
    mousePosition = InputMousePosition(cursorIsLocked);
}

void PlayerInput::SetSimulatedCursorPosition(Ostra::Vector2 newPosition) {
    xboxCursor = newPosition;
    // When the cursor is locked, the new position is stored in xboxCursor but the visible position
    // stays where the lock put it.
    if (!cursorIsLocked) mousePosition = xboxCursor;
}

// Time

void PlayerInput::SetTimeScale(float newTimeScale) {
    // Zero and negative scales are refused, leaving the previous one in force. Stopping time
    // belongs to the pause state, so a time curve that dips to 0 does not freeze the game here.
    if (newTimeScale <= 0.0f) return;
    timeScale = newTimeScale;
    // While paused the engine stays at 0; the state handler restores this when the pause ends.
    if (CurrentState() != GameState::Paused) Ostra::Time::SetTimeScale(timeScale);
}

void PlayerInput::SetTimeCurve(const Ostra::AnimationCurve& curve) {
    // A new curve replaces one still running and is measured from now, so its keys are read as
    // seconds after this call.
    timeCurve = curve;
    changeTimeStart = Ostra::Time::time();
}

float PlayerInput::GetDeltaTime() const {
    // Unscaled, so input that depends on it keeps working when the game is slowed or paused.
    return Ostra::Time::unscaledDeltaTime();
}

void PlayerInput::ApplyTimeCurve() {
    if (!timeCurve || timeCurve->length() == 0) return;
    const float t = Ostra::Time::time() - changeTimeStart;
    const Ostra::Keyframe last = (*timeCurve)[timeCurve->length() - 1];
    // Once past the last key the curve is dropped and its final value becomes the lasting scale.
    // With a last key at 2 seconds and value 1, a reading at 2.0 still evaluates the curve, and
    // the next one ends it at exactly 1.
    if (last.time < t) {
        timeCurve.reset();
        SetTimeScale(last.value);
    } else {
        SetTimeScale(timeCurve->Evaluate(t));
    }
}

// Arrow prompts and conversations

bool PlayerInput::ActiveArrowsDisablingHotspots() const {
    const ArrowPrompt* arrows = activeArrows.Get();
    return arrows != nullptr && arrows->disableHotspots;
}

bool PlayerInput::IsInConversation(bool alsoPendingOption) const {
    return activeConversation || (alsoPendingOption && pendingOptionConversation);
}

void PlayerInput::EndConversation() {
    Conversation* conversation = activeConversation.Get();
    if (conversation == nullptr) return;
    // Cleared first: the event's handlers may open the next conversation.
    activeConversation = nullptr;
    if (EventManager* eventManager = KickStarter::eventManager())
        eventManager->Call_OnEndConversation(conversation);
}

// The input update

void PlayerInput::InputControlMenu(Menu& menu) {
    // Lets the keyboard or controller move the selection in one menu. AutoSelect runs before the
    // navigation tests, so a controllable menu gets its initial selection even when the current
    // state does not allow moving through it.
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->inputMethod == InputMethod::TouchScreen) return;
    if (menu.menuSource != MenuSource::Kel) return;
    StateHandler* handler = KickStarter::stateHandler();
    const GameState state = handler != nullptr ? handler->gameState() : GameState::Normal;
    if (!menu.IsOn() || !menu.CanCurrentlyKeyboardControl(state)) return;
    menu.AutoSelect();

    const PlayerMenus* menus = KickStarter::playerMenus();
    if (menus != nullptr && menus->IsCyclingInteractionMenu()) return;
    const bool navigates = state == GameState::DialogOptions || state == GameState::Paused ||
                           (state == GameState::Cutscene && menu.CanClickInCutscenes()) ||
                           (Menu::IsInGameplay(state) && canKeyboardControlMenusDuringGameplay);
    if (!navigates) return;
    const auto menuManager = KickStarter::menuManager();
    if (!menuManager) return;
    const float h = InputGetAxisRaw(menuManager->horizontalInputAxis);
    const float v = InputGetAxisRaw(menuManager->verticalInputAxis);
    // scrollingLocked carries over between frames: GetNextSlot receives it and returns its new
    // value. It is released when both axes are below the threshold, so a held direction does not
    // run through the slots every frame.
    scrollingLocked = menu.GetNextSlot(Ostra::Vector2(h, v), scrollingLocked);
    if (std::abs(h) < directMenuThreshold && std::abs(v) < directMenuThreshold) scrollingLocked = false;
}

void PlayerInput::SetCanKeyboardControlMenusDuringGameplay(bool state) {
    if (canKeyboardControlMenusDuringGameplay && !state) {
        if (PlayerMenus* menus = KickStarter::playerMenus()) {
            // Runs before the flag changes, so CanCurrentlyKeyboardControl is asked while gameplay
            // control is still on. The search stops at the first menu that reports it was
            // deselected.
            for (Menu* menu : PlayerMenus::GetMenus(true))
                if (menu->CanCurrentlyKeyboardControl(GameState::Normal) &&
                    menus->DeselectEventSystemMenu(*menu))
                    break;
        }
    }
    canKeyboardControlMenusDuringGameplay = state;
}

void PlayerInput::UpdateInput() {
    ApplyTimeCurve();

    // Timers fall by 4 per real second, so a value of 1 lasts a quarter of a second. Unscaled time
    // keeps click timing the same in slow motion and while paused, and the clamp lets later tests
    // rely on exactly 0.
    const float timerStep = 4.0f * Ostra::Time::unscaledDeltaTime();
    if (clickTime > 0.0f) clickTime = std::max(0.0f, clickTime - timerStep);
    if (doubleClickTime > 0.0f) doubleClickTime = std::max(0.0f, doubleClickTime - timerStep);

    bool skippedFilm = false;
    if (!skipMovieKey.empty() && CurrentState() != GameState::Paused && InputGetButtonDown(skipMovieKey)) {
        // Cleared on use, so the key skips one film and then has its ordinary meaning again.
        skipMovieKey.clear();
        skippedFilm = true;
    }

    const auto settings = KickStarter::settingsManager();
    if (!settings || KickStarter::stateHandler() == nullptr) {
        UpdateDragLine();
        return;
    }

    // Taken before the input routine changes anything. The unconstrained value is kept so that
    // motion continues to register when the cursor is pressed against the edge of its allowed
    // area.
    lastMousePosition = unconstrainedMousePosition;

    if (InputGetButtonDown("ToggleCursor") && InGameplay()) ToggleCursor();

    // The key that skips a film does not also end the cutscene.
    if (CurrentState() == GameState::Cutscene && !skippedFilm && InputGetButtonDown("EndCutscene")) {
        if (ActionListManager* lists = KickStarter::actionListManager()) lists->EndCutscene();
    }

    switch (settings->inputMethod) {
    case InputMethod::MouseAndKeyboard:
        UpdateMouseAndKeyboard();
        break;
    case InputMethod::TouchScreen:
        UpdateTouchScreen();
        break;
    case InputMethod::KeyboardOrController:
        UpdateKeyboardOrController();
        break;
    }

    // Free aim is dropped while the player walks to a hotspot, so held aim does not turn the view
    // on the way. It has to follow the input routine, which would otherwise overwrite the zero.
    if (PlayerInteraction* interaction = KickStarter::playerInteraction();
        interaction != nullptr && interaction->GetHotspotMovingTo() != nullptr)
        freeAim = Ostra::Vector2::zero();
    if (InGameplay()) DetectCursorInputs();

    // A default item interaction ends the update here, so the same input can't also start a drag
    // or trigger an active input.
    if (InvokeDefaultInventoryInteraction()) return;
    UpdateInteractionCycling();

    // The position must be saved before the limits below are applied, since the next frame
    // measures its movement from it.
    unconstrainedMousePosition = mousePosition;
    // Without a main camera the game has no view to keep the cursor in, only the menu.
    if (KickStarter::mainCamera() != nullptr)
        mousePosition = ScreenGeometry::Main().LimitToAspect(mousePosition);
    else if (const PlayerCursor* cursor = KickStarter::playerCursor())
        mousePosition = cursor->LimitToMenu(mousePosition);

    // Makes the last and current positions equal, so a jump of the cursor is not taken for
    // movement by the drag update that follows.
    if (resetMouseDelta) {
        lastMousePosition = unconstrainedMousePosition;
        resetMouseDelta = false;
    }

    // Reaching Normal is what proves the button was released, and it allows the next click and the
    // next object drag.
    if (mouseState == MouseState::Normal) {
        hasUnclickedSinceClick = true;
        canDragMoveable = true;
    }

    UpdateDrag();

    if (dragState == DragState::None) {
        dragVector = Ostra::Vector2::zero();
        dragSpeed = 0.0f;
    } else {
        // Flips the mouse before subtracting, since the start is measured from the top. On a
        // screen 1080 high, a mouse at (500, 780) becomes (500, 300); from a start of (400, 200)
        // the drag is (100, 100), to the right and down, with a length of about 141.
        dragVector = Ostra::Vector2(mousePosition.x - dragStartPosition.x,
                                    (KelScreen::height() - mousePosition.y) - dragStartPosition.y);
        dragSpeed = dragVector.magnitude();
    }

    TestActiveInputs();

    // Both edges count as on screen, so on a 1920 wide screen x = 0 and x = 1920 pass.
    mouseIsOnScreen = mousePosition.x >= 0.0f && mousePosition.x <= KelScreen::width() &&
                      mousePosition.y >= 0.0f && mousePosition.y <= KelScreen::height();

    UpdateDragLine();
}

void PlayerInput::TestActiveInputs() {
    const auto settings = KickStarter::settingsManager();
    if (!settings) return;
    // Stops at the first input that reports true, so the order in the settings gives priority when
    // several match.
    for (ActiveInput& activeInput : settings->activeInputs)
        if (activeInput.TestForInput()) return;
}

bool PlayerInput::InvokeDefaultInventoryInteraction() {
    const auto settings = KickStarter::settingsManager();
    RuntimeInventory* inventory = KickStarter::runtimeInventory();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    // Requires settings to exist, which UpdateInput has already checked. An active hotspot takes
    // precedence over the hovered item, because the same button would apply to it.
    if (settings->interactionMethod != Kel_InteractionMethod::ChooseInteractionThenHotspot ||
        !InputGetButtonDown("DefaultInteraction") || !settings->allowDefaultInventoryInteractions ||
        settings->InventoryInteractionsRule() != InventoryInteractions::Multiple ||
        !settings->CanSelectItems(false) || inventory == nullptr ||
        !InvInstance::IsValid(inventory->HoverInstance()) ||
        (interaction != nullptr && interaction->GetActiveHotspot() != nullptr))
        return false;
    inventory->HoverInstance()->RunDefaultInteraction();
    // Clears the click and restarts the delay, so the press that ran the item is not also handled
    // as a click.
    mouseState = MouseState::Normal;
    ResetClick();
    return true;
}

void PlayerInput::UpdateInteractionCycling() {
    const auto settings = KickStarter::settingsManager();
    PlayerMenus* menus = KickStarter::playerMenus();
    PlayerInteraction* interaction = KickStarter::playerInteraction();
    if (!settings || menus == nullptr || interaction == nullptr) return;
    if (settings->SelectInteractionMethod() != SelectInteractions::CyclingMenuAndClickingHotspot ||
        !menus->IsInteractionMenuOn())
        return;
    if (InputGetButtonDown("CycleInteractionsRight"))
        interaction->SetNextInteraction();
    else if (InputGetButtonDown("CycleInteractionsLeft"))
        interaction->SetPreviousInteraction();

    // A held axis steps once, and again only after it has come back to rest.
    const float cycle = InputGetAxis("CycleInteractions");
    if (cycle > 0.1f) {
        if (canCycleInteractionInput) {
            canCycleInteractionInput = false;
            interaction->SetNextInteraction();
        }
    } else if (cycle < -0.1f) {
        if (canCycleInteractionInput) {
            canCycleInteractionInput = false;
            interaction->SetPreviousInteraction();
        }
    } else {
        canCycleInteractionInput = true;
    }
}

// Converts between the two screen origins and is its own inverse: at height 1080, y = 100 becomes
// 980 and flipping again gives 100.
Ostra::Vector2 PlayerInput::Flipped(Ostra::Vector2 screenPoint) const {
    return Ostra::Vector2(screenPoint.x, KelScreen::height() - screenPoint.y);
}

} // namespace Kel
