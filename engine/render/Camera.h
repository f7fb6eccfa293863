// Camera: the lens of the view drawn to the screen. The main camera is the object tagged
// "MainCamera"; its transform places the view (looking along its Forward(), +z). A
// camera brain may drive both the transform and the lens each frame from virtual cameras.
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

namespace zr
{
class Camera final : public Component
{
    ZR_COMPONENT(Camera)
public:
    float fieldOfView = 60.0f; // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5.0f; // half the view's height in world units
    float nearClip = 0.1f;
    float farClip = 300.0f;
    glm::vec4 clearColor{0.62f, 0.78f, 0.93f, 1.0f};

    static void Describe(ComponentType<Camera>& type)
    {
        type.Field("fieldOfView", &Camera::fieldOfView);
        type.Field("orthographic", &Camera::orthographic);
        type.Field("orthographicSize", &Camera::orthographicSize);
        type.Field("nearClip", &Camera::nearClip);
        type.Field("farClip", &Camera::farClip);
        type.Field("clearColor", &Camera::clearColor);
    }

    // Projection for a viewport of the given aspect (width / height).
    glm::mat4 Projection(float aspect) const;
    // World to view space for the camera's transform (scale ignored). The world is
    // left-handed (+x right, +y up, +z ahead), view space looks down -z: z is flipped.
    glm::mat4 View() const;
    // The camera tagged "MainCamera" in the current World, or nullptr.
    static Camera* Main();
};
} // namespace zr
