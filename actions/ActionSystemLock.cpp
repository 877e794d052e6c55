/*
 * Applies a set of system switches in one call of Run and finishes at once. A switch at NoChange
 * leaves its system alone, so an action can alter one system without knowing the state of the
 * others. Nine switches go to the StateHandler through a table, the save lock goes to PlayerMenus
 * and the keyboard menu switch to PlayerInput. The movement method is a separate step behind its
 * own flag. Each step checks for the objects it needs, so a missing one does not stop the rest.
 */
#include "actions/ActionSystemLock.h"

#include "actionlists/ActionFields.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "menus/PlayerMenus.h"
#include "runtime/StateHandler.h"

namespace Kel {

KEL_REGISTER_LIBRARY_ACTION(ActionSystemLock, "ActionSystemLock")

std::string ActionSystemLock::Description() const {
    return "Enables and disables individual systems within Kel, such as Interactions. Can also be used to "
           "change the 'Movement method', as set in the Settings Manager, but note that this change will not "
           "be "
           "recorded in save games.";
}

void ActionSystemLock::VisitFields(Ostra::FieldVisitor& visitor) {
    Action::VisitFields(visitor);
    visitor.Field("changeMovementMethod", changeMovementMethod);
    ActionFields::Enum(visitor, "newMovementMethod", newMovementMethod);
    ActionFields::Enum(visitor, "cursorLock", cursorLock);
    ActionFields::Enum(visitor, "inputLock", inputLock);
    ActionFields::Enum(visitor, "interactionLock", interactionLock);
    ActionFields::Enum(visitor, "draggableLock", draggableLock);
    ActionFields::Enum(visitor, "menuLock", menuLock);
    ActionFields::Enum(visitor, "movementLock", movementLock);
    ActionFields::Enum(visitor, "cameraLock", cameraLock);
    ActionFields::Enum(visitor, "triggerLock", triggerLock);
    ActionFields::Enum(visitor, "playerLock", playerLock);
    ActionFields::Enum(visitor, "saveLock", saveLock);
    ActionFields::Enum(visitor, "keyboardGameplayMenusLock", keyboardGameplayMenusLock);
}

float ActionSystemLock::Run() {
    const auto settings = KickStarter::settingsManager();
    PlayerInput* input = KickStarter::playerInput();
    // The flag is needed because newMovementMethod has no value for no change: its default,
    // PointAndClick, is a real method.
    if (changeMovementMethod) {
        if (input != nullptr) input->InitialiseCursorLock(newMovementMethod);
        // This writes to the settings object itself, so other code that reads the same object sees
        // the new method.
        if (settings) settings->movementMethod = newMovementMethod;
    }
    if (StateHandler* state = KickStarter::stateHandler()) {
        using Setter = void (StateHandler::*)(bool);
        // Each row pairs a switch with the setter it drives. A further system with a bool setter
        // needs a row here as well as its field, its visitor entry and its CreateNew parameter.
        const std::pair<LockType, Setter> systems[] = {{cursorLock, &StateHandler::SetCursorSystem},
                                                       {inputLock, &StateHandler::SetInputSystem},
                                                       {interactionLock, &StateHandler::SetInteractionSystem},
                                                       {draggableLock, &StateHandler::SetDraggableSystem},
                                                       {menuLock, &StateHandler::SetMenuSystem},
                                                       {movementLock, &StateHandler::SetMovementSystem},
                                                       {cameraLock, &StateHandler::SetCameraSystem},
                                                       {triggerLock, &StateHandler::SetTriggerSystem},
                                                       {playerLock, &StateHandler::SetPlayerSystem}};
        // Enabled calls the setter with true and Disabled with false. If cameraLock is Disabled
        // and the other rows are at NoChange, the loop makes one call, SetCameraSystem(false).
        for (const auto& [lock, set] : systems)
            if (lock != LockType::NoChange) (state->*set)(lock == LockType::Enabled);
    }
    // The sense is reversed here, as the setter takes a lock and not a permission: Disabled passes
    // true and Enabled passes false.
    if (saveLock != LockType::NoChange)
        if (PlayerMenus* menus = KickStarter::playerMenus())
            menus->SetManualSaveLock(saveLock == LockType::Disabled);
    // Skipped for touch screen input, and also when there are no settings to tell the input
    // method.
    if (settings && settings->inputMethod != InputMethod::TouchScreen && input != nullptr &&
        keyboardGameplayMenusLock != LockType::NoChange)
        input->SetCanKeyboardControlMenusDuringGameplay(keyboardGameplayMenusLock == LockType::Enabled);
    return 0.0f;
}

std::shared_ptr<ActionSystemLock>
ActionSystemLock::CreateNew(LockType cursorLock, LockType inputLock, LockType interactionLock,
                            LockType menuLock, LockType movementLock, LockType cameraLock,
                            LockType triggerLock, LockType playerLock, LockType saveLock,
                            LockType directControlInGameMenusLock, LockType draggableLock) {
    // draggableLock is last among the parameters but fourth among the switch fields. The arguments
    // share one type, so two swapped ones still compile.
    auto action = Action::CreateNew<ActionSystemLock>();
    action->cursorLock = cursorLock;
    action->inputLock = inputLock;
    action->interactionLock = interactionLock;
    action->menuLock = menuLock;
    action->movementLock = movementLock;
    action->cameraLock = cameraLock;
    action->triggerLock = triggerLock;
    action->playerLock = playerLock;
    action->saveLock = saveLock;
    action->keyboardGameplayMenusLock = directControlInGameMenusLock;
    action->draggableLock = draggableLock;
    return action;
}

std::shared_ptr<ActionSystemLock>
ActionSystemLock::CreateNew(MovementMethod newMovementMethod, LockType cursorLock, LockType inputLock,
                            LockType interactionLock, LockType menuLock, LockType movementLock,
                            LockType cameraLock, LockType triggerLock, LockType playerLock, LockType saveLock,
                            LockType directControlInGameMenusLock, LockType draggableLock) {
    auto action = CreateNew(cursorLock, inputLock, interactionLock, menuLock, movementLock, cameraLock,
                            triggerLock, playerLock, saveLock, directControlInGameMenusLock, draggableLock);
    // Without this flag Run would ignore the method given here.
    action->changeMovementMethod = true;
    action->newMovementMethod = newMovementMethod;
    return action;
}

} // namespace Kel
