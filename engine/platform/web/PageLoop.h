// PageLoop: runs a World in the browser page, one step per animation frame the browser
// asks for (requestAnimationFrame; nothing blocks). The frame time is measured and capped
// like the window's. While the page is hidden no frame runs, and the first frame after
// it comes back steps by the World's fixed frame time, never by the time spent away.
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

class PageLoop
{
public:
    static constexpr float kMaxFrameSeconds = 0.1f;

    // `afterFrame` runs after each step (the page's status, say). When `pointer` is set
    // (a bot), the World's pointer comes from it while the page still lays itself out.
    static void Start(World& world, BrowserPage& page, PointerSource* pointer,
                      std::function<void(uint64_t frames)> afterFrame);

    // The step of a frame that began `elapsed` seconds after the last one.
    static float StepSeconds(double elapsed, bool resumed, float fixedDeltaTime);
};
} // namespace zr
