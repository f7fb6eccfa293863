// The window's primary pointer: mouse and fingers share it, the first one down owns it.
#include "engine/platform/WindowPointer.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Feeds down, move and up events to a WindowPointer and reads back what a frame would see. Reading
// goes through this helper, which applies the pointer to a new PointerState on each call, so what
// a test finds there comes from the pointer and not from an earlier frame. The last test needs no
// pointer object and checks the static conversion from window points to screen pixels.
PointerState Frame(WindowPointer& pointer)
{
    PointerState state;
    pointer.Apply(state);
    return state;
}

TEST(WindowPointerTest, PressHoldReleaseAcrossFrames)
{
    WindowPointer pointer;
    pointer.SetScreen({540, 960});
    pointer.Down(WindowPointer::kMouse, {10, 20});
    PointerState first = Frame(pointer);
    EXPECT_TRUE(first.pressed && first.held && !first.released);
    EXPECT_EQ(first.position, glm::vec2(10, 20));
    EXPECT_EQ(first.screen, glm::ivec2(540, 960));

    pointer.Move(WindowPointer::kMouse, {30, 40});
    PointerState second = Frame(pointer);
    EXPECT_TRUE(!second.pressed && second.held);
    EXPECT_EQ(second.position, glm::vec2(30, 40));

    pointer.Up(WindowPointer::kMouse, {35, 45});
    PointerState third = Frame(pointer);
    EXPECT_TRUE(third.released && !third.held && !third.pressed);
    EXPECT_EQ(third.position, glm::vec2(35, 45));
}

// Both events arrive before the only read, so the press has to be remembered although the finger
// is already up.
TEST(WindowPointerTest, TapWithinOneFrameReportsBoth)
{
    WindowPointer pointer;
    pointer.Down(7, {100, 100});
    pointer.Up(7, {100, 100});
    PointerState state = Frame(pointer);
    EXPECT_TRUE(state.pressed && state.released && !state.held);
}

TEST(WindowPointerTest, SecondFingerNeitherMovesNorEndsTheHold)
{
    WindowPointer pointer;
    pointer.Down(1, {100, 100});
    // Uses up the press edge, so that the later read can expect held without pressed.
    Frame(pointer);
    pointer.Down(2, {400, 400});
    pointer.Move(2, {410, 410});
    pointer.Up(2, {410, 410});
    pointer.Move(WindowPointer::kMouse, {0, 0});
    PointerState state = Frame(pointer);
    EXPECT_TRUE(state.held && !state.pressed && !state.released);
    EXPECT_EQ(state.position, glm::vec2(100, 100));

    pointer.Up(1, {120, 100});
    EXPECT_TRUE(Frame(pointer).released);
}
} // namespace
} // namespace zr

namespace zr
{
namespace
{
TEST(WindowPointerTest, WindowPointsBecomeBottomLeftDrawablePixels)
{
    struct Case
    {
        glm::vec2 window;
        glm::ivec2 windowSize, drawableSize;
        glm::vec2 screen;
    };
    // The last row scales by 1080 / 540 = 2: x is 100 * 2 = 200, and y is (960 - 1 - 0) * 2 =
    // 1918. Flipping after the scaling would give 1919 instead.
    const Case cases[] = {
        {{0, 0}, {540, 960}, {540, 960}, {0, 959}},        // top-left pixel
        {{539, 959}, {540, 960}, {540, 960}, {539, 0}},    // bottom-right pixel
        {{100, 0}, {540, 960}, {1080, 1920}, {200, 1918}}, // a high-density screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowPointer::ToScreen(c.window, c.windowSize, c.drawableSize), c.screen)
            << c.window.x << ", " << c.window.y;
}
} // namespace
} // namespace zr
