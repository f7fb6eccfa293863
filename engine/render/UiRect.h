// UiRect: an axis-aligned rectangle in screen pixels (origin bottom-left, y up) or in
// canvas units, min corner inclusive, max corner exclusive.
#pragma once

#include <glm/glm.hpp>

namespace zr
{
struct UiRect
{
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};

    glm::vec2 Size() const { return max - min; }
    glm::vec2 Centre() const { return (min + max) * 0.5f; }
    bool Contains(glm::vec2 p) const { return p.x >= min.x && p.y >= min.y && p.x < max.x && p.y < max.y; }
};
} // namespace zr
