#include "engine/platform/detail/FramePacer.h"
#include "engine/platform/PortraitViewport.h"

#include <gtest/gtest.h>

using namespace zr;

TEST(FramePacer, WaitsOutTheRestOfEachPeriodAndNeverBurstsAfterALateFrame)
{
    FramePacer pacer(50.0); // 20 ms
    struct Step
    {
        double endOfFrame, expectedWait;
    };
    const Step steps[] = {
        {0.000, 0.020}, // first frame: one period from now
        {0.025, 0.015}, // the deadline was 0.040
        {0.041, 0.019}, // deadline 0.060: frames follow the deadlines, not the ends
        {0.150, 0.000}, // late: no wait, deadline moves to now
        {0.155, 0.015}, // one period after the late frame, not a catch-up run
    };
    for (const Step& step : steps)
        EXPECT_NEAR(pacer.WaitAfterFrame(step.endOfFrame), step.expectedWait, 1e-9) << step.endOfFrame;
}

TEST(FramePacer, AFreeRunningLoopIsHeldToTheCap)
{
    FramePacer pacer(60.0);
    double now = 0.0;
    for (int frame = 0; frame < 600; ++frame)
        now += 0.0005 + pacer.WaitAfterFrame(now + 0.0005); // 0.5 ms of work a frame
    EXPECT_NEAR(now, 600.0 / 60.0, 0.001);
}

TEST(PortraitViewport, WideDrawablesGetBarsAndNarrowOnesAreUsedWhole)
{
    struct Case
    {
        glm::ivec2 drawable;
        ViewportRect expected;
    };
    const Case cases[] = {
        {{540, 960}, {{0, 0}, {540, 960}}},      // exactly 9:16
        {{1080, 2400}, {{0, 0}, {1080, 2400}}},  // a tall phone
        {{1920, 1080}, {{656, 0}, {608, 1080}}}, // landscape monitor: 607.5 rounds to 608
        {{1000, 1000}, {{218, 0}, {563, 1000}}}, // the odd pixel goes to the right bar
        {{541, 960}, {{0, 0}, {540, 960}}},      // one pixel too wide: the bar rounds away
    };
    for (const Case& c : cases)
    {
        ViewportRect got = PortraitViewport::Fit(c.drawable);
        EXPECT_EQ(got.origin, c.expected.origin) << c.drawable.x << "x" << c.drawable.y;
        EXPECT_EQ(got.size, c.expected.size) << c.drawable.x << "x" << c.drawable.y;
    }
}
