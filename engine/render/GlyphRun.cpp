#include "engine/render/GlyphRun.h"

#include <algorithm>
#include <cstddef>

namespace zr
{
namespace
{
// The room made at load, at least, whatever the text then: a label's number, a caption.
constexpr size_t kGlyphsMade = 32;
constexpr size_t kLinesMade = 4;
} // namespace

void GlyphRun::Reserve(std::string_view text)
{
    const size_t glyphs = std::max(text.size(), kGlyphsMade);
    text_.reserve(glyphs);
    block_.quads.reserve(glyphs);
    block_.lines.reserve(kLinesMade);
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
    // The reference points into this run, so a later call with other inputs overwrites what it
    // shows.
    return block_;
}
} // namespace zr
