/*
 * Checks the arithmetic, indexing, angle, interpolation and formatting behaviour of the three
 * vector types against small hand-worked values. Vector results compared with EXPECT_EQ go through
 * the types' own operator==, which forgives small rounding errors, so the first test pins down
 * that tolerance and the others lean on it. Plain float results are compared exactly where the
 * numbers allow it, and otherwise with EXPECT_NEAR or EXPECT_FLOAT_EQ. The tests share no state;
 * those that expect logged errors open their own log capture first.
 */
#include "platform/Vector.h"

#include "tests/platform/MathPrinters.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Ostra::Vector2;
using Ostra::Vector3;
using Ostra::Vector4;

TEST(Vector, EqualityUsesSquaredDistanceBelow1e10) {
    Vector3 a{1, 2, 3};
    // The difference is about 5e-6, which squares to 2.5e-11 and stays under the limit; the 2e-5
    // on the next line squares to 4e-10 and does not.
    EXPECT_TRUE(a == Vector3(1.000005f, 2, 3));
    EXPECT_FALSE(a == Vector3(1.00002f, 2, 3));
    EXPECT_TRUE(a != Vector3(1.00002f, 2, 3));
    // The squares of all components are summed before the comparison: 2 * 4.9e-11 = 9.8e-11 just
    // passes, while two differences of 1e-5 give 2e-10 and fail.
    EXPECT_TRUE(Vector2(0, 0) == Vector2(7e-6f, 7e-6f));
    EXPECT_FALSE(Vector2(0, 0) == Vector2(1e-5f, 1e-5f));
    EXPECT_TRUE(Vector4(1, 2, 3, 4) == Vector4(1, 2, 3, 4.000005f));
}

TEST(Vector, ConstructionAndConversions) {
    // A missing z is filled with 0, both here and when widening a Vector2; narrowing simply drops
    // the last component.
    EXPECT_EQ(Vector3(1, 2), Vector3(1, 2, 0));
    EXPECT_EQ(Vector3(Vector2(1, 2)), Vector3(1, 2, 0));
    EXPECT_EQ(Vector2(Vector3(1, 2, 3)), Vector2(1, 2));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1, 2, 3, 4)), Vector3(1, 2, 3));
    EXPECT_EQ(Vector4(Vector3(1, 2, 3), 1), Vector4(1, 2, 3, 1));
    EXPECT_EQ(Vector3(), Vector3::zero());
}

TEST(Vector, Arithmetic) {
    Vector3 a{1, 2, 3};
    EXPECT_EQ(a + Vector3(1, 1, 1), Vector3(2, 3, 4));
    EXPECT_EQ(a - Vector3(1, 1, 1), Vector3(0, 1, 2));
    EXPECT_EQ(-a, Vector3(-1, -2, -3));
    EXPECT_EQ(a * 2.0f, Vector3(2, 4, 6));
    EXPECT_EQ(2.0f * a, Vector3(2, 4, 6));
    EXPECT_EQ(a / 2.0f, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(Vector3::Scale(a, Vector3(2, 3, 4)), Vector3(2, 6, 12));
    // The cross product of x and y is z, which fixes the order of the operands: swapping them
    // would give the opposite vector.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    // 1*4 + 2*5 + 3*6 = 32, small whole numbers that a float holds exactly, so no tolerance is
    // needed.
    EXPECT_EQ(Vector3::Dot(a, Vector3(4, 5, 6)), 32.0f);
    // Min and Max work per component, so the result may mix both inputs and equal neither of them.
    EXPECT_EQ(Vector3::Min(a, Vector3(3, 0, 3)), Vector3(1, 0, 3));
    EXPECT_EQ(Vector2::Max(Vector2(1, 5), Vector2(3, 0)), Vector2(3, 5));
    Vector2 b{1, 1};
    b += Vector2(1, 2);
    b *= 2.0f;
    // (1, 1) + (1, 2) = (2, 3), then doubled; this shows that both compound operators change b in
    // place.
    EXPECT_EQ(b, Vector2(4, 6));
}

TEST(Vector, IndexReadsAndWritesComponentsAndRejectsBadIndex) {
    Vector3 v{1, 2, 3};
    v[1] = 7;
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 7.0f);
    EXPECT_EQ(v[2], 3.0f);

    KelTest::LogCapture log;
    // A write past the end must be dropped without touching a neighbouring component; v is checked
    // below to be still (1, 7, 3).
    v[3] = 99;
    // Reading through a const reference picks the const overload of operator[], so both overloads
    // get a bad index.
    const Vector3& view = v;
    EXPECT_EQ(view[-1], 0.0f);
    EXPECT_EQ(v, Vector3(1, 7, 3));
    // One error comes from the write to v[3] and one from the read of view[-1]. The bad read of
    // w[4] comes after this count, so it must stay below it.
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 2);
    EXPECT_TRUE(log.Contains("Vector3 index out of range: 3"));
    Vector4 w{1, 2, 3, 4};
    EXPECT_EQ(w[3], 4.0f);
    EXPECT_EQ(w[4], 0.0f);
}

TEST(Vector, MagnitudeAndNormalisation) {
    EXPECT_EQ(Vector3(3, 4, 0).magnitude(), 5.0f);
    EXPECT_EQ(Vector3(3, 4, 0).sqrMagnitude(), 25.0f);
    // The length is 5, so the components become 3/5 and 4/5.
    EXPECT_EQ(Vector3(3, 4, 0).normalized(), Vector3(0.6f, 0.8f, 0));
    // Too short to have a direction.
    EXPECT_EQ(Vector3(1e-6f, 0, 0).normalized(), Vector3::zero());
    // A length of 2e-5 is still enough for a direction, so the cut-off lies between this and the
    // 1e-6 above.
    EXPECT_EQ(Vector2(0, 2e-5f).normalized(), Vector2(0, 1));
    Vector4 v{0, 0, 0, 2};
    // Normalize changes the vector itself, unlike normalized(), which returns the result.
    v.Normalize();
    EXPECT_EQ(v, Vector4(0, 0, 0, 1));
}

TEST(Vector, AnglesAreInDegreesAndSignedByTurnDirection) {
    struct Case2 {
        Vector2 from, to;
        float angle, signedAngle;
    };
    // Angle ignores the order of its arguments, while SignedAngle is positive from right to up and
    // negative the other way. Opposite vectors give +180, lengths play no part, and a zero vector
    // yields 0 instead of NaN.
    const std::vector<Case2> cases2 = {
        {Vector2::right(), Vector2::up(), 90, 90},     {Vector2::up(), Vector2::right(), 90, -90},
        {Vector2::right(), Vector2::left(), 180, 180}, {Vector2(1, 0), Vector2(1, 1), 45, 45},
        {Vector2(2, 0), Vector2(3, 0), 0, 0},          {Vector2::zero(), Vector2::up(), 0, 0},
    };
    for (const Case2& c : cases2) {
        EXPECT_NEAR(Vector2::Angle(c.from, c.to), c.angle, 1e-3f);
        EXPECT_NEAR(Vector2::SignedAngle(c.from, c.to), c.signedAngle, 1e-3f);
    }
    // Left-handed: turning forward to right about up is a positive turn.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f, 1e-3f);
    // Looking along the reversed axis turns the same rotation into a negative one.
    EXPECT_NEAR(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::down()), -90.0f, 1e-3f);
    EXPECT_NEAR(Vector3::Angle(Vector3(1, 0, 0), Vector3(1, 1, 0)), 45.0f, 1e-3f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
}

TEST(Vector, ProjectionsAndReflection) {
    // The length of the second vector cancels out: the dot product 10 over the squared length 25
    // gives 0.4, and 0.4 * (0, 5, 0) is (0, 2, 0).
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3(0, 5, 0)), Vector3(0, 2, 0));
    // Projecting on a zero vector would divide by zero, so the expected answer is zero.
    EXPECT_EQ(Vector3::Project(Vector3(1, 2, 3), Vector3::zero()), Vector3::zero());
    EXPECT_EQ(Vector3::ProjectOnPlane(Vector3(1, 2, 3), Vector3::up()), Vector3(1, 0, 3));
    // With v - 2 * dot(v, n) * n the dot product is -1, so (1, -1, 0) gains (0, 2, 0).
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up()), Vector3(1, 1, 0));
    EXPECT_EQ(Vector2::Reflect(Vector2(1, -1), Vector2::up()), Vector2(1, 1));
}

TEST(Vector, LerpMoveTowardsAndClampMagnitude) {
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 0.5f), Vector3(1, 2, 3));
    // A factor of 2 is clamped to 1 and ends at the target, whereas LerpUnclamped carries on to
    // twice the distance.
    EXPECT_EQ(Vector3::Lerp(Vector3::zero(), Vector3(2, 4, 6), 2.0f), Vector3(2, 4, 6));
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero(), Vector3(2, 4, 6), 2.0f), Vector3(4, 8, 12));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero(), Vector2::one(), -1.0f), Vector2::zero());
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(10, 0, 0), 3), Vector3(3, 0, 0));
    // The allowed step of 3 exceeds the distance of 1, so the move stops on the target instead of
    // passing it.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), Vector3(1, 0, 0), 3), Vector3(1, 0, 0));
    // The distance is 5, so a step of 2.5 covers half of it; the step limits the length of the
    // move, not its components.
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(3, 4), 2.5f), Vector2(1.5f, 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 2.5f), Vector3(1.5f, 2, 0));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(3, 4, 0), 10), Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1, 1, 1), Vector3(1, 4, 5)), 5.0f);
}

TEST(Vector, SlerpFollowsTheArcAndInterpolatesTheLength) {
    // A quarter turn from x to y: halfway lies on the arc, not on the chord.
    const Vector3 half = Vector3::Slerp(Vector3::right(), Vector3::up(), 0.5f);
    // The chord's midpoint would be (0.5, 0.5, 0), with a length of only about 0.71.
    EXPECT_EQ(half, Vector3(std::sqrt(0.5f), std::sqrt(0.5f), 0));
    EXPECT_NEAR(half.magnitude(), 1.0f, 1e-5f);
    // Lengths 1 and 3 give 2 halfway, in the turned direction.
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3(0, 3, 0), 0.5f),
              Vector3(std::sqrt(2.0f), std::sqrt(2.0f), 0));
    // Clamped at the ends; the unclamped form goes on round the circle.
    EXPECT_EQ(Vector3::Slerp(Vector3::right(), Vector3::up(), 2.0f), Vector3::up());
    // Twice a quarter turn is a half turn, which ends opposite the start.
    EXPECT_EQ(Vector3::SlerpUnclamped(Vector3::right(), Vector3::up(), 2.0f), Vector3::left());
    // Opposite directions still turn through a right angle at half way, keeping the length.
    const Vector3 across = Vector3::Slerp(Vector3::right(), Vector3::left(), 0.5f);
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vector3::Dot(across, Vector3::right()), 0.0f, 1e-5f);
    // Without a direction at one end: a straight line.
    EXPECT_EQ(Vector3::Slerp(Vector3::zero(), Vector3(2, 0, 0), 0.25f), Vector3(0.5f, 0, 0));
    // Parallel vectors have no angle between them to divide by, and only the length is
    // interpolated: halfway between sqrt(2) and 2 * sqrt(2) along the same diagonal.
    EXPECT_EQ(Vector3::Slerp(Vector3(1, 1, 0), Vector3(2, 2, 0), 0.5f), Vector3(1.5f, 1.5f, 0));
}

TEST(Vector, SmoothDampApproachesAlongTheLineWithoutOvershoot) {
    Vector3 position{0, 0, 0};
    Vector3 target{3, 4, 0};
    Vector3 velocity;
    for (int frame = 0; frame < 400; ++frame) {
        // The same velocity variable goes into every call, so the motion continues from frame to
        // frame. At 60 steps a second, 400 frames cover about 6.7 seconds, many times the
        // smoothing time of 0.25.
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, 1.0f / 60.0f);
        // The target lies 5 from the start, so a greater length would mean an overshoot; the
        // margin only absorbs rounding.
        ASSERT_LE(position.magnitude(), 5.0f + 1e-5f) << "frame " << frame;
        // The cross product vanishes while the position is on the line from the origin to the
        // target.
        ASSERT_NEAR(Vector3::Cross(position, target).magnitude(), 0.0f, 1e-4f) << "frame " << frame;
    }
    EXPECT_EQ(position, target);

    // maxSpeed bounds the whole vector's speed, not each component's.
    Vector2 p2;
    Vector2 v2;
    // The six-argument form takes the speed limit before the time step. At speed 1 for 0.02
    // seconds the point may move 0.02 at most, and the factor 1.001 leaves room for rounding.
    Vector2 next = Vector2::SmoothDamp(p2, Vector2(30, 40), v2, 0.5f, 1.0f, 0.02f);
    EXPECT_LE(next.magnitude(), 1.0f * 0.02f * 1.001f);
}

TEST(Vector, ToStringUsesTwoDecimals) {
    EXPECT_EQ(Vector3(1, 2, 3).ToString(), "(1.00, 2.00, 3.00)");
    // Values are rounded rather than cut off: 1.006 prints as 1.01.
    EXPECT_EQ(Vector2(1.006f, -0.25f).ToString(), "(1.01, -0.25)");
    EXPECT_EQ(Vector4(0, 1, 2, 1234.5678f).ToString(), "(0.00, 1.00, 2.00, 1234.57)");
}

} // namespace
