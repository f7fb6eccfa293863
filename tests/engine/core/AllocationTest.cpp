// Counts heap allocations through a replaced global operator new, to show that a warm
// World starting and finishing routines every frame allocates nothing, and that
// destroying objects builds no text for them. The counter itself counts every form of
// new, and each block goes back through the delete that matches it (a sanitizer build
// stops on a mismatch).
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include "tests/common/AllocationCounter.h"
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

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

namespace
{
// Keeps each block observable, so that no new and delete pair is folded away.
void* volatile sink = nullptr;

int* Kept(int* block)
{
    sink = block;
    return block;
}

struct NewForm
{
    const char* name;
    void (*allocateAndFree)();
};

const NewForm kNewForms[] = {
    {"new", [] { delete Kept(new int(1)); }},
    {"new[]", [] { delete[] Kept(new int[3]); }},
    {"nothrow new", [] { delete Kept(new (std::nothrow) int(1)); }},
    {"nothrow new[]", [] { delete[] Kept(new (std::nothrow) int[3]); }},
};
} // namespace

TEST(Allocation, TheCounterCountsEveryFormOfNewAndEachBlockGoesBackToItsDelete)
{
    for (const NewForm& form : kNewForms)
    {
        SCOPED_TRACE(form.name);
        zr::test::AllocationCounter::Start();
        form.allocateAndFree();
        EXPECT_EQ(zr::test::AllocationCounter::Stop(), 1u);
    }
}

namespace
{
// A chain of objects with names too long for a string's own buffer, the deepest last.
std::vector<GameObject*> LongNamedChain(World& world, int length)
{
    std::vector<GameObject*> chain;
    Transform* parent = nullptr;
    for (int i = 0; i < length; ++i)
    {
        chain.push_back(&world.CreateObject("A long object name " + std::to_string(i), parent));
        parent = &chain.back()->GetTransform();
    }
    return chain;
}
} // namespace

// An unload destroys thousands of objects nobody refers to: none of them builds its path,
// while one a Ref still holds keeps it for the Ref's error.
TEST(Allocation, DestroyingObjectsNobodyRefersToBuildsNoPaths)
{
    constexpr int kLength = 200;
    World world;
    std::vector<GameObject*> chain = LongNamedChain(world, kLength);
    Ref<GameObject> held(chain[2]);
    world.Step(); // the objects start, as a level's have when it is left
    zr::test::AllocationCounter::Start();
    world.Destroy(*chain.front());
    size_t made = zr::test::AllocationCounter::Stop();
    EXPECT_LT(made, size_t(kLength / 4)) << "a path per destroyed object";
    try
    {
        (void)held->Name();
        FAIL() << "expected RefError";
    }
    catch (const RefError& error)
    {
        EXPECT_NE(std::string(error.what()).find("A long object name 0/A long object name 1/A long object name 2"),
                  std::string::npos)
            << error.what();
    }
}
