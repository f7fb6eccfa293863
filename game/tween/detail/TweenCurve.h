// TweenCurve: the interpolation curves of the timed routines. Every curve takes its
// progress clamped to [0, 1], so any progress of 1 or more yields the end value and a
// curve never extrapolates.
// - Linear: a + (b - a) * clamp(p), per component.
// - Smoothstep twice: a + (b - a) * clamp(S(S(p))), S(x) = 3c^2 - 2c^3 with c = clamp(x).
// - Shortest angle (degrees, per component): a + d * clamp(p), where d is b - a wrapped
//   into (-180, 180] (zr::Angle); a difference of exactly 180 turns the positive way.
// Distance, the measure of the tweens that end close to their target, is the length of the
// component-wise difference (the absolute difference for a single number).
#pragma once

#include <glm/glm.hpp>

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace game
{
class TweenCurve
{
public:
    enum class Kind
    {
        Linear,
        SmoothStepTwice,
        ShortestAngle
    };

    static float Clamp01(float x) { return std::clamp(x, 0.0f, 1.0f); }

    static float SmoothStep(float x)
    {
        const float c = Clamp01(x);
        return 3.0f * c * c - 2.0f * c * c * c;
    }

    static float SmoothStepTwice(float p) { return Clamp01(SmoothStep(SmoothStep(p))); }

    template <class V>
    static V Linear(const V& a, const V& b, float p)
    {
        return a + (b - a) * Clamp01(p);
    }

    template <class V>
    static float Distance(const V& a, const V& b)
    {
        if constexpr (std::is_arithmetic_v<V>)
            return std::abs(a - b);
        else
            return glm::length(a - b);
    }

    static float ShortestAngle(float a, float b, float p);
    static glm::vec3 ShortestAngle(const glm::vec3& a, const glm::vec3& b, float p);

    template <Kind kind, class V>
    static V Apply(const V& a, const V& b, float p)
    {
        if constexpr (kind == Kind::Linear)
            return Linear(a, b, p);
        else if constexpr (kind == Kind::SmoothStepTwice)
            return Linear(a, b, SmoothStepTwice(p));
        else
            return ShortestAngle(a, b, p);
    }
};
} // namespace game
