/*
 * Checks AnimationCurve from two sides: the value it gives at a time, and how its keys behave when
 * they are edited. Most values go through ExpectSamples, which evaluates a curve at listed times
 * and compares against figures worked out by hand. The editing tests rely on one rule, that keys
 * stay sorted with no two at the same time, so an edit may change a key's index and returns the
 * new one. LogCapture counts the warnings and errors of rejected input.
 */
#include "platform/AnimationCurve.h"

#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using Ostra::AnimationCurve;
using Ostra::Keyframe;

constexpr float Inf = std::numeric_limits<float>::infinity();

struct Sample {
    float time, value;
};

// The time is added to the message because all samples fail on the same line.
void ExpectSamples(const AnimationCurve& curve, const std::vector<Sample>& samples) {
    for (const Sample& s : samples)
        EXPECT_NEAR(curve.Evaluate(s.time), s.value, 1e-5f) << "t = " << s.time;
}

TEST(AnimationCurve, WrapModesRepeatOrMirrorTheKeysOutsideTheirRange) {
    // A line from (1, 0) to (3, 4).
    AnimationCurve curve = AnimationCurve::Linear(1.0f, 0.0f, 3.0f, 4.0f);
    ExpectSamples(curve, {{0.0f, 0.0f}, {4.0f, 4.0f}});
    curve.postWrapMode = Ostra::WrapMode::Loop;
    curve.preWrapMode = Ostra::WrapMode::PingPong;
    // The span is two seconds and the value is 2 * (t - 1). Looping takes 6.5 back to 2.5, which
    // gives 3. Mirroring about the first key takes 0.5 to 1.5, which gives 1, and -1.5 folds twice
    // to 2.5, which gives 3. Time 3 is still inside the range and gives 4, not the first value.
    ExpectSamples(curve,
                  {{2.0f, 2.0f}, {3.0f, 4.0f}, {3.5f, 1.0f}, {6.5f, 3.0f}, {0.5f, 1.0f}, {-1.5f, 3.0f}});
    curve.postWrapMode = Ostra::WrapMode::Clamp;
    ExpectSamples(curve, {{9.0f, 4.0f}});
    const AnimationCurve single{Keyframe(1.0f, 2.0f)};
    AnimationCurve looped = single;
    looped.postWrapMode = Ostra::WrapMode::Loop;
    // One key has no span to repeat.
    ExpectSamples(looped, {{5.0f, 2.0f}});
}

// With flat tangents the share of the way is 3u² - 2u³: time 0.5 of 2 is u = 0.25, which gives
// 0.15625, and times 4 that is 0.625. With tangents 3 and -1 over two seconds, the middle is 0.5 +
// 0.75 + 1 + 0.25 = 2.5.
TEST(AnimationCurve, HermiteSegmentsUseTangentsScaledByDuration) {
    // Flat tangents: smoothstep shape.
    ExpectSamples(AnimationCurve{Keyframe(0, 0), Keyframe(2, 4)},
                  {{0, 0}, {0.5f, 0.625f}, {1, 2}, {1.5f, 3.375f}, {2, 4}});
    // Tangents equal to the slope reproduce the line.
    ExpectSamples(AnimationCurve{Keyframe(0, 0, 2, 2), Keyframe(2, 4, 2, 2)}, {{0.5f, 1}, {1.5f, 3}});
    // Out 3 / in -1 over one second: h00 v0 + h10 m0 + h01 v1 + h11 m1.
    ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, 3), Keyframe(1, 2, -1, 0)},
                  {{0.25f, 1.625f}, {0.5f, 2.0f}});
    // The same tangents over two seconds count twice as much.
    ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, 3), Keyframe(2, 2, -1, 0)}, {{1, 2.5f}});
    // Only k0's out and k1's in take part.
    ExpectSamples(AnimationCurve{Keyframe(0, 1, 100, 3), Keyframe(2, 2, -1, -100)}, {{1, 2.5f}});
}

TEST(AnimationCurve, PicksTheSegmentHoldingTheTime) {
    // Each key's in and out tangents match the slopes of its two segments, so each segment is a line.
    AnimationCurve curve{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 2), Keyframe(3, 5, 2, -5),
                         Keyframe(4, 0, -5, -5)};
    // Times 1 and 3 lie exactly on keys shared by two segments and must give the key's own value.
    ExpectSamples(curve, {{0.5f, 0.5f}, {1, 1}, {2, 3}, {3, 5}, {3.5f, 2.5f}});
}

TEST(AnimationCurve, ClampsOutsideTheKeysAndHandlesEmptyAndSingleKey) {
    AnimationCurve curve{Keyframe(1, 3), Keyframe(2, 7)};
    ExpectSamples(curve, {{-100, 3}, {0.999f, 3}, {2.001f, 7}, {1e9f, 7}});
    // NaN compares false with every time, and the curve answers with its first key's value. A
    // curve without keys gives 0.
    EXPECT_EQ(curve.Evaluate(std::numeric_limits<float>::quiet_NaN()), 3.0f);
    EXPECT_EQ(AnimationCurve().Evaluate(1), 0.0f);
    ExpectSamples(AnimationCurve{Keyframe(5, 2)}, {{-1, 2}, {5, 2}, {10, 2}});
}

TEST(AnimationCurve, InfiniteTangentMakesAStep) {
    // An infinite tangent holds the left value up to the next key's time, so 0.999 still gives 1
    // and time 1 jumps to 5.
    ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, Inf), Keyframe(1, 5)},
                  {{0, 1}, {0.5f, 1}, {0.999f, 1}, {1, 5}});
    // The right key's in tangent has the same effect, whatever its sign.
    ExpectSamples(AnimationCurve{Keyframe(0, 1), Keyframe(1, 5, -Inf, 0)}, {{0.5f, 1}, {1, 5}});
    // A step on one segment leaves the next one smooth.
    ExpectSamples(AnimationCurve{Keyframe(0, 1, 0, Inf), Keyframe(1, 5), Keyframe(3, 9)},
                  {{0.5f, 1}, {2, 7}});
}

TEST(AnimationCurve, KeysStaySortedAndUniqueInTime) {
    // The capture starts before the curve is made, because the constructor itself logs the
    // warning.
    KelTest::LogCapture log;
    // Two keys share time 1. The one given first stays, with value 10, and the other is dropped
    // with one warning.
    AnimationCurve curve{Keyframe(2, 20), Keyframe(0, 0), Keyframe(1, 10), Keyframe(1, 99)};
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve[0].time, 0.0f);
    EXPECT_EQ(curve[1].value, 10.0f);
    EXPECT_EQ(curve[2].time, 2.0f);
    EXPECT_EQ(log.Count(Ostra::LogType::Warning), 1);

    // The result is the new key's index after sorting: among 0, 1 and 2, time 1.5 lands at 2. A
    // time already taken, or NaN, gives -1 and adds nothing, so three keys become six.
    EXPECT_EQ(curve.AddKey(1.5f, 15), 2);
    EXPECT_EQ(curve.AddKey(-1, -10), 0);
    EXPECT_EQ(curve.AddKey(5, 50), 5);
    EXPECT_EQ(curve.AddKey(1.5f, 0), -1);
    EXPECT_EQ(curve.AddKey(Keyframe(std::numeric_limits<float>::quiet_NaN(), 0)), -1);
    EXPECT_EQ(curve.length(), 6);
    for (int i = 1; i < curve.length(); ++i)
        EXPECT_LT(curve[i - 1].time, curve[i].time);
}

TEST(AnimationCurve, MoveKeyReordersAndKeepsOldTimeOnCollision) {
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 10), Keyframe(2, 20)};
    // Moving the key from time 0 to 3 puts it behind those at 1 and 2, so its index changes from 0
    // to 2.
    EXPECT_EQ(curve.MoveKey(0, Keyframe(3, 30)), 2);
    EXPECT_EQ(curve[2].value, 30.0f);
    EXPECT_EQ(curve[0].time, 1.0f);
    // Time 1 is taken: the key keeps its old time but takes the new value.
    EXPECT_EQ(curve.MoveKey(1, Keyframe(1, 25)), 1);
    EXPECT_EQ(curve[1].time, 2.0f);
    EXPECT_EQ(curve[1].value, 25.0f);
    EXPECT_EQ(curve.length(), 3);
    curve.RemoveKey(0);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(curve[0].time, 2.0f);
}

TEST(AnimationCurve, BadIndicesLogAndChangeNothing) {
    KelTest::LogCapture log;
    AnimationCurve curve{Keyframe(0, 0), Keyframe(1, 10)};
    EXPECT_EQ(curve.MoveKey(2, Keyframe(5, 5)), -1);
    curve.RemoveKey(-1);
    // Reading past the end logs an error and gives a key of zeros. With the failed move and
    // removal before it, that makes three errors.
    Keyframe missing = curve[7];
    EXPECT_EQ(missing.time, 0.0f);
    EXPECT_EQ(missing.value, 0.0f);
    EXPECT_EQ(curve.length(), 2);
    EXPECT_EQ(log.Count(Ostra::LogType::Error), 3);
    EXPECT_TRUE(log.Contains("AnimationCurve.RemoveKey: index -1 out of range (2 keys)"));
}

TEST(AnimationCurve, FactoryCurves) {
    ExpectSamples(AnimationCurve::Linear(1, 10, 3, 20),
                  {{0, 10}, {1.5f, 12.5f}, {2, 15}, {2.5f, 17.5f}, {4, 20}});
    // Easing is slow at both ends: a quarter of the time covers 0.15625 of the rise, which is
    // 1.5625 of 10.
    ExpectSamples(AnimationCurve::EaseInOut(0, 0, 1, 10), {{0.25f, 1.5625f}, {0.5f, 5}, {0.75f, 8.4375f}});
    ExpectSamples(AnimationCurve::Constant(0, 2, 7), {{-1, 7}, {1, 7}, {3, 7}});
    // Start and end share one time, so a single key remains and holds the start value, 4.
    AnimationCurve instant = AnimationCurve::Linear(1, 4, 1, 8);
    EXPECT_EQ(instant.length(), 1);
    EXPECT_EQ(instant.Evaluate(2), 4.0f);
}

} // namespace
