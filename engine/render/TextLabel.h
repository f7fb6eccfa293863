// TextLabel: text in the world (health numbers, damage pop-ups). `fontSize` is the
// height of a line in world units before the transform's scale, so scaling the object
// (a pop-up shrinking away) scales the text. It turns to face the camera unless
// `faceCamera` is off, in which case it lies in its object's x-y plane.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/DrawList.h"
#include "engine/render/GlyphRun.h"
#include "engine/render/TextAlignment.h"

#include <string>

namespace zr
{
class TextLabel final : public Component, public Drawable
{
    ZR_COMPONENT(TextLabel)
public:
    float fontSize = 0.5f;
    bool faceCamera = true;
    TextAlignment alignment = TextAlignment::Center;

    static void Describe(ComponentType<TextLabel>& type)
    {
        type.Field("text", &TextLabel::text_);
        type.Field("color", &TextLabel::color_);
        type.Field("fontSize", &TextLabel::fontSize);
        type.Field("faceCamera", &TextLabel::faceCamera);
        type.Field("alignment", &TextLabel::alignment);
    }

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }

    void Prepare() override;
    void OnEnable() override;
    void OnDisable() override;
    void Collect(DrawList& list) const override;

private:
    std::string text_;
    glm::vec4 color_{1.0f};
    mutable GlyphRun glyphs_; // drawing is const; the run is only a cache of the text
};
} // namespace zr
