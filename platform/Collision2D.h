#pragma once

#include "platform/Object.h"
#include "platform/Vector.h"

#include <vector>

namespace Ostra {

class Collider2D;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    Vector2 point;
    // Points from the other collider towards the receiving one.
    Vector2 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    float normalImpulse = 0.0f;
    float tangentImpulse = 0.0f;
};

// A 2D contact as its receiver sees it: `collider` is the other one, `otherCollider` its own.
struct Collision2D {
    Ref<Collider2D> collider;
    Ref<Collider2D> otherCollider;
    Ref<Rigidbody2D> rigidbody;
    Ref<Rigidbody2D> otherRigidbody;
    std::vector<ContactPoint2D> contacts;
    // Velocity of the other body relative to the receiver's.
    Vector2 relativeVelocity;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // A bad index logs an error and gives an empty contact.
    ContactPoint2D GetContact(int index) const;
};

} // namespace Ostra
