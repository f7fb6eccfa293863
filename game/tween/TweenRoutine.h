// TweenRoutine: the routine frame shared by every timed motion. A routine waits its
// delay first (when it has one), then begins its motion (the rate is fixed and the start
// value read at that moment, never when the routine is built) and steps it once per frame
// until the family's end test stops it. The first step runs inside the start call.
//
// Routines that test existence end quietly when the target is already gone as the motion
// begins, so that a target destroyed during the delay is never read. One-shot actions
// wait their delay and act in the step after the wait.
//
// Every parameter is taken by value: the coroutine frame outlives the call.
#pragma once

#include "engine/core/Routine.h"
#include "game/tween/EasedTween.h"
#include "game/tween/PlacingTween.h"
#include "game/tween/RatioTween.h"
#include "game/tween/TweenCurve.h"
#include "game/tween/TweenStart.h"

class TweenRoutine
{
public:
    template <TweenCurve::Kind curve, class Property, class Target>
    static zr::Routine Eased(Property property, Target to, float time, TweenStart<typename Property::Value> start = {})
    {
        if (start.delay)
            co_await zr::WaitSeconds{*start.delay};
        if (!property.Exists())
            co_return;
        EasedTween<curve, Property, Target> motion(property, to, time, start);
        while (motion.Step())
            co_await zr::NextFrame{};
    }

    template <class Property>
    static zr::Routine Placing(Property property, typename Property::Value to, float time,
                               TweenStart<typename Property::Value> start = {})
    {
        if (start.delay)
            co_await zr::WaitSeconds{*start.delay};
        PlacingTween<Property> motion(property, to, time, start);
        while (motion.Step())
            co_await zr::NextFrame{};
    }

    template <TweenCurve::Kind curve, ExistenceTest test, class Property>
    static zr::Routine Ratio(Property property, typename Property::Value to, float time,
                             TweenStart<typename Property::Value> start = {})
    {
        if (start.delay)
            co_await zr::WaitSeconds{*start.delay};
        if (test == ExistenceTest::EndsWhenGone && !property.Exists())
            co_return;
        RatioTween<curve, test, Property> motion(property, to, time, start);
        while (motion.Step())
            co_await zr::NextFrame{};
    }

    template <class Action>
    static zr::Routine AfterDelay(float delay, Action action)
    {
        co_await zr::WaitSeconds{delay};
        action();
    }
};
