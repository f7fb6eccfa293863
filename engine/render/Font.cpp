/*
 * Bakes a font's glyphs once into a single texture and lays out text as quads that point into it.
 * Load reads the file, takes the line metrics and has Bake pack the glyphs. Layout then decodes
 * UTF-8, looks up each glyph and works in baked pixels, scaling to the requested size as it stores
 * the results.
 */
#include "engine/render/Font.h"

#include "engine/core/InputFile.h"
#include "engine/core/Log.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <algorithm>

namespace zr
{
namespace
{
constexpr int kAtlasSize = 1024;
constexpr float kBakePixels = 64.0f;
constexpr uint32_t kRanges[2][2] = {{32, 95}, {160, 96}}; // first code point, count

// Decodes one UTF-8 code point; malformed bytes come out as '?', one byte at a time.
uint32_t NextCodePoint(std::string_view text, size_t& at)
{
    auto byte = [&](size_t i) { return uint32_t(uint8_t(text[i])); };
    uint32_t first = byte(at++);
    int extra = first < 0x80 ? 0 : (first >> 5) == 0x6 ? 1 : (first >> 4) == 0xE ? 2 : (first >> 3) == 0x1E ? 3 : -1;
    // A stray continuation byte or a sequence cut off by the end of the text uses up just its
    // first byte.
    if (extra < 0 || at + size_t(extra) > text.size())
        return extra == 0 ? first : '?';
    // Keeps the lead byte's payload bits. For C3 A9, C3 gives 3, and (3 << 6) | 0x29 = 233.
    uint32_t code = extra == 0 ? first : first & (0x3Fu >> extra);
    for (int i = 0; i < extra; ++i)
    {
        // The offending byte is not consumed, so it is decoded next: C3 followed by 'A' gives '?'
        // and then 'A'.
        if ((byte(at) & 0xC0) != 0x80)
            return '?';
        code = (code << 6) | (byte(at++) & 0x3F);
    }
    return code;
}
} // namespace

struct Font::Baked
{
    std::vector<unsigned char> file;
    std::vector<stbtt_packedchar> chars; // both ranges, in order
    float ascent = 0.0f;                 // in baked pixels
    float lineHeight = 0.0f;

    // Maps a code point to its slot in chars. 233 lies in the second range, so its slot is 95 +
    // (233 - 160) = 168. Anything outside both ranges gets the slot of '?', which is 31.
    int IndexOf(uint32_t code) const
    {
        int base = 0;
        for (const auto& range : kRanges)
        {
            if (code >= range[0] && code < range[0] + range[1])
                return base + int(code - range[0]);
            base += int(range[1]);
        }
        return int('?' - kRanges[0][0]);
    }
};

Font::Font() : baked_(std::make_unique<Baked>()) {}
Font::~Font() = default;

Result<std::unique_ptr<Font>> Font::Load(const std::string& path)
{
    using Loaded = Result<std::unique_ptr<Font>>;
    Result<std::string> file = InputFile::Read(path, kMaxFileBytes);
    if (!file)
        return Loaded::Failure("cannot read font \"" + path + "\": it " + file.Error());
    std::unique_ptr<Font> font(new Font());
    Baked& baked = *font->baked_;
    baked.file.assign(file.Value().begin(), file.Value().end());
    stbtt_fontinfo info;
    if (baked.file.empty() ||
        !stbtt_InitFont(&info, baked.file.data(), stbtt_GetFontOffsetForIndex(baked.file.data(), 0)))
        return Loaded::Failure("cannot read font \"" + path + "\": not a font");
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    float scale = stbtt_ScaleForPixelHeight(&info, kBakePixels);
    baked.ascent = float(ascent) * scale;
    // Descent is negative in font units, so subtracting it adds the part below the baseline.
    baked.lineHeight = float(ascent - descent + gap) * scale;
    font->atlas_ = Bake(baked);
    if (font->atlas_ == nullptr)
        return Loaded::Failure("font \"" + path + "\" does not fit its atlas");
    return font;
}

TexturePtr Font::Bake(Baked& baked)
{
    std::vector<unsigned char> coverage(size_t(kAtlasSize) * kAtlasSize);
    baked.chars.resize(kRanges[0][1] + kRanges[1][1]);
    stbtt_pack_range ranges[2] = {};
    // The second range starts at slot 95, right after the first; IndexOf relies on this order.
    for (int i = 0, base = 0; i < 2; base += int(kRanges[i][1]), ++i)
    {
        ranges[i].font_size = kBakePixels;
        ranges[i].first_unicode_codepoint_in_range = int(kRanges[i][0]);
        ranges[i].num_chars = int(kRanges[i][1]);
        ranges[i].chardata_for_range = baked.chars.data() + base;
    }
    stbtt_pack_context pack;
    // Two pixels of padding keep filtered sampling from picking up a neighbouring glyph.
    stbtt_PackBegin(&pack, coverage.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);
    bool packed = stbtt_PackFontRanges(&pack, baked.file.data(), 0, ranges, 2) != 0;
    stbtt_PackEnd(&pack);
    if (!packed)
        return nullptr;
    // White glyphs with the coverage in alpha: tinted by the vertex colour like any picture.
    std::vector<uint8_t> rgba(coverage.size() * 4, 255);
    for (size_t i = 0; i < coverage.size(); ++i)
        rgba[i * 4 + 3] = coverage[i];
    return std::make_shared<const Texture>(kAtlasSize, kAtlasSize, std::move(rgba));
}

const Font& Font::Default()
{
    // Loaded on the first call and kept. A failed load is kept too: that font has no chars, so
    // Layout returns an empty block.
    static const std::unique_ptr<Font> font = [] {
        Result<std::unique_ptr<Font>> loaded = Load(kDefaultPath);
        if (loaded)
            return std::move(loaded.Value());
        Log::Error(loaded.Error() + "; text will not be drawn");
        return std::unique_ptr<Font>(new Font());
    }();
    return *font;
}

TextBlock Font::Layout(std::string_view utf8, float size, float hAlign) const
{
    TextBlock block;
    Layout(utf8, size, hAlign, block);
    return block;
}

void Font::Layout(std::string_view utf8, float size, float hAlign, TextBlock& block) const
{
    block.quads.clear();
    block.lines.clear();
    block.size = glm::vec2(0.0f);
    if (baked_->chars.empty() || size <= 0.0f)
        return;
    // `size` is the height of a whole line, not of a letter: with a baked line height of 80, size
    // 40 scales by 0.5.
    const float k = size / baked_->lineHeight;
    float x = 0.0f;
    float baseline = baked_->ascent;
    auto endLine = [&] {
        // Each line's quads begin where the previous line's ended, so the lines cover the quads
        // without gaps.
        size_t begin = block.lines.empty() ? 0 : block.lines.back().end;
        block.lines.push_back({begin, block.quads.size(), x * k});
    };
    for (size_t at = 0; at < utf8.size();)
    {
        uint32_t code = NextCodePoint(utf8, at);
        if (code == '\n')
        {
            endLine();
            x = 0.0f;
            baseline += baked_->lineHeight;
            continue;
        }
        float y = baseline;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(baked_->chars.data(), kAtlasSize, kAtlasSize, baked_->IndexOf(code), &x, &y, &q, 0);
        // stb's y runs down and the block's runs up, hence the negated and swapped y values. A
        // glyph without width, such as a space, has already advanced x but adds no quad.
        if (q.x1 > q.x0)
            block.quads.push_back({{q.x0 * k, -q.y1 * k}, {q.x1 * k, -q.y0 * k}, {q.s0, q.t0}, {q.s1, q.t1}});
    }
    // Closes the last line, so there is at least one even for empty text and front() below is
    // valid.
    endLine();
    float widest = block.lines.front().width;
    for (const TextLine& line : block.lines)
        widest = std::max(widest, line.width);
    block.size = {widest, float(block.lines.size()) * size};
    for (const TextLine& line : block.lines)
    {
        // hAlign 0 keeps lines at the left, 0.5 centres them and 1 moves them right. Widths 10 and
        // 6 at 0.5 shift the shorter line by 2.
        float shift = (block.size.x - line.width) * hAlign;
        for (size_t i = line.begin; i < line.end; ++i)
        {
            block.quads[i].min.x += shift;
            block.quads[i].max.x += shift;
        }
    }
}
} // namespace zr
