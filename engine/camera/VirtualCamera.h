// VirtualCamera: a view the main camera can take: a pose (its own transform, or the
// world pose of `follow` when that is set) and a lens. The camera brain follows the
// enabled virtual camera on an active object with the highest `priority`; among equals,
// the one enabled (or activated) most recently. Fields may change at any time; the brain
// reads them every frame.
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>

namespace zr
{
class VirtualCamera final : public Component
{
    ZR_COMPONENT(VirtualCamera)
public:
    int32_t priority = 10;
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    Ref<Transform> follow;         // optional: the view sits exactly on this transform

    static void Describe(ComponentType<VirtualCamera>& type)
    {
        type.Field("priority", &VirtualCamera::priority);
        type.Field("fieldOfView", &VirtualCamera::fieldOfView);
        type.Field("orthographic", &VirtualCamera::orthographic);
        type.Field("orthographicSize", &VirtualCamera::orthographicSize);
        type.Field("follow", &VirtualCamera::follow).Optional();
    }

    glm::vec3 ViewPosition() const;
    glm::quat ViewRotation() const;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace zr
