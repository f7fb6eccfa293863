// MathParabola: the point of a jump arc. The straight line from `start` to `end`, with the
// line's parameter clamped to [0, 1], is raised in y by arc(t) = 4 * height * t * (1 - t),
// which takes `t` unclamped: 0 at both ends, `height` at t = 0.5, and negative outside
// [0, 1], where the line part stays at the nearer end point. Every input gives a result.
#pragma once

#include "engine/core/Component.h"

#include <glm/glm.hpp>

namespace game
{
class MathParabola final : public zr::Component
{
    ZR_COMPONENT(MathParabola)
public:
    static glm::vec3 Parabola(glm::vec3 start, glm::vec3 end, float height, float t);
    static glm::vec2 Parabola(glm::vec2 start, glm::vec2 end, float height, float t);
};
} // namespace game
