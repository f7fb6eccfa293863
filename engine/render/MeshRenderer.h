// MeshRenderer: draws one built-in shape at its object's transform with its material.
#pragma once

#include "engine/render/MeshShape.h"
#include "engine/render/Renderer.h"

namespace zr
{
class MeshRenderer final : public Renderer
{
    ZR_COMPONENT(MeshRenderer)
public:
    MeshShape shape = MeshShape::Box;

    static void Describe(ComponentType<MeshRenderer>& type)
    {
        type.Inherit<Renderer>();
        type.Field("shape", &MeshRenderer::shape);
    }

    void Collect(DrawList& list) const override;
};
} // namespace zr
