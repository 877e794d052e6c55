/*
 * Works out which colliders touch and turns that into enter, stay and exit callbacks on scripts.
 * Solid contacts come from the manifolds of the dynamics world, after NearCallback has filtered
 * the pairs; trigger overlaps come from contact tests in the query world. FindCollisionPairs has
 * to run before DeliverCollisions, because it sets the step stamp, the heard flag and the pair
 * records that the delivery reads. In both paths a pair is stored with the lower instance ID
 * first. Scripts may destroy colliders during delivery, so the handles in a record are tested
 * again between calls.
 */
#include "platform/PhysicsWorldImpl.h"

#include "platform/CharacterController.h"
#include "platform/SceneObject.h"

namespace Ostra {

using namespace Physics3D;

namespace {

// Largest gap at which a contact point still counts as touching. Bullet also keeps points that are
// slightly apart, and its distance is negative on penetration: -0.003 and 0.005 count, 0.02 does
// not.
constexpr float touchDistance = 0.01f;

} // namespace

// The user index tells which record type the user pointer holds, so the two must be set together.
// For a body the set points at the record's own children instead of copying them, so it must not
// outlive the record.
PhysicsWorld::Impl::ColliderSet PhysicsWorld::Impl::CollidersOf(const btCollisionObject* o) {
    ColliderSet set;
    if (o->getUserIndex() == staticObjectKind)
        set.single = static_cast<ColliderRecord*>(o->getUserPointer());
    else if (o->getUserIndex() == bodyObjectKind)
        set.many = &static_cast<BodyRecord*>(o->getUserPointer())->children;
    return set;
}

// Must be installed only on a FilteringDispatcher, since the dispatcher is cast to one to reach
// the world.
void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsWorld& world = static_cast<FilteringDispatcher&>(dispatcher).owner;
    bool any = false;
    const ColliderSet setA = CollidersOf(a);
    const ColliderSet setB = CollidersOf(b);
    // The choice is made for the whole object pair: one collider pair that may collide lets it
    // through. Bodies with 2 and 3 colliders need at most 6 checks, and the search stops at the
    // first that passes.
    for (std::size_t i = 0; i < setA.size() && !any; ++i)
        for (std::size_t j = 0; j < setB.size() && !any; ++j)
            any = world.ShouldCollide(*setA[i]->collider, *setB[j]->collider);
    if (!any) {
        // Drop what an earlier step found, or the solver keeps pushing the pair apart.
        if (pair.m_algorithm != nullptr) {
            btManifoldArray manifolds;
            pair.m_algorithm->getAllContactManifolds(manifolds);
            for (int i = 0; i < manifolds.size(); ++i)
                manifolds[i]->clearManifold();
        }
        return;
    }
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Trigger pairs need at least one side for which this holds, so two plain static colliders that
// overlap report nothing. A character controller counts even without a body.
bool PhysicsWorld::Impl::CountsAsBody(const ColliderRecord& r) {
    return r.body != nullptr || dynamic_cast<CharacterController*>(r.collider) != nullptr;
}

PhysicsWorld::Impl::PairMap PhysicsWorld::Impl::CurrentTriggerPairs() {
    PairMap result;
    struct Callback : btCollisionWorld::ContactResultCallback {
        const ColliderRecord* self = nullptr;
        std::vector<ColliderRecord*> found;
        // Replaces Bullet's group and mask test, so everything but the collider itself gets
        // through here; the rules about bodies and ignored pairs are applied to the results below.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer() != self;
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            auto* ra = static_cast<ColliderRecord*>(a->getCollisionObject()->getUserPointer());
            auto* rb = static_cast<ColliderRecord*>(b->getCollisionObject()->getUserPointer());
            // Bullet may pass the two objects in either order, so the one that isn't self is
            // taken. This runs once per contact point, so a collider can be in the list several
            // times.
            found.push_back(ra == self ? rb : ra);
            return 0;
        }
    };
    for (auto& r : colliders) {
        if (!r || !r->inWorld || !r->collider->isTrigger()) continue;
        Callback callback;
        callback.self = r.get();
        queryWorld.contactTest(r->queryObject.get(), callback);
        for (ColliderRecord* o : callback.found) {
            if (o == nullptr || !o->inWorld) continue;
            if (!CountsAsBody(*r) && !CountsAsBody(*o)) continue;
            // Colliders of one body overlap by design and don't trigger each other.
            if (r->body != nullptr && r->body == o->body) continue;
            if (!module.ShouldCollide(*r->collider, *o->collider)) continue;
            const auto key = MakePairKey(*r->collider, *o->collider);
            if (result.count(key) != 0) continue;
            // Ordering by ID makes the record the same whichever side is the trigger: trigger 12
            // touching collider 7 gives a = 7 and b = 12.
            const bool first = r->collider->GetInstanceID() < o->collider->GetInstanceID();
            PairRecord record;
            record.a = first ? r->collider : o->collider;
            record.b = first ? o->collider : r->collider;
            result.emplace(key, std::move(record));
        }
    }
    return result;
}

// Linear velocity only, without the part that spin adds at the contact point. A collider with no
// body in the dynamics world counts as standing still.
Vector3 PhysicsWorld::Impl::VelocityOf(const ColliderRecord& r) {
    if (r.body == nullptr || r.body->record == nullptr) return {};
    const BodyRecord* b = r.body->record;
    return b->body ? FromBt(b->body->getLinearVelocity()) : Vector3();
}

// The touching pairs of this step into collisionPairs. A pair already there is refreshed in place,
// a new one is marked fresh; the pairs this step does not find keep an older stamp. The contact
// points are for the scripts: with none to hear of any pair, no callback runs that could add one,
// so they are not worked out.
void PhysicsWorld::Impl::FindCollisionPairs() {
    ++contactStep;
    heard = false;
    touchingPoints.clear();
    const int count = dynamicsDispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dynamicsDispatcher.getManifoldByIndexInternal(i);
        const ColliderSet a = CollidersOf(manifold->getBody0());
        const ColliderSet b = CollidersOf(manifold->getBody1());
        for (int p = 0; p < manifold->getNumContacts(); ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            if (point.getDistance() > touchDistance) continue;
            // With a single collider the index is not used, as Bullet may put something else
            // there, such as a triangle number. With several it picks the child, so the children
            // must be in the order of the compound shape.
            const int ia = a.size() == 1 ? 0 : point.m_index0;
            const int ib = b.size() == 1 ? 0 : point.m_index1;
            if (ia < 0 || ib < 0 || ia >= static_cast<int>(a.size()) || ib >= static_cast<int>(b.size()))
                continue;
            ColliderRecord* ra = a[static_cast<std::size_t>(ia)];
            ColliderRecord* rb = b[static_cast<std::size_t>(ib)];
            const bool swap = ra->collider->GetInstanceID() > rb->collider->GetInstanceID();
            ColliderRecord* first = swap ? rb : ra;
            ColliderRecord* second = swap ? ra : rb;
            // normalWorldOnB points from body 1 towards body 0.
            const Vector3 normalToFirst = FromBt(point.m_normalWorldOnB) * (swap ? -1.0f : 1.0f);
            auto [it, inserted] =
                collisionPairs.try_emplace(MakePairKey(*first->collider, *second->collider));
            PairRecord& record = it->second;
            // Only the first point of a pair in this step resets the record. Later points, even
            // from another manifold, just add to it; they also find inserted false, so fresh has
            // to be taken here.
            if (record.seen != contactStep) {
                record.seen = contactStep;
                record.fresh = inserted;
                Point(record.a, first->collider);
                Point(record.b, second->collider);
                Point(record.collision.collider, second->collider);
                Point(record.collision.rigidbody, second->body);
                // The record is told from the first collider's side: with first moving at 2 along
                // x and second at -1, this is -3.
                record.collision.relativeVelocity = VelocityOf(*second) - VelocityOf(*first);
                record.collision.impulse = Vector3();
                record.collision.contacts.clear();
                heard = heard || Listens(*first->collider) || Listens(*second->collider);
            }
            record.collision.impulse += normalToFirst * point.getAppliedImpulse();
            // Holds bare pointers to the manifold point and the record, good only until the world
            // steps or the record is erased.
            touchingPoints.push_back({&point, &record, first, second, normalToFirst});
        }
    }
    if (!heard) return;
    for (const TouchingPoint& t : touchingPoints) {
        ContactPoint contact;
        // The midpoint between the two surfaces: heights 1.000 and 0.996 give 0.998.
        contact.point =
            (FromBt(t.point->getPositionWorldOnA()) + FromBt(t.point->getPositionWorldOnB())) * 0.5f;
        contact.normal = t.normalToFirst;
        contact.separation = t.point->getDistance();
        contact.thisCollider = t.first->collider;
        contact.otherCollider = t.second->collider;
        t.record->collision.contacts.push_back(contact);
    }
}

// Turns the view of self into the view of the other collider, so self becomes the collider that
// was hit. An impulse of (0, 5, 0) becomes (0, -5, 0); points and separations are the same from
// both sides.
Collision PhysicsWorld::Impl::Mirror(const Collision& c, Collider& self) {
    Collision m;
    m.collider = &self;
    m.rigidbody = self.attachedRigidbody();
    m.relativeVelocity = -c.relativeVelocity;
    m.impulse = -c.impulse;
    m.contacts = c.contacts;
    for (ContactPoint& p : m.contacts) {
        p.normal = -p.normal;
        std::swap(p.thisCollider, p.otherCollider);
    }
    return m;
}

// Errs towards true: a wrong yes only costs a search for receivers, while a wrong no would lose a
// callback.
bool PhysicsWorld::Impl::Listens(const Collider& c) const {
    if (c.sceneObject().hasScripts()) return true;
    // With nothing pending, the attached body is the one the record holds.
    if (module.dirty || !changed.empty()) return true;
    const ColliderRecord* r = c.record;
    return r != nullptr && r->inWorld && r->body != nullptr && r->body->sceneObject().hasScripts();
}

void PhysicsWorld::Impl::Notify(Collider& self, Collider& other, ContactPhase phase) {
    TellContactReceivers(self, self.attachedRigidbody(), [&](ScriptBehaviour& r) {
        // Tested for each receiver, because an earlier one may have destroyed the other collider.
        if (!other.IsAlive()) return;
        if (phase == ContactPhase::Enter)
            r.OnTriggerEnter(other);
        else if (phase == ContactPhase::Stay)
            r.OnTriggerStay(other);
        else
            r.OnTriggerExit(other);
    });
}

void PhysicsWorld::Impl::Notify(Collider& self, const Collision& collision, ContactPhase phase) {
    TellContactReceivers(self, self.attachedRigidbody(), [&](ScriptBehaviour& r) {
        if (phase == ContactPhase::Enter)
            r.OnCollisionEnter(collision);
        else if (phase == ContactPhase::Stay)
            r.OnCollisionStay(collision);
        else
            r.OnCollisionExit(collision);
    });
}

// Only colliders with scripts to tell are told; the others cost no search.
void PhysicsWorld::Impl::DeliverTriggers(PairMap now) {
    DeliverTriggerPairs(triggerPairs, std::move(now), [&](const PairRecord& record, ContactPhase phase) {
        if (!record.a || !record.b) return;
        if (Listens(*record.a)) Notify(*record.a, *record.b, phase);
        // Both handles are tested again, as the scripts just told may have destroyed either
        // collider.
        if (record.a && record.b && Listens(*record.b)) Notify(*record.b, *record.a, phase);
    });
}

// The pairs found this step in key order, then the pairs it lost. Callbacks run meanwhile, so a
// pair whose collider they destroy stays until the end, as a dead pair.
void PhysicsWorld::Impl::DeliverCollisions() {
    auto send = [&](const PairRecord& record, ContactPhase phase) {
        if (!record.a || !record.b) return;
        const bool toB = Listens(*record.b);
        // Built before a is told, while a is sure to exist and its scripts have changed nothing
        // yet.
        const Collision seenByB = toB ? Mirror(record.collision, *record.a) : Collision();
        if (Listens(*record.a)) Notify(*record.a, record.collision, phase);
        if (record.b && toB) Notify(*record.b, seenByB, phase);
    };
    if (heard)
        for (const auto& [key, record] : collisionPairs)
            if (record.seen == contactStep)
                send(record, record.fresh ? ContactPhase::Enter : ContactPhase::Stay);
    for (auto it = collisionPairs.begin(); it != collisionPairs.end();) {
        PairRecord& record = it->second;
        if (record.seen == contactStep) {
            ++it;
            continue;
        }
        // The points belong to an earlier step. The velocity and impulse stay as last recorded.
        record.collision.contacts.clear();
        send(record, ContactPhase::Exit);
        it = collisionPairs.erase(it);
    }
    // Left until both loops are done, since erasing from inside a callback could remove the entry
    // an iterator stands on.
    if (pairsDied) {
        EraseDeadPairs(collisionPairs);
        pairsDied = false;
    }
}

// -------------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    // Needs no other update: the filters ask ShouldCollide afresh. If two touching objects have
    // one collider each, ignoring the pair clears their contacts at the next NearCallback, and the
    // pair then ends with an exit.
    impl->ignores.IgnorePair(a, b, ignore);
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return impl->ignores.IgnoresPair(a, b);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    impl->ignores.IgnoreLayers(layer1, layer2, ignore);
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return impl->ignores.IgnoresLayers(layer1, layer2);
}

// The one rule shared by the solid contacts and the triggers, so both worlds agree on which pairs
// are ignored.
bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    return !impl->ignores.Ignores(a, b);
}

} // namespace Ostra
