/*
 * Collects press, move and release events for one owner at a time, then hands them over in Apply.
 */
#include "engine/platform/WindowPointer.h"

namespace zr
{
glm::vec2 WindowPointer::ToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize)
{
    glm::vec2 scale = glm::vec2(drawableSize) / glm::vec2(glm::max(windowSize, glm::ivec2(1)));
    // The extra 1 maps whole rows: at equal sizes of height 960, row 0 becomes 959 and row 959
    // becomes 0.
    return {windowPoint.x * scale.x, float(drawableSize.y) - (windowPoint.y + 1.0f) * scale.y};
}

void WindowPointer::Down(int64_t owner, glm::vec2 position)
{
    if (held_)
        return;
    held_ = true;
    owner_ = owner;
    pressed_ = true;
    position_ = position;
}

void WindowPointer::Up(int64_t owner, glm::vec2 position)
{
    if (!held_ || owner != owner_)
        return;
    held_ = false;
    released_ = true;
    position_ = position;
}

void WindowPointer::Move(int64_t owner, glm::vec2 position)
{
    // A hovering mouse moves the pointer too; while held only the owner does.
    if (held_ ? owner == owner_ : owner == kMouse)
        position_ = position;
}

void WindowPointer::Apply(PointerState& state)
{
    state.position = position_;
    state.held = held_;
    state.pressed = pressed_;
    state.released = released_;
    state.screen = screen_;
    // Only the edges are cleared; held_, owner_ and position_ carry over so a hold spans frames.
    pressed_ = released_ = false;
}
} // namespace zr
