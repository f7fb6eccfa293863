// Counts heap allocations through a replaced global operator new, to show that once warm
// a World full of flying bullets allocates nothing per frame: neither the flight itself
// nor the whole life of a bullet (spawn, launch, flight, range end, shrink, pool).
#include "CombatTestScene.h"

#include <gtest/gtest.h>

#include "tests/common/AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace game
{
using namespace combat_test;

namespace
{
constexpr int kBullets = 1000;

// Bullets side by side on a grid across the level, flying along +z. Spread pellets
// (`spread`) cross paths, so the physics pair lists grow while they fan out.
void FireGrid(CombatTestScene& scene, int count, float liveDistance, bool spread)
{
    for (int i = 0; i < count; ++i)
    {
        Bullet& bullet = scene.Spawn({float(i % 40) * 0.5f, float(i / 40) * 0.5f, 0.0f});
        SetField(bullet, "_liveDistance", liveDistance);
        bullet.InitBullet(1.0f, spread ? i % 5 : 0);
    }
}

long AllocationsOver(CombatTestScene& scene, int frames)
{
    zr::test::AllocationCounter::Start();
    scene.Steps(frames);
    return long(zr::test::AllocationCounter::Stop());
}
} // namespace

TEST(BulletAllocation, AThousandBulletsInFlightAllocateNothingPerFrame)
{
    CombatTestScene scene;
    FireGrid(scene, kBullets, 1000.0f, false);
    scene.Steps(3); // warm: physics lists reach their size
    EXPECT_EQ(AllocationsOver(scene, 30), 0);
}

TEST(BulletAllocation, VolleysThatLiveAndDieInTheLoopAllocateNothingOnceWarm)
{
    CombatTestScene scene;
    // Every frame a volley of 20 leaves; each flies 1 unit (2 frames), shrinks and is
    // pooled 0.15 s later, so about 240 bullets are out at any time.
    auto volleys = [&](int frames) {
        for (int frame = 0; frame < frames; ++frame)
        {
            FireGrid(scene, 20, 1.0f, true);
            scene.World().Step();
        }
    };
    volleys(60); // warm: instances, routine frames, pool timers
    zr::test::AllocationCounter::Start();
    volleys(60);
    EXPECT_EQ(zr::test::AllocationCounter::Stop(), 0u);
}
} // namespace game
