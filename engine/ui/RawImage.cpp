/*
 * Emits one full-rectangle quad with colour and texture, or none when alpha is zero.
 */
#include "engine/ui/RawImage.h"

namespace zr
{
void RawImage::Paint(UiPainter& painter, const UiRect& rect, float) const
{
    if (color_.w <= 0.0f)
        return;
    UiQuad quad;
    quad.rect = quad.shape = rect;
    quad.color = color_;
    quad.texture = texture.get();
    painter.Add(quad);
}
} // namespace zr
