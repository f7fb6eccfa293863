/*
 * Advances a deadline by one period per call and returns the time left.
 */
#include "engine/platform/detail/FramePacer.h"

#include "engine/core/Assert.h"

#include <algorithm>

namespace zr
{
FramePacer::FramePacer(double hz) : period_(1.0 / hz) { ZR_ASSERT(hz > 0.0, "a frame cap is a positive rate"); }

double FramePacer::WaitAfterFrame(double now)
{
    // At 50 Hz, calls at 0.005 and 0.030 return 0.020 and 0.015.
    deadline_ = deadline_ < 0.0 ? now + period_ : deadline_ + period_;
    if (deadline_ < now)
        deadline_ = now; // late: start afresh from here
    return std::max(0.0, deadline_ - now);
}
} // namespace zr
