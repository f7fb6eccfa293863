// ParticleSimulation: steps every particle system that is enabled on an active object,
// once per frame in the late step with the frame's scaled time, so effects advance the
// same way windowed and headless.
#pragma once

#include "engine/core/WorldSystem.h"

#include <vector>

namespace zr
{
class ParticleSystem;

class ParticleSimulation final : public WorldSystem
{
public:
    explicit ParticleSimulation(World&) {}

    static void Join(ParticleSystem& system);
    static void Leave(ParticleSystem& system);

    void Late(World& world) override;

private:
    std::vector<ParticleSystem*> systems_;
};
} // namespace zr
