#include "engine/platform/WindowLoop.h"

#include "engine/core/Input.h"

#include "engine/core/Assert.h"
#include "engine/core/World.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <chrono>

namespace zr
{
namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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
    world.SetPointerSource(options.pointer != nullptr ? options.pointer : &window);
    world.GetSystem<RenderSystem>();
    const bool screenshot = !options.screenshotPath.empty();
    const float fixed = screenshot ? world.Settings().fixedDeltaTime : options.fixedDeltaTime;
    const uint64_t shotFrame = std::max<uint64_t>(options.screenshotFrame, 1);

    WindowLoopResult result;
    double total = 0.0;
    float delta = world.Settings().fixedDeltaTime; // the first frame has nothing to measure
    for (Clock::time_point start = Clock::now(); !window.QuitRequested();)
    {
        if (options.pointer != nullptr)
        {
            PointerState unused; // the window's own pointer is not the World's this run
            window.Poll(world.Clock(), unused);
        }
        world.Step(fixed > 0.0f ? fixed : delta);
        ++result.frames;
        bool done = screenshot && result.frames == shotFrame;
        if (done)
            WriteScreenshot(window, options.screenshotPath, result);
        window.Present();
        Clock::time_point now = Clock::now();
        double frame = Seconds(now - start);
        start = now;
        total += frame;
        result.longestFrameSeconds = std::max(result.longestFrameSeconds, frame);
        delta = std::min(float(frame), kMaxFrameSeconds);
        if (done || (options.maxFrames > 0 && result.frames >= options.maxFrames))
            break;
    }
    result.meanFrameSeconds = result.frames > 0 ? total / double(result.frames) : 0.0;
    world.SetPointerSource(nullptr);
    return result;
}
} // namespace zr
