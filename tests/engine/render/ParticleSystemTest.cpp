// Particle systems on a headless World (60 frames a second): the late step simulates
// them, so Play, Stop and lifetimes behave the same with or without a window.
#include "engine/render/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Advances the world by whole frames of 1/60 s, the only thing that ages particles here. The tests
// configure an effect, start it with Play() or by activating its object, step some frames and read
// the particle count and IsPlaying(). Counts are also read straight after starting, because a
// burst appears without waiting for a Step.
void Frames(World& world, int count)
{
    for (int i = 0; i < count; ++i)
        world.Step();
}

// Sets up a single burst with no continuous emission. The fields change after the component is
// added, so callers use Play() to start a run with them.
ParticleSystem& Burst(World& world, int count, float lifetime)
{
    auto& fx = world.CreateObject("Fx").AddComponent<ParticleSystem>();
    fx.burstCount = count;
    fx.rate = 0.0f;
    fx.lifetime = lifetime;
    fx.duration = 0.1f;
    return fx;
}

TEST(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndTheEffectEnds)
{
    World world;
    ParticleSystem& fx = Burst(world, 5, 0.5f);
    fx.Play();
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 5u);
    // Frame 30 falls right on the 0.5 s lifetime, so the checks sit one frame either side of it
    // and do not hang on rounding.
    Frames(world, 29); // 0.483 s
    EXPECT_EQ(fx.ParticleCount(), 5u);
    // The 0.1 s duration is long over; live particles keep the effect playing.
    EXPECT_TRUE(fx.IsPlaying());
    Frames(world, 2); // 0.517 s
    EXPECT_EQ(fx.ParticleCount(), 0u);
    EXPECT_FALSE(fx.IsPlaying());
}

TEST(ParticleSystemTest, TheFirstPlayFindsItsParticleListAtItsLargestSize)
{
    World world;
    auto& fx = world.CreateObject("Hit").AddComponent<ParticleSystem>(); // awake: fields as loaded
    fx.burstCount = fx.maxParticles;
    size_t awake = fx.ParticleCapacity();
    EXPECT_GE(awake, size_t(fx.maxParticles));
    fx.Play();
    Frames(world, 3);
    EXPECT_EQ(fx.ParticleCount(), size_t(fx.maxParticles));
    EXPECT_EQ(fx.ParticleCapacity(), awake) << "a full burst in the middle of a level grows nothing";
}

TEST(ParticleSystemTest, PlayRestartsWithFreshParticles)
{
    World world;
    ParticleSystem& fx = Burst(world, 5, 0.5f);
    fx.Play();
    Frames(world, 24); // 0.4 s: the first burst is close to the end of its life
    fx.Play();
    EXPECT_EQ(fx.ParticleCount(), 5u) << "the old particles are cleared, not added to";
    Frames(world, 18); // 0.7 s after the first play, 0.3 s after the second
    EXPECT_EQ(fx.ParticleCount(), 5u) << "the restarted particles are young";
    EXPECT_TRUE(fx.IsPlaying());
}

TEST(ParticleSystemTest, StopEndsEmissionAndLetsLiveParticlesFinish)
{
    World world;
    auto& fx = world.CreateObject("Trail").AddComponent<ParticleSystem>();
    fx.looping = true;
    fx.burstCount = 0;
    fx.rate = 60.0f;
    fx.lifetime = 0.5f;
    fx.Play();
    Frames(world, 60);
    size_t emitted = fx.ParticleCount();
    EXPECT_NEAR(double(emitted), 30.0, 2.0) << "60 a second, each living half a second";

    fx.Stop();
    // After Stop() the effect no longer counts as playing, even though particles are still alive.
    EXPECT_FALSE(fx.IsPlaying());
    size_t previous = fx.ParticleCount();
    // 40 frames are 0.67 s, longer than the 0.5 s lifetime, so even the newest particle is gone by
    // the end.
    for (int i = 0; i < 40; ++i)
    {
        world.Step();
        EXPECT_LE(fx.ParticleCount(), previous) << "nothing new after Stop";
        previous = fx.ParticleCount();
    }
    EXPECT_EQ(fx.ParticleCount(), 0u);
}

TEST(ParticleSystemTest, PlaysOnEnableAndDeactivationClearsIt)
{
    World world;
    GameObject& object = world.CreateObject("Hit");
    // Deactivated before the component is added, so that the burst count is set before the first
    // play.
    object.SetActive(false);
    auto& fx = object.AddComponent<ParticleSystem>();
    fx.burstCount = 8;
    EXPECT_FALSE(fx.IsPlaying()) << "not played while inactive";

    object.SetActive(true); // a pooled effect being spawned
    EXPECT_TRUE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 8u);

    // Unlike Stop(), deactivation removes live particles at once.
    object.SetActive(false);
    EXPECT_FALSE(fx.IsPlaying());
    EXPECT_EQ(fx.ParticleCount(), 0u);
}

TEST(ParticleSystemTest, GravityPullsParticlesDown)
{
    World world;
    ParticleSystem& fx = Burst(world, 1, 5.0f);
    // With no starting speed, gravity alone moves the particle.
    fx.speed = 0.0f;
    fx.gravity = 10.0f;
    fx.Play();
    Frames(world, 60);
    DrawList list;
    fx.Collect(list);
    ASSERT_EQ(list.Quads().size(), 1u);
    // Corners 0 and 2 are diagonally opposite, so their midpoint is the quad's centre.
    float centreY = (list.Quads()[0].corners[0].y + list.Quads()[0].corners[2].y) * 0.5f;
    // The exact fall is 0.5 * 10 * 1² = 5. Adding up 60 steps with velocity updated first would
    // give about 5.08, which the tolerance allows.
    EXPECT_NEAR(centreY, -5.0f, 0.2f) << "half g t² after one second";
}
} // namespace
} // namespace zr
