// The window's picture follows the size the window really has. CTest runs this file twice:
// off screen, and under Xvfb with no window manager, where a fullscreen request is never
// carried out while SDL records the screen's size as the window's.
#include "engine/core/FrameClock.h"
#include "engine/platform/Window.h"

#include <gtest/gtest.h>

// The slow unwinder follows allocations through Mesa, which keeps no frame pointers, so a
// sanitizer build's leak report reaches the system library its suppressions name.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }

namespace
{
constexpr glm::ivec2 kSize{540, 960};

void PollFrames(zr::Window& window, int frames)
{
    zr::FrameClock clock;
    zr::PointerState state;
    for (int i = 0; i < frames; ++i)
        window.Poll(clock, state);
}
} // namespace

TEST(WindowSizeTest, AFullscreenRequestThatIsNotCarriedOutLeavesThePictureAtTheWindowsSize)
{
    zr::WindowOptions options;
    options.width = kSize.x;
    options.height = kSize.y;
    auto opened = zr::Window::Open(options);
    ASSERT_TRUE(opened) << opened.Error();
    zr::Window& window = *opened.Value();
    SCOPED_TRACE(zr::Window::VideoDriver());
    PollFrames(window, 3);
    ASSERT_EQ(window.DrawableSize(), kSize);

    window.SetFullscreen(true);
    PollFrames(window, 3);
    EXPECT_EQ(window.DrawableSize(), kSize) << "the window was not resized";
    EXPECT_EQ(window.Picture().size, kSize);

    window.SetFullscreen(false);
    PollFrames(window, 3);
    EXPECT_EQ(window.DrawableSize(), kSize);
}
