/*
 * Emits, moves and draws the particles of one effect, kept in a single list in world space. Play
 * restarts the effect with a burst, Simulate ages the list and emits by rate, and Collect turns
 * what is left into camera-facing quads. Enabling joins the simulation and the render list;
 * disabling leaves both and drops the particles.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Transform.h"
#include "engine/render/detail/ParticleSimulation.h"
#include "engine/render/detail/RenderList.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zr
{
void ParticleSystem::Describe(ComponentType<ParticleSystem>& type)
{
    type.Field("playOnEnable", &ParticleSystem::playOnEnable);
    type.Field("looping", &ParticleSystem::looping);
    type.Field("duration", &ParticleSystem::duration);
    type.Field("rate", &ParticleSystem::rate);
    type.Field("burstCount", &ParticleSystem::burstCount);
    type.Field("lifetime", &ParticleSystem::lifetime);
    type.Field("speed", &ParticleSystem::speed);
    type.Field("spread", &ParticleSystem::spread);
    type.Field("startSize", &ParticleSystem::startSize);
    type.Field("endSize", &ParticleSystem::endSize);
    type.Field("startColor", &ParticleSystem::startColor);
    type.Field("endColor", &ParticleSystem::endColor);
    type.Field("gravity", &ParticleSystem::gravity);
    type.Field("maxParticles", &ParticleSystem::maxParticles);
}

void ParticleSystem::Prepare()
{
    // Emit stops at maxParticles, so its push_back does not reallocate unless the limit is raised
    // later.
    particles_.reserve(size_t(std::max(maxParticles, 0)));
    ParticleSimulation::Expect(*this);
    RenderList::Expect(*this);
}

void ParticleSystem::OnEnable()
{
    ParticleSimulation::Join(*this);
    RenderList::Join(*this, *this);
    if (playOnEnable)
        Play();
}

void ParticleSystem::OnDisable()
{
    ParticleSimulation::Leave(*this);
    RenderList::Leave(*this, *this);
    particles_.clear();
    playing_ = emitting_ = false;
}

void ParticleSystem::Play()
{
    particles_.clear();
    playing_ = emitting_ = true;
    elapsed_ = 0.0f;
    emitDebt_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop() { playing_ = emitting_ = false; }

void ParticleSystem::Simulate(float dt)
{
    for (Particle& p : particles_)
    {
        p.age += dt;
        // Velocity changes before position: from rest with gravity 10 and dt 0.1, the first step
        // already falls 0.1.
        p.velocity.y -= gravity * dt;
        p.position += p.velocity * dt;
    }
    // Done before emitting, so expired particles free their places under maxParticles for this
    // step's new ones.
    std::erase_if(particles_, [&](const Particle& p) { return p.age >= lifetime; });
    if (emitting_)
    {
        // A one-shot effect emits only for what remains of its duration: with 0.05 s left and dt
        // 0.1, half a step's worth.
        float emitTime = looping ? dt : std::clamp(duration - elapsed_, 0.0f, dt);
        elapsed_ += dt;
        emitDebt_ += std::max(rate, 0.0f) * emitTime;
        // The fraction carries over: at rate 30 and 60 steps a second each step adds 0.5, so one
        // particle comes every second step. Particles refused by a full list are not owed again.
        int count = int(emitDebt_);
        emitDebt_ -= float(count);
        Emit(count);
        if (!looping && elapsed_ >= duration)
            emitting_ = false;
    }
    if (!emitting_ && particles_.empty())
        playing_ = false;
}

void ParticleSystem::Emit(int count)
{
    if (!IsAlive() || lifetime <= 0.0f)
        return;
    glm::vec3 origin = GetTransform().Position();
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i)
        particles_.push_back({origin, RandomDirection() * speed, 0.0f});
}

float ParticleSystem::NextUnit()
{
    // xorshift64*: small, fast, and private to this effect.
    random_ ^= random_ >> 12;
    random_ ^= random_ << 25;
    random_ ^= random_ >> 27;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return float((random_ * 2685821657736338717ull) >> 40) / float(1ull << 24);
}

glm::vec3 ParticleSystem::RandomDirection()
{
    const Transform& transform = GetTransform();
    float cosLimit = std::cos(glm::radians(std::clamp(spread, 0.0f, kEveryDirection)));
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap around
    // local +y: with spread 90, a draw of 0.5 gives cosine 0.5, 60 degrees off the axis.
    float cosTheta = 1.0f - NextUnit() * (1.0f - cosLimit);
    float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    float phi = 2.0f * std::numbers::pi_v<float> * NextUnit();
    glm::quat rotation = transform.Rotation();
    glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    return rotation * local;
}

void ParticleSystem::Collect(DrawList& list) const
{
    const Texture* dot = Texture::SoftDot().get();
    for (const Particle& p : particles_)
    {
        // At age 0.5 of lifetime 2, t is 0.25: a size going from 1 to 0 is then 0.75, and half is
        // 0.375.
        float t = std::clamp(p.age / lifetime, 0.0f, 1.0f);
        float half = 0.5f * (startSize + (endSize - startSize) * t);
        glm::vec4 color = startColor + (endColor - startColor) * t;
        if (half <= 0.0f || color.w <= 0.0f)
            continue;
        glm::vec3 r = list.view.right * half, u = list.view.up * half;
        WorldQuad quad;
        quad.corners = {p.position - r - u, p.position + r - u, p.position + r + u, p.position - r + u};
        quad.color = color;
        quad.texture = dot;
        list.AddQuad(quad);
    }
}
} // namespace zr
