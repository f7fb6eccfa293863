/*
 * Converts elapsed time into a step count and length, carrying unused time in owed_ when steps are
 * fixed.
 */
#include "engine/platform/detail/FrameStepper.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace zr
{
namespace
{
constexpr double kStepRounding = 1e-6; // of a step: 0.1 s owes 6 steps of 1/60 s, not 5.99…
}

FrameStepper::Plan FrameStepper::Next(double elapsed)
{
    ZR_ASSERT(fixed_ > 0.0f, "the fixed frame time is positive");
    const bool resumed = resumed_;
    resumed_ = false;
    if (resumed)
    {
        // Drops debt from before the pause.
        owed_ = 0.0;
        return {1, fixed_};
    }
    if (!fixedSteps_)
        return {1, elapsed > 0.0 ? float(std::min(elapsed, kMaxFrameSeconds)) : fixed_};
    owed_ = std::min(owed_ + std::max(elapsed, 0.0), kMaxFrameSeconds);
    int steps = int(owed_ / double(fixed_) + kStepRounding);
    // The rounding allowance can grant a step slightly early, so the remainder is kept from going
    // negative.
    owed_ = std::max(owed_ - double(steps) * double(fixed_), 0.0);
    return {steps, fixed_};
}
} // namespace zr
