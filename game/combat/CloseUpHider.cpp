/*
 * Compares the object's squared distance to the main camera with a limit each frame and switches
 * its mesh renderer to match.
 */
#include "game/combat/CloseUpHider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace game
{
void CloseUpHider::Update()
{
    if (GetWorld().Settings().headless)
        return; // nothing draws the mesh, and nothing else reads whether it is shown
    if (!mesh_)
        mesh_ = GetComponent<zr::MeshRenderer>();
    zr::MeshRenderer* mesh = mesh_.get();
    // Looked up again once the kept camera is destroyed or disabled.
    if (!camera_ || !camera_->IsEnabled())
        camera_ = zr::Camera::Main();
    if (mesh == nullptr || !camera_)
        return;
    const glm::vec3 eye = camera_->GetTransform().Position();
    const glm::vec3 toEye = GetTransform().Position() - eye;
    // Squared, so no root is needed: 1.2 gives 1.44, and exactly 1.44 still shows.
    const bool close = glm::dot(toEye, toEye) < distance * distance;
    // Equal means the mesh is in the wrong state, so it is set only on a crossing.
    if (mesh->IsEnabled() == close)
        mesh->SetEnabled(!close);
}

void CloseUpHider::Describe(zr::ComponentType<CloseUpHider>& type) { type.Field("distance", &CloseUpHider::distance); }
} // namespace game
