/*
 * Turns the motion of a mouse or touch into a force on one held draggable and decides when to let
 * it go. Drag builds the force from the camera's axes and hands it to the object; AttemptRelease
 * checks the object, then the input that holds it. Both do nothing once the object behind dragBase
 * is gone.
 */
#include "interaction/HeldObjectData.h"

#include "cameras/DragBase.h"
#include "core/KickStarter.h"
#include "core/SettingsManager.h"
#include "interaction/PlayerInput.h"
#include "platform/Time.h"
#include "platform/Transform.h"

namespace Kel {

HeldObjectData::HeldObjectData(DragBase* _dragBase) : dragBase(_dragBase) {}

DragBase* HeldObjectData::DragObject() const {
    return dragBase.Get();
}

void HeldObjectData::Drag(Ostra::Vector3 deltaCamera, Ostra::Vector2 deltaInput,
                          Ostra::Vector2 inputPosition) {
    DragBase* object = dragBase.Get();
    PlayerInput* input = KickStarter::playerInput();
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    const float fixedStep = Ostra::Time::fixedDeltaTime();
    // A zero step must not pass, since the force is divided by it below.
    if (object == nullptr || camera == nullptr || fixedStep <= 0.0f) return;

    Ostra::Vector2 delta = deltaInput;
    Ostra::Vector2 position = inputPosition;
    if (touchIndex < 0) {
        if (object->invertInput) delta = -delta;
    } else {
        // The touch has ended: no force, and the next release check lets go.
        if (input == nullptr || touchIndex >= input->InputTouchCount()) return;
        delta = input->InputTouchDeltaPosition(touchIndex);
        position = input->InputTouchPosition(touchIndex);
    }

    dragForce = camera->right() * delta.x + camera->up() * delta.y;
    const float distance = (camera->position() - object->transform().position()).magnitude();
    if (object->playerMovementInfluence > 0.0f)
        dragForce += deltaCamera * object->playerMovementInfluence * 100000.0f;
    // Scales the force against a step of 0.02 seconds: there the divisor is 1, while at 0.01 it is
    // 0.5 and the force doubles.
    dragForce /= fixedStep * 50.0f;
    object->ApplyDragForce(dragForce, Ostra::Vector3(position.x, position.y, 0.0f), distance);
}

void HeldObjectData::AttemptRelease(bool force) {
    DragBase* object = dragBase.Get();
    if (object == nullptr) return;
    const auto settings = KickStarter::settingsManager();
    if (!force && object->IsHeld() && object->IsOnScreen() &&
        (!settings || object->IsCloseToCamera(settings->moveableRaycastLength))) {
        // Reached when the object itself may still be held; what remains is whether its input
        // still is. A touch counts while its index is below the touch count, so with one finger
        // down index 0 holds and index 1 lets go. Without an input reader it lets go.
        if (ignoreDragState) return;
        PlayerInput* input = KickStarter::playerInput();
        if (input != nullptr) {
            if (touchIndex < 0 && input->GetDragState() == DragState::Moveable) return;
            if (touchIndex >= 0 && touchIndex < input->InputTouchCount()) return;
        }
    }
    object->LetGo(false);
}

} // namespace Kel
