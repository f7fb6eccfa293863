/*
 * Places a label's cached glyph block in its rectangle by the alignment and sends it to the
 * painter as textured quads, the shifted outline copies first so that the face covers them.
 */
#include "engine/ui/Text.h"

#include "engine/render/Font.h"

#include <array>

namespace zr
{
namespace
{
void PaintGlyphs(UiPainter& painter, const TextBlock& block, glm::vec2 topLeft, const glm::vec4& color,
                 const Texture* atlas)
{
    for (const GlyphQuad& glyph : block.quads)
    {
        UiQuad quad;
        quad.rect = quad.shape = {topLeft + glyph.min, topLeft + glyph.max};
        // The v coordinates change places: rect.min is the quad's bottom corner, while the glyph's
        // uvMin.y belongs to its top edge.
        quad.uvMin = {glyph.uvMin.x, glyph.uvMax.y};
        quad.uvMax = {glyph.uvMax.x, glyph.uvMin.y};
        quad.color = color;
        quad.texture = atlas;
        painter.Add(quad);
    }
}
} // namespace

void Text::Prepare() { glyphs_.Reserve(text_); }

void Text::Paint(UiPainter& painter, const UiRect& rect, float pixelsPerUnit) const
{
    if (text_.empty() || color_.w <= 0.0f)
        return;
    const Font& font = Font::Default();
    // With a fraction of (0.5, 0.5), a 200 by 100 rect at the origin and an 80 by 40 block, the
    // top-left corner lands at (60, 70).
    glm::vec2 align = AlignmentFraction(alignment);
    const TextBlock& block = glyphs_.For(font, text_, fontSize * pixelsPerUnit, alignment);
    // The block's alignment point meets the rect's: its top-left corner goes here.
    glm::vec2 topLeft = rect.min + align * rect.Size() - align * block.size + glm::vec2(0.0f, block.size.y);
    const Texture* atlas = font.Atlas().get();
    if (outlineWidth > 0.0f && outlineColor.w > 0.0f)
    {
        float w = outlineWidth * pixelsPerUnit;
        constexpr std::array<glm::vec2, 8> directions{
            glm::vec2{1, 0},     {-1, 0}, {0, 1}, {0, -1}, {0.7071f, 0.7071f}, {-0.7071f, 0.7071f}, {0.7071f, -0.7071f},
            {-0.7071f, -0.7071f}};
        // Multiplied by the text's own alpha so that a fading label takes its outline along: 0.8
        // at half alpha gives 0.4.
        glm::vec4 outline(glm::vec3(outlineColor), outlineColor.w * color_.w);
        for (glm::vec2 d : directions)
            PaintGlyphs(painter, block, topLeft + d * w, outline, atlas);
    }
    PaintGlyphs(painter, block, topLeft, color_, atlas);
}
} // namespace zr
