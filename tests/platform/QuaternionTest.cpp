/*
 * Checks quaternion rotations against turns worked out by hand and against identities that hold
 * for any rotation, such as a product with its inverse. Results are mostly compared as rotations
 * or as rotated vectors within a small tolerance, because q and -q describe the same turn and
 * rounding differs between ways of computing it. Angles are in degrees. Zero vectors and a zero
 * quaternion, which define no rotation, are expected to give the identity.
 */
#include "platform/Quaternion.h"

#include "tests/platform/MathPrinters.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Ostra::Quaternion;
using Ostra::Vector3;

// Rotations compared by the angle between them, which stays meaningful for any magnitude of error.
void ExpectSameRotation(Quaternion actual, Quaternion expected, const std::string& what) {
    // Neither check minds the sign of the quaternion, so q and -q pass as equal.
    EXPECT_LT(Quaternion::Angle(actual, expected), 0.01f) << what;
    EXPECT_TRUE(actual == expected) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance, const std::string& what) {
    EXPECT_LT((actual - expected).magnitude(), tolerance)
        << what << ": got " << actual.ToString() << ", expected " << expected.ToString();
}

TEST(Quaternion, EulerFollowsLeftHandedClockwiseConvention) {
    struct Case {
        Vector3 euler, input, expected;
    };
    // With y at 180, x and z change sign and y stays, so (1, 2, 3) becomes (-1, 2, -3). In {0, 90,
    // 90} the z turn takes up to left, and the y turn then takes left to forward.
    const std::vector<Case> cases = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3(1, 2, 3), Vector3(-1, 2, -3)},
        // Compositions: z turns first, then x, then y.
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},
        {{0, 90, 90}, Vector3::up(), Vector3::forward()},
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::Euler(c.euler) * c.input, c.expected, 1e-5f,
                   "Euler" + c.euler.ToString() + " * " + c.input.ToString());
}

TEST(Quaternion, EulerComposesZThenXThenY) {
    const std::vector<Vector3> angles = {
        {10, 20, 30}, {-45, 120, 75}, {90, 30, -60}, {170, -170, 5}, {0, 0, 0}};
    for (Vector3 e : angles) {
        // The rightmost factor acts on a vector first, so z stands last in the product although it
        // turns first.
        Quaternion expected = Quaternion::AngleAxis(e.y, Vector3::up()) *
                              Quaternion::AngleAxis(e.x, Vector3::right()) *
                              Quaternion::AngleAxis(e.z, Vector3::forward());
        ExpectSameRotation(Quaternion::Euler(e), expected, e.ToString());
        ExpectSameRotation(Quaternion::Euler(e.x, e.y, e.z), expected, e.ToString());
    }
}

TEST(Quaternion, ProductAppliesRightOperandFirst) {
    Quaternion a = Quaternion::Euler(0, 90, 0);
    Quaternion b = Quaternion::Euler(90, 0, 0);
    Vector3 v{1, 2, 3};
    ExpectNear((a * b) * v, a * (b * v), 1e-5f, "a*b");
    // b takes forward to down; a (about up) leaves down alone.
    ExpectNear((a * b) * Vector3::forward(), Vector3::down(), 1e-5f, "forward");
    // Here a goes first and takes forward to right, which b, a turn about right, leaves alone.
    ExpectNear((b * a) * Vector3::forward(), Vector3::right(), 1e-5f, "forward, other order");
}

TEST(Quaternion, EulerAnglesReadsBackPrincipalAngles) {
    struct Case {
        Vector3 input, expected;
    };
    // Expected angles lie from 0 up to 360, so -10 reads as 350. With x at 90 only y - z matters:
    // 30 - 40 = -10 gives y = 350 and z = 0. With x at -90 it is y + z = 70.
    const std::vector<Case> cases = {
        {{30, 40, 50}, {30, 40, 50}},
        {{-10, -20, -30}, {350, 340, 330}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        // x past the pole is read the other way round.
        {{100, 0, 0}, {80, 180, 180}},
        // Gimbal lock: all the turn about the vertical goes to y.
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 40}, {90, 350, 0}},
        {{-90, 30, 40}, {270, 70, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.input).eulerAngles();
        for (int i = 0; i < 3; ++i) {
            // Measures the difference around the circle, so 359.995 counts as 0.005 away from 0
            // and not as a full turn.
            float diff = std::fabs(e[i] - c.expected[i]);
            EXPECT_LT(std::min(diff, 360.0f - diff), 1e-2f)
                << c.input.ToString() << " read back " << e.ToString();
        }
    }
}

TEST(Quaternion, EulerAnglesRoundTripOverTheWholeRangeIncludingPoles) {
    std::vector<float> xs;
    for (int x = -180; x <= 180; x += 15)
        xs.push_back(static_cast<float>(x));
    // Values close to the poles at 90 and -90, where y and z turn about nearly the same axis and
    // rounding hurts most. 270 and 269.995 reach the lower pole from outside the -180 to 180
    // range.
    for (float x : {89.0f, 89.9f, 89.999f, 90.001f, 90.1f, -89.99f, -90.0f, 270.0f, 269.995f})
        xs.push_back(x);
    for (float x : xs)
        for (int y = -180; y <= 180; y += 30)
            for (int z = -180; z <= 180; z += 45) {
                Quaternion q = Quaternion::Euler(x, static_cast<float>(y), static_cast<float>(z));
                Vector3 e = q.eulerAngles();
                std::string what = "Euler(" + std::to_string(x) + ", " + std::to_string(y) + ", " +
                                   std::to_string(z) + ") -> " + e.ToString();
                for (int i = 0; i < 3; ++i) {
                    ASSERT_GE(e[i], 0.0f) << what;
                    // 360 itself is not allowed. Adding 360 to a tiny negative float such as -1e-6
                    // rounds to exactly 360, which must come out as 0.
                    ASSERT_LT(e[i], 360.0f) << what;
                }
                // Different angles can describe one rotation, so the rebuilt rotation is compared
                // and not the angles. ASSERT stops at the first miss among 34 * 13 * 9 = 3978
                // combinations.
                ASSERT_TRUE(Quaternion::Euler(e) == q) << what;
                ASSERT_LT(Quaternion::Angle(Quaternion::Euler(e), q), 0.01f) << what;
            }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUpClose) {
    ExpectSameRotation(Quaternion::LookRotation(Vector3::forward()), Quaternion::identity(), "forward");
    ExpectSameRotation(Quaternion::LookRotation(Vector3::right()), Quaternion::Euler(0, 90, 0), "right");
    ExpectSameRotation(Quaternion::LookRotation(Vector3::back()), Quaternion::Euler(0, 180, 0), "back");
    // Looking down is parallel to the usual up, so another up vector is given to fix the roll.
    ExpectSameRotation(Quaternion::LookRotation(Vector3::down(), Vector3::forward()),
                       Quaternion::Euler(90, 0, 0), "down");

    struct Case {
        Vector3 forward, up;
    };
    // The forward vectors are not unit length and some up vectors are not perpendicular to them,
    // so both must be handled by the call.
    const std::vector<Case> cases = {
        {{1, 2, 3}, Vector3::up()},   {{-4, 0.5f, -1}, Vector3::up()},   {{0, 0, 2}, {1, 1, 0}},
        {{0, 5, 0}, Vector3::back()}, {{0.3f, -0.2f, 0.9f}, {0, -1, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        std::string what = c.forward.ToString() + " up " + c.up.ToString();
        ExpectNear(q * Vector3::forward(), c.forward.normalized(), 1e-5f, what);
        Vector3 up = q * Vector3::up();
        // Only the part of up that is perpendicular to forward can be kept. For forward (1, 2, 3)
        // and up (0, 1, 0) that part is (-1/7, 5/7, -3/7) before it is scaled to unit length.
        Vector3 wanted = Vector3::ProjectOnPlane(c.up, c.forward).normalized();
        ExpectNear(up, wanted, 1e-5f, what + " up");
    }
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    KelTest::LogCapture log;
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
    EXPECT_TRUE(log.Contains(Ostra::LogType::Warning, "Look rotation viewing vector is zero"));
    // Up parallel to forward: any roll, but forward must still be honoured.
    Quaternion q = Quaternion::LookRotation(Vector3::up(), Vector3::up());
    ExpectNear(q * Vector3::forward(), Vector3::up(), 1e-5f, "up along up");
    // The root of the dot product with itself is the length, which must stay 1 even though up
    // gives no usable side direction.
    EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
}

TEST(Quaternion, SlerpAndLerpHalfwayAndShortestPath) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), "slerp half");
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0), "slerp quarter");
    // A fraction of 2 is clamped to 1 and ends at b, while the unclamped form goes on to twice the
    // turn, 180 degrees.
    ExpectSameRotation(Quaternion::Slerp(a, b, 2.0f), b, "slerp clamped");
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0),
                       "slerp unclamped");
    // At the halfway point linear blending with normalising gives the same rotation as Slerp by
    // symmetry. At other fractions the two differ, so only the half is compared.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0), "nlerp half");
    ExpectSameRotation(Quaternion::Lerp(a, b, -1.0f), a, "nlerp clamped");
    // 270 is the long way round; both go through -45.
    Quaternion c = Quaternion::Euler(0, 270, 0);
    // The dot product of a and c is cos(135) = -0.71. A negative value means the path between them
    // as stored is the long one, so one of them has to change sign.
    ExpectSameRotation(Quaternion::Slerp(a, c, 0.5f), Quaternion::Euler(0, -45, 0), "slerp short way");
    ExpectSameRotation(Quaternion::Lerp(a, c, 0.5f), Quaternion::Euler(0, -45, 0), "nlerp short way");
    // Nearly equal rotations take the linear branch and stay unit length.
    Quaternion d = Quaternion::Euler(0, 0.01f, 0);
    Quaternion e = Quaternion::Slerp(a, d, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(e, e), 1.0f, 1e-6f);
    ExpectSameRotation(e, Quaternion::Euler(0, 0.005f, 0), "tiny slerp");
}

TEST(Quaternion, AngleAxisRoundTripAndAngles) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // Axes need not be unit length and come back normalised. 250 must come back as 250, not as 110
    // about the opposite axis.
    const std::vector<Case> cases = {{90, {0, 1, 0}}, {30, {1, 1, 0}}, {170, {-1, 2, 3}}, {250, {0, 0, 1}}};
    for (const Case& c : cases) {
        Quaternion q = Quaternion::AngleAxis(c.angle, c.axis);
        float angle = 0;
        Vector3 axis;
        q.ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        ExpectNear(axis, c.axis.normalized(), 1e-5f, "axis");
    }
    // Starts at -1 so that the 0 expected below can only come from the call. The identity has no
    // axis of its own, and right is the one reported.
    float angle = -1;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_EQ(axis, Vector3::right());
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero()), Quaternion::identity());

    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    // A turn of 270 is 90 the other way, and Angle gives the smaller of the two.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 270, 0)), 90.0f, 1e-3f);
    Quaternion q = Quaternion::Euler(10, 20, 30);
    Quaternion negated{-q.x, -q.y, -q.z, -q.w};
    EXPECT_EQ(Quaternion::Angle(q, negated), 0.0f);
    EXPECT_TRUE(q == negated);
    // One degree apart gives a dot product of cos(0.5) = 0.99996, so the tolerance of == must be
    // tighter than that.
    EXPECT_FALSE(q == Quaternion::Euler(10, 20, 31));
}

TEST(Quaternion, FromToInverseRotateTowardsAndNormalise) {
    struct Case {
        Vector3 from, to;
    };
    // For opposite vectors the cross product is zero and gives no axis, so one has to be chosen.
    // The last pair differs only in length, which must not matter.
    const std::vector<Case> cases = {
        {Vector3::forward(), Vector3::right()}, {Vector3(1, 2, 3), Vector3(-3, 1, 0.5f)},
        {Vector3::forward(), Vector3::back()},  {Vector3::right(), Vector3::left()},
        {Vector3(0, 2, 0), Vector3(0, 5, 0)},
    };
    for (const Case& c : cases)
        ExpectNear(Quaternion::FromToRotation(c.from, c.to) * c.from.normalized(), c.to.normalized(), 1e-5f,
                   c.from.ToString() + " -> " + c.to.ToString());
    EXPECT_EQ(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()), Quaternion::identity());

    Quaternion q = Quaternion::Euler(15, -70, 120);
    ExpectSameRotation(q * Quaternion::Inverse(q), Quaternion::identity(), "q * q^-1");
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1, 2, 3)), Vector3(1, 2, 3), 1e-5f, "undo");

    Quaternion target = Quaternion::Euler(0, 90, 0);
    // The third argument caps the turn in degrees: 30 of the 90 are covered here, while the 200
    // below must stop at the target without overshooting.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(),
                                  Quaternion::RotateTowards(Quaternion::identity(), target, 30)),
                30.0f, 1e-2f);
    ExpectSameRotation(Quaternion::RotateTowards(Quaternion::identity(), target, 200), target, "reaches");

    // A length of zero cannot be divided by, so the identity is returned instead.
    EXPECT_EQ(Quaternion(0, 0, 0, 0).normalized(), Quaternion::identity());
    Quaternion scaled{0, 0, 0, 3};
    // Normalize changes the object itself, taking w from 3 to 1, while normalized() returns its
    // result.
    scaled.Normalize();
    EXPECT_EQ(scaled.w, 1.0f);
    EXPECT_EQ(Quaternion(), Quaternion::identity());
}

} // namespace
