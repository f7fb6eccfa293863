// Renderer: the base of the mesh renderers, holding their material. Several renderers
// may share one material (SharedMaterial); GetMaterial() first gives this renderer its
// own copy, so changes through it never show on the others. SetSharedMaterial swaps the
// material (a death material, say) and drops any own copy. A renderer never holds null.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"

namespace zr
{
class Renderer : public Component, public Drawable
{
    ZR_COMPONENT(Renderer)
public:
    const MaterialPtr& SharedMaterial() const { return material_; }
    void SetSharedMaterial(MaterialPtr material);
    // This renderer's own material instance, copied from the shared one on first use.
    Material& GetMaterial();
    bool HasOwnMaterial() const { return ownMaterial_; }

    template <class T>
    static void Describe(ComponentType<T>& type)
    {
        type.Field("material", &Renderer::material_);
    }

    void Prepare() override;
    void OnEnable() override;
    void OnDisable() override;
    // Abstract: each renderer says what it draws.
    void Collect(DrawList& list) const override = 0;

private:
    MaterialPtr material_ = std::make_shared<Material>();
    bool ownMaterial_ = false;
};
} // namespace zr
