#include "engine/core/Angle.h"

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
constexpr float kFullTurn = 360.0f; // degrees
constexpr float kHalfTurn = 180.0f; // degrees
} // namespace

float Angle::ShortestTurn(float from, float to)
{
    const float difference = to - from;
    // Wrapped into [0, 360]; the clamp catches the rounding of floor near multiples of 360.
    const float wrapped = std::clamp(difference - kFullTurn * std::floor(difference / kFullTurn), 0.0f, kFullTurn);
    return wrapped > kHalfTurn ? wrapped - kFullTurn : wrapped;
}

float Angle::TurnedToward(float from, float to, float share)
{
    return from + ShortestTurn(from, to) * std::clamp(share, 0.0f, 1.0f);
}
} // namespace zr
