// Counts heap allocations through a replaced global operator new, to show that a warm
// World starting and finishing routines every frame allocates nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "tests/common/AllocationCounter.h"
#include <cstdlib>
#include <new>

using namespace zr;

namespace
{
class Owner final : public Component
{
    ZR_COMPONENT(Owner)
};

// A two-frame scale tween, the shape of the game's short effects.
Routine Pulse(Ref<Transform> target, glm::vec3 to)
{
    glm::vec3 from = target->LocalScale();
    for (float t = 0.0f; t < 1.0f;)
    {
        t += Time::DeltaTime() * 30.0f;
        target->SetLocalScale(from + (to - from) * std::min(t, 1.0f));
        co_await NextFrame{};
    }
}
} // namespace

TEST(Allocation, WarmFramesWithRoutinesStartedAndFinishedAllocateNothing)
{
    World world;
    GameObject& object = world.CreateObject("Owner");
    Owner& owner = object.AddComponent<Owner>();
    Ref<Transform> target(object.GetTransform());
    auto frame = [&] {
        for (int i = 0; i < 500; ++i)
            owner.StartRoutine(Pulse(target, glm::vec3(float(i % 3))));
        world.Step();
    };
    for (int i = 0; i < 60; ++i)
        frame(); // warm-up: pools and vectors reach their steady size
    zr::test::AllocationCounter::Start();
    for (int i = 0; i < 1000; ++i)
        frame();
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
}
