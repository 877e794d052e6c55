/*
 * Gives a scene object a body in the PhysicsWorld and passes most requests on to it. Settings such
 * as mass and constraints are kept here, and BodyChanged tells the world to take them up;
 * velocities, forces and sleep go straight to the world. Position and rotation are read from and
 * written to the Transform.
 */
#include "platform/Rigidbody.h"

#include "platform/PhysicsWorld.h"
#include "platform/Transform.h"

#include <algorithm>

namespace Ostra {

Rigidbody::Rigidbody() {
    PhysicsWorld::Get().Register(*this);
}

// The world destroys the body when the engine reports the component destroyed.
Rigidbody::~Rigidbody() = default;

void Rigidbody::SetMass(float value) {
    // The floor keeps the mass above zero: SetMass(0) stores 1e-7.
    bodyMass = std::max(value, 1e-7f);
    PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetDrag(float value) {
    linearDrag = std::max(0.0f, value);
}
void Rigidbody::SetAngularDrag(float value) {
    rotationDrag = std::max(0.0f, value);
}

void Rigidbody::SetUseGravity(bool value) {
    if (gravity == value) return;
    gravity = value;
    PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetIsKinematic(bool value) {
    if (kinematic == value) return;
    // Both velocities are read before the flag flips, while the world still sees the body in its
    // old mode.
    storedVelocity = velocity();
    storedAngularVelocity = angularVelocity();
    kinematic = value;
    PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetConstraints(int value) {
    // The mask drops bits that are not constraint flags.
    constraintBits = value & RigidbodyConstraints::FreezeAll;
    PhysicsWorld::Get().BodyChanged(*this);
}

void Rigidbody::SetFreezeRotation(bool value) {
    // Sets or clears the rotation bits alone, so frozen position axes stay frozen.
    SetConstraints(value ? constraintBits | RigidbodyConstraints::FreezeRotation
                         : constraintBits & ~RigidbodyConstraints::FreezeRotation);
}

void Rigidbody::SetMaxAngularVelocity(float value) {
    maxSpin = std::max(0.0f, value);
}

Vector3 Rigidbody::velocity() const {
    return PhysicsWorld::Get().BodyVelocity(*this, false);
}
void Rigidbody::SetVelocity(Vector3 value) {
    // The world takes both velocities in one call, so the other one is read back and passed along
    // unchanged.
    PhysicsWorld::Get().SetBodyVelocity(*this, value, angularVelocity());
}
Vector3 Rigidbody::angularVelocity() const {
    return PhysicsWorld::Get().BodyVelocity(*this, true);
}
void Rigidbody::SetAngularVelocity(Vector3 value) {
    PhysicsWorld::Get().SetBodyVelocity(*this, velocity(), value);
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
void Rigidbody::SetPosition(Vector3 value) {
    transform().SetPosition(value);
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}
void Rigidbody::SetRotation(Quaternion value) {
    transform().SetRotation(value);
}

void Rigidbody::MovePosition(Vector3 value) {
    // The null pointer marks the part of the pose that this call leaves out; MoveRotation does the
    // reverse.
    PhysicsWorld::Get().Move(*this, &value, nullptr);
}
void Rigidbody::MoveRotation(Quaternion value) {
    PhysicsWorld::Get().Move(*this, nullptr, &value);
}

void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    // The false says that no point of application is given, so the zero vector is only a filler;
    // AddForceAtPosition passes true with a real point.
    PhysicsWorld::Get().AddForce(*this, force, Vector3(), false, mode);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 point, ForceMode mode) {
    PhysicsWorld::Get().AddForce(*this, force, point, true, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    PhysicsWorld::Get().AddTorque(*this, torque, mode);
}

bool Rigidbody::IsSleeping() const {
    return PhysicsWorld::Get().IsSleeping(*this);
}
void Rigidbody::Sleep() {
    PhysicsWorld::Get().SetSleeping(*this, true);
}
void Rigidbody::WakeUp() {
    PhysicsWorld::Get().SetSleeping(*this, false);
}

} // namespace Ostra
