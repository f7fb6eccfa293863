/*
 * Keeps virtual cameras in enable order and, in each late step, picks one winner and hands it, or
 * null, to the active brains. Destroyed entries are skipped on reading and swept out when a scene
 * unloads or when a camera is enabled or disabled.
 */
#include "engine/camera/detail/CameraBrainSystem.h"

#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/World.h"

namespace zr
{
void CameraBrainSystem::CameraEnabled(VirtualCamera& camera)
{
    // Dropping an existing entry first means a camera is listed once and moves to the end, where
    // it wins ties.
    CameraDisabled(camera);
    cameras_.emplace_back(&camera);
}

void CameraBrainSystem::CameraDisabled(VirtualCamera& camera)
{
    std::erase_if(cameras_, [&](const Ref<VirtualCamera>& c) { return c == &camera || !c.alive(); });
}

void CameraBrainSystem::AddBrain(CameraBrain& brain) { brains_.emplace_back(&brain); }

VirtualCamera* CameraBrainSystem::LiveCamera() const
{
    VirtualCamera* best = nullptr;
    for (const Ref<VirtualCamera>& ref : cameras_)
    {
        VirtualCamera* camera = ref.get();
        // ">=": later entries were enabled more recently and win ties.
        if (camera != nullptr && camera->IsActiveAndEnabled() &&
            (best == nullptr || camera->priority >= best->priority))
            best = camera;
    }
    return best;
}

void CameraBrainSystem::Late(World& world)
{
    VirtualCamera* live = LiveCamera();
    // Indexing keeps the walk valid if driving a brain adds another and the vector reallocates.
    for (size_t i = 0; i < brains_.size(); ++i)
        if (CameraBrain* brain = brains_[i].get(); brain != nullptr && brain->IsActiveAndEnabled())
            brain->Drive(live, world.Clock().deltaTime);
}

void CameraBrainSystem::SceneUnloaded(World&)
{
    std::erase_if(cameras_, [](const Ref<VirtualCamera>& c) { return !c.alive(); });
    std::erase_if(brains_, [](const Ref<CameraBrain>& b) { return !b.alive(); });
}
} // namespace zr
