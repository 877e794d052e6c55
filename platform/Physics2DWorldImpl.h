#pragma once

// Private to the 2D physics sources: the state that the sync, query and contact code share. Only
// platform sources include it, so the physics library stays out of the public headers.

#include "platform/Collider2D.h"
#include "platform/Collision2D.h"
#include "platform/ContactPairs.h"
#include "platform/Matrix4x4.h"
#include "platform/Physics2D.h"
#include "platform/Physics2DWorld.h"
#include "platform/Polygon2D.h"
#include "platform/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace Ostra {

// What a query decides a fixture by, kept per collider by every sync of it. The fixtures point
// at it, and the records lie side by side, one to a cache line, so that a query turns a fixture
// away, ranks it, or tests a point against a short outline without reading the collider, which
// lives among the scene's objects.
struct alignas(64) QueryRecord2D {
    Collider2D* collider = nullptr; // none while the record waits to be reused
    int instanceId = 0;             // creation order, which ties go by
    int layer = 0;
    bool inWorld = false;
    bool trigger = false;
    // The library's outline is the exact one, so its reports answer a ray as ours would.
    bool libraryExact = false;
    // The world outline's points again where it is one path of a few (a box, a triangle); 0
    // where it is not.
    std::uint8_t shortPathSize = 0;
    std::array<Vector2, 4> shortPath;
};

namespace Physics2DBridge {

inline b2Vec2 ToB2(Vector2 v) {
    return {v.x, v.y};
}
inline Vector2 FromB2(const b2Vec2& v) {
    return {v.x, v.y};
}
// Only for a fixture whose collider is alive: the fixtures of one that went point at nothing.
inline const QueryRecord2D& RecordOf(b2Fixture* fixture) {
    return *reinterpret_cast<const QueryRecord2D*>(fixture->GetUserData().pointer);
}
inline Collider2D* ColliderOf(b2Fixture* fixture) {
    const std::uintptr_t record = fixture->GetUserData().pointer;
    return record != 0 ? RecordOf(fixture).collider : nullptr;
}

} // namespace Physics2DBridge

struct Physics2DWorld::Impl : public b2ContactFilter, public b2ContactListener {
    struct PairRecord {
        Ref<Collider2D> a;
        Ref<Collider2D> b;
        Collision2D collision; // as A sees it
        // Collision pairs are kept from step to step: how many of their fixtures touch now,
        // whether the last delivery had them, and the last step that worked out their contacts.
        int touching = 0;
        bool delivered = false;
        std::uint64_t seen = 0;
        // While they touch: the library's bodies of A and B, and whether a script hears of them.
        b2Body* bodyA = nullptr;
        b2Body* bodyB = nullptr;
        bool listens = false;
        std::size_t touchIndex = 0; // in touchingRecords
    };
    using PairMap = std::map<PairKey, PairRecord>;

    // A transform changed since the last sync, whether its hierarchy changed, and whether only
    // the step's own writing back of a body's pose changed it.
    struct ChangedTransform {
        Transform* transform;
        bool hierarchy;
        bool own;
    };

    // What a scene object carries, indexed by every full sync for the ones in between.
    struct ObjectParts {
        std::vector<Collider2D*> colliders;
        std::vector<Rigidbody2D*> bodies;
    };

    // A body's pose and velocities before a step.
    struct Before {
        Rigidbody2D* rb;
        b2Vec2 position;
        float angle;
        b2Vec2 velocity;
        float angularVelocity;
    };

    // A fixture a ray met, as the library reports it.
    struct Reported {
        const QueryRecord2D* record;
        float fraction;
        Vector2 point;
        Vector2 normal;
    };

    explicit Impl(Physics2DWorld& owner);
    ~Impl() override;

    Physics2DWorld& module;
    b2World world;
    b2Body* ground = nullptr;
    std::vector<Collider2D*> colliders;
    std::vector<Collider2D*> triggers; // of the colliders, by every full sync
    // One per registered collider; a deque, so that the fixtures' pointers stay good as it grows.
    std::deque<QueryRecord2D> records;
    std::vector<QueryRecord2D*> freeRecords; // of colliders that went
    // Fixtures that wait to be destroyed, and their bodies.
    std::unordered_set<b2Fixture*> doomed;
    std::vector<b2Body*> doomedOn;
    std::vector<Rigidbody2D*> bodies;
    CollisionIgnores ignores;
    PairMap triggerPairs;
    PairMap collisionPairs;

    std::vector<ChangedTransform> changed;
    std::vector<ChangedTransform> inHand; // the changes a sync is working through
    std::unordered_map<const SceneObject*, ObjectParts> partsByObject;
    std::uint64_t nextOrder = 0;
    std::uint64_t pass = 0;
    std::uint64_t contactStep = 0;
    bool writingBack = false; // the step is writing the bodies' poses to their transforms
    bool delivering = false;  // collision callbacks are running
    // A collider of a pair was destroyed: the next step drops its pairs, so a scene torn down
    // costs no walk of them per collider.
    bool pairsDied = false;
    bool collidersRemoved = false; // slots of the colliders list wait for the next full sync
    bool heard = false;            // a collider of this step's pairs has scripts
    // The pairs whose touching count came to or left zero since the last delivery.
    std::vector<PairKey> changedPairs;
    std::vector<PairKey> pairsInHand;
    std::vector<PairRecord*> touchingRecords; // the pairs whose fixtures touch now
    int listeningPairs = 0;                   // touching pairs that a script hears of
    std::uint64_t listenedGeneration = 0;
    // Kept between calls for their room.
    std::vector<Collider2D*> colliderWork;
    std::vector<Rigidbody2D*> bodyWork;
    std::vector<Before> before;
    std::vector<Collider2D*> candidates;
    std::vector<Collider2D*> triggerCandidates;
    std::vector<Collider2D*> nearOrigin;
    std::vector<Reported> reported;

    // --- Sync and dynamics (Physics2DWorld.cpp) -----------------------------------------

    void DestroyFixtures(Collider2D& c, bool colliderGoes = false);
    void DestroyDoomedFixtures();
    void DestroyBody(Rigidbody2D& rb);
    static b2BodyType TypeOf(RigidbodyType2D t);
    void SyncBody(Rigidbody2D& rb);
    static void ToWorld(const Shape2D& local, const Matrix4x4& m, const Vector3& scale, Shape2D& out);
    void AddFixture(Collider2D& c, b2Body* target, const b2Shape& shape);
    void BuildFixtures(Collider2D& c, b2Body* target);
    static void KeepRecord(Collider2D& c);
    // Polygon2D::Contains on the world outline, read from the short copy where there is one.
    static bool HoldsPoint(const QueryRecord2D& r, Vector2 point);
    static Rigidbody2D* NearestBody(const Collider2D& c);
    void SyncCollider(Collider2D& c);
    static void FreezeVelocity(Rigidbody2D& rb);
    void Collect(const Transform& t, bool hierarchy, bool own);
    void SyncEverything();
    void SyncChanged(const std::vector<ChangedTransform>& list);

    // --- Queries (Physics2DWorld.cpp) ---------------------------------------------------

    void QueryBox(const Rect& r, std::vector<Collider2D*>& found);
    void QuerySegment(Vector2 from, Vector2 to, std::vector<Collider2D*>& found);
    float ReportSegment(Vector2 from, Vector2 to, const ContactFilter2D& filter, float margin);
    static bool LibraryExact(const Collider2D& c);
    // A ray meets a collider around its origin at once when it starts inside, which the library
    // never reports; those are answered exactly. Run for every fixture a ray meets, so inline.
    bool NearOrigin(const Collider2D* c) const {
        return !nearOrigin.empty() && std::find(nearOrigin.begin(), nearOrigin.end(), c) != nearOrigin.end();
    }
    static RaycastHit2D HitOf(const Reported& r, float length);
    // How the nearest ray ranks two hits: the nearer first, a tie to the collider made first.
    static bool RanksBefore(float distance, int instanceId, float otherDistance, int otherId) {
        return distance < otherDistance || (distance == otherDistance && instanceId < otherId);
    }
    // Run for every fixture a query meets, so kept inline. The record is as the last sync left
    // it: every query syncs first, and each change it reads reaches the sync (a trigger flag or
    // an enabled flag as a change of the collider, a layer as one of the object). Only a filter
    // by depth, which the game's own queries never use, reads the object.
    static bool Accepts(const ContactFilter2D& filter, const QueryRecord2D& r) {
        if (!filter.useTriggers && r.trigger) return false;
        if (filter.useLayerMask && !filter.layerMask.Contains(r.layer)) return false;
        return !filter.useDepth || !filter.IsFilteringDepth(r.collider->sceneObject());
    }
    static bool Overlaps(const Collider2D& c, const Shape2D& shape, const ContactFilter2D& filter);
    bool ExactRay(const Collider2D& c, Vector2 origin, Vector2 dir, float length,
                  const ContactFilter2D& filter, RayResult2D& r) const;
    static RaycastHit2D HitOf(Collider2D& c, const RayResult2D& r, float length);
    static void SortUnique(std::vector<Collider2D*>& list);

    // --- Contacts (Physics2DWorldContacts.cpp) ------------------------------------------

    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    static bool CountsAsBody(const Collider2D& c);
    std::optional<Rect> MovingBounds() const;
    PairMap CurrentTriggerPairs();
    void StopTouching(PairRecord& record);
    void ForgetDeadPairs();
    // Drops the pairs that `gone` picks, whose contacts may not have ended (a collider went).
    template <class Gone> void ForgetPairs(Gone gone) {
        for (auto it = collisionPairs.begin(); it != collisionPairs.end();) {
            if (!gone(it->second)) {
                ++it;
                continue;
            }
            if (it->second.touching > 0) StopTouching(it->second);
            it = collisionPairs.erase(it);
        }
    }
    void FindCollisionPairs();
    static Collision2D Mirror(const Collision2D& c);
    static void Notify(Collider2D& self, Collider2D& other, ContactPhase phase);
    static void Notify(Collider2D& self, const Collision2D& collision, ContactPhase phase);
    static bool Listens(const Collider2D& c);
    void DeliverTriggers(PairMap current);
    void DeliverCollisions();
};

} // namespace Ostra
