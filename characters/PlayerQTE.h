#pragma once

#include "core/KelEnums.h"
#include "platform/Component.h"
#include "platform/Vector.h"

#include <string>

namespace Ostra {
class Animator;
}

namespace Kel {

enum class QTEType : int {
    SingleKeypress = 0,
    HoldKey = 1,
    ButtonMash = 2,
    SingleAxis = 3,
    ThumbstickRotation = 4
};
enum class QTEState { None = 0, Win = 1, Lose = 2 };

// One quick-time event at a time: a short, timed demand on the player's input that ends won or
// lost. The state handler advances it once a frame in every state but Paused. Times are game
// seconds.
class PlayerQTE : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "Kel.PlayerQTE"; }

    // Each start refuses bad arguments by starting nothing, leaving the last event's result. An
    // empty button name on a touch screen stands for taps.
    void StartSinglePressQTE(const std::string& _inputName, float _duration,
                             Ostra::Animator* _animator = nullptr, bool _wrongKeyFails = false);
    void StartHoldKeyQTE(const std::string& _inputName, float _duration, float _holdDuration,
                         Ostra::Animator* _animator = nullptr, bool _wrongKeyFails = false);
    // Refused, with a warning, when no press is asked for.
    void StartButtonMashQTE(const std::string& _inputName, float _duration, int _targetPresses,
                            bool _doCooldown, float _cooldownTime, Ostra::Animator* _animator = nullptr,
                            bool _wrongKeyFails = false);
    void StartSingleAxisQTE(const std::string& _inputName, float _duration, float _axisThreshold,
                            Ostra::Animator* _animator = nullptr, bool _wrongKeyFails = false);
    void StartThumbstickRotationQTE(const std::string& _horizontalInputName,
                                    const std::string& _verticalInputName, float _duration,
                                    float _targetRotations, bool _rotationIsClockwise,
                                    Ostra::Animator* _animator = nullptr, bool _wrongDirectionFails = false);

    void UpdateQTE();
    QTEState GetState() const { return qteState; }
    // Won at once, without playing "Win" or raising the end event.
    void SkipQTE();
    bool QTEIsActive() const { return endTime > 0.0f; }
    // 0 to 1 (a button mash is not capped).
    float GetProgress();
    // The share of the time still left, 1 before and after an event.
    float GetRemainingTimeFactor() const;
    virtual void Win();
    virtual void Lose();

    static constexpr const char* touchScreenTap = "TOUCHSCREENTAP";

    QTEState qteState = QTEState::None;
    QTEType qteType = QTEType::SingleKeypress;
    std::string inputName;
    Ostra::Ref<Ostra::Animator> animator;
    bool wrongKeyFails = false;
    float holdDuration = 0.0f;
    float cooldownTime = 0.0f;
    int targetPresses = 0;
    bool doCooldown = false;
    float progress = 0.0f;
    int numPresses = 0;
    float startTime = 0.0f;
    float endTime = 0.0f;
    float lastPressTime = 0.0f;
    bool canMash = false;
    float axisThreshold = 0.0f;
    std::string verticalInputName;
    bool rotationIsClockwise = false;
    float targetRotations = 0.0f;
    float currentRotations = 0.0f;
    float maxRotation = 0.0f;
    Ostra::Vector2 lastFrameRotationInput;

private:
    // A touch screen turns an empty button name into taps.
    static std::string ButtonName(const std::string& name);
    void Setup(QTEType _qteType, const std::string& _inputName, float _duration, Ostra::Animator* _animator,
               bool _wrongKeyFails);
    void UpdateSingleKeypress();
    void UpdateHoldKey();
    void UpdateButtonMash();
    void UpdateSingleAxis();
    void UpdateThumbstickRotation();
    bool IsTouchScreenTap() const { return inputName == touchScreenTap; }
    int TouchCount() const;
};

} // namespace Kel
