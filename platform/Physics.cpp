/*
 * Forwards the static 3D physics calls to PhysicsWorld, which holds the settings and does the
 * searching; nothing is stored here. Overloads taking an origin and a direction build a Ray and
 * pass to the Ray overload. Single-hit casts run the same world query as the All forms and keep
 * the front hit, and the Check functions ask whether the matching Overlap function found anything.
 */
#include "platform/Physics.h"

#include "platform/Debug.h"
#include "platform/PhysicsWorld.h"
#include "platform/Transform.h"

namespace Ostra {

namespace {

// Relies on the list being sorted nearest first. On an empty list `hit` is overwritten with a
// default one, so a result left from an earlier call cannot be taken for a new hit.
bool First(const std::vector<RaycastHit>& hits, RaycastHit& hit) {
    hit = hits.empty() ? RaycastHit() : hits.front();
    return !hits.empty();
}

} // namespace

Rigidbody* RaycastHit::rigidbody() const {
    // The collider is tested on each call, so a hit kept after its collider was destroyed gives
    // null here, just as a miss does.
    return collider ? collider->attachedRigidbody() : nullptr;
}
Transform* RaycastHit::transform() const {
    return collider ? &collider->transform() : nullptr;
}

Vector3 Physics::gravity() {
    return PhysicsWorld::Get().gravity();
}
void Physics::SetGravity(Vector3 value) {
    PhysicsWorld::Get().SetGravity(value);
}
bool Physics::queriesHitTriggers() {
    return PhysicsWorld::Get().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool value) {
    PhysicsWorld::Get().queriesHitTriggers = value;
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    // IsAlive reads through the pointer, so the object must still exist in memory; the test is for
    // colliders marked dead but not yet deleted. Failing it logs an error and changes nothing.
    if (a == nullptr || b == nullptr || !a->IsAlive() || !b->IsAlive()) {
        Debug::LogError("IgnoreCollision needs two live colliders.");
        return;
    }
    PhysicsWorld::Get().IgnoreCollision(*a, *b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    // A null collider counts as not ignored. Unlike the setter, this logs nothing and does not ask
    // whether the colliders are alive.
    if (a == nullptr || b == nullptr) return false;
    return PhysicsWorld::Get().GetIgnoreCollision(*a, *b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    PhysicsWorld::Get().IgnoreLayerCollision(layer1, layer2, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return PhysicsWorld::Get().GetIgnoreLayerCollision(layer1, layer2);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The world returns its full list even though one hit is wanted, so this costs no less than
    // RaycastAll.
    return First(PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, triggers), hit);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // The caller wants only yes or no, so the hit goes into a local and is dropped.
    RaycastHit hit;
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().Raycast(ray, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return RaycastAll(Ray(origin, direction), maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit, float maxDistance,
                         int layerMask, QueryTriggerInteraction triggers) {
    return SphereCast(Ray(origin, direction), radius, hit, maxDistance, layerMask, triggers);
}

bool Physics::SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance, int layerMask,
                         QueryTriggerInteraction triggers) {
    return First(PhysicsWorld::Get().SphereCast(ray, radius, maxDistance, layerMask, triggers), hit);
}

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance, int layerMask,
                                               QueryTriggerInteraction triggers) {
    return PhysicsWorld::Get().SphereCast(ray, radius, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapSphere(Vector3 position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    // A sphere has one point, so the position fills both point arguments; turning a sphere changes
    // nothing, hence the identity rotation.
    return PhysicsWorld::Get().Overlap(PhysicsWorld::Volume::Sphere, position, position, radius,
                                       Quaternion::identity(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                                               QueryTriggerInteraction triggers) {
    // The two end centres already fix the capsule's direction, so no rotation is passed.
    return PhysicsWorld::Get().Overlap(PhysicsWorld::Volume::Capsule, point0, point1, radius,
                                       Quaternion::identity(), layerMask, triggers);
}

std::vector<Collider*> Physics::OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation,
                                           int layerMask, QueryTriggerInteraction triggers) {
    // For a box the second point argument carries the half extents, not a position, and the radius
    // is unused at 0. Half extents (1, 2, 3) mean a box of 2 by 4 by 6.
    return PhysicsWorld::Get().Overlap(PhysicsWorld::Volume::Box, center, halfExtents, 0.0f, orientation,
                                       layerMask, triggers);
}

bool Physics::CheckSphere(Vector3 position, float radius, int layerMask, QueryTriggerInteraction triggers) {
    // The mask is passed on explicitly, so the default of CheckSphere applies and not the wider
    // one of OverlapSphere.
    return !OverlapSphere(position, radius, layerMask, triggers).empty();
}

bool Physics::CheckCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask,
                           QueryTriggerInteraction triggers) {
    return !OverlapCapsule(point0, point1, radius, layerMask, triggers).empty();
}

} // namespace Ostra
