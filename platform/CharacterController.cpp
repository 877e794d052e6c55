/*
 * Moves a character through the physics world and remembers what it touched, its velocity and its
 * fall speed. SimpleMove builds on Move and on the flags of the move before.
 */
#include "platform/CharacterController.h"

#include "platform/Physics.h"
#include "platform/PhysicsWorld.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <cmath>

namespace Ostra {

int CharacterController::Move(Vector3 motion) {
    const Vector3 start = transform().position();
    // A tiny motion keeps the old flags, so a standing character stays grounded.
    if (motion.magnitude() < minMove) {
        lastVelocity = Vector3();
        return flags;
    }
    flags = enabled() ? PhysicsWorld::Get().MoveCharacter(*this, motion) : CollisionFlags::None;
    // A disabled controller still moves, but without collisions.
    if (!enabled()) transform().SetPosition(start + motion);
    const float dt = Time::deltaTime();
    // Measured from the distance really covered, so a blocked move reports less than was asked.
    lastVelocity = dt > 0.0f ? (transform().position() - start) / dt : Vector3();
    return flags;
}

bool CharacterController::SimpleMove(Vector3 speed) {
    const float dt = Time::deltaTime();
    // At gravity -9.81 and 0.02 s frames, two airborne calls from rest reach -0.3924.
    fallSpeed = isGrounded() ? 0.0f : fallSpeed + Physics::gravity().y * dt;
    Move(Vector3(speed.x, 0.0f, speed.z) * dt + Vector3(0.0f, fallSpeed * dt, 0.0f));
    return isGrounded();
}

void CharacterController::SetCenter(Vector3 value) {
    capsuleCenter = value;
    ShapeChanged();
}

void CharacterController::SetRadius(float value) {
    capsuleRadius = std::fabs(value);
    ShapeChanged();
}

void CharacterController::SetHeight(float value) {
    capsuleHeight = std::fabs(value);
    ShapeChanged();
}

} // namespace Ostra
