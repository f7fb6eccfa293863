// Text: a UI label. `fontSize` is the height of a line in canvas units; the text is
// placed inside its rectangle by `alignment` and may overflow it (no wrapping). An
// outline of `outlineWidth` canvas units in `outlineColor` keeps it readable on busy
// backgrounds (0 = none). The glyphs are laid out once and kept until the string, the
// size in pixels (font size or screen scale) or the alignment changes; moving the rect
// only moves them. Unlike images, texts do not receive touches by default, so a
// caption never blocks the button or touch area under it.
#pragma once

#include "engine/render/GlyphRun.h"
#include "engine/render/TextAlignment.h"
#include "engine/ui/Graphic.h"

#include <string>

namespace zr
{
class Text final : public Graphic
{
    ZR_COMPONENT(Text)
public:
    float fontSize = 60.0f;
    TextAlignment alignment = TextAlignment::Center;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;

    Text() { raycastTarget_ = false; }

    static void Describe(ComponentType<Text>& type)
    {
        type.Inherit<Graphic>();
        type.Field("text", &Text::text_);
        type.Field("fontSize", &Text::fontSize);
        type.Field("alignment", &Text::alignment);
        type.Field("outlineColor", &Text::outlineColor);
        type.Field("outlineWidth", &Text::outlineWidth);
    }

    const std::string& GetText() const { return text_; }
    // Copied into the text's own storage: a text no longer than before takes no heap.
    void SetText(std::string_view text) { text_.assign(text); }

    void Prepare() override;
    void Paint(UiPainter& painter, const UiRect& rect, float pixelsPerUnit) const override;
    // How many times the glyphs were laid out: once, then once per change that needs it.
    uint64_t GlyphLayouts() const { return glyphs_.Layouts(); }

private:
    std::string text_;
    mutable GlyphRun glyphs_; // painting is const; the run is only a cache of the text
};
} // namespace zr
