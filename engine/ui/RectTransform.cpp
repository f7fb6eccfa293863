/*
 * Turns an anchor preset into two corners, given as fractions of the parent. On an axis where both
 * corners agree the box has no extent, so it marks a point; where they differ it spans that part
 * of the parent.
 */
#include "engine/ui/RectTransform.h"

namespace zr
{
namespace
{
struct AnchorBox
{
    glm::vec2 min, max;
};

// Custom is listed only to complete the switch, as AnchorMin and AnchorMax handle it before
// calling here.
AnchorBox PresetBox(Anchor anchor)
{
    switch (anchor)
    {
    case Anchor::Custom:
    case Anchor::Center: return {{0.5f, 0.5f}, {0.5f, 0.5f}};
    case Anchor::Top: return {{0.5f, 1.0f}, {0.5f, 1.0f}};
    case Anchor::Bottom: return {{0.5f, 0.0f}, {0.5f, 0.0f}};
    case Anchor::Left: return {{0.0f, 0.5f}, {0.0f, 0.5f}};
    case Anchor::Right: return {{1.0f, 0.5f}, {1.0f, 0.5f}};
    case Anchor::TopLeft: return {{0.0f, 1.0f}, {0.0f, 1.0f}};
    case Anchor::TopRight: return {{1.0f, 1.0f}, {1.0f, 1.0f}};
    case Anchor::BottomLeft: return {{0.0f, 0.0f}, {0.0f, 0.0f}};
    case Anchor::BottomRight: return {{1.0f, 0.0f}, {1.0f, 0.0f}};
    // In a parent 1000 wide the box is 1000 by 0, so a `size` of (-40, 100) gives an element of
    // 960 by 100.
    case Anchor::StretchHorizontal: return {{0.0f, 0.5f}, {1.0f, 0.5f}};
    case Anchor::StretchVertical: return {{0.5f, 0.0f}, {0.5f, 1.0f}};
    case Anchor::StretchTop: return {{0.0f, 1.0f}, {1.0f, 1.0f}};
    case Anchor::StretchBottom: return {{0.0f, 0.0f}, {1.0f, 0.0f}};
    case Anchor::StretchLeft: return {{0.0f, 0.0f}, {0.0f, 1.0f}};
    case Anchor::StretchRight: return {{1.0f, 0.0f}, {1.0f, 1.0f}};
    case Anchor::Stretch: return {{0.0f, 0.0f}, {1.0f, 1.0f}};
    }
    // Reached only by a value outside the enum, which is treated as Center.
    return {{0.5f, 0.5f}, {0.5f, 0.5f}};
}
} // namespace

glm::vec2 RectTransform::AnchorMin() const { return anchor == Anchor::Custom ? anchorMin : PresetBox(anchor).min; }
glm::vec2 RectTransform::AnchorMax() const { return anchor == Anchor::Custom ? anchorMax : PresetBox(anchor).max; }
} // namespace zr
