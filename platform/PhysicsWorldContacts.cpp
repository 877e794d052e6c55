#include "platform/PhysicsWorldImpl.h"

#include "platform/CharacterController.h"
#include "platform/Debug.h"
#include "platform/SceneObject.h"

namespace Ostra {

using namespace Physics3D;

namespace {

constexpr float touchDistance = 0.01f;

std::pair<int, int> PairKey(const Collider& a, const Collider& b) {
    const int x = a.GetInstanceID();
    const int y = b.GetInstanceID();
    return x < y ? std::make_pair(x, y) : std::make_pair(y, x);
}

std::vector<Ref<ScriptBehaviour>> Receivers(Collider& collider, Rigidbody* body) {
    std::vector<Ref<ScriptBehaviour>> result;
    for (ScriptBehaviour* s : collider.sceneObject().GetComponents<ScriptBehaviour>())
        result.emplace_back(s);
    if (body != nullptr && &body->sceneObject() != &collider.sceneObject())
        for (ScriptBehaviour* s : body->sceneObject().GetComponents<ScriptBehaviour>())
            result.emplace_back(s);
    return result;
}

} // namespace

PhysicsWorld::Impl::ColliderSet PhysicsWorld::Impl::CollidersOf(const btCollisionObject* o) {
    ColliderSet set;
    if (o->getUserIndex() == staticObjectKind)
        set.single = static_cast<ColliderRecord*>(o->getUserPointer());
    else if (o->getUserIndex() == bodyObjectKind)
        set.many = &static_cast<BodyRecord*>(o->getUserPointer())->children;
    return set;
}

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsWorld& world = static_cast<FilteringDispatcher&>(dispatcher).owner;
    bool any = false;
    const ColliderSet setA = CollidersOf(a);
    const ColliderSet setB = CollidersOf(b);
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

bool PhysicsWorld::Impl::CountsAsBody(const ColliderRecord& r) {
    return r.body != nullptr || dynamic_cast<CharacterController*>(r.collider) != nullptr;
}

PhysicsWorld::Impl::PairMap PhysicsWorld::Impl::CurrentTriggerPairs() {
    PairMap result;
    struct Callback : btCollisionWorld::ContactResultCallback {
        const ColliderRecord* self = nullptr;
        std::vector<ColliderRecord*> found;
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            return static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer() != self;
        }
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            auto* ra = static_cast<ColliderRecord*>(a->getCollisionObject()->getUserPointer());
            auto* rb = static_cast<ColliderRecord*>(b->getCollisionObject()->getUserPointer());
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
            if (r->body != nullptr && r->body == o->body) continue;
            if (!module.ShouldCollide(*r->collider, *o->collider)) continue;
            const auto key = PairKey(*r->collider, *o->collider);
            if (result.count(key) != 0) continue;
            const bool first = r->collider->GetInstanceID() < o->collider->GetInstanceID();
            PairRecord record;
            record.a = first ? r->collider : o->collider;
            record.b = first ? o->collider : r->collider;
            result.emplace(key, std::move(record));
        }
    }
    return result;
}

Vector3 PhysicsWorld::Impl::VelocityOf(const ColliderRecord& r) {
    if (r.body == nullptr || r.body->record == nullptr) return {};
    const BodyRecord* b = r.body->record;
    return b->body ? FromBt(b->body->getLinearVelocity()) : Vector3();
}

namespace {

template <class T> void Point(Ref<T>& ref, T* target) {
    if (ref.Get() != target) ref = target;
}

} // namespace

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
            auto [it, inserted] = collisionPairs.try_emplace(PairKey(*first->collider, *second->collider));
            PairRecord& record = it->second;
            if (record.seen != contactStep) {
                record.seen = contactStep;
                record.fresh = inserted;
                Point(record.a, first->collider);
                Point(record.b, second->collider);
                Point(record.collision.collider, second->collider);
                Point(record.collision.rigidbody, second->body);
                record.collision.relativeVelocity = VelocityOf(*second) - VelocityOf(*first);
                record.collision.impulse = Vector3();
                record.collision.contacts.clear();
                heard = heard || Listens(*first->collider) || Listens(*second->collider);
            }
            record.collision.impulse += normalToFirst * point.getAppliedImpulse();
            touchingPoints.push_back({&point, &record, first, second, normalToFirst});
        }
    }
    if (!heard) return;
    for (const TouchingPoint& t : touchingPoints) {
        ContactPoint contact;
        contact.point =
            (FromBt(t.point->getPositionWorldOnA()) + FromBt(t.point->getPositionWorldOnB())) * 0.5f;
        contact.normal = t.normalToFirst;
        contact.separation = t.point->getDistance();
        contact.thisCollider = t.first->collider;
        contact.otherCollider = t.second->collider;
        t.record->collision.contacts.push_back(contact);
    }
}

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

bool PhysicsWorld::Impl::Listens(const Collider& c) const {
    if (c.sceneObject().hasScripts()) return true;
    // With nothing pending, the attached body is the one the record holds.
    if (module.dirty || !changed.empty()) return true;
    const ColliderRecord* r = c.record;
    return r != nullptr && r->inWorld && r->body != nullptr && r->body->sceneObject().hasScripts();
}

void PhysicsWorld::Impl::Notify(Collider& self, Collider& other, Phase phase) {
    for (const Ref<ScriptBehaviour>& r : Receivers(self, self.attachedRigidbody())) {
        if (!r || !r->isActiveAndEnabled() || !other.IsAlive()) continue;
        if (phase == Phase::Enter)
            r->OnTriggerEnter(other);
        else if (phase == Phase::Stay)
            r->OnTriggerStay(other);
        else
            r->OnTriggerExit(other);
    }
}

void PhysicsWorld::Impl::Notify(Collider& self, const Collision& collision, Phase phase) {
    for (const Ref<ScriptBehaviour>& r : Receivers(self, self.attachedRigidbody())) {
        if (!r || !r->isActiveAndEnabled()) continue;
        if (phase == Phase::Enter)
            r->OnCollisionEnter(collision);
        else if (phase == Phase::Stay)
            r->OnCollisionStay(collision);
        else
            r->OnCollisionExit(collision);
    }
}

// The trigger pairs of the step against those of the last one. The maps are moved, not copied; a
// callback that destroys a collider leaves a dead pair behind, dropped when the pairs are kept.
void PhysicsWorld::Impl::DeliverTriggers(PairMap now) {
    const PairMap previous = std::move(triggerPairs);
    triggerPairs.clear();
    // Only colliders with scripts to tell are told; the others cost no search.
    auto send = [&](const PairRecord& record, Phase phase) {
        if (!record.a || !record.b) return;
        if (Listens(*record.a)) Notify(*record.a, *record.b, phase);
        if (record.a && record.b && Listens(*record.b)) Notify(*record.b, *record.a, phase);
    };
    for (const auto& [key, record] : now)
        send(record, previous.count(key) != 0 ? Phase::Stay : Phase::Enter);
    for (const auto& [key, record] : previous)
        if (now.count(key) == 0) send(record, Phase::Exit);
    std::erase_if(now, [](const auto& entry) { return !entry.second.a || !entry.second.b; });
    triggerPairs = std::move(now);
}

// The pairs found this step in key order, then the pairs it lost. Callbacks run meanwhile, so a
// pair whose collider they destroy stays until the end, as a dead pair.
void PhysicsWorld::Impl::DeliverCollisions() {
    auto send = [&](const PairRecord& record, Phase phase) {
        if (!record.a || !record.b) return;
        const bool toB = Listens(*record.b);
        const Collision seenByB = toB ? Mirror(record.collision, *record.a) : Collision();
        if (Listens(*record.a)) Notify(*record.a, record.collision, phase);
        if (record.b && toB) Notify(*record.b, seenByB, phase);
    };
    if (heard)
        for (const auto& [key, record] : collisionPairs)
            if (record.seen == contactStep) send(record, record.fresh ? Phase::Enter : Phase::Stay);
    for (auto it = collisionPairs.begin(); it != collisionPairs.end();) {
        PairRecord& record = it->second;
        if (record.seen == contactStep) {
            ++it;
            continue;
        }
        record.collision.contacts.clear();
        send(record, Phase::Exit);
        it = collisionPairs.erase(it);
    }
    if (pairsDied) {
        std::erase_if(collisionPairs, [](const auto& entry) { return !entry.second.a || !entry.second.b; });
        pairsDied = false;
    }
}

// -------------------------------------------------------------------------------------------

void PhysicsWorld::IgnoreCollision(const Collider& a, const Collider& b, bool ignore) {
    if (ignore)
        impl->ignoredPairs.insert(PairKey(a, b));
    else
        impl->ignoredPairs.erase(PairKey(a, b));
}

bool PhysicsWorld::GetIgnoreCollision(const Collider& a, const Collider& b) const {
    return impl->ignoredPairs.count(PairKey(a, b)) != 0;
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 >= LayerMask::layerCount || layer2 < 0 || layer2 >= LayerMask::layerCount) {
        Debug::LogError("IgnoreLayerCollision needs layers in the range 0 to 31.");
        return;
    }
    if (ignore) {
        impl->layerIgnore[layer1] |= 1u << layer2;
        impl->layerIgnore[layer2] |= 1u << layer1;
    } else {
        impl->layerIgnore[layer1] &= ~(1u << layer2);
        impl->layerIgnore[layer2] &= ~(1u << layer1);
    }
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 >= LayerMask::layerCount || layer2 < 0 || layer2 >= LayerMask::layerCount)
        return false;
    return (impl->layerIgnore[layer1] & (1u << layer2)) != 0;
}

bool PhysicsWorld::ShouldCollide(const Collider& a, const Collider& b) const {
    if (GetIgnoreLayerCollision(a.sceneObject().layer(), b.sceneObject().layer())) return false;
    return !GetIgnoreCollision(a, b);
}

} // namespace Ostra
