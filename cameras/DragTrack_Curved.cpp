/*
 * Keeps an object at a fixed radius from the track's centre and turns it with the arc, so that its
 * right axis points outwards and its up axis points the way the value grows. UpdateDraggable reads
 * the value from where the object now is, puts the object back on the arc, switches the end
 * colliders and then runs the base class's checks. Drags and automatic moves are reduced to a
 * signed amount along the arc and handed to the base class. Connect must set startPosition before
 * the end colliders are placed, because they are turned into place from that point.
 */
#include "cameras/DragTrack_Curved.h"

#include "cameras/Moveable_Drag.h"
#include "platform/Collider.h"
#include "platform/Mathf.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>

namespace Kel {

Ostra::Vector3 DragTrack_Curved::GetGizmoPosition(float proportionAlong) const {
    return ArcPoint(MaxAngle(), radius, proportionAlong);
}

float DragTrack_Curved::GetDecimalAlong(Moveable_Drag* draggable) const {
    const Ostra::Vector3 offset = draggable->transform().position() - transform().position();
    float a = Ostra::Vector3::Angle(-transform().right(), offset);
    // Angle gives 0 to 180 with no side, so a place below the centre is made negative: straight
    // down is -90, and b becomes 270. A place exactly at the start keeps its 180, so a rounding
    // error in the dot product cannot turn 0 into 360.
    if (a < 180.0f && Ostra::Vector3::Dot(offset, transform().up()) < 0.0f) a = -a;
    // From the start direction, turning towards up: 0 to 360.
    const float b = 180.0f - a;
    const float angle = MaxAngle();
    if (angle <= 0.0f) return 0.0f;
    // The gap outside the arc is split at its middle. On a 60 degree arc, 210 degrees counts as
    // past the end and gives 3.5, while 211 falls to the start and gives 0.
    return b <= 180.0f + angle / 2.0f || Loops() ? b / angle : 0.0f;
}

void DragTrack_Curved::SetPositionAlong(float proportionAlong, Moveable_Drag* draggable) {
    Connect(draggable);
    draggable->transform().SetPosition(GetGizmoPosition(proportionAlong));
    draggable->transform().SetRotation(
        Ostra::Quaternion::AngleAxis(MaxAngle() * proportionAlong, transform().forward()) *
        transform().rotation());
    if (UsesEndColliders()) UpdateColliders(proportionAlong, draggable);
    draggable->trackValue = proportionAlong;
}

void DragTrack_Curved::Connect(Moveable_Drag* draggable) {
    startPosition = transform().position() + transform().right() * radius;
    AssignColliders(draggable);
}

void DragTrack_Curved::SnapToTrack(Moveable_Drag* draggable, bool onStart) {
    Ostra::Transform& object = draggable->transform();
    if (draggable->UsesRigidbody()) {
        Ostra::Rigidbody* body = draggable->Rigidbody();
        // Keeps the speed along the arc and drops the rest, using the object's up axis before the
        // new rotation changes it.
        body->SetVelocity(Ostra::Vector3::Project(body->velocity(), object.up()));
    }
    const float along = Ostra::Mathf::Clamp01(GetDecimalAlong(draggable));
    object.SetRotation(Ostra::Quaternion::AngleAxis(MaxAngle() * along, transform().forward()) *
                       transform().rotation());
    // Relies on the rotation set just before, which makes the object's right axis point from the
    // centre to its place on the arc.
    object.SetPosition(transform().position() + object.right() * radius);
    if (onStart) SetPositionAlong(along, draggable);
}

void DragTrack_Curved::UpdateDraggable(Moveable_Drag* draggable) {
    draggable->trackValue = GetDecimalAlong(draggable);
    SnapToTrack(draggable, false);
    if (UsesEndColliders()) UpdateColliders(draggable->trackValue, draggable);
    RunChecks(draggable);
}

void DragTrack_Curved::UpdateColliders(float trackValue, Moveable_Drag* draggable) const {
    Ostra::Collider* upper = draggable->maxCollider.Get();
    Ostra::Collider* lower = draggable->minCollider.Get();
    // With a value past 1 both colliders keep the state they had.
    if (!draggable->UsesRigidbody() || trackValue > 1.0f || upper == nullptr || lower == nullptr) return;
    const bool nearUpper = trackValue > 0.5f;
    lower->SetEnabled(!nearUpper);
    upper->SetEnabled(nearUpper);
}

float DragTrack_Curved::GetForceDotProduct(Ostra::Vector3 force, Moveable_Drag* draggable) const {
    return Ostra::Vector3::Dot(force, draggable->transform().up());
}

void DragTrack_Curved::ApplyDragForce(Ostra::Vector3 force, Moveable_Drag* draggable) {
    const Ostra::Vector3 up = draggable->transform().up();
    const float amount = Ostra::Vector3::Dot(force, up);
    if (!IsAllowedDirection(*draggable, amount)) return;
    // A force of 10 at 60 degrees to the up axis gives an amount of 5, a normalised amount of 0.5
    // and a push of 5 along the arc.
    ApplyDragMotion(draggable, amount, Ostra::Vector3::Dot(force.normalized(), up), up * amount, false);
}

void DragTrack_Curved::ApplyAutoForce(float position, float speed, Moveable_Drag* draggable,
                                      bool ignoreMaxSpeed) {
    ApplyAutoMotion(position, speed, draggable, ignoreMaxSpeed, false);
}

Ostra::Vector3 DragTrack_Curved::GetForceToPosition(Moveable_Drag* draggable,
                                                    float targetProportionAlong) const {
    return draggable->transform().up() * (DeltaToPosition(*draggable, targetProportionAlong) * 1000.0f);
}

float DragTrack_Curved::GetMoveSoundIntensity(float deltaTrackPosition) const {
    return std::fabs(deltaTrackPosition) * Ostra::Time::deltaTime() * 2500.0f * MaxAngle();
}

float DragTrack_Curved::GetScreenPointProportionAlong(Ostra::Vector2 point, Ostra::Vector3,
                                                      Moveable_Drag*) const {
    return ArcProportionOnScreen(point, GetGizmoPosition(0.0f), GetGizmoPosition(1.0f),
                                 transform().position(), false);
}

void DragTrack_Curved::AssignColliders(Moveable_Drag* draggable) {
    if (UsesEndColliders() && draggable->UsesRigidbody() && CreateEndColliders(draggable)) {
        const Ostra::Vector3 centre = transform().position();
        const Ostra::Vector3 forward = transform().forward();
        // The angle the object's radius takes up on the arc.
        const float ratio =
            radius > 0.0f ? std::clamp(draggable->colliderRadius / radius, -1.0f, 1.0f) : 1.0f;
        // A collider radius of 0.5 on an arc of radius 2 gives asin(0.25), about 14.5 degrees, so
        // a 60 degree arc has its end colliders at 74.5 and -14.5. The clamp keeps asin defined
        // when the object is larger than the arc.
        const float margin = std::asin(ratio) * Ostra::Mathf::Rad2Deg;
        Ostra::Transform& upper = draggable->maxCollider->transform();
        Ostra::Transform& lower = draggable->minCollider->transform();
        upper.SetPosition(startPosition);
        // The axis is set before the turn, so that RotateAround carries it along and the
        // collider's up axis ends up pointing back into the arc.
        SetUpAxis(upper, -transform().up());
        upper.RotateAround(centre, forward, maxAngle + margin);
        lower.SetPosition(startPosition);
        SetUpAxis(lower, transform().up());
        lower.RotateAround(centre, forward, -margin);
    }
    DragTrack::AssignColliders(draggable);
}

} // namespace Kel
