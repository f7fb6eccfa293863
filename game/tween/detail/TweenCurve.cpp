// TweenCurve: the shortest-angle curve; the others are inline in the header.
#include "game/tween/detail/TweenCurve.h"

#include "engine/core/Angle.h"

namespace game
{
float TweenCurve::ShortestAngle(float a, float b, float p) { return zr::Angle::TurnedToward(a, b, p); }

glm::vec3 TweenCurve::ShortestAngle(const glm::vec3& a, const glm::vec3& b, float p)
{
    return {ShortestAngle(a.x, b.x, p), ShortestAngle(a.y, b.y, p), ShortestAngle(a.z, b.z, p)};
}
} // namespace game
