#pragma once

// Private to the 3D physics sources: the records kept per collider, body and joint, and the
// state that the sync, query and contact code share. Only platform sources include it, so the
// physics library stays out of the public headers.

#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/ContactPairs.h"
#include "platform/Debug.h"
#include "platform/LayerMask.h"
#include "platform/Matrix4x4.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Ostra {

namespace Physics3D {

// What a collision object of the dynamics world stands for (its user index).
constexpr int staticObjectKind = 1;
constexpr int bodyObjectKind = 2;

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q.normalized()), ToBt(p));
}

} // namespace Physics3D

enum class ShapeKind { None, Box, Sphere, Capsule, Mesh };

struct ColliderRecord {
    Collider* collider = nullptr;
    bool inWorld = false;
    bool shapeDirty = true;
    float matrix[16] = {};
    Rigidbody* body = nullptr;
    // Enabled on an active object, as last looked up; the body is looked up again with it.
    bool takesPart = false;
    bool lookupDue = true;
    std::uint64_t order = 0;    // registration order
    std::size_t slot = 0;       // its place in the world's list
    std::uint64_t syncPass = 0; // the last sync that took it in hand

    // World geometry, scale applied.
    ShapeKind kind = ShapeKind::None;
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents;
    float radius = 0.0f;
    Vector3 segment0, segment1;
    Vector3 scaledCenter; // the collider's centre in its object's frame, scale applied
    bool convexMesh = false;
    std::vector<Vector3> localVertices; // mesh, scaled, in the collider frame
    std::vector<Vector3> worldVertices;
    std::vector<int> triangles;
    std::vector<Vector2> uv;

    std::unique_ptr<btTriangleMesh> meshData;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> queryObject;
    bool queryAdded = false;
    std::unique_ptr<btCollisionObject> staticObject;
    bool staticAdded = false;
    btTransform relativePose = btTransform::getIdentity();
};

struct BodyRecord {
    Rigidbody* rb = nullptr;
    bool wanted = false; // on an active object, as last looked up
    bool lookupDue = true;
    bool dirty = true;
    std::uint64_t order = 0;
    std::uint64_t syncPass = 0;
    float written[16] = {};
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderRecord*> children;
    bool hasMovePosition = false;
    bool hasMoveRotation = false;
    Vector3 movePosition;
    Quaternion moveRotation;
};

struct JointRecord {
    FixedJoint* joint = nullptr;
    std::unique_ptr<btFixedConstraint> constraint;
    btJointFeedback feedback;
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    bool warned = false;
};

// Bullet refreshes the bounds of every object in every step. Static colliders move only when a
// sync moves them, and the sync refreshes their bounds then, so the step leaves them alone.
struct DynamicsWorld : btDiscreteDynamicsWorld {
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;
    void updateAabbs() override {
        for (int i = 0; i < m_collisionObjects.size(); ++i)
            if (m_collisionObjects[i]->getUserIndex() != Physics3D::staticObjectKind)
                updateSingleAabb(m_collisionObjects[i]);
    }
};

// Carries its world to the near callback, which Bullet calls as a plain function.
struct FilteringDispatcher : btCollisionDispatcher {
    FilteringDispatcher(btCollisionConfiguration* configuration, PhysicsWorld& world)
        : btCollisionDispatcher(configuration), owner(world) {}
    PhysicsWorld& owner;
};

struct PhysicsWorld::Impl {
    struct PairRecord {
        Ref<Collider> a;
        Ref<Collider> b;
        Collision collision; // as A sees it
        // Collision pairs are kept from step to step: the last step that found the pair
        // touching, and whether that step found it first.
        std::uint64_t seen = 0;
        bool fresh = false;
    };
    using PairMap = std::map<PairKey, PairRecord>;

    explicit Impl(PhysicsWorld& owner);
    ~Impl();

    PhysicsWorld& module;
    btDefaultCollisionConfiguration queryConfig;
    btCollisionDispatcher queryDispatcher;
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld queryWorld;
    btDefaultCollisionConfiguration dynamicsConfig;
    FilteringDispatcher dynamicsDispatcher;
    btDbvtBroadphase dynamicsBroadphase;
    btSequentialImpulseConstraintSolver solver;
    DynamicsWorld dynamicsWorld;
    // A removed collider leaves an empty place, closed by the next full sync, so tearing down a
    // scene costs no search of the list per collider.
    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    bool collidersRemoved = false;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    CollisionIgnores ignores;
    PairMap triggerPairs;
    PairMap collisionPairs;

    // A transform changed since the last sync, and whether its hierarchy changed. Held weakly: a
    // scene torn down drops thousands of transforms, which the sync then skips without a search.
    struct ChangedTransform {
        Ref<Transform> transform;
        bool hierarchy;
    };
    // What a scene object carries, indexed by every full sync for the ones in between.
    struct ObjectRecords {
        std::vector<ColliderRecord*> colliders;
        std::vector<BodyRecord*> bodies;
    };
    std::vector<ChangedTransform> changed;
    std::vector<ChangedTransform> inHand; // the changes a sync is working through
    std::unordered_map<const SceneObject*, ObjectRecords> recordsByObject;
    std::uint64_t nextOrder = 0;
    std::uint64_t pass = 0;
    std::vector<ColliderRecord*> colliderWork;
    std::vector<BodyRecord*> bodyWork;
    bool jointsDue = false;     // a body was built or removed, or a hierarchy changed
    int balancedLeaves[4] = {}; // the size of each broadphase tree when it was last rebuilt

    // A touching contact point of this step and the pair it belongs to.
    struct TouchingPoint {
        const btManifoldPoint* point;
        PairRecord* record;
        ColliderRecord* first; // the lower-id collider
        ColliderRecord* second;
        Vector3 normalToFirst;
    };
    std::vector<TouchingPoint> touchingPoints;
    std::vector<ColliderRecord*> contactsFound; // kept between queries for its room
    std::uint64_t contactStep = 0;
    bool heard = false;     // a collider of this step's pairs has scripts
    bool pairsDied = false; // a collider of a pair was destroyed since the last delivery

    // --- Sync and dynamics (PhysicsWorld.cpp) ------------------------------------------

    void BuildGeometry(ColliderRecord& r);
    // The geometry carried to a new pose when only the pose changed.
    void MoveGeometry(ColliderRecord& r);
    void UpdateWorldVertices(ColliderRecord& r);
    void BuildShape(ColliderRecord& r);
    void RemoveObjects(ColliderRecord& r);

    void RemoveBody(BodyRecord& b);
    void RemoveJointsOf(const btRigidBody* body);
    void ApplyBodySettings(BodyRecord& b);
    void BuildBody(BodyRecord& b);
    static BodyRecord* RecordOf(const Rigidbody* rb) { return rb != nullptr ? rb->record : nullptr; }

    void SyncCollider(ColliderRecord& r);
    static bool ScaleChanged(const ColliderRecord& r, const Matrix4x4& m);
    void SyncBody(BodyRecord& b);
    void SyncJoint(JointRecord& j);
    // Marks the body for a rebuild; an incremental sync then takes it in hand too.
    void DirtyBody(BodyRecord& b);
    void Collect(const Transform& t, bool hierarchy);
    void SyncEverything();
    void BalanceTrees();
    void SyncChanged(const std::vector<ChangedTransform>& list);
    void CheckJoints();
    // Lines a sync reports wait for its end: a log listener may change the lists it walks.
    struct HeldLine {
        LogType type;
        std::string message;
        Ref<Object> context;
    };
    std::vector<HeldLine> heldLines;
    void Report(LogType type, std::string message, Object& context);
    void DeliverHeldLines();

    // --- Contacts (PhysicsWorldContacts.cpp) ----------------------------------------------

    // The colliders a collision object stands for: a body's, or one static collider.
    struct ColliderSet {
        ColliderRecord* single = nullptr;
        const std::vector<ColliderRecord*>* many = nullptr;
        std::size_t size() const { return single != nullptr ? 1 : many != nullptr ? many->size() : 0; }
        ColliderRecord* operator[](std::size_t i) const { return single != nullptr ? single : (*many)[i]; }
    };
    static ColliderSet CollidersOf(const btCollisionObject* o);
    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
                             const btDispatcherInfo& info);
    static bool CountsAsBody(const ColliderRecord& r);
    PairMap CurrentTriggerPairs();
    static Vector3 VelocityOf(const ColliderRecord& r);
    void FindCollisionPairs();
    static Collision Mirror(const Collision& c, Collider& self);
    // Whether the collider has scripts to hear of its contacts, on its object or its body's.
    bool Listens(const Collider& c) const;
    static void Notify(Collider& self, Collider& other, ContactPhase phase);
    static void Notify(Collider& self, const Collision& collision, ContactPhase phase);
    void DeliverTriggers(PairMap now);
    void DeliverCollisions();

    // --- Queries (PhysicsWorldQueries.cpp) ------------------------------------------------

    static bool AcceptsTrigger(const Collider& c, QueryTriggerInteraction triggers, bool global);
    std::vector<ColliderRecord*> RayCandidates(Vector3 from, Vector3 to);
    static bool RayRecord(const ColliderRecord& r, const Ray& ray, float maxDistance, RaycastHit& hit);
    std::vector<Collider*> ContactQuery(btCollisionObject& probe, int layerMask,
                                        QueryTriggerInteraction triggers);
    struct SweepHit {
        ColliderRecord* record;
        float fraction;
        Vector3 point;
        Vector3 normal;
    };
    std::vector<SweepHit> Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                std::function<bool(ColliderRecord&)> accept);
};

} // namespace Ostra
