/*
 * Turns a character's state, move direction and look direction into movement and rotation.
 * SpeedUpdate eases moveSpeed according to the state, MoveUpdate builds newVel from it and moves
 * the transform or controller, and RigidbodyUpdate applies the same newVel when a physics body
 * does the moving. Turning runs beside this: Turn works out newRotation from lookDirection, and
 * DoTurn applies it either in the frame or in the physics step. The speed therefore has to be
 * updated before the move, and newVel before the physics step.
 */
#include "characters/Char.h"

#include "characters/AnimEngine.h"
#include "characters/CharacterAnimation2DTrack.h"
#include "characters/FollowSortingMap.h"
#include "core/EventManager.h"
#include "core/KelDebug.h"
#include "core/KickStarter.h"
#include "core/SceneSettings.h"
#include "interaction/PlayerInput.h"
#include "platform/CharacterController.h"
#include "platform/Mathf.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Renderer.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kel {

namespace {

// Scales movement up and down the screen; 1, which changes nothing, without scene settings.
float VerticalReduction() {
    SceneSettings* scene = KickStarter::sceneSettings();
    return scene != nullptr ? scene->GetVerticalReductionFactor() : 1.0f;
}

} // namespace

// Speed

float Char::GetTargetSpeed() const {
    // With the animator on the root the result is the plain speed scale. Otherwise it is a
    // multiple of walking speed, because MoveUpdate multiplies by walkSpeedScale: scales of 2 and
    // 6 give 3 for running, and 3 * 2 is 6 again.
    if (animatorIsOnRoot && _animator) return isRunning ? runSpeedScale : walkSpeedScale;
    if (AnimationControlledByAnimationShot())
        return isRunning && walkSpeedScale != 0.0f ? runSpeedScale / walkSpeedScale : 1.0f;
    // A direction shorter than one unit lowers the speed, and a zero direction gives none.
    float speed = moveDirection.magnitude();
    if (isRunning && walkSpeedScale != 0.0f) speed *= runSpeedScale / walkSpeedScale;
    return speed;
}

bool Char::AnimationControlledByAnimationShot() const {
    return activeCharacterAnimation2DShot.Get() != nullptr;
}

void Char::SpeedUpdate() {
    // While a shot moves the character the speed just follows its target, and the state is left
    // alone.
    if (AnimationControlledByAnimationShot()) {
        moveSpeed = moveSpeedLerp.Update(moveSpeed, GetTargetSpeed(), acceleration);
        return;
    }
    switch (charState) {
    case CharState::Idle:
        if (moveSpeed > 0.0f) {
            moveSpeed = 0.0f;
            // Infinity makes the first distance measured on the next approach count as getting
            // closer.
            lastDist = Ostra::Mathf::Infinity;
        }
        isExactLerping = false;
        break;
    case CharState::Custom:
    case CharState::Decelerate:
        Decelerate();
        break;
    case CharState::Move:
        lastDist = Ostra::Mathf::Infinity;
        Accelerate();
        break;
    }
}

float Char::ExactDistance() const {
    Ostra::Vector3 destination = exactDestination;
    // Outside 2D the height is ignored, so a destination above or below the feet can still be
    // reached.
    if (!SceneSettings::IsOstra2D()) destination.y = transform().position().y;
    return Ostra::Vector3::Distance(transform().position(), destination);
}

void Char::Accelerate() {
    // On the last stretch to an exact destination the speed falls with the distance left. At the
    // default rates the braking distance is 3 / 6 = 0.5 units for walking and 1.5 for running, so
    // a walker 0.25 away aims for half speed.
    if (AccurateDestination() && WillStopAtNextNode() && !isTurningBeforeWalking) {
        const float f = isRunning && walkSpeedScale != 0.0f ? runSpeedScale / walkSpeedScale : 1.0f;
        const float d = GetDeceleration();
        const float dist = ExactDistance();
        const float brake = d != 0.0f ? 3.0f * f / d : 0.0f;
        isExactLerping = false;
        if (dist < lastDist) {
            float factor = 1.0f;
            if (dist < brake) {
                factor = dist / brake;
                // Cleared before GetTargetSpeed is asked, so a runner drops to walking speed here
                // and is measured against the shorter walking distance from the next frame.
                isRunning = false;
            }
            moveSpeed = moveSpeedLerp.Update(moveSpeed, GetTargetSpeed() * factor, acceleration);
        }
        return;
    }
    moveSpeed = moveSpeedLerp.Update(moveSpeed, GetTargetSpeed(), acceleration);
}

bool Char::AccurateDestination() const {
    if (retroPathfinding || motionControl != MotionControl::Automatic) return false;
    const auto& settings = KickStarter::settingsManager();
    if (!settings || !settings->experimentalAccuracy || settings->destinationAccuracy < 1.0f) return false;
    if (IsPlayer() && settings->movementMethod == MovementMethod::StraightToCursor) return false;
    // The default value marks that no destination is set. Code that finishes or gives up an exact
    // stop has to put it back.
    return exactDestination != defaultExactDestination;
}

void Char::Decelerate() {
    // Three ways to slow down: at a constant rate for engines that turn linearly, towards the
    // exact destination, or by plain easing. The last one drops the destination, so a later stop
    // does not steer back to it.
    if (animEngine && animEngine->turningStyle == TurningStyle::Linear) {
        moveSpeed = moveSpeedLinearLerp.Update(moveSpeed, 0.0f, 3.0f * GetDeceleration());
    } else if (AccurateDestination() && !CanBeDirectControlled() && charState == CharState::Decelerate) {
        AccurateAcc(moveSpeed, true);
        return;
    } else {
        exactDestination = defaultExactDestination;
        moveSpeed = moveSpeedLerp.Update(moveSpeed, 0.0f, GetDeceleration());
    }
    if (moveSpeed <= 0.0f) {
        moveSpeed = 0.0f;
        // A custom state outlasts the stop, so whoever set it decides when it ends.
        if (charState != CharState::Custom) charState = CharState::Idle;
    }
}

void Char::AccurateAcc(float targetSpeed, bool canStop) {
    if (isTurningBeforeWalking) return;
    const float f = isRunning && walkSpeedScale != 0.0f ? runSpeedScale / walkSpeedScale : 1.0f;
    const float d = GetDeceleration();
    const float dist = ExactDistance();
    const float brake = d != 0.0f ? 3.0f * f / d : 0.0f;
    Ostra::Vector3 destination = exactDestination;
    if (!SceneSettings::IsOstra2D()) destination.y = transform().position().y;

    // With canStop, a distance of zero skips this block and finishes below. Without it the method
    // adjusts the speed and returns, and does not place the character.
    if (dist > 0.0f || !canStop) {
        // Within a quarter of the braking distance, 0.125 units for a default walk, or once the
        // distance has grown since the last frame, the position is eased straight to the
        // destination. This catches an overshoot that speed alone would not correct.
        if (canStop && (dist < brake / 4.0f || dist > lastDist)) {
            isExactLerping = true;
            transform().SetPosition(exactPositionLerp.Update(transform().position(), destination, d));
        } else {
            isExactLerping = false;
        }
        if (dist < lastDist) {
            float factor = 1.0f;
            if (dist < brake) {
                factor = dist / brake;
                isRunning = false;
            }
            moveSpeed = moveSpeedLerp.Update(moveSpeed, targetSpeed * factor, canStop ? d : acceleration);
        }
        if (canStop) {
            lastDist = dist;
            // Not normalised: its length is the distance left, so the velocity built from it
            // shrinks on the way in.
            moveDirection = destination - transform().position();
        }
        // Measured again because the easing above may have moved the character; on arrival the
        // code falls through to the final placement.
        if (!(canStop && ExactDistance() <= 0.0f)) return;
    }
    charState = CharState::Idle;
    transform().SetPosition(destination);
    isExactLerping = false;
    moveSpeed = 0.0f;
    exactDestination = defaultExactDestination;
}

float Char::GetMoveSpeed(bool reduceNonFacing) {
    // The position is being set directly then, so no walking speed is reported.
    if (isExactLerping && charState == CharState::Decelerate) return 0.0f;
    if (isReversing) return -(moveSpeed * reverseSpeedFactor);
    float facing = 1.0f;
    if (reduceNonFacing) {
        // Each call with this option takes one easing step and changes the stored factor, so the
        // call is not a plain query.
        nonFacingFactor = nonFacingFactorLerp.Update(nonFacingFactor, GetNonFacingReductionFactor(), 10.0f);
        facing = nonFacingFactor;
    }
    return moveSpeed * facing * (doWallReduction ? wallReductionFactor : 1.0f);
}

float Char::GetNonFacingReductionFactor() const {
    if (!activePath) return 1.0f;
    Ostra::Vector3 target = GetTargetPosition();
    const Ostra::Vector3 position = transform().position();
    if (SceneSettings::IsOstra2D())
        target.z = position.z;
    else
        target.y = position.y;
    // The square makes the fall steeper: 60 degrees off the path gives 0.25 and 90 degrees gives
    // 0. The sign is lost, so a target straight behind gives 1.
    const float dot = Ostra::Vector3::Dot((target - position).normalized(), TransformForward());
    return std::clamp(dot * dot, 0.0f, 1.0f);
}

void Char::WallReduction() {
    if (!doWallReduction) return;
    // Without a hit the factor eases back to 1. A wall at 0.25 with a wallDistance of 0.5 gives a
    // target of 0.5.
    float target = 1.0f;
    const Ostra::Vector3 position = transform().position();
    // An unknown layer name yields -1, which cannot be shifted by, so layer 0 is used instead.
    const int mask = 1 << std::max(0, Ostra::LayerMask::NameToLayer(wallLayer));
    if (SceneSettings::GetCameraPerspective() == CameraPerspective::TwoD) {
        const Ostra::Vector3 forward3 = TransformForward();
        // In a 2D scene the forward vector's z is the screen's y; other scenes with a 2D camera
        // use its y as it is.
        const Ostra::Vector2 forward = SceneSettings::IsOstra2D() ? Ostra::Vector2(forward3.x, forward3.z)
                                                                  : Ostra::Vector2(forward3.x, forward3.y);
        const Ostra::Vector3 origin =
            position + wallRayOrigin + Ostra::Vector3(forward.x, forward.y, 0.0f) * wallRayForward;
        const Ostra::RaycastHit2D hit =
            Ostra::Physics2D::Raycast(Ostra::Vector2(origin), forward, wallDistance, mask);
        if (hit && wallDistance > 0.0f) target = hit.distance / wallDistance;
    } else {
        Ostra::RaycastHit hit;
        const Ostra::Vector3 origin = position + wallRayOrigin + TransformForward() * wallRayForward;
        if (Ostra::Physics::Raycast(origin, TransformForward(), hit, wallDistance, mask) &&
            wallDistance > 0.0f)
            target = hit.distance / wallDistance;
    }
    wallReductionFactor = wallReductionLerp.Update(wallReductionFactor, target, 10.0f);
}

// Movement

bool Char::RigidbodyMoves() const {
    // MoveUpdate, RigidbodyUpdate and DoTurn all ask this, so the body and the transform do not
    // both move the character. Retro routes are left to the transform, which steps straight to
    // each node.
    return _rigidbody && useRigidbodyForMovement && !followSortingMap &&
           (!retroPathfinding || !IsMovingAlongPath());
}

bool Char::Rigidbody2DMoves() const {
    return _rigidbody2D && !antiGlideMode && useRigidbody2DForMovement &&
           (!retroPathfinding || !IsMovingAlongPath());
}

void Char::MoveUpdate() {
    if (animEngine && motionControl == MotionControl::Automatic) {
        const RootMotionType rootMotion = GetRootMotionType();
        // RigidbodyUpdate reads newVel later, so a stale value would keep pushing a character that
        // has stopped.
        if (Ostra::Mathf::Approximately(moveSpeed, 0.0f)) newVel = Ostra::Vector3();
        Ostra::CharacterController* controller = _characterController.Get();
        if (rootMotion == RootMotionType::ThreeD || moveSpeed <= 0.0f) {
            // A standing controller still has to fall. The simulated speed grows negative and is
            // negated here, so at -0.5 the move is half of gravity times the frame time,
            // downwards.
            if (controller != nullptr && rootMotion != RootMotionType::ThreeD && !IsGrounded() &&
                !ignoreGravity) {
                simulatedVerticalSpeed -= simulatedMass * Ostra::Time::deltaTime();
                controller->Move(Ostra::Physics::gravity() *
                                 -(simulatedVerticalSpeed * Ostra::Time::deltaTime()));
            }
        } else {
            newVel = moveDirection * (moveSpeed * walkSpeedScale * sortingMapScale);
            if (isReversing) newVel = newVel * reverseSpeedFactor;
            const bool is2D = SceneSettings::IsOstra2D(), topDown = SceneSettings::IsTopDown();
            // In 3D the character slows while it does not yet face its next node; the wall factor
            // joins in unless it is meant for the animation parameter alone.
            if (!topDown && !is2D) {
                newVel = newVel * GetNonFacingReductionFactor();
                if (doWallReduction && !wallReductionOnlyParameter) newVel = newVel * wallReductionFactor;
            } else if (is2D && !topDown) {
                newVel.z = 0.0f;
                if (newVel != Ostra::Vector3::zero()) {
                    // The share of the movement that runs up or down the screen is 1 for vertical
                    // and 0 for sideways, and the reduction applies to that share. With a
                    // reduction of 0.6 a diagonal has a share of 0.707 and keeps about 0.72 of its
                    // speed.
                    const float a = std::fabs(std::cos(Ostra::Vector3::Angle(newVel, Ostra::Vector3::up()) *
                                                       Ostra::Mathf::PI / 180.0f));
                    newVel = newVel * ((1.0f - a) + a * VerticalReduction());
                }
            } else if (newVel != Ostra::Vector3::zero()) {
                // The same blend for top-down scenes, where up the screen is the forward axis.
                const float a = std::fabs(std::cos(Ostra::Vector3::Angle(newVel, Ostra::Vector3::forward()) *
                                                   Ostra::Mathf::PI / 180.0f));
                newVel = newVel * ((1.0f - a) + a * VerticalReduction());
            }
            if (const PlayerInput* input = KickStarter::playerInput())
                newVel = newVel * input->GetDragMovementSlowDown();

            bool moves = true;
            if (rootMotion == RootMotionType::TwoD) {
                // Root motion already moves the character along the axis it faces, so the script
                // keeps the other axis alone; with a diagonal facing it adds nothing.
                if (spriteDirection == "L" || spriteDirection == "R")
                    newVel.x = 0.0f;
                else if (spriteDirection == "U" || spriteDirection == "D")
                    newVel.y = 0.0f;
                else
                    newVel = Ostra::Vector3();
            } else if (antiGlideMode) {
                const Ostra::SpriteRenderer* sprite = _spriteRenderer.Get();
                // In anti-glide mode the character moves in frames where its sprite has changed,
                // which keeps the feet from sliding between two images.
                const std::string name =
                    sprite != nullptr && sprite->sprite ? sprite->sprite->name() : std::string();
                if (sprite != nullptr && name == currentSpriteName)
                    moves = false;
                else
                    currentSpriteName = name;
            }
            if (moves && !AnimationControlledByAnimationShot()) {
                // The fixed step makes each anti-glide move equally long at a given speed,
                // whatever the frame time.
                const float dt = antiGlideMode ? Ostra::Time::fixedDeltaTime() : Ostra::Time::deltaTime();
                if (dt > 0.0f && !RigidbodyMoves() && !Rigidbody2DMoves()) {
                    if (controller == nullptr) {
                        // Takes the walk or run scale directly, without moveSpeed, so there is no
                        // acceleration. MoveTowards stops at the node, so a long step cannot pass
                        // it.
                        if (retroPathfinding && IsMovingAlongPath()) {
                            const Ostra::Vector3 node = GetTargetPosition();
                            const Ostra::Vector3 unit = (node - transform().position()).normalized();
                            const float a = std::fabs(unit.y);
                            const float step = dt * (isRunning ? runSpeedScale : walkSpeedScale) *
                                               sortingMapScale * ((1.0f - a) + a * VerticalReduction());
                            transform().SetPosition(
                                Ostra::Vector3::MoveTowards(transform().position(), node, step));
                        } else {
                            transform().SetPosition(transform().position() + newVel * dt);
                        }
                    } else {
                        if (!ignoreGravity) {
                            if (!IsGrounded()) {
                                // The falling speed is negative, so subtracting gravity times it
                                // adds a downward velocity that grows for as long as the character
                                // is in the air.
                                simulatedVerticalSpeed -= simulatedMass * dt;
                                newVel = newVel - Ostra::Physics::gravity() * simulatedVerticalSpeed;
                            } else {
                                simulatedVerticalSpeed = 0.0f;
                                // A slight downward push keeps the controller pressed to the
                                // ground, so the ground test holds while walking.
                                newVel.y = -0.001f;
                            }
                        }
                        controller->Move(newVel * dt);
                    }
                }
            }
        }
    }
    // Outside the engine and motion control test, so a character that turns without automatic
    // movement is still rotated.
    Turn(false);
    DoTurn(false);
}

Ostra::Vector3 Char::CalcForce(Ostra::Vector3 v, float s, float m, Ostra::Vector3 u, float frameTime,
                               float fixedStep) {
    // Mass over frame time gives the force that closes the velocity gap in one frame: a gap of 1.5
    // with mass 10 and both steps at 0.02 gives 750. A frame time of zero gives no force instead
    // of a division by zero.
    if (!(frameTime > 0.0f)) return Ostra::Vector3();
    return (v + Ostra::Vector3(0.0f, s, 0.0f) - u) * (m / frameTime) * (fixedStep / 0.02f);
}

void Char::RigidbodyUpdate() {
    if (motionControl == MotionControl::JustTurning || motionControl == MotionControl::Manual) return;
    const RootMotionType rootMotion = GetRootMotionType();
    const float dt = Ostra::Time::deltaTime();
    // A jump counts as moving even in the idle state, or the freeze below would hold the body in
    // the air.
    const bool still = !isJumping && (charState == CharState::Idle || charState == CharState::Custom);
    if (RigidbodyMoves()) {
        Ostra::Rigidbody* body = _rigidbody.Get();
        // A kinematic body ignores forces and is moved instead. For the others the body's own
        // vertical speed is added to the target and cancels out, so walking on level ground does
        // not brake a fall.
        if (rootMotion == RootMotionType::None) {
            if (body->isKinematic())
                body->MovePosition(transform().position() + newVel * dt);
            else
                body->AddForce(CalcForce(newVel, body->velocity().y, body->mass(), body->velocity(), dt,
                                         Ostra::Time::fixedDeltaTime()));
        }
        using C = Ostra::RigidbodyConstraints;
        // Rotation stays frozen either way, so collisions cannot tip the character over. Without
        // the idle freeze, position constraints already on the body are kept.
        if (!freezeRigidbodyWhenIdle)
            body->SetConstraints((body->constraints() & C::FreezePosition) | C::FreezeRotation);
        else
            body->SetConstraints(still ? C::FreezeAll : C::FreezeRotation);
    }
    if (Rigidbody2DMoves()) {
        Ostra::Rigidbody2D* body = _rigidbody2D.Get();
        if (rootMotion == RootMotionType::None) {
            const Ostra::Vector2 velocity(newVel);
            if (body->isKinematic()) {
                body->MovePosition(body->position() + velocity * dt);
            } else {
                const Ostra::Vector2 current = body->velocity();
                // Zero is passed for the vertical speed, unlike above, because y is a walking
                // direction here and has to be driven fully.
                const Ostra::Vector3 force =
                    CalcForce(newVel, 0.0f, body->mass(), Ostra::Vector3(current.x, current.y, 0.0f), dt,
                              Ostra::Time::fixedDeltaTime());
                body->AddForce(Ostra::Vector2(force.x, force.y));
            }
        }
        using C = Ostra::RigidbodyConstraints2D;
        if (!freezeRigidbodyWhenIdle)
            body->SetConstraints((body->constraints() & C::FreezePosition) | C::FreezeRotation);
        else
            body->SetConstraints(still ? C::FreezeAll : C::FreezeRotation);
    }
}

void Char::PhysicsUpdate() {
    if (motionControl == MotionControl::JustTurning || motionControl == MotionControl::Manual) return;
    const Paths* path = activePath.Get();
    // Gravity is off for a custom state at a standstill and on a route that sets the height, where
    // it would pull the character away from the intended position.
    const bool noGravity = ignoreGravity || (charState == CharState::Custom && moveSpeed < 0.01f) ||
                           (path != nullptr && path->affectY);
    if (Ostra::Rigidbody* body = _rigidbody.Get()) body->SetUseGravity(!noGravity);
    if (Ostra::Rigidbody2D* body = _rigidbody2D.Get())
        body->SetGravityScale(noGravity ? 0.0f : originalGravityScale);
}

// Turning

bool Char::IsTurning() const {
    if (lookDirection == Ostra::Vector3::zero()) return false;
    const Ostra::Quaternion target = GetTargetRotation();
    return Ostra::Quaternion::Angle(TransformRotation(), target) >= turningAngleThreshold;
}

Ostra::Quaternion Char::GetTargetRotation() const {
    // A zero vector has no direction to look along, so the present rotation is the target.
    if (lookDirection == Ostra::Vector3::zero()) return TransformRotation();
    return Ostra::Quaternion::LookRotation(lookDirection, Ostra::Vector3::up());
}

void Char::StopTurning() {
    // The present heading becomes the target and the easing is reset, so no progress of the
    // broken-off turn carries over into the next one.
    lookDirection = TransformForward();
    lookDirection.y = 0.0f;
    newRotation = TransformRotation();
    StopTankTurning();
    newAngleLerp.Reset();
    newAngleLinearLerp.Reset();
}

void Char::SetRotation(Ostra::Quaternion rotation) {
    SetTransformRotation(rotation);
    // The look direction has to follow, or the next Turn would rotate the character back.
    SetLookDirection(TransformForward(), false);
}

void Char::SetRotation(float angle) {
    SetRotation(Ostra::Quaternion::AngleAxis(angle, Ostra::Vector3::up()));
}

float Char::GetScriptTurningFactor() {
    Ostra::Animator* animator = _animator.Get();
    // Script and root motion share the turn: a rootTurningFactor of 0.25 leaves 0.75 of the
    // turning speed to the script.
    return animator != nullptr && animator->applyRootMotion ? 1.0f - rootTurningFactor : 1.0f;
}

void Char::Turn(bool isInstant) {
    // Read and cleared before any return, so a forced turn value holds for one call.
    const bool keepTurnFloat = std::exchange(turnFloatForced, false);
    if (lookDirection == Ostra::Vector3::zero()) return;
    const bool instant =
        isInstant || turnSpeed < 0.0f || (retroPathfinding && IsMovingAlongPath() && !isTurningBeforeWalking);
    if (instant) {
        if (!keepTurnFloat) turnFloat = 0.0f;
        const Ostra::Quaternion r = GetTargetRotation();
        if (motionControl != MotionControl::Manual) SetTransformRotation(r);
        newRotation = r;
        // The sprite child is refreshed at once, so it does not show the old direction after a
        // snap.
        if (KickStarter::settingsManager() && spriteChild)
            PrepareSpriteChild(SceneSettings::IsTopDown(), SceneSettings::IsOstra2D());
        sceneObject().SendMessage("OnSnapRotate");
        return;
    }

    const Ostra::Vector3 forward = TransformForward();
    float L = std::atan2(lookDirection.x, lookDirection.z);
    const float F = std::atan2(forward.x, forward.z);
    float diff = L - F;
    if (Ostra::Mathf::Approximately(diff, 0.0f)) {
        if (!keepTurnFloat) turnFloat = turnFloatLerp.Update(turnFloat, 0.0f, turnSpeed);
        newRotation = TransformRotation();
        return;
    }
    // Takes the shorter way round: from 170 to -170 degrees the difference of -340 becomes 20 and
    // the target 190. Both values shift together, as the easing below runs from F to L.
    if (diff < -Ostra::Mathf::PI) {
        diff += 2.0f * Ostra::Mathf::PI;
        L += 2.0f * Ostra::Mathf::PI;
    } else if (diff > Ostra::Mathf::PI) {
        diff -= 2.0f * Ostra::Mathf::PI;
        L -= 2.0f * Ostra::Mathf::PI;
    }
    // Here the turn is sent through the heading of 180 degrees, even if that is longer: from 60 to
    // -60 the target becomes 300, and from -60 to 60 it becomes -300.
    if (SceneSettings::IsOstra2D() && retroPathfinding && isTurningBeforeWalking &&
        std::fabs(diff) > Ostra::Mathf::PI / 2.0f && F * L < 0.0f) {
        const float shift = F >= 0.0f ? 2.0f * Ostra::Mathf::PI : -2.0f * Ostra::Mathf::PI;
        diff += shift;
        L += shift;
    }
    // The turn value is full from a difference of 2 radians on; 1 radian gives 0.5, which is 3.5
    // at the default turnSpeed of 7.
    const float t = diff > 0.0f   ? std::min(diff / 2.0f, 1.0f)
                    : diff < 0.0f ? std::max(diff / 2.0f, -1.0f)
                                  : 0.0f;
    if (!keepTurnFloat) turnFloat = turnFloatLerp.Update(turnFloat, t * turnSpeed, turnSpeed);
    LerpUtils::FloatLerp& lerp =
        animEngine && animEngine->turningStyle == TurningStyle::Linear ? newAngleLinearLerp : newAngleLerp;
    // Starts from the real heading each time, so turning caused by physics or root motion is taken
    // into account. The result waits in newRotation for DoTurn.
    const float heading = lerp.Update(F, L, turnSpeed * GetScriptTurningFactor());
    newRotation = Ostra::Quaternion::AngleAxis(heading * 180.0f / Ostra::Mathf::PI, Ostra::Vector3::up());
}

void Char::DoTurn(bool fromFixedUpdate) {
    if (motionControl == MotionControl::Manual || lookDirection == Ostra::Vector3::zero()) return;
    // Lets one of the two callers through: the physics step when the rigidbody moves the
    // character, otherwise the frame update. This test also guarantees a body for MoveRotation
    // below.
    if (RigidbodyMoves() != fromFixedUpdate) return;
    const float factor = GetScriptTurningFactor();
    // Root motion does the whole turn then, and writing a rotation would work against it.
    if (factor <= 0.0f) return;
    if (fromFixedUpdate && factor >= 1.0f)
        _rigidbody->MoveRotation(newRotation);
    else
        SetTransformRotation(newRotation);
}

// Directions

void Char::SetLookDirection(Ostra::Vector3 direction, bool isInstant) {
    const Ostra::Vector3 old = lookDirection;
    lookDirection = Ostra::Vector3(direction.x, 0.0f, direction.z);
    const auto& settings = KickStarter::settingsManager();
    // Stretches the direction to undo the vertical reduction: with a factor of 0.5, (1, 0, 0.5)
    // becomes (1, 0, 1), a heading of 45 degrees. The present forward vector is exempt, since
    // keeping the facing must not change it.
    if (settings && settings->rotationsAffectedByVerticalReduction && SceneSettings::IsOstra2D() &&
        settings->movementMethod == MovementMethod::PointAndClick && direction != TransformForward()) {
        const float factor = VerticalReduction();
        if (factor != 0.0f) lookDirection.z /= factor;
    }
    if (isInstant) Turn(true);
    // Compares directions without their length, so a longer or shorter vector the same way raises
    // no event. An instant turn is already done when listeners are called.
    if (old.normalized() != lookDirection.normalized())
        if (EventManager* events = KickStarter::eventManager())
            events->Call_OnSetLookDirection(this, lookDirection, isInstant);
}

void Char::SetMoveDirection(Ostra::Vector3 direction, bool useSmoothing) {
    if (direction == Ostra::Vector3::zero()) return;
    // What a rotation looking along the direction makes of the forward axis, also straight up.
    const Ostra::Vector3 d = direction.normalized();
    // Smoothing closes 24% of the gap in a frame of 0.02 seconds, and all of it from a twelfth of
    // a second on. The blended vector can be shorter than one, which slows the character through a
    // sharp change.
    if (!useSmoothing)
        moveDirection = d;
    else
        moveDirection =
            Ostra::Vector3::Lerp(moveDirection, d, std::clamp(Ostra::Time::deltaTime() * 12.0f, 0.0f, 1.0f));
}

void Char::SetMoveDirectionAsForward() {
    isReversing = false;
    const Ostra::Vector3 forward = TransformForward();
    // Facing lies in the x-z plane but 2D movement in x-y, so z moves to y.
    moveDirection =
        (SceneSettings::IsOstra2D() ? Ostra::Vector3(forward.x, forward.z, 0.0f) : forward).normalized();
}

void Char::SetMoveDirectionAsBackward() {
    // The facing is kept; this flag makes GetMoveSpeed report a negative speed.
    isReversing = true;
    const Ostra::Vector3 back = -TransformForward();
    moveDirection = (SceneSettings::IsOstra2D() ? Ostra::Vector3(back.x, back.z, 0.0f) : back).normalized();
}

void Char::Teleport(Ostra::Vector3 position, bool recalculateActivePathFind) {
    Ostra::CharacterController* controller = _characterController.Get();
    const bool wasOn = controller != nullptr && controller->enabled();
    // An active controller can override a position written to the transform, so it is off during
    // the jump, and one that was already off stays off.
    if (wasOn) controller->SetEnabled(false);
    transform().SetPosition(position);
    if (wasOn) controller->SetEnabled(true);
    // Has to follow the move, so the new route starts from the new position.
    if (recalculateActivePathFind) RecalculateActivePathfind();
    prevHeight = position.y;
    sceneObject().SendMessage("OnTeleport");
}

// Ground test

bool Char::CapsuleCheck(Ostra::Vector3 size, bool verticalAxis, float radiusFactor) const {
    const Ostra::Vector3 p = transform().position();
    // The probe reaches slightly below the root, taken to be at the feet. An upright size of 1 by
    // 2 with a factor of 0.45 puts the lower centre at 0.25 and the radius at 0.45, so ground up
    // to 0.2 below is found.
    const Ostra::Vector3 top = verticalAxis ? p + Ostra::Vector3(0.0f, size.y - size.x * 0.5f, 0.0f)
                                            : p + Ostra::Vector3(0.0f, size.x * 0.5f, 0.0f);
    const float radius = verticalAxis ? size.x * radiusFactor : size.y * radiusFactor;
    return Ostra::Physics::CheckCapsule(top, p + Ostra::Vector3(0.0f, size.x * 0.25f, 0.0f), radius,
                                        groundCheckLayerMask);
}

bool Char::IsGrounded(bool reportError) {
    // The tests run from the most direct source to the weakest, and the first that applies
    // decides.
    if (Ostra::CharacterController* controller = _characterController.Get()) return controller->isGrounded();
    if (Ostra::Collider* collider = _collider.Get(); collider != nullptr && collider->enabled()) {
        const auto* capsule = dynamic_cast<const Ostra::CapsuleCollider*>(collider);
        // Colliders other than capsules are measured as upright; for a capsule, direction 1 is the
        // y axis.
        return CapsuleCheck(collider->bounds().size(), capsule == nullptr || capsule->direction() == 1,
                            0.45f);
    }
    // Vertical speed can rule ground out but not prove it, so a slow body goes on to the tests
    // below.
    if (Ostra::Rigidbody* body = _rigidbody.Get(); body != nullptr && std::fabs(body->velocity().y) > 0.1f)
        return false;
    // A sprite character without a usable collider counts as grounded unless it is jumping.
    if (spriteChild && animEngine && animEngine->isSpriteBased) return !isJumping;
    const auto settings = KickStarter::settingsManager();
    if (settings && settings->movementMethod == MovementMethod::FirstPerson) {
        // Measured on the first usable capsule of the children; without one no ground is found.
        for (const auto& capsule : capsuleColliders)
            if (capsule && capsule->enabled() && !capsule->isTrigger())
                return CapsuleCheck(capsule->bounds().size(), true, 0.5f);
        return false;
    }
    if (reportError)
        KelDebug::LogWarning("Cannot determine if character '" + sceneObject().name() +
                                 "' is grounded - consider adding a Capsule Collider component to them.",
                             this);
    return false;
}

} // namespace Kel
