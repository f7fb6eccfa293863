/*
 * Checks when posted work runs: in a later frame, by real time, and only if a world existed when
 * it was posted. World::Step drives the queue, so each test counts its frames of 0.25 s.
 */
#include "services/detail/MainThreadQueue.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using services::MainThreadQueue;

TEST(MainThreadQueue, RunsWorkInTheFrameItIsDueInRealTimeEarliestFirst)
{
    zr::World world(zr::WorldSettings{0.25f, 1, true});
    world.Clock().timeScale = 0.0f; // a paused game does not hold callbacks back
    std::vector<std::string> ran;
    MainThreadQueue::PostToCurrent(1.0, [&] { ran.push_back("late"); });
    MainThreadQueue::PostToCurrent(0.5, [&] { ran.push_back("early"); });
    MainThreadQueue::PostToCurrent(0.5, [&] { ran.push_back("early, posted second"); });
    // At 0.25 s nothing is due; the second step reaches 0.5 s and the fourth 1 s. Work due at the
    // same time keeps its posting order.
    world.Step();
    EXPECT_TRUE(ran.empty());
    world.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"early", "early, posted second"}));
    world.Step();
    world.Step();
    EXPECT_EQ(ran.back(), "late");
    EXPECT_EQ(world.GetSystem<MainThreadQueue>().PendingCount(), 0u);
}

TEST(MainThreadQueue, NeverRunsWorkInsideTheCallThatPostedIt)
{
    zr::World world(zr::WorldSettings{0.25f, 1, true});
    int runs = 0;
    MainThreadQueue::PostToCurrent(0.0, [&] {
        ++runs;
        // Work posted by running work waits for the next frame even with no delay, so work that
        // keeps reposting itself can't hold up a frame forever.
        MainThreadQueue::PostToCurrent(0.0, [&] { ++runs; });
    });
    EXPECT_EQ(runs, 0);
    world.Step();
    EXPECT_EQ(runs, 1);
    world.Step();
    EXPECT_EQ(runs, 2);
}

TEST(MainThreadQueue, WithoutAWorldWorkIsDropped)
{
    bool ran = false;
    // A world created afterwards doesn't inherit the work.
    MainThreadQueue::PostToCurrent(0.0, [&] { ran = true; });
    zr::World world;
    world.Step();
    EXPECT_FALSE(ran);
}
