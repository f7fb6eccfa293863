// Canvas: the root of a UI tree. It lays out its children on a surface of
// `referenceSize` units (a portrait phone's by default) scaled uniformly to fit the
// screen: the scale is the smaller of width / referenceSize.x and height /
// referenceSize.y, and the canvas covers the whole screen, so on a screen wider or taller
// than `referenceSize`'s aspect the canvas gains units on that axis and edge anchors
// follow the real screen edges. Canvases draw and take touches in ascending `sortOrder`
// (the highest on top), then in the order they became active.
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

namespace zr
{
class Canvas final : public Component
{
    ZR_COMPONENT(Canvas)
public:
    glm::vec2 referenceSize{1080.0f, 1920.0f};
    int32_t sortOrder = 0;

    static void Describe(ComponentType<Canvas>& type)
    {
        type.Field("referenceSize", &Canvas::referenceSize);
        type.Field("sortOrder", &Canvas::sortOrder);
    }

    // Pixels per canvas unit on a screen of `screen` pixels.
    float ScaleFor(glm::ivec2 screen) const;

    void OnEnable() override;
    void OnDisable() override;
};
} // namespace zr
