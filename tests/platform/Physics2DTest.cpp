/*
 * Drives the 2D physics through scene objects and checks its queries, its contact callbacks and
 * the motion of its bodies. Many tests change a transform, layer or collider and query at once,
 * without a frame between, since queries must see the present scene; callbacks and body motion
 * need RunFrames. Shapes and distances are chosen so that the expected values can be worked out by
 * hand. Tables of cases rebuild the scene after Engine::Reset, except where the steps are meant to
 * build on one another.
 */
#include "platform/Physics2D.h"

#include "platform/Collision2D.h"
#include "platform/Engine.h"
#include "platform/Mathf.h"
#include "platform/PhysicsMaterial.h"
#include "platform/Random.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "tests/platform/MathPrinters.h"
#include "tests/support/EngineTest.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Ostra;
using ::testing::ElementsAre;

// Writes the 2D contact callbacks it hears as "Kind:other".
class ContactProbe2D : public ScriptBehaviour {
public:
    std::vector<std::string> events;
    // Copies of the enter events, so that contacts and colliders can be examined after the
    // callback has returned.
    std::vector<Collision2D> collisions;
    void OnTriggerEnter2D(Collider2D& other) override { events.push_back("TriggerEnter:" + other.name()); }
    void OnTriggerStay2D(Collider2D& other) override { events.push_back("TriggerStay:" + other.name()); }
    void OnTriggerExit2D(Collider2D& other) override { events.push_back("TriggerExit:" + other.name()); }
    void OnCollisionEnter2D(const Collision2D& c) override {
        events.push_back("CollisionEnter:" + c.collider->name());
        collisions.push_back(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        events.push_back("CollisionExit:" + c.collider->name());
    }
};

// Counts the 2D collision callbacks it hears, with the contact points of the last one.
class CollisionCounter2D : public ScriptBehaviour {
public:
    int enters = 0;
    int stays = 0;
    int exits = 0;
    // Overwritten by enter, stay and exit alike, so after an exit it tells how many points the
    // exit carried.
    std::size_t lastContacts = 0;
    void OnCollisionEnter2D(const Collision2D& c) override {
        ++enters;
        lastContacts = c.contacts.size();
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        ++stays;
        lastContacts = c.contacts.size();
    }
    void OnCollisionExit2D(const Collision2D& c) override {
        ++exits;
        lastContacts = c.contacts.size();
    }
};

// Moves its object to `target` in the first fixed step after `moveAtFrame`.
class Mover : public ScriptBehaviour {
public:
    int moveAtFrame = 0;
    Vector3 target;
    // The comparison with the target stops the writes once the object is there, so the collider is
    // moved once and then left at rest.
    void FixedUpdate() override {
        if (Time::frameCount() >= moveAtFrame && transform().position() != target)
            transform().SetPosition(target);
    }
};

class Physics2DTest : public KelTest::EngineTest {
protected:
    // Adds no Rigidbody2D, so the collider is static until the caller gives its object a body.
    static BoxCollider2D* Box(const std::string& name, Vector2 position, Vector2 size) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(Vector3(position));
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        return c;
    }
    static CircleCollider2D* Circle(const std::string& name, Vector2 position, float radius) {
        SceneObject* o = SceneObject::Create(name);
        o->transform().SetPosition(Vector3(position));
        auto* c = o->AddComponent<CircleCollider2D>();
        c->SetRadius(radius);
        return c;
    }
    static PolygonCollider2D* Polygon(const std::string& name, std::vector<std::vector<Vector2>> paths) {
        auto* c = SceneObject::Create(name)->AddComponent<PolygonCollider2D>();
        // The count has to be set first, because SetPath refuses an index outside the present
        // paths.
        c->SetPathCount(static_cast<int>(paths.size()));
        for (int i = 0; i < static_cast<int>(paths.size()); ++i)
            c->SetPath(i, paths[static_cast<std::size_t>(i)]);
        return c;
    }
    // A 4x4 square around the origin with a 2x2 hole in the middle.
    static PolygonCollider2D* Ring() {
        // Both paths wind the same way. The inner one is a hole because it lies within the outer
        // one, not because of its direction.
        return Polygon("Ring", {{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}}, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}}});
    }
    // A U opening upwards: 3 wide, 3 high, the notch 1 wide from y = 1 up.
    static PolygonCollider2D* Cup() {
        return Polygon("Cup", {{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}});
    }
};

// One query against one collider. For a point query or a miss, distance and normal are not looked
// at.
struct QueryCase {
    const char* name;
    // A function rather than a collider, because the scene is reset before the case builds its
    // own.
    std::function<Collider2D*()> build;
    Vector2 origin;
    Vector2 direction; // zero: a point query
    bool hits;
    float distance;
    Vector2 normal;
};

TEST_F(Physics2DTest, PointAndRayQueriesAnswerEachColliderKindExactly) {
    auto box = [] { return Box("Box", {0, 0}, {2, 1}); };
    auto circle = [] { return Circle("Circle", {0, 0}, 1.0f); };
    // The distances follow from the outlines: a ray from x = -5 meets the box's left side at -1
    // after 4, and one from x = 1.2 in the cup's notch meets the far arm at 2 after 0.8. A ray
    // that starts inside a solid part reports distance 0 and a normal against its own direction.
    const std::vector<QueryCase> cases = {
        {"box point inside", box, {0.9f, 0.4f}, {}, true, 0, {}},
        {"box point outside", box, {1.1f, 0}, {}, false, 0, {}},
        {"box ray from the left", box, {-5, 0}, {1, 0}, true, 4, {-1, 0}},
        {"box ray passing above", box, {-5, 0.6f}, {1, 0}, false, 0, {}},
        {"box ray starting inside", box, {0.5f, 0}, {0, 1}, true, 0, {0, -1}},
        {"circle point on the rim", circle, {0, 1}, {}, true, 0, {}},
        {"circle ray from below", circle, {0, -3}, {0, 1}, true, 2, {0, -1}},
        {"circle ray diagonal miss", circle, {-3, -3}, {1, 0}, false, 0, {}},
        {"ring point in the hole", Ring, {0, 0}, {}, false, 0, {}},
        {"ring point in the band", Ring, {1.5f, 0}, {}, true, 0, {}},
        {"ring ray from the hole hits the inner edge", Ring, {0, 0}, {1, 0}, true, 1, {-1, 0}},
        {"ring ray from outside", Ring, {-6, 0}, {1, 0}, true, 4, {-1, 0}},
        {"cup point in the notch", Cup, {1.5f, 2}, {}, false, 0, {}},
        {"cup point in an arm", Cup, {0.5f, 2.5f}, {}, true, 0, {}},
        {"cup ray down the notch hits the floor", Cup, {1.5f, 5}, {0, -1}, true, 4, {0, 1}},
        {"cup ray across the notch hits the far arm", Cup, {1.2f, 2}, {1, 0}, true, 0.8f, {-1, 0}},
    };
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears away the collider of the case before, which would overlap this one around the
        // origin.
        Engine::Reset();
        Collider2D* collider = c.build();
        const bool point = c.direction.sqrMagnitude() == 0.0f;
        if (point) {
            // Comparing before checking covers both outcomes: a miss must not return this
            // collider. The world's query and the collider's own test have to agree.
            EXPECT_EQ(Physics2D::OverlapPoint(c.origin) == collider, c.hits);
            EXPECT_EQ(collider->OverlapPoint(c.origin), c.hits);
            continue;
        }
        const RaycastHit2D hit = Physics2D::Raycast(c.origin, c.direction, 100.0f);
        ASSERT_EQ(static_cast<bool>(hit), c.hits);
        // A miss has no collider, point or normal to compare.
        if (!c.hits) continue;
        EXPECT_EQ(hit.collider, collider);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        // The fraction is measured against the length asked for, so a hit at 4 on a ray of 100
        // gives 0.04.
        EXPECT_NEAR(hit.fraction, c.distance / 100.0f, 1e-6f);
        EXPECT_EQ(hit.point, c.origin + c.direction.normalized() * c.distance);
        EXPECT_EQ(hit.normal, c.normal);
    }
}

TEST_F(Physics2DTest, ZeroLengthRayIsAPointTest) {
    Collider2D* box = Box("Box", {0, 0}, {1, 1});
    const RaycastHit2D inside = Physics2D::Raycast({0.2f, 0.2f}, Vector2::zero());
    EXPECT_EQ(inside.collider, box);
    EXPECT_EQ(inside.point, Vector2(0.2f, 0.2f));
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, Vector2::zero()));
    // A real direction with length 0 from outside the box finds nothing either.
    EXPECT_FALSE(Physics2D::Raycast({3, 0}, Vector2::right(), 0.0f));
}

TEST_F(Physics2DTest, RayStartingInsideIsSkippedWhenQueriesMayNotStartInColliders) {
    Box("Inner", {0, 0}, {1, 1});
    Collider2D* outer = Box("Outer", {5, 0}, {1, 1});
    // The origin lies in the inner box. With the setting off that box is passed over, and the ray
    // goes on to the outer one, whose left side is at 5 - 0.5 = 4.5.
    Physics2D::SetQueriesStartInColliders(false);
    const RaycastHit2D hit = Physics2D::Raycast({0, 0}, Vector2::right());
    EXPECT_EQ(hit.collider, outer);
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
}

TEST_F(Physics2DTest, FiltersLeaveOutLayersTriggersDisabledAndInactiveColliders) {
    // Five equal boxes on one spot, each of the later four differing from the first in one
    // property, so a missing name points to the filter that dropped it.
    BoxCollider2D* plain = Box("Plain", {0, 0}, {1, 1});
    BoxCollider2D* trigger = Box("Trigger", {0, 0}, {1, 1});
    trigger->SetIsTrigger(true);
    BoxCollider2D* layered = Box("Layered", {0, 0}, {1, 1});
    layered->sceneObject().SetLayer(8);
    BoxCollider2D* disabled = Box("Disabled", {0, 0}, {1, 1});
    disabled->SetEnabled(false);
    BoxCollider2D* inactive = Box("Inactive", {0, 0}, {1, 1});
    inactive->sceneObject().SetActive(false);

    // Without a filter object triggers are found by default, and the results come in order of
    // creation.
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), ElementsAre(plain, trigger, layered));
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}, 1 << 8), ElementsAre(layered));

    std::vector<Collider2D*> found;
    // A default ContactFilter2D leaves triggers out, unlike the plain query above, so two remain
    // of the three.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ContactFilter2D(), found), 2);
    EXPECT_THAT(found, ElementsAre(plain, layered));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, ContactFilter2D::NoFilter(), found), 3);
    ContactFilter2D onlyLayer8;
    onlyLayer8.SetLayerMask(LayerMask{1 << 8});
    // Letting triggers in does not bring back the trigger box, which is on layer 0 and fails the
    // mask. The list is replaced rather than added to: its front was the plain box before.
    onlyLayer8.useTriggers = true;
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, onlyLayer8, found), 1);
    EXPECT_EQ(found.front(), layered);

    // Room for one result while three match: the count returned is what was written, and the
    // earliest collider gets the place.
    std::array<Collider2D*, 1> slot{};
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.1f, ContactFilter2D::NoFilter(), std::span(slot)), 1);
    EXPECT_EQ(slot[0], plain);

    // The global setting governs the queries that take no ContactFilter2D.
    Physics2D::SetQueriesHitTriggers(false);
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), ElementsAre(plain, layered));
    EXPECT_THAT(Physics2D::RaycastAll({-5, 0}, Vector2::right()).size(), 2u);

    disabled->SetEnabled(true);
    inactive->sceneObject().SetActive(true);
    // The two boxes brought back join the plain and the layered one. The trigger is still left out
    // by the setting above.
    EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 4u);
    EXPECT_FALSE(disabled->bounds().size() == Vector3::zero());
}

TEST_F(Physics2DTest, QueriesSeeTransformsMovedSinceTheLastStep) {
    BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    // No frame runs between these changes and the queries, so the queries themselves must pick up
    // the new pose.
    box->transform().SetPosition(Vector3(10, 0, 0));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);
    // Four times as wide, the box now reaches from x = 8 to 12, which takes in 11.5.
    box->transform().SetLocalScale(Vector3(4, 1, 1));
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0}), box);
    // The quarter turn stands the long side upright: x from 9.5 to 10.5 and y from -2 to 2. So
    // 11.5 drops out and (10, 1.5) comes in.
    box->transform().SetRotation(Quaternion::Euler(0, 0, 90));
    EXPECT_EQ(Physics2D::OverlapPoint({11.5f, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 1.5f}), box);
    // The bounds enclose the turned box in world space, with no depth.
    EXPECT_EQ(box->bounds(), Bounds(Vector3(10, 0, 0), Vector3(1, 4, 0)));
}

// A polygon of a few points is tested from a copy of its outline: the copy must follow every
// change of the paths, and answer as the collider's own test does, edges included.
TEST_F(Physics2DTest, PointQueriesFollowAPolygonWhoseOutlineChanges) {
    PolygonCollider2D* polygon = Polygon("Polygon", {{{0, 0}, {2, 0}, {0, 2}}});
    const std::vector<Vector2> hexagon = {{3, 0},  {1.5f, 2.6f},   {-1.5f, 2.6f},
                                          {-3, 0}, {-1.5f, -2.6f}, {1.5f, -2.6f}};
    // A change to the shared polygon and the points to test after it, each with whether it should
    // be inside.
    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::pair<Vector2, bool>> points;
    };
    // The steps run in order on the same polygon. In the first, (1, 1) lies exactly on the slanted
    // edge x + y = 2 and counts as inside.
    const std::vector<Step> steps = {
        {"triangle",
         [] {},
         {{{0.5f, 0.5f}, true}, {{1, 1}, true}, {{1.5f, 1.5f}, false}, {{2.5f, 0}, false}}},
        {"six points", [&] { polygon->SetPath(0, hexagon); }, {{{2.5f, 0}, true}, {{0, 2.7f}, false}}},
        {"a square again, moved",
         [&] {
             // With the move to x = 10 the square covers 9 to 11, so (10, 1) is on its top edge,
             // while places the hexagon covered are empty.
             polygon->SetPath(0, {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
             polygon->transform().SetPosition(Vector3(10, 0, 0));
         },
         {{{10, 1}, true}, {{2.5f, 0}, false}, {{0.5f, 0.5f}, false}}},
        {"a hole in it",
         [&] {
             // Path 1 must exist before it can be set. The hole then runs from 9.5 to 10.5, which
             // leaves (10, 0) out and (10.75, 0) in the band.
             polygon->SetPathCount(2);
             polygon->SetPath(1, {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}});
         },
         {{{10, 0}, false}, {{10.75f, 0}, true}}},
        {"one short path again", [&] { polygon->SetPathCount(1); }, {{{10, 0}, true}}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        for (const auto& [point, inside] : step.points) {
            // Three ways to ask the same thing: the first collider at the point, all of them, and
            // the polygon's own test. A stale outline in one of them would show as a disagreement.
            EXPECT_EQ(Physics2D::OverlapPoint(point) == polygon, inside) << point.x << ", " << point.y;
            EXPECT_EQ(Physics2D::OverlapPointAll(point).size(), inside ? 1u : 0u)
                << point.x << ", " << point.y;
            EXPECT_EQ(polygon->OverlapPoint(point), inside) << point.x << ", " << point.y;
        }
    }
}

TEST_F(Physics2DTest, QueriesSeeALayerChangedSinceTheLastSync) {
    BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
    constexpr int layer8 = 1 << 8;
    // This first query makes the world take in the box with layer 0, so the layer change below
    // comes after that.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, layer8), nullptr);
    box->sceneObject().SetLayer(8);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, layer8), box);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, Vector2::right(), 10.0f, layer8).collider, box);
    box->sceneObject().SetLayer(0);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, layer8), nullptr);
    EXPECT_FALSE(Physics2D::Raycast({-5, 0}, Vector2::right(), 10.0f, layer8));
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
}

TEST_F(Physics2DTest, RaycastAllComesNearestFirstAndOverlapsUseExactShapes) {
    // Created first but hit last, so the order of the hits cannot be that of creation.
    Collider2D* far = Box("Far", {6, 0}, {1, 1});
    Collider2D* near = Circle("Near", {2, 0}, 0.5f);
    Collider2D* ring = Ring();
    const auto hits = Physics2D::RaycastAll({-5, 0}, Vector2::right(), 20.0f);
    // The ray crosses the ring's band on both sides of the hole, yet the ring appears once, at its
    // first edge. The distances are 3 for the ring, 6.5 for the circle and 10.5 for the far box.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider, ring);
    EXPECT_EQ(hits[1].collider, near);
    EXPECT_EQ(hits[2].collider, far);
    EXPECT_NEAR(hits[1].distance, 6.5f, 1e-4f);

    // Inside the hole, a small circle and box touch nothing; a larger one reaches the band.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 0.5f), nullptr);
    // The inner edge is 1 away from the centre, so a radius of 1.2 reaches it and 0.5 does not.
    // The near circle begins at x = 1.5 and stays out of reach.
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 1.2f), ring);
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1.5f, 1.5f}, 0.0f), nullptr);
    // Upright, the box reaches 0.75 from the centre; turned by 45 degrees its corners reach about
    // 1.06 along the axes and touch the band.
    EXPECT_EQ(Physics2D::OverlapBox({0, 0}, {1.5f, 1.5f}, 45.0f), ring);
}

TEST_F(Physics2DTest, ClosestPointAndDistance) {
    Collider2D* box = Box("Box", {0, 0}, {2, 2});
    Collider2D* circle = Circle("Circle", {5, 0}, 1.0f);
    EXPECT_EQ(Physics2D::ClosestPoint({4, 0.5f}, *box), Vector2(1, 0.5f));
    // A point inside the collider is its own closest point.
    EXPECT_EQ(Physics2D::ClosestPoint({0.5f, 0.5f}, *box), Vector2(0.5f, 0.5f));
    // The hole is not part of the ring: from (0, 0.5) the nearest solid place is the inner edge
    // above, at y = 1.
    EXPECT_EQ(Ring()->ClosestPoint({0, 0.5f}), Vector2(0, 1));
    // The box ends at x = 1 and the circle begins at 4, which leaves a gap of 3. The normal points
    // from the box asked to the circle given.
    const ColliderDistance2D d = box->Distance(*circle);
    EXPECT_TRUE(d.isValid);
    EXPECT_FALSE(d.isOverlapped);
    EXPECT_NEAR(d.distance, 3.0f, 1e-5f);
    EXPECT_EQ(d.normal, Vector2(1, 0));
    // The circle now begins at x = 0.5, inside the box, and Distance sees the move without a step.
    circle->transform().SetPosition(Vector3(1.5f, 0, 0));
    EXPECT_TRUE(box->Distance(*circle).isOverlapped);
}

TEST_F(Physics2DTest, RayIntersectionFindsTheNearestPlaneHit) {
    Collider2D* back = Box("Back", {0, 0}, {2, 2});
    // Depth comes from the transform's z. The back box is created first, so finding the front one
    // shows that depth decides.
    back->transform().SetPosition(Vector3(0, 0, 5));
    Collider2D* front = Box("Front", {0, 0}, {1, 1});
    front->transform().SetPosition(Vector3(0, 0, 1));
    EXPECT_EQ(Physics2D::GetRayIntersection(Ray({0, 0, -10}, {0, 0, 1})).collider, front);
    // At x = 0.8 the ray passes beside the front box, which ends at 0.5, and meets the back one,
    // which ends at 1.
    EXPECT_EQ(Physics2D::GetRayIntersection(Ray({0.8f, 0, -10}, {0, 0, 1})).collider, back);
    // A slanted ray: at the back plane's depth it reaches x = 1.5, outside both boxes.
    EXPECT_FALSE(Physics2D::GetRayIntersection(Ray({-1.5f, 0, -10}, {0.2f, 0, 1})));
    EXPECT_EQ(Physics2D::GetRayIntersectionAll(Ray({0, 0, -10}, {0, 0, 1})).size(), 2u);
}

TEST_F(Physics2DTest, PolygonPathsRejectBadIndices) {
    PolygonCollider2D* polygon = Polygon("P", {{{0, 0}, {1, 0}, {0, 1}}});
    // Reading a path that does not exist gives an empty one and logs an error instead of failing.
    EXPECT_TRUE(polygon->GetPath(3).empty());
    EXPECT_TRUE(log.Contains(LogType::Error, "out of range"));
    // A refused write must leave the paths as they were: one path of three points.
    polygon->SetPath(-1, {{0, 0}});
    EXPECT_EQ(polygon->pathCount(), 1);
    EXPECT_EQ(polygon->GetTotalPointCount(), 3);
}

TEST_F(Physics2DTest, TriggerEnterStayExitFollowTheFrames) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {2, 2});
    zone->SetIsTrigger(true);
    auto* zoneProbe = zone->sceneObject().AddComponent<ContactProbe2D>();
    CircleCollider2D* mover = Circle("Mover", {-5, 0}, 0.25f);
    // A pair of static colliders reports no contact, so one side needs a body. A kinematic one
    // stays where the script puts it.
    auto* body = mover->sceneObject().AddComponent<Rigidbody2D>();
    body->SetBodyType(RigidbodyType2D::Kinematic);
    auto* moverProbe = mover->sceneObject().AddComponent<ContactProbe2D>();

    // Lets the world see the two apart first, so that the enter below comes from the move.
    RunFrames(1);
    mover->transform().SetPosition(Vector3(0, 0, 0));
    // The first frame brings the enter and the second the stay.
    RunFrames(2);
    mover->transform().SetPosition(Vector3(5, 0, 0));
    // The exit comes in the first of these frames, and the second must add nothing.
    RunFrames(2);
    EXPECT_THAT(zoneProbe->events,
                ElementsAre("TriggerEnter:Mover", "TriggerStay:Mover", "TriggerExit:Mover"));
    EXPECT_THAT(moverProbe->events, ElementsAre("TriggerEnter:Zone", "TriggerStay:Zone", "TriggerExit:Zone"));

    // Disabling the trigger while inside ends the contact.
    zoneProbe->events.clear();
    mover->transform().SetPosition(Vector3(0, 0, 0));
    RunFrames(1);
    // The mover has not left, so the exit can come from nothing but the disabling.
    zone->SetEnabled(false);
    RunFrames(1);
    EXPECT_THAT(zoneProbe->events, ElementsAre("TriggerEnter:Mover", "TriggerExit:Mover"));
}

TEST_F(Physics2DTest, StaticTriggerAndStaticColliderNeverMeet) {
    BoxCollider2D* zone = Box("Zone", {0, 0}, {2, 2});
    zone->SetIsTrigger(true);
    auto* probe = zone->sceneObject().AddComponent<ContactProbe2D>();
    // It overlaps the zone, but neither object has a body, so no pair is formed.
    Box("Wall", {0, 0}, {1, 1});
    RunFrames(3);
    EXPECT_TRUE(probe->events.empty());
}

class Physics2DFallTest : public Physics2DTest {
protected:
    // A ground whose top is at y = 0 and a ball of radius 0.5 above it.
    void SetUp() override {
        // The base must set up first, as the objects below are created in the engine it prepares.
        Physics2DTest::SetUp();
        ground = Box("Ground", {0, -0.5f}, {20, 1});
        ball = Circle("Ball", {0, 3}, 0.5f);
        body = ball->sceneObject().AddComponent<Rigidbody2D>();
    }
    BoxCollider2D* ground = nullptr;
    CircleCollider2D* ball = nullptr;
    Rigidbody2D* body = nullptr;
};

TEST_F(Physics2DFallTest, AMaterialReplacesTheCollidersOwnBounciness) {
    auto bouncy = std::make_shared<PhysicsMaterial2D>();
    bouncy->bounciness = 1.0f;
    // With its own bounciness at zero, a rebound can come from the shared material alone.
    ball->SetBounciness(0.0f);
    ball->SetSharedMaterial(bouncy);
    bool landed = false;
    float peak = 0.0f;
    for (int frame = 0; frame < 100; ++frame) {
        RunFrames(1);
        const float y = ball->transform().position().y;
        // Heights count from the landing on, since the ball starts at 3 and would pass the check
        // without bouncing. Its centre rests at 0.5, so 0.7 means at or near the ground.
        if (y < 0.7f) landed = true;
        if (landed) peak = std::max(peak, y);
    }
    EXPECT_TRUE(landed);
    EXPECT_GT(peak, 1.5f);
}

TEST_F(Physics2DFallTest, BodyFallsAndComesToRestOnTheGround) {
    auto* probe = ball->sceneObject().AddComponent<ContactProbe2D>();
    RunFrames(150);
    EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(body->velocity().magnitude(), 0.0f, 0.05f);
    // One enter and no exit: the ball does not leave the ground again while it settles.
    EXPECT_THAT(probe->events, ElementsAre("CollisionEnter:Ground"));
    ASSERT_FALSE(probe->collisions.front().contacts.empty());
    // Seen from the ball, the normal points away from the ground, and otherCollider is the ball's
    // own collider while collider is the ground.
    EXPECT_EQ(probe->collisions.front().contacts.front().normal, Vector2(0, 1));
    EXPECT_EQ(probe->collisions.front().otherCollider, ball);
}

TEST_F(Physics2DFallTest, IgnoredPairsLetTheBodyFallThrough) {
    const std::vector<std::pair<const char*, std::function<void()>>> ways = {
        {"pair", [this] { Physics2D::IgnoreCollision(ball, ground); }},
        {"layers",
         [this] {
             ball->sceneObject().SetLayer(9);
             Physics2D::IgnoreLayerCollision(9, 0);
         }},
    };
    // Both ways share the fixture's ball, so each round puts it back at height 3 without speed;
    // otherwise the second would begin far below the ground.
    for (const auto& [name, ignore] : ways) {
        SCOPED_TRACE(name);
        ball->transform().SetPosition(Vector3(0, 3, 0));
        body->SetVelocity(Vector2::zero());
        ignore();
        RunFrames(100);
        // The ground's underside is at -1, so a ball below -2 has gone right through.
        EXPECT_LT(ball->transform().position().y, -2.0f);
        // Both kinds of ignoring are undone whichever was used, so the next round starts with the
        // pair colliding again.
        Physics2D::IgnoreCollision(ball, ground, false);
        Physics2D::IgnoreLayerCollision(9, 0, false);
        ball->sceneObject().SetLayer(0);
        EXPECT_FALSE(Physics2D::GetIgnoreCollision(ball, ground));
        // The layers are asked for in the opposite order to the call that set them, as the pair
        // has no direction.
        EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(0, 9));
    }
}

TEST_F(Physics2DFallTest, GravityScaleAndKinematicBodiesStayPut) {
    body->SetGravityScale(0.0f);
    RunFrames(20);
    EXPECT_NEAR(ball->transform().position().y, 3.0f, 1e-5f);
    body->SetGravityScale(1.0f);
    // Gravity is back at full scale here, so holding the height now depends on the body being
    // kinematic.
    body->SetIsKinematic(true);
    // The move is a request that the next step carries out, hence the frame before the check.
    body->MovePosition({2, 3});
    RunFrames(1);
    EXPECT_EQ(Vector2(ball->transform().position()), Vector2(2, 3));
    body->MoveRotation(30.0f);
    RunFrames(1);
    EXPECT_NEAR(body->rotation(), 30.0f, 1e-3f);
    // The body's turn must also reach the transform, not just the body's own rotation.
    EXPECT_NEAR(ball->transform().eulerAngles().z, 30.0f, 1e-3f);
}

TEST_F(Physics2DTest, CircleRollsDownATiltedBox) {
    BoxCollider2D* slope = Box("Slope", {0, 0}, {20, 1});
    // A negative angle turns clockwise, so the slope goes down towards the right.
    slope->transform().SetRotation(Quaternion::Euler(0, 0, -20));
    // At x = -4 a ball of this radius touches the slope with its centre at about 2.52, so it
    // starts just above the surface and hardly drops before rolling.
    CircleCollider2D* ball = Circle("Ball", {-4, 2.6f}, 0.5f);
    auto* body = ball->sceneObject().AddComponent<Rigidbody2D>();
    const Vector3 start = ball->transform().position();
    RunFrames(60);
    const Vector3 end = ball->transform().position();
    EXPECT_GT(end.x, start.x + 0.8f);
    EXPECT_LT(end.y, start.y - 0.3f);
    // Rolling to the right turns it clockwise.
    EXPECT_LT(body->angularVelocity(), -10.0f);
    // DeltaAngle brings the rotation into a half turn either way, so the body must have visibly
    // turned and not merely slid.
    EXPECT_GT(std::fabs(Mathf::DeltaAngle(0.0f, body->rotation())), 10.0f);
}

TEST_F(Physics2DFallTest, RestingBodiesSleepAndAScriptedVelocityWakesThem) {
    RunFrames(150);
    // The rest of the test means nothing for a body still awake, so it stops here if the ball has
    // not settled.
    ASSERT_TRUE(body->IsSleeping());
    const float restingY = ball->transform().position().y;
    RunFrames(10);
    // Compared exactly: a sleeping body must not drift at all.
    EXPECT_EQ(ball->transform().position().y, restingY);

    body->SetVelocity({0, 5});
    // Setting a velocity wakes the body at once, before a step has run.
    EXPECT_TRUE(body->IsAwake());
    RunFrames(5);
    EXPECT_GT(ball->transform().position().y, restingY + 0.3f);

    // Long enough for the ball to rise, fall back and settle, so that angular velocity is tried on
    // a sleeping body as well.
    RunFrames(200);
    ASSERT_TRUE(body->IsSleeping());
    body->SetAngularVelocity(90.0f);
    EXPECT_TRUE(body->IsAwake());
}

// A change made to a parent and where its children should be found afterwards.
struct HierarchyCase {
    const char* name;
    std::function<void(SceneObject& parent)> change;
    Vector2 newPlace; // of the child that sat at (1, 0); none when the child is gone
    bool found;
};

TEST_F(Physics2DTest, CollidersFollowTheirParentAfterTheFirstStep) {
    const std::vector<HierarchyCase> cases = {
        {"moved", [](SceneObject& p) { p.transform().SetPosition(Vector3(10, 0, 0)); }, {11, 0}, true},
        {"turned",
         [](SceneObject& p) { p.transform().SetRotation(Quaternion::Euler(0, 0, 90)); },
         {0, 1},
         true},
        {"scaled", [](SceneObject& p) { p.transform().SetLocalScale(Vector3(3, 3, 1)); }, {3, 0}, true},
        {"deactivated", [](SceneObject& p) { p.SetActive(false); }, {1, 0}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts over for the case, so that a parent already moved or turned does not affect the
        // next.
        Engine::Reset();
        SceneObject* parent = SceneObject::Create("Parent");
        // A static collider and a kinematic body, both children at (1, 0).
        BoxCollider2D* still = Box("Still", {1, 0}, {0.5f, 0.5f});
        // The parent is at the origin without turn or scale, so the child's local place is (1, 0)
        // too, and the expected places follow: a quarter turn brings it to (0, 1), a scale of 3 to
        // (3, 0).
        still->transform().SetParent(&parent->transform());
        CircleCollider2D* carried = Circle("Carried", {1, 0}, 0.2f);
        auto* body = carried->sceneObject().AddComponent<Rigidbody2D>();
        body->SetBodyType(RigidbodyType2D::Kinematic);
        carried->transform().SetParent(&parent->transform());
        // The colliders must already be in the world, so that the change has to update them rather
        // than be part of their first appearance.
        RunFrames(2);
        ASSERT_THAT(Physics2D::OverlapPointAll({1, 0}), ElementsAre(still, carried));

        c.change(*parent);
        EXPECT_EQ(Physics2D::OverlapPointAll(c.newPlace).size(), c.found ? 2u : 0u);
        // For the deactivated parent the two places are the same, and the check above has already
        // found it empty.
        if (c.newPlace != Vector2(1, 0)) {
            EXPECT_TRUE(Physics2D::OverlapPointAll({1, 0}).empty());
        }
        // Starts 5 to the left and slightly below the centre. The box is wider than the circle,
        // with its left side 0.25 out against 0.2, so it is the first hit although both share the
        // centre.
        const RaycastHit2D hit = Physics2D::Raycast(c.newPlace - Vector2(5, 0.05f), Vector2::right());
        EXPECT_EQ(hit.collider == still, c.found);
        RunFrames(1);
        if (c.found) {
            // The body's own position is read after a frame, unlike the queries above, which must
            // follow at once.
            EXPECT_EQ(body->position(), c.newPlace);
        }
    }
}

TEST_F(Physics2DTest, ReparentingAColliderMovesItToTheNewBody) {
    SceneObject* first = SceneObject::Create("First");
    // Without gravity the bodies stay still, so the rise measured below comes from the velocity
    // given to the second one.
    first->AddComponent<Rigidbody2D>()->SetGravityScale(0.0f);
    SceneObject* second = SceneObject::Create("Second");
    second->transform().SetPosition(Vector3(5, 0, 0));
    auto* secondBody = second->AddComponent<Rigidbody2D>();
    secondBody->SetGravityScale(0.0f);
    BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
    box->transform().SetParent(&first->transform());
    RunFrames(1);
    ASSERT_EQ(box->attachedRigidbody(), first->GetComponent<Rigidbody2D>());

    box->transform().SetParent(&second->transform());
    RunFrames(1);
    EXPECT_EQ(box->attachedRigidbody(), secondBody);
    // The first body has no velocity, so the box can rise only if it now belongs to the second.
    secondBody->SetVelocity({0, 10});
    RunFrames(10);
    EXPECT_GT(box->transform().position().y, 1.5f);
    EXPECT_EQ(Physics2D::OverlapPoint(Vector2(box->transform().position())), box);
}

TEST_F(Physics2DTest, AStaticColliderMovedByAScriptIsFoundAndLandedOnAtItsNewPlace) {
    BoxCollider2D* shelf = Box("Shelf", {0, 0}, {2, 1});
    auto* mover = shelf->sceneObject().AddComponent<Mover>();
    // The first two frames leave the shelf in place, so it is a settled static collider when the
    // script moves it during the next two.
    mover->moveAtFrame = 3;
    mover->target = Vector3(6, 0, 0);
    RunFrames(2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), shelf);
    RunFrames(2);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({6, 0}), shelf);
    const RaycastHit2D down = Physics2D::Raycast({6, 5}, Vector2::down());
    EXPECT_EQ(down.collider, shelf);
    // The shelf's top is at 0.5, which a ray from 5 reaches after 4.5.
    EXPECT_NEAR(down.distance, 4.5f, 1e-4f);
    // Exactly one hit, so the move has not left the collider in the world twice.
    ASSERT_EQ(Physics2D::RaycastAll({6, 5}, Vector2::down()).size(), 1u);
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, Vector2::down()));

    CircleCollider2D* ball = Circle("Ball", {6, 3}, 0.5f);
    ball->sceneObject().AddComponent<Rigidbody2D>();
    RunFrames(100);
    // The shelf's top at 0.5 plus the ball's radius of 0.5. Bodies must land on the moved shelf,
    // not just queries find it.
    EXPECT_NEAR(ball->transform().position().y, 1.0f, 0.02f);
}

TEST_F(Physics2DFallTest, ARestingContactStaysEveryStepAndEndsWhenTheBodyLeaves) {
    auto* counter = ball->sceneObject().AddComponent<CollisionCounter2D>();
    RunFrames(150);
    ASSERT_TRUE(body->IsSleeping());
    EXPECT_EQ(counter->enters, 1);
    // The number before settling depends on the fall, so the stays are counted from here.
    const int stays = counter->stays;
    RunFrames(10);
    // One stay for a frame, even though the body sleeps throughout.
    EXPECT_EQ(counter->stays, stays + 10);
    EXPECT_GT(counter->lastContacts, 0u);

    // A script that comes during the contact hears it go on, not begin.
    auto* late = ground->sceneObject().AddComponent<CollisionCounter2D>();
    RunFrames(1);
    EXPECT_EQ(late->enters, 0);
    EXPECT_EQ(late->stays, 1);

    // The ground rebuilt under the resting ball keeps the contact.
    ground->transform().SetPosition(Vector3(0.1f, -0.5f, 0));
    RunFrames(2);
    EXPECT_EQ(counter->exits, 0);
    EXPECT_EQ(counter->enters, 1);

    // Placed well clear of the ground, so the contact ends in the next frame and both sides hear
    // it, the late listener too.
    ball->transform().SetPosition(Vector3(0, 5, 0));
    RunFrames(1);
    EXPECT_EQ(counter->exits, 1);
    EXPECT_EQ(late->exits, 1);
    // The exit carries no contact points, since nothing touches any more.
    EXPECT_EQ(counter->lastContacts, 0u);
}

TEST_F(Physics2DFallTest, CollidersDestroyedInContactEndTheirPairsWithoutCallbacks) {
    auto* counter = ball->sceneObject().AddComponent<CollisionCounter2D>();
    auto* probe = ball->sceneObject().AddComponent<ContactProbe2D>();
    // The trigger covers y from -2 to 2 and so holds the resting ball, which is then in a
    // collision pair and a trigger pair at once.
    BoxCollider2D* zone = Box("Zone", {0, 0}, {4, 4});
    zone->SetIsTrigger(true);
    // Stands apart from the rest, to show that destroying the others does not take it out of the
    // queries.
    BoxCollider2D* kept = Box("Kept", {8, 8}, {1, 1});
    RunFrames(150);
    ASSERT_EQ(counter->enters, 1);
    ASSERT_FALSE(probe->events.empty());
    // Drops the enters and stays heard so far, so anything found later was sent after the
    // destruction.
    probe->events.clear();

    DestroyImmediate(&zone->sceneObject());
    DestroyImmediate(&ground->sceneObject());
    // This point lay in both the ground and the zone, so both must be gone before a frame has run.
    EXPECT_THAT(Physics2D::OverlapPointAll({0, -0.5f}), ElementsAre());
    EXPECT_THAT(Physics2D::OverlapPointAll({8, 8}), ElementsAre(kept));
    RunFrames(30);
    EXPECT_EQ(counter->exits, 0);
    EXPECT_THAT(probe->events, ElementsAre());
    // With the ground gone the resting ball has to fall again, below its resting height of 0.5.
    EXPECT_LT(body->position().y, 0.5f);
}

TEST_F(Physics2DTest, TheNearestHitIsTheFirstOfAllHits) {
    // Every kind of collider, some turned, some overlapping, one holding the other's corner.
    Box("Box", {0, 0}, {2, 1});
    Box("Turned", {4, 1}, {1.5f, 1.5f})->transform().SetRotation(Quaternion::Euler(0, 0, 30));
    Circle("Circle", {-3, 2}, 1.0f);
    Circle("Overlapping", {-2.5f, 2}, 0.5f);
    Ring()->transform().SetPosition(Vector3(0, 5, 0));
    Cup()->transform().SetPosition(Vector3(3, -4, 0));
    Polygon("Triangle", {{{-5, -3}, {-3, -3}, {-4, -1}}});
    // A fixed seed gives the same 300 rays on each run, so a failing index can be looked into
    // again.
    Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        // The colliders lie within x from -5 to 6 and y from -4 to 7, so the origins fall around
        // them, between them and inside them.
        const Vector2 origin(Random::Range(-7.0f, 7.0f), Random::Range(-6.0f, 8.0f));
        const float angle = Random::Range(0.0f, 2.0f * Mathf::PI);
        const Vector2 direction(std::cos(angle), std::sin(angle));
        const float distance = Random::Range(0.5f, 20.0f);
        SCOPED_TRACE(i);
        const RaycastHit2D nearest = Physics2D::Raycast(origin, direction, distance);
        const auto all = Physics2D::RaycastAll(origin, direction, distance);
        // The two queries must agree on whether there is a hit before the first of the list may be
        // read.
        ASSERT_EQ(static_cast<bool>(nearest), !all.empty());
        if (all.empty()) continue;
        EXPECT_EQ(nearest.collider, all.front().collider);
        EXPECT_NEAR(nearest.distance, all.front().distance, 1e-4f);
        EXPECT_EQ(nearest.point, all.front().point);
        // Equal distances are allowed: a ray that starts inside overlapping colliders meets them
        // all at 0.
        for (std::size_t k = 1; k < all.size(); ++k)
            EXPECT_LE(all[k - 1].distance, all[k].distance);
    }
}

// The queries decide from what the last sync kept of each collider: every change a filter reads,
// made after the collider was first found, must reach both the point and the ray query, and so
// must its undoing.
TEST_F(Physics2DTest, QueriesSeeEveryChangeAFilterReadsMadeAfterTheColliderWasFound) {
    // A change that should hide the box from the query below, and the one that brings it back.
    struct Case {
        const char* name;
        std::function<void(BoxCollider2D&)> change;
        std::function<void(BoxCollider2D&)> undo;
    };
    const std::vector<Case> cases = {
        {"moved to a layer the mask leaves out", [](BoxCollider2D& c) { c.sceneObject().SetLayer(2); },
         [](BoxCollider2D& c) { c.sceneObject().SetLayer(0); }},
        {"disabled", [](BoxCollider2D& c) { c.SetEnabled(false); },
         [](BoxCollider2D& c) { c.SetEnabled(true); }},
        {"its object deactivated", [](BoxCollider2D& c) { c.sceneObject().SetActive(false); },
         [](BoxCollider2D& c) { c.sceneObject().SetActive(true); }},
        {"made a trigger", [](BoxCollider2D& c) { c.SetIsTrigger(true); },
         [](BoxCollider2D& c) { c.SetIsTrigger(false); }},
        {"moved out of the depth range",
         [](BoxCollider2D& c) { c.transform().SetPosition(Vector3(0, 0, 5)); },
         [](BoxCollider2D& c) { c.transform().SetPosition(Vector3(0, 0, 0)); }},
        {"its parent moved out of the depth range",
         [](BoxCollider2D& c) { c.transform().parent()->SetPosition(Vector3(0, 0, -5)); },
         [](BoxCollider2D& c) { c.transform().parent()->SetPosition(Vector3(0, 0, 0)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        // Triggers are found by default, so without this the case that makes the box a trigger
        // would hide nothing.
        Physics2D::SetQueriesHitTriggers(false);
        SceneObject* parent = SceneObject::Create("Parent");
        BoxCollider2D* box = Box("Box", {0, 0}, {1, 1});
        box->transform().SetParent(&parent->transform());
        // Asks by point and by ray with the same mask and a depth range from -1 to 1, and demands
        // that the two agree. At z = 5 or -5 the box is outside that range.
        auto found = [&] {
            const bool byPoint =
                Physics2D::OverlapPoint({0.2f, 0}, Physics2D::DefaultRaycastLayers, -1, 1) == box;
            const RaycastHit2D hit =
                Physics2D::Raycast({-5, 0}, Vector2::right(), 10.0f, Physics2D::DefaultRaycastLayers, -1, 1);
            EXPECT_EQ(byPoint, hit.collider == box);
            return byPoint;
        };
        // This query makes the world take in the box, so the changes after it meet something
        // already kept.
        ASSERT_TRUE(found());
        c.change(*box);
        // No frame has run since the change or, below, since its undoing, so the queries must
        // notice both by themselves.
        EXPECT_FALSE(found());
        c.undo(*box);
        EXPECT_TRUE(found());
        // The same change again with frames around it, to cover the path where the step rather
        // than a query takes it in.
        RunFrames(1);
        c.change(*box);
        RunFrames(1);
        EXPECT_FALSE(found());
    }
}

// What the world kept of a destroyed collider serves a later one, which must rank by its own
// creation order.
TEST_F(Physics2DTest, AColliderMadeAfterOneWasDestroyedRanksByItsOwnCreation) {
    BoxCollider2D* first = Box("First", {0, 0}, {1, 1});
    BoxCollider2D* second = Box("Second", {0, 0}, {1, 1});
    // Both boxes hold the point, and the one created earlier wins.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), first);
    DestroyImmediate(&first->sceneObject());
    // If this box took over the rank of the destroyed one, it would come before the second in the
    // checks below.
    BoxCollider2D* third = Box("Third", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), second);
    // Both boxes are met at the same distance, 4.5, so the ray too must settle the tie by
    // creation.
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, Vector2::right()).collider, second);
    EXPECT_THAT(Physics2D::OverlapPointAll({0, 0}), ElementsAre(second, third));
    DestroyImmediate(&second->sceneObject());
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), third);
    EXPECT_EQ(Physics2D::Raycast({-5, 0}, Vector2::right()).collider, third);
}

TEST_F(Physics2DTest, ATransformMovedThenDestroyedBeforeTheSyncIsForgotten) {
    BoxCollider2D* kept = Box("Kept", {0, 0}, {1, 1});
    SceneObject* parent = SceneObject::Create("Parent");
    Box("Child", {3, 0}, {1, 1})->transform().SetParent(&parent->transform());
    // Has no collider, so a moved transform without any physics part is covered as well.
    SceneObject* plain = SceneObject::Create("Plain");
    RunFrames(1);
    // Three moves wait for the next sync, and two of the objects are destroyed before it comes.
    // The one left must still get its move.
    parent->transform().SetPosition(Vector3(0, 5, 0));
    plain->transform().SetPosition(Vector3(1, 1, 0));
    kept->transform().SetPosition(Vector3(0, -3, 0));
    DestroyImmediate(parent);
    DestroyImmediate(plain);
    RunFrames(2);
    EXPECT_THAT(Physics2D::OverlapPointAll({0, -3}), ElementsAre(kept));
    // Where the child would be had its parent's move been carried out after the destruction.
    EXPECT_TRUE(Physics2D::OverlapPointAll({3, 5}).empty());
}

TEST_F(Physics2DFallTest, ABodyWokenByTheStepFollowsWithItsTransform) {
    RunFrames(150);
    ASSERT_TRUE(body->IsSleeping());
    const Vector3 resting = ball->transform().position();
    // The centres are 0.6 apart sideways and the radii add up to 1, so it strikes the resting ball
    // off centre and pushes it to the side.
    CircleCollider2D* dropped = Circle("Dropped", {0.6f, 4}, 0.5f);
    dropped->sceneObject().AddComponent<Rigidbody2D>();
    // Every step writes the pose back, the one that wakes it too.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames(1);
        // Compared exactly, since the transform has to hold the body's own values in each frame,
        // including the one in which the blow wakes it.
        ASSERT_EQ(ball->transform().position().x, body->position().x) << frame;
        ASSERT_EQ(ball->transform().position().y, body->position().y) << frame;
    }
    // Makes sure that the ball was really pushed; had it stayed asleep, the comparisons above
    // would have proved nothing.
    EXPECT_GT((ball->transform().position() - resting).magnitude(), 0.05f);
    EXPECT_EQ(Physics2D::OverlapPoint(body->position()), ball);
}

} // namespace
