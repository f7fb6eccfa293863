/*
 * Computes the canvas scale and keeps the canvas joined to the UiSystem while it is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace zr
{
float Canvas::ScaleFor(glm::ivec2 screen) const
{
    // Guards the divisions below and keeps the scale above zero.
    if (referenceSize.x <= 0.0f || referenceSize.y <= 0.0f || screen.x <= 0 || screen.y <= 0)
        return 1.0f;
    // With 1080 x 1920 units on 1080 x 2400 pixels this is min(1, 1.25) = 1.
    return std::min(float(screen.x) / referenceSize.x, float(screen.y) / referenceSize.y);
}

void Canvas::OnEnable() { GetWorld().GetSystem<UiSystem>().Join(*this); }

void Canvas::OnDisable()
{
    if (auto* ui = GetWorld().FindSystem<UiSystem>())
        ui->Leave(*this);
}
} // namespace zr
