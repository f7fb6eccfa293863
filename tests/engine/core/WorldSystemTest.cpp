/*
 * Checks that a system which GetSystem creates in the middle of a Late pass exists at once but
 * gets its first Late call in the following step, although its order is lower than its creator's.
 */
#include "engine/core/WorldSystem.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace zr;

namespace
{
struct Early final : WorldSystem
{
    explicit Early(World&) {}
    int Order() const override { return -5; }
    void Late(World&) override { ++lateRuns; }
    int lateRuns = 0;
};

// Creates a system of lower order from inside its own phase.
struct Spawning final : WorldSystem
{
    explicit Spawning(World&) {}
    int Order() const override { return 10; }
    void Late(World& world) override
    {
        ++lateRuns;
        // The second step repeats this call and must get the existing Early back, since the test
        // reads its count.
        world.GetSystem<Early>();
    }
    int lateRuns = 0;
};
} // namespace

TEST(WorldSystem, ASystemCreatedDuringAPhaseJoinsBeforeTheNextOne)
{
    World world;
    Spawning& spawning = world.GetSystem<Spawning>();
    world.Step();
    EXPECT_EQ(spawning.lateRuns, 1) << "the running phase must not see its list shift";
    Early* early = world.FindSystem<Early>();
    ASSERT_NE(early, nullptr);
    EXPECT_EQ(early->lateRuns, 0);
    world.Step();
    EXPECT_EQ(spawning.lateRuns, 2);
    EXPECT_EQ(early->lateRuns, 1);
}
