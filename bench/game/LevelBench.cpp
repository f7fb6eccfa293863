// A whole shipped level played headless by the autoplay bot, one benchmark per level of
// the boot scene's list: from the boot scene to the level's win or lose panel (or the
// five-minute cap). Reported per level:
//   x_realtime        game time simulated per second of wall time (60 frames = 1 s)
//   peak_rss_MiB      the process's peak resident memory (getrusage)
//   allocs_per_frame  heap allocations (operator new) per frame of steady play: from one
//                     second after the level loaded to its end
// Only the frames are timed; building the session is not.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryEventLog.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/GameComponents.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "game/sdk/SdkComponents.h"
#include "services/LocalServices.h"
#include "services/ServiceComponents.h"
#include "tests/common/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace
{
constexpr double kFramesPerSecond = 60.0;
constexpr uint64_t kFrameCap = 5 * 60 * 60;
constexpr uint64_t kWarmFrames = 60; // the first second: loading, first spawns, the tap

void RegisterAll()
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    services::RegisterServiceComponents(registry);
    RegisterGameComponents(registry);
    Vornik::RegisterSdkComponents(registry);
}

struct LevelTotals
{
    uint64_t frames = 0;
    uint64_t steadyFrames = 0;
    size_t steadyAllocations = 0;
    double seconds = 0.0;
};

// One play of level `level` from the boot scene; only the frames are timed.
double PlayOnce(int level, LevelTotals& totals)
{
    zr::MemoryEventLog events;
    services::LocalServices services(events, {});
    services::OutsideServices::Install(&services);
    zr::AssetSceneProvider provider(zr::DefaultAssetDir());
    zr::World world(zr::WorldSettings{float(1.0 / kFramesPerSecond), 1, true});
    world.SetStore(std::make_unique<zr::MemoryKeyValueStore>());
    world.SetSceneProvider(&provider);
    AutoplayBot bot(world);
    world.SetPointerSource(&bot);
    LevelWatch watch(world);
    world.Store().Set("Level", level);
    world.LoadSceneNow(ShippedLevels::kBootScene);

    auto start = std::chrono::steady_clock::now();
    uint64_t frame = 0;
    for (; frame < kFrameCap && !watch.Ended(); ++frame)
    {
        if (frame == kWarmFrames)
            zr::test::AllocationCounter::Start();
        world.Step();
        watch.Sample();
    }
    size_t allocations = zr::test::AllocationCounter::Stop();
    double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    totals.frames += frame;
    totals.seconds += seconds;
    if (frame > kWarmFrames)
    {
        totals.steadyFrames += frame - kWarmFrames;
        totals.steadyAllocations += allocations;
    }
    return seconds;
}

double PeakMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

void BM_LevelByBot(benchmark::State& state, int level)
{
    LevelTotals totals;
    for (auto _ : state)
        state.SetIterationTime(PlayOnce(level, totals));
    state.counters["frames"] = double(totals.frames) / double(state.iterations());
    state.counters["x_realtime"] = double(totals.frames) / kFramesPerSecond / totals.seconds;
    state.counters["peak_rss_MiB"] = PeakMiB();
    state.counters["allocs_per_frame"] =
        totals.steadyFrames > 0 ? double(totals.steadyAllocations) / double(totals.steadyFrames) : 0.0;
}
} // namespace

int main(int argc, char** argv)
{
    RegisterAll();
    std::string error;
    std::vector<std::string> scenes = ShippedLevels::SceneNames(zr::DefaultAssetDir(), error);
    if (scenes.empty())
    {
        std::fprintf(stderr, "bench_level: %s\n", error.c_str());
        return 1;
    }
    for (size_t i = 0; i < scenes.size(); ++i)
        benchmark::RegisterBenchmark(("LevelByBot/" + scenes[i]).c_str(), BM_LevelByBot, int(i + 1))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
