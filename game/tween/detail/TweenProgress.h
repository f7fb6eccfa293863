// TweenProgress: the progress of one timed motion and its rate. The rate is fixed when
// the motion begins as 1 / duration (no guard: durations must be positive), and the
// progress grows by frame time * rate before each write, so the first write of a motion
// already carries one frame's progress. The families differ only in which end test they
// apply at the start of each step: Reached (progress >= 1) or Passed (progress > 1).
#pragma once

#include "engine/core/FrameClock.h"

namespace game
{
class TweenProgress
{
public:
    // `done` is the fraction already covered when the motion begins.
    explicit TweenProgress(float duration, float done = 0.0f) : value_(done), rate_(1.0f / duration) {}

    float Value() const { return value_; }
    bool Reached() const { return value_ >= 1.0f; }
    bool Passed() const { return value_ > 1.0f; }

    // Adds this frame's share and returns the new progress.
    float Advance()
    {
        value_ += zr::Time::DeltaTime() * rate_;
        return value_;
    }

private:
    float value_;
    float rate_;
};
} // namespace game
