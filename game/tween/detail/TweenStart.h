// TweenStart: how a timed motion begins. With a delay the routine waits first and the
// motion begins in the step after the wait; without one it begins inside the start call
// (a delay of 0 still waits one frame). Start values are read from the property when the
// motion begins unless `from` gives one, which `writeFrom` also writes as the motion
// begins; `done` is the progress already covered.
#pragma once

#include <optional>

namespace game
{
template <class V>
struct TweenStart
{
    std::optional<float> delay = std::nullopt;
    std::optional<V> from = std::nullopt;
    float done = 0.0f;
    bool writeFrom = false;

    // The start value, taken as the motion begins.
    template <class Property>
    V BeginFrom(const Property& property) const
    {
        if (!from)
            return property.Read();
        if (writeFrom)
            property.Write(*from);
        return *from;
    }
};
} // namespace game
