// A whole shipped level played headless by the autoplay bot, one benchmark per level of
// the boot scene's list: from the boot scene to the level's win or lose panel (or the
// five-minute cap). Every frame is timed on its own. Reported per level (frame shares are
// of a 16.7 ms display frame, over the frames after the one that loaded the level):
//   x_realtime        game time simulated per second of wall time (60 frames = 1 s)
//   p50_pct p99_pct max_pct  frame cost, median / 99th percentile / worst
//   tail_over_head    mean of the last tenth of the play over that of the first tenth
//   load_ms           the frame that loads the level scene (the session's first)
//   load_allocs       heap allocations (operator new) of that frame
//   reload_ms reload_allocs  the same for the frame that loads the level again once the
//                     play is over, as a retry does in the same session
//   peak_rss_MiB      the process's peak resident memory (getrusage)
//   allocs_per_frame  heap allocations (operator new) per frame of steady play: from one
//                     second after the level loaded to the frame before its finish or death
//   bullet_allocs_per_frame  the same for the blocks Bullet asks for through its own hooks
//   bullet_heap_per_frame    of those, the requests that reached the heap (the rest came
//                     from blocks Bullet had given back)
//   load_bullet_allocs load_bullet_heap  Bullet's blocks in the load frame
//   end_allocs end_bullet_allocs  both over the level's end: from the frame of the finish
//                     or death to the win or lose panel
// Only the frames are timed; building the session is not. Each figure is the median of
// the iterations (noisy machines: repeat and take medians). LevelInWindow/<level> plays
// the same with the window's render path (an offscreen GL window when no display is
// set: SDL_VIDEODRIVER=offscreen), each frame rendered and presented.
#include "bench/common/LevelBenchmarks.h"
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/KeyValueStore.h"
#include "engine/core/MemoryKeyValueStore.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/storage/MemoryEventLog.h"
#include "game/GameRegistration.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "services/LocalServices.h"
#include "services/ServiceRegistration.h"
#include "tests/common/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game
{
namespace
{
constexpr double kFramesPerSecond = 60.0;
constexpr double kDisplayFrameMs = 1000.0 / 60.0;
constexpr uint64_t kFrameCap = 5 * 60 * 60;
constexpr uint64_t kWarmFrames = 60; // after the load: first spawns, the tap

void RegisterAll()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    services::RegisterServiceComponents(registry);
    RegisterGameComponents(registry);
}

// One play: the cost of every frame after the level's load frame, in milliseconds.
struct Play
{
    std::vector<double> frameMs;
    double loadMs = 0.0;
    size_t loadAllocations = 0;
    double reloadMs = 0.0;
    size_t reloadAllocations = 0;
    double seconds = 0.0;
    uint64_t frames = 0;
    uint64_t steadyFrames = 0;
    size_t steadyAllocations = 0;
    uint64_t steadyLibrary = 0; // Bullet's blocks
    uint64_t steadyLibraryHeap = 0;
    uint64_t loadLibrary = 0;
    uint64_t loadLibraryHeap = 0;
    size_t endAllocations = 0;
    uint64_t endLibrary = 0;
};

double Percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0.0;
    size_t at = std::min(values.size() - 1, size_t(share * double(values.size())));
    std::nth_element(values.begin(), values.begin() + long(at), values.end());
    return values[at];
}

double Mean(const std::vector<double>& values, size_t begin, size_t end)
{
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i)
        sum += values[i];
    return end > begin ? sum / double(end - begin) : 0.0;
}

// One frame in milliseconds; with a window, polled, rendered and presented.
double TimeFrame(zr::World& world, zr::Window* window)
{
    auto start = std::chrono::steady_clock::now();
    if (window != nullptr)
    {
        zr::PointerState unused; // the bot's pointer is the World's
        window->Poll(world.Clock(), unused);
    }
    world.Step();
    if (window != nullptr)
        window->Present();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// With a window: the World renders each frame into it, and the frame is presented.
Play PlayOnce(int level, zr::Window* window)
{
    zr::MemoryEventLog events;
    services::LocalServices services(events, {});
    services::OutsideServices::Install(&services);
    zr::AssetSceneProvider provider(zr::DefaultAssetDir());
    zr::World world(zr::WorldSettings{float(1.0 / kFramesPerSecond), 1, window == nullptr});
    if (window != nullptr)
        world.GetSystem<zr::RenderSystem>();
    world.SetStore(std::make_unique<zr::MemoryKeyValueStore>());
    world.SetSceneProvider(&provider);
    AutoplayBot bot(world);
    world.SetPointerSource(&bot);
    LevelWatch watch(world);
    world.Store().Set("Level", level);
    world.LoadSceneNow(ShippedLevels::kBootScene);

    Play play;
    play.frameMs.reserve(kFrameCap);
    bool loaded = false;
    uint64_t loadedAt = 0;
    for (; play.frames < kFrameCap && !watch.Ended(); ++play.frames)
    {
        if (!loaded || play.frames == loadedAt + kWarmFrames)
            zr::test::AllocationCounter::Start();
        std::string scene = world.ActiveSceneName();
        size_t newBefore = zr::test::AllocationCounter::Count();
        uint64_t libraryBefore = zr::Physics::LibraryAllocations();
        uint64_t heapBefore = zr::Physics::LibraryHeapBlocks();
        double ms = TimeFrame(world, window);
        play.seconds += ms / 1000.0;
        watch.Sample();
        size_t madeNew = zr::test::AllocationCounter::Count() - newBefore;
        uint64_t madeLibrary = zr::Physics::LibraryAllocations() - libraryBefore;
        uint64_t madeHeap = zr::Physics::LibraryHeapBlocks() - heapBefore;
        if (!loaded)
            play.loadLibrary = madeLibrary, play.loadLibraryHeap = madeHeap;
        else if (play.frames >= loadedAt + kWarmFrames && watch.EndTime().has_value())
            play.endAllocations += madeNew, play.endLibrary += madeLibrary;
        else if (play.frames >= loadedAt + kWarmFrames)
        {
            play.steadyAllocations += madeNew;
            play.steadyLibrary += madeLibrary;
            play.steadyLibraryHeap += madeHeap;
            ++play.steadyFrames;
        }
        if (loaded)
            play.frameMs.push_back(ms);
        else if (world.ActiveSceneName() != scene && world.ActiveSceneName() != ShippedLevels::kBootScene)
        {
            loaded = true;
            loadedAt = play.frames;
            play.loadMs = ms;
            play.loadAllocations = zr::test::AllocationCounter::Stop();
        }
    }
    zr::test::AllocationCounter::Stop();
    if (loaded)
    {
        world.LoadScene(world.ActiveSceneName());
        zr::test::AllocationCounter::Start();
        play.reloadMs = TimeFrame(world, window);
        play.reloadAllocations = zr::test::AllocationCounter::Stop();
    }
    return play;
}

double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

double Median(std::vector<double> values) { return Percentile(std::move(values), 0.5); }

void BM_LevelByBot(benchmark::State& state, int level, zr::Window* window)
{
    std::vector<double> realtime, p50, p99, worst, tail, load, loadAllocs, reload, reloadAllocs, allocs, frames;
    std::vector<double> libraryAllocs, libraryHeap, loadLibrary, loadLibraryHeap, endAllocs, endLibrary;
    for (auto _ : state)
    {
        Play play = PlayOnce(level, window);
        state.SetIterationTime(play.seconds);
        const std::vector<double>& ms = play.frameMs;
        size_t tenth = ms.size() / 10;
        double head = Mean(ms, 0, tenth);
        realtime.push_back(double(play.frames) / kFramesPerSecond / play.seconds);
        p50.push_back(100.0 * Percentile(ms, 0.5) / kDisplayFrameMs);
        p99.push_back(100.0 * Percentile(ms, 0.99) / kDisplayFrameMs);
        worst.push_back(100.0 * (ms.empty() ? 0.0 : *std::max_element(ms.begin(), ms.end())) / kDisplayFrameMs);
        tail.push_back(head > 0.0 ? Mean(ms, ms.size() - tenth, ms.size()) / head : 0.0);
        load.push_back(play.loadMs);
        loadAllocs.push_back(double(play.loadAllocations));
        reload.push_back(play.reloadMs);
        reloadAllocs.push_back(double(play.reloadAllocations));
        allocs.push_back(play.steadyFrames > 0 ? double(play.steadyAllocations) / double(play.steadyFrames) : 0.0);
        frames.push_back(double(play.frames));
        double steady = double(std::max<uint64_t>(play.steadyFrames, 1));
        libraryAllocs.push_back(double(play.steadyLibrary) / steady);
        libraryHeap.push_back(double(play.steadyLibraryHeap) / steady);
        loadLibrary.push_back(double(play.loadLibrary));
        loadLibraryHeap.push_back(double(play.loadLibraryHeap));
        endAllocs.push_back(double(play.endAllocations));
        endLibrary.push_back(double(play.endLibrary));
    }
    state.counters["frames"] = Median(frames);
    state.counters["x_realtime"] = Median(realtime);
    state.counters["p50_pct"] = Median(p50);
    state.counters["p99_pct"] = Median(p99);
    state.counters["max_pct"] = Median(worst);
    state.counters["tail_over_head"] = Median(tail);
    state.counters["load_ms"] = Median(load);
    state.counters["load_allocs"] = Median(loadAllocs);
    state.counters["reload_ms"] = Median(reload);
    state.counters["reload_allocs"] = Median(reloadAllocs);
    state.counters["allocs_per_frame"] = Median(allocs);
    state.counters["bullet_allocs_per_frame"] = Median(libraryAllocs);
    state.counters["bullet_heap_per_frame"] = Median(libraryHeap);
    state.counters["load_bullet_allocs"] = Median(loadLibrary);
    state.counters["load_bullet_heap"] = Median(loadLibraryHeap);
    state.counters["end_allocs"] = Median(endAllocs);
    state.counters["end_bullet_allocs"] = Median(endLibrary);
    state.counters["peak_rss_MiB"] = PeakMiB();
}
} // namespace
} // namespace game

int main(int argc, char** argv)
{
    game::RegisterAll();
    const std::optional<std::vector<std::string>> scenes = zr::bench::ShippedLevelNames("bench_level");
    if (!scenes)
        return 1;
    zr::bench::RegisterEachLevel(*scenes, "LevelByBot", 3, game::BM_LevelByBot, static_cast<zr::Window*>(nullptr));
    const std::unique_ptr<zr::Window> window = zr::bench::OpenHiddenWindow("bench_level", "LevelInWindow");
    if (window)
        zr::bench::RegisterEachLevel(*scenes, "LevelInWindow", 1, game::BM_LevelByBot, window.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
