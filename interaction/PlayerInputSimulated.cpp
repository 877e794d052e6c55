#include "interaction/PlayerInput.h"

namespace Kel {

namespace {

// How long a simulated input stays pressed, in seconds of real time.
constexpr float simulatedInputLifetime = 0.1f;

} // namespace

// Simulated input

void PlayerInput::SimulateInputButton(const std::string& button) {
    SimulateInput(SimulateInputType::Button, button, 1.0f);
}

void PlayerInput::SimulateInputAxis(const std::string& axis, float value) {
    SimulateInput(SimulateInputType::Axis, axis, value);
}

void PlayerInput::SimulateInput(SimulateInputType input, const std::string& axis, float value) {
    if (axis.empty()) return;
    menuButtonInput = axis;
    menuInput = input;
    menuButtonValue = input == SimulateInputType::Button ? 1.0f : value;
    CancelInvoke();
    StopRoutine(simulationTimer);
    simulationTimer = StartRoutine(StopSimulatingAfter(simulatedInputLifetime));
}

Ostra::Routine PlayerInput::StopSimulatingAfter(float realSeconds) {
    // Real time: menus press inputs while the game is paused at time scale 0, and a scaled
    // wait would hold the input for the whole pause.
    co_await Ostra::WaitForSecondsRealtime(realSeconds);
    StopSimulatingInput();
}

} // namespace Kel
