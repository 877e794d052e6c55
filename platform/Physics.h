/*
 * Declares the 3D physics queries and the hit they report. A caller gives a ray or shape, a reach,
 * a layer mask and a trigger choice, and gets back RaycastHit values or collider pointers. A hit
 * holds its collider through a Ref, so it may be kept and turns false once the collider is
 * destroyed; the overlap lists hold raw pointers, which give no such sign.
 */
#pragma once

#include "platform/Collider.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/Rigidbody.h"
#include "platform/Vector.h"

#include <limits>
#include <vector>

namespace Ostra {

class Transform;

// Whether a query sees triggers; UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One hit of a cast. A default-constructed value stands for a miss. The point, normal and distance
// are plain copies, so they stay readable after the collider dies, although the hit itself then
// tests false.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    // Also 0 in a miss, so test the hit itself and not its distance.
    float distance = 0.0f;
    // Mesh colliders: the uv at the hit, interpolated over the triangle, and the triangle's
    // number; otherwise zero and -1.
    Vector2 textureCoord;
    int triangleIndex = -1;
    Vector3 barycentricCoordinate;

    // Looked up through the collider at each call and not stored at the time of the hit; null when
    // the collider is none.
    Rigidbody* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider.Get() != nullptr; }
};

// The 3D physics world: gravity, ignored pairs, the layer matrix and the queries. Rays that
// start inside a collider do not hit it. Hits come nearest first, overlaps in creation order.
class Physics {
public:
    // Masks carry one bit per layer: 1 << 2 is 4, the bit of layer 2.
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    // Every bit but that one: ~4 is -5, so layer 2 is skipped and the others are kept.
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    // Every bit set, layer 2 included.
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector3 gravity();
    static void SetGravity(Vector3 value);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);

    // Passing false for `ignore` is how a pair is made to collide again; there is no separate call
    // for it.
    static void IgnoreCollision(Collider* a, Collider* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider* a, const Collider* b);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // `hit` is written either way: a miss resets it, so do not reuse a variable whose earlier hit
    // is still needed.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The third argument picks the overload: a RaycastHit variable selects the one above, a number
    // this one.
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(const Ray& ray, float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    RaycastAll(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
               int layerMask = DefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // A sphere swept along the ray; colliders it overlaps at the start are not reported.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, RaycastHit& hit,
                           float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The radius follows the ray here, but stands between origin and direction in the form above.
    static bool SphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = Infinity,
                           int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static std::vector<RaycastHit>
    SphereCastAll(const Ray& ray, float radius, float maxDistance = Infinity,
                  int layerMask = DefaultRaycastLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // Use the returned pointers before anything can destroy the colliders. The default mask takes
    // in layer 2, unlike that of the casts.
    static std::vector<Collider*>
    OverlapSphere(Vector3 position, float radius, int layerMask = AllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // A capsule between the centres of its two end spheres.
    static std::vector<Collider*>
    OverlapCapsule(Vector3 point0, Vector3 point1, float radius, int layerMask = AllLayers,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Half extents reach from the centre to each face: (1, 1, 1) is a cube with sides of 2. The
    // default orientation leaves it aligned to the axes.
    static std::vector<Collider*>
    OverlapBox(Vector3 center, Vector3 halfExtents, Quaternion orientation = Quaternion::identity(),
               int layerMask = AllLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // With default masks this can be false where OverlapSphere finds a collider, because layer 2
    // is left out here.
    static bool CheckSphere(Vector3 position, float radius, int layerMask = DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool CheckCapsule(Vector3 point0, Vector3 point1, float radius,
                             int layerMask = DefaultRaycastLayers,
                             QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

} // namespace Ostra
