/*
 * Holds one switch per system, plus an optional change of movement method, and applies them when
 * Run is called. A new action alters nothing, since the switches start at NoChange and
 * changeMovementMethod at false. Run reads the fields directly, with no runtime copies.
 */
#pragma once

#include "actionlists/Action.h"
#include "actionlists/ActionConditions.h"
#include "core/SettingsManager.h"

namespace Kel {

// Switches the framework's systems on and off, and can change the movement method.
class ActionSystemLock : public Action {
public:
    std::string_view TypeName() const override { return "Kel.ActionSystemLock"; }
    std::shared_ptr<Action> Clone() const override { return std::make_shared<ActionSystemLock>(*this); }
    ActionCategory Category() const override { return ActionCategory::Engine; }
    std::string Title() const override { return "Manage systems"; }
    std::string Description() const override;
    void VisitFields(Ostra::FieldVisitor& visitor) override;

    float Run() override;

    // Every switch must be passed, as there are no defaults; LockType::NoChange leaves a system as
    // it is.
    static std::shared_ptr<ActionSystemLock>
    CreateNew(LockType cursorLock, LockType inputLock, LockType interactionLock, LockType menuLock,
              LockType movementLock, LockType cameraLock, LockType triggerLock, LockType playerLock,
              LockType saveLock, LockType directControlInGameMenusLock, LockType draggableLock);
    // Takes the movement method ahead of the same switches, and turns on changeMovementMethod.
    static std::shared_ptr<ActionSystemLock>
    CreateNew(MovementMethod newMovementMethod, LockType cursorLock, LockType inputLock,
              LockType interactionLock, LockType menuLock, LockType movementLock, LockType cameraLock,
              LockType triggerLock, LockType playerLock, LockType saveLock,
              LockType directControlInGameMenusLock, LockType draggableLock);

    bool changeMovementMethod = false;
    MovementMethod newMovementMethod = MovementMethod::PointAndClick;
    LockType cursorLock = LockType::NoChange;
    LockType inputLock = LockType::NoChange;
    LockType interactionLock = LockType::NoChange;
    LockType draggableLock = LockType::NoChange;
    LockType menuLock = LockType::NoChange;
    LockType movementLock = LockType::NoChange;
    LockType cameraLock = LockType::NoChange;
    LockType triggerLock = LockType::NoChange;
    LockType playerLock = LockType::NoChange;
    // Disabled turns the manual save lock on, and Enabled turns it off.
    LockType saveLock = LockType::NoChange;
    // Has no effect while the input method is TouchScreen.
    LockType keyboardGameplayMenusLock = LockType::NoChange;
};

} // namespace Kel
