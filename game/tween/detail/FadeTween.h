// FadeTween: one alpha fade. Only the alpha moves: every write keeps the live r, g and b,
// so colour changes that others make during the fade stay. Before every step the fade
// ends when its target is gone (for the members that test existence) or when the live
// alpha fails the fade's test; otherwise the step grows the progress and writes
// linear(from, to, progress) into the alpha. From the step in which the progress reaches
// 1 the alpha written is exactly the target, so that the alpha test, which compares
// against that same target, ends the fade at the next step.
#pragma once

#include "game/tween/detail/ExistenceTest.h"
#include "game/tween/detail/TweenCurve.h"
#include "game/tween/detail/TweenProgress.h"
#include "game/tween/detail/TweenStart.h"

#include <glm/glm.hpp>

#include <cmath>

namespace game
{
// While which live alpha the fade goes on, relative to its target alpha.
enum class AlphaTest
{
    WhileAbove,  // fading down to the target
    WhileBelow,  // fading up to the target
    WhileFarFrom // more than kNearAlpha away, either way
};

template <AlphaTest alphaTest, ExistenceTest test, class Property>
class FadeTween
{
public:
    static constexpr float kNearAlpha = 0.01f;

    // The motion begins here: `from` is the start colour's alpha unless given.
    FadeTween(Property property, float to, float time, const TweenStart<float>& start)
        : property_(property), to_(to), ratio_(time, start.done), from_(start.from ? *start.from : property_.Read().w)
    {
    }

    bool Step()
    {
        if (TargetGone() || !GoesOn(property_.Read().w))
            return false;
        const float ratio = ratio_.Advance();
        glm::vec4 colour = property_.Read();
        colour.w = ratio >= 1.0f ? to_ : TweenCurve::Linear(from_, to_, ratio);
        property_.Write(colour);
        return true;
    }

private:
    bool TargetGone() const { return test == ExistenceTest::EndsWhenGone && !property_.Exists(); }

    bool GoesOn(float alpha) const
    {
        if constexpr (alphaTest == AlphaTest::WhileAbove)
            return alpha > to_;
        else if constexpr (alphaTest == AlphaTest::WhileBelow)
            return alpha < to_;
        else
            return std::abs(alpha - to_) > kNearAlpha;
    }

    Property property_;
    float to_;
    TweenProgress ratio_;
    float from_;
};
} // namespace game
