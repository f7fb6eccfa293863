#include "engine/render/detail/ParticleSimulation.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace zr
{
void ParticleSimulation::Join(ParticleSystem& system)
{
    auto& list = system.GetWorld().GetSystem<ParticleSimulation>().systems_;
    if (std::find(list.begin(), list.end(), &system) == list.end())
        list.push_back(&system);
}

void ParticleSimulation::Leave(ParticleSystem& system)
{
    if (auto* simulation = system.GetWorld().FindSystem<ParticleSimulation>())
        std::erase(simulation->systems_, &system);
}

void ParticleSimulation::Late(World& world)
{
    // Index loop: a system never joins or leaves while simulating, but stay safe anyway.
    for (size_t i = 0; i < systems_.size(); ++i)
        systems_[i]->Simulate(world.Clock().deltaTime);
}
} // namespace zr
