#pragma once

#include "platform/Input.h"
#include "platform/Vector.h"

#include <vector>

// Reading and faking touch and mouse input.
namespace Zarnet_Varrows {

// Builds an engine touch record field by field, for feeding made-up touches to code that
// reads them; a new one is all zeros.
class TouchCreator {
public:
    float deltaTime() const { return touch.deltaTime; }
    void SetDeltaTime(float value) { touch.deltaTime = value; }
    int tapCount() const { return touch.tapCount; }
    void SetTapCount(int value) { touch.tapCount = value; }
    Ostra::TouchPhase phase() const { return touch.phase; }
    void SetPhase(Ostra::TouchPhase value) { touch.phase = value; }
    Ostra::Vector2 deltaPosition() const { return touch.deltaPosition; }
    void SetDeltaPosition(Ostra::Vector2 value) { touch.deltaPosition = value; }
    int fingerId() const { return touch.fingerId; }
    void SetFingerId(int value) { touch.fingerId = value; }
    Ostra::Vector2 position() const { return touch.position; }
    void SetPosition(Ostra::Vector2 value) { touch.position = value; }
    Ostra::Vector2 rawPosition() const { return touch.rawPosition; }
    void SetRawPosition(Ostra::Vector2 value) { touch.rawPosition = value; }

    Ostra::Touch Create() const { return touch; }

private:
    Ostra::Touch touch;
};

class InputHelper {
public:
    // This frame's touches, in the engine's order.
    static std::vector<Ostra::Touch> GetTouches();
};

enum class MouseAxis { X = 0, Y = 1 };

class Helper {
public:
    // The engine's axis "Mouse X" or "Mouse Y"; 0 for any other value.
    static float GetMouseAxis(MouseAxis axis);
};

} // namespace Zarnet_Varrows
