/*
 * Builds the matrices that take world points to the screen and finds the camera to use. View
 * places points relative to the camera, and Projection then applies the lens.
 */
#include "engine/render/Camera.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace zr
{
glm::mat4 Camera::Projection(float aspect) const
{
    // Guard the lens against values no projection can use (zero sizes, reversed clips).
    aspect = std::max(aspect, 1e-4f);
    float nearPlane = std::max(nearClip, 1e-4f);
    // Far always ends up beyond near: near 0.1 with far 0.05 gives 0.1001.
    float farPlane = std::max(farClip, nearPlane * 1.001f);
    if (orthographic)
    {
        float h = std::max(orthographicSize, 1e-4f);
        // Size 5 at aspect 2 shows x from -10 to 10 and y from -5 to 5.
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

Camera* Camera::Main()
{
    if (!World::HasCurrent())
        return nullptr;
    constexpr std::string_view kTag = "MainCamera";
    auto enabledCamera = [](const GameObject* object) -> Camera* {
        auto* camera = object != nullptr ? object->GetComponent<Camera>() : nullptr;
        return camera != nullptr && camera->IsEnabled() ? camera : nullptr;
    };
    // Nearly always the first tagged object holds it: found without building a list.
    if (Camera* camera = enabledCamera(World::Current().FindWithTag(kTag)))
        return camera;
    // Reached when the first tagged object has no Camera or a disabled one.
    for (GameObject* object : World::Current().FindAllWithTag(kTag))
        if (Camera* camera = enabledCamera(object))
            return camera;
    return nullptr;
}
} // namespace zr

namespace zr
{
glm::mat4 Camera::View() const
{
    const Transform& transform = GetTransform();
    glm::mat4 world = glm::translate(glm::mat4(1.0f), transform.Position()) * glm::mat4_cast(transform.Rotation());
    // The flip comes after the inverse: a point 5 units ahead has z = 5 relative to the camera and
    // -5 in view space.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}
} // namespace zr
