/*
 * Turns a sprite into one world-space quad per frame while it is enabled, and adds none when its
 * alpha is zero or less.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/detail/RenderList.h"

namespace zr
{
void SpriteRenderer::Prepare() { RenderList::Expect(*this); }

void SpriteRenderer::OnEnable() { RenderList::Join(*this, *this); }
void SpriteRenderer::OnDisable() { RenderList::Leave(*this, *this); }

void SpriteRenderer::Collect(DrawList& list) const
{
    if (color_.w <= 0.0f)
        return;
    const Transform& transform = GetTransform();
    glm::vec2 h = size * 0.5f;
    WorldQuad quad;
    // Corners run round from bottom-left: size (2, 1) gives (-1, -0.5), (1, -0.5), (1, 0.5), (-1,
    // 0.5) before the transform.
    quad.corners = {transform.TransformPoint({-h.x, -h.y, 0}), transform.TransformPoint({h.x, -h.y, 0}),
                    transform.TransformPoint({h.x, h.y, 0}), transform.TransformPoint({-h.x, h.y, 0})};
    quad.color = color_;
    quad.texture = sprite_.get();
    list.AddQuad(quad);
}
} // namespace zr
