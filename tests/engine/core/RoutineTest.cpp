/*
 * Checks when routines start, resume, stop and fail, and when delayed calls fire, by stepping a
 * World frame by frame. A routine runs up to its first wait inside StartRoutine and then goes on
 * during later Steps, so the small coroutines here write their progress through pointers that the
 * tests read between Steps. Those targets must outlive the routine's last step.
 */
#include "engine/core/Routine.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zr;

namespace
{
// Has no behaviour of its own; it is there for routines to be started on.
class Owner final : public Component
{
    ZR_COMPONENT(Owner)
};

// Writes 1, 2, 3... into `out`, one value per step, `steps` times.
Routine Count(int* out, int steps)
{
    for (int i = 1; i <= steps; ++i)
    {
        *out = i;
        co_await NextFrame{};
    }
}

// The target stays 0 until the wait is over, then holds the frame number of the resumption.
Routine WaitThenMark(float seconds, uint64_t* frameOut)
{
    co_await WaitSeconds{seconds};
    *frameOut = Time::FrameCount();
}

// Logs its tag once per step without end, so the log shows the order in which several routines
// ran.
Routine Tag(std::vector<int>* log, int tag)
{
    for (;;)
    {
        log->push_back(tag);
        co_await NextFrame{};
    }
}

class Caller final : public Component
{
    ZR_COMPONENT(Caller)
public:
    int calls = 0;
    void Ring() { ++calls; }
    static void Describe(ComponentType<Caller>& type) { type.Method<&Caller::Ring>("Ring"); }
};

class RoutineTest : public ::testing::Test
{
protected:
    // Members initialise in declaration order, so the world must stay ahead of the object, and the
    // object ahead of its component.
    World world;
    GameObject& object = world.CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
};
} // namespace

TEST_F(RoutineTest, FirstStepRunsInsideStart)
{
    int value = 0;
    owner.StartRoutine(Count(&value, 3));
    EXPECT_EQ(value, 1);
    world.Step();
    EXPECT_EQ(value, 2);
}

struct WaitCase
{
    float seconds;
    uint64_t resumeFrame; // frame count at resumption, started at frame 0
};

TEST(RoutineWait, WaitSecondsResumesInFirstFrameWithEnoughGameTime)
{
    // At 60 steps per second, 0.15 s takes 9 steps and 0.1 s takes 6. Zero and negative waits
    // still give up the current frame and resume in frame 1.
    const WaitCase cases[] = {{0.0f, 1}, {-1.0f, 1}, {1.0f / 60.0f, 1}, {0.15f, 9}, {0.1f, 6}, {1.0f, 60}};
    for (const WaitCase& c : cases)
    {
        World local;
        GameObject& o = local.CreateObject("O");
        Owner& ow = o.AddComponent<Owner>();
        uint64_t frame = 0;
        ow.StartRoutine(WaitThenMark(c.seconds, &frame));
        EXPECT_EQ(frame, 0u);
        // A frame of 0 means not resumed yet; the cap of 100 ends the loop if the wait never
        // completes.
        for (int i = 0; i < 100 && frame == 0; ++i)
            local.Step();
        EXPECT_EQ(frame, c.resumeFrame) << "wait " << c.seconds;
    }
}

TEST_F(RoutineTest, StopKeepsLastValueAndStopsForGood)
{
    int value = 0;
    RoutineHandle handle = owner.StartRoutine(Count(&value, 10));
    world.Step();
    owner.StopRoutine(handle);
    world.Step();
    world.Step();
    // 1 from the start and 2 from the one Step before the stop; the two Steps after it change
    // nothing.
    EXPECT_EQ(value, 2);
    owner.StopRoutine(handle); // stopping again does nothing
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsEvenIfReactivatedInTheSameFrame)
{
    int value = 0;
    owner.StartRoutine(Count(&value, 10));
    object.SetActive(false);
    // Reactivating must not revive the routine: the value stays at the 1 written on start.
    object.SetActive(true);
    world.Step();
    EXPECT_EQ(value, 1);
}

TEST_F(RoutineTest, DeactivatingAParentStops)
{
    GameObject& parent = world.CreateObject("Parent");
    // The routine's own object is never switched off here, so the stop has to come down from the
    // parent.
    object.GetTransform().SetParent(&parent.GetTransform());
    int value = 0;
    owner.StartRoutine(Count(&value, 10));
    parent.SetActive(false);
    parent.SetActive(true);
    world.Step();
    EXPECT_EQ(value, 1);
}

TEST_F(RoutineTest, DisablingTheComponentDoesNotStop)
{
    int value = 0;
    owner.StartRoutine(Count(&value, 10));
    owner.SetEnabled(false);
    world.Step();
    // Unlike deactivating the object, disabling the component leaves its routines running.
    EXPECT_EQ(value, 2);
}

TEST_F(RoutineTest, DestroyingTheObjectStops)
{
    int value = 0;
    owner.StartRoutine(Count(&value, 10));
    world.Destroy(object);
    world.Step();
    EXPECT_EQ(value, 1);
}

TEST_F(RoutineTest, StartingTheSameRoutineObjectAgainRunsNothing)
{
    int value = 0;
    Routine routine = Count(&value, 10);
    owner.StartRoutine(std::move(routine));
    // A marker: if the routine restarted it would write 1 over it.
    value = 100;
    RoutineHandle second = owner.StartRoutine(std::move(routine)); // moved-from: empty
    EXPECT_EQ(value, 100);
    EXPECT_FALSE(world.Routines().IsRunning(second));
}

TEST_F(RoutineTest, RoutinesStepInStartOrderAfterUpdate)
{
    std::vector<int> log;
    owner.StartRoutine(Tag(&log, 1));
    owner.StartRoutine(Tag(&log, 2));
    // Drops the 1 and 2 logged while starting, leaving just the order within one Step.
    log.clear();
    world.Step();
    EXPECT_EQ(log, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, RoutineStartedDuringUpdateResumesNextFrameNotThisOne)
{
    struct Starter final : public Component
    {
        std::string_view TypeName() const override { return "Starter"; }
        int* value = nullptr;
        bool started = false;
        void Update() override
        {
            if (!std::exchange(started, true))
                StartRoutine(Count(value, 5));
        }
    };
    int value = 0;
    // The pointer is set after AddComponent but before the Step whose Update uses it.
    world.CreateObject("S").AddComponent<Starter>().value = &value;
    world.Step();
    // Starting inside Update already wrote 1. A 2 here would mean that the same frame also resumed
    // the new routine.
    EXPECT_EQ(value, 1);
    world.Step();
    EXPECT_EQ(value, 2);
}

TEST_F(RoutineTest, DelayedCallRunsAfterDelayAndIsDroppedForDestroyedComponent)
{
    ComponentRegistry::Instance().Register<Caller>();
    Caller& caller = world.CreateObject("C").AddComponent<Caller>();
    caller.Invoke("Ring", 0.5f);
    // 29 steps make about 0.483 s, just short of the 0.5 s delay.
    for (int i = 0; i < 29; ++i)
        world.Step();
    EXPECT_EQ(caller.calls, 0);
    world.Step(); // frame 30: 0.5 s
    EXPECT_EQ(caller.calls, 1);

    GameObject& doomed = world.CreateObject("D");
    // With no delay the call would be due at the next Step, so what keeps it from staying pending
    // is the destruction or that Step.
    doomed.AddComponent<Caller>().Invoke("Ring", 0.0f);
    world.Destroy(doomed);
    world.Step();
    EXPECT_EQ(world.Calls().PendingCount(), 0u);
}

namespace
{
Routine ThrowOnSecondStep(int* steps)
{
    ++*steps;
    co_await NextFrame{};
    ++*steps;
    throw std::runtime_error("step failed");
}

Routine ThrowAtOnce()
{
    throw std::runtime_error("first step failed");
    // Never reached, but its presence makes the function a coroutine, so the throw happens when
    // the routine is stepped and not when ThrowAtOnce is called.
    co_return;
}
} // namespace

TEST_F(RoutineTest, ThrowingRoutineEndsAndTheNextFrameRunsOn)
{
    int steps = 0;
    owner.StartRoutine(ThrowOnSecondStep(&steps));
    // The exception passes out of Step to the caller. The routine is finished by then, so the next
    // Step does not resume it and `steps` stays at 2.
    EXPECT_THROW(world.Step(), std::runtime_error);
    EXPECT_NO_THROW(world.Step());
    EXPECT_EQ(steps, 2);
    // The first step runs inside StartRoutine, so its exception reaches the code that starts the
    // routine.
    EXPECT_THROW(owner.StartRoutine(ThrowAtOnce()), std::runtime_error);
    EXPECT_NO_THROW(world.Step());
}
