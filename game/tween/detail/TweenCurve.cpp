// TweenCurve: the shortest-angle curve; the others are inline in the header.
#include "game/tween/detail/TweenCurve.h"

#include <cmath>

namespace game
{
float TweenCurve::ShortestTurn(float a, float b)
{
    const float difference = b - a;
    // Wrapped into [0, 360]; the clamp catches the rounding of floor near multiples of 360.
    const float wrapped = std::clamp(difference - 360.0f * std::floor(difference / 360.0f), 0.0f, 360.0f);
    return wrapped > 180.0f ? wrapped - 360.0f : wrapped;
}

float TweenCurve::ShortestAngle(float a, float b, float p) { return a + ShortestTurn(a, b) * Clamp01(p); }

glm::vec3 TweenCurve::ShortestAngle(const glm::vec3& a, const glm::vec3& b, float p)
{
    return {ShortestAngle(a.x, b.x, p), ShortestAngle(a.y, b.y, p), ShortestAngle(a.z, b.z, p)};
}
} // namespace game
