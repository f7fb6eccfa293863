// ParticleSystem: short effects (muzzle flashes, hits, explosions, trails). Particles
// are simulated in world space in the frame's late step, headless too, and drawn as
// soft camera-facing quads whose size and colour blend from start to end over life.
//
// Play() restarts: it clears live particles, fires `burstCount` at once and emits
// `rate` per second for `duration` seconds (forever when `looping`). Stop() ends the
// emission; live particles finish their lives. IsPlaying() is true from Play until Stop,
// or until a non-looping effect has emitted for its duration and its last particle died.
// With `playOnEnable` an effect plays each time its object becomes active (a pooled hit
// effect plays on every spawn). Deactivating the object clears its particles.
// The particle list holds `maxParticles` from the object's build on (from its adding for
// one added later), and the simulation's list has room for it, so an effect's first
// activation or play in the middle of a level allocates nothing.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawList.h"

#include <cstdint>
#include <vector>

namespace zr
{
class ParticleSystem final : public Component, public Drawable
{
    ZR_COMPONENT(ParticleSystem)
public:
    static constexpr float kEveryDirection = 180.0f; // degrees of spread: a full sphere

    bool playOnEnable = true;
    bool looping = false;
    float duration = 1.0f;          // seconds of emission per play
    float rate = 0.0f;              // particles per second while emitting
    int32_t burstCount = 12;        // particles fired at once by Play
    float lifetime = 0.6f;          // seconds
    float speed = 3.0f;             // start speed, world units per second
    float spread = kEveryDirection; // degrees off the object's up axis, up to kEveryDirection
    float startSize = 0.3f;
    float endSize = 0.0f;
    glm::vec4 startColor{1.0f, 0.85f, 0.4f, 1.0f};
    glm::vec4 endColor{1.0f, 0.4f, 0.1f, 0.0f};
    float gravity = 0.0f; // world units per second², pulling along -y
    int32_t maxParticles = 500;

    static void Describe(ComponentType<ParticleSystem>& type);

    void Play();
    void Stop();
    bool IsPlaying() const { return playing_; }
    size_t ParticleCount() const { return particles_.size(); }

    // One simulation step of `dt` seconds (the late step calls it).
    void Simulate(float dt);

    size_t ParticleCapacity() const { return particles_.capacity(); }

    void Prepare() override;
    void OnEnable() override;
    void OnDisable() override;
    void Collect(DrawList& list) const override;

private:
    struct Particle
    {
        glm::vec3 position;
        glm::vec3 velocity;
        float age;
    };

    void Emit(int count);
    glm::vec3 RandomDirection();
    float NextUnit(); // [0, 1)

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool emitting_ = false;
    float elapsed_ = 0.0f;
    float emitDebt_ = 0.0f;                   // fraction of a particle owed by the rate
    uint64_t random_ = 0x9E3779B97F4A7C15ull; // own generator: effects never shift the game's random numbers
};
} // namespace zr
