#include "engine/input/ScriptedPointer.h"

#include "engine/core/FrameClock.h"

namespace zr
{
namespace
{
// The game clock sums float frame times; a frame meant to land on t may read a hair
// below it. A microsecond is far below any frame time.
constexpr double kTimeTolerance = 1e-6;

void ApplyEvent(const PointerEvent& event, PointerState& state)
{
    switch (event.kind)
    {
    case PointerEvent::Kind::Press:
        state.position = event.position;
        state.pressed = true;
        state.held = true;
        break;
    case PointerEvent::Kind::Move: state.position = event.position; break;
    case PointerEvent::Kind::Release:
        state.released = true;
        state.held = false;
        break;
    }
}
} // namespace

void ScriptedPointer::Poll(const FrameClock& clock, PointerState& state)
{
    state.screen = script_.Screen();
    const auto& events = script_.Events();
    while (next_ < events.size() && events[next_].time <= clock.time + kTimeTolerance)
        ApplyEvent(events[next_++], state);
}
} // namespace zr
