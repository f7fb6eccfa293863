// A paused World: the game clock stands, delayed calls and routines hold, input and
// Update still run; resuming restores the time scale that was set before.
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/input/ManualPointer.h"

#include <gtest/gtest.h>

using namespace zr;

namespace
{
class Counter final : public Component
{
    ZR_COMPONENT(Counter)
public:
    void Update() override { ++updates; }
    void Ring() { ++rings; }
    // Binds the method to the string that Invoke is given below.
    static void Describe(ComponentType<Counter>& type) { type.Method<&Counter::Ring>("Ring"); }
    int updates = 0;
    int rings = 0;
};

// Never finishes by itself: it counts once when started and once per resumption, so the total
// shows how many frames the routine ran.
Routine CountFrames(int* frames)
{
    for (;;)
    {
        ++*frames;
        co_await NextFrame{};
    }
}
} // namespace

TEST(PauseTest, ThePausedClockStandsAndDelayedCallsAndRoutinesHoldWhileUpdateRuns)
{
    ComponentRegistry::Instance().Register<Counter>();
    World world(WorldSettings{0.1f, 1, true});
    Counter& counter = world.CreateObject("Counter").AddComponent<Counter>();
    int routineFrames = 0;
    counter.StartRoutine(CountFrames(&routineFrames));
    counter.Invoke("Ring", 0.35f);
    world.Step(); // Start, first Update
    Time::SetTimeScale(0.5f);
    world.Step();
    world.SetPaused(true);
    const double pausedAt = world.Clock().time;
    const int framesAtPause = routineFrames;
    const int updatesAtPause = counter.updates;
    for (int i = 0; i < 20; ++i)
        world.Step();
    // Exact equality is meant: twenty paused steps must add nothing at all to game time.
    EXPECT_EQ(world.Clock().time, pausedAt);
    EXPECT_EQ(world.Clock().deltaTime, 0.0f);
    EXPECT_EQ(routineFrames, framesAtPause);
    EXPECT_EQ(counter.rings, 0);
    EXPECT_EQ(counter.updates, updatesAtPause + 20);
    // Two steps before the pause and twenty during it, at 0.1 s each, make 2.2 s.
    EXPECT_NEAR(world.Clock().unscaledTime, 2.2, 1e-6) << "real time goes on";

    world.SetPaused(false);
    // The scale set before the pause comes back, not the default of 1.
    EXPECT_EQ(world.Clock().timeScale, 0.5f);
    for (int i = 0; i < 10; ++i)
        world.Step();
    EXPECT_EQ(routineFrames, framesAtPause + 10);
    // Ten steps at half scale add 0.5 s of game time, more than the whole 0.35 s delay, so the
    // held call must have rung, and just once.
    EXPECT_EQ(counter.rings, 1);
}

TEST(PauseTest, PausingTwiceKeepsTheScaleFromBeforeTheFirstPause)
{
    World world;
    Time::SetTimeScale(2.0f);
    world.SetPaused(true);
    // If this second call saved the scale again, resuming would bring back the paused value
    // instead of 2.
    world.SetPaused(true);
    world.SetPaused(false);
    EXPECT_EQ(world.Clock().timeScale, 2.0f);
    EXPECT_FALSE(world.Paused());
}

TEST(PauseTest, TheBackKeyIsTakenOnceAndTheSignalsLastOneFrame)
{
    World world;
    ManualPointer pointer;
    world.SetPointerSource(&pointer);
    pointer.PressBack();
    pointer.LoseFocus();
    world.Step();
    EXPECT_TRUE(Input::FocusLost());
    EXPECT_TRUE(Input::TakeBack());
    // The first TakeBack consumed the press, so a second reader in the same frame gets nothing.
    EXPECT_FALSE(Input::TakeBack());
    EXPECT_TRUE(world.Pointer().backTaken);
    // Nothing new was pressed, so this Step must clear both signals.
    world.Step();
    EXPECT_FALSE(Input::FocusLost());
    EXPECT_FALSE(Input::TakeBack());
    EXPECT_FALSE(world.Pointer().back);
}
