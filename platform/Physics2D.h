#pragma once

#include "platform/Collider2D.h"
#include "platform/Geometry.h"
#include "platform/LayerMask.h"
#include "platform/Rigidbody2D.h"
#include "platform/Vector.h"

#include <limits>
#include <span>
#include <vector>

namespace Ostra {

class Transform;

// What a query accepts. A default filter takes every layer and no triggers.
struct ContactFilter2D {
    bool useTriggers = false;
    bool useLayerMask = false;
    bool useDepth = false;
    LayerMask layerMask{LayerMask::everything};
    float minDepth = -std::numeric_limits<float>::infinity();
    float maxDepth = std::numeric_limits<float>::infinity();

    // Every layer, triggers too, any depth.
    static ContactFilter2D NoFilter();
    void SetLayerMask(LayerMask mask);
    void ClearLayerMask();
    void SetDepth(float min, float max);
    void ClearDepth();
    // Whether the filter turns the collider away.
    bool IsFilteringTrigger(const Collider2D& collider) const { return !useTriggers && collider.isTrigger(); }
    bool IsFilteringLayerMask(const SceneObject& object) const;
    bool IsFilteringDepth(const SceneObject& object) const;
};

struct RaycastHit2D {
    Ref<Collider2D> collider;
    Vector2 point;
    Vector2 normal;
    float distance = 0.0f;
    // Distance as a share of the ray's length.
    float fraction = 0.0f;

    Rigidbody2D* rigidbody() const;
    Transform* transform() const;
    explicit operator bool() const { return collider.Get() != nullptr; }
};

struct ColliderDistance2D {
    Vector2 pointA;
    Vector2 pointB;
    // From A towards B.
    Vector2 normal;
    // 0 when the outlines touch or overlap; the points are only set when they do not.
    float distance = 0.0f;
    bool isOverlapped = false;
    bool isValid = false;
};

// The 2D physics world: gravity, ignored pairs, the layer matrix and the queries.
class Physics2D {
public:
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    static Vector2 gravity();
    static void SetGravity(Vector2 value);
    // Whether the queries without a filter see triggers (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool value);
    // Whether a ray that starts inside a collider reports it (default true).
    static bool queriesStartInColliders();
    static void SetQueriesStartInColliders(bool value);

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    // Overlap queries; the single forms give the first collider in creation order. The span
    // forms fill at most the span's size and return that count; the vector forms take all.
    static Collider2D* OverlapPoint(Vector2 point, int layerMask = DefaultRaycastLayers,
                                    float minDepth = -Infinity, float maxDepth = Infinity);
    static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = DefaultRaycastLayers,
                                                    float minDepth = -Infinity, float maxDepth = Infinity);
    static int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::span<Collider2D*> results);
    static int OverlapPoint(Vector2 point, const ContactFilter2D& filter, std::vector<Collider2D*>& results);

    static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = DefaultRaycastLayers,
                                     float minDepth = -Infinity, float maxDepth = Infinity);
    static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius,
                                                     int layerMask = DefaultRaycastLayers,
                                                     float minDepth = -Infinity, float maxDepth = Infinity);
    static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::span<Collider2D*> results);
    static int OverlapCircle(Vector2 point, float radius, const ContactFilter2D& filter,
                             std::vector<Collider2D*>& results);

    // A box of `size` centred on `point`, turned by `angle` degrees.
    static Collider2D* OverlapBox(Vector2 point, Vector2 size, float angle,
                                  int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                  float maxDepth = Infinity);
    static std::vector<Collider2D*> OverlapBoxAll(Vector2 point, Vector2 size, float angle,
                                                  int layerMask = DefaultRaycastLayers,
                                                  float minDepth = -Infinity, float maxDepth = Infinity);
    static int OverlapBox(Vector2 point, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::span<Collider2D*> results);
    static int OverlapBox(Vector2 point, Vector2 size, float angle, const ContactFilter2D& filter,
                          std::vector<Collider2D*>& results);

    // Ray casts. A ray that starts inside a collider hits it at the origin (fraction 0, normal
    // against the direction); a zero direction or distance tests the origin point. Hits come
    // nearest first, ties in creation order.
    static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance = Infinity,
                                int layerMask = DefaultRaycastLayers, float minDepth = -Infinity,
                                float maxDepth = Infinity);
    static std::vector<RaycastHit2D> RaycastAll(Vector2 origin, Vector2 direction, float distance = Infinity,
                                                int layerMask = DefaultRaycastLayers,
                                                float minDepth = -Infinity, float maxDepth = Infinity);
    static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::span<RaycastHit2D> results, float distance = Infinity);
    static int Raycast(Vector2 origin, Vector2 direction, const ContactFilter2D& filter,
                       std::vector<RaycastHit2D>& results, float distance = Infinity);

    // The first 2D collider along a 3D ray: the one whose plane (at its object's depth) the ray
    // crosses nearest at a point inside it.
    static RaycastHit2D GetRayIntersection(const Ray& ray, float distance = Infinity,
                                           int layerMask = DefaultRaycastLayers);
    static std::vector<RaycastHit2D> GetRayIntersectionAll(const Ray& ray, float distance = Infinity,
                                                           int layerMask = DefaultRaycastLayers);

    static Vector2 ClosestPoint(Vector2 point, const Collider2D& collider);
    static ColliderDistance2D Distance(const Collider2D& a, const Collider2D& b);
};

} // namespace Ostra
