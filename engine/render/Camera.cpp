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
    float farPlane = std::max(farClip, nearPlane * 1.001f);
    if (orthographic)
    {
        float h = std::max(orthographicSize, 1e-4f);
        return glm::ortho(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    }
    float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearPlane, farPlane);
}

Camera* Camera::Main()
{
    if (!World::HasCurrent())
        return nullptr;
    for (GameObject* object : World::Current().FindAllWithTag("MainCamera"))
        if (auto* camera = object->GetComponent<Camera>(); camera != nullptr && camera->IsEnabled())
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
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}
} // namespace zr
