// RectTransform: how a UI element sits in its parent's rectangle. The anchors pick a
// box inside the parent (fractions, (0, 0) bottom-left to (1, 1) top-right); the
// element's size is that box's size plus `size`, so a point anchor gives a fixed size
// and a stretched anchor grows with the parent. The element's `pivot` (a fraction of its
// own rect) sits at the same fraction of the anchor box, moved by the object's
// Transform local position (x, y in canvas units): moving a panel is moving its
// transform, as with any object. The transform's local scale scales the element and its
// children around the pivot; rotation is ignored by UI layout and touches.
//
// `anchor` names a common preset (corners, edges, centre, stretches); `Custom` uses
// `anchorMin` and `anchorMax` as written. Objects under a canvas without a
// RectTransform fill their parent (a plain grouping object).
#pragma once

#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>

namespace zr
{
enum class Anchor
{
    Custom,
    Center,
    Top,
    Bottom,
    Left,
    Right,
    TopLeft,
    TopRight,
    BottomLeft,
    BottomRight,
    StretchHorizontal, // full width, vertically centred
    StretchVertical,   // full height, horizontally centred
    StretchTop,
    StretchBottom,
    StretchLeft,
    StretchRight,
    Stretch,
};

template <>
struct EnumNames<Anchor>
{
    static constexpr std::array<std::string_view, 17> names{"Custom",
                                                            "Center",
                                                            "Top",
                                                            "Bottom",
                                                            "Left",
                                                            "Right",
                                                            "TopLeft",
                                                            "TopRight",
                                                            "BottomLeft",
                                                            "BottomRight",
                                                            "StretchHorizontal",
                                                            "StretchVertical",
                                                            "StretchTop",
                                                            "StretchBottom",
                                                            "StretchLeft",
                                                            "StretchRight",
                                                            "Stretch"};
};

class RectTransform final : public Component
{
    ZR_COMPONENT(RectTransform)
public:
    Anchor anchor = Anchor::Center;
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 size{100.0f};

    static void Describe(ComponentType<RectTransform>& type)
    {
        type.Field("anchor", &RectTransform::anchor);
        type.Field("anchorMin", &RectTransform::anchorMin);
        type.Field("anchorMax", &RectTransform::anchorMax);
        type.Field("pivot", &RectTransform::pivot);
        type.Field("size", &RectTransform::size);
    }

    // The anchors in effect: the preset's, or anchorMin / anchorMax for Custom.
    glm::vec2 AnchorMin() const;
    glm::vec2 AnchorMax() const;
};
} // namespace zr
