/*
 * Turns polled pointer states into timed events and writes them as JSON. Each Poll compares the
 * new state with the position and held flag kept from the last one, so an idle frame adds nothing.
 * Document only reads the list.
 */
#include "engine/input/PointerRecorder.h"

#include "engine/core/FrameClock.h"

namespace zr
{
namespace
{
nlohmann::ordered_json Position(glm::vec2 at) { return nlohmann::ordered_json::array({at.x, at.y}); }
} // namespace

void PointerRecorder::Poll(const FrameClock& clock, PointerState& state)
{
    inner_.Poll(clock, state);
    screen_ = state.screen;
    // The press carries its position, so jumping from (0, 0) to a press at (540, 960) adds one
    // event, not a move too.
    if (state.pressed && !held_)
    {
        events_.push_back({clock.time, PointerEvent::Kind::Press, state.position});
        held_ = true;
    }
    else if (state.position != last_)
        events_.push_back({clock.time, PointerEvent::Kind::Move, state.position});
    last_ = state.position;
    // Tested after the press, so a tap within one frame is kept as press, then release, at the
    // same time.
    if (state.released && held_)
    {
        events_.push_back({clock.time, PointerEvent::Kind::Release, {}});
        held_ = false;
    }
}

nlohmann::ordered_json PointerRecorder::Document() const
{
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const PointerEvent& event : events_)
    {
        nlohmann::ordered_json item{{"t", event.time}};
        switch (event.kind)
        {
        case PointerEvent::Kind::Press: item["press"] = Position(event.position); break;
        case PointerEvent::Kind::Move: item["move"] = Position(event.position); break;
        case PointerEvent::Kind::Release: item["release"] = true; break;
        }
        events.push_back(std::move(item));
    }
    return {{"screen", nlohmann::ordered_json::array({screen_.x, screen_.y})}, {"events", std::move(events)}};
}
} // namespace zr
