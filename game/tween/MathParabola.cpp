// MathParabola: the arc term takes the raw `t`, only the line part is clamped, exactly
// as the jump expects (an overrun frame dips below the end point).
#include "game/tween/MathParabola.h"

#include <algorithm>

namespace game
{
namespace
{
float Arc(float height, float x) { return 4.0f * height * x + (-4.0f * height * x) * x; }

float Line(float a, float b, float c) { return a + (b - a) * c; }
} // namespace

glm::vec3 MathParabola::Parabola(glm::vec3 start, glm::vec3 end, float height, float t)
{
    const float c = std::clamp(t, 0.0f, 1.0f);
    return {Line(start.x, end.x, c), Arc(height, t) + Line(start.y, end.y, c), Line(start.z, end.z, c)};
}

glm::vec2 MathParabola::Parabola(glm::vec2 start, glm::vec2 end, float height, float t)
{
    const float c = std::clamp(t, 0.0f, 1.0f);
    return {Line(start.x, end.x, c), Arc(height, t) + Line(start.y, end.y, c)};
}
} // namespace game
