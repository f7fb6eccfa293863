// EasedTween: one motion of the eased family. Its progress `t` starts at the covered
// fraction; before every step the motion ends, without writing, once `t` >= 1 or (for
// the members that test existence, the default) the animated object no longer exists.
// Otherwise the step grows `t`, eases it with the family's curve and writes
// from + (to - from) * e. The step in which `t` first reaches 1 writes the end value; the
// next one ends the motion.
//
// `Target` is either a fixed value or a property read again at every step, so that the
// motion homes in on a moving target (which must exist for the whole run).
#pragma once

#include "game/tween/detail/ExistenceTest.h"
#include "game/tween/detail/TweenCurve.h"
#include "game/tween/detail/TweenProgress.h"
#include "game/tween/detail/TweenStart.h"

#include <type_traits>

namespace game
{
template <TweenCurve::Kind curve, class Property, class Target = typename Property::Value,
          ExistenceTest test = ExistenceTest::EndsWhenGone>
class EasedTween
{
public:
    using Value = typename Property::Value;

    // The motion begins here: the rate is fixed and the start value read.
    EasedTween(Property property, Target to, float time, const TweenStart<Value>& start)
        : property_(property), to_(to), t_(time, start.done), from_(start.BeginFrom(property_))
    {
    }

    // One step; false when the motion has ended.
    bool Step()
    {
        if (t_.Reached() || TargetGone())
            return false;
        const float t = t_.Advance();
        property_.Write(TweenCurve::Apply<curve>(from_, CurrentTarget(), t));
        return true;
    }

private:
    bool TargetGone() const { return test == ExistenceTest::EndsWhenGone && !property_.Exists(); }

    Value CurrentTarget() const
    {
        if constexpr (std::is_same_v<Target, Value>)
            return to_;
        else
            return to_.Read();
    }

    Property property_;
    Target to_;
    TweenProgress t_;
    Value from_;
};
} // namespace game
