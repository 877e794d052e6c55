/*
 * Pins down the arithmetic and edge rules of the geometry value types with small numbers that can
 * be checked by hand. The tests need no engine and share no state, so they can run in any order.
 * The edge rules differ between types: Rect leaves out its max edges and needs shared area to
 * overlap, while Bounds includes its faces and counts touching as intersecting. Ray tests also
 * check the distance written on a miss, which callers can therefore see changed.
 */
#include "platform/Geometry.h"

#include "tests/platform/MathPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Ostra::Bounds;
using Ostra::Plane;
using Ostra::Ray;
using Ostra::Ray2D;
using Ostra::Rect;
using Ostra::Vector2;
using Ostra::Vector3;

TEST(Rect, EdgesCentreAndSetters) {
    Rect r{1, 2, 4, 6};
    EXPECT_EQ(r.xMax(), 5.0f);
    EXPECT_EQ(r.yMax(), 8.0f);
    EXPECT_EQ(r.center(), Vector2(3, 5));
    EXPECT_EQ(r.position(), Vector2(1, 2));
    EXPECT_EQ(r.size(), Vector2(4, 6));
    EXPECT_EQ(Rect::MinMaxRect(1, 2, 5, 8), r);

    // Each setter works on the result of the one before, so the order of these steps matters.
    // Setting one edge keeps the opposite edge and changes the size, whereas setting the centre or
    // position keeps the size.
    Rect moved = r;
    moved.SetXMin(0);
    EXPECT_EQ(moved, Rect(0, 2, 5, 6)); // right edge stays at 5
    moved.SetYMin(4);
    EXPECT_EQ(moved, Rect(0, 4, 5, 4)); // top edge stays at 8
    moved.SetXMax(10);
    moved.SetYMax(5);
    EXPECT_EQ(moved, Rect(0, 4, 10, 1));
    moved.SetCenter(Vector2(0, 0));
    // The size stays 10 by 1, so the corner is half of that before the centre: (-5, -0.5).
    EXPECT_EQ(moved, Rect(-5, -0.5f, 10, 1));
    moved.SetPosition(Vector2(1, 1));
    moved.SetSize(Vector2(2, 3));
    EXPECT_EQ(moved, Rect(1, 1, 2, 3));
    EXPECT_EQ(Rect::zero(), Rect(0, 0, 0, 0));
}

// With half-open edges, two rects side by side never both contain a point on their common edge.
TEST(Rect, ContainsIncludesMinEdgesAndExcludesMaxEdges) {
    Rect r{0, 0, 10, 5};
    struct Case {
        Vector2 point;
        bool inside;
    };
    const std::vector<Case> cases = {
        {{0, 0}, true},  {{5, 2}, true},        {{9.999f, 4.999f}, true}, {{10, 2}, false},
        {{5, 5}, false}, {{-0.001f, 2}, false}, {{5, -0.001f}, false},    {{10, 5}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(r.Contains(c.point), c.inside) << c.point.x << ", " << c.point.y;
        // The Vector3 overload ignores z, hence the far-off 99.
        EXPECT_EQ(r.Contains(Vector3(c.point.x, c.point.y, 99)), c.inside);
    }
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps(Rect(5, 5, 10, 10)));
    EXPECT_TRUE(r.Overlaps(Rect(2, 2, 1, 1)));
    EXPECT_FALSE(r.Overlaps(Rect(10, 0, 5, 5))); // touching edges only
    // Spans y -5 to 0, so it meets r just along y = 0.
    EXPECT_FALSE(r.Overlaps(Rect(0, -5, 5, 5)));
    EXPECT_FALSE(r.Overlaps(Rect(20, 20, 1, 1)));
}

TEST(Rect, NormalisedCoordinatesClamp) {
    Rect r{10, 20, 100, 50};
    // 10 + 0.5 * 100 = 60 and 20 + 0.2 * 50 = 30.
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(0.5f, 0.2f)), Vector2(60, 30));
    EXPECT_EQ(Rect::NormalizedToPoint(r, Vector2(2, -1)), Vector2(110, 20));
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(60, 30)), Vector2(0.5f, 0.2f));
    // x lies before the rect and clamps to 0; y gives (100 - 20) / 50 = 1.6 and clamps to 1.
    EXPECT_EQ(Rect::PointToNormalized(r, Vector2(0, 100)), Vector2(0, 1));
    // A rect without size yields 0 on both axes instead of dividing by zero.
    EXPECT_EQ(Rect::PointToNormalized(Rect(0, 0, 0, 0), Vector2(3, 3)), Vector2(0, 0));
}

// The area spans x 10 to 110 and y 20 to 70, so a 20 by 10 box may have its corner no further than
// (90, 60). For a box 150 wide that limit is 110 - 150 = -40, which lies before the min edge. One
// correction is applied per axis: a corner at 5 goes to 10 and stays there, while one at 15 goes
// to -40 and is not pulled back.
TEST(Rect, KeepBoxInsideMovesTheCornerBackWithinTheEdges) {
    const Rect area(10.0f, 20.0f, 100.0f, 50.0f);
    const struct {
        Vector2 corner;
        Vector2 box;
        Vector2 expected;
        const char* what;
    } cases[] = {
        {{30.0f, 30.0f}, {20.0f, 10.0f}, {30.0f, 30.0f}, "inside stays"},
        {{0.0f, 5.0f}, {20.0f, 10.0f}, {10.0f, 20.0f}, "before the min edges"},
        {{100.0f, 65.0f}, {20.0f, 10.0f}, {90.0f, 60.0f}, "past the max edges"},
        {{5.0f, 25.0f}, {150.0f, 10.0f}, {10.0f, 25.0f}, "a wider box before the min edge"},
        {{15.0f, 25.0f},
         {150.0f, 10.0f},
         {-40.0f, 25.0f},
         "a wider box past the min edge ends on the max edge"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(area.KeepBoxInside(c.corner, c.box), c.expected) << c.what;
}

TEST(Bounds, SizeMinMaxAndGrowing) {
    // The constructor takes a centre and a full size, but extents holds half the size.
    Bounds b{Vector3(1, 2, 3), Vector3(2, 4, 6)};
    EXPECT_EQ(b.extents, Vector3(1, 2, 3));
    EXPECT_EQ(b.size(), Vector3(2, 4, 6));
    EXPECT_EQ(b.min(), Vector3(0, 0, 0));
    EXPECT_EQ(b.max(), Vector3(2, 4, 6));
    // Resizes about the centre, which stays at (1, 2, 3).
    b.SetSize(Vector3(4, 4, 4));
    EXPECT_EQ(b.min(), Vector3(-1, 0, 1));

    Bounds grown;
    grown.SetMinMax(Vector3(0, 0, 0), Vector3(1, 1, 1));
    grown.Encapsulate(Vector3(3, -1, 0.5f));
    EXPECT_EQ(grown.min(), Vector3(0, -1, 0));
    EXPECT_EQ(grown.max(), Vector3(3, 1, 1));
    // This box spans (-1, -1, 4) to (1, 1, 6); growing takes the lower min and the higher max on
    // each axis.
    grown.Encapsulate(Bounds(Vector3(0, 0, 5), Vector3(2, 2, 2)));
    EXPECT_EQ(grown.min(), Vector3(-1, -1, 0));
    EXPECT_EQ(grown.max(), Vector3(3, 1, 6));
    // The amount is added to the total size, so each face moves out by 1, not 2.
    grown.Expand(2);
    EXPECT_EQ(grown.min(), Vector3(-2, -2, -1));
    EXPECT_EQ(grown.max(), Vector3(4, 2, 7));
    EXPECT_TRUE(grown == Bounds(Vector3(1, 0, 3), Vector3(6, 4, 8)));
}

TEST(Bounds, ContainmentIntersectionAndDistance) {
    Bounds b{Vector3::zero(), Vector3(2, 2, 2)};
    EXPECT_TRUE(b.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(b.Contains(Vector3(0, 0, 0)));
    EXPECT_FALSE(b.Contains(Vector3(1.001f, 0, 0)));
    EXPECT_TRUE(b.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2)))); // touching faces
    EXPECT_FALSE(b.Intersects(Bounds(Vector3(2.1f, 0, 0), Vector3(2, 2, 2))));
    // Each axis is clamped on its own, so a point already inside comes back unchanged.
    EXPECT_EQ(b.ClosestPoint(Vector3(5, 0.5f, -3)), Vector3(1, 0.5f, -1));
    EXPECT_EQ(b.ClosestPoint(Vector3(0.5f, 0.5f, 0.5f)), Vector3(0.5f, 0.5f, 0.5f));
    // The nearest point is (1, 1, 0), leaving gaps of 3 and 4 on x and y.
    EXPECT_FLOAT_EQ(b.SqrDistance(Vector3(4, 5, 0)), 9.0f + 16.0f);
    EXPECT_EQ(b.SqrDistance(Vector3(0.2f, 0, 0)), 0.0f);
}

// Distances are in world units along the normalised direction: the ray from y = 10 with direction
// (0, -3, 0) reaches the top face at y = 1 after 9, not 3. The diagonal ray enters at (-1, -1, 0)
// after sqrt(4 * 4 + 4 * 4). A ray starting inside hits at 0, and boxes behind the origin do not
// count.
TEST(Bounds, IntersectRay) {
    Bounds b{Vector3::zero(), Vector3(2, 2, 2)};
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    const std::vector<Case> cases = {
        {Ray(Vector3(-5, 0, 0), Vector3::right()), true, 4},
        {Ray(Vector3(0, 10, 0), Vector3(0, -3, 0)), true, 9},
        {Ray(Vector3(-5, -5, 0), Vector3(1, 1, 0)), true, std::sqrt(32.0f)},
        {Ray(Vector3(0, 0, 0), Vector3::forward()), true, 0},
        {Ray(Vector3(-5, 0, 0), Vector3::left()), false, 0},
        {Ray(Vector3(-5, 2, 0), Vector3::right()), false, 0},
        {Ray(Vector3(-5, 0, 0), Vector3(1, 1, 0)), false, 0},
    };
    for (const Case& c : cases) {
        // Starts at -1 to show that a miss writes 0 rather than leaving the variable alone.
        float distance = -1;
        EXPECT_EQ(b.IntersectRay(c.ray, distance), c.hit)
            << c.ray.origin.ToString() << c.ray.direction.ToString();
        EXPECT_NEAR(distance, c.distance, 1e-4f) << c.ray.origin.ToString() << c.ray.direction.ToString();
        EXPECT_EQ(b.IntersectRay(c.ray), c.hit);
    }
}

TEST(Ray, DirectionIsNormalised) {
    Ray r{Vector3(1, 0, 0), Vector3(0, 0, 5)};
    EXPECT_EQ(r.direction, Vector3::forward());
    EXPECT_EQ(r.GetPoint(2), Vector3(1, 0, 2));
    // The length of (3, 4) is 5, so the direction becomes (0.6, 0.8) and going 5 along it adds (3,
    // 4) to the origin.
    Ray2D r2{Vector2(1, 1), Vector2(3, 4)};
    EXPECT_EQ(r2.direction, Vector2(0.6f, 0.8f));
    EXPECT_EQ(r2.GetPoint(5), Vector2(4, 5));
}

TEST(Plane, DistanceSideAndRaycast) {
    // Takes a normal and a point on the plane. The normal is normalised first, and distance is
    // minus its dot product with the point, so a plane at y = 1 facing up stores -1. Signed
    // distance is then y - 1 here.
    Plane ground{Vector3(0, 2, 0), Vector3(0, 1, 0)};
    EXPECT_EQ(ground.normal, Vector3::up());
    EXPECT_EQ(ground.distance, -1.0f);
    EXPECT_EQ(ground.GetDistanceToPoint(Vector3(5, 4, 5)), 3.0f);
    EXPECT_EQ(ground.GetDistanceToPoint(Vector3(5, -1, 5)), -2.0f);
    EXPECT_TRUE(ground.GetSide(Vector3(0, 3, 0)));
    EXPECT_FALSE(ground.GetSide(Vector3(0, 0, 0)));

    // The order of the points sets the facing: the cross product of the edges (0, 0, 1) and (1, 0,
    // 0) is (0, 1, 0).
    Plane fromPoints{Vector3(0, 0, 0), Vector3(0, 0, 1), Vector3(1, 0, 0)};
    EXPECT_EQ(fromPoints.normal, Vector3::up());
    EXPECT_EQ(fromPoints.distance, 0.0f);

    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The plane is at y = 1. A hit needs a positive distance, but the value is written either way:
    // a ray pointing away reports -4, and a parallel one reports 0. Planes are also hit from
    // behind, as by the ray rising from y = -3.
    const std::vector<Case> cases = {
        {Ray(Vector3(0, 5, 0), Vector3::down()), true, 4},
        {Ray(Vector3(0, 5, 0), Vector3(1, -1, 0)), true, 4 * std::sqrt(2.0f)},
        {Ray(Vector3(0, 5, 0), Vector3::up()), false, -4},
        {Ray(Vector3(0, 5, 0), Vector3::right()), false, 0},
        {Ray(Vector3(0, -3, 0), Vector3::up()), true, 4},
    };
    for (const Case& c : cases) {
        float enter = 99;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hit) << c.ray.direction.ToString();
        EXPECT_NEAR(enter, c.enter, 1e-4f) << c.ray.direction.ToString();
    }
}

} // namespace
