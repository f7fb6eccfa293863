/*
 * Checks angle arithmetic in degrees with tables of cases: first the signed shortest turn between
 * two angles, then a step that covers a share of that turn.
 */
#include "engine/core/Angle.h"

#include <gtest/gtest.h>

#include <cmath>

namespace zr
{
TEST(Angle, TheShortestTurnLiesInTheHalfOpenHalfCircle)
{
    struct Case
    {
        float from, to, turn;
    };
    // For example, 0 to 190 is shorter backwards: 190 - 360 = -170.
    const Case cases[] = {
        {350.0f, 10.0f, 20.0f},    {10.0f, 350.0f, -20.0f}, // through 0 either way
        {0.0f, 180.0f, 180.0f},    {180.0f, 0.0f, 180.0f},  // exactly opposite: the positive way
        {0.0f, -180.0f, 180.0f},   {0.0f, 190.0f, -170.0f},
        {0.0f, 720.0f, 0.0f}, // whole turns: none
        {-540.0f, 540.0f, 0.0f},   {30.0f, -330.0f, 0.0f},
        {-170.0f, 170.0f, -20.0f}, {0.0f, std::nextafter(360.0f, 0.0f), -3.05176e-5f}, // a hair short of a whole turn
    };
    for (const Case& c : cases)
    {
        const float turn = Angle::ShortestTurn(c.from, c.to);
        // The tolerance is finer than the smallest expected turn, about 3e-5, so an answer of 0
        // there would fail.
        EXPECT_NEAR(turn, c.turn, 1e-6f) << c.from << " -> " << c.to;
        EXPECT_GT(turn, -180.0f);
        EXPECT_LE(turn, 180.0f);
    }
}

TEST(Angle, TurnedTowardTakesItsShareOfTheShortestTurn)
{
    struct Case
    {
        float from, to, share, expected;
    };
    // Results are not wrapped: half of the 20 degree turn from 350 gives 360, not 0.
    const Case cases[] = {
        {350.0f, 10.0f, 0.5f, 360.0f}, {350.0f, 10.0f, 1.0f, 370.0f}, {10.0f, 350.0f, 0.25f, 5.0f},
        {0.0f, 90.0f, 2.0f, 90.0f},    {0.0f, 90.0f, -1.0f, 0.0f}, // the share is clamped to [0, 1]
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(Angle::TurnedToward(c.from, c.to, c.share), c.expected) << c.from << " -> " << c.to;
}
} // namespace zr
