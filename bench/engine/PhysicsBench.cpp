// Cost of one physics step with 500 kinematic spheres (bullets) streaming through 200
// static trigger boxes, against the same detection done by Bullet's general path with
// its default settings, and by a brute-force loop of exact sphere-box tests over every
// pair. All three move the same spheres the same way and find the same entries; the
// "entries" counter shows it. The brute-force loop is the plain loop the step is held
// against (EngineStep / BruteForcePairs, printed at the end).
#include "bench/common/RatioReporter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/detail/PhysicsSystem.h"
#include "engine/physics/detail/ShapeTests.h"
#include "engine/physics/detail/WorldShape.h"
#include "tests/common/BulletReferenceDetector.h"

#include <glm/glm.hpp>

#include <cmath>
#include <vector>

using namespace zr;

namespace
{
constexpr int kSpheres = 500;
constexpr int kBoxes = 200;
constexpr float kRadius = 0.1f;
constexpr float kLength = 60.0f; // spheres loop along z over this length

// Ten columns 2 apart from x = -9 to 9, and 20 rows 3 apart from z = 0 to 57. Box 37 is column 7,
// row 3: x = 5, z = 9.
glm::vec3 BoxCenter(int i) { return {float(i % 10) * 2.0f - 9.0f, 0.0f, float(i / 10) * 3.0f}; }
// Passed only to the Bullet run. The other two use their default box shape, so all three agree
// only while that default is a unit cube.
const glm::vec3 kBoxHalf(0.5f);

// Sphere i in frame f: a column of the box grid, slightly off its centre, flying +z.
glm::vec3 SpherePosition(int i, int frame)
{
    // The offset is at most 0.3, and with the radius 0.1 that stays inside the half width 0.5, so
    // a sphere passes through every box of its column.
    float x = float(i % 10) * 2.0f - 9.0f + 0.3f * std::sin(float(i));
    // Keeps z from -1 to just under 59, a lap of 200 frames. Sphere 25 in frame 10 gives 2 * 1.2 +
    // 3 - 1 = 4.4. The step of 0.3 is shorter than the 1.2 over which a sphere touches a box, so
    // none is skipped, and the jump back lands just before the first row.
    float z = std::fmod(float(i / 10) * 1.2f + float(frame) * 0.3f, kLength) - 1.0f;
    return {x, 0.2f * std::cos(float(i)), z};
}

class Sink final : public Component
{
    ZR_COMPONENT(Sink)
public:
    void OnTriggerEnter(Collider&) override { ++entries; }
    // Static, so all 500 sinks add to one total; it also outlives a run, which is why EngineStep
    // resets it.
    static inline long entries = 0;
};

void EngineStep(benchmark::State& state)
{
    World world;
    for (int i = 0; i < kBoxes; ++i)
    {
        GameObject& box = world.CreateObject("Box");
        box.GetTransform().SetPosition(BoxCenter(i));
        box.AddComponent<BoxCollider>().SetTrigger(true);
    }
    std::vector<Transform*> spheres;
    for (int i = 0; i < kSpheres; ++i)
    {
        GameObject& sphere = world.CreateObject("Sphere");
        sphere.GetTransform().SetPosition(SpherePosition(i, 0));
        sphere.AddComponent<SphereCollider>().SetRadius(kRadius);
        sphere.AddComponent<Rigidbody>().SetKinematic(true);
        sphere.AddComponent<Sink>();
        spheres.push_back(&sphere.GetTransform());
    }
    // Settles the frame 0 poses and first-step work before timing; entries found here are
    // discarded by the reset below.
    world.Step();
    PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
    int frame = 1;
    Sink::entries = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kSpheres; ++i)
            spheres[size_t(i)]->SetPosition(SpherePosition(i, frame));
        // Runs only the physics phase, leaving the rest of World::Step out of the comparison.
        physics.Physics(world);
        ++frame;
    }
    // Divides the total by the iterations, as each benchmark may run a different number of them.
    // Over whole laps this nears 50 a frame: 500 spheres * 20 boxes / 200 frames.
    state.counters["entries"] = benchmark::Counter(double(Sink::entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(EngineStep)->Unit(benchmark::kMicrosecond);

void BulletGeneralPath(benchmark::State& state)
{
    BulletReferenceDetector bullet;
    for (int i = 0; i < kBoxes; ++i)
        bullet.AddStaticBox(kBoxHalf, BoxCenter(i), glm::quat(1, 0, 0, 0));
    std::vector<uint32_t> ids;
    for (int i = 0; i < kSpheres; ++i)
        ids.push_back(bullet.AddMovingSphere(kRadius, SpherePosition(i, 0)));
    // Takes in the frame 0 overlaps untimed and uncounted, like the first World::Step in
    // EngineStep.
    bullet.Detect();
    int frame = 1;
    long entries = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kSpheres; ++i)
            bullet.MoveTo(ids[size_t(i)], SpherePosition(i, frame));
        entries += long(bullet.Detect().size());
        ++frame;
    }
    state.counters["entries"] = benchmark::Counter(double(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BulletGeneralPath)->Unit(benchmark::kMicrosecond);

void BruteForcePairs(benchmark::State& state)
{
    std::vector<WorldShape> boxes;
    for (int i = 0; i < kBoxes; ++i)
    {
        WorldShape box;
        PlaceShape(ColliderGeometry{}, ObjectPose{BoxCenter(i)}, box); // the unit box
        boxes.push_back(box);
    }
    // Last frame's state of each sphere-box pair, 100,000 flags with the 200 boxes of one sphere
    // side by side.
    std::vector<char> touching(size_t(kSpheres) * kBoxes, 0);
    WorldShape sphere;
    int frame = 1;
    long entries = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kSpheres; ++i)
        {
            PlaceSphere(SpherePosition(i, frame), kRadius, sphere);
            for (int k = 0; k < kBoxes; ++k)
            {
                char now = Separation(sphere, boxes[size_t(k)], 0.0f) <= 0.0f ? 1 : 0;
                char& was = touching[size_t(i) * kBoxes + size_t(k)];
                // Counts only a change from apart to touching; a pair that stays in contact adds
                // nothing until it has separated.
                entries += now > was ? 1 : 0;
                was = now;
            }
        }
        ++frame;
    }
    state.counters["entries"] = benchmark::Counter(double(entries), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BruteForcePairs)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    // EngineStep / BruteForcePairs is the step against the plain loop: a slower step
    // (a world pose rebuilt per read, pairs of two bullets listed) shows up in it.
    return bench::RunWithRatios(
        argc, argv,
        {{"BulletGeneralPath", "EngineStep"}, {"BruteForcePairs", "EngineStep"}, {"EngineStep", "BruteForcePairs"}});
}
