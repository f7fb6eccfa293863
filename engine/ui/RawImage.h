// RawImage: a picture (texture) stretched over its rectangle and tinted by its colour.
// Without a texture it paints plain colour.
#pragma once

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace zr
{
class RawImage final : public Graphic
{
    ZR_COMPONENT(RawImage)
public:
    TexturePtr texture;

    static void Describe(ComponentType<RawImage>& type)
    {
        type.Inherit<Graphic>();
        type.Field("texture", &RawImage::texture);
    }

    void Paint(UiPainter& painter, const UiRect& rect, float pixelsPerUnit) const override;
};
} // namespace zr
