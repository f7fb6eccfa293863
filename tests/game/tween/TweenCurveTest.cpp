/*
 * Checks the easing and interpolation functions at chosen points, most of them outside or on the
 * edge of the usual progress range. Each table row is one call with its expected result, and the
 * streamed text names the row that failed.
 */
#include "game/tween/detail/TweenCurve.h"

#include <gtest/gtest.h>

namespace game
{
TEST(TweenCurve, SmoothStepTwiceEasesInAndOutAndClampsItsProgress)
{
    struct Case
    {
        float p;
        float expected;
    };
    // Smoothstep is 3p² - 2p³. For p = 0.25 it gives 0.15625, and applied again to that it gives
    // about 0.0656.
    const Case cases[] = {{0.25f, 0.0656f}, {0.5f, 0.5f},  {0.75f, 0.9344f}, {0.0f, 0.0f},
                          {1.0f, 1.0f},     {-0.5f, 0.0f}, {1.5f, 1.0f}};
    for (const Case& c : cases)
        EXPECT_NEAR(TweenCurve::SmoothStepTwice(c.p), c.expected, 5e-5f) << "p = " << c.p;
    EXPECT_EQ(TweenCurve::SmoothStepTwice(1.0f), 1.0f); // the end value exactly
}

TEST(TweenCurve, LinearClampsItsProgress)
{
    EXPECT_EQ(TweenCurve::Linear(2.0f, 4.0f, 0.25f), 2.5f);
    EXPECT_EQ(TweenCurve::Linear(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(TweenCurve::Linear(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(TweenCurve::Linear(glm::vec3(1, 2, 3), glm::vec3(3, 2, 1), 0.5f), glm::vec3(2, 2, 2));
}

TEST(TweenCurve, ShortestAngleTurnsTheShortWayRound)
{
    struct Case
    {
        float a, b, p, expected;
    };
    // The result is not wrapped into 0 to 360: 350 to 10 is a turn of +20, so full progress gives
    // 370.
    const Case cases[] = {
        {350.0f, 10.0f, 0.5f, 360.0f}, // through 0, not 340 degrees back
        {350.0f, 10.0f, 1.0f, 370.0f}, {10.0f, 350.0f, 1.0f, -10.0f},
        {0.0f, 180.0f, 0.5f, 90.0f},                               // exactly 180 turns the positive way
        {180.0f, 0.0f, 0.5f, 270.0f},                              // also from the other side
        {0.0f, 190.0f, 1.0f, -170.0f}, {0.0f, 720.0f, 1.0f, 0.0f}, // whole turns are no turn
        {30.0f, -330.0f, 1.0f, 30.0f}, {0.0f, 90.0f, 2.0f, 90.0f}, // progress clamped
    };
    for (const Case& c : cases)
        EXPECT_NEAR(TweenCurve::ShortestAngle(c.a, c.b, c.p), c.expected, 1e-4f) << c.a << " -> " << c.b;
}
} // namespace game
