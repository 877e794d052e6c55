/*
 * Answers rays, sweeps, overlaps, closest points, bounds and character moves from the collider
 * records. Public queries sync before they read a record, so geometry and broadphase match the
 * current transforms. Bullet narrows the field or runs the contact and sweep tests, and its
 * collision objects lead back to their records through the user pointer. Rays are then settled by
 * exact tests on the record's world geometry. Queries that return several colliders sort them by
 * distance or by instance id, so the order does not depend on Bullet or on addresses.
 */
#include "platform/PhysicsWorldImpl.h"

#include "platform/CharacterController.h"
#include "platform/Mathf.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Ostra {

using namespace Physics3D;

namespace {

// Rays without an end are cut here.
constexpr float longestRay = 100000.0f;

// --- Exact ray tests in world space; a ray that starts inside misses ----------------------

bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float& t, Vector3& n) {
    // Solves t*t + 2*b*t + cc = 0, which takes d as unit length. From (0,0,-5) along +z at a unit
    // sphere in the origin: b = -5, cc = 24, disc = 1, so t = 4 and the normal is (0,0,-1).
    const Vector3 m = o - c;
    const float b = Vector3::Dot(m, d);
    const float cc = m.sqrMagnitude() - r * r;
    if (cc <= 0.0f) return false;
    const float disc = b * b - cc;
    // A positive b means the centre lies behind the ray. With the origin outside and b not
    // positive, the smaller root cannot be negative, so t needs no sign check.
    if (b > 0.0f || disc < 0.0f) return false;
    t = -b - std::sqrt(disc);
    n = (o + d * t - c).normalized();
    return true;
}

// The side of a finite cylinder between p0 and p1 (no caps).
bool RayCylinderSide(Vector3 o, Vector3 d, Vector3 p0, Vector3 p1, float r, float& t, Vector3& n) {
    // The quadratic is scaled by baba, which saves normalising the axis. For p0 = (0,0,0), p1 =
    // (0,2,0), r = 1 and a ray from (-3,1,0) along +x: a = 4, b = -12, c = 32, h = 16, so t = 2
    // and the normal is (-1,0,0).
    const Vector3 ba = p1 - p0;
    const Vector3 oa = o - p0;
    const float baba = Vector3::Dot(ba, ba);
    // Without a straight part there is no side to hit; the end spheres cover the capsule.
    if (baba <= 0.0f) return false;
    const float bard = Vector3::Dot(ba, d);
    const float baoa = Vector3::Dot(ba, oa);
    const float a = baba - bard * bard;
    // A ray along the axis can only enter through the ends.
    if (a <= 1e-9f) return false;
    const float b = baba * Vector3::Dot(oa, d) - baoa * bard;
    const float c = baba * Vector3::Dot(oa, oa) - baoa * baoa - r * r * baba;
    const float h = b * b - a * c;
    // A c of zero or less puts the origin within the endless cylinder, where the side cannot be
    // entered from outside.
    if (h < 0.0f || c <= 0.0f) return false;
    t = (-b - std::sqrt(h)) / a;
    if (t < 0.0f) return false;
    // Height along the axis, scaled by baba: 0 is p0 and baba is p1. Hits beyond either end are
    // left to the spheres.
    const float y = baoa + t * bard;
    if (y < 0.0f || y > baba) return false;
    n = ((oa + d * t) - ba * (y / baba)).normalized();
    return true;
}

// Projects p on the line and clamps to the ends. A segment of no length yields a, which avoids a
// division by zero.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 e = b - a;
    const float l2 = e.sqrMagnitude();
    if (l2 <= 0.0f) return a;
    return a + e * std::clamp(Vector3::Dot(p - a, e) / l2, 0.0f, 1.0f);
}

// Finds which region of the triangle p projects into, corners and edges before the face. For a =
// (0,0,0), b = (2,0,0), c = (0,2,0) and p = (1,-1,0): d1 = 2, d3 = -2, vc = -8, so edge ab answers
// with (1,0,0).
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
    // Only the face region is left. va, vb and vc are unscaled corner weights, and dividing by
    // their sum makes them add up to one.
    const float denom = 1.0f / (va + vb + vc);
    return a + ab * (vb * denom) + ac * (vc * denom);
}

} // namespace

// An explicit Ignore or Collide wins over the world's setting, which decides for other values.
// Colliders that are not triggers pass regardless.
bool PhysicsWorld::Impl::AcceptsTrigger(const Collider& c, QueryTriggerInteraction triggers, bool global) {
    if (!c.isTrigger()) return true;
    if (triggers == QueryTriggerInteraction::Ignore) return false;
    if (triggers == QueryTriggerInteraction::Collide) return true;
    return global;
}

// Compares bounds only, so a candidate may still be missed by the ray; the caller filters and runs
// the exact test.
std::vector<ColliderRecord*> PhysicsWorld::Impl::RayCandidates(Vector3 from, Vector3 to) {
    struct Callback : btBroadphaseRayCallback {
        std::vector<ColliderRecord*> found;
        bool process(const btBroadphaseProxy* proxy) override {
            found.push_back(static_cast<ColliderRecord*>(
                static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer()));
            return true;
        }
    } callback;
    // The broadphase reads the inverse direction, the signs and the length from the callback, so
    // they must be filled in before rayTest.
    const btVector3 direction = (ToBt(to) - ToBt(from)).normalized();
    for (int i = 0; i < 3; ++i) {
        // A zero component gets a huge inverse instead of a division by zero. Direction (0,0,-1)
        // gives signs 0, 0, 1, which pick the near side of a box on each axis.
        callback.m_rayDirectionInverse[i] = direction[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / direction[i];
        callback.m_signs[i] = callback.m_rayDirectionInverse[i] < 0.0f;
    }
    // The direction has unit length, so this is the length of the segment.
    callback.m_lambda_max = direction.dot(ToBt(to) - ToBt(from));
    queryBroadphase.rayTest(ToBt(from), ToBt(to), callback);
    return std::move(callback.found);
}

// Each kind sets best and normal, and the shared tail checks the distance and fills the hit. A
// mesh writes its triangle fields before that check, so hit means something only when true is
// returned.
bool PhysicsWorld::Impl::RayRecord(const ColliderRecord& r, const Ray& ray, float maxDistance,
                                   RaycastHit& hit) {
    const Vector3 o = ray.origin;
    const Vector3 d = ray.direction;
    float best = std::numeric_limits<float>::infinity();
    Vector3 normal;
    hit.triangleIndex = -1;
    hit.textureCoord = Vector2();
    hit.barycentricCoordinate = Vector3();
    switch (r.kind) {
    case ShapeKind::Box: {
        // The ray is taken into the box's frame. A rotation keeps lengths, so a distance found
        // there also holds in world space.
        const Quaternion inv = Quaternion::Inverse(r.rotation);
        const Vector3 lo = inv * (o - r.position);
        const Vector3 ld = inv * d;
        // tNear is the latest entry into the three slabs and tFar the earliest exit. With half
        // extents 1, a ray from (-3,0,0) along +x enters x at 2 and leaves at 4, so it hits at 2
        // with normal -x.
        float tNear = -std::numeric_limits<float>::infinity();
        float tFar = std::numeric_limits<float>::infinity();
        int axis = -1;
        bool inside = true;
        for (int i = 0; i < 3; ++i) {
            const float h = r.halfExtents[i];
            if (lo[i] < -h || lo[i] > h) inside = false;
            // A ray parallel to a slab never crosses its planes: outside it misses the box, inside
            // this axis sets no limit.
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
            // Leaving one slab before entering another means the ray passes the box by.
            if (tNear > tFar) return false;
        }
        // A negative entry means the box lies behind the origin.
        if (inside || axis < 0 || tNear < 0.0f) return false;
        Vector3 ln;
        // The face entered looks against the ray on that axis.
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
        // Tested for the capsule as a whole: an origin inside the cylinder but outside both end
        // spheres would otherwise hit a sphere from within.
        if ((ClosestOnSegment(p0, p1, o) - o).sqrMagnitude() <= r.radius * r.radius) return false;
        float t;
        Vector3 n;
        // The nearest of the three parts is the true surface. If all miss, best stays infinite and
        // the distance check below rejects it.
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
            // Faces seen from behind or edge-on are skipped, as are triangles without area, whose
            // normal is zero. Winding therefore decides which side can be hit.
            if (Vector3::Dot(faceNormal, d) >= 0.0f) continue;
            const Vector3 p = Vector3::Cross(d, e2);
            const float det = Vector3::Dot(e1, p);
            if (std::fabs(det) < 1e-12f) continue;
            const Vector3 s = o - a;
            // u and v are the weights of corners b and c; the hit lies in the triangle when
            // neither is negative and their sum is at most one.
            const float u = Vector3::Dot(s, p) / det;
            if (u < 0.0f || u > 1.0f) continue;
            const Vector3 q = Vector3::Cross(s, e1);
            const float v = Vector3::Dot(d, q) / det;
            if (v < 0.0f || u + v > 1.0f) continue;
            const float t = Vector3::Dot(e2, q) / det;
            // Of equally near triangles the first in the list is kept.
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
    // Written as a negation so that a NaN distance is rejected too.
    if (!(best <= maxDistance)) return false;
    hit.collider = r.collider;
    hit.distance = best;
    hit.point = o + d * best;
    hit.normal = normal;
    return true;
}

// Returns each collider that the probe touches once, ordered by instance id, after the layer and
// trigger filters.
std::vector<Collider*> PhysicsWorld::Impl::ContactQuery(btCollisionObject& probe, int layerMask,
                                                        QueryTriggerInteraction triggers) {
    struct Callback : btCollisionWorld::ContactResultCallback {
        explicit Callback(std::vector<ColliderRecord*>& out) : found(out) {}
        std::vector<ColliderRecord*>& found;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // The probe may come as either side of the pair. Its null user pointer, set before the
            // test, keeps it out of the list.
            for (const btCollisionObjectWrapper* w : {a, b})
                if (auto* r = static_cast<ColliderRecord*>(w->getCollisionObject()->getUserPointer()))
                    found.push_back(r);
            return 0;
        }
    };
    // The shared list is emptied but keeps its memory for the next query.
    contactsFound.clear();
    Callback callback(contactsFound);
    probe.setUserPointer(nullptr);
    queryWorld.contactTest(&probe, callback);
    std::vector<Collider*> result;
    const LayerMask mask{layerMask};
    for (ColliderRecord* r : contactsFound) {
        if (!r->inWorld || !mask.Contains(r->collider->sceneObject().layer())) continue;
        if (!AcceptsTrigger(*r->collider, triggers, module.queriesHitTriggers)) continue;
        result.push_back(r->collider);
    }
    // A collider is reported once per contact point. Sorting brings its copies together, which
    // unique needs to drop them.
    std::sort(result.begin(), result.end(),
              [](Collider* x, Collider* y) { return x->GetInstanceID() < y->GetInstanceID(); });
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

// Collects the nearest hit of each accepted collider along the sweep, instead of stopping at the
// first one.
std::vector<PhysicsWorld::Impl::SweepHit>
PhysicsWorld::Impl::Sweep(const btConvexShape& shape, const btTransform& from, const btTransform& to,
                          std::function<bool(ColliderRecord&)> accept) {
    struct Callback : btCollisionWorld::ConvexResultCallback {
        std::map<ColliderRecord*, SweepHit> nearest;
        std::function<bool(ColliderRecord&)> filter;
        // Replaces Bullet's own group and mask test, so the caller's filter alone decides, before
        // the costly shape test.
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            auto* r = static_cast<ColliderRecord*>(
                static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
            return r != nullptr && filter(*r);
        }
        btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result,
                                 bool normalInWorldSpace) override {
            auto* r = static_cast<ColliderRecord*>(result.m_hitCollisionObject->getUserPointer());
            btVector3 n = result.m_hitNormalLocal;
            // Bullet may give the normal in the hit object's frame; callers get it in world space.
            if (!normalInWorldSpace) n = result.m_hitCollisionObject->getWorldTransform().getBasis() * n;
            auto it = nearest.find(r);
            // One collider can report several hits, for example from different triangles of a
            // mesh.
            if (it == nearest.end() || result.m_hitFraction < it->second.fraction)
                nearest[r] = {r, result.m_hitFraction, FromBt(result.m_hitPointLocal), FromBt(n)};
            // This fraction is never lowered here, so Bullet does not cut the sweep short and
            // farther colliders are reported too.
            return m_closestHitFraction;
        }
    } callback;
    callback.filter = std::move(accept);
    queryWorld.convexSweepTest(&shape, from, to, callback, 0.0f);
    std::vector<SweepHit> hits;
    for (auto& [r, h] : callback.nearest)
        hits.push_back(h);
    // The map is ordered by address, which may differ from run to run; fraction and then id give a
    // repeatable order.
    std::sort(hits.begin(), hits.end(), [](const SweepHit& x, const SweepHit& y) {
        if (x.fraction != y.fraction) return x.fraction < y.fraction;
        return x.record->collider->GetInstanceID() < y.record->collider->GetInstanceID();
    });
    return hits;
}

// -------------------------------------------------------------------------------------------

std::vector<RaycastHit> PhysicsWorld::Raycast(const Ray& ray, float maxDistance, int layerMask,
                                              QueryTriggerInteraction triggers) {
    Sync();
    std::vector<RaycastHit> hits;
    // The negated comparison turns away NaN as well as negative distances.
    if (ray.direction.sqrMagnitude() == 0.0f || !(maxDistance >= 0.0f)) return hits;
    // An infinite distance becomes a finite end point, which the broadphase needs.
    const float length = std::min(maxDistance, longestRay);
    auto candidates = impl->RayCandidates(ray.origin, ray.GetPoint(length));
    // Sorted by address only to drop duplicates; the order of the result is made at the end.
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
    // Unlike a ray, a sweep of zero length is refused, as is a sphere without a radius.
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
        // A collider touched at the very start is left out, in line with rays that start inside.
        if (h.fraction <= 0.0f) continue;
        RaycastHit hit;
        hit.collider = h.record->collider;
        // This is how far the sphere's centre travels, not the distance to the contact point:
        // fraction 0.25 of a length of 20 gives 5.
        hit.distance = h.fraction * length;
        hit.point = h.point;
        hit.normal = h.normal.normalized();
        hits.push_back(hit);
    }
    return hits;
}

// The meaning of a and b depends on the volume. A sphere is centred on a; a box is centred on a
// with half extents b; otherwise a and b are the ends of a capsule's axis, and orientation is not
// used.
std::vector<Collider*> PhysicsWorld::Overlap(Volume volume, Vector3 a, Vector3 b, float radius,
                                             Quaternion orientation, int layerMask,
                                             QueryTriggerInteraction triggers) {
    Sync();
    // The probe's shape lives on the stack: queries come often.
    btCollisionObject probe;
    // The probe only points to its shape, so the query must run inside the block, before the shape
    // goes out of scope.
    if (volume == Volume::Sphere) {
        btSphereShape sphere(std::fabs(radius));
        probe.setCollisionShape(&sphere);
        probe.setWorldTransform(Pose(a, orientation));
        return impl->ContactQuery(probe, layerMask, triggers);
    }
    if (volume == Volume::Box) {
        btBoxShape box(ToBt(Vector3(std::fabs(b.x), std::fabs(b.y), std::fabs(b.z))));
        probe.setCollisionShape(&box);
        probe.setWorldTransform(Pose(a, orientation));
        return impl->ContactQuery(probe, layerMask, triggers);
    }
    const Vector3 axis = b - a;
    const float length = axis.magnitude();
    // Bullet's capsule stands along y, and its height is the distance between the cap centres. For
    // a = (0,0,0) and b = (4,0,0) the height is 4, up turns to +x and the centre is (2,0,0).
    btCapsuleShape capsule(std::fabs(radius), length);
    const Quaternion turn =
        length > 0.0f ? Quaternion::FromToRotation(Vector3::up(), axis) : Quaternion::identity();
    probe.setCollisionShape(&capsule);
    probe.setWorldTransform(Pose((a + b) * 0.5f, turn));
    return impl->ContactQuery(probe, layerMask, triggers);
}

// Tests one collider directly, past the broadphase and without layer or trigger filters.
bool PhysicsWorld::RaycastCollider(const Collider& collider, const Ray& ray, float maxDistance,
                                   RaycastHit& hit) {
    Sync();
    hit = RaycastHit();
    const ColliderRecord* r = collider.record;
    if (r == nullptr || !r->inWorld || ray.direction.sqrMagnitude() == 0.0f) return false;
    // The test runs on a local, so a failed ray leaves the caller's hit in its reset state and not
    // half filled.
    RaycastHit found;
    if (!Impl::RayRecord(*r, ray, std::min(maxDistance, longestRay), found)) return false;
    hit = found;
    return true;
}

bool PhysicsWorld::IsInWorld(const Collider& collider) {
    Sync();
    return collider.record != nullptr && collider.record->inWorld;
}

// A collider outside the world yields default bounds. Spheres and capsules use Bullet's box; boxes
// and meshes are measured from their own points.
Bounds PhysicsWorld::ColliderBounds(const Collider& collider) {
    Sync();
    const ColliderRecord* r = collider.record;
    if (r == nullptr || !r->inWorld) return Bounds();
    btVector3 lo, hi;
    r->shape->getAabb(Pose(r->position, r->rotation), lo, hi);
    if (r->kind == ShapeKind::Box || r->kind == ShapeKind::Mesh) {
        // Bullet pads with its margin; the exact box is wanted.
        Bounds b;
        // The first point starts the bounds, since growing a default box would wrongly take in the
        // world origin.
        bool first = true;
        auto add = [&](Vector3 p) {
            if (first)
                b = Bounds(p, Vector3());
            else
                b.Encapsulate(p);
            first = false;
        };
        // The three low bits of i choose the sign on x, y and z, so i = 5 is the corner (+x, -y,
        // +z).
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

// A point inside a solid shape comes back unchanged, and so does one asked of a collider that is
// not in the world.
Vector3 PhysicsWorld::ClosestPoint(const Collider& collider, Vector3 point) {
    Sync();
    const ColliderRecord* r = collider.record;
    if (r == nullptr || !r->inWorld) return point;
    switch (r->kind) {
    case ShapeKind::Box: {
        // In the box's frame the nearest point is a clamp per axis: with half extents 1, (3, 0.5,
        // 0) becomes (1, 0.5, 0).
        const Vector3 local = Quaternion::Inverse(r->rotation) * (point - r->position);
        const Vector3 clamped(std::clamp(local.x, -r->halfExtents.x, r->halfExtents.x),
                              std::clamp(local.y, -r->halfExtents.y, r->halfExtents.y),
                              std::clamp(local.z, -r->halfExtents.z, r->halfExtents.z));
        return r->position + r->rotation * clamped;
    }
    case ShapeKind::Sphere: {
        const Vector3 d = point - r->position;
        // Returning inner points first also keeps the centre itself from being normalised, which
        // has no direction.
        return d.magnitude() <= r->radius ? point : r->position + d.normalized() * r->radius;
    }
    case ShapeKind::Capsule: {
        const Vector3 p0 = r->position + r->rotation * r->segment0;
        const Vector3 p1 = r->position + r->rotation * r->segment1;
        // Around the nearest point of its axis a capsule behaves like a sphere.
        const Vector3 c = ClosestOnSegment(p0, p1, point);
        const Vector3 d = point - c;
        return d.magnitude() <= r->radius ? point : c + d.normalized() * r->radius;
    }
    case ShapeKind::Mesh: {
        Vector3 best = point;
        float bestDistance = std::numeric_limits<float>::infinity();
        // Stays true while the point is in front of no triangle. That proves it inside only for a
        // convex mesh, so other meshes answer with the nearest surface point.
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

// Null means either no body or a collider that is not in the world.
Rigidbody* PhysicsWorld::AttachedBody(const Collider& collider) {
    Sync();
    const ColliderRecord* r = collider.record;
    return r != nullptr && r->inWorld ? r->body : nullptr;
}

// Moves by sweeping the capsule, stopping short of the first obstacle and sliding the rest of the
// motion along it. The flags gather every side touched on the way.
int PhysicsWorld::MoveCharacter(CharacterController& controller, Vector3 motion) {
    Sync();
    ColliderRecord* self = controller.record;
    Transform& t = controller.transform();
    // Without a collider in the world nothing can block, so the full motion is applied.
    if (self == nullptr || !self->inWorld) {
        t.SetPosition(t.position() + motion);
        return CollisionFlags::None;
    }
    // The gap kept to obstacles; the floor keeps it above zero.
    const float skin = std::max(controller.skinWidth(), 0.0001f);
    // Sizes come from the record, where scale is already applied. The height is the axis between
    // the cap centres, as Bullet expects.
    const float radius = self->radius;
    const float height = (self->segment1 - self->segment0).magnitude();
    const btCapsuleShape capsule(radius, height);
    // The y of a unit normal is the cosine of its slope, so a limit of 45 degrees needs at least
    // about 0.707.
    const float minUp = std::cos(controller.slopeLimit() * Mathf::Deg2Rad);
    // From the object's position to the capsule's centre. It stays fixed during the move, as only
    // the position changes.
    const Vector3 offset = self->position - t.position();
    Vector3 position = t.position();
    Vector3 remaining = motion;
    int flags = CollisionFlags::None;
    // At most four slides, which bounds the work in a corner where each slide runs into another
    // wall.
    for (int iteration = 0; iteration < 4 && remaining.sqrMagnitude() > 1e-12f; ++iteration) {
        const float length = remaining.magnitude();
        const Vector3 dir = remaining / length;
        // Looks a skin's width further, so that an obstacle just past the end still keeps its gap.
        const float sweepLength = length + skin;
        const Vector3 from = position + offset;
        const auto found =
            impl->Sweep(capsule, Pose(from, Quaternion::identity()),
                        Pose(from + dir * sweepLength, Quaternion::identity()), [&](ColliderRecord& r) {
                            return &r != self && r.inWorld && !r.collider->isTrigger() &&
                                   ShouldCollide(controller, *r.collider);
                        });
        // The hits come nearest first. One whose surface does not face the motion is passed over,
        // so ground being walked along or left does not block.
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
        // With length 1, skin 0.1 and a hit at fraction 0.5, travel is 0.55 - 0.1 = 0.45. Closer
        // than the skin it is 0: the character stays put and is not pushed back.
        const float travel = std::max(0.0f, blocker->fraction * sweepLength - skin);
        const float moved = std::min(travel, length);
        position += dir * moved;
        // With a limit of 45 degrees a normal.y of 0.8 counts as ground and 0.5 as a side; -0.5 or
        // less is a ceiling.
        if (normal.y >= minUp)
            flags |= CollisionFlags::Below;
        else if (normal.y <= -0.5f)
            flags |= CollisionFlags::Above;
        else
            flags |= CollisionFlags::Sides;
        remaining = dir * (length - moved);
        // Removes the part that runs into the surface: (0.6, -0.8, 0) on flat ground leaves (0.6,
        // 0, 0) for the next sweep.
        remaining -= normal * Vector3::Dot(remaining, normal);
    }
    t.SetPosition(position);
    // Brings the records up to the new position before control returns.
    Sync();
    return flags;
}

} // namespace Ostra
