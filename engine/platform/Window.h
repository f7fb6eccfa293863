// Window: the game's SDL2 window with an OpenGL 3.3 core context (through libepoxy),
// portrait, of the options' size (`kDefaultWidth` × `kDefaultHeight` unless given),
// resizable, vsync on where the driver has it. It is the World's PointerSource: each
// frame it pumps the window's events, feeds the primary pointer (mouse or touch, pixels
// of the game's picture, origin bottom-left, y up), the picture's place in the drawable
// (as PortraitViewport fits it, with side bars on a wider window), the back key (Escape,
// a phone's back) and the loss of focus; closing the window is a quit request. F11 and
// Alt+Enter toggle fullscreen. The picture follows the size the window really has, which
// the windowing system reports once a frame (SDL's own record can be wrong, as after a
// fullscreen request that no window manager carried out). It also notes which letter keys went down during the
// frame's poll (key repeats left out), for developer shortcuts.
//
// One window exists at a time; it owns SDL's video subsystem and shuts it down when
// destroyed, so it must outlive the World that draws into it. With
// SDL_VIDEODRIVER=offscreen it opens without a display (Mesa's llvmpipe through EGL).
#pragma once

#include "engine/core/Input.h"
#include "engine/core/Result.h"
#include "engine/platform/PortraitViewport.h"
#include "engine/platform/WindowPointer.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <memory>
#include <string>

struct SDL_Window;

namespace zr
{
struct WindowOptions
{
    static constexpr int kDefaultWidth = 540; // pixels, portrait
    static constexpr int kDefaultHeight = 960;

    int width = kDefaultWidth;
    int height = kDefaultHeight;
    std::string title = "ziprun";
    bool vsync = true;
    bool visible = true;
};

class Window final : public PointerSource
{
public:
    // The window, or why no window or context can be had.
    static Result<std::unique_ptr<Window>> Open(const WindowOptions& options);
    // True when a display (or an explicit SDL video driver) is there to open a window on.
    static bool DisplayAvailable();
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void Poll(const FrameClock& clock, PointerState& state) override;
    bool QuitRequested() const { return quit_; }
    // True when the letter key ('a' … 'z') went down in this frame's poll.
    bool LetterPressed(char letter) const;
    void RequestQuit() { quit_ = true; }
    glm::ivec2 DrawableSize() const { return drawable_; }
    // The game's picture in the drawable: portrait, centred, the rest bars.
    ViewportRect Picture() const;
    bool Fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    // False when the driver refused a swap interval: the loop then caps the frame rate.
    bool Vsync() const { return vsync_; }
    void Present();
    // The GL renderer and version, for logs ("llvmpipe ... / 4.5 (Core Profile) Mesa").
    std::string Describe() const;
    // SDL's video driver ("x11", "wayland", "offscreen"...).
    static std::string VideoDriver();
    // False when the driver draws off screen ("offscreen", "dummy"): nobody sees the window.
    static bool ShowsOnScreen();

private:
    Window() = default;
    // SDL events, passed untyped to keep SDL's headers out of this one.
    void Handle(const void* event);
    void HandleMouse(const void* event);
    void HandleFinger(const void* event);
    void HandleKey(const void* event);
    void HandleWindowEvent(const void* event);
    glm::vec2 ToScreen(float windowX, float windowY) const;
    void MeasureSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    WindowPointer pointer_;
    bool quit_ = false;
    bool back_ = false;      // this poll
    bool focusLost_ = false; // this poll
    glm::ivec2 size_{1};     // window points, as measured
    glm::ivec2 drawable_{1}; // pixels, as measured
    bool fullscreen_ = false;
    bool vsync_ = false;
    uint32_t lettersPressed_ = 0; // bit (letter - 'a'), cleared at each poll
};
} // namespace zr
