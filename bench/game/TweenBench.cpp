// Steps 10,000 linear local moves per frame three ways, in one run: as LerpFunctions
// routines on the World's routine runner (its step alone, as the frame runs it, without
// the frame's other phases), as a plain loop doing the same interpolation on
// arrays of vectors, and as tweeny tweens of the same length. Each tween runs 10 s at 60
// frames per second and then all restart together. The summary line gives the routines'
// cost as ratios against the other two; the routine run also counts heap allocations per
// frame (expected 0 once warm).
#include "game/tween/LerpFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <benchmark/benchmark.h>

#include <cstdint> // tweeny uses fixed-width integers without including it
#include <tweeny/tweeny.h>

#include "tests/common/AllocationCounter.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

namespace game
{
using namespace zr;

namespace
{
constexpr int kCount = 10000;
constexpr int kFrames = 600;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kDuration = kFrames * kFrameTime;

glm::vec3 From(int i) { return {float(i % 100), float(i / 100), 0.0f}; }
glm::vec3 To(int i) { return From(i) + glm::vec3(5.0f, -3.0f, 20.0f); }

class Owner final : public Component
{
    ZR_COMPONENT(Owner)
};

void LerpFunctionsRoutines(benchmark::State& state)
{
    World world;
    Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
    std::vector<Transform*> targets;
    for (int i = 0; i < kCount; ++i)
        targets.push_back(&world.CreateObject("Target").GetTransform());
    world.Step(kFrameTime);
    RoutineHandle first;
    auto startAll = [&] {
        for (int i = 0; i < kCount; ++i)
        {
            Transform& target = *targets[size_t(i)];
            target.SetLocalPosition(From(i));
            RoutineHandle handle = owner.StartRoutine(LerpFunctions::LocalLinearMovement(target, To(i), kDuration));
            if (i == 0)
                first = handle;
        }
    };
    auto frame = [&] {
        world.Clock().Advance(kFrameTime);
        world.Routines().Step(world.Clock());
        if (!world.Routines().IsRunning(first))
            startAll();
    };
    startAll();
    for (int i = 0; i < 2 * kFrames; ++i)
        frame(); // warm: the frame pool and the runner's slots reach their size
    zr::test::AllocationCounter::Start();
    for (auto _ : state)
        frame();
    const size_t allocations = zr::test::AllocationCounter::Stop();
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    benchmark::DoNotOptimize(targets.front()->LocalPosition());
}

void PlainLoop(benchmark::State& state)
{
    std::vector<glm::vec3> from(kCount), to(kCount), position(kCount);
    std::vector<float> progress(kCount, 0.0f), rate(kCount, 1.0f / kDuration);
    for (int i = 0; i < kCount; ++i)
    {
        from[size_t(i)] = From(i);
        to[size_t(i)] = To(i);
    }
    float deltaTime = kFrameTime;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(deltaTime);
        for (size_t i = 0; i < size_t(kCount); ++i)
        {
            progress[i] += deltaTime * rate[i];
            position[i] = from[i] + (to[i] - from[i]) * std::clamp(progress[i], 0.0f, 1.0f);
        }
        if (progress[0] >= 1.0f)
            std::fill(progress.begin(), progress.end(), 0.0f);
        benchmark::DoNotOptimize(position.data());
        benchmark::ClobberMemory();
    }
}

void Tweeny(benchmark::State& state)
{
    std::vector<tweeny::tween<float, float, float>> tweens;
    std::vector<glm::vec3> position(kCount);
    for (int i = 0; i < kCount; ++i)
    {
        const glm::vec3 a = From(i), b = To(i);
        tweens.push_back(tweeny::from(a.x, a.y, a.z).to(b.x, b.y, b.z).during(kFrames));
    }
    for (auto _ : state)
    {
        for (size_t i = 0; i < size_t(kCount); ++i)
        {
            const auto& v = tweens[i].step(1);
            position[i] = {v[0], v[1], v[2]};
        }
        if (tweens[0].progress() >= 1.0f)
            for (auto& t : tweens)
                t.seek(0);
        benchmark::DoNotOptimize(position.data());
        benchmark::ClobberMemory();
    }
}

// Keeps each benchmark's time per frame for the summary line.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            if (!run.error_occurred && run.run_type == Run::RT_Iteration)
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
} // namespace

BENCHMARK(LerpFunctionsRoutines)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(Tweeny)->Unit(benchmark::kMicrosecond);
} // namespace game

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    game::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto& t = reporter.times;
    if (t.contains("LerpFunctionsRoutines") && t.contains("PlainLoop") && t.contains("Tweeny"))
        std::printf("summary: %d LocalLinearMovement routines per frame cost %.1fx the plain loop and %.2fx tweeny\n",
                    game::kCount, t.at("LerpFunctionsRoutines") / t.at("PlainLoop"),
                    t.at("LerpFunctionsRoutines") / t.at("Tweeny"));
    return 0;
}
