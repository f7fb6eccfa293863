// ToleranceTween: a linear motion that ends once its value is close enough to the target.
// Before every step, in this order, it ends when its target is gone (for the members that
// test existence), when the distance between the live value and the target is not above
// the tolerance, or once the progress has reached its limit (if it has one). Otherwise the
// step grows the progress and writes linear(from, to, progress).
//
// So the last value written can lie up to the tolerance short of the target, and without
// a progress limit the motion ends only by its distance test: a target the property
// cannot take (a clamped fill amount) keeps it running until it is stopped.
#pragma once

#include "game/tween/detail/ExistenceTest.h"
#include "game/tween/detail/TweenCurve.h"
#include "game/tween/detail/TweenProgress.h"
#include "game/tween/detail/TweenStart.h"

#include <limits>

namespace game
{
template <ExistenceTest test, class Property>
class ToleranceTween
{
public:
    using Value = typename Property::Value;
    static constexpr float kNoLimit = std::numeric_limits<float>::infinity();

    ToleranceTween(Property property, Value to, float time, const TweenStart<Value>& start, float tolerance,
                   float progressLimit)
        : property_(property), to_(to), tolerance_(tolerance), limit_(progressLimit), ratio_(time, start.done),
          from_(start.BeginFrom(property_))
    {
    }

    bool Step()
    {
        if (TargetGone() || TweenCurve::Distance(property_.Read(), to_) <= tolerance_ || ratio_.Value() >= limit_)
            return false;
        property_.Write(TweenCurve::Linear(from_, to_, ratio_.Advance()));
        return true;
    }

private:
    bool TargetGone() const { return test == ExistenceTest::EndsWhenGone && !property_.Exists(); }

    Property property_;
    Value to_;
    float tolerance_;
    float limit_;
    TweenProgress ratio_;
    Value from_;
};
} // namespace game
