/*
 * Drives a World from the browser's animation frames. Start fills one static LoopState and
 * registers Frame, which gets that state back on each call. Frame measures the time since the last
 * call, deals with a hidden page or a lost context first, then asks the pacer for a plan and steps
 * the World that many times, with the callbacks run after the steps.
 */
#include "engine/platform/web/PageLoop.h"

#include "engine/core/Assert.h"
#include "engine/core/Input.h"
#include "engine/core/World.h"
#include "engine/platform/detail/FrameStepper.h"
#include "engine/platform/web/BrowserPage.h"
#include "engine/render/RenderSystem.h"

#include <emscripten/emscripten.h>

#include <optional>

namespace zr
{
namespace
{
struct LoopState
{
    World* world = nullptr;
    BrowserPage* page = nullptr;
    PageLoopOptions options;
    std::optional<FrameStepper> pacer;
    double lastMs = 0.0;
    uint64_t frames = 0;
};

void Frame(void* raw)
{
    LoopState& loop = *static_cast<LoopState*>(raw);
    double now = emscripten_get_now();
    double elapsed = (now - loop.lastMs) / 1000.0;
    // Stamped before the early return below, so frames skipped there do not add up into the next
    // elapsed time.
    loop.lastMs = now;
    RenderSystem& render = loop.world->GetSystem<RenderSystem>();
    if (loop.page->ContextLost())
        render.DropGpuObjects();
    if (loop.page->Hidden() || loop.page->ContextLost())
    {
        loop.pacer->Resume();
        return;
    }
    if (loop.page->TakeRestored())
        render.RemakeGpuObjects();
    FrameStepper::Plan plan = loop.pacer->Next(elapsed);
    for (int i = 0; i < plan.steps; ++i)
    {
        // With 3 steps the first two run paused and only the last one draws.
        render.SetPaused(i + 1 < plan.steps); // one picture per animation frame
        if (loop.options.pointer != nullptr)
        {
            PointerState unused; // the page's own pointer is not the World's this run
            loop.page->Poll(loop.world->Clock(), unused);
        }
        loop.world->Step(plan.seconds);
        ++loop.frames;
        if (loop.options.afterStep)
            loop.options.afterStep();
    }
    if (plan.steps > 0 && loop.options.afterFrame)
        loop.options.afterFrame({loop.frames, emscripten_get_now() - now});
}
} // namespace

void PageLoop::Start(World& world, BrowserPage& page, PageLoopOptions options)
{
    ZR_ASSERT(!world.Settings().headless, "a headless World skips its render step");
    world.SetPointerSource(options.pointer != nullptr ? options.pointer : &page);
    world.GetSystem<RenderSystem>();
    static LoopState loop; // lives as long as the page
    loop.world = &world;
    loop.page = &page;
    loop.pacer.emplace(world.Settings().fixedDeltaTime, options.pointer != nullptr);
    loop.options = std::move(options);
    loop.lastMs = emscripten_get_now();
    // 0 follows the browser's animation frames; 1 leaves Start by a JavaScript exception, so
    // nothing placed after this call would run.
    emscripten_set_main_loop_arg(Frame, &loop, 0, 1);
}
} // namespace zr
