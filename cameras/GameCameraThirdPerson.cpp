/*
 * Orbits a camera around a target, placed by a spin angle, a pitch angle and a distance. Input,
 * the target's movement and limits change the target angles; the actual angles then follow them
 * with smoothing, and the position and rotation are built from the actual ones. LateUpdate runs
 * these steps in a fixed order, since later steps read what earlier ones wrote. A look-at override
 * or an automatic move can take over the actual angles for a while. The Snap methods skip the
 * smoothing by setting both sets of angles, and SnapAngle also clears the remaining motion state.
 */
#include "cameras/GameCameraThirdPerson.h"

#include "cameras/MainCamera.h"
#include "characters/Player.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "interaction/PlayerInput.h"
#include "platform/Camera.h"
#include "platform/Mathf.h"
#include "platform/Quaternion.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "runtime/StateHandler.h"

#include <algorithm>
#include <cmath>

namespace Kel {

namespace {

constexpr float castRadius = 0.2f;

// Into (-180, 180].
float Wrap180(float angle) {
    // fmod keeps the sign, so the angle is within one turn of zero here and a single correction is
    // enough: 540 becomes 180, -190 becomes 170 and -180 becomes 180.
    angle = std::fmod(angle, 360.0f);
    if (angle > 180.0f) angle -= 360.0f;
    if (angle <= -180.0f) angle += 360.0f;
    return angle;
}

// How near a value is to the limit it heads for, as a share: positive towards the upper limit,
// negative towards the lower; 0 where a limit sits on the centre.
float ShareOfLimit(float value, float lower, float upper) {
    if (value > 0.0f) return upper != 0.0f ? value / upper : 0.0f;
    // A value of -30 with a lower limit of -40 gives -0.75.
    return lower != 0.0f ? -value / lower : 0.0f;
}

} // namespace

// edgeCurve climbs slowly and then steeply, so ClampAngles hardly narrows the pitch range until
// the spin is close to its limit. heightOffsetCurve runs from -1 to 1 because its sign selects the
// bottom or top region, while lookAtCurve yields a weight from 0 to 1.
GameCameraThirdPerson::GameCameraThirdPerson()
    : edgeCurve({{0.0f, 0.0f, 0.0f, 0.0f},
                 {0.2f, 0.003f, 0.0f, 0.0f},
                 {0.715f, 0.263f, 1.0f, 1.0f},
                 {0.9363f, 0.648f, 2.5f, 2.5f},
                 {1.0f, 1.0f, 11.0f, 0.0f}}),
      heightOffsetCurve({{-1.0f, -1.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}),
      lookAtCurve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}}) {}

// The handlers capture this, so they are registered with it as owner and OnDisable can remove them
// by that owner.
void GameCameraThirdPerson::OnEnable() {
    EventManager::OnSetPlayer.Add([this](Player* newPlayer) { OnSetPlayer(newPlayer); }, this);
    EventManager::OnSwitchCamera.Add(
        [this](_Camera* from, _Camera* to, float time) { OnSwitchCamera(from, to, time); }, this);
    EventManager::OnOccupyPlayerStart.Add(
        [this](Player* occupier, PlayerStart* start) { OnOccupyPlayerStart(occupier, start); }, this);
    _Camera::OnEnable();
}

void GameCameraThirdPerson::OnDisable() {
    EventManager::OnSetPlayer.RemoveOwner(this);
    EventManager::OnSwitchCamera.RemoveOwner(this);
    EventManager::OnOccupyPlayerStart.RemoveOwner(this);
    _Camera::OnDisable();
}

void GameCameraThirdPerson::Start() {
    _Camera::Start();
    // Zero means the field of view has not been recorded; a value set beforehand is kept as the
    // base for the zoom.
    if (originalFOV == 0.0f) {
        Ostra::Camera* camera = FindCamera();
        if (camera == nullptr) {
            KelDebug::LogWarning("Camera '" + name() + "' has no camera component!", this);
        } else {
            if (&camera->sceneObject() == &sceneObject() &&
                !Ostra::Mathf::Approximately(horizontalOffset, 0.0f))
                KelDebug::LogWarning(
                    "Camera '" + name() +
                        "' shares a SceneObject with its Camera component - the Camera component "
                        "should be a child of the Third-person Camera object",
                    this);
            originalFOV = camera->fieldOfView();
        }
    }
    // The player may have been set before this camera began to listen, so the handler is called by
    // hand.
    if (Player* active = KickStarter::player()) OnSetPlayer(active);
}

void GameCameraThirdPerson::OnSetPlayer(Player* newPlayer) {
    player = newPlayer;
    // The target changes first, because the initial direction may be taken from the target's own
    // spin.
    if (targetIsPlayer && newPlayer != nullptr) SwitchTarget(&newPlayer->transform());
    SetInitialDirection();
}

void GameCameraThirdPerson::OnSwitchCamera(_Camera*, _Camera* toCamera, float) {
    if (toCamera == this && initialOnSwitch) SetInitialDirection();
}

// The snap records the target's new place as lastTargetPoint, so a jump to a start point is not
// read as a burst of speed.
void GameCameraThirdPerson::OnOccupyPlayerStart(Player*, PlayerStart*) {
    SnapAngle();
}

// The override's weight comes first, since it scales the input down. Velocity must be known before
// the target's influence and the distance use it, and the angles must be final before the
// position, which the rotation in turn looks from. CalculateDistance precedes
// CalculatePitchInfluence, so a change of normalDistance reaches actualDistance one frame later.
void GameCameraThirdPerson::LateUpdate() {
    lookAtInfluence = GetOverrideInfluence();
    Ostra::Vector2 input;
    if (CanAcceptInput()) {
        UpdateZoom();
        input = FrameInput() * (1.0f - lookAtInfluence);
    }
    AddOverrideInfluence(lookAtInfluence);
    CalculateTargetVelocity();
    AddTargetInfluence(input);
    CalculateDistance();
    AddInputInfluence(input);
    CalculatePitchInfluence(false);
    UpdateActualAngles();
    UpdatePosition();
    UpdateRotation(lookAtInfluence);
}

// Queries

Ostra::Vector3 GameCameraThirdPerson::TargetPoint() const {
    const Ostra::Transform* followed = target.Get();
    return followed != nullptr ? followed->position() : Ostra::Vector3();
}

Ostra::Vector3 GameCameraThirdPerson::FocalPosition() const {
    return TargetPoint() + Ostra::Vector3::up() * (pivotHeightOffset + heightOffset);
}

// The frame's length in steps of 0.02 seconds: a frame of 0.04 seconds gives 2.
float GameCameraThirdPerson::DeltaTime() {
    return Ostra::Time::deltaTime() / 0.02f;
}

float GameCameraThirdPerson::TargetSpin() const {
    const Ostra::Transform* followed = target.Get();
    return followed != nullptr ? GetSpinAngle(followed->forward(), followed->right()) : 0.0f;
}

float GameCameraThirdPerson::GetSpinAngle(Ostra::Vector3 direction, Ostra::Vector3 right) const {
    float angle = Ostra::Vector3::Angle({direction.x, 0.0f, direction.z}, Ostra::Vector3::forward());
    // Angle is unsigned, so the right vector tells the two sides apart. Facing +x, right points to
    // -z and the spin is 90; facing -x, right points to +z and 360 - 90 = 270 wraps to -90.
    if (right.z > 0.0f) angle = 360.0f - angle;
    angle = Wrap180(angle);
    if (!doLimitSpin) return angle;
    const Ostra::Vector2 limits = OffsetSpinLimits();
    // Limits may reach past 180 degrees, so the same direction is tried one turn away. With limits
    // of 170 and 250, an angle of -150 is returned as 210 instead of being clamped to 170.
    for (const float candidate : {angle + 360.0f, angle - 360.0f})
        if (candidate > limits.x && candidate < limits.y) return candidate;
    // The limits are put in order because std::clamp needs its lower bound first.
    return std::clamp(angle, std::min(limits.x, limits.y), std::max(limits.x, limits.y));
}

// Level is 0, straight down 90 and straight up -90, before the clamp to the pitch limits. minPitch
// must not exceed maxPitch.
float GameCameraThirdPerson::GetPitchAngle(Ostra::Vector3 direction) const {
    const float pitch = Wrap180(Ostra::Vector3::Angle(direction, Ostra::Vector3::up()) - 90.0f);
    return std::clamp(pitch, minPitch, maxPitch);
}

float GameCameraThirdPerson::GetPitchAngle(const Ostra::Transform& from) const {
    // The level direction is built from the right vector, which stays usable when forward points
    // straight up or down. The sign flips it for an upside-down transform, so that level still
    // points ahead.
    const float s = Ostra::Mathf::Sign(from.up().y);
    const Ostra::Vector3 right = from.right();
    const Ostra::Vector3 level =
        Ostra::Vector3::Cross({right.x * s, 0.0f, right.z * s}, Ostra::Vector3::up()).normalized();
    const Ostra::Vector3 forward = from.forward();
    // Angle has no sign, so forward.y supplies it: a view tilted 30 degrees down has a negative
    // forward.y and yields 30.
    const float pitch = -Ostra::Vector3::Angle(level, forward) * Ostra::Mathf::Sign(forward.y);
    return std::clamp(pitch, minPitch, maxPitch);
}

Ostra::Vector2 GameCameraThirdPerson::GenerateTargetAngles(const Ostra::Transform& from) {
    return {GetSpinAngle(from.forward(), from.right()), GetPitchAngle(from)};
}

// Rounds off the corners of the allowed range: the closer the spin is to a limit, the narrower the
// band of pitch. Without a spin limit or with no curvature, only the pitch is clamped.
void GameCameraThirdPerson::ClampAngles(float& pitch, float& spin) const {
    pitch = std::clamp(pitch, minPitch, maxPitch);
    if (!doLimitSpin || edgeCurvature <= 0.0f) return;
    const float lo = minSpin + spinLimitOffset;
    const float hi = maxSpin + spinLimitOffset;
    const float middle = (lo + hi) / 2.0f;
    // With limits of -60 and 60 and a curvature of 0.5, the inner edges are -30 and 30. A spin of
    // 45 then gives t = (30 - 45) / (30 - 60) = 0.5, and one of 60 gives 1. The tests against lo
    // and hi avoid a division by zero.
    const float innerLo = Ostra::Mathf::Lerp(lo, middle, edgeCurvature);
    const float innerHi = Ostra::Mathf::Lerp(hi, middle, edgeCurvature);
    float t = 0.0f;
    bool above = false;
    if (spin < innerLo && innerLo != lo) {
        t = (innerLo - spin) / (innerLo - lo);
    } else if (spin > innerHi && innerHi != hi) {
        t = (innerHi - spin) / (innerHi - hi);
        above = true;
    }
    if (t <= 0.0f) return;
    const float e = edgeCurve.Evaluate(t);
    const float middlePitch = (minPitch + maxPitch) / 2.0f;
    const float low = Ostra::Mathf::Lerp(minPitch, middlePitch, e);
    const float high = Ostra::Mathf::Lerp(maxPitch, middlePitch, e);
    // At t = 1 the band closes on the middle pitch. For a pitch range of -20 to 60, a pitch of 60
    // at a spin of 60 becomes 20, and the 40 degrees removed are also taken off the spin, which
    // moves back towards the middle.
    const float limited = std::clamp(pitch, low, high);
    const float moved = std::fabs(limited - pitch);
    pitch = limited;
    spin += above ? -moved : moved;
}

// The frame's steps

bool GameCameraThirdPerson::CanAcceptInput() const {
    MainCamera* mainCamera = KickStarter::mainCamera();
    return mainCamera == nullptr || mainCamera->attachedCamera() == this;
}

bool GameCameraThirdPerson::InputAllowed() const {
    StateHandler* handler = KickStarter::stateHandler();
    // Without a state handler, input is refused. The cursor rule applies on top of the game state,
    // so both must allow it.
    if (handler == nullptr) return false;
    const GameState state = handler->gameState();
    const bool stateAllows = state == GameState::Normal ||
                             (state == GameState::Cutscene && allowCutsceneControl) ||
                             (state == GameState::DialogOptions && allowConversationControl);
    if (!stateAllows) return false;
    const PlayerInput* input = KickStarter::playerInput();
    return !requireLockedCursor || (input != nullptr && input->IsCursorLocked());
}

Ostra::Vector2 GameCameraThirdPerson::FrameInput() {
    PlayerInput* input = KickStarter::playerInput();
    if (!InputAllowed() || input == nullptr) return {};
    Ostra::Vector2 raw;
    if (isDragControlled) {
        // A locked cursor does not move on screen, so the drag is read as free aim.
        if (input->GetDragState() == DragState::_Camera)
            raw = input->IsCursorLocked() ? input->GetFreeAim() : input->GetDragVector() / 500.0f;
    } else {
        raw = {input->InputGetAxis(spinAxis), input->InputGetAxis(pitchAxis)};
    }
    const float steps = DeltaTime();
    for (int axis = 0; axis < 2; ++axis) {
        // maxInput is a limit per 0.02-second step: a limit of 5 becomes 10 in a frame of 0.04
        // seconds. Only the cap grows with the frame, not the input itself.
        const float limit = maxInput[axis] * steps;
        float value = std::clamp(raw[axis], -limit, limit);
        if (inputSmoothing[axis] > 0.0f)
            value = Ostra::Mathf::Lerp(lastFrameInput[axis], value, steps * inputSmoothing[axis]);
        raw[axis] = value;
    }
    // Stored before inputInfluence is applied, so next frame's smoothing compares values on the
    // same scale.
    lastFrameInput = raw;
    return Ostra::Vector2::Scale(raw, inputInfluence);
}

void GameCameraThirdPerson::UpdateZoom() {
    PlayerInput* input = KickStarter::playerInput();
    if (zoomMethod == ZoomMethod::None || input == nullptr || !InputAllowed()) return;
    if (zoomMethod == ZoomMethod::ButtonControlsFOV) {
        Ostra::Camera* camera = FindCamera();
        if (camera == nullptr) return;
        // zoomLimit is a share of the original angle here: 60 degrees with a limit of 0.5 narrows
        // to 30 while the button is held. zoomAmount is not touched, so the distance stays as it
        // was.
        const float wanted = input->InputGetButton(zoomAxis) ? originalFOV * zoomLimit : originalFOV;
        camera->SetFieldOfView(zoomLerp.Update(camera->fieldOfView(), wanted, zoomSpeed));
        return;
    }
    // An amount of 1 is the full distance and zoomLimit the closest; positive axis input moves in.
    // CalculateDistance multiplies by the result.
    zoomAmount = std::clamp(zoomAmount - input->InputGetAxis(zoomAxis) * zoomSpeed * Ostra::Time::deltaTime(),
                            zoomLimit, 1.0f);
}

// The sign of the stored times gives the direction. Positive times count down while the override
// fades in: 0.5 left of 2 seconds evaluates the curve at 0.75. Negative times count up to 0 while
// it fades out: -0.5 of -2 evaluates it at 0.25. A total of 0 means no fade is running.
float GameCameraThirdPerson::GetOverrideInfluence() {
    if (lookAtTransitionTotalTime == 0.0f) return lookAtOverride ? 1.0f : 0.0f;
    const float dt = Ostra::Time::deltaTime();
    if (lookAtTransitionTime > 0.0f) {
        lookAtTransitionTime -= dt;
        if (lookAtTransitionTime <= 0.0f) {
            lookAtTransitionTime = lookAtTransitionTotalTime = 0.0f;
            return lookAtCurve.Evaluate(1.0f);
        }
        return lookAtCurve.Evaluate(1.0f - lookAtTransitionTime / lookAtTransitionTotalTime);
    }
    lookAtTransitionTime += dt;
    if (lookAtTransitionTime >= 0.0f) {
        lookAtTransitionTime = lookAtTransitionTotalTime = 0.0f;
        // The override is held until the fade-out ends, because AddOverrideInfluence needs its
        // position to blend from.
        lookAtOverride = nullptr;
        return lookAtCurve.Evaluate(0.0f);
    }
    return lookAtCurve.Evaluate(lookAtTransitionTime / lookAtTransitionTotalTime);
}

void GameCameraThirdPerson::AddOverrideInfluence(float weight) {
    const Ostra::Transform* lookAt = lookAtOverride.Get();
    if (lookAt == nullptr) return;
    const Ostra::Vector3 d = lookAt->position() - transform().position();
    // These values last through the frame unless an automatic move is running, because
    // UpdateActualAngles otherwise returns early while an override is set. The cross product gives
    // a right vector for the line of sight, of which GetSpinAngle uses only the sign of z.
    actualSpinAngle = (1.0f - weight) * targetSpinAngle +
                      weight * GetSpinAngle(d, Ostra::Vector3::Cross(d, Ostra::Vector3::down()));
    actualPitchAngle = (1.0f - weight) * targetPitchAngle + weight * GetPitchAngle(d);
}

void GameCameraThirdPerson::CalculateTargetVelocity() {
    const Ostra::Transform* followed = target.Get();
    // With no time passed there is nothing to divide by, and lastTargetPoint is kept so that the
    // movement counts in the next timed frame.
    if (followed == nullptr || Ostra::Time::deltaTime() <= 0.0f) return;
    const Ostra::Vector3 point = followed->position();
    // The result is units per second times 0.0004, the scale the constants in the other methods
    // are matched to: 2 units per second gives 0.0008.
    const Ostra::Vector3 raw = (point - lastTargetPoint) / DeltaTime() / 50.0f;
    lastTargetPoint = point;
    targetVelocity = targetVelocityLerp.Update(targetVelocity, raw, targetSpinAcceleration);
}

void GameCameraThirdPerson::AddTargetInfluence(Ostra::Vector2 input) {
    StateHandler* handler = KickStarter::stateHandler();
    if (handler == nullptr || handler->IsInCutscene() || lookAtOverride) return;
    const float dt = Ostra::Time::deltaTime();
    if (!Ostra::Mathf::Approximately(input.x, 0.0f)) {
        // Spin input restarts the delay, and until it has run out neither the spin nor the pitch
        // is drawn by the target.
        targetSpinTimer = targetSpinDelay;
        return;
    }
    if (targetSpinTimer > 0.0f) {
        targetSpinTimer -= dt;
        return;
    }
    if (targetMovementInfluencesSpin && dt > 0.0f) {
        // Only movement across the view turns the camera; a target walking straight towards or
        // away from it adds nothing. For a positive influence, movement to the right raises the
        // spin and so turns the view that way.
        const Ostra::Vector3 right = transform().right();
        targetSpinAngle +=
            (right.x * targetVelocity.x + right.z * targetVelocity.z) * targetSpinInfluence * 20.0f / dt;
    }
    if (targetMovementInfluencesPitch)
        targetPitchAngle =
            Ostra::Mathf::Lerp(targetPitchAngle, targetPitchRestAngle, targetPitchInfluence * dt);
}

void GameCameraThirdPerson::CalculateDistance() {
    // Full influence is reached just under 4 units per second: at 4 the velocity is 0.0016, its
    // square 0.00000256, and the share is clamped to 1.
    const float speed = std::clamp(targetVelocity.sqrMagnitude() / 0.0000024f, 0.0f, 1.0f);
    distanceInfluence = distanceInfluenceLerp.Update(distanceInfluence, speed, distanceInfluenceAcceleration);
    // The zoom scales only the slow share. A normal distance of 5, a zoom of 1, a fast factor of
    // 1.5 and an influence of 0.5 give 2.5 + 3.75 = 6.25.
    const float wanted = fastDistanceFactor <= 0.0f
                             ? normalDistance * zoomAmount
                             : (1.0f - distanceInfluence) * normalDistance * zoomAmount +
                                   distanceInfluence * normalDistance * fastDistanceFactor;
    actualDistance = distanceLerp.Update(actualDistance, wanted, distanceAcceleration);
    // Taken before UpdatePosition can shorten the distance for a collision.
    if (focalPointIsTarget) focalDistance = actualDistance;
}

void GameCameraThirdPerson::AddInputInfluence(Ostra::Vector2 input) {
    if (doLimitSpin) {
        // Input towards a spin limit fades out over the last tenth of the way, as the pitch's does.
        const float share = ShareOfLimit(targetSpinAngle - spinLimitOffset, minSpin, maxSpin);
        // At 57 of 60 degrees the share is 0.95, so half of the input remains. Input away from the
        // limit is not reduced, so the view leaves the edge at full speed.
        if (share * input.x > 0.0f && std::fabs(share) > 0.9f)
            input.x = Ostra::Mathf::Lerp(input.x, 0.0f, (std::fabs(share) - 0.9f) * 10.0f);
        const Ostra::Vector2 limits = OffsetSpinLimits();
        targetSpinAngle =
            std::clamp(targetSpinAngle + input.x, std::min(limits.x, limits.y), std::max(limits.x, limits.y));
    } else {
        // An unlimited spin is not wrapped here, so it can grow past 180 and the smoothing follows
        // it without a jump.
        targetSpinAngle += input.x;
    }
    const float share = ShareOfLimit(targetPitchAngle, minPitch, maxPitch);
    // Positive input lowers the pitch, so it heads for a limit when its sign is opposite to the
    // share's, the reverse of the spin test.
    if (share * input.y < 0.0f && std::fabs(share) > 0.9f)
        input.y = Ostra::Mathf::Lerp(input.y, 0.0f, (std::fabs(share) - 0.9f) * 10.0f);
    targetPitchAngle -= input.y;
    ClampAngles(targetPitchAngle, targetSpinAngle);
}

void GameCameraThirdPerson::CalculatePitchInfluence(bool isInstant) {
    float height = midRegion.HeightOffset();
    float distance = midRegion.Distance();
    // Equal pitch limits would divide by zero below; the middle region is used alone in that case.
    if (!Ostra::Mathf::Approximately(minPitch, maxPitch)) {
        // maxPitch maps to 1, the middle to 0 and minPitch to -1. For a range of -20 to 60, a
        // pitch of 40 passes (20 / -80 + 0.5) * 2 = 0.5 to the curve, and the result blends from
        // the middle region towards the top one.
        const float a =
            heightOffsetCurve.Evaluate(((maxPitch - targetPitchAngle) / (minPitch - maxPitch) + 0.5f) * 2.0f);
        const RegionInfluence& towards = a > 0.0f ? topRegion : bottomRegion;
        height = Ostra::Mathf::Lerp(midRegion.HeightOffset(), towards.HeightOffset(), std::fabs(a));
        distance = Ostra::Mathf::Lerp(midRegion.Distance(), towards.Distance(), std::fabs(a));
    }
    // SnapAngle needs the final values at once, because it copies normalDistance straight
    // afterwards.
    if (isInstant) {
        pivotHeightOffset = height;
        normalDistance = distance;
        return;
    }
    const float t = Ostra::Time::deltaTime() * 10.0f;
    pivotHeightOffset = Ostra::Mathf::Lerp(pivotHeightOffset, height, t);
    normalDistance = Ostra::Mathf::Lerp(normalDistance, distance, t);
}

void GameCameraThirdPerson::UpdateActualAngles() {
    if (autoMoveSpeed > 0.0f) {
        // Brings the goal within half a turn of the current spin, so the move takes the short way:
        // from 350 to 10 it aims at 370 and turns 20 degrees, not 340.
        while (autoMoveTargetAngles.x > actualSpinAngle + 180.0f)
            autoMoveTargetAngles.x -= 360.0f;
        while (autoMoveTargetAngles.x < actualSpinAngle - 180.0f)
            autoMoveTargetAngles.x += 360.0f;
        actualSpinAngle = autoMoveSpinLerp.Update(actualSpinAngle, autoMoveTargetAngles.x, autoMoveSpeed);
        actualPitchAngle = autoMovePitchLerp.Update(actualPitchAngle, autoMoveTargetAngles.y, autoMoveSpeed);
        // The target angles follow the move, which discards input made meanwhile and lets normal
        // control carry on from where the move ends.
        targetSpinAngle = actualSpinAngle;
        targetPitchAngle = actualPitchAngle;
        if (Ostra::Mathf::Approximately(actualSpinAngle, autoMoveTargetAngles.x) &&
            Ostra::Mathf::Approximately(actualPitchAngle, autoMoveTargetAngles.y)) {
            autoMoveSpeed = 0.0f;
            spinLerp.Reset();
            pitchLerp.Reset();
        }
        return;
    }
    // AddOverrideInfluence has already set the actual angles for this frame.
    if (lookAtOverride) return;
    actualSpinAngle = spinAcceleration > 0.0f
                          ? spinLerp.Update(actualSpinAngle, targetSpinAngle, spinAcceleration)
                          : targetSpinAngle;
    if (doLimitSpin) {
        const Ostra::Vector2 limits = OffsetSpinLimits();
        actualSpinAngle =
            std::clamp(actualSpinAngle, std::min(limits.x, limits.y), std::max(limits.x, limits.y));
    }
    // A falling target tilts the view down and a rising one tilts it up. A fall of 1 unit per
    // second has a velocity of -0.0004, so the influence heads for 8 degrees.
    // heightChangeInfluenceLimit must not be negative, or the clamp's bounds would be reversed.
    heightChangeInfluence = std::clamp(Ostra::Mathf::Lerp(heightChangeInfluence, targetVelocity.y * -20000.0f,
                                                          Ostra::Time::deltaTime() * 5.0f),
                                       -heightChangeInfluenceLimit, heightChangeInfluenceLimit);
    const float pitch = targetPitchAngle + heightChangeInfluence;
    actualPitchAngle =
        pitchAcceleration > 0.0f ? pitchLerp.Update(actualPitchAngle, pitch, pitchAcceleration) : pitch;
    // The height influence was added after the target pitch had been limited, so the sum has to be
    // limited again.
    ClampAngles(actualPitchAngle, actualSpinAngle);
}

float GameCameraThirdPerson::SurfaceDistance(const Ostra::RaycastHit& hit) {
    // The cast reports how far the sphere's centre went; the gap is kept from the surface.
    return hit.distance + castRadius;
}

void GameCameraThirdPerson::CalculateCollisionInfluence(Ostra::Vector3 forward) {
    Ostra::RaycastHit hit;
    if (Ostra::Physics::SphereCast(FocalPosition(), castRadius, -forward, hit, maxRaycastDistance,
                                   collisionLayerMask)) {
        collisionHit = hit;
        // A wall can only bring the camera closer, never push it out. With a surface at 2.2 and a
        // separator of 0.1 the distance becomes at most 2.1, though minimumDistance wins over a
        // nearer wall. The smoothing in CalculateDistance starts from the shortened value next
        // frame, so the camera eases back out.
        actualDistance =
            std::min(actualDistance, std::max(SurfaceDistance(hit) - wallSeparator, minimumDistance));
        return;
    }
    if (targetIsPlayer)
        if (Player* shown = player.Get()) shown->Show();
}

void GameCameraThirdPerson::UpdatePosition() {
    const Ostra::Quaternion rotation = Ostra::Quaternion::Euler(actualPitchAngle, actualSpinAngle, 0.0f);
    const Ostra::Vector3 forward = rotation * Ostra::Vector3::forward();
    // This may shorten actualDistance, so it has to run before the position is set from it.
    if (detectCollisions) CalculateCollisionInfluence(forward);
    const Ostra::Vector3 focal = FocalPosition();
    transform().SetPosition(focal - forward * actualDistance);

    if (Ostra::Mathf::Approximately(horizontalOffset, 0.0f)) return;
    Ostra::Camera* camera = FindCamera();
    // The sideways offset belongs to a child object. On a shared object it would move the orbiting
    // transform itself, so it is skipped.
    if (camera == nullptr || &camera->sceneObject() == &sceneObject()) return;
    Ostra::Transform& view = camera->transform();
    if (detectCollisions) {
        // The first cast covered only the line straight behind the focal point. This one runs from
        // there to the offset view, which may reach a wall at the side.
        const Ostra::Vector3 aim =
            transform().position() + (rotation * Ostra::Vector3::right()) * horizontalOffset - focal;
        Ostra::RaycastHit hit;
        if (Ostra::Physics::SphereCast(focal, castRadius, aim, hit, aim.magnitude(), collisionLayerMask)) {
            view.SetPosition(focal + aim.normalized() *
                                         std::max(SurfaceDistance(hit) - wallSeparator, minimumDistance));
            return;
        }
    }
    view.SetLocalPosition({horizontalOffset, 0.0f, 0.0f});
}

void GameCameraThirdPerson::UpdateRotation(float weight) {
    Ostra::Transform& own = transform();
    const Ostra::Vector3 focal = FocalPosition();
    // A negative distance puts the camera in front of the focal point. It then looks at the mirror
    // image of that point, so with the focal point at z = 0 and the camera at z = 1 it faces z =
    // 2.
    if (normalDistance < 0.0f)
        own.LookAt(own.position() * 2.0f - focal);
    else if (target)
        own.LookAt(focal);
    if (const Ostra::Transform* lookAt = lookAtOverride.Get()) {
        const Ostra::Vector3 towards = (lookAt->position() - own.position()).normalized();
        const Ostra::Vector3 forward = towards * weight + own.forward() * (1.0f - weight);
        // Opposite directions of equal weight cancel to zero, which gives no direction to face, so
        // the rotation is kept.
        if (forward.sqrMagnitude() > 0.0f) own.SetForward(forward);
    }
}

// Control

void GameCameraThirdPerson::SetTarget(Ostra::Transform* newTarget) {
    SwitchTarget(newTarget);
}

void GameCameraThirdPerson::SetLookAtOverride(Ostra::Transform* lookAt, float transitionTime) {
    if (lookAt == nullptr) {
        KelDebug::LogWarning("No LookAt transform set!", this);
        return;
    }
    // Setting the same override again is ignored, so repeated calls do not restart the fade.
    if (lookAtOverride.Get() == lookAt) return;
    lookAtOverride = lookAt;
    lookAtInfluence = 0.0f;
    lookAtTransitionTime = lookAtTransitionTotalTime = transitionTime > 0.0f ? transitionTime : 0.0f;
}

void GameCameraThirdPerson::ClearLookAtOverride(float transitionTime) {
    if (!lookAtOverride) return;
    // Control resumes from the angles now shown, not from those held before the override.
    targetSpinAngle = actualSpinAngle;
    targetPitchAngle = actualPitchAngle;
    lookAtInfluence = 0.0f;
    if (transitionTime > 0.0f) {
        // Negative times mark a fade-out for GetOverrideInfluence, which drops the override once
        // they reach 0.
        lookAtTransitionTime = lookAtTransitionTotalTime = -transitionTime;
        return;
    }
    ClearLookAtAtOnce();
    UpdateRotation(0.0f);
}

void GameCameraThirdPerson::ClearLookAtAtOnce() {
    lookAtOverride = nullptr;
    lookAtInfluence = 0.0f;
    lookAtTransitionTime = lookAtTransitionTotalTime = 0.0f;
}

void GameCameraThirdPerson::BeginAutoMove(float speed, Ostra::Vector2 targetAngles, bool relativeToTarget) {
    if (speed <= 0.0f) {
        SnapToRotation(targetAngles.x, targetAngles.y, relativeToTarget);
        return;
    }
    // A speed above 0 is also the flag that makes UpdateActualAngles run the move. Only the spin
    // can be relative: 180 with relativeToTarget ends up facing the front of the target.
    autoMoveSpeed = speed;
    autoMoveTargetAngles = targetAngles;
    if (relativeToTarget && target) autoMoveTargetAngles.x += TargetSpin();
    autoMoveSpinLerp.Reset();
    autoMovePitchLerp.Reset();
}

// Sets the angles only. Distance, velocity and smoothing keep their state, so callers that want a
// full reset follow with SnapAngle.
void GameCameraThirdPerson::SnapToRotation(float spin, float pitch, bool spinIsRelativeToTarget) {
    ClearLookAtAtOnce();
    if (spinIsRelativeToTarget) spin += TargetSpin();
    ClampAngles(pitch, spin);
    actualSpinAngle = targetSpinAngle = spin;
    actualPitchAngle = targetPitchAngle = pitch;
    autoMoveSpeed = 0.0f;
}

void GameCameraThirdPerson::SnapToDirection(Ostra::Vector3 forward, Ostra::Vector3 right) {
    SnapToRotation(GetSpinAngle(forward, right), GetPitchAngle(forward));
    SnapAngle();
}

void GameCameraThirdPerson::SnapBehindTarget(float newDistance) {
    if (target) targetSpinAngle = TargetSpin();
    targetPitchAngle = 0.0f;
    SnapAngle();
    // SnapAngle has just set actualDistance, so the shorter start has to be applied after it. It
    // can only bring the camera closer, and 0 leaves the distance alone.
    if (newDistance > 0.0f && actualDistance > newDistance) actualDistance = newDistance;
}

void GameCameraThirdPerson::SnapToCurrentCamera(bool fromRelativePosition) {
    ClearLookAtAtOnce();
    MainCamera* mainCamera = KickStarter::mainCamera();
    if (mainCamera == nullptr) return;
    const Ostra::Transform& view = mainCamera->transform();
    // The line from the main camera to the focal point keeps this camera on the same side of the
    // target, whichever way the main camera faces. The pitch comes from the main camera's rotation
    // in both cases.
    const Ostra::Vector3 forward = fromRelativePosition ? FocalPosition() - view.position() : view.forward();
    targetSpinAngle = GetSpinAngle(forward, view.right());
    targetPitchAngle = GetPitchAngle(view);
    SnapAngle();
}

void GameCameraThirdPerson::SnapToCurrentCameraSpin(float pitch) {
    if (MainCamera* mainCamera = KickStarter::mainCamera()) {
        const Ostra::Transform& view = mainCamera->transform();
        targetSpinAngle = GetSpinAngle(view.forward(), view.right());
    }
    targetPitchAngle = pitch;
    SnapAngle();
}

void GameCameraThirdPerson::SnapToOwnCameraAngle() {
    const Ostra::Vector2 angles = GenerateTargetAngles(transform());
    targetSpinAngle = angles.x;
    targetPitchAngle = angles.y;
    SnapAngle();
}

// Makes the state match the target angles with no motion left over. CalculatePitchInfluence must
// run after the target pitch is set and before actualDistance is copied from normalDistance.
// Taking lastTargetPoint afresh stops the next frame from measuring a jump as speed.
void GameCameraThirdPerson::SnapAngle() {
    autoMoveSpeed = 0.0f;
    actualSpinAngle = targetSpinAngle;
    actualPitchAngle = targetPitchAngle;
    spinLerp.Reset();
    pitchLerp.Reset();
    CalculatePitchInfluence(true);
    distanceInfluence = 0.0f;
    distanceLerp.Reset();
    distanceInfluenceLerp.Reset();
    actualDistance = normalDistance;
    targetVelocity = Ostra::Vector3::zero();
    targetVelocityLerp = LerpUtils::Vector3Lerp();
    lastTargetPoint = TargetPoint();
    heightChangeInfluence = 0.0f;
}

void GameCameraThirdPerson::SetInitialDirection() {
    switch (initialDirection) {
    case InitialDirection::BehindTarget:
        SnapBehindTarget(0.0f);
        break;
    case InitialDirection::PreviousCameraSpin:
        SnapToCurrentCameraSpin(0.0f);
        break;
    case InitialDirection::PreviousCameraDirection:
        SnapToCurrentCamera(false);
        break;
    case InitialDirection::PreviousCameraRelativePosition:
        SnapToCurrentCamera(true);
        break;
    case InitialDirection::SetAngles:
        SnapToRotation(intialDirectionAngles.x, intialDirectionAngles.y);
        // SnapToRotation leaves the distance and velocity as they were, so SnapAngle resets them.
        SnapAngle();
        break;
    case InitialDirection::None:
        SnapAngle();
        break;
    }
}

Ostra::Transform* GameCameraThirdPerson::LookAtOverride() const {
    return lookAtOverride.Get();
}

} // namespace Kel
