// Input: the one primary pointer (mouse or first finger) and the screen size, read in the
// frame's input step, with the two app signals of the frame: the back key (Escape, a
// phone's back) and the loss of focus (window unfocused or minimised, page hidden).
// Positions are screen pixels of the game's picture, origin bottom-left, y up. A
// PointerSource (the window, a scripted pointer, the autoplay bot) fills the state.
#pragma once

#include <glm/glm.hpp>

namespace zr
{
struct FrameClock;

struct PointerState
{
    // Pixels, a portrait phone's: the screen every pointer assumes until its source
    // reports the real one.
    static constexpr glm::ivec2 kDefaultScreen{1080, 1920};

    glm::vec2 position{0.0f};
    bool pressed = false;  // went down this frame
    bool held = false;     // is down
    bool released = false; // went up this frame
    glm::ivec2 screen{kDefaultScreen};
    // Where the picture starts in the window's drawable: the width of the side bars when
    // the window is wider than the game's portrait aspect.
    glm::ivec2 origin{0, 0};
    bool back = false;      // the back key went down this frame
    bool backTaken = false; // a component acted on it (else the app quits)
    bool focusLost = false; // the app went to the background this frame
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
    // True once per back press: the caller acts on it, and the app does not quit.
    static bool TakeBack();
    static bool FocusLost();
};

class Screen
{
public:
    static int Width();
    static int Height();
};
} // namespace zr
