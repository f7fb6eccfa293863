// JumpSettings: a designer's note of a jump, with two marker meshes (its own and the
// landing point's) that help placing it in the editor. When the scene starts both
// markers are switched off; nothing else about the objects changes, and no part of the
// game reads the noted values.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"

namespace game
{
class JumpSettings final : public zr::Component
{
    ZR_COMPONENT(JumpSettings)
public:
    float JumpTime = 1.0f;             // noted by the designer; not read
    float JumpHeight = 2.0f;           // noted by the designer; not read
    zr::Ref<zr::Transform> JumpTarget; // landing marker; carries a MeshRenderer

    void Start() override;

    static void Describe(zr::ComponentType<JumpSettings>& type);

private:
    zr::Ref<zr::MeshRenderer> _renderer; // this object's own marker
};
} // namespace game
