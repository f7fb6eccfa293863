// The pool hands out active instances with the template's local pose, reuses despawned
// ones, keeps the earlier of two delayed despawns, lets an immediate despawn cancel a
// pending one, ignores despawns of pooled instances, and forgets everything on unload.
#include "TestComponents.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/AssetSceneProvider.h"
#include "engine/scene/ObjectPool.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/ObjectPoolSystem.h"

#include <gtest/gtest.h>

namespace zr::test
{
namespace
{
// Drives the static ObjectPool functions in a world that has loaded the scene First, with one
// bullet template for the pooled instances. The world's ObjectPoolSystem tells how many instances
// were created and whether one is parked. Delays run in game time, so the tests step the world and
// read its clock instead of waiting. Component types are registered before the load, as the bullet
// carries a TestTicker.
class Pool : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestComponents();
        world_.SetSceneProvider(&provider_);
        ASSERT_TRUE(world_.LoadSceneNow("First"));
        ProblemList problems;
        bullet_ = provider_.Templates()->Load("bullet", problems);
        ASSERT_NE(bullet_, nullptr) << problems.Text();
    }

    // Steps until `object` is inactive; the game time that took, or -1 after `limit` s.
    double SecondsUntilInactive(const GameObject& object, double limit = 2.0)
    {
        double start = world_.Clock().time;
        while (object.ActiveSelf() && world_.Clock().time - start < limit)
            world_.Step();
        // An object that is inactive from the start gives 0 without a single step, which the
        // immediate cases rely on. No real duration is negative, so -1 cannot be mistaken for one.
        return object.ActiveSelf() ? -1.0 : world_.Clock().time - start;
    }

    ObjectPoolSystem& System() { return world_.GetSystem<ObjectPoolSystem>(); }

    World world_;
    AssetSceneProvider provider_{Fixture("scenes-basic")};
    TemplateRef bullet_;
};

TEST_F(Pool, SpawnRestoresTheTemplatesLocalPoseAfterItWasChanged)
{
    GameObject& first = ObjectPool::Spawn(bullet_);
    Transform& transform = first.GetTransform();
    // Hanging the instance under a scene object makes the next spawn detach it as well as reset
    // its pose.
    transform.SetParent(&world_.Find("FirstRoot")->GetTransform(), false);
    transform.SetLocalPosition({9, 9, 9});
    transform.SetLocalEulerAngles({10, 20, 30});
    transform.SetLocalScale({0, 0, 0});
    ObjectPool::Despawn(first);

    GameObject& again = ObjectPool::Spawn(bullet_);
    // The same address proves reuse. A newly built instance would pass the pose checks without
    // anything having been restored.
    ASSERT_EQ(&again, &first);
    EXPECT_TRUE(again.ActiveInHierarchy());
    EXPECT_EQ(transform.Parent(), nullptr);
    EXPECT_NEAR(glm::length(transform.LocalPosition() - glm::vec3(0, 1, 2)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::length(transform.LocalEulerAngles() - glm::vec3(0, 90, 0)), 0.0f, 1e-3f);
    EXPECT_NEAR(glm::length(transform.LocalScale() - glm::vec3(0.5f)), 0.0f, 1e-6f);
    EXPECT_EQ(again.Tag(), "Bullet");
}

TEST_F(Pool, DespawnedInstancesAreReusedBeforeNewOnesAreMade)
{
    GameObject& a = ObjectPool::Spawn(bullet_);
    GameObject& b = ObjectPool::Spawn(bullet_);
    EXPECT_NE(&a, &b);
    ObjectPool::Despawn(a);
    ObjectPool::Despawn(b);
    for (int shot = 0; shot < 50; ++shot)
    {
        GameObject& one = ObjectPool::Spawn(bullet_);
        GameObject& two = ObjectPool::Spawn(bullet_);
        ObjectPool::Despawn(one);
        ObjectPool::Despawn(two);
    }
    // 2 + 50 * 2 = 102 spawns, but never more than two instances out at once, so two are enough.
    EXPECT_EQ(System().CreatedCount(bullet_), 2u);
}

TEST_F(Pool, DespawnDeactivatesAndStopsRoutines)
{
    GameObject& shot = ObjectPool::Spawn(bullet_);
    auto& ticker = *shot.GetComponent<TestTicker>();
    ticker.StartTicking();
    world_.Step();
    int ticks = ticker.ticks;
    ObjectPool::Despawn(shot);
    EXPECT_FALSE(shot.ActiveSelf());
    EXPECT_EQ(ticker.disables, 1);
    EXPECT_TRUE(System().IsInPool(shot));
    // Takes the parked instance out again, so its ticker is active during the two steps that
    // follow and a surviving routine would raise the count.
    ObjectPool::Spawn(bullet_);
    world_.Step();
    world_.Step();
    EXPECT_EQ(ticker.ticks, ticks); // the routine ended with the despawn, respawning does not resume it
}

struct DespawnCase
{
    const char* name;
    std::vector<float> delays; // despawns in this order, at the same moment
    double expectedSeconds;    // until the instance is back in the pool
};

// The expected time is the smallest delay of the row, whatever the order: {0.2, 0.5} and {0.5,
// 0.2} both give 0.2.
const DespawnCase kDespawnCases[] = {
    {"Immediate", {0.0f}, 0.0},
    {"Delayed", {0.15f}, 0.15},
    {"SecondLaterKeepsFirst", {0.2f, 0.5f}, 0.2},
    {"SecondEarlierWins", {0.5f, 0.2f}, 0.2},
    {"ImmediateCancelsPending", {0.5f, 0.0f}, 0.0},
    {"AlreadyInPoolIgnoresLaterDespawn", {0.0f, 0.3f}, 0.0},
};

class PoolDespawn : public Pool, public ::testing::WithParamInterface<DespawnCase>
{
};

TEST_P(PoolDespawn, BackInPoolAtTheEarliestTimeWithNoTimerLeft)
{
    GameObject& shot = ObjectPool::Spawn(bullet_);
    for (float delay : GetParam().delays)
        ObjectPool::Despawn(shot, delay);
    double seconds = SecondsUntilInactive(shot);
    double frame = world_.Settings().fixedDeltaTime;
    // A timer can only end on a step, so the accepted window is one frame wide, shifted by 1e-4
    // for rounding. With a step of 0.02 s, for example, a delay of 0.15 s must end within [0.1499,
    // 0.1699): 0.16 passes, 0.18 is a frame late. For a delay of 0 even one step is too many.
    EXPECT_GE(seconds, GetParam().expectedSeconds - 1e-4);
    EXPECT_LT(seconds, GetParam().expectedSeconds + frame - 1e-4);
    EXPECT_TRUE(System().IsInPool(shot));

    // No timer survives: a respawned instance stays out until despawned again.
    ASSERT_EQ(&ObjectPool::Spawn(bullet_), &shot);
    // One second outlasts the longest delay in the table, 0.5 s, so a timer left behind would fire
    // within the wait.
    EXPECT_EQ(SecondsUntilInactive(shot, 1.0), -1.0);
}

// The case's name becomes the end of the test's name, so it must be unique and hold only
// characters googletest accepts there, which rules out spaces.
INSTANTIATE_TEST_SUITE_P(Rules, PoolDespawn, ::testing::ValuesIn(kDespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Pool, SceneUnloadForgetsInstancesAndTimers)
{
    GameObject& shot = ObjectPool::Spawn(bullet_);
    // The plain reference dangles once the scene is gone. Only the Ref may be asked afterwards
    // whether the object still exists.
    Ref<GameObject> shotRef = shot;
    ObjectPool::Despawn(shot, 0.5f);
    ASSERT_TRUE(world_.LoadSceneNow("Second"));
    EXPECT_FALSE(shotRef);
    EXPECT_EQ(System().CreatedCount(bullet_), 0u);
    GameObject& fresh = ObjectPool::Spawn(bullet_);
    // The forgotten despawn was due after 0.5 s; waiting 1 s shows that it does not strike the new
    // instance.
    EXPECT_EQ(SecondsUntilInactive(fresh, 1.0), -1.0);
}

TEST_F(Pool, DestroyedInstanceIsNotHandedOutAgain)
{
    GameObject& shot = ObjectPool::Spawn(bullet_);
    ObjectPool::Despawn(shot);
    world_.Destroy(shot);
    world_.Step();
    GameObject& next = ObjectPool::Spawn(bullet_);
    EXPECT_TRUE(next.IsAlive());
    EXPECT_TRUE(next.ActiveSelf());
    // The count still includes the destroyed instance: one destroyed and one new make 2.
    EXPECT_EQ(System().CreatedCount(bullet_), 2u);
}

TEST_F(Pool, ObjectNotFromThePoolIsOnlyDeactivated)
{
    MemoryLogSink log;
    GameObject& stray = world_.CreateObject("Stray");
    ObjectPool::Despawn(stray, 0.1f);
    // The delay counts for a foreign object too. The tolerance is one step, as it can only end on
    // a frame.
    EXPECT_NEAR(SecondsUntilInactive(stray), 0.1, world_.Settings().fixedDeltaTime);
    EXPECT_TRUE(log.Contains("Stray was not spawned from the pool"));
    EXPECT_FALSE(System().IsInPool(stray));
}
} // namespace
} // namespace zr::test
