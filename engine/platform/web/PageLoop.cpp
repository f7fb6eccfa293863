#include "engine/platform/web/PageLoop.h"

#include "engine/core/Assert.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/render/RenderSystem.h"

#include <emscripten/emscripten.h>

#include <algorithm>

namespace zr
{
namespace
{
struct LoopState
{
    World* world = nullptr;
    BrowserPage* page = nullptr;
    PointerSource* pointer = nullptr;
    std::function<void(uint64_t)> afterFrame;
    double lastMs = 0.0;
    bool resumed = true; // the first frame has nothing to measure
    uint64_t frames = 0;
};

void Frame(void* raw)
{
    LoopState& loop = *static_cast<LoopState*>(raw);
    double now = emscripten_get_now();
    if (loop.page->Hidden())
    {
        loop.resumed = true;
        return;
    }
    float step = PageLoop::StepSeconds((now - loop.lastMs) / 1000.0, loop.resumed,
                                       loop.world->Settings().fixedDeltaTime);
    loop.lastMs = now;
    loop.resumed = false;
    if (loop.pointer != nullptr)
    {
        PointerState unused; // the page's own pointer is not the World's this run
        loop.page->Poll(loop.world->Clock(), unused);
    }
    loop.world->Step(step);
    ++loop.frames;
    if (loop.afterFrame)
        loop.afterFrame(loop.frames);
}
} // namespace

float PageLoop::StepSeconds(double elapsed, bool resumed, float fixedDeltaTime)
{
    if (resumed || elapsed <= 0.0)
        return fixedDeltaTime;
    return std::min(float(elapsed), kMaxFrameSeconds);
}

void PageLoop::Start(World& world, BrowserPage& page, PointerSource* pointer,
                     std::function<void(uint64_t frames)> afterFrame)
{
    ZR_ASSERT(!world.Settings().headless, "a headless World skips its render step");
    world.SetPointerSource(pointer != nullptr ? pointer : &page);
    world.GetSystem<RenderSystem>();
    static LoopState loop; // lives as long as the page
    loop = {&world, &page, pointer, std::move(afterFrame), emscripten_get_now(), true, 0};
    emscripten_set_main_loop_arg(Frame, &loop, 0, 1);
}
} // namespace zr
