// Costs of the engine core's frame: routines stepped per frame against a plain loop doing
// the same interpolation over an array, and World::Step over many updating components.
#include "bench/common/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/glm.hpp>

#include <vector>

using namespace zr;

namespace
{
// Shared by all four benchmarks, so each timed frame does 10,000 items of work and the ratios
// compare equal loads.
constexpr int kCount = 10000;

// Empty component that only gives the routines an object to be started on.
class Owner final : public Component
{
    ZR_COMPONENT(Owner)
};

// Runs "forever" (progress wraps) so every frame steps all of them.
Routine Slide(glm::vec3* value, glm::vec3 from, glm::vec3 to)
{
    float t = 0.0f;
    for (;;)
    {
        t += Time::DeltaTime();
        // Subtracting 1 instead of resetting to 0 keeps the overshoot: 1.01 becomes 0.01. One
        // subtraction is enough because a frame adds only 1/60.
        if (t > 1.0f)
            t -= 1.0f;
        *value = from + (to - from) * t;
        co_await NextFrame{};
    }
}

void RoutinesPerFrame(benchmark::State& state)
{
    World world;
    Owner& owner = world.CreateObject("O").AddComponent<Owner>();
    // Sized once and never grown: each routine holds a raw pointer to its element, which a
    // reallocation would leave dangling.
    std::vector<glm::vec3> values(kCount);
    for (int i = 0; i < kCount; ++i)
        owner.StartRoutine(Slide(&values[size_t(i)], glm::vec3(0.0f), glm::vec3(float(i))));
    for (auto _ : state)
    {
        // Steps the routines alone, not the whole World, so the clock has to be advanced by hand
        // below.
        world.Routines().Step(world.Clock());
        world.Clock().Advance(1.0f / 60.0f);
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(RoutinesPerFrame);

void PlainLoopPerFrame(benchmark::State& state)
{
    std::vector<glm::vec3> values(kCount), targets(kCount);
    std::vector<float> progress(kCount, 0.0f);
    for (int i = 0; i < kCount; ++i)
        targets[size_t(i)] = glm::vec3(float(i));
    const float dt = 1.0f / 60.0f;
    for (auto _ : state)
    {
        for (size_t i = 0; i < values.size(); ++i)
        {
            progress[i] += dt;
            if (progress[i] > 1.0f)
                progress[i] -= 1.0f;
            // Slide's from + (to - from) * t with from = 0, which leaves one multiplication.
            values[i] = targets[i] * progress[i];
        }
        // Makes the compiler treat the writes as observed, so it cannot drop or merge iterations.
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(PlainLoopPerFrame);

class Spinner final : public Component
{
    ZR_COMPONENT(Spinner)
public:
    float angle = 0.0f;
    void Update() override { angle += Time::DeltaTime(); }
};

void WorldStepUpdatingComponents(benchmark::State& state)
{
    World world;
    for (int i = 0; i < kCount; ++i)
        world.CreateObject("S").AddComponent<Spinner>();
    // An untimed first step keeps one-time start-up work out of the measured frames.
    world.Step();
    for (auto _ : state)
        world.Step();
}
BENCHMARK(WorldStepUpdatingComponents);

void PlainLoopUpdatingValues(benchmark::State& state)
{
    std::vector<float> angles(kCount, 0.0f);
    for (auto _ : state)
    {
        for (float& a : angles)
            a += 1.0f / 60.0f;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(angles.data());
}
BENCHMARK(PlainLoopUpdatingValues);
} // namespace

int main(int argc, char** argv)
{
    // Each pair is subject, then baseline. A name that matches no benchmark run prints no ratio
    // and raises no error.
    return bench::RunWithRatios(
        argc, argv,
        {{"RoutinesPerFrame", "PlainLoopPerFrame"}, {"WorldStepUpdatingComponents", "PlainLoopUpdatingValues"}});
}
