// PageLoop: runs a World in the browser page, driven by the animation frames the browser
// asks for (requestAnimationFrame; nothing blocks). FrameStepper decides each frame's steps:
// measured and capped for a player; fixed steps for a bot, so that its run is the one the
// headless sim plays. While the page is hidden no frame runs, and the first frame after
// it comes back is one fixed step, never the time spent away. The same holds while the
// WebGL context is lost; once it is restored the renderer makes its GPU objects anew.
// Start does not return to its caller's frame: the page keeps the loop (and what it uses)
// alive until it is closed, so everything it gets must outlive the call.
#pragma once

#include <cstdint>
#include <functional>

namespace zr
{
class BrowserPage;
class PointerSource;
class World;

// What a frame of the page did, for its status.
struct PageFrame
{
    uint64_t frames = 0; // steps so far
    double stepMs = 0.0; // wall time of this frame's steps, render commands included
};

struct PageLoopOptions
{
    // When set (a bot), the World's pointer comes from here while the page still lays
    // itself out, and the World moves in fixed steps.
    PointerSource* pointer = nullptr;
    std::function<void()> afterStep;                  // after each World step, for what a picture would miss
    std::function<void(const PageFrame&)> afterFrame; // after each frame that stepped
};

class PageLoop
{
public:
    static void Start(World& world, BrowserPage& page, PageLoopOptions options);
};
} // namespace zr
