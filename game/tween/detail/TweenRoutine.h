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
#include "game/tween/detail/ApproachTween.h"
#include "game/tween/detail/EasedTween.h"
#include "game/tween/detail/ExistenceTest.h"
#include "game/tween/detail/FadeTween.h"
#include "game/tween/detail/PlacingTween.h"
#include "game/tween/detail/RatioTween.h"
#include "game/tween/detail/ToleranceTween.h"
#include "game/tween/detail/TweenCurve.h"
#include "game/tween/detail/TweenStart.h"

#include <optional>

namespace game
{
class TweenRoutine
{
public:
    // The frame itself: wait, test the target as the motion begins, begin the motion
    // (`Motion` is built from the property and `args`), step it once per frame.
    template <class Motion, ExistenceTest beginTest, class Property, class... Args>
    static zr::Routine Run(std::optional<float> delay, Property property, Args... args)
    {
        if (delay)
            co_await zr::WaitSeconds{*delay};
        if constexpr (beginTest == ExistenceTest::EndsWhenGone)
            if (!property.Exists())
                co_return;
        Motion motion(property, args...);
        while (motion.Step())
            co_await zr::NextFrame{};
    }

    template <TweenCurve::Kind curve, class Property, class Target>
    static zr::Routine Eased(Property property, Target to, float time, TweenStart<typename Property::Value> start = {})
    {
        using Motion = EasedTween<curve, Property, Target>;
        return Run<Motion, ExistenceTest::EndsWhenGone>(start.delay, property, to, time, start);
    }

    template <class Property>
    static zr::Routine Placing(Property property, typename Property::Value to, float time,
                               TweenStart<typename Property::Value> start = {})
    {
        return Run<PlacingTween<Property>, ExistenceTest::CallerKeepsAlive>(start.delay, property, to, time, start);
    }

    template <TweenCurve::Kind curve, ExistenceTest test, class Property>
    static zr::Routine Ratio(Property property, typename Property::Value to, float time,
                             TweenStart<typename Property::Value> start = {})
    {
        return Run<RatioTween<curve, test, Property>, test>(start.delay, property, to, time, start);
    }

    // An alpha fade toward `toAlpha`; `start.from` gives its start alpha when set.
    template <AlphaTest alphaTest, ExistenceTest test, class Property>
    static zr::Routine Fade(Property property, float toAlpha, float time, TweenStart<float> start = {})
    {
        return Run<FadeTween<alphaTest, test, Property>, test>(start.delay, property, toAlpha, time, start);
    }

    // Ends within `tolerance` of `to`, or once the progress reaches `progressLimit`.
    template <ExistenceTest test, class Property>
    static zr::Routine Tolerance(Property property, typename Property::Value to, float time, float tolerance,
                                 TweenStart<typename Property::Value> start = {},
                                 float progressLimit = ToleranceTween<test, Property>::kNoLimit)
    {
        return Run<ToleranceTween<test, Property>, test>(start.delay, property, to, time, start, tolerance,
                                                         progressLimit);
    }

    template <class Property>
    static zr::Routine Approach(Property property, typename Property::Value to, float speed, float accuracy)
    {
        return Run<ApproachTween<Property>, ExistenceTest::CallerKeepsAlive>(std::nullopt, property, to, speed,
                                                                             accuracy);
    }

    template <class Action>
    static zr::Routine AfterDelay(float delay, Action action)
    {
        co_await zr::WaitSeconds{delay};
        action();
    }
};
} // namespace game
