#pragma once

#include "platform/Engine.h"
#include "platform/Geometry.h"
#include "platform/Polygon2D.h"
#include "platform/Vector.h"

#include <memory>
#include <vector>

namespace Ostra {

class Collider2D;
class Rigidbody2D;
class Transform;
struct ContactFilter2D;
struct RaycastHit2D;

// The engine module behind Physics2D: the Box2D world, the registries of colliders and bodies,
// and the contact bookkeeping of the trigger and collision callbacks.
class Physics2DWorld : public EngineModule {
public:
    Physics2DWorld();
    ~Physics2DWorld() override;

    // Kept inline with the module at hand: every query and step asks for it.
    static Physics2DWorld& Get() { return current != nullptr ? *current : Find(); }

    void FixedStep() override;
    void ComponentDestroyed(Component& component) override;
    // Queues the transform for the next sync, which then looks only below the queued ones.
    void TransformChanged(Transform& transform, TransformChange change) override;

    void Register(Collider2D& collider);
    void Register(Rigidbody2D& body);
    // Something changed that the transforms do not show (enabled flags, shapes, bodies).
    void MarkDirty() { dirty = true; }
    // Brings the world up to date with the transforms: everything after a MarkDirty, else only
    // what lies below the transforms that changed.
    void Sync() {
        if (!syncing && (dirty || changesQueued)) SyncNow();
    }

    Vector2 gravity() const;
    void SetGravity(Vector2 value);
    bool queriesHitTriggers = true;
    bool queriesStartInColliders = true;

    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;

    // Colliders overlapping the shape, accepted by the filter, in creation order.
    std::vector<Collider2D*> Overlap(const Shape2D& shape, const ContactFilter2D& filter);
    // The first of them, or none.
    Collider2D* OverlapFirst(const Shape2D& shape, const ContactFilter2D& filter);
    Collider2D* OverlapPointFirst(Vector2 point, const ContactFilter2D& filter);
    // Hits nearest first, ties in creation order.
    std::vector<RaycastHit2D> Raycast(Vector2 origin, Vector2 direction, float distance,
                                      const ContactFilter2D& filter);
    // The first of them (an empty hit for none), without collecting the others.
    RaycastHit2D RaycastNearest(Vector2 origin, Vector2 direction, float distance,
                                const ContactFilter2D& filter);
    std::vector<RaycastHit2D> RayIntersection(const Ray& ray, float distance, int layerMask);

    // Used by the components.
    void ApplyMass(Rigidbody2D& body);
    void Refilter(Collider2D& collider);

private:
    // The current engine's module, found once; it lets go of itself when it goes with its engine.
    static inline Physics2DWorld* current = nullptr;
    static Physics2DWorld& Find();
    void SyncNow();

    struct Impl;
    std::unique_ptr<Impl> impl;
    bool dirty = true;
    bool syncing = false;
    bool changesQueued = false; // transforms wait for the next sync
};

} // namespace Ostra
