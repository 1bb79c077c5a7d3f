/*
 * Checks that the random generator repeats itself for a given seed and keeps its results within
 * their limits. Fixed seeds make the drawn values, and so the outcome, the same on each run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

using namespace qm;

TEST(Random, SameSeedGivesTheSameSequenceAndValuesStayInRange)
{
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < 1000; ++i) v.push_back(Random::Value());
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    // Guards against a generator that ignores its seed.
    EXPECT_NE(draw(7), draw(8));

    Random::Seed(1);
    // Range(2, 5) may give 2, 3 or 4; these record that both ends are really reached.
    bool sawMin = false, sawMaxMinusOne = false;
    for (int i = 0; i < 10000; ++i) {
        const float f = Random::Value();
        ASSERT_GE(f, 0.0f);
        ASSERT_LE(f, 1.0f);
        const int n = Random::Range(2, 5);
        ASSERT_GE(n, 2);
        ASSERT_LT(n, 5) << "the int range excludes its maximum";
        sawMin = sawMin || n == 2;
        sawMaxMinusOne = sawMaxMinusOne || n == 4;
        const float r = Random::Range(-1.5f, 2.5f);
        ASSERT_GE(r, -1.5f);
        ASSERT_LE(r, 2.5f);
        ASSERT_LE(Random::InsideUnitCircle().SqrLength(), 1.0f);
        const Vec3 s = Random::InsideUnitSphere();
        ASSERT_LE(s.x * s.x + s.y * s.y + s.z * s.z, 1.0f);
    }
    EXPECT_TRUE(sawMin && sawMaxMinusOne);
    // An empty int range returns its minimum.
    EXPECT_EQ(Random::Range(3, 3), 3);
}
