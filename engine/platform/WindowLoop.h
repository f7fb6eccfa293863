// WindowLoop: runs a World in a window until the player quits. Each iteration steps the
// World once (input from the window, the whole frame, then the render step) and presents
// the picture. The frame time is measured on the wall clock (capped at
// `kMaxFrameSeconds`, so a stall never becomes one huge step) unless a fixed one is asked
// for; screenshot runs always use the World's fixed frame time, so the same frame gives
// the same picture. The run ends when the window is closed, when a component asks the
// World to quit, or on a back key that no component took. Without vsync the frame rate is
// capped (FramePacer), so the loop never spins a core.
#pragma once

#include <cstdint>
#include <string>

namespace zr
{
class FrameObserver;
class PointerSource;
class Window;
class World;

struct WindowLoopOptions
{
    std::string screenshotPath; // when set: write frame `screenshotFrame` there and stop
    uint64_t screenshotFrame = 1;
    uint64_t maxFrames = 0;      // 0: until quit
    float fixedDeltaTime = 0.0f; // 0: measured
    // When set, the World's pointer comes from here (a bot, a script) while the window
    // still handles its own events (quit, keys).
    PointerSource* pointer = nullptr;
    double frameCapHz = 60.0;          // used only when the window has no vsync
    FrameObserver* observer = nullptr; // when set: told of every frame; it may end the run
};

struct WindowLoopResult
{
    uint64_t frames = 0;
    double meanFrameSeconds = 0.0; // wall time per frame, render and present included
    double longestFrameSeconds = 0.0;
    bool screenshotWritten = false;
    std::string error; // empty unless something failed (the screenshot could not be written)
};

class WindowLoop
{
public:
    // The World must not be headless (its render step would be skipped).
    static WindowLoopResult Run(World& world, Window& window, const WindowLoopOptions& options);
};
} // namespace zr
