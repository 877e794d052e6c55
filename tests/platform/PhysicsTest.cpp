/*
 * Exercises the 3D physics layer through its public calls: ray and overlap queries, contact
 * callbacks, falling bodies, joints and the character controller. PhysicsTest offers helpers that
 * place named colliders, and PhysicsFallTest adds a floor with a crate above it. A test sets up a
 * scene, changes it, then either queries at once or runs frames and reads what the probe scripts
 * recorded. Queries made without a frame in between check that pending changes are already seen,
 * while callbacks need frames to arrive. Expected distances and positions follow from the sizes
 * given in each test.
 */
#include "platform/Physics.h"

#include "platform/CharacterController.h"
#include "platform/Collision.h"
#include "platform/Engine.h"
#include "platform/Joint.h"
#include "platform/PhysicsMaterial.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Ostra;
using ::testing::ElementsAre;

// Writes the 3D contact callbacks it hears as "Kind:other".
class ContactProbe : public ScriptBehaviour {
public:
    std::vector<std::string> events;
    // One entry per OnJointBreak, so its length also shows whether a break was reported twice.
    std::vector<float> breaks;
    void OnTriggerEnter(Collider& other) override { events.push_back("TriggerEnter:" + other.name()); }
    void OnTriggerStay(Collider& other) override { events.push_back("TriggerStay:" + other.name()); }
    void OnTriggerExit(Collider& other) override { events.push_back("TriggerExit:" + other.name()); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("CollisionEnter:" + c.collider->name());
        // Overwritten by each later enter that carries contacts. An enter without contacts leaves
        // the old value, since front() on an empty vector is undefined.
        if (!c.contacts.empty()) firstNormal = c.contacts.front().normal;
    }
    void OnCollisionExit(const Collision& c) override {
        events.push_back("CollisionExit:" + c.collider->name());
    }
    void OnJointBreak(float force) override { breaks.push_back(force); }
    Vector3 firstNormal;
};

// Counts the 3D collision callbacks it hears.
class CollisionCounter : public ScriptBehaviour {
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
    void OnCollisionStay(const Collision&) override { ++stays; }
    void OnCollisionExit(const Collision&) override { ++exits; }
};

// Moves its object to `target` in the first fixed step after `moveAtFrame`.
class Mover : public ScriptBehaviour {
public:
    // Compared with >=, so the default of 0 moves the object in the first fixed step that runs.
    int moveAtFrame = 0;
    Vector3 target;
    void FixedUpdate() override {
        // The position check stops the writes once the object is at the target, so later steps do
        // not mark the transform as moved again.
        if (Time::frameCount() >= moveAtFrame && transform().position() != target)
            transform().SetPosition(target);
    }
};

class PhysicsTest : public KelTest::EngineTest {
protected:
    // Creates the object and places it before adding the component, so a collider begins at its
    // final position instead of first appearing at the origin.
    template <class T> static T* Add(const std::string& name, Vector3 position) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(position);
        return o->AddComponent<T>();
    }
    // Size is the full edge length, not half of it: {2, 2, 2} at the origin spans -1 to 1 on each
    // axis.
    static BoxCollider* Box(const std::string& name, Vector3 position, Vector3 size) {
        auto* c = Add<BoxCollider>(name, position);
        c->SetSize(size);
        return c;
    }
    // A 2x2 square in the plane z = 0 facing -z, uv from (0,0) to (1,1).
    static std::shared_ptr<Mesh> Quad() {
        auto mesh = std::make_shared<Mesh>("Quad");
        mesh->vertices = {{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}};
        mesh->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        // The square is split along the diagonal y = x. Triangle 0 is the upper left half and
        // triangle 1 the lower right. The winding makes (v1 - v0) x (v2 - v0) equal (0, 0, -4) for
        // triangle 0, hence the -z facing.
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        return mesh;
    }
};

// One ray against one collider. The expected distance and normal are read only when hits is true,
// so the miss cases leave them empty.
struct RayCase {
    const char* name;
    // A function rather than a ready collider, because the engine is reset before each case and
    // the collider has to be made after that.
    std::function<Collider*()> build;
    Vector3 origin;
    Vector3 direction;
    bool hits;
    float distance;
    Vector3 normal;
};

TEST_F(PhysicsTest, RaysAgainstEachColliderKind) {
    auto box = [] { return Box("Box", {0, 0, 0}, {2, 2, 2}); };
    auto sphere = [] {
        auto* s = Add<SphereCollider>("Sphere", {0, 0, 0});
        s->SetRadius(1.5f);
        return s;
    };
    auto capsule = [] {
        auto* c = Add<CapsuleCollider>("Capsule", {0, 0, 0});
        c->SetRadius(0.5f);
        c->SetHeight(3.0f);
        return c;
    };
    auto mesh = [this] {
        auto* m = Add<MeshCollider>("Mesh", {0, 0, 0});
        m->SetSharedMesh(Quad());
        return m;
    };
    // Distances run from the origin to the surface: the sphere gives 5 - 1.5 = 3.5, and the
    // capsule, whose height of 3 includes its caps, gives 5 - 1.5 = 3.5 from above. The miss
    // beside the cap is off axis by 0.45 on both x and z, about 0.64 in all, which is more than
    // the radius of 0.5 although each coordinate is less. Rays starting inside a solid and rays
    // meeting the back of a mesh count as misses.
    const std::vector<RayCase> cases = {
        {"box front", box, {0, 0, -5}, {0, 0, 1}, true, 4, {0, 0, -1}},
        {"box side", box, {5, 0.5f, 0}, {-1, 0, 0}, true, 4, {1, 0, 0}},
        {"box miss", box, {0, 1.5f, -5}, {0, 0, 1}, false, 0, {}},
        {"box from inside", box, {0, 0, 0}, {0, 0, 1}, false, 0, {}},
        {"sphere", sphere, {0, 0, -5}, {0, 0, 1}, true, 3.5f, {0, 0, -1}},
        {"sphere from inside", sphere, {0, 0, 0}, {1, 0, 0}, false, 0, {}},
        {"capsule side", capsule, {-5, 0, 0}, {1, 0, 0}, true, 4.5f, {-1, 0, 0}},
        {"capsule cap", capsule, {0, 5, 0}, {0, -1, 0}, true, 3.5f, {0, 1, 0}},
        {"capsule miss beside the cap", capsule, {0.45f, 5, 0.45f}, {0, -1, 0}, false, 0, {}},
        {"mesh front face", mesh, {0.5f, 0.5f, -3}, {0, 0, 1}, true, 3, {0, 0, -1}},
        {"mesh back face", mesh, {0.5f, 0.5f, 3}, {0, 0, -1}, false, 0, {}},
        {"mesh beside", mesh, {1.5f, 0, -3}, {0, 0, 1}, false, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases use the same place, so a collider left from the case before would lie in the
        // path of this ray. Building has to come after the reset.
        Engine::Reset();
        Collider* collider = c.build();
        RaycastHit hit;
        // No frame has run since the collider was made, so the query itself must bring the world
        // up to date.
        ASSERT_EQ(Physics::Raycast(Ray(c.origin, c.direction), hit, 100.0f), c.hits);
        RaycastHit own;
        // The collider's own Raycast must agree with the query over the whole scene, on misses as
        // well as hits.
        EXPECT_EQ(collider->Raycast(Ray(c.origin, c.direction), own, 100.0f), c.hits);
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * c.distance);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

TEST_F(PhysicsTest, MeshHitsReportTheTriangleAndItsTextureCoordinate) {
    auto* m = Add<MeshCollider>("Mesh", {10, 0, 0});
    m->SetSharedMesh(Quad());
    RaycastHit hit;
    // Relative to the mesh at x = 10 the ray lands at (0.5, -0.5), below the diagonal and so in
    // triangle 1. Its texture coordinate is ((0.5 + 1) / 2, (-0.5 + 1) / 2) = (0.75, 0.25). The
    // second ray mirrors this into triangle 0.
    ASSERT_TRUE(Physics::Raycast(Vector3(10.5f, -0.5f, -2), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.triangleIndex, 1);
    EXPECT_EQ(hit.textureCoord, Vector2(0.75f, 0.25f));
    ASSERT_TRUE(Physics::Raycast(Vector3(9.5f, 0.5f, -2), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_EQ(hit.textureCoord, Vector2(0.25f, 0.75f));
}

TEST_F(PhysicsTest, BadSetupsAreReportedAndHoldNothing) {
    auto bad = std::make_shared<Mesh>("Bad");
    bad->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 7 points past the three vertices. Such a mesh has to be refused with an error and
    // leave the collider out of the world.
    bad->triangles = {0, 1, 7};
    auto* m = Add<MeshCollider>("BadMesh", {0, 0, 0});
    m->SetSharedMesh(bad);
    EXPECT_FALSE(m->IsInWorld());
    EXPECT_TRUE(log.Contains(LogType::Error, "out of range"));

    // A joint on an object without a Rigidbody has nothing to hold; the warning is looked for
    // after one frame.
    Add<FixedJoint>("Loose", {0, 0, 0});
    RunFrames(1);
    EXPECT_TRUE(log.Contains(LogType::Warning, "needs a Rigidbody"));
}

// A log listener is user code that runs while a sync reports a bad setup; what it does to the
// colliders, bodies and joints must wait until the sync has walked them.
struct ListenerCase {
    // Becomes the suffix of the generated test name, so it must be unique and a valid test name
    // without spaces.
    const char* name;
    // May destroy what it is handed. The listener therefore calls it once, and the test does not
    // touch these three objects afterwards.
    std::function<void(Collider& bad, Collider& later, FixedJoint& joint)> act;
};

class ListenerDuringSync : public PhysicsTest, public ::testing::WithParamInterface<ListenerCase> {};

TEST_P(ListenerDuringSync, ChangesTheListsAfterTheWalkWithoutACrash) {
    auto mesh = std::make_shared<Mesh>("Bad");
    mesh->vertices = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh->triangles = {0, 1, 7};
    auto* bad = Add<MeshCollider>("BadMesh", {0, 0, 0});
    bad->SetSharedMesh(mesh);
    auto* joint = Add<FixedJoint>("Loose", {5, 0, 0});
    // Made after the bad mesh, as is Last. Last is not handed to the actions, so its presence at
    // the end shows that the walk got past the change.
    Collider* later = Box("Later", {10, 0, 0}, Vector3::one());
    Box("Last", {20, 0, 0}, Vector3::one());
    // The first report is made before the listener exists, so setting the bad mesh is known to log
    // before the test relies on a second report.
    RunFrames(1);
    ASSERT_TRUE(log.Contains(LogType::Error, "out of range"));

    bool acted = false;
    // The lambda captures locals by reference, so it is registered with this as owner and removed
    // by that owner before the test returns.
    Debug::logMessageReceived().Add(
        [&](const LogEntry& entry) {
            // The flag is set before acting, which blocks both nested and repeated calls. A second
            // call could use references to objects the first one destroyed. The text check ignores
            // other messages, such as the joint warning.
            if (acted || entry.message.find("out of range") == std::string::npos) return;
            acted = true;
            GetParam().act(*bad, *later, *joint);
        },
        this);
    // Every collider is walked again, the bad mesh reporting once more.
    bad->SetSharedMesh(mesh);
    RunFrames(2);
    Debug::logMessageReceived().RemoveOwner(this);
    EXPECT_TRUE(acted);
    EXPECT_TRUE(Physics::CheckSphere(Vector3(20, 0, 0), 0.1f)) << "the last one is still there";
}

// The cases remove an element further on, the element being reported, and an entry of another
// list, and the last one makes the lists grow.
INSTANTIATE_TEST_SUITE_P(
    Physics, ListenerDuringSync,
    ::testing::Values(ListenerCase{"DestroysALaterCollider",
                                   [](Collider&, Collider& later, FixedJoint&) { DestroyImmediate(&later); }},
                      ListenerCase{"DestroysTheReportedCollider",
                                   [](Collider& bad, Collider&, FixedJoint&) { DestroyImmediate(&bad); }},
                      ListenerCase{"DestroysAJointsObject",
                                   [](Collider&, Collider&, FixedJoint& joint) {
                                       DestroyImmediate(&joint.sceneObject());
                                   }},
                      ListenerCase{"AddsColliders",
                                   [](Collider&, Collider&, FixedJoint&) {
                                       // The new boxes sit at x = 30 to 93, clear of the sphere
                                       // checked at x = 20, so they cannot stand in for Last.
                                       for (int i = 0; i < 64; ++i) {
                                           SceneObject* o = SceneObject::Create("Added");
                                           o->transform().SetPosition({30.0f + i, 0, 0});
                                           o->AddComponent<BoxCollider>();
                                       }
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, FiltersLeaveOutLayersTriggersDisabledAndInactiveColliders) {
    // Five unit boxes in a row along the ray, at z = 2, 4, 6, 8 and 10, each excluded by a
    // different rule or by none.
    BoxCollider* near = Box("Near", {0, 0, 2}, {1, 1, 1});
    BoxCollider* trigger = Box("Trigger", {0, 0, 4}, {1, 1, 1});
    trigger->SetIsTrigger(true);
    BoxCollider* layered = Box("Layered", {0, 0, 6}, {1, 1, 1});
    layered->sceneObject().SetLayer(8);
    BoxCollider* disabled = Box("Disabled", {0, 0, 8}, {1, 1, 1});
    disabled->SetEnabled(false);
    BoxCollider* inactive = Box("Inactive", {0, 0, 10}, {1, 1, 1});
    inactive->sceneObject().SetActive(false);
    const Ray ray({0, 0, 0}, {0, 0, 1});

    // Keeps the order of the hits, so the ElementsAre checks also demand nearest first.
    auto names = [](const std::vector<RaycastHit>& hits) {
        std::vector<std::string> out;
        for (const auto& h : hits)
            out.push_back(h.collider->name());
        return out;
    };
    EXPECT_THAT(names(Physics::RaycastAll(ray)), ElementsAre("Near", "Trigger", "Layered"));
    // The layer mask has one bit per layer, so 1 << 8 lets through layer 8 alone.
    EXPECT_THAT(names(Physics::RaycastAll(ray, 100, 1 << 8)), ElementsAre("Layered"));
    EXPECT_THAT(names(Physics::RaycastAll(ray, 100, Physics::AllLayers, QueryTriggerInteraction::Ignore)),
                ElementsAre("Near", "Layered"));
    // Changes the default for queries that name no trigger interaction; an explicit Collide still
    // finds the trigger. The setting stays off for the rest of this test.
    Physics::SetQueriesHitTriggers(false);
    EXPECT_THAT(names(Physics::RaycastAll(ray)), ElementsAre("Near", "Layered"));
    EXPECT_THAT(names(Physics::RaycastAll(ray, 100, Physics::AllLayers, QueryTriggerInteraction::Collide)),
                ElementsAre("Near", "Trigger", "Layered"));
    // Layered begins at z = 5.5, beyond the limit of 5. The trigger begins at 3.5, within reach,
    // but the default now leaves it out.
    EXPECT_THAT(names(Physics::RaycastAll(ray, 5.0f)), ElementsAre("Near"));

    disabled->SetEnabled(true);
    inactive->sceneObject().SetActive(true);
    // Near, Layered, Disabled and Inactive make four; the trigger is still left out by the default
    // set above.
    EXPECT_EQ(Physics::RaycastAll(ray).size(), 4u);
    // Moved off the ray with no frame run, so the next query has to pick up the new position by
    // itself.
    near->transform().SetPosition(Vector3(0, 5, 2));
    EXPECT_THAT(names(Physics::RaycastAll(ray)), ElementsAre("Layered", "Disabled", "Inactive"));
}

TEST_F(PhysicsTest, OverlapsAndSphereCasts) {
    BoxCollider* box = Box("Box", {0, 0, 0}, {2, 2, 2});
    auto* sphere = Add<SphereCollider>("Sphere", {5, 0, 0});
    auto* trigger = Box("Trigger", {0, 5, 0}, {1, 1, 1});
    trigger->SetIsTrigger(true);

    // The sphere reaches back to x = 0.9, just inside the box face at x = 1.
    EXPECT_THAT(Physics::OverlapSphere({2, 0, 0}, 1.1f), ElementsAre(box));
    EXPECT_THAT(Physics::OverlapSphere({3, 0, 0}, 2.1f), ElementsAre(box, sphere));
    EXPECT_TRUE(Physics::OverlapSphere({2.5f, 0, 0}, 0.5f).empty());
    // The extents are halves: 0.6 about y = 4 reaches up to 4.6 and so touches the trigger, which
    // starts at 4.5. Read as full sizes they would stop at 4.3 and miss it.
    EXPECT_THAT(Physics::OverlapBox({0, 4, 0}, {0.6f, 0.6f, 0.6f}), ElementsAre(trigger));
    EXPECT_TRUE(Physics::OverlapBox({0, 4, 0}, {0.6f, 0.6f, 0.6f}, Quaternion::identity(), Physics::AllLayers,
                                    QueryTriggerInteraction::Ignore)
                    .empty());
    // The two points are the centres of the capsule's ends, so it runs up through both the box and
    // the trigger.
    EXPECT_THAT(Physics::OverlapCapsule({0, -3, 0}, {0, 6, 0}, 0.2f), ElementsAre(box, trigger));
    EXPECT_TRUE(Physics::CheckSphere({5, 0.9f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({5, 2, 0}, 0.5f));

    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(-5, 0, 0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, box);
    // The distance is how far the sphere's centre travels before its surface touches: 5 - 1 - 0.5
    // = 3.5. The tolerance is wider than the one used for rays.
    EXPECT_NEAR(hit.distance, 3.5f, 0.02f);
    // The ray alone passes above the box; the swept sphere does not.
    EXPECT_FALSE(Physics::Raycast(Vector3(-5, 1.3f, 0), Vector3(1, 0, 0)));
    // At y = 1.3 the underside of the sphere is at 0.8, below the box top at 1.
    ASSERT_TRUE(Physics::SphereCast(Vector3(-5, 1.3f, 0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_EQ(hit.collider, box);
    const auto all = Physics::SphereCastAll(Ray({-5, 0, 0}, {1, 0, 0}), 0.5f, 20.0f);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].collider, sphere);
}

TEST_F(PhysicsTest, CollidersDestroyedAmongOthersLeaveTheRestFound) {
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < 6; ++i)
        boxes.push_back(Box("Box" + std::to_string(i), {3.0f * static_cast<float>(i), 0, 0}, {1, 1, 1}));
    SceneObject* bodyObject = SceneObject::Create("Body");
    bodyObject->transform().SetPosition({0, 3, 0});
    bodyObject->AddComponent<BoxCollider>();
    auto* body = bodyObject->AddComponent<Rigidbody>();
    // Kinematic, so gravity does not pull it from y = 3 during the frame below.
    body->SetIsKinematic(true);
    Engine::Instance().RunFrame(0.02f);

    // Taken from the middle of the row, so the entries after each gap have to stay matched to
    // their own colliders.
    for (int i : {1, 3, 4})
        DestroyImmediate(&boxes[static_cast<std::size_t>(i)]->sceneObject());
    // A body losing its collider and then itself in the same frame.
    DestroyImmediate(bodyObject->GetComponent<BoxCollider>());
    DestroyImmediate(body);
    BoxCollider* late = Box("Late", {6, 3, 0}, {1, 1, 1});
    // The box covers x from -1.5 to 16.5 and y from -1.5 to 4.5, which includes every place a
    // collider was destroyed. A leftover would appear in the result, and the expected order is
    // that of creation.
    EXPECT_THAT(Physics::OverlapBox({7.5f, 1.5f, 0}, {9, 3, 1}),
                ElementsAre(boxes[0], boxes[2], boxes[5], late));
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast(Ray({3, 0, -5}, {0, 0, 1}), hit));
    ASSERT_TRUE(Physics::Raycast(Ray({6, 0, -5}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, boxes[2]);

    // A step runs between the two rounds of removal, so the second one meets a world that has
    // already absorbed the first.
    Engine::Instance().RunFrame(0.02f);
    DestroyImmediate(&boxes[0]->sceneObject());
    EXPECT_THAT(Physics::OverlapBox({7.5f, 1.5f, 0}, {9, 3, 1}), ElementsAre(boxes[2], boxes[5], late));
}

TEST_F(PhysicsTest, ATransformMovedThenDestroyedBeforeTheSyncIsForgotten) {
    BoxCollider* kept = Box("Kept", {0, 0, 0}, {1, 1, 1});
    SceneObject* plain = SceneObject::Create("Plain");
    RunFrames(1);
    // Moved and then destroyed with no frame between, so any note of the move must not be followed
    // to the dead transform. The move of Kept, made in the same gap, must still be applied.
    plain->transform().SetPosition(Vector3(1, 1, 0));
    kept->transform().SetPosition(Vector3(0, -3, 0));
    DestroyImmediate(plain);
    RunFrames(2);
    EXPECT_THAT(Physics::OverlapSphere({0, -3, 0}, 0.1f), ElementsAre(kept));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 0}, 0.1f).empty());
}

// Many colliders made at once, then thinned out: the trees rebuilt for their number find the same.
TEST_F(PhysicsTest, AGridOfCollidersMadeAtOnceIsFoundAsItIsThinnedOut) {
    std::vector<BoxCollider*> boxes;
    // Twenty columns by twenty rows, 2 apart with gaps of 1. Box 43, for example, is in column 3
    // and row 2, at (6, 4, 0).
    for (int i = 0; i < 400; ++i)
        boxes.push_back(Box("Box" + std::to_string(i),
                            {2.0f * static_cast<float>(i % 20), 2.0f * static_cast<float>(i / 20), 0},
                            {1, 1, 1}));
    RunFrames(4);
    // Removes the even numbers, which empties every second column and leaves 200 boxes. Their
    // pointers stay in the vector, so only odd entries may be used from here on.
    for (std::size_t i = 0; i < boxes.size(); i += 2)
        DestroyImmediate(&boxes[i]->sceneObject());
    RunFrames(4);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const Vector3 centre(2.0f * static_cast<float>(i % 20), 2.0f * static_cast<float>(i / 20), 0);
        RaycastHit hit;
        const bool found = Physics::Raycast(Ray(centre + Vector3(0, 0, -5), {0, 0, 1}), hit);
        ASSERT_EQ(found, i % 2 == 1) << i;
        if (found) {
            EXPECT_EQ(hit.collider, boxes[i]) << i;
        }
    }
}

// A collider destroyed while it touches another ends the pair without an exit, and a later one
// entering the same place is new.
TEST_F(PhysicsTest, AColliderDestroyedInATriggerLeavesWithoutAnExit) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneProbe = zone->sceneObject().AddComponent<ContactProbe>();
    // Makes a small sphere in the middle of the zone. Its body is kinematic, so it stays there
    // instead of falling out and causing an exit.
    auto makeVisitor = [](const std::string& name) {
        auto* visitor = Add<SphereCollider>(name, {0, 0, 0});
        visitor->SetRadius(0.25f);
        visitor->sceneObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
        return visitor;
    };
    SphereCollider* first = makeVisitor("First");
    // The first frame gives the enter and the second the stay.
    RunFrames(2);
    DestroyImmediate(&first->sceneObject());
    // Two frames in which an exit or further stay for the destroyed visitor would show up in the
    // events.
    RunFrames(2);
    makeVisitor("Second");
    RunFrames(1);
    EXPECT_THAT(zoneProbe->events,
                ElementsAre("TriggerEnter:First", "TriggerStay:First", "TriggerEnter:Second"));
}

TEST_F(PhysicsTest, CollidersReportBoundsClosestPointsAndBodies) {
    BoxCollider* box = Box("Box", {1, 2, 3}, {2, 4, 6});
    EXPECT_EQ(box->bounds(), Bounds(Vector3(1, 2, 3), Vector3(2, 4, 6)));
    // The box spans x from 0 to 2, so the point at x = 10 is pulled to x = 2. A point inside comes
    // back unchanged.
    EXPECT_EQ(box->ClosestPoint({10, 2, 3}), Vector3(2, 2, 3));
    EXPECT_EQ(box->ClosestPoint({1, 2, 3}), Vector3(1, 2, 3));
    // Doubling the x scale turns the width of 2 into 4, and the bounds must show it without a
    // frame.
    box->transform().SetLocalScale(Vector3(2, 1, 1));
    EXPECT_EQ(box->bounds().size(), Vector3(4, 4, 6));
    EXPECT_EQ(box->attachedRigidbody(), nullptr);

    SceneObject* parent = SceneObject::Create("Parent");
    auto* body = parent->AddComponent<Rigidbody>();
    BoxCollider* child = Box("Child", {0, 0, 0}, {1, 1, 1});
    child->transform().SetParent(&parent->transform());
    EXPECT_EQ(child->attachedRigidbody(), body);
    RaycastHit hit;
    // The child's front face at z = -0.5 comes before that of Box at z = 0. The hit names the
    // parent's body but the child's own transform.
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.rigidbody(), body);
    EXPECT_EQ(hit.transform(), &child->transform());
    // A disabled collider reports bounds of zero size.
    child->SetEnabled(false);
    EXPECT_EQ(child->bounds().size(), Vector3::zero());
}

TEST_F(PhysicsTest, TriggerEnterStayExitFollowTheFrames) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    auto* zoneProbe = zone->sceneObject().AddComponent<ContactProbe>();
    auto* mover = Add<SphereCollider>("Mover", {-5, 0, 0});
    mover->SetRadius(0.25f);
    mover->sceneObject().AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* moverProbe = mover->sceneObject().AddComponent<ContactProbe>();

    // The mover is still outside the zone here, so the enter that follows comes from its move and
    // not from where it was created.
    RunFrames(1);
    mover->transform().SetPosition(Vector3(0, 0, 0));
    // Two frames inside give one enter and one stay. Of the two frames outside, only one may
    // report the exit.
    RunFrames(2);
    mover->transform().SetPosition(Vector3(5, 0, 0));
    RunFrames(2);
    EXPECT_THAT(zoneProbe->events,
                ElementsAre("TriggerEnter:Mover", "TriggerStay:Mover", "TriggerExit:Mover"));
    EXPECT_THAT(moverProbe->events, ElementsAre("TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"));
}

// The probe sits on the parent, which has the body but no collider. Contacts of the child collider
// must be delivered to the object that owns the body.
TEST_F(PhysicsTest, ChildColliderContactsReachTheBodyObject) {
    BoxCollider* zone = Box("Zone", {0, 0, 0}, {2, 2, 2});
    zone->SetIsTrigger(true);
    SceneObject* parent = SceneObject::Create("Parent");
    parent->transform().SetPosition(Vector3(0, 0, 0));
    parent->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* parentProbe = parent->AddComponent<ContactProbe>();
    BoxCollider* child = Box("Child", {0, 0, 0}, {0.5f, 0.5f, 0.5f});
    child->transform().SetParent(&parent->transform());
    RunFrames(1);
    EXPECT_THAT(parentProbe->events, ElementsAre("TriggerEnter:Zone"));
}

// Starts the crate with its underside 2.5 above the floor, so when at rest its centre is at y =
// 0.5. A test that destroys one of these objects must not use its pointer afterwards.
class PhysicsFallTest : public PhysicsTest {
protected:
    // A floor whose top is at y = 0 and a unit box above it.
    void SetUp() override {
        // The base set-up comes first, before the scene objects are created.
        PhysicsTest::SetUp();
        floor = Box("Floor", {0, -0.5f, 0}, {20, 1, 20});
        crate = Box("Crate", {0, 3, 0}, {1, 1, 1});
        body = crate->sceneObject().AddComponent<Rigidbody>();
    }
    BoxCollider* floor = nullptr;
    BoxCollider* crate = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(PhysicsFallTest, BodyFallsAndComesToRestOnTheFloor) {
    auto* probe = crate->sceneObject().AddComponent<ContactProbe>();
    RunFrames(150);
    EXPECT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    // ContactProbe does not record collision stays, so a resting contact adds nothing more. Any
    // settling bounce that broke contact would add an exit here.
    EXPECT_THAT(probe->events, ElementsAre("CollisionEnter:Floor"));
    // The normal points from the other collider towards the one being told, here from the floor up
    // to the crate.
    EXPECT_EQ(probe->firstNormal, Vector3(0, 1, 0));
}

TEST_F(PhysicsFallTest, ABouncyMaterialThrowsTheBodyBackUp) {
    auto bouncy = std::make_shared<PhysicsMaterial>();
    bouncy->bounciness = 1.0f;
    floor->SetSharedMaterial(bouncy);
    crate->SetSharedMaterial(bouncy);
    bool landed = false;
    float peak = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames(1);
        const float y = crate->transform().position().y;
        // The peak is tracked only after the crate has come near its resting height of 0.5.
        // Otherwise the starting height of 3 would count as a bounce.
        if (y < 0.7f) landed = true;
        if (landed) peak = std::max(peak, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(peak, 1.5f);
}

TEST_F(PhysicsFallTest, AMaterialWithoutFrictionLetsABodySlideOn) {
    // Placed at resting height and 6 away from the slider on z, so the two slide side by side
    // without falling or meeting.
    crate->transform().SetPosition({0, 0.5f, -3});
    BoxCollider* slider = Box("Slider", {0, 0.5f, 3}, {1, 1, 1});
    auto* sliderBody = slider->sceneObject().AddComponent<Rigidbody>();
    auto slippery = std::make_shared<PhysicsMaterial>();
    slippery->friction = 0.0f;
    slider->SetSharedMaterial(slippery);
    RunFrames(1);
    body->SetVelocity({3, 0, 0});
    sliderBody->SetVelocity({3, 0, 0});
    // A frame lasts 0.02 s, so this is 1.2 s and an unslowed body would cover 3.6. The limit of
    // 2.5 leaves room for some slowing.
    RunFrames(60);
    EXPECT_LT(crate->transform().position().x, 1.5f) << "the crate keeps the default friction";
    EXPECT_GT(slider->transform().position().x, 2.5f);
}

TEST_F(PhysicsFallTest, IgnoredPairsLetTheBodyFallThrough) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"pair", [this] { Physics::IgnoreCollision(crate, floor); }},
        {"layers",
         [this] {
             crate->sceneObject().SetLayer(9);
             Physics::IgnoreLayerCollision(9, 0);
         }},
    };
    for (const auto& [name, ignore] : ways) {
        SCOPED_TRACE(name);
        // The round before left the crate far below the floor and still falling, so both position
        // and velocity are put back.
        crate->transform().SetPosition(Vector3(0, 3, 0));
        body->SetVelocity(Vector3::zero());
        ignore();
        RunFrames(100);
        EXPECT_LT(crate->transform().position().y, -2.0f);
        // Both kinds of ignoring are undone whichever was used. If the first stayed on, the second
        // would pass without doing anything.
        Physics::IgnoreCollision(crate, floor, false);
        Physics::IgnoreLayerCollision(9, 0, false);
        crate->sceneObject().SetLayer(0);
        EXPECT_FALSE(Physics::GetIgnoreCollision(crate, floor));
        // Asked with the layers the other way round from how they were set, as the pair has no
        // order.
        EXPECT_FALSE(Physics::GetIgnoreLayerCollision(0, 9));
    }
}

TEST_F(PhysicsFallTest, ForcesGravityAndConstraints) {
    body->SetUseGravity(false);
    RunFrames(10);
    EXPECT_NEAR(crate->transform().position().y, 3.0f, 1e-5f);
    // VelocityChange adds to the velocity without regard to mass, so the crate moves at 1 per
    // second and covers 1.0 in 50 frames of 0.02 s.
    body->AddForce(Vector3(1, 0, 0), ForceMode::VelocityChange);
    RunFrames(50);
    EXPECT_NEAR(crate->transform().position().x, 1.0f, 0.03f);
    body->SetConstraints(RigidbodyConstraints::FreezePositionX);
    // Only x is frozen: x has to stay at 1 while z advances by about 2 * 0.2 = 0.4.
    body->SetVelocity(Vector3(2, 0, 2));
    RunFrames(10);
    EXPECT_NEAR(crate->transform().position().x, 1.0f, 0.03f);
    EXPECT_GT(crate->transform().position().z, 0.3f);
    body->SetIsKinematic(true);
    // Without gravity or contacts in the way, a kinematic body is at the requested position after
    // a single step.
    body->MovePosition(Vector3(4, 4, 4));
    RunFrames(1);
    EXPECT_EQ(crate->transform().position(), Vector3(4, 4, 4));
}

// Settings changed after a force in the same step rebuild the body; the force still acts.
TEST_F(PhysicsFallTest, AForceSurvivesASettingsChangeInTheSameStep) {
    body->SetUseGravity(false);
    RunFrames(2);
    body->AddForce(Vector3(10, 0, 0), ForceMode::Force);
    body->SetMass(2.0f);
    // Read after the force and mass are set but before the step, so the difference is what that
    // one step adds.
    const float before = body->velocity().x;
    RunFrames(1);
    EXPECT_GT(body->velocity().x - before, 0.0f);
    // The new mass counts although it was set after the force: 10 / 2 = 5 per second squared,
    // times one fixed step.
    EXPECT_NEAR(body->velocity().x - before, 10.0f / 2.0f * Time::fixedDeltaTime(), 1e-3f);
}

TEST_F(PhysicsFallTest, JointBreaksOnceUnderTooMuchForce) {
    auto* probe = crate->sceneObject().AddComponent<ContactProbe>();
    // With no other body connected, the joint holds the crate to its place in the world, which is
    // why it stays at y = 3.
    auto* joint = crate->sceneObject().AddComponent<FixedJoint>();
    joint->SetBreakForce(100.0f);
    RunFrames(20);
    EXPECT_NEAR(crate->transform().position().y, 3.0f, 0.05f);
    EXPECT_TRUE(probe->breaks.empty());

    // Its own weight (about 9.8) is more than this joint can hold.
    joint->SetBreakForce(5.0f);
    RunFrames(1);
    // The callback receives the joint's break force of 5, not the load of about 9.8 that broke it.
    EXPECT_THAT(probe->breaks, ElementsAre(5.0f));
    // Breaking removes the component, so the joint pointer must not be used after this frame.
    EXPECT_EQ(crate->sceneObject().GetComponent<FixedJoint>(), nullptr);
    RunFrames(30);
    EXPECT_THAT(probe->breaks, ElementsAre(5.0f));
    EXPECT_LT(crate->transform().position().y, 2.5f);
}

TEST_F(PhysicsFallTest, ControllerSlidesAlongWallsAndStandsOnTheFloor) {
    Box("Wall", {3, 1, 0}, {1, 2, 4});
    auto* controller = Add<CharacterController>("Walker", {0, 1.2f, 0});
    controller->SetRadius(0.5f);
    controller->SetHeight(2.0f);
    // Just one frame, so the fixture's crate, whose underside starts at 2.5, has barely begun to
    // fall towards the walker's head at 2.2.
    RunFrames(1);

    // The walker's feet start at 0.2, so of the 1 asked for it gets only about 0.2, stopping a
    // skin width above the floor.
    const int down = controller->Move(Vector3(0, -1, 0));
    EXPECT_TRUE(down & CollisionFlags::Below);
    EXPECT_TRUE(controller->isGrounded());
    EXPECT_NEAR(controller->transform().position().y, 1.0f + controller->skinWidth(), 0.03f);

    // The wall's near face is at x = 2.5, so the centre stops a radius and a skin width short of
    // it. The z part of the move is not lost: the walker slides the full 1 along the wall.
    const int sideways = controller->Move(Vector3(5, 0, 1));
    EXPECT_TRUE(sideways & CollisionFlags::Sides);
    const Vector3 p = controller->transform().position();
    EXPECT_NEAR(p.x, 2.5f - 0.5f - controller->skinWidth(), 0.03f);
    EXPECT_NEAR(p.z, 1.0f, 0.05f);

    const int free = controller->Move(Vector3(-1, 0, 0));
    EXPECT_EQ(free, CollisionFlags::None);
    // Grounding reflects the latest Move. This one was purely horizontal and touched nothing
    // below, so the earlier landing no longer counts.
    EXPECT_FALSE(controller->isGrounded());
}

TEST_F(PhysicsTest, CollidersFollowTheirParentAfterTheFirstStep) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& parent)> change;
        Vector3 newPlace; // of the children that sat at (2, 0, 0)
        bool found;
    };
    // Each change is made to the parent alone. Turning by 90 degrees about z takes (2, 0, 0) to
    // (0, 2, 0).
    const std::vector<Case> cases = {
        {"moved",
         [](SceneObject& p) {
             p.transform().SetPosition({10, 0, 0});
         },
         {12, 0, 0},
         true},
        {"turned",
         [](SceneObject& p) { p.transform().SetRotation(Quaternion::Euler(0, 0, 90)); },
         {0, 2, 0},
         true},
        {"deactivated", [](SceneObject& p) { p.SetActive(false); }, {2, 0, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        SceneObject* parent = SceneObject::Create("Parent");
        BoxCollider* still = Box("Still", {2, 0, -1}, {1, 1, 1});
        still->transform().SetParent(&parent->transform());
        auto* carried = Add<SphereCollider>("Carried", {2, 0, 1});
        carried->SetRadius(0.5f);
        auto* body = carried->sceneObject().AddComponent<Rigidbody>();
        body->SetIsKinematic(true);
        carried->transform().SetParent(&parent->transform());
        // Puts both children into the world at their old places, so the queries below succeed only
        // if a later change to the parent reaches them.
        RunFrames(2);

        c.change(*parent);
        const Vector3 place = c.newPlace;
        // Asked before the next frame. The two children are 2 apart on z, so a sphere of 0.1 can
        // find only Still.
        EXPECT_EQ(Physics::OverlapSphere(place + Vector3(0, 0, -1), 0.1f).size(), c.found ? 1u : 0u);
        RaycastHit hit;
        EXPECT_EQ(Physics::Raycast(Ray(place + Vector3(0, 0, -5), {0, 0, 1}), hit), c.found);
        if (c.found) {
            EXPECT_EQ(hit.collider, still);
            // From z = -5 to the front face of Still at -1.5 is 3.5; Carried lies behind it on the
            // same line.
            EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
            EXPECT_EQ(carried->bounds().center, place + Vector3(0, 0, 1));
        }
        RunFrames(1);
        if (c.found) {
            // The step must not write the body's old position back over the one inherited from the
            // parent, so transform and body are both compared.
            EXPECT_EQ(carried->transform().position(), place + Vector3(0, 0, 1));
            EXPECT_EQ(body->position(), place + Vector3(0, 0, 1));
        }
    }
}

TEST_F(PhysicsFallTest, AFloorDestroyedUnderABodyEndsTheContactWithoutAnExit) {
    auto* counter = crate->sceneObject().AddComponent<CollisionCounter>();
    RunFrames(150);
    ASSERT_EQ(counter->enters, 1);
    DestroyImmediate(&floor->sceneObject());
    // A sleeping body would not notice that its support is gone, so it is woken by hand.
    body->WakeUp();
    RunFrames(30);
    EXPECT_EQ(counter->enters, 1);
    // Destroying the floor ends the contact silently, whereas moving it away, as a later test
    // does, gives an exit.
    EXPECT_EQ(counter->exits, 0);
    EXPECT_LT(crate->transform().position().y, 0.0f);
}

TEST_F(PhysicsFallTest, ASleepingBodyWakesWhenAScriptSetsItsVelocity) {
    // Five seconds, enough to fall, settle and go to sleep.
    RunFrames(250);
    ASSERT_TRUE(body->IsSleeping());
    const float restingY = crate->transform().position().y;
    body->SetVelocity({0, 5, 0});
    // Setting the velocity wakes the body at once, before a frame has run.
    EXPECT_FALSE(body->IsSleeping());
    RunFrames(5);
    // Five frames are 0.1 s, so the rise is about 0.5 less some 0.05 lost to gravity, comfortably
    // above 0.3.
    EXPECT_GT(crate->transform().position().y, restingY + 0.3f);
}

TEST_F(PhysicsFallTest, AStaticColliderMovedByAScriptIsFoundAndLandedOnAtItsNewPlace) {
    auto* counter = crate->sceneObject().AddComponent<CollisionCounter>();
    auto* mover = floor->sceneObject().AddComponent<Mover>();
    mover->moveAtFrame = 150;
    mover->target = Vector3(0, -5.5f, 0);
    // Stops just short of the mover's frame, to confirm that the crate rests on the floor while it
    // is still in its first place. The two frames after that take in the move.
    RunFrames(149);
    ASSERT_NEAR(crate->transform().position().y, 0.5f, 0.03f);
    RunFrames(2);
    RaycastHit hit;
    // Cast at x = 3 to pass beside the crate. The floor's top is now at -5.5 + 0.5 = -5, which is
    // 10 below the start.
    ASSERT_TRUE(Physics::Raycast(Ray({3, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider, floor);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_EQ(floor->bounds().center, Vector3(0, -5.5f, 0));

    // The crate, left resting on nothing, falls to the floor's new place.
    body->WakeUp();
    RunFrames(150);
    EXPECT_NEAR(crate->transform().position().y, -4.5f, 0.03f);
    // One enter for each landing, and one exit because the floor was moved away rather than
    // destroyed.
    EXPECT_EQ(counter->enters, 2);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_GT(counter->stays, 100);
}

} // namespace
