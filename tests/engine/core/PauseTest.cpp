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
    // Ties the string "Ring" to the method, which is how the test's Invoke names it.
    static void Describe(ComponentType<Counter>& type) { type.Method<&Counter::Ring>("Ring"); }
    int updates = 0;
    int rings = 0;
};

// Counts once before each wait and never ends by itself. It writes through the caller's pointer,
// so that int must stay alive for as long as the routine can be resumed.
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
    // Each Step without an argument adds 0.1 s of real time, as the 2.2 s after 22 steps shows.
    World world(WorldSettings{0.1f, 1, true});
    Counter& counter = world.CreateObject("Counter").AddComponent<Counter>();
    int routineFrames = 0;
    counter.StartRoutine(CountFrames(&routineFrames));
    // Game time reaches 0.1 + 0.05 = 0.15 before the pause, so the call is still due. The 20
    // paused steps would carry a running clock far past 0.35; the ten at half speed afterwards add
    // 0.5 and do reach it.
    counter.Invoke("Ring", 0.35f);
    world.Step(); // Start, first Update
    // A scale other than 1 tells a restored scale from one merely reset to the default.
    Time::SetTimeScale(0.5f);
    world.Step();
    world.SetPaused(true);
    const double pausedAt = world.Clock().time;
    const int framesAtPause = routineFrames;
    const int updatesAtPause = counter.updates;
    for (int i = 0; i < 20; ++i)
        world.Step();
    // Compared exactly, since a standing clock must not gain even a rounding error.
    EXPECT_EQ(world.Clock().time, pausedAt);
    EXPECT_EQ(world.Clock().deltaTime, 0.0f);
    EXPECT_EQ(routineFrames, framesAtPause);
    EXPECT_EQ(counter.rings, 0);
    EXPECT_EQ(counter.updates, updatesAtPause + 20);
    EXPECT_NEAR(world.Clock().unscaledTime, 2.2, 1e-6) << "real time goes on";

    world.SetPaused(false);
    EXPECT_EQ(world.Clock().timeScale, 0.5f);
    for (int i = 0; i < 10; ++i)
        world.Step();
    EXPECT_EQ(routineFrames, framesAtPause + 10);
    EXPECT_EQ(counter.rings, 1);
}

TEST(PauseTest, PausingTwiceKeepsTheScaleFromBeforeTheFirstPause)
{
    World world;
    Time::SetTimeScale(2.0f);
    world.SetPaused(true);
    // The scale is already 0 here; saving it again would lose the 2.0. A single SetPaused(false)
    // then suffices, so pauses are not counted.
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
    // The first call claims the press, so a second asker in the same frame gets false, and the
    // pointer state records that it was taken.
    EXPECT_TRUE(Input::TakeBack());
    EXPECT_FALSE(Input::TakeBack());
    EXPECT_TRUE(world.Pointer().backTaken);
    // No new press or focus loss came in, so this step clears both signals.
    world.Step();
    EXPECT_FALSE(Input::FocusLost());
    EXPECT_FALSE(Input::TakeBack());
    EXPECT_FALSE(world.Pointer().back);
}

TEST(PauseTest, CoverAndPauseHoldTheClockIndependentlyAndTheScaleComesBackAfterBoth)
{
    struct Case
    {
        const char* name;
        bool uncoverFirst;
    };
    for (const Case& c : {Case{"uncovered first", true}, Case{"resumed first", false}})
    {
        SCOPED_TRACE(c.name);
        World world;
        Time::SetTimeScale(0.5f);
        world.Cover(nullptr);
        world.SetPaused(true);
        EXPECT_TRUE(world.Paused());
        // Releases one of the two holds, and the matching line below releases the other, so both
        // orders are covered.
        c.uncoverFirst ? world.Uncover() : world.SetPaused(false);
        EXPECT_TRUE(world.Paused()) << "one hold is left";
        EXPECT_EQ(world.Clock().timeScale, 0.0f);
        c.uncoverFirst ? world.SetPaused(false) : world.Uncover();
        EXPECT_FALSE(world.Paused());
        EXPECT_EQ(world.Clock().timeScale, 0.5f);
    }
}

TEST(PauseTest, CoveredTheBackKeyAndTheFocusLossGoToTheCoverAlone)
{
    World world;
    ManualPointer pointer;
    world.SetPointerSource(&pointer);
    int backs = 0;
    world.Cover([&] { ++backs; });
    pointer.PressBack();
    pointer.LoseFocus();
    world.Step();
    EXPECT_EQ(backs, 1);
    EXPECT_FALSE(Input::TakeBack()) << "the game does not hear it";
    EXPECT_FALSE(Input::FocusLost());
    EXPECT_TRUE(world.Pointer().backTaken) << "and the app does not quit";
    // Replaces the first callback while the cover is still up. One Uncover from inside Step then
    // ends it, so covers do not stack.
    world.Cover([&] { world.Uncover(); });
    pointer.PressBack();
    world.Step();
    EXPECT_FALSE(world.Covered()) << "the cover may end itself on the back key";
    EXPECT_FALSE(world.Paused());
}
