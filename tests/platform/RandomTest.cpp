/*
 * Checks the seeded random generator through its static functions: repeatable sequences, the ends
 * of integer and float ranges, and points in and on the unit shapes. The generator keeps its state
 * between calls, so the fixture resets it around each test. Sequences are compared by drawing
 * lists through Draw and setting the seed again in between.
 */
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <vector>

namespace {

using Ostra::Random;

class RandomTest : public ::testing::Test {
protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }

    // Advances the shared state by n draws, so a repeat needs a reset or a new seed first. The
    // wide range makes two different sequences very unlikely to match by chance.
    static std::vector<int> Draw(int n) {
        std::vector<int> values;
        for (int i = 0; i < n; ++i)
            values.push_back(Random::Range(0, 1000000));
        return values;
    }
};

TEST_F(RandomTest, SameSeedGivesSameSequence) {
    Random::InitState(42);
    const auto first = Draw(50);
    EXPECT_EQ(Random::seed(), 42);
    Random::InitState(42);
    EXPECT_EQ(Draw(50), first);
    Random::InitState(43);
    EXPECT_NE(Draw(50), first);
}

TEST_F(RandomTest, ResetReturnsToTheStartUpSequence) {
    const auto fromStart = Draw(20);
    Random::InitState(7);
    Draw(5);
    Random::Reset();
    EXPECT_EQ(Random::seed(), 0);
    EXPECT_EQ(Draw(20), fromStart);
    // Seed 0 and Reset lead to the same sequence.
    Random::InitState(0);
    EXPECT_EQ(Draw(20), fromStart);
}

TEST_F(RandomTest, IntRangeExcludesMaxAndCoversTheRest) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = Random::Range(-3, 3);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 3);
        seen.insert(v);
    }
    // The values -3 to 2 make six; 2000 draws leave practically no chance of missing one.
    EXPECT_EQ(seen.size(), 6u);
    for (int i = 0; i < 100; ++i)
        EXPECT_EQ(Random::Range(5, 6), 5);

    // The span here is 4294967295, more than a signed int can hold, so a plain max minus min would
    // overflow.
    const int big = Random::Range(-2147483647 - 1, 2147483647);
    EXPECT_LT(big, 2147483647);
}

TEST_F(RandomTest, EmptyIntRangeGivesMinWithoutDrawing) {
    const auto fromStart = Draw(3);
    Random::Reset();
    EXPECT_EQ(Random::Range(4, 4), 4);
    EXPECT_EQ(Random::Range(9, 2), 9);
    // Neither the empty range (4, 4) nor the reversed one (9, 2) may use up a draw, or this list
    // would be shifted.
    EXPECT_EQ(Draw(3), fromStart);
}

TEST_F(RandomTest, FloatRangeIncludesBothEnds) {
    EXPECT_EQ(Random::Range(1.0f, 1.0f), 1.0f);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::Range(-2.0f, 0.5f);
        ASSERT_GE(v, -2.0f);
        ASSERT_LE(v, 0.5f);
        // Reversed ends are accepted for floats, unlike integers, where a reversed range yields
        // its first argument.
        const float r = Random::Range(3.0f, 1.0f);
        ASSERT_GE(r, 1.0f);
        ASSERT_LE(r, 3.0f);
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
}

TEST_F(RandomTest, PointsStayInsideTheUnitShapes) {
    double sumX = 0.0;
    bool sawFar = false;
    for (int i = 0; i < 5000; ++i) {
        const auto c = Random::insideUnitCircle();
        ASSERT_LE(c.x * c.x + c.y * c.y, 1.0f);
        sumX += c.x;
        // Shows that points reach the outer rim and are not bunched near the centre.
        sawFar = sawFar || c.x * c.x + c.y * c.y > 0.9f;
        const auto s = Random::insideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
        const auto o = Random::onUnitSphere();
        ASSERT_NEAR(std::sqrt(o.x * o.x + o.y * o.y + o.z * o.z), 1.0f, 1e-5f);
    }
    EXPECT_TRUE(sawFar);
    // For an even spread, x deviates by 0.5, so the mean of 5000 deviates by about 0.007, far
    // below the tolerance of 0.05.
    EXPECT_NEAR(sumX / 5000.0, 0.0, 0.05);
}

} // namespace
