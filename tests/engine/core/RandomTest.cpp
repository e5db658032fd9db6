/*
 * Checks that equal seeds give equal sequences and that draws stay in bounds: an int range
 * excludes its upper end, while a float range may reach it.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

namespace {

TEST(Random, RangesAndSeeds) {
    engine::Random a(7), b(7);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(a.NextBits(), b.NextBits());
    engine::Random random(3);
    bool sawTop = false;
    for (int i = 0; i < 20000; ++i) {
        const int value = random.Range(0, 3);
        ASSERT_GE(value, 0);
        ASSERT_LT(value, 3);
        const float f = random.Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        ASSERT_LE(glm::length(random.insideUnitCircle()), 1.0f + 1e-6f);
        sawTop = sawTop || value == 2;
    }
    EXPECT_TRUE(sawTop);
    // An empty range returns its lower bound.
    EXPECT_EQ(random.Range(5, 5), 5);
}

} // namespace
