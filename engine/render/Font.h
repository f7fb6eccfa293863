// Font: a TrueType font baked once into an atlas texture (white, coverage in alpha) and
// a layout that turns UTF-8 text into glyph quads. Latin-1 is baked; other characters
// show as '?'. Sizes are the height of a line in the caller's units (canvas units, world
// units). The default font is DejaVu Sans; if its file is missing the font logs one
// clear error and lays out nothing, so text is simply absent rather than a crash.
#pragma once

#include "engine/core/Result.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
struct GlyphQuad
{
    glm::vec2 min, max;     // y up
    glm::vec2 uvMin, uvMax; // uv y down (atlas rows from the top)
};

struct TextLine
{
    size_t begin = 0, end = 0; // its quads
    float width = 0.0f;
};

struct TextBlock
{
    std::vector<GlyphQuad> quads; // the block's top-left corner is the origin
    std::vector<TextLine> lines;
    glm::vec2 size{0.0f};
};

class Font
{
public:
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

    static constexpr size_t kMaxFileBytes = 32 * 1024 * 1024;

    // The font, or why the file cannot be read or parsed.
    static Result<std::unique_ptr<Font>> Load(const std::string& path);
    static const Font& Default();
    ~Font();

    // `hAlign`: 0 left, 0.5 centred, 1 right, for the lines of a multi-line text.
    TextBlock Layout(std::string_view utf8, float size, float hAlign = 0.0f) const;
    // The same into `block`, whose storage is reused: laying out again allocates nothing
    // unless the text has more glyphs or lines than ever before.
    void Layout(std::string_view utf8, float size, float hAlign, TextBlock& block) const;
    const TexturePtr& Atlas() const { return atlas_; }

private:
    struct Baked;
    Font();
    static TexturePtr Bake(Baked& baked); // packs the glyphs; nullptr if they do not fit

    std::unique_ptr<Baked> baked_;
    TexturePtr atlas_;
};
} // namespace zr
