// Image: a flat coloured rectangle with optional rounded corners. `fillAmount` shows the
// left part of it (a progress bar) and is kept within 0 … 1, whatever is written.
#pragma once

#include "engine/ui/Graphic.h"

namespace zr
{
class Image final : public Graphic
{
    ZR_COMPONENT(Image)
public:
    float cornerRadius = 0.0f; // canvas units

    static void Describe(ComponentType<Image>& type)
    {
        type.Inherit<Graphic>();
        type.Field("fillAmount", &Image::fillAmount_);
        type.Field("cornerRadius", &Image::cornerRadius);
    }

    float FillAmount() const;
    void SetFillAmount(float amount);

    void Paint(UiPainter& painter, const UiRect& rect, float pixelsPerUnit) const override;

private:
    float fillAmount_ = 1.0f; // the scene file may write any number: read through FillAmount()
};
} // namespace zr
