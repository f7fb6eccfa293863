// FramePacer: the frame cap for a display without vsync, so that the game never spins a
// core drawing thousands of frames a second. It keeps a deadline one period after the
// previous one and answers how long to wait for it; a frame that ran late moves the
// deadline to now (no burst of short frames to catch up). Times are seconds on any
// steady clock; the caller sleeps, which keeps this testable without a clock.
#pragma once

namespace zr
{
class FramePacer
{
public:
    static constexpr double kDefaultHz = 60.0;

    explicit FramePacer(double hz = kDefaultHz);
    // Seconds to wait before the next frame, given the time at the end of this one.
    double WaitAfterFrame(double now);
    double Period() const { return period_; }

private:
    double period_;
    double deadline_ = -1.0; // none yet
};
} // namespace zr
