/*
 * Drives a camera rig from the movement of a target. The rest pose and a reference point for the
 * target are recorded first; each step then computes a desired value for every channel and moves
 * the real camera to it, either by a damped fraction or at once. SetDesired only fills the desired
 * fields, and _Update and MoveCameraInstant apply them in the order position, turn and lens or
 * position, lens and turn. The focal distance comes last because it needs the finished pose.
 */
#include "cameras/GameCamera.h"

#include "characters/Player.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "persistence/PlayerStart.h"
#include "platform/Camera.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Kel {

namespace {

// Euler angles come in [0, 360); a pitch reads as a signed tilt.
float SignedAngle(float angle) {
    // 350 becomes -10 while 180 stays, so a small upward tilt and a small downward one are close
    // together as numbers.
    return angle > 180.0f ? angle - 360.0f : angle;
}

} // namespace

void GameCamera::Awake() {
    // The rest pose is taken before anything here can move the camera, since later positions are
    // offsets from it.
    SetOriginalPosition();
    CursorInfluenceCamera::Awake();
}

void GameCamera::Start() {
    CursorInfluenceCamera::Start();
    ResetTarget();
    if (target) {
        SetTargetOriginalPosition();
        MoveCameraInstant();
    }
}

void GameCamera::SwitchTarget(Ostra::Transform* newTarget) {
    CursorInfluenceCamera::SwitchTarget(newTarget);
    // Zero marks the reference as not recorded. Without this reset SetTargetOriginalPosition would
    // return early and the new target would be measured from the old one's reference.
    originalTargetPosition = Ostra::Vector3::zero();
    SetTargetOriginalPosition();
}

void GameCamera::TakePlayerAsTarget() {
    if (!targetIsPlayer) return;
    Player* player = KickStarter::player();
    // Switching only on a real change matters: SwitchTarget records a new reference, and doing
    // that each step would keep clearing the displacement.
    if (player != nullptr && target.Get() != &player->transform()) SwitchTarget(&player->transform());
}

void GameCamera::SetOriginalPosition() {
    if (haveSetOriginalPosition) return;
    originalPosition = transform().position();
    const Ostra::Vector3 euler = transform().eulerAngles();
    originalSpin = euler.y;
    originalPitch = SignedAngle(euler.x);
    if (Ostra::Camera* camera = FindCamera()) originalFOV = camera->fieldOfView();
    // The desired values start at rest, so an unlocked channel without a target holds the rest
    // pose.
    desiredPosition = originalPosition;
    desiredSpin = originalSpin;
    desiredPitch = originalPitch;
    desiredFOV = originalFOV;
    haveSetOriginalPosition = true;
}

void GameCamera::SetTargetOriginalPosition() {
    if (originalTargetPosition != Ostra::Vector3::zero()) return;
    if (!target) ResetTarget();
    Ostra::Transform* followed = target.Get();
    if (followed == nullptr) return;
    SceneSettings* scene = KickStarter::sceneSettings();
    // With a default player start in the scene, displacement counts from that marker, so the
    // framing at a given spot doesn't depend on where the target stood when it was taken.
    if (actFromDefaultPlayerStart && scene != nullptr && scene->defaultPlayerStart)
        originalTargetPosition = scene->defaultPlayerStart->transform().position();
    else
        originalTargetPosition = followed->position();
}

float GameCamera::GetDesiredPosition(float originalValue, float gradient, float offset,
                                     CameraLocConstrainType constrainType) {
    Ostra::Transform* followed = target.Get();
    // Without a target there is no displacement to add, but the offset still applies.
    if (followed == nullptr) return originalValue + offset;
    const Ostra::Vector3 reference = originalTargetPosition;
    const Ostra::Vector3 now = followed->position();
    float delta = 0.0f;
    switch (constrainType) {
    case CameraLocConstrainType::TargetX:
        delta = now.x - reference.x;
        break;
    case CameraLocConstrainType::TargetZ:
        delta = now.z - reference.z;
        break;
    case CameraLocConstrainType::TargetHeight:
        delta = now.y - reference.y;
        break;
    // These two cases subtract the current place from the reference, the other way round from the
    // world axes above.
    case CameraLocConstrainType::TargetAcrossScreen:
        delta = PositionRelativeToCamera(reference).z - PositionRelativeToCamera(now).z;
        break;
    case CameraLocConstrainType::TargetIntoScreen:
        delta = PositionRelativeToCamera(reference).x - PositionRelativeToCamera(now).x;
        break;
    case CameraLocConstrainType::SideScrolling:
        break;
    }
    // With original value 10, offset 1, gradient 0.5 and a target moved by 4, the result is 13.
    return originalValue + offset + gradient * delta;
}

float GameCamera::TrackTarget2D(float targetCoordinate, float cameraCoordinate, float freedom, float offset,
                                float current) const {
    // The target may roam within freedom of the camera before it pulls. With the camera at 0,
    // freedom 2 and no offset, a target at 5 gives 3, while one at 1 leaves the current value.
    if (targetCoordinate < cameraCoordinate - freedom) return targetCoordinate + freedom + offset;
    if (targetCoordinate > cameraCoordinate + freedom) return targetCoordinate - freedom + offset;
    return current;
}

void GameCamera::TrackTarget2D_X() {
    if (Ostra::Transform* followed = target.Get())
        desiredPosition.x = TrackTarget2D(followed->position().x, transform().position().x, xFreedom, xOffset,
                                          desiredPosition.x);
}

void GameCamera::TrackTarget2D_Y() {
    if (Ostra::Transform* followed = target.Get())
        desiredPosition.y = TrackTarget2D(followed->position().y, transform().position().y, yFreedom,
                                          yOffsetLoc, desiredPosition.y);
}

void GameCamera::TrackTarget2D_Z() {
    if (Ostra::Transform* followed = target.Get())
        desiredPosition.z = TrackTarget2D(followed->position().z, transform().position().z, zFreedom, zOffset,
                                          desiredPosition.z);
}

bool GameCamera::AllLocked() const {
    return lockXLocAxis && lockYLocAxis && lockZLocAxis && lockXRotAxis && lockYRotAxis && lockFOV;
}

float GameCamera::CurrentLens() {
    Ostra::Camera* camera = FindCamera();
    if (camera == nullptr) return desiredFOV;
    // One number serves both projections: the size for an orthographic camera, the angle
    // otherwise. SetLens makes the same choice, so a value read here can be written back there.
    return camera->orthographic() ? camera->orthographicSize() : camera->fieldOfView();
}

void GameCamera::SetLens(float value) {
    Ostra::Camera* camera = FindCamera();
    if (camera == nullptr) return;
    if (camera->orthographic())
        camera->SetOrthographicSize(value);
    else
        camera->SetFieldOfView(value);
}

void GameCamera::SetDesired() {
    const bool hasTarget = target.Get() != nullptr;
    const Ostra::Vector3 position = transform().position();
    const Ostra::Vector3 euler = transform().eulerAngles();

    // A locked axis copies the camera's present value, because the position is later written as a
    // whole vector and this keeps the axis still. The limit below still applies to a locked axis.
    if (lockXLocAxis)
        desiredPosition.x = position.x;
    else if (hasTarget) {
        if (xLocConstrainType == CameraLocConstrainType::SideScrolling)
            TrackTarget2D_X();
        else
            desiredPosition.x = GetDesiredPosition(originalPosition.x, xGradient, xOffset, xLocConstrainType);
    }
    if (limitX) desiredPosition.x = ConstrainAxis(desiredPosition.x, constrainX, false);

    if (lockYLocAxis)
        desiredPosition.y = position.y;
    else if (hasTarget) {
        if (yLocConstrainType == CameraLocConstrainType::SideScrolling)
            TrackTarget2D_Y();
        else
            desiredPosition.y =
                GetDesiredPosition(originalPosition.y, yGradientLoc, yOffsetLoc, yLocConstrainType);
    }
    if (limitYLoc) desiredPosition.y = ConstrainAxis(desiredPosition.y, constrainYLoc, false);

    if (lockXRotAxis)
        desiredPitch = SignedAngle(euler.x);
    else if (hasTarget && xRotConstrainType != CameraLocConstrainType::SideScrolling)
        desiredPitch = GetDesiredPosition(originalPitch, xGradientRot, xOffsetRot, xRotConstrainType);
    if (limitXRot) desiredPitch = ConstrainAxis(desiredPitch, constrainXRot, true);
    // Applied after the channel's own limit, so the camera can't be pitched straight up or down,
    // where spin and roll become hard to tell apart.
    desiredPitch = std::clamp(desiredPitch, -85.0f, 85.0f);

    if (lockYRotAxis)
        desiredSpin = 0.0f;
    else if (hasTarget) {
        // The cast relies on values 0 to 3 meaning the same in both enums. LookAtTarget becomes
        // SideScrolling, which adds no displacement, and ApplySpin doesn't use the desired spin in
        // that mode.
        desiredSpin = GetDesiredPosition(originalSpin, yGradient, yOffset,
                                         static_cast<CameraLocConstrainType>(yRotConstrainType));
        if (!Ostra::Mathf::Approximately(directionInfluence, 0.0f))
            desiredSpin += Ostra::Vector3::Dot(TargetForward(), RightVector()) * directionInfluence;
    }
    if (limitY) desiredSpin = ConstrainAxis(desiredSpin, constrainY, true);

    if (lockZLocAxis)
        desiredPosition.z = position.z;
    else if (hasTarget) {
        if (zLocConstrainType == CameraLocConstrainType::SideScrolling)
            TrackTarget2D_Z();
        else
            desiredPosition.z = GetDesiredPosition(originalPosition.z, zGradient, zOffset, zLocConstrainType);
    }
    if (limitZ) desiredPosition.z = ConstrainAxis(desiredPosition.z, constrainZ, false);

    SetDesiredFOV();
}

void GameCamera::SetDesiredFOV() {
    if (lockFOV)
        desiredFOV = CurrentLens();
    else if (target)
        desiredFOV =
            GetDesiredPosition(originalFOV, FOVGradient, FOVOffset, CameraLocConstrainType::TargetIntoScreen);
    if (limitFOV) desiredFOV = ConstrainAxis(desiredFOV, constrainFOV, false);
}

void GameCamera::SetFocalPoint() {
    Ostra::Transform* followed = target.Get();
    if (!focalPointIsTarget || followed == nullptr) return;
    // Measured along the view direction, not straight to the target; a target behind the camera
    // gives 0.
    focalDistance = std::max(
        0.0f, Ostra::Vector3::Dot(transform().forward(), followed->position() - transform().position()));
}

void GameCamera::ApplySpin(bool damped, float pitch) {
    Ostra::Transform& own = transform();
    const Ostra::Vector3 euler = own.eulerAngles();
    const float fraction = Ostra::Time::deltaTime() * dampSpeed;
    if (lockYRotAxis) {
        // Pitch is written even when the spin is locked, since this method is where both step
        // methods apply it.
        own.SetEulerAngles({pitch, euler.y, euler.z});
        return;
    }
    // Looking at the target sets pitch and spin together, so the pitch argument goes unused in
    // this branch.
    if (yRotConstrainType == CameraRotConstrainType::LookAtTarget) {
        Ostra::Transform* followed = target.Get();
        if (followed == nullptr) {
            if (!targetIsPlayer) KelDebug::LogWarning(name() + " has no target", this);
            return;
        }
        Ostra::Vector3 direction = followed->position() +
                                   Ostra::Vector3(targetXOffset, targetHeight, targetZOffset) -
                                   own.position();
        // Leading the aim in the target's facing direction is left out of an instant move, which
        // points straight at the offset target.
        if (damped && !Ostra::Mathf::Approximately(directionInfluence, 0.0f))
            direction = direction + TargetForward() * directionInfluence;
        Ostra::Quaternion look = Ostra::Quaternion::LookRotation(direction);
        if (damped && dampSpeed > 0.0f) look = Ostra::Quaternion::Slerp(own.rotation(), look, fraction);
        // Without a limit the rotation is written directly; only a limit needs the trip through
        // Euler angles.
        if (!limitY) {
            own.SetRotation(look);
            return;
        }
        const Ostra::Vector3 angles = look.eulerAngles();
        own.SetEulerAngles({angles.x, ConstrainAxis(angles.y, constrainY, true), angles.z});
        return;
    }
    float spin = euler.y;
    // Shifts one side by a full turn so the blend takes the short way. From spin 350 to 10, spin
    // becomes -10 and halfway is 0; from 10 to 350, the desired spin becomes -10 instead.
    if (desiredSpin > spin + 180.0f)
        desiredSpin -= 360.0f;
    else if (desiredSpin < spin - 180.0f)
        spin -= 360.0f;
    spin = damped && dampSpeed > 0.0f ? Ostra::Mathf::Lerp(spin, desiredSpin, fraction) : desiredSpin;
    own.SetEulerAngles({pitch, spin, euler.z});
}

void GameCamera::_Update() {
    TakePlayerAsTarget();
    if (!target) return;
    // The targets are worked out from the pose before this step's move, so this must come before
    // the position is written.
    SetDesired();
    const float dt = Ostra::Time::deltaTime();
    Ostra::Transform& own = transform();
    if (!lockXLocAxis || !lockYLocAxis || !lockZLocAxis) {
        // At dampSpeed 0.9 and a step of 0.02 seconds, 1.8 percent of the gap closes. The clamp
        // stops a long frame from overshooting.
        own.SetPosition(dampSpeed <= 0.0f ? desiredPosition
                                          : Ostra::Vector3::Lerp(own.position(), desiredPosition,
                                                                 Ostra::Mathf::Clamp01(dt * dampSpeed)));
    }
    if (!lockFOV)
        SetLens(dampSpeed <= 0.0f ? desiredFOV
                                  : Ostra::Mathf::Lerp(CurrentLens(), desiredFOV, dt * dampSpeed));

    // Read as a signed tilt, or blending from -10 to 10 would start at 350 and swing right round.
    const float currentPitch = SignedAngle(own.eulerAngles().x);
    float pitch = currentPitch;
    if (!lockXRotAxis)
        pitch =
            dampSpeed <= 0.0f ? desiredPitch : Ostra::Mathf::Lerp(currentPitch, desiredPitch, dt * dampSpeed);
    ApplySpin(true, pitch);
    SetFocalPoint();
}

void GameCamera::MoveCameraInstant() {
    TakePlayerAsTarget();
    // Covers a call that arrives before Awake; once the rest pose is recorded this does nothing.
    SetOriginalPosition();
    SetDesired();
    Ostra::Transform& own = transform();
    if (!lockXLocAxis || !lockYLocAxis || !lockZLocAxis) own.SetPosition(desiredPosition);
    const float pitch = lockXRotAxis ? SignedAngle(own.eulerAngles().x) : desiredPitch;
    ApplySpin(false, pitch);
    // Worked out again after the camera has moved and turned, since the into-screen displacement
    // goes through PositionRelativeToCamera.
    SetDesiredFOV();
    if (!lockFOV) SetLens(desiredFOV);
    SetFocalPoint();
}

} // namespace Kel
