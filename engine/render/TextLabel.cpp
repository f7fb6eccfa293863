/*
 * Turns a text into one textured quad per glyph, laid out through the cached run and placed along
 * either the camera's or the object's axes. Empty or fully transparent text adds nothing.
 */
#include "engine/render/TextLabel.h"

#include "engine/core/Transform.h"
#include "engine/render/detail/RenderList.h"

namespace zr
{
void TextLabel::Prepare()
{
    RenderList::Expect(*this);
    glyphs_.Reserve(text_);
}

void TextLabel::OnEnable() { RenderList::Join(*this, *this); }
void TextLabel::OnDisable() { RenderList::Leave(*this, *this); }

void TextLabel::Collect(DrawList& list) const
{
    if (text_.empty() || color_.w <= 0.0f)
        return;
    const Font& font = Font::Default();
    const TextBlock& block = glyphs_.For(font, text_, fontSize, alignment);
    const Transform& transform = GetTransform();
    glm::vec3 scale = transform.LossyScale();
    glm::vec3 right = (faceCamera ? list.view.right : transform.Right()) * scale.x;
    glm::vec3 up = (faceCamera ? list.view.up : transform.Up()) * scale.y;
    glm::vec3 origin = transform.Position();
    // The alignment point of the block sits on the object's position.
    glm::vec2 anchor = AlignmentFraction(alignment) * block.size - glm::vec2(0.0f, block.size.y);
    const Texture* atlas = font.Atlas().get();
    for (const GlyphQuad& glyph : block.quads)
    {
        // Block y is 0 at the top and falls to -size.y. A centred 4 by 1 block has anchor (2,
        // -0.5), so its glyphs span -2 to 2 and -0.5 to 0.5.
        glm::vec2 lo = glyph.min - anchor, hi = glyph.max - anchor;
        WorldQuad quad;
        quad.corners = {origin + right * lo.x + up * lo.y, origin + right * hi.x + up * lo.y,
                        origin + right * hi.x + up * hi.y, origin + right * lo.x + up * hi.y};
        // The v range is swapped because corners start at the bottom while texture rows start at
        // the top.
        quad.uvMin = {glyph.uvMin.x, glyph.uvMax.y};
        quad.uvMax = {glyph.uvMax.x, glyph.uvMin.y};
        quad.color = color_;
        quad.texture = atlas;
        list.AddQuad(quad);
    }
}
} // namespace zr
