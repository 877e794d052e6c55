/*
 * Turns the wheel's body by as much as the pointer has moved around it. PressWheel stores the
 * starting offset, RotateWheel the current pointer angle, and FixedUpdate eases the body towards
 * their sum.
 */
#include "game/LevelRotate.h"

#include "platform/Camera.h"
#include "platform/EventSystem.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>

namespace {
constexpr float radiansToDegrees = 57.29578f;
} // namespace

void LevelRotate::Start() {
    if (steeringWheel) rb = steeringWheel->GetComponent<Ostra::Rigidbody2D>();
}

std::optional<float> LevelRotate::PointerAngle(Ostra::UI::BaseEventData& eventData) const {
    auto* pointer = dynamic_cast<Ostra::UI::PointerEventData*>(&eventData);
    Ostra::Camera* camera = Ostra::Camera::main();
    if (pointer == nullptr || camera == nullptr || !steeringWheel) return std::nullopt;
    const Ostra::Vector3 wheel = camera->WorldToScreenPoint(steeringWheel->transform().position());
    // With x before y the angle is 0 straight below the wheel and grows clockwise, to 90 degrees
    // at its left.
    return std::atan2(wheel.x - pointer->position.x, wheel.y - pointer->position.y);
}

void LevelRotate::PressWheel(Ostra::UI::BaseEventData& eventData) {
    const std::optional<float> a = PointerAngle(eventData);
    if (!a) return;
    // Holds the body still until the first drag, as rotation still belongs to the previous one.
    move = false;
    angle = *a;
    zRot = steeringWheel->transform().eulerAngles().z + *a * radiansToDegrees;
}

void LevelRotate::RotateWheel(Ostra::UI::BaseEventData& eventData) {
    const std::optional<float> a = PointerAngle(eventData);
    if (!a) return;
    move = true;
    angle = *a;
    // Negated because z rotation grows counterclockwise. With the wheel at 30 degrees, pressed at
    // 40 and dragged to 10, zRot is 70 and rotation is -10, so the target is 60.
    rotation = *a * -radiansToDegrees;
}

void LevelRotate::FixedUpdate() {
    if (!move || !rb) return;
    // Each step covers a share of the remaining gap, a tenth with a 0.02 second step, and takes
    // the shorter way round the circle.
    rb->MoveRotation(
        Ostra::Mathf::LerpAngle(rb->rotation(), rotation + zRot, Ostra::Time::fixedDeltaTime() * 5.0f));
}
