/*
 * Hands the shape, its object's world matrix and the shared material to the draw list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"

namespace zr
{
void MeshRenderer::Collect(DrawList& list) const
{
    list.AddMesh(shape, GetTransform().LocalToWorld(), *SharedMaterial());
}
} // namespace zr
