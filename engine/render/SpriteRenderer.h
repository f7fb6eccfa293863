// SpriteRenderer: a flat picture in the world, a quad of `size` world units in its
// object's x-y plane (scaled by the transform), tinted by `color`, seen from both sides.
// Without a sprite it is a plain coloured quad. Alpha below 1 blends it.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace zr
{
class SpriteRenderer final : public Component, public Drawable
{
    ZR_COMPONENT(SpriteRenderer)
public:
    glm::vec2 size{1.0f};

    static void Describe(ComponentType<SpriteRenderer>& type)
    {
        type.Field("color", &SpriteRenderer::color_);
        type.Field("sprite", &SpriteRenderer::sprite_);
        type.Field("size", &SpriteRenderer::size);
    }

    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    const TexturePtr& Sprite() const { return sprite_; }
    void SetSprite(TexturePtr sprite) { sprite_ = std::move(sprite); }

    void Prepare() override;
    void OnEnable() override;
    void OnDisable() override;
    void Collect(DrawList& list) const override;

private:
    glm::vec4 color_{1.0f};
    TexturePtr sprite_;
};
} // namespace zr
