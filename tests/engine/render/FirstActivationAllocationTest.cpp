// Objects a level holds inactive until play needs them (a finish's confetti, a swapped
// gun's sprite): built at the load, their first activation in the middle of the level
// finds its lists made (the particles, the simulation's and the render list's places) and
// takes nothing from the heap. Counted through a replaced global operator new.
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

#include "tests/common/AllocationCounter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zr
{
namespace
{
constexpr int kShown = 40;  // drawn from the start
constexpr int kHidden = 40; // inactive until the middle of the level

// Built as a scene load builds: every field set before the build ends.
std::vector<GameObject*> BuildLevel(World& world)
{
    std::vector<GameObject*> hidden;
    world.BeginBuild();
    for (int i = 0; i < kShown + kHidden; ++i)
    {
        GameObject& object = world.CreateObject("Effect " + std::to_string(i));
        ParticleSystem& fx = object.AddComponent<ParticleSystem>();
        fx.playOnEnable = true;
        fx.burstCount = fx.maxParticles;
        object.AddComponent<SpriteRenderer>();
        if (i >= kShown)
        {
            object.SetActive(false);
            hidden.push_back(&object);
        }
    }
    world.EndBuild();
    return hidden;
}

TEST(FirstActivationAllocation, ObjectsBuiltInactiveWakeInPlayWithoutTheHeap)
{
    World world;
    std::vector<GameObject*> hidden = BuildLevel(world);
    for (int i = 0; i < 10; ++i)
        world.Step(); // the load's frame and the first of play
    zr::test::AllocationCounter::Start();
    for (GameObject* object : hidden)
        object->SetActive(true); // Awake, OnEnable and a full burst
    for (int i = 0; i < 10; ++i)
        world.Step();
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
    EXPECT_EQ(hidden.back()->GetComponent<ParticleSystem>()->ParticleCount(),
              size_t(hidden.back()->GetComponent<ParticleSystem>()->maxParticles));
}
} // namespace
} // namespace zr
