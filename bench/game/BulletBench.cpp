// 1,000 bullets in flight, three ways in one run: the Bullet Update path (each shipped
// bullet's per-frame step, as the frame's update phase calls it), a plain loop doing the
// same position update and squared-distance test on arrays, and the whole headless frame
// with those bullets (physics, pool and the rest included). The ratios against the plain
// loop are printed at the end; the bullet runs also count heap allocations per frame
// (expected 0 once warm).
// BulletScaling/N keeps N bullets in flight the way a long burst does: lanes one unit
// apart along x, each firing one pooled bullet per frame that flies 50 frames and then
// shrinks and returns to the pool, so each frame spawns and despawns N / 50 of them at a
// constant density. Its fitted exponent tells whether a frame grows linearly with N.
// BulletScalingAmongBodies/N is the same stream over a floor with a dynamic box resting
// under every tenth lane, close enough for the bullets above to be in reach: the physics
// steps, and bullets come into Bullet's broadphase near the boxes and leave it again.
// BulletScalingOnCourse/N crowds all lanes into the courses' 8 units of width, over a
// floor with a box resting every unit across it: the game's own density.
#include "bench/common/RatioReporter.h"
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"
#include "game/combat/Bullet.h"

#include <benchmark/benchmark.h>
#include <glm/gtc/quaternion.hpp>

#include "tests/common/AllocationCounter.h"
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace game
{
namespace
{
constexpr int kBullets = 1000;
constexpr float kFrameTime = 1.0f / 60.0f;
constexpr float kSpeed = 30.0f;
constexpr float kUnreachableRange = 1.0e9f; // the flight never ends during a run

glm::vec3 StartOf(int i) { return {float(i % 40) * 0.5f, float(i / 40) * 0.5f, 0.0f}; }
// One heading for all: parallel lines never cross, so the physics pair lists stay warm.
glm::vec3 AnglesOf(int) { return {0.0f, 3.0f, 0.0f}; }

class NoBuildContext final : public zr::FieldBuildContext
{
public:
    zr::GameObject* FindObject(std::string_view) const override { return nullptr; }
    zr::Component* FindComponent(std::string_view, std::string_view) const override { return nullptr; }
    zr::TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    std::string ResolveResource(std::string_view) const override { return {}; }
};

// A World with the shipped bullet template fired kBullets times, out of range never.
struct BulletField
{
    zr::World world;
    std::vector<Bullet*> bullets;

    BulletField()
    {
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        auto library = zr::TemplateLibrary::Create(zr::DefaultAssetDir());
        zr::ProblemList problems;
        zr::TemplateRef bullet = library->Load("Bullet", problems);
        if (bullet == nullptr)
            std::abort();
        const zr::FieldInfo* range = registry.Find("Bullet")->FindField("_liveDistance");
        for (int i = 0; i < kBullets; ++i)
        {
            zr::GameObject& object = zr::ObjectPool::Spawn(bullet);
            object.GetTransform().SetPosition(StartOf(i));
            object.GetTransform().SetEulerAngles(AnglesOf(i));
            Bullet& b = *object.GetComponent<Bullet>();
            range->build(b, zr::Json(kUnreachableRange), NoBuildContext{});
            b.InitBullet(1.0f, 0);
            bullets.push_back(&b);
        }
        for (int frame = 0; frame < 3; ++frame)
            world.Step(kFrameTime); // warm: physics lists reach their size
    }
};

void CountAllocationsPerFrame(benchmark::State& state, size_t allocations)
{
    state.counters["allocs/frame"] =
        benchmark::Counter(double(allocations) / double(state.iterations()), benchmark::Counter::kDefaults);
}

void BulletUpdate(benchmark::State& state)
{
    BulletField field;
    zr::test::AllocationCounter::Start();
    for (auto _ : state)
    {
        for (Bullet* bullet : field.bullets)
            bullet->Update();
        benchmark::ClobberMemory();
    }
    CountAllocationsPerFrame(state, zr::test::AllocationCounter::Stop());
}

void BulletFrame(benchmark::State& state)
{
    BulletField field;
    zr::test::AllocationCounter::Start();
    for (auto _ : state)
        field.world.Step(kFrameTime);
    CountAllocationsPerFrame(state, zr::test::AllocationCounter::Stop());
}

void PlainLoop(benchmark::State& state)
{
    std::vector<glm::vec3> positions, starts;
    std::vector<glm::quat> rotations;
    std::vector<float> speeds(kBullets, kSpeed);
    std::vector<bool> moving(kBullets, true);
    for (int i = 0; i < kBullets; ++i)
    {
        positions.push_back(StartOf(i));
        starts.push_back(StartOf(i));
        rotations.push_back(glm::angleAxis(glm::radians(AnglesOf(i).y), glm::vec3(0, 1, 0)));
    }
    const float rangeSquared = kUnreachableRange * kUnreachableRange;
    for (auto _ : state)
    {
        for (size_t i = 0; i < positions.size(); ++i)
        {
            if (!moving[i])
                continue;
            glm::vec3 forward = rotations[i] * glm::vec3(0, 0, 1);
            positions[i] = positions[i] + forward * kFrameTime * speeds[i];
            glm::vec3 travelled = positions[i] - starts[i];
            if (glm::dot(travelled, travelled) > rangeSquared)
                moving[i] = false;
        }
        benchmark::DoNotOptimize(positions.data());
        benchmark::ClobberMemory();
    }
}
} // namespace

constexpr int kFlightFrames = 50;
constexpr int kLanesPerBody = 10;
constexpr float kCourseWidth = 8.0f;    // units: the width of the shipped courses
constexpr float kCourseBodyStep = 1.0f; // units between the boxes resting on the course

// Where the lanes run: one unit apart, or all within the course's width.
enum class Layout
{
    Spread,
    Course
};

// N bullets in flight, refilled every frame from the pool.
struct BulletStream
{
    zr::World world;
    zr::TemplateRef bullet;
    const zr::FieldInfo* range = nullptr;
    int lanes = 1;
    float spacing = 1.0f; // units between lanes
    float left = 0.0f;    // x of the first lane

    explicit BulletStream(int inFlight, bool amongBodies = false, Layout layout = Layout::Spread)
        : lanes(std::max(1, inFlight / kFlightFrames))
    {
        if (layout == Layout::Course)
        {
            spacing = kCourseWidth / float(lanes);
            left = 0.5f * (spacing - kCourseWidth);
        }
        if (amongBodies)
            PlaceBodies(layout);
        zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
        zr::RegisterEngineComponents(registry);
        RegisterGameComponents(registry);
        auto library = zr::TemplateLibrary::Create(zr::DefaultAssetDir());
        zr::ProblemList problems;
        bullet = library->Load("Bullet", problems);
        if (bullet == nullptr)
            std::abort();
        range = registry.Find("Bullet")->FindField("_liveDistance");
        for (int frame = 0; frame < 2 * kFlightFrames; ++frame)
            Frame(); // warm: the pool holds every bullet the stream needs
    }

    void PlaceBodies(Layout layout)
    {
        float length = kSpeed * kFrameTime * float(kFlightFrames);
        float width = float(lanes) * spacing;
        AddBox({left + 0.5f * width, -0.5f, 0.5f * length}, {width + 2.0f, 1.0f, length + 2.0f}, false);
        if (layout == Layout::Course)
        {
            for (float x = 0.5f * (kCourseBodyStep - kCourseWidth); x < 0.5f * kCourseWidth; x += kCourseBodyStep)
                AddBox({x, 0.25f, 0.5f * length}, glm::vec3(0.5f), true);
            return;
        }
        for (int lane = 0; lane < lanes; lane += kLanesPerBody)
            AddBox({float(lane), 0.25f, 0.5f * length}, glm::vec3(0.5f), true); // 0.35 below the bullets
    }

    void AddBox(glm::vec3 position, glm::vec3 size, bool dynamic)
    {
        zr::GameObject& box = world.CreateObject(dynamic ? "Box" : "Floor");
        box.GetTransform().SetPosition(position);
        box.AddComponent<zr::BoxCollider>().SetSize(size);
        if (dynamic)
            box.AddComponent<zr::Rigidbody>();
    }

    void Frame()
    {
        for (int lane = 0; lane < lanes; ++lane)
        {
            zr::GameObject& object = zr::ObjectPool::Spawn(bullet);
            object.GetTransform().SetPosition({left + float(lane) * spacing, 1.0f, 0.0f});
            Bullet& b = *object.GetComponent<Bullet>();
            range->build(b, zr::Json(kSpeed * kFrameTime * float(kFlightFrames)), NoBuildContext{});
            b.InitBullet(1.0f, 0);
        }
        world.Step(kFrameTime);
    }
};

void BulletScaling(benchmark::State& state)
{
    BulletStream stream(int(state.range(0)));
    zr::test::AllocationCounter::Start();
    for (auto _ : state)
        stream.Frame();
    CountAllocationsPerFrame(state, zr::test::AllocationCounter::Stop());
    state.counters["in_flight"] = double(stream.lanes * kFlightFrames);
}

void BulletScalingAmongBodies(benchmark::State& state)
{
    BulletStream stream(int(state.range(0)), true);
    for (auto _ : state)
        stream.Frame();
    state.counters["in_flight"] = double(stream.lanes * kFlightFrames);
}

// The same stream with every lane within the course's width, over its floor and among
// boxes resting on it: bullets crowd each other as in play.
void BulletScalingOnCourse(benchmark::State& state)
{
    BulletStream stream(int(state.range(0)), true, Layout::Course);
    zr::test::AllocationCounter::Start();
    for (auto _ : state)
        stream.Frame();
    CountAllocationsPerFrame(state, zr::test::AllocationCounter::Stop());
    state.counters["in_flight"] = double(stream.lanes * kFlightFrames);
}

BENCHMARK(BulletUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BulletScalingOnCourse)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletScaling)->Arg(100)->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BulletScalingAmongBodies)
    ->Arg(100)
    ->Arg(500)
    ->Arg(2000)
    ->Arg(5000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BulletFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoop)->Unit(benchmark::kMicrosecond);
} // namespace game

int main(int argc, char** argv)
{
    return zr::bench::RunWithRatios(argc, argv, {{"BulletUpdate", "PlainLoop"}, {"BulletFrame", "PlainLoop"}},
                                    {{"BulletScaling", 1.0 / 60.0},
                                     {"BulletScalingAmongBodies", 1.0 / 60.0},
                                     {"BulletScalingOnCourse", 1.0 / 60.0}});
}
