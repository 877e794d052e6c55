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

std::vector<ColliderRecord*> PhysicsWorld::Impl::CollidersOf(const btCollisionObject* o) {
    if (o->getUserIndex() == staticObjectKind) return {static_cast<ColliderRecord*>(o->getUserPointer())};
    if (o->getUserIndex() == bodyObjectKind) return static_cast<BodyRecord*>(o->getUserPointer())->children;
    return {};
}

void PhysicsWorld::Impl::NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                                      const btDispatcherInfo& info) {
    const auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    const PhysicsWorld& world = static_cast<FilteringDispatcher&>(dispatcher).owner;
    bool any = false;
    for (ColliderRecord* ca : CollidersOf(a))
        for (ColliderRecord* cb : CollidersOf(b))
            if (world.ShouldCollide(*ca->collider, *cb->collider)) any = true;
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
        if (!r->inWorld || !r->collider->isTrigger()) continue;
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

PhysicsWorld::Impl::PairMap PhysicsWorld::Impl::CurrentCollisionPairs() {
    PairMap result;
    const int count = dynamicsDispatcher.getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dynamicsDispatcher.getManifoldByIndexInternal(i);
        const auto a = CollidersOf(manifold->getBody0());
        const auto b = CollidersOf(manifold->getBody1());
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
            auto [it, inserted] = result.try_emplace(PairKey(*first->collider, *second->collider));
            PairRecord& record = it->second;
            if (inserted) {
                record.a = first->collider;
                record.b = second->collider;
                record.collision.collider = second->collider;
                record.collision.rigidbody = second->body;
                record.collision.relativeVelocity = VelocityOf(*second) - VelocityOf(*first);
            }
            ContactPoint contact;
            contact.point =
                (FromBt(point.getPositionWorldOnA()) + FromBt(point.getPositionWorldOnB())) * 0.5f;
            contact.normal = normalToFirst;
            contact.separation = point.getDistance();
            contact.thisCollider = first->collider;
            contact.otherCollider = second->collider;
            record.collision.contacts.push_back(contact);
            record.collision.impulse += normalToFirst * point.getAppliedImpulse();
        }
    }
    return result;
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

// The pairs of the step against those of the last one. The maps are moved, not copied; a callback
// that destroys a collider leaves a dead pair behind, dropped when the pairs are kept.
void PhysicsWorld::Impl::Deliver(PairMap& store, PairMap now, bool triggers) {
    PairMap previous = std::move(store);
    store.clear();
    auto send = [&](PairRecord& record, Phase phase) {
        if (!record.a || !record.b) return;
        if (triggers) {
            Notify(*record.a, *record.b, phase);
            if (record.a && record.b) Notify(*record.b, *record.a, phase);
            return;
        }
        const Collision seenByB = Mirror(record.collision, *record.a);
        Notify(*record.a, record.collision, phase);
        if (record.b) Notify(*record.b, seenByB, phase);
    };
    for (auto& [key, record] : now)
        send(record, previous.count(key) != 0 ? Phase::Stay : Phase::Enter);
    for (auto& [key, record] : previous)
        if (now.count(key) == 0) {
            record.collision.contacts.clear();
            send(record, Phase::Exit);
        }
    std::erase_if(now, [](const auto& entry) { return !entry.second.a || !entry.second.b; });
    store = std::move(now);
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
