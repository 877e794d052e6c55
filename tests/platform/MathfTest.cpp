/*
 * Pins down the numeric edge cases of the scalar math helpers: ties, signed zero, NaN, saturation,
 * angle wrapping and rounding near a range's end. Most tests are tables of inputs and expected
 * results run through one loop, with the input streamed into the failure message so the bad row
 * can be found. The SmoothDamp tests instead simulate frames, feeding position and velocity from
 * one call into the next, because that function keeps its state in the caller's variables.
 */
#include "platform/Mathf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

using Ostra::Mathf;

TEST(Mathf, ApproximatelyIsRelativeForLargeValuesAndNearExactAtZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // The tolerance has to scale with the operands. 1e-20 and 1.0000001e-20 differ by about 1e-27
    // and match, yet 0 and 1e-7 do not, so a fixed absolute margin would fail one row or another.
    // The last pair lies near the top of the float range, where adding the two values would
    // overflow to infinity.
    const std::vector<Case> cases = {
        {1.0f, 1.0f, true},
        {0.0f, 0.0f, true},
        {1.0f, 1.0000001f, true},
        {1.0f, 1.00001f, false},
        {-1.0f, 1.0f, false},
        {0.0f, Mathf::Epsilon, true},
        {0.0f, 8.0f * Mathf::Epsilon, false},
        {0.0f, 1e-40f, false},
        {0.0f, 1e-7f, false},
        {1e-20f, 1.0000001e-20f, true},
        {1e-20f, 1.00001e-20f, false},
        {1e30f, 1.0000005e30f, true},
        {1e30f, 1.00001e30f, false},
        {-3e38f, -3.0000002e38f, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments checks that the result does not depend on which value sets the
        // scale.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, RoundHalvesToEven) {
    struct Case {
        float value;
        int expected;
    };
    // Ties go to the even neighbour: 0.5 gives 0, 1.5 and 2.5 both give 2. The value 0.49999997
    // rules out floor(x + 0.5), because that sum rounds up to 1.0 in float and would give 1
    // instead of 0.
    const std::vector<Case> cases = {
        {0.5f, 0},
        {1.5f, 2},
        {2.5f, 2},
        {3.5f, 4},
        {-0.5f, 0},
        {-1.5f, -2},
        {-2.5f, -2},
        {0.49999997f, 0},
        {0.50000006f, 1},
        {3.7f, 4},
        {-3.7f, -4},
        {-0.2f, 0},
        {16777216.0f, 16777216},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.value), c.expected) << c.value;
        // Round may return negative zero for -0.5 or -0.2; it still passes, since -0.0f == 0.0f.
        EXPECT_EQ(Mathf::Round(c.value), static_cast<float>(c.expected)) << c.value;
    }
}

TEST(Mathf, IntConversionsSaturateInsteadOfOverflowing) {
    // Converting a float outside the int range, or NaN, with a plain cast is undefined behaviour
    // in C++, so the helpers must catch these values first: too large gives the maximum, too small
    // the minimum, NaN gives 0.
    EXPECT_EQ(Mathf::RoundToInt(1e20f), std::numeric_limits<int>::max());
    EXPECT_EQ(Mathf::FloorToInt(-1e20f), std::numeric_limits<int>::min());
    EXPECT_EQ(Mathf::CeilToInt(std::numeric_limits<float>::quiet_NaN()), 0);
    // Negative fractions separate floor from truncation: a plain cast of -1.5 would give -1, which
    // is right for the ceiling but not for the floor.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::CeilToInt(1.01f), 2);
}

TEST(Mathf, DeltaAngleIsShortestAndInHalfOpenRange) {
    struct Case {
        float current, target, expected;
    };
    // The range is (-180, 180], so a half turn comes out as +180 in either direction: 180 to 0 and
    // 0 to -180 both expect 180. Inputs may be many turns apart: 1000 to -1000 is -2000, and
    // adding six full turns gives 160.
    const std::vector<Case> cases = {
        {0, 90, 90},    {0, 270, -90}, {0, 180, 180},      {180, 0, 180}, {0, -180, 180},
        {10, -10, -20}, {350, 10, 20}, {10, 350, -20},     {0, 540, 180}, {720, 0, 0},
        {-190, 170, 0}, {45, 45, 0},   {1000, -1000, 160},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.expected, 1e-4f)
            << c.current << " -> " << c.target;
}

TEST(Mathf, LerpAngleTakesTheShortWayAndClampsT) {
    // The result is start plus a share of the shortest delta and is not wrapped back: from 350 to
    // 10 the delta is +20, so halfway is 360 rather than 0. Likewise 0 to 270 goes backwards by 90
    // and stands at -45 halfway.
    EXPECT_NEAR(Mathf::LerpAngle(350, 10, 0.5f), 360.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(10, 350, 0.5f), 0.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 270, 0.5f), -45.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, 2.0f), 90.0f, 1e-4f);
    EXPECT_NEAR(Mathf::LerpAngle(0, 90, -1.0f), 0.0f, 1e-4f);
}

TEST(Mathf, RepeatAndPingPong) {
    struct Case {
        float t, length, repeat, pingPong;
    };
    // Repeat has period length, PingPong twice that. For t = -0.5 and length 2, Repeat gives 1.5;
    // PingPong first wraps to 3.5 in its period of 4, then folds back to 0.5. At t = length Repeat
    // is already 0 while PingPong is at its peak.
    const std::vector<Case> cases = {
        {0, 2, 0, 0}, {1, 2, 1, 1},  {2, 2, 0, 2},           {3, 2, 1, 1},          {4, 2, 0, 0},
        {5, 2, 1, 1}, {-1, 2, 1, 1}, {-0.5f, 2, 1.5f, 0.5f}, {7.5f, 2.5f, 0, 2.5f}, {-3, 3, 0, 3},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::Repeat(c.t, c.length), c.repeat, 1e-5f) << c.t << " / " << c.length;
        EXPECT_NEAR(Mathf::PingPong(c.t, c.length), c.pingPong, 1e-5f) << c.t << " / " << c.length;
    }
    // Just below a multiple the subtraction rounds up to length; it must stay inside [0, length].
    float r = Mathf::Repeat(-1e-8f, 360.0f);
    EXPECT_GE(r, 0.0f);
    EXPECT_LE(r, 360.0f);
}

TEST(Mathf, InterpolationHelpers) {
    EXPECT_EQ(Mathf::Lerp(2, 4, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2, 4, 1.5f), 5.0f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 3), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2, 4, 10), 1.0f);
    // An empty range has no meaningful fraction; 0 is expected instead of a division by zero.
    EXPECT_EQ(Mathf::InverseLerp(3, 3, 10), 0.0f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 0.5f), 5.0f);
    // The smooth curve is t * t * (3 - 2t): at 0.25 that is 0.0625 * 2.5 = 0.15625, scaled by the
    // span of 10.
    EXPECT_NEAR(Mathf::SmoothStep(0, 10, 0.25f), 1.5625f, 1e-5f);
    EXPECT_EQ(Mathf::SmoothStep(0, 10, 3.0f), 10.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, -10, 3), -3.0f);
    // A step longer than the remaining distance lands on the target and does not pass it.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 5), 355.0f, 1e-4f);
    // Once the step covers the remaining 20 degrees the target itself is returned, so the answer
    // is 10 and not the unwrapped 370.
    EXPECT_NEAR(Mathf::MoveTowardsAngle(350, 10, 30), 10.0f, 1e-4f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-1.0f, 0.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(Mathf, SignMinMax) {
    // Zero counts as positive, and negative zero too, so Sign never yields 0 for these inputs.
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
    EXPECT_EQ(Mathf::Max({3.0f, -1.0f, 7.0f, 2.0f}), 7.0f);
    EXPECT_EQ(Mathf::Min({3.0f, -1.0f, 7.0f, 2.0f}), -1.0f);
    EXPECT_EQ(Mathf::Max({4, 9, 1}), 9);
    // An empty list yields 0. The type is spelled out because bare empty braces carry no element
    // type.
    EXPECT_EQ(Mathf::Min(std::initializer_list<int>{}), 0);
    EXPECT_EQ(Mathf::Log(8.0f, 2.0f), 3.0f);
}

TEST(Mathf, PowersOfTwo) {
    struct Case {
        int value;
        bool isPower;
        int next, closest;
    };
    // Values of zero or less give 0. Closest resolves a tie upwards: 6 is 2 away from both 4 and 8
    // and gives 8, while 5 gives 4. Above 1 << 30 the next power would be 2^31, which does not fit
    // an int, so the result stays at 1 << 30.
    const std::vector<Case> cases = {
        {0, false, 0, 0},   {1, true, 1, 1},
        {2, true, 2, 2},    {5, false, 8, 4},
        {6, false, 8, 8},   {7, false, 8, 8},
        {64, true, 64, 64}, {65, false, 128, 64},
        {-4, false, 0, 0},  {(1 << 30) + 1, false, 1 << 30, 1 << 30},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::IsPowerOfTwo(c.value), c.isPower) << c.value;
        EXPECT_EQ(Mathf::NextPowerOfTwo(c.value), c.next) << c.value;
        EXPECT_EQ(Mathf::ClosestPowerOfTwo(c.value), c.closest) << c.value;
    }
}

TEST(Mathf, SrgbTransferIsExactAndRoundTrips) {
    EXPECT_NEAR(Mathf::GammaToLinearSpace(0.5f), 0.21404114f, 1e-6f);
    EXPECT_NEAR(Mathf::LinearToGammaSpace(0.21404114f), 0.5f, 1e-6f);
    // Near black the sRGB curve is a straight line with slope 12.92; 0.04 and 0.003 lie on that
    // part, on the gamma and the linear side respectively. The 0.5 checks above cover the power
    // part.
    EXPECT_FLOAT_EQ(Mathf::GammaToLinearSpace(0.04f), 0.04f / 12.92f);
    EXPECT_FLOAT_EQ(Mathf::LinearToGammaSpace(0.003f), 0.003f * 12.92f);
    EXPECT_EQ(Mathf::GammaToLinearSpace(1.0f), 1.0f);
    for (int i = 0; i <= 100; ++i) {
        float v = i / 100.0f;
        EXPECT_NEAR(Mathf::LinearToGammaSpace(Mathf::GammaToLinearSpace(v)), v, 2e-6f) << v;
    }
}

TEST(Mathf, SmoothDampConvergesWithoutOvershoot) {
    float position = 0.0f;
    float velocity = 0.0f;
    float previous = position;
    for (int frame = 0; frame < 300; ++frame) {
        // Velocity is passed by reference and carries the motion from one frame to the next, so
        // the same variable must be used throughout. The 300 steps make 5 seconds, many times the
        // smoothing time of 0.3.
        position = Mathf::SmoothDamp(position, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_LE(position, 10.0f) << "frame " << frame;
        // Together with the upper bound this demands a monotonic approach. ASSERT stops at the
        // first bad frame instead of reporting the ones after it.
        ASSERT_GE(position, previous) << "frame " << frame;
        previous = position;
    }
    EXPECT_NEAR(position, 10.0f, 1e-3f);
}

TEST(Mathf, SmoothDampRespectsMaxSpeed) {
    float position = 0.0f;
    float velocity = 0.0f;
    const float dt = 1.0f / 50.0f;
    for (int frame = 0; frame < 100; ++frame) {
        float next = Mathf::SmoothDamp(position, 100.0f, velocity, 0.5f, 4.0f, dt);
        // At speed 4 and 1/50 second a frame may cover at most 0.08; the factor 1.001 leaves room
        // for float rounding.
        EXPECT_LE(next - position, 4.0f * dt * 1.001f) << "frame " << frame;
        position = next;
    }
    // Two seconds at full speed would cover 8, so passing 7 shows that the limit slows the motion
    // without stalling it.
    EXPECT_GT(position, 7.0f);
}

TEST(Mathf, SmoothDampStaysShortOfTargetForLargeStepsAndSurvivesZeroStep) {
    // One step of 5 seconds is 50 times the smoothing time. Starting at 0 and at 2 approaches the
    // target 1 from both sides.
    for (float start : {0.0f, 2.0f}) {
        float velocity = 0.0f;
        float position = Mathf::SmoothDamp(start, 1.0f, velocity, 0.1f, 5.0f);
        EXPECT_NEAR(position, 1.0f, 1e-3f);
        // The product is negative exactly when start and result lie on opposite sides of the
        // target.
        EXPECT_GE((position - 1.0f) * (start - 1.0f), 0.0f) << "overshot from " << start;
    }
    // Already there with no time passing: velocity must stay a number.
    float velocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 2.0f, velocity, 0.1f, 0.0f), 2.0f);
    // This also catches NaN, which compares unequal to everything.
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, SmoothDampAngleCrossesTheWrapTheShortWay) {
    float angle = 350.0f;
    float velocity = 0.0f;
    for (int frame = 0; frame < 200; ++frame)
        angle = Mathf::SmoothDampAngle(angle, 10.0f, velocity, 0.2f, 0.02f);
    // Like LerpAngle, the angle is not wrapped: 350 moves forward 20 degrees and settles at 370,
    // the same direction as 10.
    EXPECT_NEAR(angle, 370.0f, 1e-2f);
}

} // namespace
