/*
 * Wraps a Box2D body behind a component whose settings also work while no body exists. Setters
 * store the value in a field first and then pass it to the body if there is one; the velocity and
 * pose getters read the live body and fall back to stored values or the transform. Access to the
 * body goes through Body(), which synchronises the world before handing out the pointer. Angles
 * are degrees on the outside and radians in Box2D, so they are converted at this boundary.
 */
#include "platform/Rigidbody2D.h"

#include "platform/Mathf.h"
#include "platform/Physics2DWorld.h"
#include "platform/Transform.h"

#include <box2d/box2d.h>

namespace Ostra {

namespace {

b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}

} // namespace

Rigidbody2D::Rigidbody2D() {
    Physics2DWorld::Get().Register(*this);
}

// The world destroys the body when the engine reports the component destroyed.
Rigidbody2D::~Rigidbody2D() = default;

// Sync runs before the pointer is read, so a body it creates or drops is seen. Methods here fetch
// the pointer anew on each call instead of keeping it, and must handle null.
b2Body* Rigidbody2D::Body() const {
    Physics2DWorld::Get().Sync();
    return body;
}

// The field is set before Body() so that the Sync inside it already sees the new type.
void Rigidbody2D::SetBodyType(RigidbodyType2D value) {
    type = value;
    if (b2Body* b = Body()) {
        b->SetType(value == RigidbodyType2D::Kinematic ? b2_kinematicBody
                   : value == RigidbodyType2D::Static  ? b2_staticBody
                                                       : b2_dynamicBody);
        // Box2D recomputes mass from the fixtures when the type changes, so the component's own
        // mass has to be applied again afterwards.
        Physics2DWorld::Get().ApplyMass(*this);
    }
}

void Rigidbody2D::SetSimulated(bool value) {
    if (isSimulated == value) return;
    isSimulated = value;
    // No body is touched here; the world is only told that its state is out of date.
    Physics2DWorld::Get().MarkDirty();
}

void Rigidbody2D::SetGravityScale(float value) {
    gravity = value;
    if (b2Body* b = Body()) {
        b->SetGravityScale(value);
        // Box2D does not wake a body when its gravity scale changes, so a sleeping one would stay
        // where it is.
        b->SetAwake(true);
    }
}

// Box2D reports mass 0 for static and kinematic bodies, so for those, and without a body, the
// explicit mass is returned, or 0 if none was set.
float Rigidbody2D::mass() const {
    if (b2Body* b = Body(); b != nullptr && b->GetType() == b2_dynamicBody) return b->GetMass();
    return explicitMass > 0.0f ? explicitMass : 0.0f;
}

void Rigidbody2D::SetMass(float value) {
    // The floor keeps the field above 0, since 0 means that no mass was set. SetMass(0) therefore
    // stores 0.0001.
    explicitMass = std::max(value, 1e-4f);
    if (Body() != nullptr) Physics2DWorld::Get().ApplyMass(*this);
}

void Rigidbody2D::SetDrag(float value) {
    linearDrag = std::max(0.0f, value);
    if (b2Body* b = Body()) b->SetLinearDamping(linearDrag);
}

void Rigidbody2D::SetAngularDrag(float value) {
    rotationDrag = std::max(0.0f, value);
    if (b2Body* b = Body()) b->SetAngularDamping(rotationDrag);
}

void Rigidbody2D::SetConstraints(int value) {
    // Unknown bits are dropped: 12 & 7 leaves 4, rotation only. The field is set first because
    // freezeRotation() below reads it.
    constraintBits = value & RigidbodyConstraints2D::FreezeAll;
    if (b2Body* b = Body()) {
        b->SetFixedRotation(freezeRotation());
        // Changing fixed rotation makes Box2D reset the mass data, so the mass is applied after
        // it.
        Physics2DWorld::Get().ApplyMass(*this);
    }
}

void Rigidbody2D::SetFreezeRotation(bool value) {
    // Position bits survive: 3 becomes 7 when freezing and 7 goes back to 3 when releasing.
    SetConstraints(value ? constraintBits | RigidbodyConstraints2D::FreezeRotation
                         : constraintBits & ~RigidbodyConstraints2D::FreezeRotation);
}

Vector2 Rigidbody2D::velocity() const {
    b2Body* b = Body();
    return b != nullptr ? FromB2(b->GetLinearVelocity()) : storedVelocity;
}

void Rigidbody2D::SetVelocity(Vector2 value) {
    storedVelocity = value;
    if (b2Body* b = Body()) b->SetLinearVelocity(ToB2(value));
}

float Rigidbody2D::angularVelocity() const {
    b2Body* b = Body();
    return b != nullptr ? b->GetAngularVelocity() * Mathf::Rad2Deg : storedAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float value) {
    storedAngularVelocity = value;
    if (b2Body* b = Body()) b->SetAngularVelocity(value * Mathf::Deg2Rad);
}

Vector2 Rigidbody2D::position() const {
    b2Body* b = Body();
    return b != nullptr ? FromB2(b->GetPosition()) : Vector2(transform().position());
}

void Rigidbody2D::SetPosition(Vector2 value) {
    // The move goes through the transform, keeping its z, and Sync then lets the world take it up.
    const Vector3 current = transform().position();
    transform().SetPosition(Vector3(value.x, value.y, current.z));
    Physics2DWorld::Get().Sync();
}

// A body's angle is not wrapped, so 370 degrees can come back as 370. Without a body the angle is
// that of the turned x axis, between -180 and 180: a quarter turn gives (0, 1), and atan2(1, 0) is
// 90.
float Rigidbody2D::rotation() const {
    if (b2Body* b = Body()) return b->GetAngle() * Mathf::Rad2Deg;
    const Vector3 right = transform().rotation() * Vector3::right();
    return std::atan2(right.y, right.x) * Mathf::Rad2Deg;
}

void Rigidbody2D::SetRotation(float degrees) {
    // Any tilt about x or y is replaced by 0.
    transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, degrees));
    Physics2DWorld::Get().Sync();
}

// Only records the target for the step; a second call before then overwrites the first.
void Rigidbody2D::MovePosition(Vector2 value) {
    hasMovePosition = true;
    movePositionTarget = value;
}

void Rigidbody2D::MoveRotation(float degrees) {
    hasMoveRotation = true;
    moveRotationTarget = degrees;
}

// Ignored unless the body is dynamic. An impulse changes velocity at once, so 2 on a mass of 4
// adds 0.5, while a force acts over the next step. Both wake the body.
void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    b2Body* b = Body();
    if (b == nullptr || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulseToCenter(ToB2(force), true);
    else
        b->ApplyForceToCenter(ToB2(force), true);
}

// The point is in world space; a push off the centre of mass also turns the body.
void Rigidbody2D::AddForceAtPosition(Vector2 force, Vector2 point, ForceMode2D mode) {
    b2Body* b = Body();
    if (b == nullptr || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyLinearImpulse(ToB2(force), ToB2(point), true);
    else
        b->ApplyForce(ToB2(force), ToB2(point), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Body();
    if (b == nullptr || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque * Mathf::Deg2Rad, true);
    else
        b->ApplyTorque(torque * Mathf::Deg2Rad, true);
}

bool Rigidbody2D::IsAwake() const {
    b2Body* b = Body();
    return b != nullptr && b->IsAwake();
}

void Rigidbody2D::Sleep() {
    // Box2D zeroes the velocities of a body put to sleep, so velocity() then reads 0.
    if (b2Body* b = Body()) b->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (b2Body* b = Body()) b->SetAwake(true);
}

} // namespace Ostra
