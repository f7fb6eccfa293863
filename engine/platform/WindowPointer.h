// WindowPointer: turns a window's mouse and touch events into the one primary pointer
// of PointerState. The left mouse button and the first finger down are one pointer:
// whichever goes down first owns it until it goes up; others are ignored meanwhile, so a
// second finger never moves or ends the hold. Positions arrive in screen pixels with the
// origin bottom-left, y up (the window converts). A press and a release in one frame
// are both reported; `held` reflects the state at the end of the frame.
#pragma once

#include "engine/core/Input.h"

#include <glm/glm.hpp>

#include <cstdint>

namespace zr
{
class WindowPointer
{
public:
    // A window point (origin top-left, y down, in window units) as a screen pixel of the
    // drawable (origin bottom-left, y up); the two sizes differ on high-density screens.
    static glm::vec2 ToScreen(glm::vec2 windowPoint, glm::ivec2 windowSize, glm::ivec2 drawableSize);

    static constexpr int64_t kMouse = INT64_MIN; // owner id of the mouse; fingers use their own ids

    void Down(int64_t owner, glm::vec2 position);
    void Up(int64_t owner, glm::vec2 position);
    void Move(int64_t owner, glm::vec2 position);
    void SetScreen(glm::ivec2 size) { screen_ = size; }

    // Writes this frame's pointer into `state` and starts collecting the next frame.
    void Apply(PointerState& state);

private:
    glm::vec2 position_{0.0f};
    glm::ivec2 screen_{PointerState::kDefaultScreen};
    int64_t owner_ = 0;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
};
} // namespace zr
