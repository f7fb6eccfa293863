/*
 * Gathers pointer calls in pending flags and reports them together in the next Poll, while screen,
 * position and held state persist from frame to frame.
 */
#include "engine/input/ManualPointer.h"

#include "engine/core/Assert.h"

namespace zr
{
void ManualPointer::SetScreen(glm::ivec2 screen)
{
    ZR_ASSERT(screen.x > 0 && screen.y > 0, "a screen has a size");
    screen_ = screen;
}

void ManualPointer::Press(glm::vec2 position)
{
    ZR_ASSERT(!held_, "Press while the pointer is already held");
    position_ = position;
    held_ = true;
    pressPending_ = true;
}

void ManualPointer::Release()
{
    ZR_ASSERT(held_, "Release while the pointer is up");
    held_ = false;
    releasePending_ = true;
}

void ManualPointer::Poll(const FrameClock&, PointerState& state)
{
    state.screen = screen_;
    state.position = position_;
    state.held = held_;
    state.pressed = pressPending_;
    state.released = releasePending_;
    state.back = backPending_;
    state.focusLost = focusLostPending_;
    // Cleared once copied out, so a press shows as pressed in one Poll only, while held_ keeps
    // reporting it until Release.
    pressPending_ = false;
    releasePending_ = false;
    backPending_ = false;
    focusLostPending_ = false;
}
} // namespace zr
