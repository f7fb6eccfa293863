// RunLimit: when a headless run stops, from `--until`: "end" (the level is won or lost
// and its panel shown, or kEndFrameCap frames have passed, so that a stuck level still
// ends), "frames:N" (exactly N frames) or "seconds:T" (the first frame at which T
// seconds of game time have passed). Every run is finite: N and T are at most an hour of
// game time (kMaxFrames, kMaxSeconds). Text from the command line is checked whole and
// refused with a message that quotes it.
#pragma once

#include "engine/core/Result.h"

#include <cstdint>
#include <string>

namespace ziprun
{
class RunLimit
{
public:
    enum class Kind
    {
        End,
        Frames,
        Seconds
    };

    static constexpr uint64_t kEndFrameCap = 5 * 60 * 60; // five minutes at 60 frames a second
    static constexpr uint64_t kMaxFrames = 60 * 60 * 60;  // an hour at 60 frames a second
    static constexpr double kMaxSeconds = 60.0 * 60.0;

    static RunLimit End() { return RunLimit(Kind::End, kEndFrameCap, 0.0); }
    static RunLimit Frames(uint64_t frames) { return RunLimit(Kind::Frames, frames, 0.0); }
    static RunLimit Seconds(double seconds) { return RunLimit(Kind::Seconds, 0, seconds); }
    // Fails, quoting the text, for text that is none of the three forms (or past the caps).
    static zr::Result<RunLimit> Parse(const std::string& text);

    Kind GetKind() const { return kind_; }
    // True when this is "end" and `frames` reached its cap before the level ended.
    bool TimedOut(uint64_t frames, bool ended) const { return kind_ == Kind::End && !ended && frames >= frames_; }
    // Checked before each frame: `frames` run so far, `gameTime` reached, `ended` the level.
    bool Reached(uint64_t frames, double gameTime, bool ended) const;
    // As written on the command line ("end", "frames:600", "seconds:2.5").
    std::string Text() const;

private:
    RunLimit(Kind kind, uint64_t frames, double seconds) : kind_(kind), frames_(frames), seconds_(seconds) {}

    Kind kind_;
    uint64_t frames_;
    double seconds_;
};
} // namespace ziprun
