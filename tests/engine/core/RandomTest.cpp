/*
 * Checks the bounds of Random's integer and float ranges, and that equal seeds repeat the same
 * sequence.
 */
#include "engine/core/Random.h"

#include <gtest/gtest.h>

#include <set>

using namespace zr;

TEST(Random, IntRangeExcludesUpperEnd)
{
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i)
        seen.insert(random.Range(0, 2));
    // Over 1000 draws both values must turn up, and 2 never.
    EXPECT_EQ(seen, (std::set<int>{0, 1}));
    // An empty range gives back its lower end.
    EXPECT_EQ(random.Range(3, 3), 3);
}

TEST(Random, FloatRangeStaysWithinBothEnds)
{
    Random random(7);
    for (int i = 0; i < 1000; ++i)
    {
        float v = random.Range(-5.0f, 5.0f);
        EXPECT_GE(v, -5.0f);
        EXPECT_LE(v, 5.0f);
    }
    EXPECT_EQ(random.Range(2.0f, 2.0f), 2.0f);
}

TEST(Random, SameSeedSameSequence)
{
    Random a(42), b(42);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}
