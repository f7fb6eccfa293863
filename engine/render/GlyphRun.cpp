#include "engine/render/GlyphRun.h"

namespace zr
{
void GlyphRun::Reserve(size_t glyphs, size_t lines)
{
    text_.reserve(glyphs);
    block_.quads.reserve(glyphs);
    block_.lines.reserve(lines);
}

const TextBlock& GlyphRun::For(const Font& font, std::string_view text, float size, TextAlignment alignment)
{
    bool current = layouts_ > 0 && font_ == &font && size_ == size && alignment_ == alignment && text_ == text;
    if (current)
        return block_;
    font_ = &font;
    size_ = size;
    alignment_ = alignment;
    text_.assign(text);
    font.Layout(text_, size, AlignmentFraction(alignment).x, block_);
    ++layouts_;
    return block_;
}
} // namespace zr
