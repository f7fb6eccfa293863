/*
 * Keeps a mesh renderer's material, shared until first asked for writing, and ties its enabled
 * state to the RenderList.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Assert.h"
#include "engine/render/detail/RenderList.h"

namespace zr
{
void Renderer::SetSharedMaterial(MaterialPtr material)
{
    ZR_ASSERT(material != nullptr, "a renderer needs a material");
    material_ = std::move(material);
    ownMaterial_ = false;
}

Material& Renderer::GetMaterial()
{
    // The copy replaces the shared pointer, so SharedMaterial() returns it too from then on.
    if (!ownMaterial_)
    {
        material_ = std::make_shared<Material>(*material_);
        ownMaterial_ = true;
    }
    return *material_;
}

void Renderer::Prepare() { RenderList::Expect(*this); }

void Renderer::OnEnable() { RenderList::Join(*this, *this); }
void Renderer::OnDisable() { RenderList::Leave(*this, *this); }
} // namespace zr
