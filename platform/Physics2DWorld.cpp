/*
 * Mirrors colliders and rigidbodies into a Box2D world, steps that world, and answers overlap and
 * ray queries from it. Registration, removal and transform changes only mark work; a sync carries
 * it out before a step or query reads the world, bodies first because colliders hang their
 * fixtures on them. Queries take candidates from Box2D and mostly decide on the collider's own
 * world outline, reading filter data from a small record each fixture points at. A step syncs,
 * steers bodies, runs Box2D, writes poses back to the transforms, syncs again and then delivers
 * trigger and collision events. The candidate and report lists live in Impl and are reused, so
 * their contents last only until the next query.
 */
#include "platform/Physics2DWorldImpl.h"

#include "platform/Mathf.h"
#include "platform/PhysicsMaterial.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <span>

namespace Ostra {

using namespace Physics2DBridge;

namespace {

// Rays without an end are cut here; Box2D needs a finite segment.
constexpr float longestRay = 100000.0f;
// Slack for comparing a collider's pose relative to its body. That pose is an inverse times a
// matrix, so its last digits shift as the body travels; an exact comparison would rebuild the
// fixtures of child colliders on nearly every move.
constexpr float relativePoseTolerance = 1e-5f;

// Turns the x axis by the rotation and takes the angle of its shadow in the xy plane. A quarter
// turn about z carries (1, 0) to (0, 1), and atan2(1, 0) gives pi / 2. The result lies between -pi
// and pi.
float ZAngleRadians(const Transform& t) {
    const Vector3 right = t.rotation() * Vector3::right();
    return std::atan2(right.y, right.x);
}

// Compares entry by entry. A tolerance of 0 asks for identical values, which is how the syncs
// notice that a transform moved at all.
bool SameMatrix(const float* a, const float* b, float tolerance) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a[i] - b[i]) > tolerance) return false;
    return true;
}

// Decides whether the path can go to Box2D as one polygon. It needs at least three corners, no
// more than Box2D's limit, edges well above its slop since it welds points that lie close
// together, and a clear turn the same way at each corner. A path that fails is cut into triangles
// by BuildFixtures.
bool IsConvex(const Path2D& path) {
    if (path.size() < 3 || path.size() > b2_maxPolygonVertices) return false;
    const float sign = Polygon2D::SignedArea(path) > 0.0f ? 1.0f : -1.0f;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const Vector2 a = path[i];
        const Vector2 b = path[(i + 1) % path.size()];
        const Vector2 c = path[(i + 2) % path.size()];
        const Vector2 e1 = b - a;
        const Vector2 e2 = c - b;
        if (e1.magnitude() < 4.0f * b2_linearSlop) return false;
        // The cross product of two successive edges is positive for a left turn; multiplying by
        // the sign of the area makes both windings pass. A unit square gives 1 at each corner, or
        // -1 times -1 when clockwise. A corner on a straight line gives 0 and fails.
        if ((e1.x * e2.y - e1.y * e2.x) * sign <= 1e-6f) return false;
    }
    return true;
}

} // namespace

// Box2D holds bare pointers to this object as filter and listener. The ground body stays at the
// origin and carries the fixtures of colliders that have no rigidbody.
Physics2DWorld::Impl::Impl(Physics2DWorld& owner) : module(owner), world(b2Vec2(0.0f, -9.81f)) {
    world.SetContactFilter(this);
    world.SetContactListener(this);
    b2BodyDef def;
    def.type = b2_staticBody;
    ground = world.CreateBody(&def);
}

Physics2DWorld::Impl::~Impl() {
    // Unhooked before the members are torn down, so the world cannot report a contact to an Impl
    // that is half gone.
    world.SetContactListener(nullptr);
}

// Detaches the fixtures from the collider at once but only queues them for removal from Box2D.
// With nothing attached the call does nothing more than clear, so it may be repeated.
void Physics2DWorld::Impl::DestroyFixtures(Collider2D& c, bool colliderGoes) {
    // The library searches a body's fixture list for each one destroyed, so they go together at
    // the end of the sync, which every query and step runs first. The fixtures of a collider that
    // goes are unowned meanwhile, so the contacts they end are passed by.
    if (c.fixtureBody != nullptr && !c.fixtures.empty()) {
        for (b2Fixture* f : c.fixtures) {
            // The collider's record goes back on the free list while the fixture still exists.
            // Zero keeps the fixture from leading to a record that by then may belong to another
            // collider.
            if (colliderGoes) f->GetUserData().pointer = 0;
            doomed.insert(f);
        }
        doomedOn.push_back(c.fixtureBody);
    }
    c.fixtures.clear();
    c.fixtureBody = nullptr;
}

// Carries out the queued removals in one walk per body. The bodies listed must still exist, which
// is why DestroyBody calls this before it frees one.
void Physics2DWorld::Impl::DestroyDoomedFixtures() {
    std::sort(doomedOn.begin(), doomedOn.end());
    // Several colliders can sit on one body, so it may be listed more than once; unique only drops
    // equal neighbours, hence the sort.
    doomedOn.erase(std::unique(doomedOn.begin(), doomedOn.end()), doomedOn.end());
    // In list order, so each search stops at the first fixture kept.
    for (b2Body* body : doomedOn)
        for (b2Fixture* f = body->GetFixtureList(); f != nullptr;) {
            // Read before the fixture is destroyed, since its link to the next one goes with it.
            b2Fixture* next = f->GetNext();
            if (doomed.count(f) != 0) body->DestroyFixture(f);
            f = next;
        }
    doomedOn.clear();
    doomed.clear();
}

// Removes the Box2D body and leaves its colliders ready to be built again. The Rigidbody2D itself
// lives on, and without a body the call does nothing.
void Physics2DWorld::Impl::DestroyBody(Rigidbody2D& rb) {
    if (rb.body == nullptr) return;
    // Destroying the body frees its fixtures as well. Queued entries left behind would point at
    // freed memory at the next flush.
    DestroyDoomedFixtures();
    // Kept so that SyncBody can give them to a new body: one switched off and on again goes on at
    // the same speed. The spin is stored in degrees per second, while Box2D works in radians.
    rb.storedVelocity = FromB2(rb.body->GetLinearVelocity());
    rb.storedAngularVelocity = rb.body->GetAngularVelocity() * Mathf::Rad2Deg;
    for (Collider2D* c : colliders)
        if (c != nullptr && c->fixtureBody == rb.body) {
            // The fixtures die with the body, so they are only forgotten here, not queued. The two
            // flags make the next sync of the collider look for its body again and rebuild its
            // shape.
            c->fixtures.clear();
            c->fixtureBody = nullptr;
            c->body = nullptr;
            c->shapeDirty = true;
            c->lookupDue = true;
        }
    world.DestroyBody(rb.body);
    rb.body = nullptr;
}

b2BodyType Physics2DWorld::Impl::TypeOf(RigidbodyType2D t) {
    switch (t) {
    case RigidbodyType2D::Kinematic:
        return b2_kinematicBody;
    case RigidbodyType2D::Static:
        return b2_staticBody;
    case RigidbodyType2D::Dynamic:
        break;
    }
    // Dynamic leaves the switch to get here, and so would a value that none of the cases name.
    return b2_dynamicBody;
}

// Brings one body in line with its transform by one of three ways: removed when it takes no part,
// created when it has no Box2D body yet, or moved when its transform differs from the last pose
// exchanged. Colliders read rb.body, so this runs before they are synced.
void Physics2DWorld::Impl::SyncBody(Rigidbody2D& rb) {
    // Whether the object is active depends on its parents, so the answer is kept until a full sync
    // or a hierarchy change asks for a new look.
    if (rb.lookupDue) {
        rb.takesPart = rb.isSimulated && rb.sceneObject().activeInHierarchy();
        rb.lookupDue = false;
    }
    if (!rb.takesPart) {
        DestroyBody(rb);
        return;
    }
    const Transform& t = rb.transform();
    const Matrix4x4 m = t.localToWorldMatrix();
    if (rb.body == nullptr) {
        b2BodyDef def;
        def.type = TypeOf(rb.type);
        def.position = ToB2(Vector2(t.position()));
        def.angle = ZAngleRadians(t);
        def.linearVelocity = ToB2(rb.storedVelocity);
        def.angularVelocity = rb.storedAngularVelocity * Mathf::Deg2Rad;
        def.linearDamping = rb.linearDrag;
        def.angularDamping = rb.rotationDrag;
        def.gravityScale = rb.gravity;
        def.fixedRotation = rb.freezeRotation();
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&rb);
        rb.body = world.CreateBody(&def);
        // Remembers the pose Box2D now has. The next sync compares against it and leaves an
        // unmoved body alone.
        std::memcpy(rb.writtenMatrix, m.m, sizeof rb.writtenMatrix);
        // The body has no fixtures yet, so this can only set a mass given outright. BuildFixtures
        // calls it again once there are shapes.
        module.ApplyMass(rb);
        return;
    }
    // Compared exactly, because the step stores this same matrix after writing a pose back; a
    // difference therefore means that something else moved the transform.
    if (!SameMatrix(m.m, rb.writtenMatrix, 0.0f)) {
        rb.body->SetTransform(ToB2(Vector2(t.position())), ZAngleRadians(t));
        // SetTransform does not wake a body, and a sleeping one would hang at its new place
        // without falling.
        rb.body->SetAwake(true);
        std::memcpy(rb.writtenMatrix, m.m, sizeof rb.writtenMatrix);
    }
}

// Into the room `out` already has: a moving collider is placed anew every step.
void Physics2DWorld::Impl::ToWorld(const Shape2D& local, const Matrix4x4& m, const Vector3& scale,
                                   Shape2D& out) {
    out.isCircle = local.isCircle;
    if (local.isCircle) {
        out.center = Vector2(m.MultiplyPoint3x4(Vector3(local.center)));
        // A circle stays a circle under uneven scale and takes the larger axis: radius 0.5 at
        // scale (2, 3) becomes 1.5. The absolute values keep a mirrored object's radius positive.
        out.radius = local.radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
        out.paths.clear();
        return;
    }
    // The target may have held a circle before, so its centre and radius are reset.
    out.center = Vector2();
    out.radius = 0.0f;
    out.paths.resize(local.paths.size());
    for (std::size_t i = 0; i < local.paths.size(); ++i) {
        const Path2D& path = local.paths[i];
        Path2D& placed = out.paths[i];
        placed.resize(path.size());
        for (std::size_t j = 0; j < path.size(); ++j)
            placed[j] = Vector2(m.MultiplyPoint3x4(Vector3(path[j])));
    }
}

// Creates one piece of the collider. A material takes the place of the collider's own friction and
// bounciness and is clamped; the collider's values go in as they are. Box2D copies the shape, so
// callers may pass one from the stack.
void Physics2DWorld::Impl::AddFixture(Collider2D& c, b2Body* target, const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = c.densityValue;
    def.friction = c.material ? std::max(0.0f, c.material->friction) : c.frictionValue;
    def.restitution = c.material ? std::clamp(c.material->bounciness, 0.0f, 1.0f) : c.bouncinessValue;
    def.isSensor = c.trigger;
    // Points at the record, not the collider, so query callbacks can filter without touching the
    // collider. Register must have set it first.
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(c.record);
    c.fixtures.push_back(target->CreateFixture(&def));
}

// Turns the world outline into fixtures on the target: a circle, one convex polygon, or triangles
// for everything else. Both the world shape and the target's pose must be current, as each point
// is carried from one into the frame of the other.
void Physics2DWorld::Impl::BuildFixtures(Collider2D& c, b2Body* target) {
    DestroyFixtures(c);
    c.fixtureBody = target;
    const b2Transform xf = target->GetTransform();
    // Undoes the body's pose, since fixtures are given in body space. With the body at (3, 0) and
    // not turned, the world corner (4, 1) becomes (1, 1).
    auto local = [&](Vector2 p) { return b2MulT(xf, ToB2(p)); };
    const Shape2D& s = c.worldShape;
    if (s.isCircle) {
        b2CircleShape circle;
        circle.m_p = local(s.center);
        circle.m_radius = s.radius;
        AddFixture(c, target, circle);
    } else if (s.paths.size() == 1 && IsConvex(s.paths.front())) {
        b2Vec2 points[b2_maxPolygonVertices];
        const Path2D& path = s.paths.front();
        for (std::size_t i = 0; i < path.size(); ++i)
            points[i] = local(path[i]);
        b2PolygonShape polygon;
        // Box2D builds the hull from the points itself, so a clockwise path needs no reversal.
        polygon.Set(points, static_cast<int32>(path.size()));
        AddFixture(c, target, polygon);
    } else {
        // Concave outlines and those with several paths end up here. One collider can then own
        // many fixtures, and queries may meet it more than once.
        for (const auto& triangle : Polygon2D::Triangulate(s.paths)) {
            b2Vec2 points[3] = {local(triangle[0]), local(triangle[1]), local(triangle[2])};
            b2PolygonShape polygon;
            polygon.Set(points, 3);
            AddFixture(c, target, polygon);
        }
    }
    // Relies on SyncCollider having set c.body before the build. A collider on the ground has
    // none, and there is no mass to work out.
    if (c.body != nullptr) module.ApplyMass(*c.body);
}

// Copies what the query callbacks read into the record. It must run after the fixtures and world
// shape are settled, because LibraryExact counts the fixtures; SyncCollider therefore calls it
// near its end, and also when the collider leaves the world, so that inWorld turns false there
// too.
void Physics2DWorld::Impl::KeepRecord(Collider2D& c) {
    QueryRecord2D& r = *c.record;
    r.layer = c.sceneObject().layer();
    r.inWorld = c.inWorld;
    r.trigger = c.trigger;
    r.libraryExact = LibraryExact(c);
    const Shape2D& s = c.worldShape;
    // A single outline with few corners is stored in the record itself. A size of 0 means it was
    // not, and HoldsPoint then turns to the collider's world shape.
    const bool isShort = !s.isCircle && s.paths.size() == 1 && s.paths.front().size() <= r.shortPath.size();
    r.shortPathSize = isShort ? static_cast<std::uint8_t>(s.paths.front().size()) : 0;
    if (isShort) std::copy(s.paths.front().begin(), s.paths.front().end(), r.shortPath.begin());
}

bool Physics2DWorld::Impl::HoldsPoint(const QueryRecord2D& r, Vector2 point) {
    if (r.shortPathSize > 0)
        return Polygon2D::Contains(std::span<const Vector2>(r.shortPath.data(), r.shortPathSize), point);
    return Polygon2D::Contains(r.collider->worldShape, point);
}

Rigidbody2D* Physics2DWorld::Impl::NearestBody(const Collider2D& c) {
    return c.sceneObject().GetComponentInParent<Rigidbody2D>();
}

// Brings one collider in line with its transform, its shape and its body. The costly part is
// rebuilding fixtures, so most of the work is finding out whether that can be skipped: a collider
// that merely rides along with its body gets a new world outline but keeps its fixtures.
void Physics2DWorld::Impl::SyncCollider(Collider2D& c) {
    Rigidbody2D* rb = c.body;
    if (c.lookupDue) {
        rb = NearestBody(c);
        c.takesPart = c.isEnabled && c.sceneObject().activeInHierarchy();
        c.lookupDue = false;
    }
    // A collider under a rigidbody that has no Box2D body, such as one not simulated, stays out
    // too; it does not fall back to the ground.
    const bool wanted = c.takesPart && (rb == nullptr || rb->body != nullptr);
    if (!wanted) {
        DestroyFixtures(c);
        c.inWorld = false;
        c.body = nullptr;
        // Out of the world nothing is kept, so the next sync looks again.
        c.lookupDue = true;
        KeepRecord(c);
        return;
    }
    const Transform& t = c.transform();
    const Matrix4x4 m = t.localToWorldMatrix();
    const bool moved = !SameMatrix(m.m, c.cachedMatrix, 0.0f);
    // The second half catches a rigidbody that is the same object but has been given a new Box2D
    // body since the fixtures were made.
    const bool bodyChanged = rb != c.body || (rb != nullptr && c.fixtureBody != rb->body);
    bool rebuild = c.shapeDirty || bodyChanged || !c.inWorld;
    if (moved || rebuild) {
        // The local outline depends only on the collider's own settings, so a mere move reuses it.
        if (c.shapeDirty) c.localShape = c.LocalShape();
        ToWorld(c.localShape, m, t.lossyScale(), c.worldShape);
        std::memcpy(c.cachedMatrix, m.m, sizeof c.cachedMatrix);
        // The ground body stays where it is, so a collider on it can only move by having its
        // fixtures made again.
        if (rb == nullptr) {
            rebuild = true;
        } else if (&rb->transform() != &t) {
            // The collider's pose as seen from its body. If a child sits at (1, 0) and the body
            // travels from (0, 0) to (5, 0), this stays at (1, 0) and the fixtures are kept.
            // Moving the child itself changes it and forces a rebuild.
            const Matrix4x4 relative = rb->transform().worldToLocalMatrix() * m;
            if (!SameMatrix(relative.m, c.cachedBodyMatrix, relativePoseTolerance)) rebuild = true;
            std::memcpy(c.cachedBodyMatrix, relative.m, sizeof c.cachedBodyMatrix);
        } else if (moved && !rebuild) {
            // Same object: only a change of scale reshapes the pieces.
            const Vector3 scale = t.lossyScale();
            // When collider and body share an object the relative pose says nothing, so the first
            // three entries of the matrix hold the last scale instead.
            if (!(Vector3(c.cachedBodyMatrix[0], c.cachedBodyMatrix[1], c.cachedBodyMatrix[2]) == scale))
                rebuild = true;
        }
        // Done after a rebuild for another reason as well, so the next comparison starts from the
        // scale the fixtures were built with.
        if (rb != nullptr && &rb->transform() == &t) {
            const Vector3 scale = t.lossyScale();
            c.cachedBodyMatrix[0] = scale.x;
            c.cachedBodyMatrix[1] = scale.y;
            c.cachedBodyMatrix[2] = scale.z;
        }
    }
    // Set before BuildFixtures, which reads it to decide whose mass to work out.
    c.body = rb;
    // An enabled collider whose outline is empty counts as outside the world and gets no fixtures.
    c.inWorld = !c.worldShape.empty();
    // The record still holds the layer of the last sync.
    const bool layerChanged = c.record->layer != c.sceneObject().layer();
    if (rebuild) {
        c.shapeDirty = false;
        if (c.inWorld)
            BuildFixtures(c, rb != nullptr ? rb->body : ground);
        else
            DestroyFixtures(c);
    }
    KeepRecord(c);
    // New fixtures are made with the new layer in mind, so only kept ones need this. It follows
    // KeepRecord so that the record already holds the new layer.
    if (!rebuild && layerChanged) module.Refilter(c);
}

// Adds the colliders of the fixtures whose boxes meet the rectangle.
void Physics2DWorld::Impl::QueryBox(const Rect& r, std::vector<Collider2D*>& found) {
    struct Callback : b2QueryCallback {
        explicit Callback(std::vector<Collider2D*>& out) : found(out) {}
        std::vector<Collider2D*>& found;
        bool ReportFixture(b2Fixture* fixture) override {
            // A collider in several pieces is added once for each, so callers drop the repeats or
            // use a test that ignores them. Returning true keeps the search going.
            found.push_back(ColliderOf(fixture));
            return true;
        }
    } callback(found);
    b2AABB box;
    // Widened by the slop so that outlines which only touch the rectangle are still offered; the
    // exact tests decide afterwards.
    box.lowerBound = b2Vec2(r.xMin() - b2_linearSlop, r.yMin() - b2_linearSlop);
    box.upperBound = b2Vec2(r.xMax() + b2_linearSlop, r.yMax() + b2_linearSlop);
    world.QueryAABB(&callback, box);
}

// Adds the colliders of the fixtures the segment crosses.
void Physics2DWorld::Impl::QuerySegment(Vector2 from, Vector2 to, std::vector<Collider2D*>& found) {
    struct Callback : b2RayCastCallback {
        explicit Callback(std::vector<Collider2D*>& out) : found(out) {}
        std::vector<Collider2D*>& found;
        float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float) override {
            found.push_back(ColliderOf(fixture));
            // 1 leaves the segment at full length, so nearer hits do not hide farther ones.
            return 1.0f;
        }
    } callback(found);
    // Box2D requires a segment with some length. Callers add the colliders around the start
    // through QueryBox, as a ray cast does not report a shape it starts in.
    if ((to - from).sqrMagnitude() > 0.0f) world.RayCast(&callback, ToB2(from), ToB2(to));
}

// The fixtures of accepted colliders the segment crosses, with where it meets them; past a
// margin (a share of the segment) beyond the nearest, the library stops looking, so an infinite
// margin reports them all. Gives the nearest fraction reported, 1 for none.
float Physics2DWorld::Impl::ReportSegment(Vector2 from, Vector2 to, const ContactFilter2D& filter,
                                          float margin) {
    struct Callback : b2RayCastCallback {
        Callback(const ContactFilter2D& filter, float margin, std::vector<Reported>& found)
            : filter(filter), margin(margin), found(found) {}
        const ContactFilter2D& filter;
        const float margin;
        std::vector<Reported>& found;
        float nearest = 1.0f;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            const QueryRecord2D& r = RecordOf(fixture);
            // -1 tells Box2D to act as if the fixture were not there, so a filtered collider does
            // not shorten the ray.
            if (!r.inWorld || !Impl::Accepts(filter, r)) return -1.0f;
            found.push_back({&r, fraction, FromB2(point), FromB2(normal)});
            nearest = std::min(nearest, fraction);
            // The value returned becomes the new end of the ray. A hit at 0.4 with a margin of
            // 0.01 cuts it to 0.41, so a fixture at 0.405 is still reported. An infinite margin
            // gives 1 and cuts nothing.
            return std::min(1.0f, fraction + margin);
        }
    } callback(filter, margin, reported);
    reported.clear();
    world.RayCast(&callback, ToB2(from), ToB2(to));
    return callback.nearest;
}

// Whether the library's outline of the collider is the exact one: a circle, or one convex
// path in one piece. Its reports then answer a ray as our own geometry would.
bool Physics2DWorld::Impl::LibraryExact(const Collider2D& c) {
    return c.fixtures.size() == 1 && (c.worldShape.isCircle || c.worldShape.paths.size() == 1);
}

RaycastHit2D Physics2DWorld::Impl::HitOf(const Reported& r, float length) {
    RaycastHit2D hit;
    hit.collider = r.record->collider;
    hit.point = r.point;
    hit.normal = r.normal;
    hit.fraction = r.fraction;
    hit.distance = r.fraction * length;
    return hit;
}

bool Physics2DWorld::Impl::Overlaps(const Collider2D& c, const Shape2D& shape,
                                    const ContactFilter2D& filter) {
    // The record is checked first because it is cheap; the outlines are compared only for
    // colliders the filter lets through.
    if (!c.inWorld || !Impl::Accepts(filter, *c.record)) return false;
    // A point has no area: containment decides.
    if (shape.isCircle && shape.radius == 0.0f) return HoldsPoint(*c.record, shape.center);
    return Polygon2D::Overlaps(shape, c.worldShape);
}

// The exact hit of a ray on one collider, as the queries answer it.
bool Physics2DWorld::Impl::ExactRay(const Collider2D& c, Vector2 origin, Vector2 dir, float length,
                                    const ContactFilter2D& filter, RayResult2D& r) const {
    if (!c.inWorld || !Impl::Accepts(filter, *c.record)) return false;
    r = Polygon2D::Raycast(c.worldShape, origin, dir, length);
    // A start inside counts as a hit only while queriesStartInColliders is on.
    return r.hit && !(r.startsInside && !module.queriesStartInColliders);
}

// The form for hits found by our own geometry, which gives a distance where Box2D gives a
// fraction. The length must be above zero: a distance of 3 on a ray of 12 is a fraction of 0.25.
RaycastHit2D Physics2DWorld::Impl::HitOf(Collider2D& c, const RayResult2D& r, float length) {
    RaycastHit2D hit;
    hit.collider = &c;
    hit.point = r.point;
    hit.normal = r.normal;
    hit.distance = r.distance;
    hit.fraction = r.distance / length;
    return hit;
}

// Zeroes the velocity along frozen axes, writing it only when that changes it.
void Physics2DWorld::Impl::FreezeVelocity(Rigidbody2D& rb) {
    if ((rb.constraintBits & RigidbodyConstraints2D::FreezePosition) == 0) return;
    b2Vec2 v = rb.body->GetLinearVelocity();
    if ((rb.constraintBits & RigidbodyConstraints2D::FreezePositionX) != 0) v.x = 0.0f;
    if ((rb.constraintBits & RigidbodyConstraints2D::FreezePositionY) != 0) v.y = 0.0f;
    // Setting a velocity other than zero wakes a body, so an unchanged one is not written.
    if (v != rb.body->GetLinearVelocity()) rb.body->SetLinearVelocity(v);
}

// Puts the list in creation order by instance ID, which also brings the repeats from colliders in
// several pieces side by side for unique to drop.
void Physics2DWorld::Impl::SortUnique(std::vector<Collider2D*>& list) {
    std::sort(list.begin(), list.end(),
              [](Collider2D* a, Collider2D* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Every collider and body below the transform, for an incremental sync. A body whose pose
// the step wrote back already matches its transform.
void Physics2DWorld::Impl::Collect(const Transform& t, bool hierarchy, bool own) {
    // Finds the parts through the table the last full sync built, which spares a component search
    // on each object.
    if (auto it = partsByObject.find(&t.sceneObject()); it != partsByObject.end()) {
        for (Collider2D* c : it->second.colliders) {
            // Set before the repeat check: the collider may already be listed for a plain move,
            // and this change may still call for a new look at its parents.
            if (hierarchy) c->lookupDue = true;
            // The stamp stops double work when both a parent and its child are among the changes.
            if (c->syncPass == pass) continue;
            c->syncPass = pass;
            colliderWork.push_back(c);
        }
        for (Rigidbody2D* rb : it->second.bodies) {
            if (hierarchy) rb->lookupDue = true;
            // A body the step wrote back is left out, while its colliders above are still listed
            // because their world outlines moved.
            if (rb->syncPass == pass || own) continue;
            rb->syncPass = pass;
            bodyWork.push_back(rb);
        }
    }
    // Children get false even below a body the step moved: the step placed that body alone, and
    // any body further down was carried along and must be moved in Box2D.
    for (int i = 0; i < t.childCount(); ++i)
        Collect(*t.GetChild(i), hierarchy, false);
}

// Walks every body and collider and looks up each one's activity and parents afresh. It also
// rebuilds the object table that incremental syncs depend on, and the list of triggers.
void Physics2DWorld::Impl::SyncEverything() {
    if (collidersRemoved) {
        // Destroyed colliders left empty slots. Closing them shifts the rest, so each collider is
        // told its new index.
        std::erase(colliders, nullptr);
        for (std::size_t i = 0; i < colliders.size(); ++i)
            colliders[i]->slot = i;
        collidersRemoved = false;
    }
    partsByObject.clear();
    triggers.clear();
    for (Rigidbody2D* rb : bodies) {
        rb->lookupDue = true;
        SyncBody(*rb);
        partsByObject[&rb->sceneObject()].bodies.push_back(rb);
    }
    for (Collider2D* c : colliders) {
        if (c == nullptr) continue; // went while the sync ran
        c->lookupDue = true;
        SyncCollider(*c);
        partsByObject[&c->sceneObject()].colliders.push_back(c);
        if (c->trigger) triggers.push_back(c);
    }
}

// Syncs only what lies at or below the changed transforms. It relies on the table from the last
// full sync, so components added or removed since then need the full one.
void Physics2DWorld::Impl::SyncChanged(const std::vector<ChangedTransform>& list) {
    // A new number makes the stamps of earlier syncs stale without visiting them.
    ++pass;
    colliderWork.clear();
    bodyWork.clear();
    for (const ChangedTransform& change : list)
        Collect(*change.transform, change.hierarchy, change.own);
    // In registration order, as a full sync goes.
    std::sort(bodyWork.begin(), bodyWork.end(),
              [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->syncOrder < b->syncOrder; });
    std::sort(colliderWork.begin(), colliderWork.end(),
              [](const Collider2D* a, const Collider2D* b) { return a->syncOrder < b->syncOrder; });
    for (Rigidbody2D* rb : bodyWork)
        SyncBody(*rb);
    for (Collider2D* c : colliderWork)
        SyncCollider(*c);
}

Physics2DWorld::Physics2DWorld() : impl(std::make_unique<Impl>(*this)) {
    watchesTransforms = true;
}

Physics2DWorld::~Physics2DWorld() {
    // Cleared so that the shared pointer does not outlive the world it names.
    if (current == this) current = nullptr;
}

Physics2DWorld& Physics2DWorld::Find() {
    current = &Engine::Instance().Module<Physics2DWorld>();
    return *current;
}

// Gives the collider a record, reused where one is free, and a place in the list. No fixtures are
// made here; the dirty flag leaves that to the next full sync.
void Physics2DWorld::Register(Collider2D& collider) {
    auto& freeRecords = impl->freeRecords;
    if (freeRecords.empty()) {
        collider.record = &impl->records.emplace_back();
    } else {
        collider.record = freeRecords.back();
        freeRecords.pop_back();
    }
    *collider.record = QueryRecord2D();
    collider.record->collider = &collider;
    // Copied so that queries can settle creation order from the record alone.
    collider.record->instanceId = collider.GetInstanceID();
    collider.registered = true;
    collider.syncOrder = impl->nextOrder++;
    // Its index in the list, which lets removal empty the slot without a search.
    collider.slot = impl->colliders.size();
    impl->colliders.push_back(&collider);
    dirty = true;
}

void Physics2DWorld::Register(Rigidbody2D& body) {
    body.registered = true;
    body.syncOrder = impl->nextOrder++;
    impl->bodies.push_back(&body);
    dirty = true;
}

// Drops each pointer kept to a component that is going. A transform leaves the change list, a
// collider its fixtures, record and slot, and a rigidbody its Box2D body. Colliders and bodies
// that were not registered are passed over.
void Physics2DWorld::ComponentDestroyed(Component& component) {
    if (auto* t = dynamic_cast<Transform*>(&component)) {
        // A full sync walks everything and ignores the changes listed.
        if (dirty)
            impl->changed.clear();
        else
            std::erase_if(impl->changed, [t](const Impl::ChangedTransform& c) { return c.transform == t; });
        changesQueued = !impl->changed.empty();
    } else if (auto* c = dynamic_cast<Collider2D*>(&component); c != nullptr && c->registered) {
        // Must come before the record is reset and reused, since it cuts the fixtures' links to
        // it.
        impl->DestroyFixtures(*c, true);
        c->registered = false;
        c->inWorld = false;
        // Its fixtures point at nothing now, so the record is free for the next collider.
        *c->record = QueryRecord2D();
        impl->freeRecords.push_back(c->record);
        c->record = nullptr;
        // Emptied rather than erased, so the other colliders' slots stay right and a sync walking
        // the list by position is not disturbed.
        impl->colliders[c->slot] = nullptr;
        impl->collidersRemoved = true;
        // Rebuilt by the full sync that every reader runs first.
        impl->triggers.clear();
        impl->ignores.ForgetPairsOf(c->GetInstanceID());
        impl->pairsDied = true;
        dirty = true;
    } else if (auto* rb = dynamic_cast<Rigidbody2D*>(&component); rb != nullptr && rb->registered) {
        // Also detaches the colliders built on this body, so they do not keep a pointer to it.
        impl->DestroyBody(*rb);
        rb->registered = false;
        std::erase(impl->bodies, rb);
        dirty = true;
    }
}

// Notes a moved transform for the next incremental sync, with whether the hierarchy changed and
// whether the step itself made the move.
void Physics2DWorld::TransformChanged(Transform& transform, TransformChange change) {
    // A full sync is due anyway, or there is nothing to move.
    if (dirty || (impl->colliders.empty() && impl->bodies.empty())) return;
    const bool hierarchy = change == TransformChange::Hierarchy;
    const bool own = impl->writingBack;
    auto& changed = impl->changed;
    // Repeated changes to one transform fold into the last entry. One hierarchy change is enough
    // to set that flag, while own survives only if each change came from the step: a script moving
    // the object afterwards makes it false, and the body is synced.
    if (!changed.empty() && changed.back().transform == &transform) {
        changed.back().hierarchy = changed.back().hierarchy || hierarchy;
        changed.back().own = changed.back().own && own;
        return;
    }
    // Past this many, walking everything is the cheaper sync.
    if (changed.size() >= impl->colliders.size() + impl->bodies.size()) {
        changed.clear();
        changesQueued = false;
        dirty = true;
        return;
    }
    changed.push_back({&transform, hierarchy, own});
    changesQueued = true;
}

// Runs either the full or the incremental sync, then the fixture removals that the rebuilds put
// off.
void Physics2DWorld::SyncNow() {
    syncing = true;
    // Taken before the work, so what changes meanwhile waits for the next sync.
    auto& inHand = impl->inHand;
    // Swapping rather than copying also lets the two lists keep their memory in turn.
    inHand.swap(impl->changed);
    impl->changed.clear();
    changesQueued = false;
    if (dirty) {
        // Cleared first, so a collider or body registered during the sync sets it again and gets a
        // full sync next time.
        dirty = false;
        impl->SyncEverything();
    } else {
        impl->SyncChanged(inHand);
    }
    // Only now, when all rebuilds have queued their old fixtures, so each body's list is walked
    // once.
    impl->DestroyDoomedFixtures();
    inHand.clear();
    syncing = false;
}

// Advances the world by one fixed step. Requested moves become velocities for the length of the
// step so that bodies push what they meet, and are then replaced by the exact target and the old
// velocity. Events come last, once transforms and outlines agree with the result.
void Physics2DWorld::FixedStep() {
    Sync();
    const float dt = Time::fixedDeltaTime();
    // Steering divides by the time step, so zero, negative and NaN steps end here.
    if (!(dt > 0.0f)) return;

    // Velocities reach the library only where the step steers a body (a move, a frozen axis):
    // writing every body's would keep them all awake.
    auto& before = impl->before;
    before.clear();
    for (Rigidbody2D* rb : impl->bodies) {
        b2Body* body = rb->body;
        if (body == nullptr) continue;
        // A sleeping body the step does not steer stays put unless the step wakes it.
        rb->asleepBeforeStep =
            !body->IsAwake() && !rb->hasMovePosition && !rb->hasMoveRotation && rb->constraintBits == 0;
        // Left out of the saved list and the loop after the step; a later pass picks it up if
        // something woke it.
        if (rb->asleepBeforeStep) continue;
        // Taken before any steering, as the old velocity and the frozen coordinates are restored
        // from here.
        before.push_back({rb, body->GetPosition(), body->GetAngle(), body->GetLinearVelocity(),
                          body->GetAngularVelocity()});
        if (rb->hasMovePosition) {
            // The speed that covers the whole distance in one step: a target 1 unit away with a
            // step of 0.02 s needs 50 units per second.
            body->SetLinearVelocity(ToB2((rb->movePositionTarget - FromB2(body->GetPosition())) / dt));
            body->SetAwake(true);
        }
        if (rb->hasMoveRotation) {
            const float delta = Mathf::DeltaAngle(body->GetAngle() * Mathf::Rad2Deg, rb->moveRotationTarget);
            // Degrees to cover become radians per second: 90 degrees in 0.02 s is about 78.5.
            body->SetAngularVelocity(delta * Mathf::Deg2Rad / dt);
            body->SetAwake(true);
        }
        Impl::FreezeVelocity(*rb);
    }

    // The last two numbers are Box2D's velocity and position iterations.
    impl->world.Step(dt, 8, 3);

    // While this is on, TransformChanged marks the moves as the step's own, and the next sync does
    // not send those poses back to Box2D.
    impl->writingBack = true;
    // Carries a pose from Box2D to the transform. It writes only what differs, so resting bodies
    // do not queue changes, and it keeps the object's depth, which Box2D knows nothing of.
    auto writeBack = [](Rigidbody2D& rb, b2Vec2 position, float angle) {
        Transform& t = rb.transform();
        const Vector3 current = t.position();
        const float currentAngle = ZAngleRadians(t);
        if (std::fabs(current.x - position.x) > 0.0f || std::fabs(current.y - position.y) > 0.0f)
            t.SetPosition(Vector3(position.x, position.y, current.z));
        // Converting between rotation and angle rounds a little. Without this threshold, nearly
        // every body would count as turned.
        if (std::fabs(Mathf::DeltaAngle(currentAngle * Mathf::Rad2Deg, angle * Mathf::Rad2Deg)) > 1e-4f)
            t.SetRotation(Quaternion::Euler(0.0f, 0.0f, angle * Mathf::Rad2Deg));
        // Read back from the transform instead of built from the pose, so it matches exactly what
        // SyncBody will compare it with.
        const Matrix4x4 m = t.localToWorldMatrix();
        std::memcpy(rb.writtenMatrix, m.m, sizeof rb.writtenMatrix);
    };
    for (const Impl::Before& b : before) {
        Rigidbody2D* rb = b.rb;
        b2Body* body = rb->body;
        if (body == nullptr) continue;
        b2Vec2 position = body->GetPosition();
        float angle = body->GetAngle();
        if (rb->hasMovePosition) {
            // The body lands on the target even if the solver stopped it short, and the speed used
            // to get there is taken away again.
            position = ToB2(rb->movePositionTarget);
            body->SetLinearVelocity(b.velocity);
        }
        if (rb->hasMoveRotation) {
            angle = rb->moveRotationTarget * Mathf::Deg2Rad;
            body->SetAngularVelocity(b.angularVelocity);
        }
        // Contacts can still push a body along a frozen axis while the step runs, so that
        // coordinate goes back to where it was.
        if ((rb->constraintBits & RigidbodyConstraints2D::FreezePositionX) != 0) position.x = b.position.x;
        if ((rb->constraintBits & RigidbodyConstraints2D::FreezePositionY) != 0) position.y = b.position.y;
        // Needed again because the velocity restored above was saved before the first freeze, and
        // contacts may have added some.
        Impl::FreezeVelocity(*rb);
        if (position != body->GetPosition() || angle != body->GetAngle()) body->SetTransform(position, angle);
        // A move request lasts for one step.
        rb->hasMovePosition = rb->hasMoveRotation = false;
        if (body->GetType() == b2_staticBody) continue;
        // Where the step left a body as it was (asleep, or held), its transform is already right.
        if (position == b.position && angle == b.angle) continue;
        writeBack(*rb, position, angle);
    }
    // Bodies skipped as asleep may have been hit and woken during the step. They have no saved
    // pose to compare with, so they are written back from where they are now.
    for (Rigidbody2D* rb : impl->bodies)
        if (rb->asleepBeforeStep && rb->body != nullptr && rb->body->IsAwake() &&
            rb->body->GetType() != b2_staticBody)
            writeBack(*rb, rb->body->GetPosition(), rb->body->GetAngle());
    impl->writingBack = false;

    // The write-back queued changes. The colliders' outlines must follow the bodies before trigger
    // and collision pairs are worked out.
    Sync();
    impl->ForgetDeadPairs();
    impl->DeliverTriggers(impl->CurrentTriggerPairs());
    impl->FindCollisionPairs();
    impl->DeliverCollisions();
}

Vector2 Physics2DWorld::gravity() const {
    return FromB2(impl->world.GetGravity());
}

void Physics2DWorld::SetGravity(Vector2 value) {
    impl->world.SetGravity(ToB2(value));
    // Gravity does not act on a sleeping body, so each one is woken to feel the new value.
    for (Rigidbody2D* rb : impl->bodies)
        if (rb->body != nullptr) rb->body->SetAwake(true);
}

// Works out mass and inertia for a dynamic body; other types have none to set. Box2D first derives
// them from the fixtures' densities, and an explicit mass then rescales the result so that the
// distribution is kept.
void Physics2DWorld::ApplyMass(Rigidbody2D& rb) {
    b2Body* body = rb.body;
    if (body == nullptr || body->GetType() != b2_dynamicBody) return;
    body->ResetMassData();
    if (!(rb.explicitMass > 0.0f)) return;
    b2MassData data;
    body->GetMassData(&data);
    const bool hasShapes = body->GetFixtureList() != nullptr;
    // Box2D gives inertia about the body's origin, but only the part about the centre of mass
    // scales cleanly. With mass 2, centre (1, 0) and inertia 3, that part is 3 - 2 = 1.
    const float inertiaAboutCentre = data.I - data.mass * b2Dot(data.center, data.center);
    const float factor = hasShapes && data.mass > 0.0f ? rb.explicitMass / data.mass : 1.0f;
    data.mass = rb.explicitMass;
    // Adds the offset of the centre back with the new mass. In the example above an explicit mass
    // of 4 doubles 1 to 2 and adds 4, giving 6. A body without shapes gets the inertia of a disc
    // of radius 1, so that it can still turn.
    data.I = (hasShapes ? inertiaAboutCentre * factor : 0.5f * rb.explicitMass) +
             data.mass * b2Dot(data.center, data.center);
    body->SetMassData(&data);
}

// Box2D's boxes narrow the choice and the outlines decide. Sorting the candidates first means the
// result comes out in creation order.
std::vector<Collider2D*> Physics2DWorld::Overlap(const Shape2D& shape, const ContactFilter2D& filter) {
    Sync();
    auto& candidates = impl->candidates;
    candidates.clear();
    impl->QueryBox(shape.BoundingRect(), candidates);
    Impl::SortUnique(candidates);
    std::vector<Collider2D*> result;
    for (Collider2D* c : candidates)
        if (Impl::Overlaps(*c, shape, filter)) result.push_back(c);
    return result;
}

Collider2D* Physics2DWorld::OverlapPointFirst(Vector2 point, const ContactFilter2D& filter) {
    Sync();
    // Each fixture around the point is tested as the library reports it, the ones made after
    // the best so far without a look at their shapes. The library's boxes are grown well past
    // the outline's tolerance, so a box of no size finds every collider that holds the point.
    struct Callback : b2QueryCallback {
        Callback(Vector2 point, const ContactFilter2D& filter) : point(point), filter(filter) {}
        const Vector2 point;
        const ContactFilter2D& filter;
        const QueryRecord2D* first = nullptr;
        bool ReportFixture(b2Fixture* fixture) override {
            const QueryRecord2D& r = RecordOf(fixture);
            // Equal IDs are skipped as well: further pieces of the collider already found cannot
            // change the answer.
            if (first != nullptr && r.instanceId >= first->instanceId) return true;
            if (r.inWorld && Impl::Accepts(filter, r) && Impl::HoldsPoint(r, point)) first = &r;
            return true;
        }
    } callback(point, filter);
    b2AABB box;
    box.lowerBound = box.upperBound = ToB2(point);
    impl->world.QueryAABB(&callback, box);
    return callback.first != nullptr ? callback.first->collider : nullptr;
}

// Keeps the lowest instance ID in one pass instead of sorting. The ID is compared first, so
// outlines are tested only for a collider that could still win, and repeats fail that comparison.
Collider2D* Physics2DWorld::OverlapFirst(const Shape2D& shape, const ContactFilter2D& filter) {
    // A point has no area: containment decides.
    if (shape.isCircle && shape.radius == 0.0f) return OverlapPointFirst(shape.center, filter);
    Sync();
    auto& candidates = impl->candidates;
    candidates.clear();
    impl->QueryBox(shape.BoundingRect(), candidates);
    Collider2D* first = nullptr;
    for (Collider2D* c : candidates)
        if ((first == nullptr || c->GetInstanceID() < first->GetInstanceID()) &&
            Impl::Overlaps(*c, shape, filter))
            first = c;
    return first;
}

std::vector<RaycastHit2D> Physics2DWorld::Raycast(Vector2 origin, Vector2 direction, float distance,
                                                  const ContactFilter2D& filter) {
    Sync();
    std::vector<RaycastHit2D> hits;
    const Vector2 dir = direction.normalized();
    auto& candidates = impl->candidates;
    candidates.clear();
    // Nothing to travel along: no direction, or a distance that is zero, negative or NaN. The hits
    // found here keep a distance and fraction of 0, and the list is already in creation order.
    if (dir.sqrMagnitude() == 0.0f || !(distance > 0.0f)) {
        impl->QueryBox(Rect(origin, Vector2()), candidates);
        Impl::SortUnique(candidates);
        for (Collider2D* c : candidates) {
            if (!c->inWorld || !Impl::Accepts(filter, *c->record) ||
                !Polygon2D::Contains(c->worldShape, origin))
                continue;
            if (!queriesStartInColliders) continue;
            RaycastHit2D hit;
            hit.collider = c;
            hit.point = origin;
            hit.normal = -dir;
            hits.push_back(hit);
        }
        return hits;
    }
    const float length = std::min(distance, longestRay);
    auto& nearOrigin = impl->nearOrigin;
    nearOrigin.clear();
    // A Box2D ray cast leaves out a shape that holds its start, so colliders around the origin are
    // gathered separately and answered by our own geometry.
    impl->QueryBox(Rect(origin, Vector2()), nearOrigin);
    impl->ReportSegment(origin, origin + dir * length, filter, std::numeric_limits<float>::infinity());
    for (const Impl::Reported& r : impl->reported) {
        // One exact fixture means one report, so Box2D's answer is taken as it is. A collider in
        // triangles could be reported on an inner edge, so it is put aside for ExactRay, as is one
        // near the origin.
        if (r.record->libraryExact && !impl->NearOrigin(r.record->collider))
            hits.push_back(Impl::HitOf(r, length));
        else
            candidates.push_back(r.record->collider);
    }
    candidates.insert(candidates.end(), nearOrigin.begin(), nearOrigin.end());
    // Drops the repeats from several triangles, and from colliders both reported and near the
    // origin, so that each gives at most one hit.
    Impl::SortUnique(candidates);
    for (Collider2D* c : candidates) {
        RayResult2D r;
        if (impl->ExactRay(*c, origin, dir, length, filter, r)) hits.push_back(Impl::HitOf(*c, r, length));
    }
    // Nearest first, ties in creation order.
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->GetInstanceID() < b.collider->GetInstanceID();
    });
    return hits;
}

RaycastHit2D Physics2DWorld::RaycastNearest(Vector2 origin, Vector2 direction, float distance,
                                            const ContactFilter2D& filter) {
    const Vector2 dir = direction.normalized();
    if (dir.sqrMagnitude() == 0.0f || !(distance > 0.0f)) {
        // The hits all have distance 0 and come in creation order, so the first is the answer.
        const auto hits = Raycast(origin, direction, distance, filter);
        return hits.empty() ? RaycastHit2D() : hits.front();
    }
    Sync();
    const float length = std::min(distance, longestRay);
    auto& nearOrigin = impl->nearOrigin;
    nearOrigin.clear();
    impl->QueryBox(Rect(origin, Vector2()), nearOrigin);
    // The library's nearest fixture, and every other one it reports within a margin of it (its
    // rounding differs from ours), decide among themselves, with the colliders around the origin:
    // the nearest by distance, ties in creation order, so the order of the looks does not matter.
    // A report whose outline the library has exactly is ranked as it comes, from its record
    // alone; the others are answered exactly once the nearest fraction is known.
    const float margin = (b2_linearSlop + length * 1e-5f) / length;
    struct Callback : b2RayCastCallback {
        Callback(const Impl& impl, const ContactFilter2D& filter, float length, float margin,
                 std::vector<Impl::Reported>& inexact)
            : impl(impl), filter(filter), length(length), margin(margin), inexact(inexact) {}
        const Impl& impl;
        const ContactFilter2D& filter;
        const float length;
        const float margin;
        std::vector<Impl::Reported>& inexact;
        float nearestFraction = 1.0f;
        const QueryRecord2D* best = nullptr;
        float bestDistance = 0.0f;
        Impl::Reported bestReport{};
        float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            const QueryRecord2D& r = RecordOf(fixture);
            if (!r.inWorld || !Impl::Accepts(filter, r)) return -1.0f;
            nearestFraction = std::min(nearestFraction, fraction);
            if (!r.libraryExact || impl.NearOrigin(r.collider)) {
                // Its fraction still helps to shorten the ray, but its rank waits for the exact
                // test.
                inexact.push_back({&r, fraction, FromB2(point), FromB2(normal)});
            } else if (const float d = fraction * length;
                       best == nullptr ||
                       Impl::RanksBefore(d, r.instanceId, bestDistance, best->instanceId)) {
                best = &r;
                bestDistance = d;
                bestReport = {&r, fraction, FromB2(point), FromB2(normal)};
            }
            // Cut a little beyond this hit, so that a near tie is still reported and can win on
            // exact distance or creation order.
            return std::min(1.0f, fraction + margin);
        }
    } callback(*impl, filter, length, margin, impl->reported);
    impl->reported.clear();
    impl->world.RayCast(&callback, ToB2(origin), ToB2(origin + dir * length));
    // Box2D does not report in order of distance. If 0.9 comes before 0.3, the first is only known
    // to have lost now, when the limit is 0.3 plus the margin.
    const float reach = callback.nearestFraction + margin;
    // Past the margin a report has lost to the nearest one already.
    const bool bestCounts = callback.best != nullptr && !(callback.bestReport.fraction > reach);
    // The common case: nothing to answer exactly.
    if (impl->reported.empty() && nearOrigin.empty())
        return bestCounts ? Impl::HitOf(callback.bestReport, length) : RaycastHit2D();

    Collider2D* nearest = nullptr;
    int nearestId = 0;
    float nearestDistance = 0.0f;
    const Impl::Reported* reportedHit = nullptr;
    if (bestCounts) {
        nearest = callback.best->collider;
        nearestId = callback.best->instanceId;
        nearestDistance = callback.bestDistance;
        // Set while the leader is a Box2D report. An exact hit that beats it resets this to null,
        // and the end of the method uses that to choose which result to return.
        reportedHit = &callback.bestReport;
    }
    RayResult2D exactHit;
    Collider2D* checked = nullptr;
    auto checkExactly = [&](Collider2D* c) {
        RayResult2D r;
        // The triangles of one collider often come one after another. The exact test covers the
        // whole outline, so a second run would only give the same answer.
        if (c == checked || !impl->ExactRay(*c, origin, dir, length, filter, r)) return;
        checked = c;
        if (nearest == nullptr ||
            Impl::RanksBefore(r.distance, c->GetInstanceID(), nearestDistance, nearestId)) {
            nearest = c;
            nearestId = c->GetInstanceID();
            nearestDistance = r.distance;
            reportedHit = nullptr;
            exactHit = r;
        }
    };
    for (const Impl::Reported& r : impl->reported)
        if (!(r.fraction > reach)) checkExactly(r.record->collider);
    // Checked whatever the reach, since Box2D may not have reported them at all.
    for (Collider2D* c : nearOrigin)
        checkExactly(c);
    if (nearest == nullptr) return RaycastHit2D();
    return reportedHit != nullptr ? Impl::HitOf(*reportedHit, length)
                                  : Impl::HitOf(*nearest, exactHit, length);
}

// Follows a 3D ray and tests each collider where the ray crosses its object's depth. The ray's
// shadow on the xy plane picks the candidates, as a crossing point inside an outline must lie on
// that shadow.
std::vector<RaycastHit2D> Physics2DWorld::RayIntersection(const Ray& ray, float distance, int layerMask) {
    Sync();
    std::vector<RaycastHit2D> hits;
    // Refuses negative and NaN distances. Zero is allowed and tests the origin alone.
    if (!(distance >= 0.0f)) return hits;
    const float length = std::min(distance, longestRay);
    const Vector2 from(ray.origin);
    const Vector2 to(ray.GetPoint(length));
    auto& candidates = impl->candidates;
    candidates.clear();
    impl->QuerySegment(from, to, candidates);
    // A ray straight along z has a single point for a shadow, for which QuerySegment does nothing;
    // the box finds the colliders there.
    impl->QueryBox(Rect(from, Vector2()), candidates);
    Impl::SortUnique(candidates);
    const LayerMask mask{layerMask};
    for (Collider2D* c : candidates) {
        if (!c->inWorld || !mask.Contains(c->sceneObject().layer())) continue;
        if (c->trigger && !queriesHitTriggers) continue;
        const float z = c->transform().position().z;
        float t = 0.0f;
        // Solves for the distance at which the ray reaches the collider's depth: from z = -10 with
        // direction (0, 0, 1), a collider at z = 0 gives 10. A level ray stays at one depth, so
        // colliders at another are passed by and those at its own are tested at the origin.
        if (std::fabs(ray.direction.z) > 1e-9f)
            t = (z - ray.origin.z) / ray.direction.z;
        else if (std::fabs(z - ray.origin.z) > 1e-6f)
            continue;
        // Drops crossings behind the origin or past the end.
        if (t < 0.0f || t > length) continue;
        const Vector3 p = ray.GetPoint(t);
        if (!Polygon2D::Contains(c->worldShape, Vector2(p))) continue;
        RaycastHit2D hit;
        hit.collider = c;
        hit.point = Vector2(p);
        hit.normal = -Vector2(ray.direction).normalized();
        hit.distance = t;
        // A zero length would otherwise divide by zero.
        hit.fraction = length > 0.0f ? t / length : 0.0f;
        hits.push_back(hit);
    }
    // The candidates were in creation order, and a stable sort keeps that order among equal
    // distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.distance < b.distance; });
    return hits;
}

} // namespace Ostra
