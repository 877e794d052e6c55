/*
 * Pins an object to the track's position and leaves it free to turn about the forward axis, with
 * the value taken from how far its up axis has turned from the track's. UpdateDraggable clamps
 * that value, writes the placement back, counts whole turns on a limited looping hinge and then
 * runs the base class's checks. Drags become a torque whose sign depends on the side of the axis
 * that was grabbed. The revolution count lives in the draggable, while its limit belongs to the
 * track and is raised to at least 1 in Connect.
 */
#include "cameras/DragTrack_Hinge.h"

#include "cameras/Moveable_Drag.h"
#include "platform/Mathf.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Kel {

Ostra::Vector3 DragTrack_Hinge::GetGizmoPosition(float proportionAlong) const {
    return ArcPoint(MaxAngle(), radius, proportionAlong);
}

float DragTrack_Hinge::GetDecimalAlong(Moveable_Drag* draggable) const {
    const Ostra::Vector3 up = draggable->transform().up();
    float a = Ostra::Vector3::Angle(transform().up(), up);
    // Turning forwards takes the up axis to the track's left first, so leaning right means more
    // than half a turn: 90 degrees to the right reads as 270.
    if (Ostra::Vector3::Dot(up, transform().right()) > 0.0f) a = 360.0f - a;
    // Beyond the middle of the unused range the object counts as before the start. With a 60
    // degree range, 200 gives 3.33, which UpdateDraggable clamps to the end, and 340 gives 0.
    if (!Loops() && a > 180.0f + maxAngle / 2.0f) a = 0.0f;
    const float angle = MaxAngle();
    return angle > 0.0f ? a / angle : 0.0f;
}

void DragTrack_Hinge::SetPositionAlong(float proportionAlong, Moveable_Drag* draggable) {
    draggable->transform().SetPosition(transform().position());
    draggable->transform().SetRotation(
        Ostra::Quaternion::AngleAxis(MaxAngle() * proportionAlong, transform().forward()) *
        transform().rotation());
    draggable->trackValue = proportionAlong;
}

void DragTrack_Hinge::Connect(Moveable_Drag* draggable) {
    // With a limit of 0 the highest revolution index, maxRevolutions - 1, would be -1.
    maxRevolutions = std::max(maxRevolutions, 1);
    LimitCollisions(draggable);
}

void DragTrack_Hinge::SnapToTrack(Moveable_Drag* draggable, bool onStart) {
    draggable->transform().SetPosition(transform().position());
    // Outside the start the rotation is kept, since it holds the hinge's current value.
    if (!onStart) return;
    draggable->transform().SetRotation(transform().rotation());
    draggable->trackValue = 0.0f;
}

void DragTrack_Hinge::UpdateDraggable(Moveable_Drag* draggable) {
    Ostra::Rigidbody* body = draggable->UsesRigidbody() ? draggable->Rigidbody() : nullptr;
    auto stopSpinning = [body] {
        if (body != nullptr) body->SetAngularVelocity(Ostra::Vector3::zero());
    };

    // Must be read before SetPositionAlong overwrites it, as the turn count compares the values
    // before and after this update.
    const float old = draggable->trackValue;
    draggable->transform().SetPosition(transform().position());
    float value = GetDecimalAlong(draggable);
    if (value <= 0.0f || value > 1.0f) {
        value = Ostra::Mathf::Clamp01(value);
        stopSpinning();
    }
    SetPositionAlong(value, draggable);

    if (Loops() && limitRevolutions) {
        // Crossing the seam shows as a jump between the last and first tenth, 36 degrees each:
        // 0.03 to 0.97 is a turn back, 0.97 to 0.03 a turn forwards.
        if (old < 0.1f && value > 0.9f)
            --draggable->revolutions;
        else if (old > 0.9f && value < 0.1f)
            ++draggable->revolutions;
        bool clamped = false;
        if (draggable->revolutions < 0) {
            draggable->revolutions = 0;
            value = 0.0f;
            clamped = true;
        } else if (draggable->revolutions > maxRevolutions - 1) {
            // With a limit of 3 the count runs from 0 to 2. Going from 0.97 to 0.02 in the last
            // turn makes it 3, so it returns to 2 and the value is held at 1, the end of the third
            // turn.
            draggable->revolutions = maxRevolutions - 1;
            value = 1.0f;
            clamped = true;
        }
        if (clamped) {
            SetPositionAlong(value, draggable);
            if (draggable->Rigidbody() != nullptr)
                draggable->Rigidbody()->SetAngularVelocity(Ostra::Vector3::zero());
        }
    }
    RunChecks(draggable);
}

Ostra::Vector3 DragTrack_Hinge::GetAxisOffset(Ostra::Vector3 grabPosition) const {
    const Ostra::Vector3 centre = transform().position();
    // With the hinge at the origin and forward along z, a grab at (3, 4, 5) gives (3, 4, 0), so
    // its distance from the axis is 5.
    const Ostra::Vector3 forward = transform().forward();
    // Measured from the hinge's own position, so that where the hinge stands does not change it.
    return grabPosition - (centre + forward * Ostra::Vector3::Dot(forward, grabPosition - centre));
}

void DragTrack_Hinge::ApplyDragForce(Ostra::Vector3 force, Moveable_Drag* draggable) {
    const Ostra::Transform& judge = alignDragToFront ? transform() : draggable->transform();
    float amount = Ostra::Vector3::Dot(force, judge.up());
    const Ostra::Vector3 offset =
        GetAxisOffset(alignDragToFront ? draggable->dragVector : draggable->GetGrabPosition());
    // The same upward pull turns the hinge the other way when the grab lies left of the axis.
    if (Ostra::Vector3::Dot(judge.right(), offset) < 0.0f) amount = -amount;
    if (!IsAllowedDirection(*draggable, amount)) return;
    const float lever = offset.magnitude() / 0.43f;
    // A grab on the axis itself has no lever to turn the hinge with.
    const Ostra::Vector3 torque =
        lever > 0.0f ? (draggable->transform().forward() * amount).normalized() * (force.magnitude() / lever)
                     : Ostra::Vector3::zero();
    ApplyDragMotion(draggable, amount, Ostra::Vector3::Dot(force.normalized(), judge.up()), torque, true);
}

void DragTrack_Hinge::ApplyAutoForce(float position, float speed, Moveable_Drag* draggable,
                                     bool ignoreMaxSpeed) {
    // The scene's first moments settle the hinge where it was placed.
    if (Ostra::Time::time() <= 0.2f) return;
    ApplyAutoMotion(position, speed, draggable, ignoreMaxSpeed, true);
}

Ostra::Vector3 DragTrack_Hinge::GetForceToPosition(Moveable_Drag* draggable,
                                                   float targetProportionAlong) const {
    // The result is a turning axis scaled by the distance left, not a direction to move in: 0.1 of
    // the track to go gives a length of 100.
    return draggable->transform().forward() * (DeltaToPosition(*draggable, targetProportionAlong) * 1000.0f);
}

float DragTrack_Hinge::GetMoveSoundIntensity(float deltaTrackPosition) const {
    return std::fabs(deltaTrackPosition) * Ostra::Time::deltaTime() * 2500.0f * MaxAngle();
}

float DragTrack_Hinge::GetScreenPointProportionAlong(Ostra::Vector2 point,
                                                     Ostra::Vector3 grabRelativePosition,
                                                     Moveable_Drag* drag) const {
    // Judged in the plane of the grab point.
    const Ostra::Vector3 forward = transform().forward();
    const Ostra::Vector3 shift = forward * Ostra::Vector3::Dot(forward, grabRelativePosition);
    const bool grabbedOnLeft =
        drag != nullptr && Ostra::Vector3::Dot(drag->GetGrabPosition() - drag->transform().position(),
                                               drag->transform().right()) < 0.0f;
    // A grab left of the object's centre sits half a turn from the right side, where the arc
    // starts, so the half turn is asked for to make up the difference.
    return ArcProportionOnScreen(point, GetGizmoPosition(0.0f) + shift, GetGizmoPosition(1.0f) + shift,
                                 transform().position() + shift, grabbedOnLeft);
}

} // namespace Kel
