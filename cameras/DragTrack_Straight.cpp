/*
 * Holds a dragged object on a straight rail, with positions given as a proportion from 0 at the
 * track's own position to 1 at maxDistance along its up axis. Forces are reduced to their share
 * along the rail and passed to the base class as a push. Each update then pulls the object back
 * onto the rail, stores its proportion in trackValue and derives any turn from it.
 * GetForceToPosition measures from that stored value.
 */
#include "cameras/DragTrack_Straight.h"

#include "cameras/Moveable_Drag.h"
#include "platform/Collider.h"
#include "platform/Mathf.h"
#include "platform/Rigidbody.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>

namespace Kel {

Ostra::Vector3 DragTrack_Straight::GetGizmoPosition(float proportionAlong) const {
    return transform().position() + transform().up() * (proportionAlong * maxDistance);
}

float DragTrack_Straight::GetDecimalAlong(Moveable_Drag* draggable) const {
    // A rail without length has no position along it.
    if (maxDistance <= 0.0f) return 0.0f;
    // The distance is unsigned and includes sideways drift, so it is a true proportion only while
    // the object lies on the rail; UpdateDraggable therefore snaps first.
    return (draggable->transform().position() - transform().position()).magnitude() / maxDistance;
}

void DragTrack_Straight::SetPositionAlong(float proportionAlong, Moveable_Drag* draggable) {
    draggable->transform().SetPosition(GetGizmoPosition(proportionAlong));
    if (rotationType != DragRotationType::None) SetRotation(draggable, proportionAlong);
    draggable->trackValue = proportionAlong;
}

void DragTrack_Straight::SetRotation(Moveable_Drag* draggable, float proportionAlong) const {
    if (rotationType == DragRotationType::None || draggable->colliderRadius == 0.0f) return;
    // Distance over radius is an angle in radians, halved and turned into degrees. With
    // maxDistance 2, proportion 0.5 and radius 0.5 that is 2 radians, halved to 1, so about 57.3
    // degrees.
    const float angle = (maxDistance * proportionAlong / draggable->colliderRadius) * 0.5f * 57.2958f;
    const Ostra::Quaternion turn = rotationType == DragRotationType::Screw
                                       ? Ostra::Quaternion::AngleAxis(angle * screwThread, transform().up())
                                       : Ostra::Quaternion::AngleAxis(angle, transform().forward());
    // Built on the track's rotation, not the object's, so repeated calls don't add up.
    draggable->transform().SetRotation(turn * transform().rotation());
}

void DragTrack_Straight::SnapToTrack(Moveable_Drag* draggable, bool onStart) {
    const Ostra::Vector3 start = transform().position();
    const Ostra::Vector3 up = transform().up();
    // The projection is signed: with maxDistance 2, an object 0.5 along gives 0.25, one behind the
    // start gives 0 and one 3 along gives 1.
    const float along =
        maxDistance > 0.0f
            ? Ostra::Mathf::Clamp01(Ostra::Vector3::Dot(draggable->transform().position() - start, up) /
                                    maxDistance)
            : 0.0f;
    Ostra::Rigidbody* body = draggable->Rigidbody();
    if (onStart) {
        if (rotationType != DragRotationType::None) SetRotation(draggable, along);
        if (body != nullptr) {
            body->SetVelocity(Ostra::Vector3::zero());
            body->SetAngularVelocity(Ostra::Vector3::zero());
        }
    }
    draggable->transform().SetPosition(GetGizmoPosition(along));
    // Only velocity along the rail survives, or the body would keep pushing off it.
    if (draggable->UsesRigidbody()) body->SetVelocity(Ostra::Vector3::Project(body->velocity(), up));
}

void DragTrack_Straight::UpdateDraggable(Moveable_Drag* draggable) {
    SnapToTrack(draggable, false);
    draggable->trackValue = GetDecimalAlong(draggable);
    if (rotationType != DragRotationType::None) SetRotation(draggable, draggable->trackValue);
    RunChecks(draggable);
}

float DragTrack_Straight::GetForceDotProduct(Ostra::Vector3 force, Moveable_Drag* draggable) const {
    if (force == Ostra::Vector3::zero()) return 0.0f;
    if (rotationType == DragRotationType::Screw && dragMustScrew) {
        // Refreshes dragVector just before it is read, so the call changes the object although
        // this method is const.
        draggable->UpdateScrewVector();
        return Ostra::Vector3::Dot(force, draggable->dragVector);
    }
    return Ostra::Vector3::Dot(force, transform().up());
}

void DragTrack_Straight::ApplyDragForce(Ostra::Vector3 force, Moveable_Drag* draggable) {
    const float amount = GetForceDotProduct(force, draggable);
    if (!IsAllowedDirection(*draggable, amount)) return;
    const Ostra::Vector3 up = transform().up();
    Ostra::Vector3 push = up * amount;
    if (rotationType == DragRotationType::Screw) {
        if (dragMustScrew) {
            // The lever grows with the square root of the grab distance: 0.16 gives 1, and 0.64
            // gives 2, which halves the push. The normalised vector supplies only the direction;
            // the strength comes from the whole force.
            const float lever =
                std::sqrt((draggable->GetGrabPosition() - draggable->transform().position()).magnitude()) /
                0.4f;
            // A grab on the screw's axis has no lever to turn it with.
            push = lever > 0.0f ? (up * amount).normalized() * (force.magnitude() / lever)
                                : Ostra::Vector3::zero();
        }
        if (screwThread > 0.0f) push /= std::sqrt(screwThread);
    }
    ApplyDragMotion(draggable, amount, GetForceDotProduct(force.normalized(), draggable), push, false);
}

void DragTrack_Straight::ApplyAutoForce(float position, float speed, Moveable_Drag* draggable,
                                        bool ignoreMaxSpeed) {
    ApplyAutoMotion(position, speed, draggable, ignoreMaxSpeed, false);
}

Ostra::Vector3 DragTrack_Straight::GetForceToPosition(Moveable_Drag* draggable,
                                                      float targetProportionAlong) const {
    // From trackValue 0.25 to a target of 0.75 the force is 500 along up; past the target its sign
    // reverses.
    const float delta = Ostra::Mathf::Clamp01(targetProportionAlong) - draggable->trackValue;
    return transform().up() * (delta * 1000.0f);
}

float DragTrack_Straight::GetMoveSoundIntensity(float deltaTrackPosition) const {
    return maxDistance * std::fabs(deltaTrackPosition) * Ostra::Time::deltaTime() * 250000.0f;
}

bool DragTrack_Straight::IconIsStationary() const {
    return dragMovementCalculation == DragMovementCalculation::CursorPosition ||
           rotationType == DragRotationType::Roll ||
           (rotationType == DragRotationType::Screw && !dragMustScrew);
}

float DragTrack_Straight::GetScreenPointProportionAlong(Ostra::Vector2 point, Ostra::Vector3,
                                                        Moveable_Drag*) const {
    const Ostra::Vector2 a = ScreenPoint(GetGizmoPosition(0.0f));
    const Ostra::Vector2 b = ScreenPoint(GetGizmoPosition(1.0f));
    const float length = (a - b).magnitude();
    // A rail seen end-on has no length on screen to project onto.
    if (length <= 0.0f) return 0.0f;
    const float toPoint = (point - b).magnitude();
    const float angle =
        length * toPoint < 1e-15f ? 0.0f : Ostra::Vector2::Angle(a - b, point - b) * Ostra::Mathf::Deg2Rad;
    // The cosine term is the stretch from the far end back to the point's foot on the rail. For
    // ends (0,0) and (100,0) and point (25,40) it is 75, so the result is 0.25. Points beyond the
    // ends fall outside 0 to 1.
    return 1.0f - std::cos(angle) * toPoint / length;
}

void DragTrack_Straight::AssignColliders(Moveable_Drag* draggable) {
    if (UsesEndColliders() && draggable->UsesRigidbody() && CreateEndColliders(draggable)) {
        const Ostra::Vector3 start = transform().position();
        const Ostra::Vector3 up = transform().up();
        Ostra::Transform& upper = draggable->maxCollider->transform();
        Ostra::Transform& lower = draggable->minCollider->transform();
        // Each stop sits one object radius beyond its end, so the object's centre can still reach
        // the end itself.
        upper.SetPosition(start + up * maxDistance + up * draggable->colliderRadius);
        SetUpAxis(upper, -up);
        lower.SetPosition(start - up * draggable->colliderRadius);
        SetUpAxis(lower, up);
    }
    DragTrack::AssignColliders(draggable);
}

} // namespace Kel
