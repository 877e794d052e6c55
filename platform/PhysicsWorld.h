#pragma once

#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/Physics.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {

class CharacterController;
class Collider;
class FixedJoint;
class Rigidbody;
class Transform;
struct ColliderRecord;
struct BodyRecord;
struct JointRecord;

// The engine module behind Physics: a Bullet collision world for the queries and triggers (one
// object per collider), a Bullet dynamics world for the bodies, and the contact bookkeeping.
class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;

    static PhysicsWorld& Get();

    void FixedStep() override;
    void ComponentDestroyed(Component& component) override;
    // Queues the transform for the next sync, which then looks only below the queued ones.
    void TransformChanged(Transform& transform, TransformChange change) override;

    void Register(Collider& collider);
    void Register(Rigidbody& body);
    void Register(FixedJoint& joint);
    void MarkDirty() { dirty = true; }
    void ShapeChanged(Collider& collider);
    void BodyChanged(Rigidbody& body);
    // Brings both worlds up to date with the transforms: everything after a MarkDirty, else only
    // what lies below the transforms that changed.
    void Sync();

    Vector3 gravity() const;
    void SetGravity(Vector3 value);
    bool queriesHitTriggers = true;

    void IgnoreCollision(const Collider& a, const Collider& b, bool ignore);
    bool GetIgnoreCollision(const Collider& a, const Collider& b) const;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool ShouldCollide(const Collider& a, const Collider& b) const;

    std::vector<RaycastHit> Raycast(const Ray& ray, float maxDistance, int layerMask,
                                    QueryTriggerInteraction triggers);
    std::vector<RaycastHit> SphereCast(const Ray& ray, float radius, float maxDistance, int layerMask,
                                       QueryTriggerInteraction triggers);
    enum class Volume { Sphere, Capsule, Box };
    std::vector<Collider*> Overlap(Volume volume, Vector3 a, Vector3 b, float radius, Quaternion orientation,
                                   int layerMask, QueryTriggerInteraction triggers);

    // Per collider.
    bool IsInWorld(const Collider& collider);
    bool RaycastCollider(const Collider& collider, const Ray& ray, float maxDistance, RaycastHit& hit);
    Bounds ColliderBounds(const Collider& collider);
    Vector3 ClosestPoint(const Collider& collider, Vector3 point);
    Rigidbody* AttachedBody(const Collider& collider);

    // Per body; a body that is not in the world answers from its stored values.
    BodyRecord* BodyOf(const Rigidbody& body);
    void SetBodyVelocity(Rigidbody& body, Vector3 linear, Vector3 angular);
    Vector3 BodyVelocity(const Rigidbody& body, bool angular);
    void AddForce(Rigidbody& body, Vector3 force, Vector3 position, bool atPosition, ForceMode mode);
    void AddTorque(Rigidbody& body, Vector3 torque, ForceMode mode);
    void Move(Rigidbody& body, const Vector3* position, const Quaternion* rotation);
    bool IsSleeping(const Rigidbody& body);
    void SetSleeping(Rigidbody& body, bool sleep);

    int MoveCharacter(CharacterController& controller, Vector3 motion);

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
    bool dirty = true;
    bool syncing = false;
};

} // namespace Ostra
