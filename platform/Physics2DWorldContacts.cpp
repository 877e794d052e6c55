#include "platform/Physics2DWorldImpl.h"

#include "platform/SceneObject.h"

#include <algorithm>

namespace Ostra {

using namespace Physics2DBridge;

// Box2D reports when two fixtures start and stop touching, in a step or when fixtures go;
// the pairs keep count, so a step only looks at the pairs whose count came to or left zero.
void Physics2DWorld::Impl::BeginContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    if (a == b) return;
    if (a->GetInstanceID() > b->GetInstanceID()) std::swap(a, b);
    const auto key = MakePairKey(*a, *b);
    auto [it, inserted] = collisionPairs.try_emplace(key);
    PairRecord& record = it->second;
    if (inserted) {
        record.a = a;
        record.b = b;
    }
    if (record.touching++ > 0) return;
    changedPairs.push_back(key);
    record.touchIndex = touchingRecords.size();
    touchingRecords.push_back(&record);
    record.bodyA = a->fixtureBody;
    record.bodyB = b->fixtureBody;
    Collision2D& collision = record.collision;
    Point(collision.collider, b);
    Point(collision.otherCollider, a);
    Point(collision.rigidbody, b->body);
    Point(collision.otherRigidbody, a->body);
    collision.relativeVelocity =
        FromB2(record.bodyB->GetLinearVelocity() - record.bodyA->GetLinearVelocity());
    record.listens = Listens(*a) || Listens(*b);
    if (record.listens) ++listeningPairs;
}

void Physics2DWorld::Impl::EndContact(b2Contact* contact) {
    Collider2D* a = ColliderOf(contact->GetFixtureA());
    Collider2D* b = ColliderOf(contact->GetFixtureB());
    // A fixture of a collider gone; its pairs are forgotten with it.
    if (a == b || a == nullptr || b == nullptr) return;
    const auto key = MakePairKey(*a, *b);
    auto it = collisionPairs.find(key);
    if (it == collisionPairs.end() || it->second.touching == 0) return;
    if (--it->second.touching > 0) return;
    changedPairs.push_back(key);
    StopTouching(it->second);
}

bool Physics2DWorld::Impl::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Triggers are found by our own exact overlap tests, not by the solver.
    if (a->IsSensor() || b->IsSensor()) return false;
    return module.ShouldCollide(*ColliderOf(a), *ColliderOf(b));
}

bool Physics2DWorld::Impl::CountsAsBody(const Collider2D& c) {
    return c.body != nullptr && c.body->type != RigidbodyType2D::Static;
}

// The box around every collider on a moving body, grown by the library's slop; none when nothing
// moves.
std::optional<Rect> Physics2DWorld::Impl::MovingBounds() const {
    std::optional<Rect> bounds;
    for (const Rigidbody2D* rb : bodies) {
        if (rb->body == nullptr || rb->bodyType() == RigidbodyType2D::Static) continue;
        for (b2Fixture* f = rb->body->GetFixtureList(); f != nullptr; f = f->GetNext()) {
            const Collider2D* o = ColliderOf(f);
            if (o == nullptr || !o->inWorld || !CountsAsBody(*o)) continue;
            const Rect box = o->worldShape.BoundingRect();
            bounds = bounds ? Rect::MinMaxRect(
                                  std::min(bounds->xMin(), box.xMin()), std::min(bounds->yMin(), box.yMin()),
                                  std::max(bounds->xMax(), box.xMax()), std::max(bounds->yMax(), box.yMax()))
                            : box;
        }
    }
    if (bounds)
        bounds = Rect::MinMaxRect(bounds->xMin() - b2_linearSlop, bounds->yMin() - b2_linearSlop,
                                  bounds->xMax() + b2_linearSlop, bounds->yMax() + b2_linearSlop);
    return bounds;
}

Physics2DWorld::Impl::PairMap Physics2DWorld::Impl::CurrentTriggerPairs() {
    PairMap result;
    // A still trigger meets only what moves: where nothing that moves reaches it, its box is not
    // searched, and the still colliders in it are left out before the sort.
    std::optional<std::optional<Rect>> moving;
    std::vector<Collider2D*>& found = triggerCandidates;
    for (Collider2D* c : triggers) {
        if (!c->inWorld || !c->trigger) continue;
        const Rect box = c->worldShape.BoundingRect();
        const bool still = !CountsAsBody(*c);
        if (still) {
            if (!moving) moving = MovingBounds();
            if (!*moving || !(*moving)->Overlaps(box)) continue;
        }
        found.clear();
        QueryBox(box, found);
        std::erase_if(found, [c, still](const Collider2D* o) {
            return o == c || !o->inWorld || (still && !CountsAsBody(*o)) ||
                   (c->body != nullptr && c->body == o->body);
        });
        SortUnique(found);
        for (Collider2D* o : found) {
            if (!module.ShouldCollide(*c, *o)) continue;
            const auto key = MakePairKey(*c, *o);
            if (result.count(key) != 0) continue;
            if (!Polygon2D::Overlaps(c->worldShape, o->worldShape)) continue;
            PairRecord record;
            const bool cFirst = c->GetInstanceID() < o->GetInstanceID();
            record.a = cFirst ? c : o;
            record.b = cFirst ? o : c;
            result.emplace(key, std::move(record));
        }
    }
    return result;
}

void Physics2DWorld::Impl::StopTouching(PairRecord& record) {
    if (record.listens) --listeningPairs;
    PairRecord* last = touchingRecords.back();
    touchingRecords[record.touchIndex] = last;
    last->touchIndex = record.touchIndex;
    touchingRecords.pop_back();
}

// The contacts of this step's pairs, for their scripts. With no script to hear of any
// touching pair, no callback runs that could add one, so none are worked out.
void Physics2DWorld::Impl::FindCollisionPairs() {
    // Who hears of a pair is looked up when it starts to touch, and for all again once
    // scripts came or went.
    if (listenedGeneration != SceneObject::scriptGeneration()) {
        listenedGeneration = SceneObject::scriptGeneration();
        listeningPairs = 0;
        for (auto& [key, record] : collisionPairs) {
            record.listens = record.a && record.b && (Listens(*record.a) || Listens(*record.b));
            if (record.touching > 0 && record.listens) ++listeningPairs;
        }
    }
    // What a pair lost in the next step still tells is how fast they met. Sleeping bodies
    // have no speed, so a pair of them needs a look only when it just fell asleep.
    for (PairRecord* record : touchingRecords) {
        Vector2& relative = record->collision.relativeVelocity;
        if (record->bodyA->IsAwake() || record->bodyB->IsAwake() || relative.x != 0.0f || relative.y != 0.0f)
            relative = FromB2(record->bodyB->GetLinearVelocity() - record->bodyA->GetLinearVelocity());
    }
    heard = listeningPairs > 0;
    if (!heard) return;
    ++contactStep;
    for (b2Contact* k = world.GetContactList(); k != nullptr; k = k->GetNext()) {
        if (!k->IsTouching() || !k->IsEnabled()) continue;
        Collider2D* ca = ColliderOf(k->GetFixtureA());
        Collider2D* cb = ColliderOf(k->GetFixtureB());
        if (ca == cb) continue;
        // Stored as the lower-id collider sees it: normals point from the other one to it.
        const bool swap = ca->GetInstanceID() > cb->GetInstanceID();
        Collider2D* a = swap ? cb : ca;
        Collider2D* b = swap ? ca : cb;
        auto it = collisionPairs.find(MakePairKey(*a, *b));
        if (it == collisionPairs.end()) continue;
        Collision2D& collision = it->second.collision;
        if (it->second.seen != contactStep) {
            it->second.seen = contactStep;
            collision.contacts.clear();
        }
        b2WorldManifold manifold;
        k->GetWorldManifold(&manifold);
        const b2Manifold* local = k->GetManifold();
        const Vector2 normalToA = FromB2(manifold.normal) * (swap ? 1.0f : -1.0f);
        for (int i = 0; i < local->pointCount; ++i) {
            ContactPoint2D point;
            point.point = FromB2(manifold.points[i]);
            point.normal = normalToA;
            point.separation = manifold.separations[i];
            point.normalImpulse = local->points[i].normalImpulse;
            point.tangentImpulse = local->points[i].tangentImpulse;
            collision.contacts.push_back(point);
        }
    }
}

Collision2D Physics2DWorld::Impl::Mirror(const Collision2D& c) {
    Collision2D m;
    m.collider = c.otherCollider;
    m.otherCollider = c.collider;
    m.rigidbody = c.otherRigidbody;
    m.otherRigidbody = c.rigidbody;
    m.relativeVelocity = -c.relativeVelocity;
    m.contacts = c.contacts;
    for (ContactPoint2D& p : m.contacts)
        p.normal = -p.normal;
    return m;
}

void Physics2DWorld::Impl::Notify(Collider2D& self, Collider2D& other, ContactPhase phase) {
    TellContactReceivers(self, self.body, [&](ScriptBehaviour& r) {
        if (!other.IsAlive()) return;
        if (phase == ContactPhase::Enter)
            r.OnTriggerEnter2D(other);
        else if (phase == ContactPhase::Stay)
            r.OnTriggerStay2D(other);
        else
            r.OnTriggerExit2D(other);
    });
}

void Physics2DWorld::Impl::Notify(Collider2D& self, const Collision2D& collision, ContactPhase phase) {
    TellContactReceivers(self, self.body, [&](ScriptBehaviour& r) {
        if (phase == ContactPhase::Enter)
            r.OnCollisionEnter2D(collision);
        else if (phase == ContactPhase::Stay)
            r.OnCollisionStay2D(collision);
        else
            r.OnCollisionExit2D(collision);
    });
}

// Whether the collider has scripts to hear of its contacts, on its object or its body's;
// the others cost no search.
bool Physics2DWorld::Impl::Listens(const Collider2D& c) {
    return c.sceneObject().hasScripts() || (c.body != nullptr && c.body->sceneObject().hasScripts());
}

void Physics2DWorld::Impl::ForgetDeadPairs() {
    if (!pairsDied) return;
    EraseDeadPairs(triggerPairs);
    ForgetPairs([](const PairRecord& record) { return !record.a || !record.b; });
    pairsDied = false;
}

void Physics2DWorld::Impl::DeliverTriggers(PairMap current) {
    DeliverTriggerPairs(triggerPairs, std::move(current), [](const PairRecord& record, ContactPhase phase) {
        if (record.a && record.b && Listens(*record.a)) Notify(*record.a, *record.b, phase);
        if (record.a && record.b && Listens(*record.b)) Notify(*record.b, *record.a, phase);
    });
}

// The touching pairs in key order (entering or staying), then the pairs lost since the last
// delivery. Without scripts to hear of a touching pair, only the pairs that came or went are
// looked at. Callbacks run meanwhile: a pair whose collider they destroy stays to the end.
void Physics2DWorld::Impl::DeliverCollisions() {
    auto send = [](const PairRecord& record, ContactPhase phase) {
        const bool toB = record.b && Listens(*record.b);
        const Collision2D mirrored = toB ? Mirror(record.collision) : Collision2D();
        if (record.a && Listens(*record.a)) Notify(*record.a, record.collision, phase);
        if (record.b && toB) Notify(*record.b, mirrored, phase);
    };
    auto lose = [&](PairMap::iterator it) {
        PairRecord& record = it->second;
        if (record.delivered) {
            record.collision.contacts.clear();
            send(record, ContactPhase::Exit);
        }
        return collisionPairs.erase(it);
    };
    // A trigger callback may have destroyed a collider.
    ForgetDeadPairs();
    delivering = true;
    if (heard) {
        changedPairs.clear();
        for (auto& [key, record] : collisionPairs) {
            if (record.touching == 0) continue;
            send(record, record.delivered ? ContactPhase::Stay : ContactPhase::Enter);
            record.delivered = true;
        }
        for (auto it = collisionPairs.begin(); it != collisionPairs.end();)
            it = it->second.touching == 0 ? lose(it) : std::next(it);
    } else {
        // What callbacks change meanwhile waits for the next delivery.
        pairsInHand.swap(changedPairs);
        changedPairs.clear();
        std::sort(pairsInHand.begin(), pairsInHand.end());
        pairsInHand.erase(std::unique(pairsInHand.begin(), pairsInHand.end()), pairsInHand.end());
        for (const auto& key : pairsInHand)
            if (auto it = collisionPairs.find(key); it != collisionPairs.end() && it->second.touching > 0)
                it->second.delivered = true;
        for (const auto& key : pairsInHand)
            if (auto it = collisionPairs.find(key); it != collisionPairs.end() && it->second.touching == 0)
                lose(it);
        pairsInHand.clear();
    }
    delivering = false;
    ForgetDeadPairs();
}

// -------------------------------------------------------------------------------------------

void Physics2DWorld::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    impl->ignores.IgnorePair(a, b, ignore);
    Refilter(a);
    Refilter(b);
}

bool Physics2DWorld::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return impl->ignores.IgnoresPair(a, b);
}

void Physics2DWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (!impl->ignores.IgnoreLayers(layer1, layer2, ignore)) return;
    for (Collider2D* c : impl->colliders)
        if (c != nullptr) Refilter(*c);
}

bool Physics2DWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    return impl->ignores.IgnoresLayers(layer1, layer2);
}

bool Physics2DWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    return !impl->ignores.Ignores(a, b);
}

void Physics2DWorld::Refilter(Collider2D& collider) {
    for (b2Fixture* f : collider.fixtures)
        f->Refilter();
}

} // namespace Ostra
