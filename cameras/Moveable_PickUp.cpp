/*
 * Carries a rigid body in front of the camera while the player holds it, and lets it be turned,
 * zoomed, dropped or thrown. Update turns buttons into state (throw charge, rotation mode, hold
 * distance), LateUpdate turns that state and the cursor into worldMousePosition, and
 * ApplyDragForce applies torque and then steps the body towards that point. Grab clears what the
 * previous hold left behind, and LetGo undoes the body settings made for carrying. A throw is a
 * LetGo followed by a force along the line from the camera to the object.
 */
#include "cameras/Moveable_PickUp.h"

#include "actionlists/ActionList.h"
#include "actionlists/ActionListAsset.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/AudioSource.h"
#include "platform/Camera.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "speech/Sound.h"

#include <algorithm>
#include <cmath>

namespace Kel {

void Moveable_PickUp::Awake() {
    DragBase::Awake();
    // A missing body is only reported here, so later methods have to cope with a null _rigidbody.
    if (!_rigidbody)
        KelDebug::LogWarning("A Rigidbody component is required for " + name(), this);
    else if (allowRotation)
        _rigidbody->SetMaxAngularVelocity(maxAngularVelocity);
}

void Moveable_PickUp::Start() {
    LimitCollisions();
    DragBase::Start();
}

// Grab and let go

void Moveable_PickUp::Grab(Ostra::Vector3 grabPosition) {
    Ostra::Rigidbody* body = _rigidbody.Get();
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    // Without a body or a camera the grab is dropped whole: DragBase::Grab is not called and no
    // list runs.
    if (body == nullptr || camera == nullptr) return;
    // A throw leaves throwCharge and isChargingThrow set, so without this reset the next hold
    // would start pulled back and already charging.
    lockedScreenOffset = Ostra::Vector2::zero();
    currentTorque = Ostra::Vector3::zero();
    inRotationMode = false;
    isChargingThrow = false;
    throwCharge = 0.0f;

    // Held along the grab ray, within the nearest and farthest hold distances.
    const Ostra::Vector3 cameraPosition = camera->position();
    // With the default limits of 0.2 and 1, a body 3 units away is held at 1 and one at 0.1 is
    // held at 0.2. std::clamp needs minDistance to be no greater than maxDistance.
    const float distance =
        std::clamp((body->position() - cameraPosition).magnitude(), minDistance, maxDistance);
    const Ostra::Vector3 holdPoint = cameraPosition + (grabPosition - cameraPosition).normalized() * distance;

    deltaMovement = Ostra::Vector3::zero();
    body->SetAngularVelocity(Ostra::Vector3::zero());
    body->SetVelocity(Ostra::Vector3::zero());
    originalDistanceToCamera = distance;
    // Stops the object from tumbling while it is carried; SetRotationMode lifts the freeze while
    // the player turns it.
    if (autoSetConstraints) body->SetConstraints(Ostra::RigidbodyConstraints::FreezeRotation);

    // The base class is given the hold point, and only then is grabPoint moved to the spot that
    // was touched, so that spot is what remains.
    DragBase::Grab(holdPoint);
    if (grabPoint) grabPoint->SetPosition(grabPosition);
    RunInteraction(true);
}

// Does not test _rigidbody; LetGo and ReleaseThrow call it only after they have found a body.
void Moveable_PickUp::RestoreDrag() {
    _rigidbody->SetDrag(originalDrag);
    _rigidbody->SetAngularDrag(originalAngularDrag);
}

void Moveable_PickUp::LetGo(bool ignoreInteractions) {
    Ostra::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) {
        DragBase::LetGo(ignoreInteractions);
        return;
    }
    // Must come before the constraints are cleared, because leaving rotation mode freezes rotation
    // again and the dropped object would stay frozen.
    if (inRotationMode) SetRotationMode(false);
    if (autoSetConstraints) body->SetConstraints(Ostra::RigidbodyConstraints::None);
    RestoreDrag();

    // Gravity first: the engine drops a force given before a change of the body's settings.
    body->SetUseGravity(true);
    const float fixedStep = Ostra::Time::fixedDeltaTime();
    // A charging object gets no momentum here, since ReleaseThrow adds its own force after this
    // call. A zero fixed step would divide by zero below.
    if (!isChargingThrow && !ignoreInteractions && fixedStep > 0.0f) {
        // The finger's momentum, limited so that a fast swipe does not fling the object away.
        deltaMovement = Ostra::Vector3::ClampMagnitude(deltaMovement, 3.0f);
        // A force of this size acting for one fixed step changes the velocity by half of
        // deltaMovement, whatever the mass. At the limit of 3 that is 1.5 units per second.
        body->AddForce(deltaMovement * (body->mass() * 0.5f / fixedStep));
    }
    DragBase::LetGo(ignoreInteractions);
    RunInteraction(false);
}

// Throwing

void Moveable_PickUp::ChargeThrow() {
    const float now = Ostra::Time::time();
    if (!isChargingThrow) {
        // The first call only starts the clock, so a button held for a single frame releases with
        // a charge of 0 and no throwing force.
        isChargingThrow = true;
        throwCharge = 0.0f;
        chargeStartTime = now;
    } else if (throwCharge < 1.0f) {
        // No charge time is a full charge at once.
        throwCharge = chargeTime > 0.0f ? std::min(1.0f, (now - chargeStartTime) / chargeTime) : 1.0f;
    }
}

void Moveable_PickUp::ReleaseThrow() {
    Ostra::Rigidbody* body = _rigidbody.Get();
    const Ostra::Transform* camera = KickStarter::CameraMainTransform();
    // Runs before the camera test, so the object is dropped even when there is no direction to
    // throw it in. isChargingThrow is still true here, which keeps the swipe momentum out of the
    // throw.
    LetGo(false);
    if (body == nullptr || camera == nullptr) return;
    body->SetUseGravity(true);
    RestoreDrag();
    // LetGo leaves throwCharge alone, so it can still scale the force: half a charge with the
    // default throwForce gives 200.
    body->AddForce((transform().position() - camera->position()).normalized() * (throwForce * throwCharge));
}

// Rotation and zoom

void Moveable_PickUp::SetRotationMode(bool on) {
    Ostra::Rigidbody* body = _rigidbody.Get();
    PlayerInput* input = KickStarter::playerInput();
    if (body == nullptr) return;
    body->SetVelocity(Ostra::Vector3::zero());
    body->SetUseGravity(!on);
    // Update calls this in each frame the rotate button is held, so the cursor and constraint work
    // is done only when the mode changes. Repeating it would overwrite the starting mouse
    // position.
    if (on != inRotationMode && input != nullptr) {
        if (on) {
            startRotationMousePosition = input->GetMousePosition();
            // Read before the cursor is forced free on the next line, because the way out needs to
            // know how it was before.
            cursorUnlockedWhenRotate = !input->IsCursorLocked();
            input->forceGameplayCursor = ForceGameplayCursor::KeepUnlocked;
            if (autoSetConstraints) body->SetConstraints(Ostra::RigidbodyConstraints::None);
        } else {
            // If turning began with the mouse at x 400 and ended at 460, the offset gains -60, so
            // cursor plus offset is 400 again and the object does not jump. A cursor that was
            // locked needs no such correction.
            input->forceGameplayCursor = ForceGameplayCursor::None;
            if (autoSetConstraints) body->SetConstraints(Ostra::RigidbodyConstraints::FreezeRotation);
            // Carrying resumes where the object is, not where the cursor went while turning it.
            if (!cursorUnlockedWhenRotate)
                lockedScreenOffset = Ostra::Vector2::zero();
            else
                lockedScreenOffset += startRotationMousePosition - input->GetMousePosition();
        }
    }
    inRotationMode = on;
}

void Moveable_PickUp::UpdateZoom() {
    const PlayerInput* input = KickStarter::playerInput();
    const float z = input != nullptr ? input->InputGetAxis("ZoomMoveable") : 0.0f;
    // A limit blocks only movement further past it, so zooming back is still possible from either
    // end.
    if ((z >= 0.0f || originalDistanceToCamera > minZoom) &&
        (z <= 0.0f || originalDistanceToCamera < maxZoom))
        originalDistanceToCamera += Ostra::Time::deltaTime() * z * zoomSpeed / 10.0f;
    // Catches a step that overshoots a limit. It also runs without input, so a grab distance
    // outside the zoom limits is brought inside them on the first held frame.
    originalDistanceToCamera = std::clamp(originalDistanceToCamera, minZoom, maxZoom);
}

// Each frame

void Moveable_PickUp::Update() {
    // Comes before the held test, so the base update also runs for objects nobody is carrying.
    Moveable::Update();
    PlayerInput* input = KickStarter::playerInput();
    if (!isHeld || input == nullptr) return;

    if (allowThrow) {
        if (input->InputGetButton("ThrowMoveable")) {
            ChargeThrow();
        } else if (isChargingThrow) {
            ReleaseThrow();
            // The object has just been let go, so rotation and zoom must not act on it in this
            // frame.
            return;
        }
    }
    if (allowRotation) {
        if (input->InputGetButton("RotateMoveable")) {
            SetRotationMode(true);
        } else if (input->InputGetButtonUp("RotateMoveable")) {
            SetRotationMode(false);
            return;
        }
        if (input->InputGetButtonDown("RotateMoveableToggle")) {
            SetRotationMode(!inRotationMode);
            if (!inRotationMode) return;
        }
    }
    if (allowZooming) UpdateZoom();
}

void Moveable_PickUp::LateUpdate() {
    if (!isHeld || !_rigidbody) return;
    worldMousePosition = GetWorldMousePosition();
    // The gap to the hold point, times 100, is blended in over several frames: a 0.05 second frame
    // moves 30 percent of the way. The clamp keeps frames longer than a sixth of a second from
    // overshooting.
    deltaMovement =
        Ostra::Vector3::Lerp(deltaMovement, (worldMousePosition - _rigidbody->position()) * 100.0f,
                             Ostra::Mathf::Clamp01(Ostra::Time::deltaTime() * 6.0f));
}

void Moveable_PickUp::UpdateMovement() {
    // While the object is being turned, the sound is neither started nor stopped here.
    if (!_rigidbody || !moveSound || !moveSoundClip || inRotationMode) return;
    if (numCollisions < 1) {
        if (auto* source = moveSound->GetComponent<Ostra::AudioSource>();
            source != nullptr && source->isPlaying())
            moveSound->Stop();
    } else {
        PlayMoveSound(_rigidbody->velocity().magnitude());
    }
}

// Following the finger

Ostra::Vector3 Moveable_PickUp::GetWorldMousePosition() {
    const PlayerInput* input = KickStarter::playerInput();
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return worldMousePosition;
    // In rotation mode x and y keep their last values, so the mouse turns the object without
    // carrying it along. The depth is still worked out afresh, so zooming and charging keep
    // working.
    if (!inRotationMode && input != nullptr) {
        const Ostra::Vector2 cursor =
            input->IsCursorLocked() ? input->LockedCursorPosition() : input->GetMousePosition();
        screenMousePosition =
            Ostra::Vector3(cursor.x + lockedScreenOffset.x, cursor.y + lockedScreenOffset.y, 0.0f);
    }
    // A charging throw draws the object back towards the camera.
    screenMousePosition.z = GetAlignedDistance(screenMousePosition) - throwCharge * pullbackDistance;
    // At a depth of 1, half a charge with the default pullback of 0.6 gives 0.7. The lift is added
    // in world space, after the conversion from the screen.
    return camera->ScreenToWorldPoint(screenMousePosition) + Ostra::Vector3::up() * initialLift;
}

float Moveable_PickUp::GetAlignedDistance(Ostra::Vector3 _screenMousePosition) const {
    Ostra::Camera* camera = KickStarter::CameraMain();
    if (camera == nullptr) return originalDistanceToCamera;
    const Ostra::Transform& view = camera->transform();
    const Ostra::Vector3 point = camera->ScreenToWorldPoint(_screenMousePosition);
    const float angle = Ostra::Vector3::Angle(view.forward(), point - view.position());
    // Turns a distance along a slanted ray into a depth along the view direction: 2 units at 60
    // degrees off the axis become 1.
    return originalDistanceToCamera * std::cos(angle * Ostra::Mathf::Deg2Rad);
}

void Moveable_PickUp::ApplyDragForce(Ostra::Vector3 force, Ostra::Vector3, float _distanceToCamera) {
    Ostra::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) return;
    distanceToCamera = _distanceToCamera;
    const float dt = Ostra::Time::deltaTime();
    if (!inRotationMode) {
        // Spin left over from rotation mode fades out: a step of 0.01 seconds halves it, and one
        // of 0.02 or longer clears it.
        currentTorque =
            Ostra::Vector3::Lerp(currentTorque, Ostra::Vector3::zero(), Ostra::Mathf::Clamp01(dt * 50.0f));
    } else {
        const Ostra::Transform* camera = KickStarter::CameraMainTransform();
        const Ostra::Vector3 cameraForward =
            camera != nullptr ? camera->forward() : Ostra::Vector3::forward();
        const Ostra::Vector3 push = Ostra::Vector3::ClampMagnitude(
            force * (speedFactor * body->drag() * distanceToCamera * dt), maxSpeed);
        // The divisor grows with the square root of the grab's distance from the centre: at 0.25
        // units it is 0.5 * 2.4 = 1.2 times rotationFactor. The cross product below gives an axis
        // square to both push and view, so a sideways push turns the object about an upright axis.
        const float lever =
            std::sqrt((GetGrabPosition() - transform().position()).magnitude()) * 2.4f * rotationFactor;
        // A grab on the object's centre has no lever to turn it with.
        currentTorque =
            lever > 0.0f ? Ostra::Vector3::Cross(push, cameraForward) / lever : Ostra::Vector3::zero();
    }
    body->AddTorque(currentTorque);
    // The body follows its hold point in both modes, using the worldMousePosition last set by
    // LateUpdate.
    UpdateFixedJoint();
}

void Moveable_PickUp::UpdateFixedJoint() {
    if (!_rigidbody) return;
    // Limits the travel per call: with a fixed step of 0.02 the body moves at most 0.2 units, so a
    // distant hold point is reached over several steps.
    SetFixedJointPosition(Ostra::Vector3::MoveTowards(_rigidbody->position(), worldMousePosition,
                                                      Ostra::Time::fixedDeltaTime() * movementFactor));
}

Ostra::Vector3 Moveable_PickUp::FixedJointPosition() const {
    return _rigidbody ? _rigidbody->position() : transform().position();
}

void Moveable_PickUp::SetFixedJointPosition(Ostra::Vector3 target) {
    Ostra::Rigidbody* body = _rigidbody.Get();
    if (body == nullptr) return;
    const Ostra::Vector3 from = body->position();
    const Ostra::Vector3 step = target - from;
    const float distance = step.magnitude();
    // Filled in by the ray cast, and read only after it reports a hit. The distance test before it
    // also guards the division when the body is already at the target.
    Ostra::RaycastHit hit;
    // The hold point never passes through another object, a child's collider included.
    if (distance > 0.0f && Ostra::Physics::Raycast(from, step / distance, hit, distance) &&
        &hit.collider->sceneObject() != &sceneObject())
        target = hit.point;
    body->MovePosition(target);
}

// Grab and drop lists

void Moveable_PickUp::RunInteraction(bool onGrab) {
    if (onGrab)
        RunDragList(actionListSource, interactionOnGrab.Get(), actionListAssetOnGrab.get(), moveParameterID,
                    true);
    else
        RunDragList(actionListSource, interactionOnDrop.Get(), actionListAssetOnDrop.get(), dropParameterID,
                    false);
}

} // namespace Kel
