#include "platform/PhysicsWorld.h"

#include "platform/CharacterController.h"
#include "platform/Collider.h"
#include "platform/Collision.h"
#include "platform/Debug.h"
#include "platform/Joint.h"
#include "platform/LayerMask.h"
#include "platform/Mathf.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <BulletDynamics/ConstraintSolver/btFixedConstraint.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <set>

namespace Ostra {

namespace {

// Rays without an end are cut here.
constexpr float longestRay = 100000.0f;
constexpr float touchDistance = 0.01f;
constexpr float relativePoseTolerance = 1e-4f;
constexpr int staticObjectKind = 1;
constexpr int bodyObjectKind = 2;

btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q.normalized()), ToBt(p));
}

bool SameMatrix(const float* a, const float* b) {
    return std::memcmp(a, b, 16 * sizeof(float)) == 0;
}

bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > relativePoseTolerance * relativePoseTolerance)
        return false;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < relativePoseTolerance;
}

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

// --- Exact ray tests in world space; a ray that starts inside misses ----------------------

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t, Vector3& n) {
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0.0f) return false;
    const float disc = b * b - cc;
    if (b > 0.0f || disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    n = (o + d * t - c).normalized();
    return true;
}

// The side of a finite cylinder between p0 and p1 (no caps).
bool RayCylinderSide(Vector3 o, Vector3 d, Vector3 p0, Vector3 p1, float r, float& t, Vector3& n) {
    const Vector3 ba = p1 - p0;
    const Vector3 oa = o - p0;
    const float baba = Vector3::Dot(ba, ba);
    if (baba <= 0.0f) return false;
    const float bard = Vector3::Dot(ba, d);
    const float baoa = Vector3::Dot(ba, oa);
    const float a = baba - bard * bard;
    if (a <= 1e-9f) return false;
    const float b = baba * Vector3::Dot(oa, d) - baoa * bard;
    const float c = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = b * b - a * c;
    if (h < 0.0f || c <= 0.0f) return false;
    t = (-b - std::sqrt(h)) / a;
    if (t < 0.0f) return false;
    const float y = baoa + t * bard;
    if (y < 0.0f || y > baba) return false;
    n = ((oa + d * t) - ba * (y / baba)).normalized();
    return true;
}

Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 e = b - a;
    const float l2 = e.sqrMagnitude();
    if (l2 <= 0.0f) return a;
    return a + e * std::clamp(Vector3::Dot(p - a, e) / l2, 0.0f, 1.0f);
}

Vector3 ClosestOnTriangle(Vector3 p, Vector3 a, Vector3 b, Vector3 c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return a;
    const Vector3 bp = p - b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace

enum class ShapeKind { None, Box, Sphere, Capsule, Mesh };

struct ColliderRecord {
    Collider* collider = nullptr;
    bool inWorld = false;
    bool shapeDirty = true;
    float matrix[16] = {};
    Rigidbody* body = nullptr;

    // World geometry, scale applied.
    ShapeKind kind = ShapeKind::None;
    Vector3 position;
    Quaternion rotation;
    Vector3 halfExtents;
    float radius = 0.0f;
    Vector3 segment0, segment1;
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
    bool wanted = false;
    bool dirty = true;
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
    };

    explicit Impl(PhysicsWorld& owner)
        : module(owner), queryDispatcher(&queryConfig),
          queryWorld(&queryDispatcher, &queryBroadphase, &queryConfig),
          dynamicsDispatcher(&dynamicsConfig, owner),
          dynamicsWorld(&dynamicsDispatcher, &dynamicsBroadphase, &solver, &dynamicsConfig) {
        dynamicsWorld.setGravity(btVector3(0, -9.81f, 0));
        dynamicsDispatcher.setNearCallback(&Impl::NearCallback);
    }
    ~Impl() {
        for (auto& j : joints)
            if (j->constraint) dynamicsWorld.removeConstraint(j->constraint.get());
        for (auto& b : bodies)
            if (b->body) dynamicsWorld.removeRigidBody(b->body.get());
        for (auto& c : colliders) {
            if (c->queryAdded) queryWorld.removeCollisionObject(c->queryObject.get());
            if (c->staticAdded) dynamicsWorld.removeCollisionObject(c->staticObject.get());
        }
    }

    PhysicsWorld& module;
    btDefaultCollisionConfiguration queryConfig;
    btCollisionDispatcher queryDispatcher;
    btDbvtBroadphase queryBroadphase;
    btCollisionWorld queryWorld;
    btDefaultCollisionConfiguration dynamicsConfig;
    FilteringDispatcher dynamicsDispatcher;
    btDbvtBroadphase dynamicsBroadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld dynamicsWorld;

    std::vector<std::unique_ptr<ColliderRecord>> colliders;
    std::vector<std::unique_ptr<BodyRecord>> bodies;
    std::vector<std::unique_ptr<JointRecord>> joints;
    std::set<std::pair<int, int>> ignoredPairs;
    std::uint32_t layerIgnore[LayerMask::layerCount] = {};
    std::map<std::pair<int, int>, PairRecord> triggerPairs;
    std::map<std::pair<int, int>, PairRecord> collisionPairs;

    // --- Filtering ---------------------------------------------------------------------

    static std::vector<ColliderRecord*> CollidersOf(const btCollisionObject* o) {
        if (o->getUserIndex() == staticObjectKind) return {static_cast<ColliderRecord*>(o->getUserPointer())};
        if (o->getUserIndex() == bodyObjectKind)
            return static_cast<BodyRecord*>(o->getUserPointer())->children;
        return {};
    }

    static void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher,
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

    static bool AcceptsTrigger(const Collider& c, QueryTriggerInteraction triggers, bool global) {
        if (!c.isTrigger()) return true;
        if (triggers == QueryTriggerInteraction::Ignore) return false;
        if (triggers == QueryTriggerInteraction::Collide) return true;
        return global;
    }

    // --- Shapes ------------------------------------------------------------------------

    void BuildGeometry(ColliderRecord& r) {
        Collider& c = *r.collider;
        const Transform& t = c.transform();
        const Vector3 s = t.lossyScale();
        const Vector3 as(std::fabs(s.x), std::fabs(s.y), std::fabs(s.z));
        r.rotation = t.rotation();
        r.kind = ShapeKind::None;
        Vector3 center;
        if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
            center = box->center();
            r.kind = ShapeKind::Box;
            r.halfExtents = Vector3::Scale(box->size(), as) * 0.5f;
        } else if (auto* sphere = dynamic_cast<SphereCollider*>(&c)) {
            center = sphere->center();
            r.kind = ShapeKind::Sphere;
            r.radius = sphere->radius() * std::max({as.x, as.y, as.z});
        } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
            center = capsule->center();
            const int axis = capsule->direction();
            const float axisScale = as[axis];
            const float sideScale = std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
            r.kind = ShapeKind::Capsule;
            r.radius = capsule->radius() * sideScale;
            const float half = std::max(0.0f, capsule->height() * axisScale * 0.5f - r.radius);
            Vector3 dir;
            dir[axis] = 1.0f;
            r.segment0 = dir * -half;
            r.segment1 = dir * half;
        } else if (auto* controller = dynamic_cast<CharacterController*>(&c)) {
            center = controller->center();
            r.kind = ShapeKind::Capsule;
            r.radius = controller->radius() * std::max(as.x, as.z);
            const float half = std::max(0.0f, controller->height() * as.y * 0.5f - r.radius);
            r.segment0 = Vector3(0, -half, 0);
            r.segment1 = Vector3(0, half, 0);
        } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&c)) {
            const auto& mesh = meshCollider->sharedMesh();
            r.localVertices.clear();
            r.triangles.clear();
            r.uv.clear();
            if (mesh && !mesh->vertices.empty() && mesh->triangles.size() >= 3) {
                const int count = static_cast<int>(mesh->vertices.size());
                bool valid = mesh->triangles.size() % 3 == 0;
                for (int i : mesh->triangles)
                    valid = valid && i >= 0 && i < count;
                if (!valid) {
                    Debug::LogError(
                        "The mesh of the MeshCollider on '" + c.name() +
                            "' has triangle indices that are out of range; the collider is left empty.",
                        &c);
                } else {
                    r.kind = ShapeKind::Mesh;
                    r.convexMesh = meshCollider->convex();
                    for (const Vector3& v : mesh->vertices)
                        r.localVertices.push_back(Vector3::Scale(v, s));
                    r.triangles = mesh->triangles;
                    if (mesh->uv.size() == mesh->vertices.size()) r.uv = mesh->uv;
                }
            }
        }
        const Vector3 scaledCenter = Vector3::Scale(center, s);
        r.position = t.position() + r.rotation * scaledCenter;
        if (r.kind == ShapeKind::Mesh) r.position = t.position();
        UpdateWorldVertices(r);
    }

    void UpdateWorldVertices(ColliderRecord& r) {
        r.worldVertices.resize(r.localVertices.size());
        for (std::size_t i = 0; i < r.localVertices.size(); ++i)
            r.worldVertices[i] = r.position + r.rotation * r.localVertices[i];
    }

    void BuildShape(ColliderRecord& r) {
        r.shape.reset();
        r.meshData.reset();
        switch (r.kind) {
        case ShapeKind::Box:
            r.shape = std::make_unique<btBoxShape>(ToBt(r.halfExtents));
            break;
        case ShapeKind::Sphere:
            r.shape = std::make_unique<btSphereShape>(r.radius);
            break;
        case ShapeKind::Capsule: {
            const Vector3 d = r.segment1 - r.segment0;
            const float height = d.magnitude();
            if (std::fabs(d.x) > 0.0f)
                r.shape = std::make_unique<btCapsuleShapeX>(r.radius, height);
            else if (std::fabs(d.z) > 0.0f)
                r.shape = std::make_unique<btCapsuleShapeZ>(r.radius, height);
            else
                r.shape = std::make_unique<btCapsuleShape>(r.radius, height);
            break;
        }
        case ShapeKind::Mesh: {
            // A mesh moved by a dynamic body must be convex.
            if (r.convexMesh || (r.body != nullptr && !r.body->isKinematic())) {
                auto hull = std::make_unique<btConvexHullShape>();
                for (const Vector3& v : r.localVertices)
                    hull->addPoint(ToBt(v), false);
                hull->recalcLocalAabb();
                hull->setMargin(0.001f);
                r.shape = std::move(hull);
            } else {
                r.meshData = std::make_unique<btTriangleMesh>();
                for (std::size_t i = 0; i + 2 < r.triangles.size(); i += 3)
                    r.meshData->addTriangle(
                        ToBt(r.localVertices[static_cast<std::size_t>(r.triangles[i])]),
                        ToBt(r.localVertices[static_cast<std::size_t>(r.triangles[i + 1])]),
                        ToBt(r.localVertices[static_cast<std::size_t>(r.triangles[i + 2])]));
                r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshData.get(), true);
            }
            break;
        }
        case ShapeKind::None:
            break;
        }
    }

    void RemoveObjects(ColliderRecord& r) {
        if (r.queryAdded) queryWorld.removeCollisionObject(r.queryObject.get());
        if (r.staticAdded) dynamicsWorld.removeCollisionObject(r.staticObject.get());
        r.queryAdded = r.staticAdded = false;
    }

    // --- Bodies ------------------------------------------------------------------------

    void RemoveBody(BodyRecord& b) {
        if (!b.body) return;
        b.rb->storedVelocity = FromBt(b.body->getLinearVelocity());
        b.rb->storedAngularVelocity = FromBt(b.body->getAngularVelocity());
        RemoveJointsOf(b.body.get());
        dynamicsWorld.removeRigidBody(b.body.get());
        b.body.reset();
        b.compound.reset();
        b.children.clear();
    }

    void RemoveJointsOf(const btRigidBody* body) {
        for (auto& j : joints)
            if (j->constraint && (j->bodyA == body || j->bodyB == body)) {
                dynamicsWorld.removeConstraint(j->constraint.get());
                j->constraint.reset();
                j->bodyA = j->bodyB = nullptr;
            }
    }

    void ApplyBodySettings(BodyRecord& b) {
        btRigidBody& body = *b.body;
        const int bits = b.rb->constraintBits;
        body.setLinearFactor(btVector3((bits & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                       (bits & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                       (bits & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        body.setAngularFactor(btVector3((bits & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                        (bits & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                        (bits & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        body.setFlags(b.rb->gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                    : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(b.rb->gravity ? dynamicsWorld.getGravity() : btVector3(0, 0, 0));
        if (!b.rb->kinematic) {
            btVector3 inertia(0, 0, 0);
            if (b.compound->getNumChildShapes() > 0)
                b.compound->calculateLocalInertia(b.rb->bodyMass, inertia);
            else
                inertia = btVector3(1, 1, 1) * b.rb->bodyMass * 0.1f;
            body.setMassProps(b.rb->bodyMass, inertia);
            body.updateInertiaTensor();
        }
    }

    void BuildBody(BodyRecord& b) {
        RemoveBody(b);
        Rigidbody& rb = *b.rb;
        const Transform& t = rb.transform();
        const btTransform pose = Pose(t.position(), t.rotation());
        b.compound = std::make_unique<btCompoundShape>();
        for (auto& c : colliders) {
            if (c->body != &rb || !c->inWorld || !c->shape || c->collider->isTrigger()) continue;
            c->relativePose = pose.inverse() * Pose(c->position, c->rotation);
            b.compound->addChildShape(c->relativePose, c->shape.get());
            b.children.push_back(c.get());
        }
        const float mass = rb.kinematic ? 0.0f : rb.bodyMass;
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get());
        info.m_startWorldTransform = pose;
        info.m_friction = 0.6f;
        info.m_rollingFriction = 0.0f;
        b.body = std::make_unique<btRigidBody>(info);
        b.body->setUserIndex(bodyObjectKind);
        b.body->setUserPointer(&b);
        if (rb.kinematic) {
            b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            b.body->setActivationState(DISABLE_DEACTIVATION);
        }
        dynamicsWorld.addRigidBody(b.body.get());
        ApplyBodySettings(b);
        if (!rb.kinematic) {
            b.body->setLinearVelocity(ToBt(rb.storedVelocity));
            b.body->setAngularVelocity(ToBt(rb.storedAngularVelocity));
        }
        std::memcpy(b.written, t.localToWorldMatrix().m, sizeof b.written);
        b.dirty = false;
    }

    static BodyRecord* RecordOf(const Rigidbody* rb) { return rb != nullptr ? rb->record : nullptr; }

    // --- Sync --------------------------------------------------------------------------

    void SyncCollider(ColliderRecord& r) {
        Collider& c = *r.collider;
        Rigidbody* rb = c.sceneObject().GetComponentInParent<Rigidbody>();
        if (dynamic_cast<CharacterController*>(&c) != nullptr) rb = nullptr;
        BodyRecord* br = rb != nullptr ? RecordOf(rb) : nullptr;
        const bool wanted = c.isEnabled && c.sceneObject().activeInHierarchy();
        if (!wanted) {
            if (r.inWorld && r.body != nullptr)
                if (BodyRecord* old = RecordOf(r.body)) old->dirty = true;
            RemoveObjects(r);
            r.inWorld = false;
            r.body = nullptr;
            return;
        }
        const Matrix4x4 m = c.transform().localToWorldMatrix();
        const bool moved = !SameMatrix(m.m, r.matrix);
        const bool bodyChanged = rb != r.body;
        if (bodyChanged) {
            if (r.body != nullptr)
                if (BodyRecord* old = RecordOf(r.body)) old->dirty = true;
            if (br != nullptr) br->dirty = true;
        }
        r.body = rb;
        bool rebuilt = false;
        if (r.shapeDirty || moved || !r.inWorld || bodyChanged) {
            const bool reshape = r.shapeDirty || !r.shape || bodyChanged || ScaleChanged(r, m);
            BuildGeometry(r);
            if (reshape) {
                RemoveObjects(r);
                BuildShape(r);
                rebuilt = true;
                if (br != nullptr) br->dirty = true;
            }
            r.shapeDirty = false;
            std::memcpy(r.matrix, m.m, sizeof r.matrix);
        }
        r.inWorld = r.shape != nullptr;
        if (!r.inWorld) {
            RemoveObjects(r);
            return;
        }
        const btTransform pose = Pose(r.position, r.rotation);
        if (!r.queryObject) {
            r.queryObject = std::make_unique<btCollisionObject>();
            r.queryObject->setUserPointer(&r);
        }
        if (rebuilt || !r.queryAdded) {
            if (r.queryAdded) queryWorld.removeCollisionObject(r.queryObject.get());
            r.queryObject->setCollisionShape(r.shape.get());
            r.queryObject->setWorldTransform(pose);
            queryWorld.addCollisionObject(r.queryObject.get());
            r.queryAdded = true;
        } else if (moved) {
            r.queryObject->setWorldTransform(pose);
            queryWorld.updateSingleAabb(r.queryObject.get());
        }
        const bool needsStatic = rb == nullptr && !c.isTrigger();
        if (!needsStatic) {
            if (r.staticAdded) dynamicsWorld.removeCollisionObject(r.staticObject.get());
            r.staticAdded = false;
        } else {
            if (!r.staticObject) {
                r.staticObject = std::make_unique<btCollisionObject>();
                r.staticObject->setUserIndex(staticObjectKind);
                r.staticObject->setUserPointer(&r);
                r.staticObject->setFriction(0.6f);
            }
            if (rebuilt || !r.staticAdded) {
                if (r.staticAdded) dynamicsWorld.removeCollisionObject(r.staticObject.get());
                r.staticObject->setCollisionShape(r.shape.get());
                r.staticObject->setWorldTransform(pose);
                dynamicsWorld.addCollisionObject(r.staticObject.get());
                r.staticAdded = true;
            } else if (moved) {
                r.staticObject->setWorldTransform(pose);
                dynamicsWorld.updateSingleAabb(r.staticObject.get());
            }
        }
        if (br != nullptr && !br->dirty && br->body && moved && !rebuilt && !c.isTrigger()) {
            const Transform& bt = rb->transform();
            const btTransform relative = Pose(bt.position(), bt.rotation()).inverse() * pose;
            if (!SamePose(relative, r.relativePose)) br->dirty = true;
        }
    }

    static bool ScaleChanged(const ColliderRecord& r, const Matrix4x4& m) {
        // Column lengths of the matrix are the scale; rotation alone keeps the shape.
        for (int col = 0; col < 3; ++col) {
            const Vector3 a(r.matrix[col * 4], r.matrix[col * 4 + 1], r.matrix[col * 4 + 2]);
            const Vector3 b(m.m[col * 4], m.m[col * 4 + 1], m.m[col * 4 + 2]);
            if (std::fabs(a.magnitude() - b.magnitude()) > 1e-6f) return true;
        }
        return false;
    }

    void SyncBody(BodyRecord& b) {
        Rigidbody& rb = *b.rb;
        b.wanted = rb.sceneObject().activeInHierarchy();
        if (!b.wanted) {
            RemoveBody(b);
            return;
        }
        if (b.dirty || !b.body) {
            BuildBody(b);
            return;
        }
        const Transform& t = rb.transform();
        const Matrix4x4 m = t.localToWorldMatrix();
        if (!SameMatrix(m.m, b.written)) {
            b.body->setWorldTransform(Pose(t.position(), t.rotation()));
            b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
            b.body->activate(true);
            dynamicsWorld.updateSingleAabb(b.body.get());
            std::memcpy(b.written, m.m, sizeof b.written);
        }
    }

    void SyncJoint(JointRecord& j) {
        FixedJoint& joint = *j.joint;
        btRigidBody* a = nullptr;
        btRigidBody* b = &btTypedConstraint::getFixedBody();
        if (!joint.broken && joint.sceneObject().activeInHierarchy()) {
            Rigidbody* own = joint.GetComponent<Rigidbody>();
            if (own == nullptr && !j.warned) {
                j.warned = true;
                Debug::LogWarning("The FixedJoint on '" + joint.name() +
                                      "' needs a Rigidbody on its object; it holds nothing.",
                                  &joint);
            }
            if (BodyRecord* r = RecordOf(own)) a = r->body.get();
        }
        if (Rigidbody* other = joint.connected.Get()) {
            BodyRecord* r = RecordOf(other);
            b = r != nullptr ? r->body.get() : nullptr;
        }
        if (a == nullptr || b == nullptr) {
            if (j.constraint) dynamicsWorld.removeConstraint(j.constraint.get());
            j.constraint.reset();
            return;
        }
        if (j.constraint && j.bodyA == a && j.bodyB == b) return;
        if (j.constraint) dynamicsWorld.removeConstraint(j.constraint.get());
        // Held where the bodies are now.
        const btTransform frameB = b->getWorldTransform().inverse() * a->getWorldTransform();
        j.constraint = std::make_unique<btFixedConstraint>(*a, *b, btTransform::getIdentity(), frameB);
        j.constraint->setJointFeedback(&j.feedback);
        j.constraint->enableFeedback(true);
        dynamicsWorld.addConstraint(j.constraint.get(), true);
        j.bodyA = a;
        j.bodyB = b;
    }

    // --- Contacts ----------------------------------------------------------------------

    static bool CountsAsBody(const ColliderRecord& r) {
        return r.body != nullptr || dynamic_cast<CharacterController*>(r.collider) != nullptr;
    }

    std::map<std::pair<int, int>, PairRecord> CurrentTriggerPairs() {
        std::map<std::pair<int, int>, PairRecord> result;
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

    static Vector3 VelocityOf(const ColliderRecord& r) {
        if (r.body == nullptr || r.body->record == nullptr) return {};
        const BodyRecord* b = r.body->record;
        return b->body ? FromBt(b->body->getLinearVelocity()) : Vector3();
    }

    std::map<std::pair<int, int>, PairRecord> CurrentCollisionPairs() {
        std::map<std::pair<int, int>, PairRecord> result;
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

    static Collision Mirror(const Collision& c, Collider& self) {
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

    enum class Phase { Enter, Stay, Exit };

    static void Notify(Collider& self, Collider& other, Phase phase) {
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

    static void Notify(Collider& self, const Collision& collision, Phase phase) {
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

    void Deliver(std::map<std::pair<int, int>, PairRecord>& store,
                 std::map<std::pair<int, int>, PairRecord> now, bool triggers) {
        auto previous = std::move(store);
        store = now;
        auto send = [&](PairRecord& record, Phase phase, bool ended) {
            if (!record.a || !record.b) return;
            if (triggers) {
                Notify(*record.a, *record.b, phase);
                if (record.a && record.b) Notify(*record.b, *record.a, phase);
                return;
            }
            Collision seenByA = record.collision;
            if (ended) seenByA.contacts.clear();
            const Collision seenByB = Mirror(seenByA, *record.a);
            Notify(*record.a, seenByA, phase);
            if (record.b) Notify(*record.b, seenByB, phase);
        };
        for (auto& [key, record] : now)
            send(record, previous.count(key) != 0 ? Phase::Stay : Phase::Enter, false);
        for (auto& [key, record] : previous)
            if (now.count(key) == 0) send(record, Phase::Exit, true);
    }

    void CheckJoints() {
        for (auto& j : joints) {
            if (!j->constraint || j->joint->broken) continue;
            const float force = FromBt(j->feedback.m_appliedForceBodyA).magnitude();
            const float torque = FromBt(j->feedback.m_appliedTorqueBodyA).magnitude();
            if (force <= j->joint->forceLimit && torque <= j->joint->torqueLimit) continue;
            FixedJoint& joint = *j->joint;
            joint.broken = true;
            dynamicsWorld.removeConstraint(j->constraint.get());
            j->constraint.reset();
            Ref<FixedJoint> alive(&joint);
            for (ScriptBehaviour* s : joint.sceneObject().GetComponents<ScriptBehaviour>()) {
                Ref<ScriptBehaviour> r(s);
                if (r && r->isActiveAndEnabled()) r->OnJointBreak(joint.forceLimit);
            }
            if (alive) Destroy(alive.Get());
        }
    }

    // --- Queries -----------------------------------------------------------------------

    std::vector<ColliderRecord*> RayCandidates(Vector3 from, Vector3 to) {
        struct Callback : btBroadphaseRayCallback {
            std::vector<ColliderRecord*> found;
            bool process(const btBroadphaseProxy* proxy) override {
                found.push_back(static_cast<ColliderRecord*>(
                    static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer()));
                return true;
            }
        } callback;
        const btVector3 direction = (ToBt(to) - ToBt(from)).normalized();
        for (int i = 0; i < 3; ++i) {
            callback.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
            callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f;
        }
        callback.m_lambda_max = direction.dot(ToBt(to) - ToBt(from));
        queryBroadphase.rayTest(ToBt(from), ToBt(to), callback);
        return std::move(callback.found);
    }

    static bool RayRecord(const ColliderRecord& r, const Ray& ray, float maxDistance, RaycastHit& hit) {
        const Vector3 o = ray.origin;
        const Vector3 d = ray.direction;
        float best = std::numeric_limits<float>::infinity();
        Vector3 normal;
        hit.triangleIndex = -1;
        hit.textureCoord = Vector2();
        hit.barycentricCoordinate = Vector3();
        switch (r.kind) {
        case ShapeKind::Box: {
            const Quaternion inv = Quaternion::Inverse(r.rotation);
            const Vector3 lo = inv * (o - r.position);
            const Vector3 ld = inv * d;
            float tNear = -std::numeric_limits<float>::infinity();
            float tFar = std::numeric_limits<float>::infinity();
            int axis = -1;
            bool inside = true;
            for (int i = 0; i < 3; ++i) {
                const float h = r.halfExtents[i];
                if (lo[i] < -h || lo[i] > h) inside = false;
                if (std::fabs(ld[i]) < 1e-12f) {
                    if (lo[i] < -h || lo[i] > h) return false;
                    continue;
                }
                float t1 = (-h - lo[i]) / ld[i];
                float t2 = (h - lo[i]) / ld[i];
                if (t1 > t2) std::swap(t1, t2);
                if (t1 > tNear) {
                    tNear = t1;
                    axis = i;
                }
                tFar = std::min(tFar, t2);
                if (tNear > tFar) return false;
            }
            if (inside || axis < 0 || tNear < 0.0f) return false;
            Vector3 ln;
            ln[axis] = ld[axis] > 0.0f ? -1.0f : 1.0f;
            best = tNear;
            normal = r.rotation * ln;
            break;
        }
        case ShapeKind::Sphere:
            if (!RaySphere(o, d, r.position, r.radius, best, normal)) return false;
            break;
        case ShapeKind::Capsule: {
            const Vector3 p0 = r.position + r.rotation * r.segment0;
            const Vector3 p1 = r.position + r.rotation * r.segment1;
            if ((ClosestOnSegment(p0, p1, o) - o).sqrMagnitude() <= r.radius * r.radius) return false;
            float t;
            Vector3 n;
            if (RayCylinderSide(o, d, p0, p1, r.radius, t, n) && t < best) best = t, normal = n;
            if (RaySphere(o, d, p0, r.radius, t, n) && t < best) best = t, normal = n;
            if (RaySphere(o, d, p1, r.radius, t, n) && t < best) best = t, normal = n;
            break;
        }
        case ShapeKind::Mesh:
            for (std::size_t i = 0; i + 2 < r.triangles.size(); i += 3) {
                const std::size_t i0 = static_cast<std::size_t>(r.triangles[i]);
                const std::size_t i1 = static_cast<std::size_t>(r.triangles[i + 1]);
                const std::size_t i2 = static_cast<std::size_t>(r.triangles[i + 2]);
                const Vector3 a = r.worldVertices[i0], b = r.worldVertices[i1], c = r.worldVertices[i2];
                const Vector3 e1 = b - a, e2 = c - a;
                const Vector3 faceNormal = Vector3::Cross(e1, e2);
                if (Vector3::Dot(faceNormal, d) >= 0.0f) continue;
                const Vector3 p = Vector3::Cross(d, e2);
                const float det = Vector3::Dot(e1, p);
                if (std::fabs(det) < 1e-12f) continue;
                const Vector3 s = o - a;
                const float u = Vector3::Dot(s, p) / det;
                if (u < 0.0f || u > 1.0f) continue;
                const Vector3 q = Vector3::Cross(s, e1);
                const float v = Vector3::Dot(d, q) / det;
                if (v < 0.0f || u + v > 1.0f) continue;
                const float t = Vector3::Dot(e2, q) / det;
                if (t < 0.0f || t >= best) continue;
                best = t;
                normal = faceNormal.normalized();
                hit.triangleIndex = static_cast<int>(i / 3);
                hit.barycentricCoordinate = Vector3(1.0f - u - v, u, v);
                if (!r.uv.empty()) hit.textureCoord = r.uv[i0] * (1.0f - u - v) + r.uv[i1] * u + r.uv[i2] * v;
            }
            break;
        case ShapeKind::None:
            return false;
        }
        if (!(best <= maxDistance)) return false;
        hit.collider = r.collider;
        hit.distance = best;
        hit.point = o + d * best;
        hit.normal = normal;
        return true;
    }

    std::vector<Collider*> ContactQuery(btCollisionObject& probe, int layerMask,
                                        QueryTriggerInteraction triggers) {
        struct Callback : btCollisionWorld::ContactResultCallback {
            std::vector<ColliderRecord*> found;
            btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                     const btCollisionObjectWrapper* b, int, int) override {
                for (const btCollisionObjectWrapper* w : {a, b})
                    if (auto* r = static_cast<ColliderRecord*>(w->getCollisionObject()->getUserPointer()))
                        found.push_back(r);
                return 0;
            }
        } callback;
        probe.setUserPointer(nullptr);
        queryWorld.contactTest(&probe, callback);
        std::vector<Collider*> result;
        const LayerMask mask{layerMask};
        for (ColliderRecord* r : callback.found) {
            if (!r->inWorld || !mask.Contains(r->collider->sceneObject().layer())) continue;
            if (!AcceptsTrigger(*r->collider, triggers, module.queriesHitTriggers)) continue;
            result.push_back(r->collider);
        }
        std::sort(result.begin(), result.end(),
                  [](Collider* x, Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
        result.erase(std::unique(result.begin(), result.end()), result.end());
        return result;
    }

    struct SweepHit {
        ColliderRecord* record;
        float fraction;
        Vector3 point;
        Vector3 normal;
    };

    template <class Accept>
    std::vector<SweepHit> Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                                Accept&& accept) {
        struct Callback : btCollisionWorld::ConvexResultCallback {
            std::map<ColliderRecord*, SweepHit> nearest;
            std::function<bool(ColliderRecord&)> filter;
            bool needsCollision(btBroadphaseProxy* proxy) const override {
                auto* r = static_cast<ColliderRecord*>(
                    static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
                return r != nullptr && filter(*r);
            }
            btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                     bool normalInWorldSpace) override {
                auto* r = static_cast<ColliderRecord*>(result.m_hitCollisionObject->getUserPointer());
                btVector3 n = result.m_hitNormalLocal;
                if (!normalInWorldSpace) n = result.m_hitCollisionObject->getWorldTransform().getBasis() * n;
                auto it = nearest.find(r);
                if (it == nearest.end() || result.m_hitFraction < it->second.fraction)
                    nearest[r] = {r, result.m_hitFraction, FromBt(result.m_hitPointLocal), FromBt(n)};
                return m_closestHitFraction;
            }
        } callback;
        callback.filter = std::forward<Accept>(accept);
        queryWorld.convexSweepTest(&shape, from, to, callback, 0.0f);
        std::vector<SweepHit> hits;
        for (auto& [r, h] : callback.nearest)
            hits.push_back(h);
        std::sort(hits.begin(), hits.end(), [](const SweepHit& x, const SweepHit& y) {
            if (x.fraction != y.fraction) return x.fraction < y.fraction;
            return x.record->collider->GetInstanceID() < y.record->collider->GetInstanceID();
        });
        return hits;
    }
};

// -------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Instance().Module<PhysicsWorld>();
}

void PhysicsWorld::Register(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    collider.record = record.get();
    impl->colliders.push_back(std::move(record));
    dirty = true;
}

void PhysicsWorld::Register(Rigidbody& body) {
    auto record = std::make_unique<BodyRecord>();
    record->rb = &body;
    body.record = record.get();
    impl->bodies.push_back(std::move(record));
    dirty = true;
}

void PhysicsWorld::Register(FixedJoint& joint) {
    auto record = std::make_unique<JointRecord>();
    record->joint = &joint;
    joint.record = record.get();
    impl->joints.push_back(std::move(record));
    dirty = true;
}

void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider.record != nullptr) collider.record->shapeDirty = true;
    dirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body.record != nullptr) body.record->dirty = true;
    dirty = true;
}

void PhysicsWorld::ComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component); c != nullptr && c->record != nullptr) {
        ColliderRecord* r = c->record;
        if (r->body != nullptr)
            if (BodyRecord* b = impl->RecordOf(r->body)) {
                impl->RemoveBody(*b);
                b->dirty = true;
            }
        impl->RemoveObjects(*r);
        const int id = c->GetInstanceID();
        std::erase_if(impl->ignoredPairs, [id](const auto& p) { return p.first == id || p.second == id; });
        auto involves = [id](const auto& entry) {
            return entry.first.first == id || entry.first.second == id;
        };
        std::erase_if(impl->triggerPairs, involves);
        std::erase_if(impl->collisionPairs, involves);
        c->record = nullptr;
        std::erase_if(impl->colliders, [r](const auto& p) { return p.get() == r; });
        dirty = true;
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&component); rb != nullptr && rb->record != nullptr) {
        BodyRecord* b = rb->record;
        impl->RemoveBody(*b);
        for (auto& cr : impl->colliders)
            if (cr->body == rb) {
                cr->body = nullptr;
                cr->shapeDirty = true;
            }
        rb->record = nullptr;
        std::erase_if(impl->bodies, [b](const auto& p) { return p.get() == b; });
        dirty = true;
    } else if (auto* j = dynamic_cast<FixedJoint*>(&component); j != nullptr && j->record != nullptr) {
        JointRecord* r = j->record;
        if (r->constraint) impl->dynamicsWorld.removeConstraint(r->constraint.get());
        j->record = nullptr;
        std::erase_if(impl->joints, [r](const auto& p) { return p.get() == r; });
    }
}

void PhysicsWorld::Sync() {
    if ((!dirty && syncedStamp == Transform::changeStamp()) || syncing) return;
    syncing = true;
    const std::uint64_t stamp = Transform::changeStamp();
    for (auto& c : impl->colliders)
        impl->SyncCollider(*c);
    for (auto& b : impl->bodies)
        impl->SyncBody(*b);
    for (auto& j : impl->joints)
        impl->SyncJoint(*j);
    syncedStamp = stamp;
    dirty = false;
    syncing = false;
}

void PhysicsWorld::FixedStep() {
    Sync();
    const float dt = Time::fixedDeltaTime();
    if (!(dt > 0.0f)) return;
    for (auto& b : impl->bodies) {
        if (!b->body) continue;
        btRigidBody& body = *b->body;
        if (b->hasMovePosition || b->hasMoveRotation) {
            btTransform pose = body.getWorldTransform();
            if (b->hasMovePosition) pose.setOrigin(ToBt(b->movePosition));
            if (b->hasMoveRotation) pose.setRotation(ToBt(b->moveRotation.normalized()));
            body.setWorldTransform(pose);
            body.setInterpolationWorldTransform(pose);
            body.activate(true);
            b->hasMovePosition = b->hasMoveRotation = false;
            Transform& t = b->rb->transform();
            t.SetPosition(FromBt(pose.getOrigin()));
            t.SetRotation(FromBt(pose.getRotation()));
            std::memcpy(b->written, t.localToWorldMatrix().m, sizeof b->written);
        }
        if (!b->rb->kinematic) {
            // The factors keep solver impulses off frozen axes; velocities set by code need the same.
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor() /
                                   (1.0f + b->rb->linearDrag * dt));
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor() /
                                    (1.0f + b->rb->rotationDrag * dt));
        }
    }

    impl->dynamicsWorld.stepSimulation(dt, 0);

    for (auto& b : impl->bodies) {
        if (!b->body || b->rb->kinematic) continue;
        btRigidBody& body = *b->body;
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        const btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
        body.setAngularVelocity(w);
        if (w.length() > b->rb->maxSpin && w.length() > 0.0f)
            body.setAngularVelocity(w * (b->rb->maxSpin / w.length()));
        if (!body.isActive()) continue;
        Transform& t = b->rb->transform();
        const btTransform& pose = body.getWorldTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        std::memcpy(b->written, t.localToWorldMatrix().m, sizeof b->written);
    }
    impl->CheckJoints();
    Sync();
    impl->Deliver(impl->triggerPairs, impl->CurrentTriggerPairs(), true);
    impl->Deliver(impl->collisionPairs, impl->CurrentCollisionPairs(), false);
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl->dynamicsWorld.getGravity());
}

void PhysicsWorld::SetGravity(Vector3 value) {
    impl->dynamicsWorld.setGravity(ToBt(value));
    for (auto& b : impl->bodies)
        if (b->body) {
            impl->ApplyBodySettings(*b);
            b->body->activate(true);
        }
}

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

std::vector<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers) {
    Sync();
    std::vector<RaycastHit> hits;
    if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    const float length = std::min(maxDistance, longestRay);
    auto candidates = impl->RayCandidates(ray.origin, ray.GetPoint(length));
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());
    const LayerMask mask{layerMask};
    for (ColliderRecord* r : candidates) {
        if (r == nullptr || !r->inWorld || !mask.Contains(r->collider->sceneObject().layer())) continue;
        if (!Impl::AcceptsTrigger(*r->collider, triggers, queriesHitTriggers)) continue;
        RaycastHit hit;
        if (Impl::RayRecord(*r, ray, length, hit)) hits.push_back(hit);
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return hits;
}

std::vector<RaycastHit> PhysicsWorld::SphereCast(const Ray& ray, float radius, float maxDistance,
                                                 int layerMask, QueryTriggerInteraction triggers) {
    Sync();
    std::vector<RaycastHit> hits;
    if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance > 0.0f) || !(radius > 0.0f)) return hits;
    const float length = std::min(maxDistance, longestRay);
    const btSphereShape sphere(radius);
    const LayerMask mask{layerMask};
    const bool global = queriesHitTriggers;
    const auto found =
        impl->Sweep(sphere, Pose(ray.origin, Quaternion::identity()),
                    Pose(ray.GetPoint(length), Quaternion::identity()), [&](ColliderRecord& r) {
                        return r.inWorld && mask.Contains(r.collider->sceneObject().layer()) &&
                               Impl::AcceptsTrigger(*r.collider, triggers, global);
                    });
    for (const auto& h : found) {
        if (h.fraction <= 0.0f) continue;
        RaycastHit hit;
        hit.collider = h.record->collider;
        hit.distance = h.fraction * length;
        hit.point = h.point;
        hit.normal = h.normal.normalized();
        hits.push_back(hit);
    }
    return hits;
}

std::vector<Collider*> PhysicsWorld::Overlap(Volume volume, Vector3 a, Vector3 b, float radius,
                                             Quaternion orientation, int layerMask,
                                             QueryTriggerInteraction triggers) {
    Sync();
    std::unique_ptr<btCollisionShape> shape;
    btTransform pose = Pose(a, orientation);
    if (volume == Volume::Sphere) {
        shape = std::make_unique<btSphereShape>(std::fabs(radius));
    } else if (volume == Volume::Box) {
        shape = std::make_unique<btBoxShape>(ToBt(Vector3(std::fabs(b.x), std::fabs(b.y), std::fabs(b.z))));
    } else {
        const Vector3 axis = b - a;
        const float length = axis.magnitude();
        shape = std::make_unique<btCapsuleShape>(std::fabs(radius), length);
        const Quaternion turn =
            length > 0.0f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
        pose = Pose((a + b) * 0.5f, turn);
    }
    btCollisionObject probe;
    probe.setCollisionShape(shape.get());
    probe.setWorldTransform(pose);
    return impl->ContactQuery(probe, layerMask, triggers);
}

bool PhysicsWorld::RaycastCollider(const Collider& collider, const Ray& ray, float maxDistance,
                                   RaycastHit& hit) {
    Sync();
    hit = RaycastHit();
    const ColliderRecord* r = collider.record;
    if (r == nullptr || !r->inWorld || ray.direction.sqrMagnitude() == 0.0f) return false;
    RaycastHit found;
    if (!Impl::RayRecord(*r, ray, std::min(maxDistance, longestRay), found)) return false;
    hit = found;
    return true;
}

bool PhysicsWorld::IsInWorld(const Collider& collider) {
    Sync();
    return collider.record != nullptr && collider.record->inWorld;
}

Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
    Sync();
    const ColliderRecord* r = collider.record;
    if (r == nullptr || !r->inWorld) return Bounds();
    btVector3 lo, hi;
    r->shape->getAabb(Pose(r->position, r->rotation), lo, hi);
    if (r->kind == ShapeKind::Box || r->kind == ShapeKind::Mesh) {
        // Bullet pads with its margin; the exact box is wanted.
        Bounds b;
        bool first = true;
        auto add = [&](Vector3 p) {
            if (first)
                b = Bounds(p, Vector3());
            else
                b.Encapsulate(p);
            first = false;
        };
        if (r->kind == ShapeKind::Mesh)
            for (const Vector3& v : r->worldVertices)
                add(v);
        else
            for (int i = 0; i < 8; ++i)
                add(r->position + r->rotation * Vector3((i & 1) ? r->halfExtents.x : -r->halfExtents.x,
                                                        (i & 2) ? r->halfExtents.y : -r->halfExtents.y,
                                                        (i & 4) ? r->halfExtents.z : -r->halfExtents.z));
        return b;
    }
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 point) {
    Sync();
    const ColliderRecord* r = collider.record;
    if (r == nullptr || !r->inWorld) return point;
    switch (r->kind) {
    case ShapeKind::Box: {
        const Vector3 local = Quaternion::Inverse(r->rotation) * (point - r->position);
        const Vector3 clamped(std::clamp(local.x, -r->halfExtents.x, r->halfExtents.x),
                              std::clamp(local.y, -r->halfExtents.y, r->halfExtents.y),
                              std::clamp(local.z, -r->halfExtents.z, r->halfExtents.z));
        return r->position + r->rotation * clamped;
    }
    case ShapeKind::Sphere: {
        const Vector3 d = point - r->position;
        return d.magnitude() <= r->radius ? point : r->position + d.normalized() * r->radius;
    }
    case ShapeKind::Capsule: {
        const Vector3 p0 = r->position + r->rotation * r->segment0;
        const Vector3 p1 = r->position + r->rotation * r->segment1;
        const Vector3 c = ClosestOnSegment(p0, p1, point);
        const Vector3 d = point - c;
        return d.magnitude() <= r->radius ? point : c + d.normalized() * r->radius;
    }
    case ShapeKind::Mesh: {
        Vector3 best = point;
        float bestDistance = std::numeric_limits<float>::infinity();
        bool inside = true;
        for (std::size_t i = 0; i + 2 < r->triangles.size(); i += 3) {
            const Vector3 a = r->worldVertices[static_cast<std::size_t>(r->triangles[i])];
            const Vector3 b = r->worldVertices[static_cast<std::size_t>(r->triangles[i + 1])];
            const Vector3 c = r->worldVertices[static_cast<std::size_t>(r->triangles[i + 2])];
            if (Vector3::Dot(Vector3::Cross(b - a, c - a), point - a) > 0.0f) inside = false;
            const Vector3 q = ClosestOnTriangle(point, a, b, c);
            const float d = (q - point).sqrMagnitude();
            if (d < bestDistance) {
                bestDistance = d;
                best = q;
            }
        }
        return inside && r->convexMesh ? point : best;
    }
    case ShapeKind::None:
        break;
    }
    return point;
}

Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
    Sync();
    const ColliderRecord* r = collider.record;
    return r != nullptr && r->inWorld ? r->body : nullptr;
}

BodyRecord* PhysicsWorld::BodyOf(const Rigidbody& body) {
    Sync();
    return body.record;
}

void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vector3 linear, Vector3 angular) {
    body.storedVelocity = linear;
    body.storedAngularVelocity = angular;
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    b->body->setLinearVelocity(ToBt(linear));
    b->body->setAngularVelocity(ToBt(angular));
    b->body->activate(true);
}

Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body, bool angular) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body) return angular ? body.storedAngularVelocity : body.storedVelocity;
    return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

void PhysicsWorld::AddForce(Rigidbody& body, Vector3 force, Vector3 position, bool atPosition,
                            ForceMode mode) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    btRigidBody& rb = *b->body;
    const btVector3 f = ToBt(force);
    const btVector3 rel = atPosition ? ToBt(position) - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode) {
    case ForceMode::Force:
        rb.applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        rb.applyForce(f * body.bodyMass, rel);
        break;
    case ForceMode::Impulse:
        rb.applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        rb.applyImpulse(f * body.bodyMass, rel);
        break;
    }
    rb.activate(true);
}

void PhysicsWorld::AddTorque(Rigidbody& body, Vector3 torque, ForceMode mode) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    btRigidBody& rb = *b->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
    case ForceMode::Force:
        rb.applyTorque(t);
        break;
    case ForceMode::Acceleration:
        rb.applyTorque(t * body.bodyMass);
        break;
    case ForceMode::Impulse:
        rb.applyTorqueImpulse(t);
        break;
    case ForceMode::VelocityChange:
        rb.applyTorqueImpulse(t * body.bodyMass);
        break;
    }
    rb.activate(true);
}

void PhysicsWorld::Move(Rigidbody& body, const Vector3* position, const Quaternion* rotation) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr) return;
    if (position != nullptr) {
        b->hasMovePosition = true;
        b->movePosition = *position;
    }
    if (rotation != nullptr) {
        b->hasMoveRotation = true;
        b->moveRotation = *rotation;
    }
}

bool PhysicsWorld::IsSleeping(const Rigidbody& body) {
    BodyRecord* b = BodyOf(body);
    return b == nullptr || !b->body || !b->body->isActive();
}

void PhysicsWorld::SetSleeping(Rigidbody& body, bool sleep) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    if (sleep) {
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

int PhysicsWorld::MoveCharacter(CharacterController& controller, Vector3 motion) {
    Sync();
    ColliderRecord* self = controller.record;
    Transform& t = controller.transform();
    if (self == nullptr || !self->inWorld) {
        t.SetPosition(t.position() + motion);
        return CollisionFlags::None;
    }
    const float skin = std::max(controller.skinWidth(), 0.0001f);
    const float radius = self->radius;
    const float height = (self->segment1 - self->segment0).magnitude();
    const btCapsuleShape capsule(radius, height);
    const float minUp = std::cos(controller.slopeLimit() * Mathf::Deg2Rad);
    const Vector3 offset = self->position - t.position();
    Vector3 position = t.position();
    Vector3 remaining = motion;
    int flags = CollisionFlags::None;
    for (int iteration = 0; iteration < 4 && remaining.sqrMagnitude() > 1e-12f; ++iteration) {
        const float length = remaining.magnitude();
        const Vector3 dir = remaining / length;
        const float sweepLength = length + skin;
        const Vector3 from = position + offset;
        const auto found =
            impl->Sweep(capsule, Pose(from, Quaternion::identity()),
                        Pose(from + dir * sweepLength, Quaternion::identity()), [&](ColliderRecord& r) {
                            return &r != self && r.inWorld && !r.collider->isTrigger() &&
                                   ShouldCollide(controller, *r.collider);
                        });
        const Impl::SweepHit* blocker = nullptr;
        for (const auto& h : found)
            if (Vector3::Dot(h.normal.normalized(), dir) < 0.0f) {
                blocker = &h;
                break;
            }
        if (blocker == nullptr) {
            position += remaining;
            break;
        }
        const Vector3 normal = blocker->normal.normalized();
        const float travel = std::max(0.0f, blocker->fraction * sweepLength - skin);
        const float moved = std::min(travel, length);
        position += dir * moved;
        if (normal.y >= minUp)
            flags |= CollisionFlags::Below;
        else if (normal.y <= -0.5f)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        remaining = dir * (length - moved);
        remaining -= normal * Vector3::Dot(remaining, normal);
    }
    t.SetPosition(position);
    Sync();
    return flags;
}

} // namespace Ostra
