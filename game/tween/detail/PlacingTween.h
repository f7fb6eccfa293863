// PlacingTween: one motion of the placing family: linear from the start value, and once
// the progress has reached 1 the step writes the stored target itself (not a computed
// value, which may differ from it by rounding) and ends. It never tests whether its
// target exists: the caller keeps it alive.
#pragma once

#include "game/tween/detail/TweenCurve.h"
#include "game/tween/detail/TweenProgress.h"
#include "game/tween/detail/TweenStart.h"

namespace game
{
template <class Property>
class PlacingTween
{
public:
    using Value = typename Property::Value;

    PlacingTween(Property property, Value to, float time, const TweenStart<Value>& start)
        : property_(property), to_(to), ratio_(time, start.done), from_(start.BeginFrom(property_))
    {
    }

    bool Step()
    {
        if (ratio_.Reached())
        {
            property_.Write(to_);
            return false;
        }
        const float ratio = ratio_.Advance();
        property_.Write(TweenCurve::Linear(from_, to_, ratio));
        return true;
    }

private:
    Property property_;
    Value to_;
    TweenProgress ratio_;
    Value from_;
};
} // namespace game
