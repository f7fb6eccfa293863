// Counts heap allocations through a replaced global operator new, to show that a warm
// World starting and finishing routines every frame allocates nothing.
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

// The replacement pairs malloc with free on purpose; GCC cannot see that.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace
{
bool counting = false;
long allocations = 0;
} // namespace

void* operator new(std::size_t size)
{
    if (counting)
        ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size))
        return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }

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
    counting = true;
    for (int i = 0; i < 1000; ++i)
        frame();
    counting = false;
    EXPECT_EQ(allocations, 0);
}
