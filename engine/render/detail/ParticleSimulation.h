// ParticleSimulation: steps every particle system that is enabled on an active object,
// once per frame in the late step with the frame's scaled time, so effects advance the
// same way windowed and headless.
#pragma once

#include "engine/core/ListRoom.h"
#include "engine/core/WorldSystem.h"

#include <vector>

namespace zr
{
class ParticleSystem;

class ParticleSimulation final : public WorldSystem
{
public:
    explicit ParticleSimulation(World&) {}

    // A system was built that will join when it is first enabled: room for it now.
    static void Expect(ParticleSystem& system);
    static void Join(ParticleSystem& system);
    static void Leave(ParticleSystem& system);

    void Late(World& world) override;
    void SceneUnloaded(World&) override { room_.Forget(); }

private:
    std::vector<ParticleSystem*> systems_;
    ListRoom room_;
};
} // namespace zr
