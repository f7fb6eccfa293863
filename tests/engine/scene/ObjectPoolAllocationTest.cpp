// Once warm, spawning and despawning (at once and delayed) allocate nothing: a volley of
// bullets per shot must not reach the heap. A pool prewarmed at load is warm from its
// first spawn, and its instances come out as a returned one would.
#include "TestComponents.h"
#include "tests/common/AllocationCounter.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/ObjectPoolSystem.h"
#include "engine/scene/detail/Template.h"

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

// The basic fixture scene loaded, with its bullet template.
class PoolAllocation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestComponents();
        world.SetSceneProvider(&provider);
        ASSERT_TRUE(world.LoadSceneNow("First"));
        ProblemList problems;
        bullet = provider.Templates()->Load("bullet", problems);
        ASSERT_NE(bullet, nullptr);
    }

    World world;
    AssetSceneProvider provider{Fixture("scenes-basic")};
    TemplateRef bullet;
};

TEST_F(PoolAllocation, SteadyStateSpawnAndDespawnAllocateNothing)
{
    std::vector<GameObject*> shots;
    shots.reserve(24);
    Volley(world, bullet, shots); // warm: instances, lists and timers reach their size
    Volley(world, bullet, shots);

    AllocationCounter::Start();
    for (int round = 0; round < 10; ++round)
        Volley(world, bullet, shots);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
}

TEST_F(PoolAllocation, APrewarmedPoolServesItsFirstVolleysWithoutAllocating)
{
    // The pool joins the world's systems, and the world's Start queue reaches the size a
    // level's load leaves it, as in a level before its first shot.
    ObjectPoolSystem& pool = world.GetSystem<ObjectPoolSystem>();
    std::vector<GameObject*> starters;
    for (int i = 0; i < 48; ++i)
        starters.push_back(&world.CreateObject("Starter"));
    for (GameObject* starter : starters)
        starter->AddComponent<TestTicker>();
    world.Step();
    for (GameObject* starter : starters)
        world.Destroy(*starter);
    world.Step();
    ObjectPool::Prewarm(bullet, 24);
    ASSERT_EQ(pool.CreatedCount(bullet), 24u);
    std::vector<GameObject*> shots;
    shots.reserve(24);

    AllocationCounter::Start();
    for (int i = 0; i < 24; ++i)
        shots.push_back(&ObjectPool::Spawn(bullet));
    size_t spawning = AllocationCounter::Stop();
    for (GameObject* shot : shots)
    {
        // Parked as a returned one: built, enabled, disabled once; out again with the template's pose.
        EXPECT_TRUE(shot->ActiveInHierarchy());
        EXPECT_FALSE(pool.IsInPool(*shot));
        EXPECT_EQ(shot->GetTransform().Parent(), nullptr);
        EXPECT_EQ(shot->GetTransform().LocalPosition(), bullet->LocalPosition());
        EXPECT_EQ(shot->GetTransform().LocalScale(), bullet->LocalScale());
        EXPECT_EQ(shot->GetComponent<TestTicker>()->disables, 1);
    }
    AllocationCounter::Start();
    world.Step();
    for (size_t i = 0; i < shots.size(); ++i)
        ObjectPool::Despawn(*shots[i], i % 2 == 0 ? 0.0f : 0.05f);
    for (int frame = 0; frame < 5; ++frame)
        world.Step();
    Volley(world, bullet, shots);
    EXPECT_EQ(spawning, 0u);
    EXPECT_EQ(AllocationCounter::Stop(), 0u);
    EXPECT_EQ(pool.CreatedCount(bullet), 24u);
    for (GameObject* shot : shots)
        EXPECT_TRUE(pool.IsInPool(*shot));
}
} // namespace
} // namespace zr::test
