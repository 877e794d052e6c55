#pragma once

#include "platform/Component.h"
#include "platform/Object.h"
#include "platform/Rigidbody2D.h"

#include <optional>

namespace Ostra::UI {
class BaseEventData;
}

// Turns the level's body with the pointer's angle around the steering wheel.
class LevelRotate : public Ostra::ScriptBehaviour {
public:
    std::string_view TypeName() const override { return "LevelRotate"; }

    void Start() override;
    void FixedUpdate() override;

    // Bound to the wheel's pointer press and drag.
    void PressWheel(Ostra::UI::BaseEventData& eventData);
    void RotateWheel(Ostra::UI::BaseEventData& eventData);

    Ostra::Ref<Ostra::SceneObject> steeringWheel;
    Ostra::Ref<Ostra::Rigidbody2D> rb;
    float zRot = 0.0f;
    float angle = 0.0f;
    float rotation = 0.0f;
    bool move = false;

private:
    // The pointer's angle around the wheel on the screen, in radians.
    std::optional<float> PointerAngle(Ostra::UI::BaseEventData& eventData) const;
};
