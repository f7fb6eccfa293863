/*
 * Supplies the pose the brain shows, taken from the followed transform when there is one, and
 * reports enabling and disabling to the brain system.
 */
#include "engine/camera/VirtualCamera.h"

#include "engine/camera/detail/CameraBrainSystem.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace zr
{
glm::vec3 VirtualCamera::ViewPosition() const { return follow ? follow->Position() : GetTransform().Position(); }

glm::quat VirtualCamera::ViewRotation() const { return follow ? follow->Rotation() : GetTransform().Rotation(); }

void VirtualCamera::OnEnable() { GetWorld().GetSystem<CameraBrainSystem>().CameraEnabled(*this); }

void VirtualCamera::OnDisable()
{
    // The system may be absent here, so it is looked up and tested.
    if (auto* system = GetWorld().FindSystem<CameraBrainSystem>())
        system->CameraDisabled(*this);
}
} // namespace zr
