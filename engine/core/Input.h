// Input: the one primary pointer (mouse or first finger) and the screen size, read in the
// frame's input step. Positions are screen pixels, origin bottom-left, y up. A
// PointerSource (the window, a scripted pointer, the autoplay bot) fills the state.
#pragma once

#include <glm/glm.hpp>

namespace zr
{
struct FrameClock;

struct PointerState
{
    glm::vec2 position{0.0f};
    bool pressed = false;  // went down this frame
    bool held = false;     // is down
    bool released = false; // went up this frame
    glm::ivec2 screen{1080, 1920};
};

class PointerSource
{
public:
    virtual ~PointerSource() = default;
    // Called once at the start of each frame, after the clock advanced. The previous
    // frame's pressed and released flags are already cleared.
    virtual void Poll(const FrameClock& clock, PointerState& state) = 0;
};

// Static view of the current World's pointer.
class Input
{
public:
    static glm::vec2 PointerPosition();
    static bool PointerPressed();
    static bool PointerHeld();
    static bool PointerReleased();
};

class Screen
{
public:
    static int Width();
    static int Height();
};
} // namespace zr
