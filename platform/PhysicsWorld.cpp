/*
 * Keeps two Bullet worlds in step with the scene: one that only answers queries, with an object
 * for each collider in play, and one that is stepped, with bodies, static objects and joints.
 * Registration and change notices merely mark records, and Sync does the work later. It goes
 * through colliders, then bodies, then joints, because a body is put together from its colliders'
 * shapes and a joint needs finished bodies. FixedStep syncs, steps, writes the poses back to the
 * transforms and syncs again before contacts are delivered. Each matrix written back is remembered
 * in the body's record, so that the next sync does not take it for a move by the game.
 */
#include "platform/PhysicsWorld.h"

#include "platform/CharacterController.h"
#include "platform/Debug.h"
#include "platform/Joint.h"
#include "platform/PhysicsMaterial.h"
#include "platform/PhysicsWorldImpl.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Ostra {

using namespace Physics3D;

namespace {

// Serves both as a distance and as the slack on the quaternion dot product in SamePose.
constexpr float relativePoseTolerance = 1e-4f;
// Below this many new objects the trees are left as Bullet builds them.
constexpr int minimumBalance = 64;

// Compares bits, not values: the slightest change counts as a move, and a matrix holding NaN still
// equals its own copy.
bool SameMatrix(const float* a, const float* b) {
    return std::memcmp(a, b, 16 * sizeof(float)) == 0;
}

// Used where a collider's place relative to its body is worked out anew, so rounding in the
// matrices has to pass as no change.
bool SamePose(const btTransform& a, const btTransform& b) {
    if ((a.getOrigin() - b.getOrigin()).length2() > relativePoseTolerance * relativePoseTolerance)
        return false;
    const btQuaternion qa = a.getRotation();
    const btQuaternion qb = b.getRotation();
    // A quaternion and its negative are the same rotation, hence the inner absolute value. The dot
    // is the cosine of half the angle between the two, so a turn of up to about 1.6 degrees passes
    // as equal.
    return std::fabs(std::fabs(qa.dot(qb)) - 1.0f) < relativePoseTolerance;
}

// A collider without a material gets 0.6, the default of PhysicsMaterial; a negative friction
// counts as 0.
float FrictionOf(const PhysicsMaterial* material) {
    return material != nullptr ? std::max(0.0f, material->friction) : 0.6f;
}

// Held between 0 and 1, since a restitution above 1 would add speed at each impact.
float BouncinessOf(const PhysicsMaterial* material) {
    return material != nullptr ? std::clamp(material->bounciness, 0.0f, 1.0f) : 0.0f;
}

} // namespace

// Each world has its own dispatcher, broadphase and configuration, so an object added to one is
// unknown to the other.
PhysicsWorld::Impl::Impl(PhysicsWorld& owner)
    : module(owner), queryDispatcher(&queryConfig),
      queryWorld(&queryDispatcher, &queryBroadphase, &queryConfig),
      dynamicsDispatcher(&dynamicsConfig, owner),
      dynamicsWorld(&dynamicsDispatcher, &dynamicsBroadphase, &solver, &dynamicsConfig) {
    dynamicsWorld.setGravity(btVector3(0, -9.81f, 0));
    dynamicsDispatcher.setNearCallback(&Impl::NearCallback);
}

// The worlds hold bare pointers to objects the records own, so everything is taken out before the
// records go. Constraints leave first because they refer to bodies. A collider slot can be null
// when its collider was destroyed after the last full sync.
PhysicsWorld::Impl::~Impl() {
    for (auto& j : joints)
        if (j->constraint) dynamicsWorld.removeConstraint(j->constraint.get());
    for (auto& b : bodies)
        if (b->body) dynamicsWorld.removeRigidBody(b->body.get());
    for (auto& c : colliders) {
        if (!c) continue;
        if (c->queryAdded) queryWorld.removeCollisionObject(c->queryObject.get());
        if (c->staticAdded) dynamicsWorld.removeCollisionObject(c->staticObject.get());
    }
}

// Reads the collider's sizes and bakes the scale into them, leaving position and rotation for the
// pose. The signed scale places the centre, so a mirrored object mirrors it, while sizes take the
// absolute scale and stay positive. A kind that stays None ends in no shape, which keeps the
// collider out of both worlds.
void PhysicsWorld::Impl::BuildGeometry(ColliderRecord& r) {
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
        // A sphere cannot be stretched, so the largest axis decides: radius 0.5 under scale (1, 2,
        // 3) gives 1.5.
        r.radius = sphere->radius() * std::max({as.x, as.y, as.z});
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(&c)) {
        center = capsule->center();
        const int axis = capsule->direction();
        const float axisScale = as[axis];
        // The two axes across the capsule share one radius, so the larger scale of them is used.
        const float sideScale = std::max(as[(axis + 1) % 3], as[(axis + 2) % 3]);
        r.kind = ShapeKind::Capsule;
        r.radius = capsule->radius() * sideScale;
        // Half the distance between the centres of the caps. Height 2 and radius 0.5 at scale 1
        // give 0.5; a height below the diameter gives 0, which leaves a sphere.
        const float half = std::max(0.0f, capsule->height() * axisScale * 0.5f - r.radius);
        Vector3 dir;
        dir[axis] = 1.0f;
        r.segment0 = dir * -half;
        r.segment1 = dir * half;
    } else if (auto* controller = dynamic_cast<CharacterController*>(&c)) {
        center = controller->center();
        r.kind = ShapeKind::Capsule;
        // A controller's capsule stands along its own y axis, so x and z scale the radius and y
        // the height.
        r.radius = controller->radius() * std::max(as.x, as.z);
        const float half = std::max(0.0f, controller->height() * as.y * 0.5f - r.radius);
        r.segment0 = Vector3(0, -half, 0);
        r.segment1 = Vector3(0, half, 0);
    } else if (auto* meshCollider = dynamic_cast<MeshCollider*>(&c)) {
        const auto& mesh = meshCollider->sharedMesh();
        // Emptied before the mesh is checked, so that a missing or rejected mesh leaves no
        // geometry of the previous one behind.
        r.localVertices.clear();
        r.triangles.clear();
        r.uv.clear();
        if (mesh && !mesh->vertices.empty() && mesh->triangles.size() >= 3) {
            const int count = static_cast<int>(mesh->vertices.size());
            bool valid = mesh->triangles.size() % 3 == 0;
            for (int i : mesh->triangles)
                valid = valid && i >= 0 && i < count;
            // BuildShape indexes the vertices with these numbers unchecked, so a single bad index
            // rejects the mesh here.
            if (!valid) {
                Report(LogType::Error,
                       "The mesh of the MeshCollider on '" + c.name() +
                           "' has triangle indices that are out of range; the collider is left empty.",
                       c);
            } else {
                r.kind = ShapeKind::Mesh;
                r.convexMesh = meshCollider->convex();
                // The signed scale is used here, so a negative one mirrors the vertices as it does
                // the drawn object.
                for (const Vector3& v : mesh->vertices)
                    r.localVertices.push_back(Vector3::Scale(v, s));
                r.triangles = mesh->triangles;
                // Kept only when there is one for each vertex, so that a vertex index is valid for
                // both lists.
                if (mesh->uv.size() == mesh->vertices.size()) r.uv = mesh->uv;
            }
        }
    }
    r.scaledCenter = Vector3::Scale(center, s);
    r.position = t.position() + r.rotation * r.scaledCenter;
    // Mesh vertices are already relative to the object's origin, so no centre is added.
    if (r.kind == ShapeKind::Mesh) r.position = t.position();
    UpdateWorldVertices(r);
}

// The cheap path for a collider that moved or turned but kept its scale. It relies on the kind,
// scaled centre and local vertices that an earlier BuildGeometry left in the record.
void PhysicsWorld::Impl::MoveGeometry(ColliderRecord& r) {
    const Transform& t = r.collider->transform();
    r.rotation = t.rotation();
    r.position = r.kind == ShapeKind::Mesh ? t.position() : t.position() + r.rotation * r.scaledCenter;
    UpdateWorldVertices(r);
}

// Only rotation and position are applied, because the scale is already in the local vertices. For
// kinds without vertices the result is empty.
void PhysicsWorld::Impl::UpdateWorldVertices(ColliderRecord& r) {
    r.worldVertices.resize(r.localVertices.size());
    for (std::size_t i = 0; i < r.localVertices.size(); ++i)
        r.worldVertices[i] = r.position + r.rotation * r.localVertices[i];
}

// Makes the Bullet shape from what BuildGeometry left. The collider's objects must be out of both
// worlds by now, as they point at the old shape. That shape is released before the triangle data
// it reads.
void PhysicsWorld::Impl::BuildShape(ColliderRecord& r) {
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
        // Bullet measures a capsule's height between the cap centres, which is the length of this
        // segment, not the full height.
        const float height = d.magnitude();
        // The segment lies along one axis, so its nonzero component picks the class. A segment of
        // zero length falls through to the upright capsule, which is then a sphere.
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
            // SyncCollider stores the new body in the record before it builds, so the choice
            // between hull and triangles goes by the current body.
            auto hull = std::make_unique<btConvexHullShape>();
            // Passing false puts off the bounds, which are then worked out once after the last
            // point instead of once for each.
            for (const Vector3& v : r.localVertices)
                hull->addPoint(ToBt(v), false);
            hull->recalcLocalAabb();
            // Bullet pads a hull by its margin, so a small one keeps the contact surface close to
            // the mesh.
            hull->setMargin(0.001f);
            r.shape = std::move(hull);
        } else {
            r.meshData = std::make_unique<btTriangleMesh>();
            for (std::size_t i = 0; i + 2 < r.triangles.size(); i += 3)
                r.meshData->addTriangle(ToBt(r.localVertices[static_cast<std::size_t>(r.triangles[i])]),
                                        ToBt(r.localVertices[static_cast<std::size_t>(r.triangles[i + 1])]),
                                        ToBt(r.localVertices[static_cast<std::size_t>(r.triangles[i + 2])]));
            // The shape keeps a pointer to the triangle data instead of a copy, so meshData must
            // live as long as it does.
            r.shape = std::make_unique<btBvhTriangleMeshShape>(r.meshData.get(), true);
        }
        break;
    }
    case ShapeKind::None:
        break;
    }
}

// Takes the collider out of both worlds but keeps the Bullet objects for the next time it is
// added. The flags make a repeated call harmless.
void PhysicsWorld::Impl::RemoveObjects(ColliderRecord& r) {
    if (r.queryAdded) queryWorld.removeCollisionObject(r.queryObject.get());
    if (r.staticAdded) dynamicsWorld.removeCollisionObject(r.staticObject.get());
    r.queryAdded = r.staticAdded = false;
}

// The velocities are saved on the Rigidbody first, so a body that is rebuilt or switched on again
// goes on as it moved. Joints go before the body they refer to, and the body before the compound
// it may collide through.
void PhysicsWorld::Impl::RemoveBody(BodyRecord& b) {
    if (!b.body) return;
    b.rb->storedVelocity = FromBt(b.body->getLinearVelocity());
    b.rb->storedAngularVelocity = FromBt(b.body->getAngularVelocity());
    RemoveJointsOf(b.body.get());
    dynamicsWorld.removeRigidBody(b.body.get());
    b.body.reset();
    b.compound.reset();
    b.children.clear();
}

// The joint records stay, without a constraint; SyncJoint makes a new one once both bodies exist
// again.
void PhysicsWorld::Impl::RemoveJointsOf(const btRigidBody* body) {
    for (auto& j : joints)
        if (j->constraint && (j->bodyA == body || j->bodyB == body)) {
            dynamicsWorld.removeConstraint(j->constraint.get());
            j->constraint.reset();
            j->bodyA = j->bodyB = nullptr;
        }
}

// Needs both the body and its compound, which gives the inertia. It can be run again on a live
// body, as SetGravity does.
void PhysicsWorld::Impl::ApplyBodySettings(BodyRecord& b) {
    btRigidBody& body = *b.body;
    const int bits = b.rb->constraintBits;
    // A factor of 0 cancels forces and impulses along that axis, which is how a frozen axis is
    // held.
    body.setLinearFactor(btVector3((bits & RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                   (bits & RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                   (bits & RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
    body.setAngularFactor(btVector3((bits & RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                    (bits & RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                    (bits & RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
    // Bullet hands the world's gravity to bodies without this flag, so setting the body's gravity
    // to zero would not be enough by itself.
    body.setFlags(b.rb->gravity ? body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY
                                : body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    body.setGravity(b.rb->gravity ? dynamicsWorld.getGravity() : btVector3(0, 0, 0));
    if (!b.rb->kinematic) {
        btVector3 inertia(0, 0, 0);
        // A body without colliders has nothing to take inertia from. It gets a tenth of its mass
        // on each axis, 0.2 for a mass of 2, because Bullet treats zero inertia as unable to turn.
        if (b.compound->getNumChildShapes() > 0)
            b.compound->calculateLocalInertia(b.rb->bodyMass, inertia);
        else
            inertia = btVector3(1, 1, 1) * b.rb->bodyMass * 0.1f;
        body.setMassProps(b.rb->bodyMass, inertia);
        // The inverse inertia in world space is a stored value and has to follow the new mass and
        // the current rotation.
        body.updateInertiaTensor();
    }
}

// Makes the Bullet body anew from the current transform, settings and colliders. The colliders
// must be synced before, as their shapes and poses are used as they stand. What the old body was
// doing is carried over: velocities through RemoveBody, pending forces and torques through the
// locals here.
void PhysicsWorld::Impl::BuildBody(BodyRecord& b) {
    // Forces added in this step outlive a rebuild for changed settings.
    const btVector3 force = b.body ? b.body->getTotalForce() : btVector3(0, 0, 0);
    const btVector3 torque = b.body ? b.body->getTotalTorque() : btVector3(0, 0, 0);
    RemoveBody(b);
    Rigidbody& rb = *b.rb;
    const Transform& t = rb.transform();
    const btTransform pose = Pose(t.position(), t.rotation());
    b.compound = std::make_unique<btCompoundShape>();
    for (auto& c : colliders) {
        // Triggers take no part in collisions, so they are left out and exist only in the query
        // world.
        if (!c || c->body != &rb || !c->inWorld || !c->shape || c->collider->isTrigger()) continue;
        // The collider's pose as seen from the body. SyncCollider compares against it later to
        // tell a collider that moved with its body from one that moved against it.
        c->relativePose = pose.inverse() * Pose(c->position, c->rotation);
        b.compound->addChildShape(c->relativePose, c->shape.get());
        b.children.push_back(c.get());
    }
    // A body of one collider at its origin collides through that collider's shape: a compound of
    // one costs a step nearly twice as much. The compound still gives the inertia.
    btCollisionShape* shape = b.compound.get();
    // Only a collider without an offset qualifies, since the body's own pose then has to serve as
    // the shape's pose.
    if (b.children.size() == 1 && SamePose(b.children.front()->relativePose, btTransform::getIdentity()))
        shape = b.children.front()->shape.get();
    // Bullet takes a mass of zero as a body that forces cannot move, which a kinematic one has to
    // be.
    const float mass = rb.kinematic ? 0.0f : rb.bodyMass;
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape);
    info.m_startWorldTransform = pose;
    // Bullet rubs and bounces a body as one: its first collider's material speaks for it.
    const PhysicsMaterial* material =
        b.children.empty() ? nullptr : b.children.front()->collider->sharedMaterial().get();
    info.m_friction = FrictionOf(material);
    info.m_restitution = BouncinessOf(material);
    info.m_rollingFriction = 0.0f;
    b.body = std::make_unique<btRigidBody>(info);
    // Index and pointer let code that receives the Bullet object tell a body from a static
    // collider and find its record.
    b.body->setUserIndex(bodyObjectKind);
    b.body->setUserPointer(&b);
    if (rb.kinematic) {
        b.body->setCollisionFlags(b.body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // A kinematic body is moved from outside, so it must not fall asleep and be skipped.
        b.body->setActivationState(DISABLE_DEACTIVATION);
    }
    dynamicsWorld.addRigidBody(b.body.get());
    // Comes after the body is added, because adding gives it the world's gravity, which a body
    // with gravity off must lose again.
    ApplyBodySettings(b);
    if (!rb.kinematic) {
        b.body->setLinearVelocity(ToBt(rb.storedVelocity));
        b.body->setAngularVelocity(ToBt(rb.storedAngularVelocity));
        b.body->applyCentralForce(force);
        b.body->applyTorque(torque);
    }
    // The body now stands where the transform is, so SyncBody finds no move until the transform
    // changes again.
    std::memcpy(b.written, t.localToWorldMatrix().m, sizeof b.written);
    b.dirty = false;
}

// Brings one record up to date: its body, whether it takes part, its shape and its objects in the
// two worlds. A collider in play has a query object, and a static one as well if it is solid and
// has no body. Bodies whose shapes change are queued through DirtyBody, so this must run before
// SyncBody.
void PhysicsWorld::Impl::SyncCollider(ColliderRecord& r) {
    Collider& c = *r.collider;
    Rigidbody* rb = r.body;
    if (r.lookupDue) {
        // The walk up the hierarchy is made only when a lookup is due; otherwise the body and the
        // active state found last time stand.
        rb = c.sceneObject().GetComponentInParent<Rigidbody>();
        // A controller is never part of a body, even under a Rigidbody, so it takes part as a
        // static object.
        if (dynamic_cast<CharacterController*>(&c) != nullptr) rb = nullptr;
        r.takesPart = c.isEnabled && c.sceneObject().activeInHierarchy();
        r.lookupDue = false;
    }
    BodyRecord* br = RecordOf(rb);
    // The body it belonged to still collides with its shape and has to be rebuilt without it.
    if (!r.takesPart) {
        if (r.inWorld && r.body != nullptr)
            if (BodyRecord* old = RecordOf(r.body)) DirtyBody(*old);
        RemoveObjects(r);
        r.inWorld = false;
        r.body = nullptr;
        // Out of the world nothing is kept, so the next sync looks again.
        r.lookupDue = true;
        return;
    }
    const Matrix4x4 m = c.transform().localToWorldMatrix();
    const bool moved = !SameMatrix(m.m, r.matrix);
    // Both sides are marked on a change: the old body loses a shape and the new one gains it.
    const bool bodyChanged = rb != r.body;
    if (bodyChanged) {
        if (r.body != nullptr)
            if (BodyRecord* old = RecordOf(r.body)) DirtyBody(*old);
        if (br != nullptr) DirtyBody(*br);
    }
    // Set before the shape is built, because BuildShape reads it to choose between a hull and
    // triangles.
    r.body = rb;
    bool rebuilt = false;
    if (r.shapeDirty || moved || !r.inWorld || bodyChanged) {
        // A new scale means a new shape, as sizes have it baked in. A new body does too, since a
        // mesh may have to change between triangles and a hull.
        const bool reshape = r.shapeDirty || !r.shape || bodyChanged || ScaleChanged(r, m);
        if (reshape || !r.inWorld)
            BuildGeometry(r);
        else
            MoveGeometry(r);
        if (reshape) {
            // The objects must leave the worlds while their old shape still exists.
            RemoveObjects(r);
            BuildShape(r);
            rebuilt = true;
            if (br != nullptr) DirtyBody(*br);
        }
        r.shapeDirty = false;
        std::memcpy(r.matrix, m.m, sizeof r.matrix);
    }
    // A collider without usable geometry, such as a mesh that was rejected, counts as out of the
    // world although it is enabled.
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
    // After a rebuild the object is added again, not just moved, so that Bullet works out its
    // bounds from the new shape.
    if (rebuilt || !r.queryAdded) {
        if (r.queryAdded) queryWorld.removeCollisionObject(r.queryObject.get());
        r.queryObject->setCollisionShape(r.shape.get());
        r.queryObject->setWorldTransform(pose);
        queryWorld.addCollisionObject(r.queryObject.get());
        r.queryAdded = true;
    } else if (moved) {
        r.queryObject->setWorldTransform(pose);
        // Nothing steps the query world, so its bounds are refreshed by hand after a move.
        queryWorld.updateSingleAabb(r.queryObject.get());
    }
    // A collider with a body collides through that body; a second static object in the same place
    // would push against it.
    const bool needsStatic = rb == nullptr && !c.isTrigger();
    if (!needsStatic) {
        if (r.staticAdded) dynamicsWorld.removeCollisionObject(r.staticObject.get());
        r.staticAdded = false;
    } else {
        if (!r.staticObject) {
            r.staticObject = std::make_unique<btCollisionObject>();
            r.staticObject->setUserIndex(staticObjectKind);
            r.staticObject->setUserPointer(&r);
        }
        if (rebuilt || !r.staticAdded) {
            if (r.staticAdded) dynamicsWorld.removeCollisionObject(r.staticObject.get());
            // Friction and bounce are read only when the object is added, so a changed material
            // takes hold at the next rebuild.
            const PhysicsMaterial* material = c.sharedMaterial().get();
            r.staticObject->setFriction(FrictionOf(material));
            r.staticObject->setRestitution(BouncinessOf(material));
            r.staticObject->setCollisionShape(r.shape.get());
            r.staticObject->setWorldTransform(pose);
            dynamicsWorld.addCollisionObject(r.staticObject.get());
            r.staticAdded = true;
        } else if (moved) {
            r.staticObject->setWorldTransform(pose);
            dynamicsWorld.updateSingleAabb(r.staticObject.get());
        }
    }
    // On the body's own object a collider cannot move against the body; only a new scale could
    // change that, and it rebuilds.
    if (br != nullptr && !br->dirty && br->body && moved && !rebuilt && !c.isTrigger() &&
        &rb->transform() != &c.transform()) {
        const Transform& bt = rb->transform();
        // When a parent carries body and collider along together this comes out as before and
        // nothing is rebuilt. A child shifted by 1 under its body differs and makes the body due.
        const btTransform relative = Pose(bt.position(), bt.rotation()).inverse() * pose;
        if (!SamePose(relative, r.relativePose)) DirtyBody(*br);
    }
}

// Puts a body in line at most once a pass, with the pass number as the mark. A body already in
// line only gets the flag, which SyncBody reads when its turn comes.
void PhysicsWorld::Impl::DirtyBody(BodyRecord& b) {
    b.dirty = true;
    if (b.syncPass == pass) return;
    b.syncPass = pass;
    bodyWork.push_back(&b);
}

// Gathers the colliders and bodies on an object and below it, since a moved parent moves its
// children. The index is from the last full sync, which suffices because a registration forces a
// full one.
void PhysicsWorld::Impl::Collect(const Transform& t, bool hierarchy) {
    if (auto it = recordsByObject.find(&t.sceneObject()); it != recordsByObject.end()) {
        for (ColliderRecord* r : it->second.colliders) {
            // Set before the check for a repeat, so that a hierarchy change still counts when a
            // plain move has already gathered the record.
            if (hierarchy) r->lookupDue = true;
            if (r->syncPass == pass) continue;
            r->syncPass = pass;
            colliderWork.push_back(r);
        }
        for (BodyRecord* b : it->second.bodies) {
            if (hierarchy) b->lookupDue = true;
            if (b->syncPass == pass) continue;
            b->syncPass = pass;
            bodyWork.push_back(b);
        }
    }
    for (int i = 0; i < t.childCount(); ++i)
        Collect(*t.GetChild(i), hierarchy);
}

// Lines are held until the sync is over, so no log handler runs while records are half updated.
void PhysicsWorld::Impl::Report(LogType type, std::string message, Object& context) {
    heldLines.push_back({type, std::move(message), Ref<Object>(&context)});
}

void PhysicsWorld::Impl::DeliverHeldLines() {
    std::vector<HeldLine> lines;
    // The list is emptied before the first line goes out, so a line reported during delivery waits
    // for the next round and does not disturb this loop.
    lines.swap(heldLines);
    for (const HeldLine& line : lines)
        Debug::LogFormat(line.type, line.message, line.context.Get());
}

// Looks at every record and rebuilds the index by object that partial syncs use. It is run
// whenever something was registered, destroyed or marked, as those can change which records belong
// together.
void PhysicsWorld::Impl::SyncEverything() {
    if (collidersRemoved) {
        // Destroyed colliders left empty slots. Closing them shifts the rest, so each record
        // learns its new place: with slot 1 of 0, 1 and 2 gone, the last becomes 1.
        std::erase_if(colliders, [](const auto& c) { return !c; });
        for (std::size_t i = 0; i < colliders.size(); ++i)
            colliders[i]->slot = i;
        collidersRemoved = false;
    }
    recordsByObject.clear();
    for (auto& c : colliders) {
        c->lookupDue = true;
        SyncCollider(*c);
        recordsByObject[&c->collider->sceneObject()].colliders.push_back(c.get());
    }
    // By now each collider knows its body and has its shape, which is what BuildBody gathers.
    for (auto& b : bodies) {
        b->lookupDue = true;
        SyncBody(*b);
        recordsByObject[&b->rb->sceneObject()].bodies.push_back(b.get());
    }
    for (auto& j : joints)
        SyncJoint(*j);
    // The colliders put bodies in line here too, but the loop above has visited every body
    // already.
    bodyWork.clear();
    jointsDue = false;
}

// Bullet puts each new object beside its nearest one, and moves an object that stays still into
// the tree of fixed objects the same way, so a scene built in one go leaves deep trees that slow
// every query and removal. A tree is rebuilt each time it doubles.
void PhysicsWorld::Impl::BalanceTrees() {
    btDbvt* trees[] = {&queryBroadphase.m_sets[0], &queryBroadphase.m_sets[1], &dynamicsBroadphase.m_sets[0],
                       &dynamicsBroadphase.m_sets[1]};
    for (std::size_t i = 0; i < std::size(trees); ++i) {
        btDbvt& tree = *trees[i];
        // A tree that shrinks lowers its mark, so that it counts as doubled sooner. Balanced at
        // 200 leaves and down to 50, it is rebuilt at 100.
        balancedLeaves[i] = std::min(balancedLeaves[i], tree.m_leaves);
        if (tree.m_leaves < minimumBalance || tree.m_leaves < 2 * balancedLeaves[i]) continue;
        tree.optimizeTopDown();
        balancedLeaves[i] = tree.m_leaves;
    }
}

// Syncs only what the listed transforms can have affected: gathers the records, then goes through
// them in the same order of kinds as a full sync.
void PhysicsWorld::Impl::SyncChanged(const std::vector<ChangedTransform>& list) {
    // A new number makes all marks of earlier passes stale at once, without a walk to reset them.
    ++pass;
    colliderWork.clear();
    bodyWork.clear();
    jointsDue = false;
    for (const ChangedTransform& change : list) {
        Transform* transform = change.transform.Get();
        // The transform may have been destroyed since its change was noted.
        if (transform == nullptr) continue;
        Collect(*transform, change.hierarchy);
        // A changed hierarchy may have switched a joint's object on or off, which only a look at
        // the joints will show.
        jointsDue = jointsDue || change.hierarchy;
    }
    // In registration order, as a full sync goes.
    auto byOrder = [](const auto* a, const auto* b) { return a->order < b->order; };
    std::sort(colliderWork.begin(), colliderWork.end(), byOrder);
    for (ColliderRecord* r : colliderWork)
        SyncCollider(*r);
    // Sorted only now, because syncing the colliders can have put more bodies in line.
    std::sort(bodyWork.begin(), bodyWork.end(), byOrder);
    for (BodyRecord* b : bodyWork)
        SyncBody(*b);
    // SyncBody raises this as well when it builds or removes a body, so it is read after the
    // bodies are done.
    if (jointsDue)
        for (auto& j : joints)
            SyncJoint(*j);
    bodyWork.clear();
}

// Compares with the matrix the collider was last synced to. An object at scale 2 has columns of
// length 2 however it is turned; the tolerance absorbs the rounding of the rotation.
bool PhysicsWorld::Impl::ScaleChanged(const ColliderRecord& r, const Matrix4x4& m) {
    // Column lengths of the matrix are the scale; rotation alone keeps the shape.
    for (int col = 0; col < 3; ++col) {
        const Vector3 a(r.matrix[col * 4], r.matrix[col * 4 + 1], r.matrix[col * 4 + 2]);
        const Vector3 b(m.m[col * 4], m.m[col * 4 + 1], m.m[col * 4 + 2]);
        if (std::fabs(a.magnitude() - b.magnitude()) > 1e-6f) return true;
    }
    return false;
}

// Does one of four things: removes an inactive body, rebuilds one that is marked or missing, moves
// one whose transform changed from outside, or leaves it alone.
void PhysicsWorld::Impl::SyncBody(BodyRecord& b) {
    Rigidbody& rb = *b.rb;
    if (b.lookupDue) {
        b.wanted = rb.sceneObject().activeInHierarchy();
        b.lookupDue = false;
    }
    if (!b.wanted) {
        if (b.body) jointsDue = true;
        RemoveBody(b);
        return;
    }
    if (b.dirty || !b.body) {
        BuildBody(b);
        jointsDue = true;
        return;
    }
    const Transform& t = rb.transform();
    const Matrix4x4 m = t.localToWorldMatrix();
    // FixedStep stores the matrix after writing a pose back, so a difference here means that
    // something else moved the object.
    if (!SameMatrix(m.m, b.written)) {
        b.body->setWorldTransform(Pose(t.position(), t.rotation()));
        // Bullet derives a kinematic body's speed from the gap between the two poses, so both are
        // set and a jump adds no speed.
        b.body->setInterpolationWorldTransform(b.body->getWorldTransform());
        // A body asleep at its old place would otherwise hang where it was put.
        b.body->activate(true);
        dynamicsWorld.updateSingleAabb(b.body.get());
        std::memcpy(b.written, m.m, sizeof b.written);
    }
}

// Keeps the constraint in agreement with the bodies that exist now. Without a connected body the
// joint holds to the world, for which Bullet's fixed body stands in.
void PhysicsWorld::Impl::SyncJoint(JointRecord& j) {
    FixedJoint& joint = *j.joint;
    btRigidBody* a = nullptr;
    btRigidBody* b = &btTypedConstraint::getFixedBody();
    if (!joint.broken && joint.sceneObject().activeInHierarchy()) {
        Rigidbody* own = joint.GetComponent<Rigidbody>();
        // The flag limits the warning to one for each joint, as this runs again at many syncs.
        if (own == nullptr && !j.warned) {
            j.warned = true;
            Report(LogType::Warning,
                   "The FixedJoint on '" + joint.name() +
                       "' needs a Rigidbody on its object; it holds nothing.",
                   joint);
        }
        if (BodyRecord* r = RecordOf(own)) a = r->body.get();
    }
    if (Rigidbody* other = joint.connected.Get()) {
        BodyRecord* r = RecordOf(other);
        // A connected Rigidbody that has no Bullet body at present leaves nothing to hold to, so
        // the joint lets go and does not fall back to the world.
        b = r != nullptr ? r->body.get() : nullptr;
    }
    if (a == nullptr || b == nullptr) {
        if (j.constraint) dynamicsWorld.removeConstraint(j.constraint.get());
        j.constraint.reset();
        return;
    }
    // The same two bodies keep their constraint. Making it again would take whatever drift they
    // have now as the pose to hold.
    if (j.constraint && j.bodyA == a && j.bodyB == b) return;
    if (j.constraint) dynamicsWorld.removeConstraint(j.constraint.get());
    // Held where the bodies are now.
    const btTransform frameB = b->getWorldTransform().inverse() * a->getWorldTransform();
    j.constraint = std::make_unique<btFixedConstraint>(*a, *b, btTransform::getIdentity(), frameB);
    j.constraint->setJointFeedback(&j.feedback);
    // Makes the solver record the force and torque it applied, which CheckJoints reads after the
    // step.
    j.constraint->enableFeedback(true);
    // The last argument turns off collisions between the two joined bodies, which may overlap.
    dynamicsWorld.addConstraint(j.constraint.get(), true);
    j.bodyA = a;
    j.bodyB = b;
}

// Runs after a step, on the load the solver has just reported. A joint breaks when either the
// force or the torque is above its limit; a load equal to the limit still holds.
void PhysicsWorld::Impl::CheckJoints() {
    for (auto& j : joints) {
        if (!j->constraint || j->joint->broken) continue;
        const float force = FromBt(j->feedback.m_appliedForceBodyA).magnitude();
        const float torque = FromBt(j->feedback.m_appliedTorqueBodyA).magnitude();
        if (force <= j->joint->forceLimit && torque <= j->joint->torqueLimit) continue;
        FixedJoint& joint = *j->joint;
        // Set before any script runs, so that a sync started from a callback does not build the
        // constraint again.
        joint.broken = true;
        dynamicsWorld.removeConstraint(j->constraint.get());
        j->constraint.reset();
        // A callback may destroy the joint or another script of the object, so both are checked
        // through a Ref before use.
        Ref<FixedJoint> alive(&joint);
        for (ScriptBehaviour* s : joint.sceneObject().GetComponents<ScriptBehaviour>()) {
            Ref<ScriptBehaviour> r(s);
            if (r && r->isActiveAndEnabled()) r->OnJointBreak(joint.forceLimit);
        }
        if (alive) Destroy(alive.Get());
    }
}

// -------------------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl(std::make_unique<Impl>(*this)) {
    watchesTransforms = true;
}

// Defined here, where Impl is a complete type, as the unique_ptr needs to delete it.
PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Get() {
    return Engine::Instance().Module<PhysicsWorld>();
}

// The list owns the record and the collider has a bare pointer to it, which ComponentDestroyed
// clears. No Bullet object exists until the next sync, so registering many colliders costs one
// sync.
void PhysicsWorld::Register(Collider& collider) {
    auto record = std::make_unique<ColliderRecord>();
    record->collider = &collider;
    record->order = impl->nextOrder++;
    record->slot = impl->colliders.size();
    collider.record = record.get();
    impl->colliders.push_back(std::move(record));
    dirty = true;
}

void PhysicsWorld::Register(Rigidbody& body) {
    auto record = std::make_unique<BodyRecord>();
    record->rb = &body;
    // Colliders and bodies draw from one counter, which fixes the order a partial sync goes in.
    record->order = impl->nextOrder++;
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

// Only marks the record. The full sync that follows finds it without a search, and several changes
// before it cost one rebuild.
void PhysicsWorld::ShapeChanged(Collider& collider) {
    if (collider.record != nullptr) collider.record->shapeDirty = true;
    dirty = true;
}

void PhysicsWorld::BodyChanged(Rigidbody& body) {
    if (body.record != nullptr) body.record->dirty = true;
    dirty = true;
}

// Clears up at once, since the component is about to go and Bullet must not keep pointers into its
// record. What remains to be built again is left to the next sync.
void PhysicsWorld::ComponentDestroyed(Component& component) {
    if (auto* c = dynamic_cast<Collider*>(&component); c != nullptr && c->record != nullptr) {
        ColliderRecord* r = c->record;
        if (r->body != nullptr)
            if (BodyRecord* b = impl->RecordOf(r->body)) {
                // The body collides through this collider's shape, which goes with the record, so
                // it cannot wait for the sync. Being marked, it is rebuilt then from the other
                // colliders.
                impl->RemoveBody(*b);
                b->dirty = true;
            }
        impl->RemoveObjects(*r);
        const int id = c->GetInstanceID();
        impl->ignores.ForgetPairsOf(id);
        // The next delivery walks the pairs anyway and drops those it was in, so a scene torn down
        // costs no walk of them per collider.
        impl->pairsDied = true;
        c->record = nullptr;
        // The slot is emptied and not erased, so that the slot numbers in the other records stay
        // right until a full sync closes the gaps.
        impl->colliders[r->slot].reset();
        impl->collidersRemoved = true;
        dirty = true;
    } else if (auto* rb = dynamic_cast<Rigidbody*>(&component); rb != nullptr && rb->record != nullptr) {
        BodyRecord* b = rb->record;
        impl->RemoveBody(*b);
        for (auto& cr : impl->colliders)
            if (cr && cr->body == rb) {
                // Cleared so that no record points at a Rigidbody that is gone. The shape is
                // marked because a mesh that was a hull under the body may become triangles.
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

// Notes the change for the next sync. A transform reported twice in a row, as when position and
// rotation are set one after the other, takes one entry, and a hierarchy change in either report
// is kept.
void PhysicsWorld::TransformChanged(Transform& transform, TransformChange change) {
    // A full sync is due anyway, or there is nothing to move.
    if (dirty || (impl->colliders.empty() && impl->bodies.empty())) return;
    const bool hierarchy = change == TransformChange::Hierarchy;
    auto& changed = impl->changed;
    if (!changed.empty() && changed.back().transform == &transform) {
        changed.back().hierarchy = changed.back().hierarchy || hierarchy;
        return;
    }
    // Past this many, walking everything is the cheaper sync.
    if (changed.size() >= impl->colliders.size() + impl->bodies.size()) {
        // With three colliders and one body, a fifth entry drops the list and asks for a full
        // sync.
        changed.clear();
        dirty = true;
        return;
    }
    changed.push_back({&transform, hierarchy});
}

void PhysicsWorld::Sync() {
    // A call made from within a sync returns at once, because the records are being worked on.
    if (syncing || (!dirty && impl->changed.empty())) return;
    syncing = true;
    // Taken before the work, so what changes meanwhile waits for the next sync.
    auto& inHand = impl->inHand;
    inHand.swap(impl->changed);
    impl->changed.clear();
    if (dirty) {
        // Lowered before the work starts, so that a mark set during it is kept for the next sync.
        dirty = false;
        impl->SyncEverything();
    } else {
        impl->SyncChanged(inHand);
    }
    inHand.clear();
    syncing = false;
    // Comes last, so that code reached through the log may call the physics again and sync
    // normally.
    impl->DeliverHeldLines();
}

// One step of the simulation. Requested moves, frozen axes and drag are applied before it, limits
// and transforms after it. The second sync then brings the query objects to the new poses, so that
// triggers are looked for where things are now.
void PhysicsWorld::FixedStep() {
    Sync();
    const float dt = Time::fixedDeltaTime();
    // Written this way so that a NaN returns here as well as zero and negative steps.
    if (!(dt > 0.0f)) return;
    for (auto& b : impl->bodies) {
        if (!b->body) continue;
        btRigidBody& body = *b->body;
        // Carries out what Move asked for since the last step. The transform is written as well
        // and its matrix stored, so the next sync does not see it as a move of the game's.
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
        // Drag divides the velocity, so it slows a body but can never turn it round: speed 10 with
        // drag 0.5 and a step of 0.02 becomes 10 / 1.01, about 9.9.
        if (!b->rb->kinematic) {
            // The factors keep solver impulses off frozen axes; velocities set by code need the same.
            body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor() /
                                   (1.0f + b->rb->linearDrag * dt));
            body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor() /
                                    (1.0f + b->rb->rotationDrag * dt));
        }
    }

    // With 0 substeps Bullet makes one step of exactly dt, without splitting it or saving a
    // remainder for later.
    impl->dynamicsWorld.stepSimulation(dt, 0);
    impl->BalanceTrees();

    for (auto& b : impl->bodies) {
        // A sleeping body has no velocity to correct and has not moved.
        if (!b->body || b->rb->kinematic || !b->body->isActive()) continue;
        btRigidBody& body = *b->body;
        // Applied again, because the step may have left some speed on a frozen axis.
        body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
        const btVector3 w = body.getAngularVelocity() * body.getAngularFactor();
        body.setAngularVelocity(w);
        // Scales the spin down to the limit and keeps its axis: a spin of 14 with a limit of 7 is
        // halved.
        if (w.length() > b->rb->maxSpin && w.length() > 0.0f)
            body.setAngularVelocity(w * (b->rb->maxSpin / w.length()));
        Transform& t = b->rb->transform();
        const btTransform& pose = body.getWorldTransform();
        t.SetPosition(FromBt(pose.getOrigin()));
        t.SetRotation(FromBt(pose.getRotation()));
        // Read back from the transform instead of taken from the pose, because SyncBody compares
        // bits and the conversions round.
        std::memcpy(b->written, t.localToWorldMatrix().m, sizeof b->written);
    }
    impl->CheckJoints();
    Sync();
    impl->DeliverTriggers(impl->CurrentTriggerPairs());
    impl->FindCollisionPairs();
    impl->DeliverCollisions();
}

Vector3 PhysicsWorld::gravity() const {
    return FromBt(impl->dynamicsWorld.getGravity());
}

// Bullet passes new gravity only to bodies that are awake, so it is given to each body here, and
// all are woken to feel it.
void PhysicsWorld::SetGravity(Vector3 value) {
    impl->dynamicsWorld.setGravity(ToBt(value));
    for (auto& b : impl->bodies)
        if (b->body) {
            impl->ApplyBodySettings(*b);
            b->body->activate(true);
        }
}

// Syncs first, so that a Rigidbody just added or changed already has its Bullet body. The record
// can still be null, or have no body when the object is inactive.
BodyRecord* PhysicsWorld::BodyOf(const Rigidbody& body) {
    Sync();
    return body.record;
}

// Stored on the Rigidbody before anything else, so that a velocity given while there is no Bullet
// body is applied when one is built.
void PhysicsWorld::SetBodyVelocity(Rigidbody& body, Vector3 linear, Vector3 angular) {
    body.storedVelocity = linear;
    body.storedAngularVelocity = angular;
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    b->body->setLinearVelocity(ToBt(linear));
    b->body->setAngularVelocity(ToBt(angular));
    b->body->activate(true);
}

// Without a Bullet body the stored value answers, which is the one last set or the one saved when
// the body was removed.
Vector3 PhysicsWorld::BodyVelocity(const Rigidbody& body, bool angular) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body) return angular ? body.storedAngularVelocity : body.storedVelocity;
    return FromBt(angular ? b->body->getAngularVelocity() : b->body->getLinearVelocity());
}

// The four modes come down to two Bullet calls: forces act over the coming step, impulses change
// the velocity at once. Bodies that are kinematic or not built ignore it.
void PhysicsWorld::AddForce(Rigidbody& body, Vector3 force, Vector3 position, bool atPosition,
                            ForceMode mode) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    btRigidBody& rb = *b->body;
    const btVector3 f = ToBt(force);
    // Bullet wants the point relative to the centre of mass. Without a point it is zero, so the
    // force causes no spin.
    const btVector3 rel = atPosition ? ToBt(position) - rb.getCenterOfMassPosition() : btVector3(0, 0, 0);
    switch (mode) {
    case ForceMode::Force:
        rb.applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        // The mass cancels out: 5 on a body of mass 2 becomes a force of 10, which accelerates it
        // by 5.
        rb.applyForce(f * body.bodyMass, rel);
        break;
    case ForceMode::Impulse:
        // Divided by the mass: an impulse of 6 on a mass of 2 changes the speed by 3.
        rb.applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        rb.applyImpulse(f * body.bodyMass, rel);
        break;
    }
    // Bullet does not move a sleeping body, so without this the push would have no effect.
    rb.activate(true);
}

// The same modes as in AddForce, with torque in place of force and spin in place of speed.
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

// Only notes the target, which FixedStep applies at its next run. A second call before that
// replaces the first, and a null argument leaves that half of the request as it was.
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

// A body that is not in the simulation counts as asleep.
bool PhysicsWorld::IsSleeping(const Rigidbody& body) {
    BodyRecord* b = BodyOf(body);
    return b == nullptr || !b->body || !b->body->isActive();
}

void PhysicsWorld::SetSleeping(Rigidbody& body, bool sleep) {
    BodyRecord* b = BodyOf(body);
    if (b == nullptr || !b->body || body.kinematic) return;
    if (sleep) {
        // Stopped first, so that the body does not go on with its old speed when something wakes
        // it.
        b->body->setLinearVelocity(btVector3(0, 0, 0));
        b->body->setAngularVelocity(btVector3(0, 0, 0));
        b->body->setActivationState(ISLAND_SLEEPING);
    } else {
        b->body->activate(true);
    }
}

} // namespace Ostra
