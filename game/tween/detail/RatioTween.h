// RatioTween: one motion of the ratio family. Before every step it ends when its target is
// gone (for the members that test existence) or once the progress is above 1; a step with
// the progress exactly 1 still runs and writes the end value again. Otherwise the step
// grows the progress and writes the curve's value.
#pragma once

#include "game/tween/detail/ExistenceTest.h"
#include "game/tween/detail/TweenCurve.h"
#include "game/tween/detail/TweenProgress.h"
#include "game/tween/detail/TweenStart.h"

namespace game
{
template <TweenCurve::Kind curve, ExistenceTest test, class Property>
class RatioTween
{
public:
    using Value = typename Property::Value;

    RatioTween(Property property, Value to, float time, const TweenStart<Value>& start)
        : property_(property), to_(to), ratio_(time, start.done), from_(start.BeginFrom(property_))
    {
    }

    bool Step()
    {
        if (TargetGone() || ratio_.Passed())
            return false;
        const float ratio = ratio_.Advance();
        property_.Write(TweenCurve::Apply<curve>(from_, to_, ratio));
        return true;
    }

    bool TargetGone() const { return test == ExistenceTest::EndsWhenGone && !property_.Exists(); }

private:
    Property property_;
    Value to_;
    TweenProgress ratio_;
    Value from_;
};
} // namespace game
