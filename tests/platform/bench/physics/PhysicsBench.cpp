// The engine's physics queries and steps, each next to the same work done on Box2D or Bullet
// directly over the same scene, so the cost of the engine layer reads as a ratio.

#include "platform/Engine.h"
#include "platform/Physics.h"
#include "platform/Physics2D.h"
#include "platform/Physics2DWorld.h"
#include "platform/PhysicsWorld.h"
#include "platform/Rigidbody.h"
#include "platform/Rigidbody2D.h"
#include "platform/SceneObject.h"
#include "platform/Transform.h"

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace {

using namespace Ostra;

// --- 2D queries: 1,000 colliders on a 40 x 25 grid, one unit apart; shapes alternate ---------

Vector2 GridPoint2D(int i) {
    // Rows of 40, filled from the left: index 83 is column 3 of row 2, the point (3, 2). Both 2D
    // scenes and the point queries build on this layout.
    return {static_cast<float>(i % 40), static_cast<float>(i / 40)};
}

// Must stay matched with Raw2D: the same index has the same place, the same kind of shape by i % 3
// and the same size. If one side changes alone, the ratio compares two different scenes.
void Build2D() {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("Collider");
        o->transform().SetPosition(Vector3(GridPoint2D(i)));
        if (i % 3 == 0)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        else if (i % 3 == 1)
            o->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
        else
            o->AddComponent<PolygonCollider2D>()->SetPath(0, {{-0.3f, -0.3f}, {0.3f, -0.3f}, {0, 0.3f}});
    }
    // Syncing here keeps the work of bringing 1,000 new colliders into the physics world out of
    // the first timed query.
    Physics2DWorld::Get().Sync();
}

// The same grid as fixtures of one static body, as the engine keeps colliders without a body.
struct Raw2D {
    // This world is never stepped. Box2D puts a fixture into its broad phase when the fixture is
    // created, so queries work at once and the gravity has no effect.
    b2World world{b2Vec2(0.0f, -9.81f)};

    Raw2D() {
        // A default definition is a static body at the origin without rotation, so the fixtures'
        // local coordinates below are world coordinates as well.
        b2BodyDef def;
        b2Body* ground = world.CreateBody(&def);
        for (int i = 0; i < 1000; ++i) {
            const Vector2 p = GridPoint2D(i);
            b2FixtureDef fixture;
            b2CircleShape circle;
            b2PolygonShape polygon;
            if (i % 3 == 0) {
                circle.m_p.Set(p.x, p.y);
                circle.m_radius = 0.3f;
                fixture.shape = &circle;
            } else if (i % 3 == 1) {
                // SetAsBox takes half sizes: 0.3 here is the 0.6 of Build2D.
                polygon.SetAsBox(0.3f, 0.3f, b2Vec2(p.x, p.y), 0.0f);
                fixture.shape = &polygon;
            } else {
                const b2Vec2 points[3] = {
                    {p.x - 0.3f, p.y - 0.3f}, {p.x + 0.3f, p.y - 0.3f}, {p.x, p.y + 0.3f}};
                polygon.Set(points, 3);
                fixture.shape = &polygon;
            }
            // The index plus one records the order of creation, which RawMadeBefore compares. Zero
            // stays free, as it is Box2D's value for no user data.
            fixture.userData.pointer = static_cast<std::uintptr_t>(i) + 1;
            // The engine's layers as the library's categories: every collider is on the default.
            fixture.filter.categoryBits = 1;
            // Box2D clones the shape, so the locals of this pass may go out of scope afterwards.
            ground->CreateFixture(&fixture);
        }
    }
};

// A point 0.1 to the right of a grid point, so index 45 asks at (5.1, 1). It lies inside all three
// shapes: even the triangle reaches 0.15 to each side at that height. The row wraps after 25, so
// indices past 999 start the grid again.
Vector2 PointQuery2D(int i) {
    return {static_cast<float>(i % 40) + 0.1f, static_cast<float>((i / 40) % 25)};
}
// Starts one unit left of the grid, outside the colliders, and cycles through the 25 rows: index
// 26 starts at (-1, 1.1).
Vector2 RayOrigin2D(int i) {
    return {-1.0f, static_cast<float>(i % 25) + 0.1f};
}
// The slight slope makes a ray meet its row's shapes at different heights. From (-1, 0.1), ten
// units end near (8.99, 0.60).
const Vector2 rayDirection2D = Vector2(1.0f, 0.05f).normalized();
constexpr float rayLength2D = 10.0f;

// What the engine's queries without a filter take: the default layers (triggers too, which the
// grid has none of).
bool RawAccepts(b2Fixture* fixture) {
    // Box2D keeps categories in 16 bits, so only the low 16 bits of the engine's mask take part.
    return (fixture->GetFilterData().categoryBits &
            static_cast<std::uint16_t>(Physics2D::DefaultRaycastLayers)) != 0;
}
// A null b means nothing has been found yet, so whichever fixture comes first wins.
bool RawMadeBefore(b2Fixture* a, b2Fixture* b) {
    return b == nullptr || a->GetUserData().pointer < b->GetUserData().pointer;
}

// The fixture made first among the accepted ones that hold the point, as the engine answers.
struct RawPointQuery : b2QueryCallback {
    b2Vec2 point;
    b2Fixture* found = nullptr;
    bool ReportFixture(b2Fixture* fixture) override {
        // The cheap comparisons come first, and the exact shape test runs only for a fixture that
        // could still replace the one found.
        if (RawMadeBefore(fixture, found) && RawAccepts(fixture) && fixture->TestPoint(point))
            found = fixture;
        // True continues the query. Box2D reports fixtures in the order of its tree, not of their
        // creation, so an earlier one may still follow.
        return true;
    }
    // Clears the last answer, so one object serves many calls. The box has no extent: the broad
    // phase returns the fixtures whose bounds hold the point, and ReportFixture does the exact
    // test.
    b2Fixture* At(const b2World& world, b2Vec2 at) {
        point = at;
        found = nullptr;
        b2AABB box;
        box.lowerBound = at;
        box.upperBound = at;
        world.QueryAABB(this, box);
        return found;
    }
};

// The thread's own CPU time in nanoseconds: what other programs on the machine take is left out.
double ThreadNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// The engine's query and the raw library's take turns of a few hundred calls, each turn timed on
// its own, so that both see the same state of the machine; reported per call, with their ratio.
template <class EngineCall, class RawCall>
void Interleaved(benchmark::State& state, EngineCall engineCall, RawCall rawCall) {
    // One iteration of the library is 256 engine calls and 256 raw calls, so the time the library
    // prints covers both sides; the counters below separate them. Reading the clock once per turn
    // spreads its cost over 256 calls.
    constexpr int turn = 256;
    double engineTime = 0.0;
    double rawTime = 0.0;
    std::int64_t calls = 0;
    for (auto _ : state) {
        const bool engineFirst = (calls / turn) % 2 == 0;
        for (int pass = 0; pass < 2; ++pass) {
            // The side that goes first changes with each iteration, so neither always runs on
            // caches the other has just filled. At calls = 0 pass 0 is the engine and pass 1 the
            // raw library; at calls = 256 engineFirst is false and pass 0 is the raw library.
            const bool engine = (pass == 0) == engineFirst;
            const double start = ThreadNanoseconds();
            for (int k = 0; k < turn; ++k) {
                if (engine)
                    engineCall(static_cast<int>(calls) + k);
                else
                    rawCall(static_cast<int>(calls) + k);
            }
            (engine ? engineTime : rawTime) += ThreadNanoseconds() - start;
        }
        // Advanced only after both passes, so the two sides get the same 256 indices.
        calls += turn;
    }
    // Keeps the divisions defined when the loop has not run at all.
    const double count = calls > 0 ? static_cast<double>(calls) : 1.0;
    state.counters["engine_ns"] = engineTime / count;
    state.counters["raw_ns"] = rawTime / count;
    state.counters["ratio"] = rawTime > 0.0 ? engineTime / rawTime : 0.0;
}

void BM_Physics2DOverlapPointVsBox2D(benchmark::State& state) {
    Build2D();
    Raw2D raw;
    RawPointQuery query;
    Interleaved(
        state, [](int i) { benchmark::DoNotOptimize(Physics2D::OverlapPoint(PointQuery2D(i))); },
        [&](int i) {
            const Vector2 p = PointQuery2D(i);
            benchmark::DoNotOptimize(query.At(raw.world, b2Vec2(p.x, p.y)));
        });
    Engine::Reset();
}
BENCHMARK(BM_Physics2DOverlapPointVsBox2D);

void BM_Physics2DRaycastVsBox2D(benchmark::State& state) {
    Build2D();
    Raw2D raw;
    // What the engine's answer holds: the nearest accepted fixture (ties to the one made first)
    // with its point, normal and fraction; a ray that starts inside a fixture hits it at once.
    struct Hit {
        b2Fixture* fixture = nullptr;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction = 0.0f;
        float distance = 0.0f;
    };
    struct Callback : b2RayCastCallback {
        Hit hit;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            // Box2D reads -1 as "ignore this fixture and go on with the ray as it is".
            if (!RawAccepts(fixture)) return -1.0f;
            if (hit.fixture == nullptr || fraction < hit.fraction ||
                (fraction == hit.fraction && RawMadeBefore(fixture, hit.fixture)))
                hit = {fixture, p, n, fraction, 0.0f};
            // Returning the fraction cuts the ray off at this hit, so farther fixtures drop out
            // early. One at the same fraction can still be reported, which is why ties are settled
            // above.
            return fraction;
        }
    } callback;
    RawPointQuery inside;
    Interleaved(
        state,
        [](int i) {
            benchmark::DoNotOptimize(Physics2D::Raycast(RayOrigin2D(i), rayDirection2D, rayLength2D));
        },
        [&](int i) {
            const Vector2 o2 = RayOrigin2D(i);
            const b2Vec2 o(o2.x, o2.y);
            // The engine takes a direction of any length.
            b2Vec2 d(rayDirection2D.x, rayDirection2D.y);
            d.Normalize();
            // The callback is shared by all calls. Without this reset, a near hit of an earlier
            // ray would hide the farther hits of later ones.
            callback.hit = Hit();
            // Box2D's ray cast does not report a shape that contains the start point, so a point
            // query has to find it first. The origins used here lie outside the colliders, so the
            // query finds nothing, but its cost is part of giving the same answer as the engine.
            if (b2Fixture* at = inside.At(raw.world, o)) {
                callback.hit = {at, o, -d, 0.0f, 0.0f};
            } else {
                raw.world.RayCast(&callback, o, o + rayLength2D * d);
                // The direction has length one, so the fraction times the ray's length is the
                // distance: 0.25 gives 2.5. After a miss the fraction is still 0, and so is the
                // distance.
                callback.hit.distance = callback.hit.fraction * rayLength2D;
            }
            benchmark::DoNotOptimize(callback.hit);
        });
    Engine::Reset();
}
BENCHMARK(BM_Physics2DRaycastVsBox2D);

void BM_Physics2DRaycastAll(benchmark::State& state) {
    Build2D();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics2D::RaycastAll(RayOrigin2D(i++), rayDirection2D, rayLength2D));
    Engine::Reset();
}
BENCHMARK(BM_Physics2DRaycastAll);

void BM_Box2DRaycastAll(benchmark::State& state) {
    Raw2D raw;
    struct Hit {
        b2Fixture* fixture;
        b2Vec2 point;
        b2Vec2 normal;
        float fraction;
    };
    struct Callback : b2RayCastCallback {
        std::vector<Hit> hits;
        float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float fraction) override {
            hits.push_back({fixture, p, n, fraction});
            // Returning 1 keeps the ray at full length, so that nearer hits do not hide farther
            // ones. The hits stay in the order Box2D reports them, which need not be by distance.
            return 1.0f;
        }
    };
    int i = 0;
    for (auto _ : state) {
        const Vector2 o = RayOrigin2D(i++);
        const Vector2 e = o + rayDirection2D * rayLength2D;
        // A new callback per ray starts with an empty list, so the growth of the vector is timed
        // too.
        Callback callback;
        raw.world.RayCast(&callback, b2Vec2(o.x, o.y), b2Vec2(e.x, e.y));
        benchmark::DoNotOptimize(callback.hits);
    }
}
BENCHMARK(BM_Box2DRaycastAll);

void BM_Physics2DOverlapCircleAll(benchmark::State& state) {
    Build2D();
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics2D::OverlapCircleAll(PointQuery2D(i++), 0.8f));
    Engine::Reset();
}
BENCHMARK(BM_Physics2DOverlapCircleAll);

void BM_Box2DOverlapCircleAll(benchmark::State& state) {
    Raw2D raw;
    struct Callback : b2QueryCallback {
        b2CircleShape circle;
        std::vector<b2Fixture*> found;
        bool ReportFixture(b2Fixture* fixture) override {
            // QueryAABB compares only bounding boxes, so a fixture near a corner of the box may
            // miss the circle; this is the exact test. The probe's transform is the identity
            // because its centre is already in m_p. The zeros are child indices, as circles and
            // polygons have a single child.
            if (b2TestOverlap(&circle, 0, fixture->GetShape(), 0, b2Transform(b2Vec2_zero, b2Rot(0.0f)),
                              fixture->GetBody()->GetTransform()))
                found.push_back(fixture);
            return true;
        }
    };
    int i = 0;
    for (auto _ : state) {
        const Vector2 p = PointQuery2D(i++);
        Callback callback;
        callback.circle.m_p.Set(p.x, p.y);
        callback.circle.m_radius = 0.8f;
        b2AABB box;
        box.lowerBound.Set(p.x - 0.8f, p.y - 0.8f);
        box.upperBound.Set(p.x + 0.8f, p.y + 0.8f);
        raw.world.QueryAABB(&callback, box);
        benchmark::DoNotOptimize(callback.found);
    }
}
BENCHMARK(BM_Box2DOverlapCircleAll);

// --- 3D queries: 1,000 colliders on a 10 x 10 x 10 grid, two units apart ----------------------

Vector3 GridPoint3D(int i) {
    // x runs fastest, then y, then z: index 257 gives (14, 10, 4). Valid for 0 to 999; larger
    // indices would leave the grid along z.
    return {static_cast<float>(i % 10) * 2, static_cast<float>((i / 10) % 10) * 2,
            static_cast<float>(i / 100) * 2};
}

// The colliders keep the engine's default sizes, and Raw3D spells out a unit box and a sphere of
// radius 0.5 as their match. If those defaults change, Raw3D has to change with them.
void Build3D() {
    Engine::Reset();
    for (int i = 0; i < 1000; ++i) {
        SceneObject* o = SceneObject::Create("Collider");
        o->transform().SetPosition(GridPoint3D(i));
        if (i % 2 == 0)
            o->AddComponent<BoxCollider>();
        else
            o->AddComponent<SphereCollider>();
    }
    PhysicsWorld::Get().Sync();
}

// The 3D grid in plain Bullet. The order of the members matters: the world holds pointers to the
// three declared before it and so must be built after them and destroyed before them. All 1,000
// objects share two shapes, which Bullet does not own.
struct Raw3D {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btCollisionObject>> objects;

    Raw3D() {
        for (int i = 0; i < 1000; ++i) {
            auto object = std::make_unique<btCollisionObject>();
            object->setCollisionShape(i % 2 == 0 ? static_cast<btCollisionShape*>(&box) : &sphere);
            const Vector3 p = GridPoint3D(i);
            object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
            world.addCollisionObject(object.get());
            objects.push_back(std::move(object));
        }
    }
    // Members are destroyed in reverse order, so the objects go before the world. They are taken
    // out first because the world's own destructor still walks the objects it holds.
    ~Raw3D() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }
};

// Starts in front of the grid, in line with one of its 100 columns along z.
Vector3 RayOrigin3D(int i) {
    return {static_cast<float>(i % 10) * 2, static_cast<float>((i / 10) % 10) * 2, -5};
}
// Ten units from z = -5 end just short of z = 5, so the layers at 0, 2 and 4 lie within reach and
// the query has to pick the nearest. The sideways drift is only about 0.1.
const Vector3 rayDirection3D = Vector3(0.01f, 0, 1).normalized();
constexpr float rayLength3D = 10.0f;

void BM_PhysicsRaycast(benchmark::State& state) {
    Build3D();
    int i = 0;
    RaycastHit hit;
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::Raycast(Ray(RayOrigin3D(i++), rayDirection3D), hit, rayLength3D));
    Engine::Reset();
}
BENCHMARK(BM_PhysicsRaycast);

void BM_BulletRaycast(benchmark::State& state) {
    Raw3D raw;
    int i = 0;
    for (auto _ : state) {
        const Vector3 o = RayOrigin3D(i++);
        const Vector3 e = o + rayDirection3D * rayLength3D;
        const btVector3 from(o.x, o.y, o.z), to(e.x, e.y, e.z);
        // Made anew for each ray, because it keeps the closest fraction so far and would cut the
        // next ray short.
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        raw.world.rayTest(from, to, callback);
        benchmark::DoNotOptimize(callback.m_collisionObject);
    }
}
BENCHMARK(BM_BulletRaycast);

void BM_PhysicsOverlapSphere(benchmark::State& state) {
    Build3D();
    int i = 0;
    // The probe sits midway between four neighbours of one layer, whose centres are 1.41 away, so
    // a radius of 1.2 reaches the spheres (surface 0.91 away) and the boxes (0.71). The next
    // layers stay out of reach. At the rim of the grid there are fewer neighbours. The remainder
    // keeps the index inside the grid.
    for (auto _ : state)
        benchmark::DoNotOptimize(Physics::OverlapSphere(GridPoint3D(i++ % 1000) + Vector3(1, 1, 0), 1.2f));
    Engine::Reset();
}
BENCHMARK(BM_PhysicsOverlapSphere);

void BM_BulletOverlapSphere(benchmark::State& state) {
    Raw3D raw;
    struct Callback : btCollisionWorld::ContactResultCallback {
        std::vector<const btCollisionObject*> found;
        btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int,
                                 const btCollisionObjectWrapper* b, int, int) override {
            // The probe can come as either a or b, so both are stored. The list therefore contains
            // the probe as well, and a collider repeats when it has several contact points.
            found.push_back(a->getCollisionObject());
            found.push_back(b->getCollisionObject());
            return 0;
        }
    };
    btSphereShape probeShape(1.2f);
    // The probe is never added to the world; contactTest takes it directly, so only its transform
    // has to change between calls.
    btCollisionObject probe;
    probe.setCollisionShape(&probeShape);
    int i = 0;
    for (auto _ : state) {
        const Vector3 p = GridPoint3D(i++ % 1000) + Vector3(1, 1, 0);
        probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        Callback callback;
        raw.world.contactTest(&probe, callback);
        benchmark::DoNotOptimize(callback.found);
    }
}
BENCHMARK(BM_BulletOverlapSphere);

// --- Steps: 200 bodies dropped onto a floor, among 300 static props -------------------------
// Each run takes the same number of steps from the same start, so it covers the fall, the
// landing and the bodies at rest. The bodies land apart: a pile would settle differently in the
// two worlds, whose float work differs, and the runs would no longer compare.

constexpr int stepBodies = 200;
// The props lie below the floor, out of the bodies' way: they add to the number of colliders a
// world holds, not to the contacts.
constexpr int stepProps = 300;
constexpr int stepCount = 1500;

// Bodies one unit wide stand 1.5 apart, which leaves gaps of 0.5, and start at four heights from
// 1.0 to 3.1, so they do not all land in the same step. x runs from -150 to 148.5, within the
// floor's 160 to each side.
Vector2 BodyStart2D(int i) {
    return {static_cast<float>(i) * 1.5f - 150.0f, 1.0f + static_cast<float>(i % 4) * 0.7f};
}
// Ten rows of 30, three units apart: index 65 is at (-30, -16).
Vector2 PropPlace2D(int i) {
    return {static_cast<float>(i % 30) * 3.0f - 45.0f, -10.0f - static_cast<float>(i / 30) * 3.0f};
}

void BM_Physics2DStep(benchmark::State& state) {
    Engine::Reset();
    SceneObject* floor = SceneObject::Create("Floor");
    // Half the floor's thickness below zero, so its top is at y = 0.
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider2D>()->SetSize({320, 1});
    for (int i = 0; i < stepProps; ++i) {
        SceneObject* o = SceneObject::Create("Prop");
        o->transform().SetPosition(Vector3(PropPlace2D(i)));
        o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
    }
    for (int i = 0; i < stepBodies; ++i) {
        SceneObject* o = SceneObject::Create("Body");
        o->transform().SetPosition(Vector3(BodyStart2D(i)));
        if (i % 2 == 0)
            o->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
        else
            o->AddComponent<BoxCollider2D>()->SetSize({1, 1});
        o->AddComponent<Rigidbody2D>();
    }
    Physics2DWorld& world = Physics2DWorld::Get();
    world.Sync();
    for (auto _ : state)
        world.FixedStep();
    Engine::Reset();
}
// The fixed count matters: if the library chose it by time, a faster world would run more steps
// and average in more of the cheap ones with the bodies at rest.
BENCHMARK(BM_Physics2DStep)->Iterations(stepCount)->Unit(benchmark::kMicrosecond);

void BM_Box2DStep(benchmark::State& state) {
    b2World world(b2Vec2(0.0f, -9.81f));
    b2BodyDef groundDef;
    b2Body* ground = world.CreateBody(&groundDef);
    b2PolygonShape floorShape;
    // Half sizes again: the 320 by 1 floor with its top at y = 0.
    floorShape.SetAsBox(160.0f, 0.5f, b2Vec2(0.0f, -0.5f), 0.0f);
    b2FixtureDef floorFixture;
    floorFixture.shape = &floorShape;
    // Set because Box2D's default is 0.2. It mixes two frictions as the root of their product, so
    // 0.4 on both sides gives 0.4 in the contact.
    floorFixture.friction = 0.4f;
    ground->CreateFixture(&floorFixture);
    for (int i = 0; i < stepProps; ++i) {
        const Vector2 p = PropPlace2D(i);
        b2PolygonShape prop;
        prop.SetAsBox(0.5f, 0.5f, b2Vec2(p.x, p.y), 0.0f);
        b2FixtureDef fixture;
        fixture.shape = &prop;
        fixture.friction = 0.4f;
        ground->CreateFixture(&fixture);
    }
    for (int i = 0; i < stepBodies; ++i) {
        const Vector2 p = BodyStart2D(i);
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.y);
        def.angularDamping = 0.05f;
        b2Body* body = world.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2FixtureDef fixture;
        fixture.shape = i % 2 == 0 ? static_cast<b2Shape*>(&circle) : &box;
        fixture.density = 1.0f;
        fixture.friction = 0.4f;
        body->CreateFixture(&fixture);
    }
    // Steps of 0.02 seconds with 8 velocity and 3 position iterations; 1500 of them simulate 30
    // seconds.
    for (auto _ : state)
        world.Step(0.02f, 8, 3);
}
BENCHMARK(BM_Box2DStep)->Iterations(stepCount)->Unit(benchmark::kMicrosecond);

// Ten rows of 20, two units apart, so unit-sized bodies land clear of each other: index 45 starts
// at (-9, 1.7, -5). The whole block fits on the 60 by 60 floor.
Vector3 BodyStart3D(int i) {
    return {static_cast<float>(i % 20) * 2.0f - 19.0f, 1.0f + static_cast<float>(i % 4) * 0.7f,
            static_cast<float>(i / 20) * 2.0f - 9.0f};
}
Vector3 PropPlace3D(int i) {
    return {static_cast<float>(i % 20) * 3.0f - 30.0f, -10.0f, static_cast<float>(i / 20) * 3.0f - 22.0f};
}

void BM_PhysicsStep(benchmark::State& state) {
    Engine::Reset();
    SceneObject* floor = SceneObject::Create("Floor");
    floor->transform().SetPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<BoxCollider>()->SetSize({60, 1, 60});
    for (int i = 0; i < stepProps; ++i) {
        SceneObject* o = SceneObject::Create("Prop");
        o->transform().SetPosition(PropPlace3D(i));
        o->AddComponent<BoxCollider>();
    }
    for (int i = 0; i < stepBodies; ++i) {
        SceneObject* o = SceneObject::Create("Body");
        o->transform().SetPosition(BodyStart3D(i));
        if (i % 2 == 0)
            o->AddComponent<SphereCollider>();
        else
            o->AddComponent<BoxCollider>();
        o->AddComponent<Rigidbody>();
    }
    PhysicsWorld& world = PhysicsWorld::Get();
    world.Sync();
    for (auto _ : state)
        world.FixedStep();
    Engine::Reset();
}
BENCHMARK(BM_PhysicsStep)->Iterations(stepCount)->Unit(benchmark::kMicrosecond);

// The world is declared after the parts it points to, so it is destroyed before them.
void BM_BulletStep(benchmark::State& state) {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher(&configuration);
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &configuration);
    world.setGravity(btVector3(0, -9.81f, 0));
    btBoxShape floorShape(btVector3(30, 0.5f, 30));
    btBoxShape unitBox(btVector3(0.5f, 0.5f, 0.5f));
    btSphereShape unitSphere(0.5f);
    std::vector<std::unique_ptr<btCollisionObject>> statics;
    // A plain btCollisionObject is static by default. The world gets only a raw pointer, while
    // statics owns the object and must outlast its use there.
    auto addStatic = [&](btCollisionShape* shape, Vector3 p) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shape);
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        object->setFriction(0.6f);
        world.addCollisionObject(object.get());
        statics.push_back(std::move(object));
    };
    addStatic(&floorShape, Vector3(0, -0.5f, 0));
    for (int i = 0; i < stepProps; ++i)
        addStatic(&unitBox, PropPlace3D(i));
    // The bodies get what the engine gives them: the inertia of their bounding box (as a
    // compound of the one shape reports it) and the engine's default angular drag of 0.05.
    btCompoundShape sphereCompound, boxCompound;
    sphereCompound.addChildShape(btTransform::getIdentity(), &unitSphere);
    boxCompound.addChildShape(btTransform::getIdentity(), &unitBox);
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    for (int i = 0; i < stepBodies; ++i) {
        btCollisionShape* shape = i % 2 == 0 ? static_cast<btCollisionShape*>(&unitSphere) : &unitBox;
        // The compound computes inertia from its bounding box: for the sphere of mass 1 that is 2
        // / 12, about 0.167, where the sphere shape itself would give 0.1.
        btVector3 inertia(0, 0, 0);
        (i % 2 == 0 ? sphereCompound : boxCompound).calculateLocalInertia(1.0f, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
        // Bullet scales the angular velocity by (1 - damping) to the power of the time step. With
        // this value the factor is exp(-0.05 * dt), a decay at the rate 0.05.
        info.m_angularDamping = 1.0f - std::exp(-0.05f);
        const Vector3 p = BodyStart3D(i);
        // Without a motion state, which is the nullptr above, the body takes its start from here.
        info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
        info.m_friction = 0.6f;
        info.m_rollingFriction = 0.0f;
        auto body = std::make_unique<btRigidBody>(info);
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
    }
    // Zero substeps makes Bullet take exactly one step of the given length. Otherwise it would
    // collect time and advance in its own fixed steps, and an iteration would no longer be one
    // step.
    for (auto _ : state)
        world.stepSimulation(0.02f, 0);
    // The bodies and statics were declared after the world and are freed before it, so the world
    // has to let go of them first.
    for (auto& body : bodies)
        world.removeRigidBody(body.get());
    for (auto& object : statics)
        world.removeCollisionObject(object.get());
}
BENCHMARK(BM_BulletStep)->Iterations(stepCount)->Unit(benchmark::kMicrosecond);

} // namespace
