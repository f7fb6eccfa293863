/*
 * Drives a World frame by frame against a Window, optionally taking the pointer from another
 * source or saving one frame as a PNG. Run installs the pointer source, then repeats step, capture
 * if due, present, pacing and the tests for the end; the time measured over one frame becomes the
 * next one's delta. The pointer source is taken back before Run returns, since the wrapper that
 * merges two sources lives on Run's stack.
 */
#include "engine/platform/WindowLoop.h"

#include "engine/core/Input.h"

#include "engine/core/Assert.h"
#include "engine/core/FrameClock.h"
#include "engine/core/FrameObserver.h"
#include "engine/core/World.h"
#include "engine/platform/Window.h"
#include "engine/platform/detail/FramePacer.h"
#include "engine/platform/detail/Screenshot.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <thread>

namespace zr
{
namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Another source drives the pointer (a bot); the window still gives its back key and
// focus to the World, and keeps its own pointer to itself.
class WindowSignals final : public PointerSource
{
public:
    WindowSignals(Window& window, PointerSource& pointer) : window_(window), pointer_(pointer) {}
    void Poll(const FrameClock& clock, PointerState& state) override
    {
        // Polled even though its pointer goes unused: this pumps the window's events, and without
        // it quit requests and keys would stop arriving.
        window_.Poll(clock, windowState_);
        pointer_.Poll(clock, state);
        // Copied after the other source has polled, so the window's values win over whatever that
        // source wrote.
        state.back = windowState_.back;
        state.focusLost = windowState_.focusLost;
        state.origin = windowState_.origin;
        // windowState_ outlives the frame, so both one-frame flags are dropped once handed over.
        windowState_.back = windowState_.focusLost = false;
    }

private:
    Window& window_;
    PointerSource& pointer_;
    PointerState windowState_;
};

bool Ended(World& world, Window& window)
{
    const PointerState& state = world.Pointer();
    if (state.back && !state.backTaken)
        window.RequestQuit();
    return window.QuitRequested() || world.QuitRequested();
}

bool WriteScreenshot(Window& window, const std::string& path, WindowLoopResult& result)
{
    ScreenshotPixels pixels = Screenshot::Capture(window.DrawableSize());
    Status written = Screenshot::WritePng(path, pixels);
    result.screenshotWritten = written.HasValue();
    if (!written)
        result.error = written.Error();
    return result.screenshotWritten;
}
} // namespace

WindowLoopResult WindowLoop::Run(World& world, Window& window, const WindowLoopOptions& options)
{
    ZR_ASSERT(!world.Settings().headless, "a headless World skips its render step; open it windowed");
    std::optional<WindowSignals> signals;
    if (options.pointer != nullptr)
        world.SetPointerSource(&signals.emplace(window, *options.pointer));
    else
        world.SetPointerSource(&window);
    world.GetSystem<RenderSystem>();
    const bool screenshot = !options.screenshotPath.empty();
    FramePacer pacer(options.frameCapHz);
    const bool capped = !window.Vsync() && !screenshot;
    const float fixed = screenshot ? world.Settings().fixedDeltaTime : options.fixedDeltaTime;
    // Frames count from 1, so a request for frame 0 becomes 1; left at 0 it would match no frame
    // and the run would not stop by itself.
    const uint64_t shotFrame = std::max<uint64_t>(options.screenshotFrame, 1);

    WindowLoopResult result;
    double total = 0.0;
    float delta = world.Settings().fixedDeltaTime; // the first frame has nothing to measure
    const Clock::time_point begin = Clock::now();
    for (Clock::time_point start = begin; !window.QuitRequested();)
    {
        if (options.observer != nullptr)
            options.observer->BeforeFrame(world);
        world.Step(fixed > 0.0f ? fixed : delta);
        ++result.frames;
        bool done = screenshot && result.frames == shotFrame;
        // Captured ahead of Present, because a swap leaves the back buffer's contents undefined.
        if (done)
            WriteScreenshot(window, options.screenshotPath, result);
        window.Present();
        bool observed = options.observer == nullptr || options.observer->AfterFrame(world);
        if (capped)
            std::this_thread::sleep_for(
                std::chrono::duration<double>(pacer.WaitAfterFrame(Seconds(Clock::now() - begin))));
        Clock::time_point now = Clock::now();
        // Runs from one loop end to the next, so it includes the observer's calls and the pacing
        // sleep. A capped 60 Hz frame measures about 0.0167 s, which is what the next step must
        // advance.
        double frame = Seconds(now - start);
        start = now;
        total += frame;
        result.longestFrameSeconds = std::max(result.longestFrameSeconds, frame);
        delta = std::min(float(frame), float(kMaxFrameSeconds));
        // Ended is tested last and skipped when an earlier test already stops the run; a back key
        // in that frame then leaves no quit request on the window.
        if (done || !observed || (options.maxFrames > 0 && result.frames >= options.maxFrames) || Ended(world, window))
            break;
    }
    // No frame runs if the window was already asked to quit, and the mean is then 0.
    result.meanFrameSeconds = result.frames > 0 ? total / double(result.frames) : 0.0;
    world.SetPointerSource(nullptr);
    return result;
}
} // namespace zr
