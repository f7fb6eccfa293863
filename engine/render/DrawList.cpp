/*
 * Files each mesh by its material's alpha; Clear empties the lists but keeps their capacity for
 * reuse.
 */
#include "engine/render/DrawList.h"

#include "engine/render/Material.h"

namespace zr
{
namespace
{
constexpr float kOpaqueAlpha = 0.999f;
}

void DrawList::Clear()
{
    for (auto& batch : opaque_)
        batch.clear();
    blended_.clear();
    quads_.clear();
}

void DrawList::AddMesh(MeshShape shape, const glm::mat4& model, const Material& material)
{
    MeshInstance instance{model, material.color, material.emissionColor};
    // Alpha 0.9995 goes in as opaque and 0.5 as blended, while zero or less is dropped.
    if (material.color.w >= kOpaqueAlpha)
        opaque_[size_t(shape)].push_back(instance);
    else if (material.color.w > 0.0f)
        blended_.push_back({shape, instance});
}
} // namespace zr
