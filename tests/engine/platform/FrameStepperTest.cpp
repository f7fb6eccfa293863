/*
 * Feeds tables of elapsed times to a FrameStepper and compares the number of steps and the step
 * length it plans for each frame. One mode makes a single step of the measured time, the other
 * makes as many fixed steps as the time allows.
 */
#include "engine/platform/detail/FrameStepper.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr;

namespace
{
constexpr float kFixed = 1.0f / 60.0f;

struct PacedFrame
{
    double elapsed; // seconds since the previous frame; negative: a pause before it
    int steps;
    float seconds;
};

// Runs all rows through one stepper, so each row depends on the time carried over from those
// before it. The stepper is taken by value, which lets callers pass a temporary.
void Expect(FrameStepper pacer, const std::vector<PacedFrame>& frames)
{
    for (size_t i = 0; i < frames.size(); ++i)
    {
        const PacedFrame& frame = frames[i];
        // The sign only marks the pause: Resume is called first, then the time is passed on as
        // positive.
        if (frame.elapsed < 0.0)
            pacer.Resume();
        FrameStepper::Plan plan = pacer.Next(frame.elapsed < 0.0 ? -frame.elapsed : frame.elapsed);
        EXPECT_EQ(plan.steps, frame.steps) << "frame " << i;
        EXPECT_FLOAT_EQ(plan.seconds, frame.seconds) << "frame " << i;
    }
}
} // namespace

TEST(FrameStepper, MeasuredFramesStepByTheirTimeCappedAndAPauseIsNeverOneHugeStep)
{
    Expect(FrameStepper(kFixed, false), {
                                            {0.5, 1, kFixed}, // the first frame has nothing to measure
                                            {0.02, 1, 0.02f},
                                            {0.5, 1, 0.1f},     // a stall is capped
                                            {-30.0, 1, kFixed}, // back from a hidden page
                                            {0.0, 1, kFixed},
                                        });
}

TEST(FrameStepper, FixedStepsFollowTheElapsedTimeCarryTheRestAndCapTheDebt)
{
    // The debt limit of 0.1 s is six steps of 1/60 s, so 5 s yields 6 steps and not 300. A frame
    // without steps still reports the fixed length.
    Expect(FrameStepper(kFixed, true), {
                                           {0.3, 1, kFixed},
                                           {1.0 / 60.0, 1, kFixed},
                                           {1.0 / 120.0, 0, kFixed}, // half a step is carried
                                           {1.0 / 120.0, 1, kFixed},
                                           {0.05, 3, kFixed},
                                           {5.0, 6, kFixed}, // at most 0.1 s of steps
                                           {-10.0, 1, kFixed},
                                           {1.0 / 60.0, 1, kFixed},
                                       });
}
