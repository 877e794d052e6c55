/*
 * Runs one timed quick-time event at a time. Each start method checks its arguments, stores the
 * values its own type needs and then calls Setup, which resets the shared state and sets the
 * deadline. UpdateQTE, meant to be called every frame, tests that deadline and hands over to the
 * step for the current type, which ends the event through Win or Lose. A positive endTime marks an
 * event as running, and every ending sets it back to zero. GetProgress and GetRemainingTimeFactor
 * turn the same state into fractions for display.
 */
#include "characters/PlayerQTE.h"

#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KelGame.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/Animator.h"
#include "platform/Input.h"
#include "platform/Time.h"

#include <algorithm>

namespace Kel {

// An empty name becomes the tap name under touch-screen input. Under other input methods it stays
// empty, and the start methods then refuse to begin.
std::string PlayerQTE::ButtonName(const std::string& name) {
    const auto settings = KickStarter::settingsManager();
    if (name.empty() && settings && settings->inputMethod == InputMethod::TouchScreen) return touchScreenTap;
    return name;
}

// Called last by the start methods, once their checks have passed, so a refused start leaves a
// running event untouched. An accepted start replaces a running one without raising its end event.
void PlayerQTE::Setup(QTEType _qteType, const std::string& _inputName, float _duration,
                      Ostra::Animator* _animator, bool _wrongKeyFails) {
    const float now = Ostra::Time::time();
    qteState = QTEState::None;
    qteType = _qteType;
    inputName = _inputName;
    animator = _animator;
    wrongKeyFails = _wrongKeyFails;
    progress = 0.0f;
    numPresses = 0;
    startTime = now;
    // Zero stands for "no press yet" in both the hold and the mash steps.
    lastPressTime = 0.0f;
    endTime = now + _duration;
    // Raised after the fields are set, so listeners already see the new event as running.
    if (EventManager* events = KickStarter::eventManager())
        events->Call_OnQTEBegin(qteType, inputName, _duration);
}

void PlayerQTE::StartSinglePressQTE(const std::string& _inputName, float _duration,
                                    Ostra::Animator* _animator, bool _wrongKeyFails) {
    const std::string name = ButtonName(_inputName);
    if (_duration <= 0.0f || name.empty()) return;
    axisThreshold = 0.0f;
    Setup(QTEType::SingleKeypress, name, _duration, _animator, _wrongKeyFails);
}

void PlayerQTE::StartHoldKeyQTE(const std::string& _inputName, float _duration, float _holdDuration,
                                Ostra::Animator* _animator, bool _wrongKeyFails) {
    const std::string name = ButtonName(_inputName);
    if (_duration <= 0.0f || name.empty()) return;
    holdDuration = std::min(_holdDuration, _duration);
    axisThreshold = 0.0f;
    Setup(QTEType::HoldKey, name, _duration, _animator, _wrongKeyFails);
}

void PlayerQTE::StartButtonMashQTE(const std::string& _inputName, float _duration, int _targetPresses,
                                   bool _doCooldown, float _cooldownTime, Ostra::Animator* _animator,
                                   bool _wrongKeyFails) {
    const std::string name = ButtonName(_inputName);
    if (_duration <= 0.0f || name.empty()) return;
    // Its progress is the share of the presses asked for, so some must be asked for.
    if (_targetPresses <= 0) {
        KelDebug::LogWarning("Cannot start a ButtonMash quick-time event with " +
                                 std::to_string(_targetPresses) +
                                 " target presses - at least one press is needed.",
                             this);
        return;
    }
    doCooldown = _doCooldown;
    targetPresses = _targetPresses;
    cooldownTime = _cooldownTime;
    axisThreshold = 0.0f;
    Setup(QTEType::ButtonMash, name, _duration, _animator, _wrongKeyFails);
}

void PlayerQTE::StartSingleAxisQTE(const std::string& _inputName, float _duration, float _axisThreshold,
                                   Ostra::Animator* _animator, bool _wrongKeyFails) {
    // The axis name is used as given, without the touch-screen substitute the button types get.
    if (_duration <= 0.0f || _inputName.empty()) return;
    axisThreshold = _axisThreshold;
    Setup(QTEType::SingleAxis, _inputName, _duration, _animator, _wrongKeyFails);
}

void PlayerQTE::StartThumbstickRotationQTE(const std::string& _horizontalInputName,
                                           const std::string& _verticalInputName, float _duration,
                                           float _targetRotations, bool _rotationIsClockwise,
                                           Ostra::Animator* _animator, bool _wrongDirectionFails) {
    if (_horizontalInputName.empty() || _verticalInputName.empty() || _targetRotations <= 0.0f ||
        _duration <= 0.0f)
        return;
    rotationIsClockwise = _rotationIsClockwise;
    verticalInputName = _verticalInputName;
    // The sign carries the direction: two turns are stored as 2 when clockwise and as -2
    // otherwise.
    targetRotations = _rotationIsClockwise ? _targetRotations : -_targetRotations;
    currentRotations = 0.0f;
    maxRotation = 0.0f;
    lastFrameRotationInput = Ostra::Vector2();
    // Compared with the squared length of the stick input, so the stick must be pushed out to
    // about 0.45.
    axisThreshold = 0.2f;
    Setup(QTEType::ThumbstickRotation, _horizontalInputName, _duration, _animator, _wrongDirectionFails);
}

// Ends the event as won, but plays no animation and raises no end event, unlike Win.
void PlayerQTE::SkipQTE() {
    qteState = QTEState::Win;
    endTime = 0.0f;
}

// The frame step

int PlayerQTE::TouchCount() const {
    const PlayerInput* input = KickStarter::playerInput();
    return input != nullptr ? input->InputTouchCount() : Ostra::Input::touchCount();
}

void PlayerQTE::UpdateQTE() {
    if (endTime <= 0.0f) return;
    // The deadline is tested before any input, so a press first seen after it still loses.
    if (Ostra::Time::time() > endTime) {
        Lose();
        return;
    }
    switch (qteType) {
    case QTEType::SingleKeypress:
        UpdateSingleKeypress();
        break;
    case QTEType::HoldKey:
        UpdateHoldKey();
        break;
    case QTEType::ButtonMash:
        UpdateButtonMash();
        break;
    case QTEType::SingleAxis:
        UpdateSingleAxis();
        break;
    case QTEType::ThumbstickRotation:
        UpdateThumbstickRotation();
        break;
    }
}

void PlayerQTE::UpdateSingleKeypress() {
    PlayerInput* input = KickStarter::playerInput();
    if (IsTouchScreenTap()) {
        // One touch is enough here, whereas mashing by touch needs two.
        if (TouchCount() >= 1) Win();
        return;
    }
    if (input == nullptr) return;
    if (input->InputGetButtonDown(inputName, false)) {
        Win();
        return;
    }
    // A click or tap in progress never counts as the wrong key.
    if (wrongKeyFails && input->InputAnyKey() && input->GetMouseState(true) == MouseState::Normal) Lose();
}

// Here lastPressTime is the moment the current hold began, and letting go clears it, so partial
// holds don't add up. With a hold of 2 seconds begun at 10.0, the win comes on the first frame
// after 12.0.
void PlayerQTE::UpdateHoldKey() {
    const PlayerInput* input = KickStarter::playerInput();
    const bool held =
        IsTouchScreenTap() ? TouchCount() >= 1 : input != nullptr && input->InputGetButton(inputName);
    const float now = Ostra::Time::time();
    if (!held) {
        if (!IsTouchScreenTap() && wrongKeyFails && Ostra::Input::anyKey()) {
            Lose();
            return;
        }
        lastPressTime = 0.0f;
    } else if (lastPressTime <= 0.0f) {
        lastPressTime = now;
    } else if (now > lastPressTime + holdDuration) {
        Win();
        return;
    }
    if (Ostra::Animator* shown = animator.Get()) shown->SetBool("Held", lastPressTime > 0.0f);
}

void PlayerQTE::UpdateButtonMash() {
    PlayerInput* input = KickStarter::playerInput();
    const bool buttonDown =
        !IsTouchScreenTap() && input != nullptr && input->InputGetButtonDown(inputName, false);
    const bool pressed = IsTouchScreenTap() ? TouchCount() >= 2 : buttonDown;
    const float now = Ostra::Time::time();
    if (!pressed) {
        // Counting needs a frame without a press in between. Touch reports fingers that are down,
        // not new taps, so two fingers kept on the screen count once.
        canMash = true;
        // Each full cooldown without a press takes one press away. Moving lastPressTime to now
        // starts the next wait: after a press at 5.0 with a cooldown of 0.5, one goes just after
        // 5.5 and the next about half a second later.
        if (doCooldown && lastPressTime > 0.0f && now > lastPressTime + cooldownTime) {
            --numPresses;
            lastPressTime = now;
        }
    } else if (canMash) {
        ++numPresses;
        lastPressTime = now;
        if (Ostra::Animator* hit = animator.Get()) hit->Play("Hit", 0, 0.0f);
        canMash = false;
    }
    if (!IsTouchScreenTap() && !buttonDown && wrongKeyFails && Ostra::Input::anyKeyDown()) {
        Lose();
        return;
    }
    // The cooldown can take the count to -1, which would make the next press worth nothing and the
    // progress negative.
    numPresses = std::max(numPresses, 0);
    if (numPresses >= targetPresses) Win();
}

void PlayerQTE::UpdateSingleAxis() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return;
    const float value = input->InputGetAxis(inputName), threshold = axisThreshold;
    // The sign of the threshold picks the winning direction. At 0.5, a value of 0.6 wins and -0.6
    // can lose; at -0.5 it is the reverse.
    if (threshold > 0.0f) {
        if (value > threshold)
            Win();
        else if (wrongKeyFails && value < -threshold)
            Lose();
    } else if (threshold < 0.0f) {
        if (value < threshold)
            Win();
        else if (wrongKeyFails && value > -threshold)
            Lose();
    }
}

// Adds up the angle the stick turns between frames, in full turns, until it passes the signed
// target.
void PlayerQTE::UpdateThumbstickRotation() {
    const PlayerInput* input = KickStarter::playerInput();
    if (input == nullptr) return;
    const Ostra::Vector2 stick(input->InputGetAxis(inputName), input->InputGetAxis(verticalInputName));
    // Near the centre the stick has no dependable direction, so the turns so far are dropped and
    // the next push starts a new measurement.
    if (stick.sqrMagnitude() <= axisThreshold) {
        currentRotations = 0.0f;
        lastFrameRotationInput = Ostra::Vector2();
        return;
    }
    // The first frame of a push has no earlier direction to measure from, so it only records one.
    if (lastFrameRotationInput.sqrMagnitude() >= 1e-10f) {
        currentRotations += KelGame::SignedAngle(stick, lastFrameRotationInput) / 360.0f;
        if (rotationIsClockwise) {
            // Keeps the furthest point reached, so turning back is measured from there. A peak of
            // 0.5 that falls to 0.3 is 0.2 back, over the 0.15 allowed, and loses.
            maxRotation = std::max(maxRotation, currentRotations);
            if (currentRotations > targetRotations) {
                Win();
                return;
            }
            if (wrongKeyFails && maxRotation - currentRotations > 0.15f) {
                Lose();
                return;
            }
        } else {
            // The mirror case: turns count downwards, so the furthest point is the lowest value.
            maxRotation = std::min(maxRotation, currentRotations);
            if (currentRotations < targetRotations) {
                Win();
                return;
            }
            if (wrongKeyFails && maxRotation - currentRotations < -0.15f) {
                Lose();
                return;
            }
        }
    }
    lastFrameRotationInput = stick;
}

// Ending

void PlayerQTE::Win() {
    if (Ostra::Animator* played = animator.Get()) played->Play("Win");
    endTime = 0.0f;
    qteState = QTEState::Win;
    // Raised last, so a listener can start another event from it without this method overwriting
    // the new state.
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnQTEEnd(qteType, true);
}

void PlayerQTE::Lose() {
    endTime = 0.0f;
    qteState = QTEState::Lose;
    if (Ostra::Animator* played = animator.Get()) played->Play("Lose");
    if (EventManager* events = KickStarter::eventManager()) events->Call_OnQTEEnd(qteType, false);
}

// A finished event reports exactly 0 or 1. Key press and axis events have no partial progress and
// stay at the 0 set by Setup until they end.
float PlayerQTE::GetProgress() {
    if (qteState == QTEState::Lose) {
        progress = 0.0f;
    } else if (qteState == QTEState::Win) {
        progress = 1.0f;
    } else if (endTime > 0.0f) {
        switch (qteType) {
        case QTEType::ThumbstickRotation:
            // Both values are negative for anticlockwise events, so the signs cancel: -0.5 of -2
            // gives 0.25. Turning the wrong way gives a negative share, clamped to 0.
            progress = std::clamp(currentRotations / targetRotations, 0.0f, 1.0f);
            break;
        case QTEType::ButtonMash:
            // StartButtonMashQTE refuses targets below one, so this never divides by zero.
            progress = static_cast<float>(numPresses) / static_cast<float>(targetPresses);
            break;
        case QTEType::HoldKey:
            if (lastPressTime <= 0.0f)
                progress = 0.0f;
            else if (holdDuration <= 0.0f)
                // A hold of no length is complete as soon as it is held.
                progress = 1.0f;
            else
                progress = (Ostra::Time::time() - lastPressTime) / holdDuration;
            break;
        case QTEType::SingleKeypress:
        case QTEType::SingleAxis:
            break;
        }
    }
    return progress;
}

// Falls from 1 to 0 over the event: started at 10 and ending at 14, it gives 0.75 at 11. With no
// event running it returns 1, not 0.
float PlayerQTE::GetRemainingTimeFactor() const {
    const float now = Ostra::Time::time();
    if (endTime <= 0.0f || now <= startTime) return 1.0f;
    if (now >= endTime) return 0.0f;
    return 1.0f - (now - startTime) / (endTime - startTime);
}

} // namespace Kel
