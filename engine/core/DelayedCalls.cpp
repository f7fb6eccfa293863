/*
 * Keeps pending calls and, in each step, moves the due ones to a second list, sorts them and runs
 * them there, so that a method may schedule or cancel calls meanwhile. Cancel searches only the
 * pending list.
 */
#include "engine/core/DelayedCalls.h"

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FrameClock.h"

#include <algorithm>

namespace zr
{
void DelayedCalls::Schedule(Component& target, const MethodInfo& method, float delay, const FrameClock& clock)
{
    // The shared life record outlives the component, and its object pointer turns null on
    // destruction. At time 12, a delay of 1 is due at 13.
    calls_.push_back({target.Life(), &method, clock.time + double(delay), nextSequence_++});
}

void DelayedCalls::Cancel(const Component& target, std::string_view method)
{
    std::erase_if(calls_, [&](const Call& c) { return c.target == target.Life() && c.method->name == method; });
}

void DelayedCalls::Step(const FrameClock& clock)
{
    uint64_t endSequence = nextSequence_;
    due_.clear();
    std::erase_if(calls_, [&](const Call& c) {
        if (c.target->object == nullptr)
            return true;
        if (c.sequence >= endSequence || clock.time + kFrameTimeTolerance < c.dueTime)
            return false;
        due_.push_back(c);
        return true;
    });
    // The sequence settles equal times because std::sort does not preserve their order.
    std::sort(due_.begin(), due_.end(), [](const Call& a, const Call& b) {
        return a.dueTime != b.dueTime ? a.dueTime < b.dueTime : a.sequence < b.sequence;
    });
    for (const Call& call : due_)
        if (Object* object = call.target->object) // an earlier call may have destroyed it
            call.method->invoke(static_cast<Component&>(*object));
}
} // namespace zr
