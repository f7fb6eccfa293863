// Graphic: the base of UI elements that show something (Image, Text, RawImage). Each
// has a colour and a receives-touches flag (`raycastTarget`): only graphics with the
// flag set can be pressed, and they block presses to whatever lies below them.
#pragma once

#include "engine/core/ComponentRegistry.h"
#include "engine/render/UiPainter.h"

namespace zr
{
class Graphic : public Component
{
    ZR_COMPONENT(Graphic)
public:
    const glm::vec4& Color() const { return color_; }
    void SetColor(const glm::vec4& color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool receives) { raycastTarget_ = receives; }

    template <class T>
    static void Describe(ComponentType<T>& type)
    {
        type.Field("color", &Graphic::color_);
        type.Field("raycastTarget", &Graphic::raycastTarget_);
    }

    // `rect` in pixels; `pixelsPerUnit` turns canvas units (font sizes, radii) to pixels.
    virtual void Paint(UiPainter& painter, const UiRect& rect, float pixelsPerUnit) const = 0;

protected:
    glm::vec4 color_{1.0f};
    bool raycastTarget_ = true;
};
} // namespace zr
