// Once warm, spawning and despawning (at once and delayed) allocate nothing: a volley of
// bullets per shot must not reach the heap.
#include "TestComponents.h"
#include "tests/common/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/TemplateLibrary.h"

#include <gtest/gtest.h>

namespace zr::test
{
namespace
{
// One volley: every bullet spawned, half despawned at once, half after a delay, and
// frames stepped until all are back.
void Volley(World& world, const TemplateRef& bullet, std::vector<GameObject*>& shots)
{
    shots.clear();
    for (int i = 0; i < 24; ++i)
        shots.push_back(&ObjectPool::Spawn(bullet));
    world.Step();
    for (size_t i = 0; i < shots.size(); ++i)
        ObjectPool::Despawn(*shots[i], i % 2 == 0 ? 0.0f : 0.05f);
    for (int frame = 0; frame < 5; ++frame)
        world.Step();
}

TEST(PoolAllocation, SteadyStateSpawnAndDespawnAllocateNothing)
{
    RegisterTestComponents();
    World world;
    AssetSceneProvider provider(Fixture("scenes-basic"));
    world.SetSceneProvider(&provider);
    ASSERT_TRUE(world.LoadSceneNow("First"));
    ProblemList problems;
    TemplateRef bullet = provider.Templates()->Load("bullet", problems);
    ASSERT_NE(bullet, nullptr);
    std::vector<GameObject*> shots;
    shots.reserve(24);
    Volley(world, bullet, shots); // warm: instances, lists and timers reach their size
    Volley(world, bullet, shots);

    AllocationCounter::Start();
    for (int round = 0; round < 10; ++round)
        Volley(world, bullet, shots);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}
} // namespace
} // namespace zr::test
