// GlyphRun: the laid-out glyph quads of one text, kept from frame to frame. It is laid
// out again only when what the quads depend on changes: the string, the font, the size
// (in the caller's units: pixels for UI text, world units for 3D labels) or the
// alignment. Where the run is placed (a rect, a position) is the caller's business, so
// moving a text never lays it out again. A steady text therefore allocates nothing, and
// a changed one reuses the storage of its last layout.
#pragma once

#include "engine/render/Font.h"
#include "engine/render/TextAlignment.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace zr
{
class GlyphRun
{
public:
    // The quads of `text` at `size`, laid out again only if an input changed.
    const TextBlock& For(const Font& font, std::string_view text, float size, TextAlignment alignment);
    // Room for `text`, and for a short text at least (a label's number, a caption): made at
    // load, so that the first layout or a longer text in play takes nothing from the heap.
    void Reserve(std::string_view text);
    // How many times the run was laid out (each change of an input counts once).
    uint64_t Layouts() const { return layouts_; }

private:
    TextBlock block_;
    std::string text_;
    const Font* font_ = nullptr;
    float size_ = 0.0f;
    TextAlignment alignment_ = TextAlignment::Center;
    uint64_t layouts_ = 0;
};
} // namespace zr
