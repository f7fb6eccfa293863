/*
 * Keeps a list of particle systems for each world and steps them in join order. The static calls
 * reach the list through the system's own world. Entries are plain pointers, so a system must
 * leave before it is destroyed.
 */
#include "engine/render/detail/ParticleSimulation.h"

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

#include <algorithm>

namespace zr
{
void ParticleSimulation::Expect(ParticleSystem& system)
{
    ParticleSimulation& simulation = system.GetWorld().GetSystem<ParticleSimulation>();
    simulation.room_.Expect(simulation.systems_, simulation.systems_.size());
}

void ParticleSimulation::Join(ParticleSystem& system)
{
    ParticleSimulation& simulation = system.GetWorld().GetSystem<ParticleSimulation>();
    auto& list = simulation.systems_;
    if (std::find(list.begin(), list.end(), &system) != list.end())
        return;
    // Comes after the duplicate check, so a system that joins twice is counted and stepped once.
    simulation.room_.Joined();
    list.push_back(&system);
}

void ParticleSimulation::Leave(ParticleSystem& system)
{
    // Without a simulation there is no list to leave, and erasing a system that never joined
    // changes nothing.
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
