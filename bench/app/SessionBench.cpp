// The game's own session, as its commands run it, with the heap allocations (operator new)
// and Bullet's heap blocks of every frame counted, one benchmark per level of the boot
// scene's list:
//   SimSession/<level>     `ziprun sim --level N --autoplay --data-dir (fresh) --report FILE`,
//                          run in this process through the sim command itself: the SDK
//                          layer, the services' stand-ins, the event log on disk, the log
//                          kept for the report
//   WindowSession/<level>  the window's session for the bot (ads drawn in the window, the
//                          sounds, progress in memory) with Level N, from the boot scene
//                          through the window loop, rendered and presented (an offscreen
//                          GL window when no display is set), at the fixed frame time and
//                          without the 60 Hz pacing, until the level's panel shows
// Counted per level, each phase on its own (the frame that loads the level's scene is the
// load frame; steady frames run from one second after it to the frame before the finish
// or death, the frames that store a service's event among them; the level's end from that
// frame to the win or lose panel):
//   load_allocs load_bullet_heap   the load frame
//   steady_allocs allocs_per_frame  steady frames, over the level and per frame
//   steady_bullet_heap             Bullet's blocks from the heap in steady frames
//   allocating_frames              steady frames that allocated at all
//   event_frames event_allocs      the steady frames that stored a service's event (the
//                                  SDK's replies, ad events), also on their own
//   end_allocs                     the level's end
//   frames                         every frame of the run
// Counts of a deterministic run: one iteration each.
#include "AppSetup.h"
#include "AssetsOption.h"
#include "Commands.h"
#include "WindowCommand.h"

#include "bench/common/LevelBenchmarks.h"
#include "engine/core/FrameObserver.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Window.h"
#include "engine/platform/WindowLoop.h"
#include "engine/scene/AssetPath.h"
#include "engine/storage/EventLog.h"
#include "game/autoplay/AutoplayBot.h"
#include "game/autoplay/LevelWatch.h"
#include "game/autoplay/ShippedLevels.h"
#include "tests/common/AllocationCounter.h"

#include <CLI/CLI.hpp>
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace
{
constexpr uint64_t kWarmFrames = 60; // one second after the load: first spawns, the tap
constexpr uint64_t kFrameCap = 5 * 60 * 60;
constexpr double kUnpacedHz = 1.0e6; // the window loop's cap, far above any frame rate

// The phases of one level, told frame by frame by the loop that plays it.
class LevelTally final : public zr::FrameObserver
{
public:
    uint64_t frames = 0;
    size_t loadAllocs = 0;
    uint64_t loadBulletHeap = 0;
    uint64_t steadyFrames = 0;
    size_t steadyAllocs = 0;
    uint64_t steadyBulletHeap = 0;
    uint64_t allocatingFrames = 0;
    uint64_t eventFrames = 0;
    size_t eventAllocs = 0;
    size_t endAllocs = 0;
    double seconds = 0.0;

    void BeforeFrame(zr::World& world) override
    {
        if (!watch_)
            watch_.emplace(world);
        sceneBefore_ = world.ActiveSceneName();
        start_ = std::chrono::steady_clock::now();
        heapBefore_ = zr::Physics::LibraryHeapBlocks();
        eventsBefore_ = zr::EventLog::AppendedInProcess();
        newBefore_ = zr::test::AllocationCounter::Count(); // last: nothing of the tally is counted
    }

    bool AfterFrame(zr::World& world) override
    {
        size_t made = zr::test::AllocationCounter::Count() - newBefore_;
        uint64_t heap = zr::Physics::LibraryHeapBlocks() - heapBefore_;
        bool event = zr::EventLog::AppendedInProcess() != eventsBefore_;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        watch_->Sample();
        bool warm = loaded_ && frames >= loadedAt_ + kWarmFrames;
        if (!loaded_ && world.ActiveSceneName() != sceneBefore_ &&
            world.ActiveSceneName() != game::ShippedLevels::kBootScene)
            loaded_ = true, loadedAt_ = frames, loadAllocs = made, loadBulletHeap = heap;
        else if (warm && watch_->EndTime().has_value())
            endAllocs += made;
        else if (warm)
        {
            ++steadyFrames;
            steadyAllocs += made;
            steadyBulletHeap += heap;
            allocatingFrames += made > 0 ? 1 : 0;
            eventFrames += event ? 1 : 0;
            eventAllocs += event ? made : 0;
        }
        ++frames;
        return !watch_->Ended() && frames < kFrameCap;
    }

private:
    std::optional<game::LevelWatch> watch_;
    std::string sceneBefore_;
    std::chrono::steady_clock::time_point start_;
    uint64_t heapBefore_ = 0;
    uint64_t eventsBefore_ = 0;
    size_t newBefore_ = 0;
    bool loaded_ = false;
    uint64_t loadedAt_ = 0;
};

std::filesystem::path FreshFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "bench_session_XXXXXX").string();
    char* made = mkdtemp(pattern.data());
    return made != nullptr ? std::filesystem::path(made) : std::filesystem::path();
}

// `ziprun sim --level N --autoplay` with a fresh data folder and a report, as a user runs it.
LevelTally PlaySim(int level)
{
    std::filesystem::path folder = FreshFolder();
    LevelTally tally;
    CLI::App app; // as main builds it: sim checks the window's options before it
    int exitCode = 0;
    ziprun::WindowFlags window;
    ziprun::AddSimCommand(app, exitCode, window.shared, &tally);
    ziprun::AddWindowOptions(app, window);
    ziprun::AddAssetsOption(app);
    std::string line = "sim --level " + std::to_string(level) + " --autoplay --data-dir " + folder.string() +
                       " --report " + (folder / "report.json").string();
    zr::test::AllocationCounter::Start();
    try
    {
        app.parse(line, false);
    }
    catch (const CLI::ParseError& error)
    {
        std::fprintf(stderr, "bench_session: %s: %s\n", line.c_str(), error.what());
    }
    zr::test::AllocationCounter::Stop();
    if (exitCode != 0)
        std::fprintf(stderr, "bench_session: sim --level %d exited %d\n", level, exitCode);
    std::filesystem::remove_all(folder);
    return tally;
}

// The window's session for the bot with Level N, played through the window loop.
LevelTally PlayInWindow(int level, zr::Window& window)
{
    ziprun::WindowFlags flags;
    flags.autoplay = true;
    std::unique_ptr<zr::AudioEngine> audio = ziprun::StartAudio();
    LevelTally tally;
    {
        ziprun::GameSession::Opened opened = ziprun::GameSession::Open(ziprun::WindowSession(flags));
        if (!opened)
        {
            std::fprintf(stderr, "bench_session: %s\n", opened.Error().c_str());
            return tally;
        }
        zr::World& world = opened.Value()->GetWorld();
        world.Store().Set("Level", level);
        world.Pointer().screen = window.Picture().size;
        game::AutoplayBot bot(world, game::AutoplayGoal{true, true, true}, window.Picture().size);
        world.LoadSceneNow(game::ShippedLevels::kBootScene);
        zr::WindowLoopOptions loop;
        loop.pointer = &bot;
        loop.fixedDeltaTime = world.Settings().fixedDeltaTime;
        loop.frameCapHz = kUnpacedHz;
        loop.observer = &tally;
        zr::test::AllocationCounter::Start();
        zr::WindowLoop::Run(world, window, loop);
        zr::test::AllocationCounter::Stop();
    }
    return tally; // the session goes before the sounds
}

void Report(benchmark::State& state, const LevelTally& tally)
{
    state.SetIterationTime(tally.seconds);
    double steady = double(std::max<uint64_t>(tally.steadyFrames, 1));
    state.counters["frames"] = double(tally.frames);
    state.counters["load_allocs"] = double(tally.loadAllocs);
    state.counters["load_bullet_heap"] = double(tally.loadBulletHeap);
    state.counters["steady_allocs"] = double(tally.steadyAllocs);
    state.counters["allocs_per_frame"] = double(tally.steadyAllocs) / steady;
    state.counters["steady_bullet_heap"] = double(tally.steadyBulletHeap);
    state.counters["allocating_frames"] = double(tally.allocatingFrames);
    state.counters["event_frames"] = double(tally.eventFrames);
    state.counters["event_allocs"] = double(tally.eventAllocs);
    state.counters["end_allocs"] = double(tally.endAllocs);
}

void BM_SimSession(benchmark::State& state, int level)
{
    for (auto _ : state)
        Report(state, PlaySim(level));
}

void BM_WindowSession(benchmark::State& state, int level, zr::Window* window)
{
    for (auto _ : state)
        Report(state, PlayInWindow(level, *window));
}
} // namespace

int main(int argc, char** argv)
{
    ziprun::RegisterAllComponents();
    const std::optional<std::vector<std::string>> scenes = zr::bench::ShippedLevelNames("bench_session");
    if (!scenes)
        return 1;
    zr::bench::RegisterEachLevel(*scenes, "SimSession", 1, BM_SimSession);
    const std::unique_ptr<zr::Window> window = zr::bench::OpenHiddenWindow("bench_session", "WindowSession");
    if (window)
        zr::bench::RegisterEachLevel(*scenes, "WindowSession", 1, BM_WindowSession, window.get());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
