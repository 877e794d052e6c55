#pragma once

#include "platform/Object.h"
#include "platform/Vector.h"

#include <vector>

namespace Ostra {

class Collider;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    // Points from the other collider towards the receiving one.
    Vector3 normal;
    // Negative while the shapes overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

// A 3D contact as its receiver sees it: `collider` and `rigidbody` are the other side's.
struct Collision {
    Ref<Collider> collider;
    Ref<Rigidbody> rigidbody;
    std::vector<ContactPoint> contacts;
    // Velocity of the other body relative to the receiver's.
    Vector3 relativeVelocity;
    // Total impulse the solver applied to resolve the contact this step.
    Vector3 impulse;

    Transform* transform() const;
    int contactCount() const { return static_cast<int>(contacts.size()); }
    // A bad index logs an error and gives an empty contact.
    ContactPoint GetContact(int index) const;
};

// Where a character controller's move touched something (a bit set).
struct CollisionFlags {
    static constexpr int None = 0;
    static constexpr int Sides = 1;
    static constexpr int Above = 2;
    static constexpr int Below = 4;
};

} // namespace Ostra
