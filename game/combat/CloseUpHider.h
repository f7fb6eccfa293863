// CloseUpHider: hides its object's mesh while it is closer to the main camera than
// `distance`, so a small pickup pulled into the rig (a coin) never fills the screen as it
// passes the eye. Only the drawing changes; colliders and the pickup's own motion are
// untouched. A headless World draws nothing: there the mesh is left as it is.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"

namespace zr
{
class Camera;
class MeshRenderer;
} // namespace zr

namespace game
{
class CloseUpHider final : public zr::Component
{
    ZR_COMPONENT(CloseUpHider)
public:
    void Update() override;

    static void Describe(zr::ComponentType<CloseUpHider>& type);

private:
    float distance = 1.2f;           // world units from the camera
    zr::Ref<zr::Camera> camera_;     // found once: the search by tag allocates
    zr::Ref<zr::MeshRenderer> mesh_; // found once: the search walks every component
};
} // namespace game
