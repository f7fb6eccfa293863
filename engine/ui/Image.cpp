/*
 * Emits one quad cut off at the fill amount, or none when fill or alpha is zero.
 */
#include "engine/ui/Image.h"

#include <algorithm>

namespace zr
{
float Image::FillAmount() const { return std::clamp(fillAmount_, 0.0f, 1.0f); }
void Image::SetFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

void Image::Paint(UiPainter& painter, const UiRect& rect, float pixelsPerUnit) const
{
    float fill = FillAmount();
    if (fill <= 0.0f || color_.w <= 0.0f)
        return;
    UiQuad quad;
    quad.shape = rect;
    quad.rect = rect;
    // A rect from x 10, 200 wide, at fill 0.25 ends at 60; `shape` keeps the full width.
    quad.rect.max.x = rect.min.x + rect.Size().x * fill;
    quad.uvMax.x = fill;
    quad.radius = std::max(cornerRadius, 0.0f) * pixelsPerUnit;
    quad.color = color_;
    painter.Add(quad);
}
} // namespace zr
