// FrameClock: the game's notion of time. `deltaTime` is the scaled length of the frame
// being run, `time` the scaled game clock since start, `unscaledTime` the clock before
// scaling. The World advances it once at the start of each frame.
#pragma once

#include <cstdint>

namespace zr
{
// Game time is a sum of float frame lengths: a wait of 0.15 s at 60 frames a second must
// end on frame 9 although nine sixtieths add up to a hair less. Every timer of the game
// that counts frame lengths compares with this slack, in seconds.
constexpr double kFrameTimeTolerance = 1e-5;
// A frame measured on a wall clock counts at most this long, in seconds, so that a stall
// (a breakpoint, a hidden page, a busy machine) never becomes one huge step.
constexpr double kMaxFrameSeconds = 0.1;

struct FrameClock
{
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    float timeScale = 1.0f;
    uint64_t frameCount = 0;

    void Advance(float realDeltaTime)
    {
        unscaledDeltaTime = realDeltaTime;
        deltaTime = realDeltaTime * timeScale;
        time += deltaTime;
        unscaledTime += realDeltaTime;
        ++frameCount;
    }
};

// Static view of the current World's clock, for code that has no World at hand (routines).
class Time
{
public:
    static float DeltaTime();
    static float GameTime();
    static float UnscaledTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static uint64_t FrameCount();
};
} // namespace zr
