// ApproachTween: a motion without progress or duration. Each step moves the value by the
// fraction `speed` (clamped to 0..1) of its remaining distance to the target, so how fast
// it goes depends on the frame rate. Before every step it ends once the live value is not
// farther than `accuracy` from the target; with a speed of 0 it never ends by itself. It
// never tests whether its target exists: the caller keeps it alive.
#pragma once

#include "game/tween/detail/TweenCurve.h"

namespace game
{
template <class Property>
class ApproachTween
{
public:
    using Value = typename Property::Value;

    ApproachTween(Property property, Value to, float speed, float accuracy)
        : property_(property), to_(to), fraction_(TweenCurve::Clamp01(speed)), accuracy_(accuracy)
    {
    }

    bool Step()
    {
        const Value now = property_.Read();
        if (TweenCurve::Distance(now, to_) <= accuracy_)
            return false;
        property_.Write(now + (to_ - now) * fraction_);
        return true;
    }

private:
    Property property_;
    Value to_;
    float fraction_;
    float accuracy_;
};
} // namespace game
