/*
 * Opens the process's single SDL window with an OpenGL context and turns SDL's event queue into
 * pointer, key and focus state once a frame. Poll drives this: it clears the last frame's flags,
 * measures the window, sends each event through Handle to its handler, then writes the outcome to
 * the caller's PointerState. Mouse and finger positions are made relative to the portrait picture,
 * so they depend on size_ and drawable_, which MeasureSize keeps current.
 */
#include "engine/platform/Window.h"

#include "engine/core/Assert.h"
#include "engine/platform/detail/NativeWindowSize.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <optional>

namespace zr
{
namespace
{
bool windowOpen = false;

// A variable that is set but empty counts as unset.
bool HasEnv(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

void SetContextAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}
} // namespace

// Looks at the environment only and opens nothing. Naming a driver is enough, so this can be true
// with "offscreen" while ShowsOnScreen is false.
bool Window::DisplayAvailable() { return HasEnv("SDL_VIDEODRIVER") || HasEnv("DISPLAY") || HasEnv("WAYLAND_DISPLAY"); }

Result<std::unique_ptr<Window>> Window::Open(const WindowOptions& options)
{
    using Opened = Result<std::unique_ptr<Window>>;
    if (windowOpen)
        return Opened::Failure("a window is already open");
    if (options.width <= 0 || options.height <= 0)
        return Opened::Failure("window size must be positive, not " + std::to_string(options.width) + " × " +
                               std::to_string(options.height));
    // Touch and mouse are read separately; SDL's synthetic copies would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0)
        return Opened::Failure(std::string("cannot start SDL video: ") + SDL_GetError());
    // SDL reads these attributes when it creates the window and the context, so they have to be
    // set before both.
    SetContextAttributes();
    std::unique_ptr<Window> window(new Window());
    // Each failing return below destroys `window`, which clears this flag and lets a later Open
    // try again. The returned error text is built before that destructor runs, so SDL_GetError
    // still has its message.
    windowOpen = true; // from here the destructor shuts SDL down again
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN);
    window->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       options.width, options.height, flags);
    if (window->window_ == nullptr)
        return Opened::Failure(std::string("cannot open a window: ") + SDL_GetError());
    window->context_ = SDL_GL_CreateContext(window->window_);
    // The version query needs a current context, which SDL_GL_CreateContext has just made; epoxy
    // reports 3.3 as 33.
    if (window->context_ == nullptr || epoxy_gl_version() < 33)
        return Opened::Failure(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
    // True only if vsync was asked for and the driver accepted it; otherwise the interval is set
    // to 0 explicitly rather than left at the driver's default.
    window->vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->vsync_)
        SDL_GL_SetSwapInterval(0);
    window->MeasureSize();
    window->pointer_.SetScreen(window->Picture().size);
    return window;
}

// Also runs for a window that Open only half built, hence the null checks. The context goes before
// its window, and both before SDL itself.
Window::~Window()
{
    if (context_ != nullptr)
        SDL_GL_DeleteContext(context_);
    if (window_ != nullptr)
        SDL_DestroyWindow(window_);
    SDL_Quit();
    windowOpen = false;
}

// SDL's record, unless the windowing system says the window has another size (a
// fullscreen request that no window manager carried out).
void Window::MeasureSize()
{
    SDL_GetWindowSize(window_, &size_.x, &size_.y);
    SDL_GL_GetDrawableSize(window_, &drawable_.x, &drawable_.y);
    std::optional<glm::ivec2> real = detail::NativeWindowSize(window_);
    if (!real || *real == size_)
        return;
    // Must come before size_ is overwritten, as it needs the old ratio. With size_ 1280 × 720,
    // drawable_ 2560 × 1440 and a real size of 1920 × 1080, the width becomes 1920 * 2560 / 1280 =
    // 3840 and the height 2160. The max keeps a zero size from dividing by zero.
    drawable_ = *real * drawable_ / glm::max(size_, glm::ivec2(1)); // the same pixels per point
    size_ = *real;
}

ViewportRect Window::Picture() const { return PortraitViewport::Fit(DrawableSize()); }

void Window::Present() { SDL_GL_SwapWindow(window_); }

std::string Window::Describe() const
{
    auto text = [](GLenum name) {
        const GLubyte* value = glGetString(name);
        return value != nullptr ? std::string(reinterpret_cast<const char*>(value)) : std::string("?");
    };
    return text(GL_RENDERER) + " / " + text(GL_VERSION);
}

std::string Window::VideoDriver()
{
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr ? driver : "";
}

// False too before SDL video has started, when the driver's name is empty.
bool Window::ShowsOnScreen()
{
    std::string driver = VideoDriver();
    return !driver.empty() && driver != "offscreen" && driver != "dummy";
}

glm::vec2 Window::ToScreen(float windowX, float windowY) const
{
    // The division into bars and picture is made in drawable pixels, so the window position is
    // scaled first and the picture's origin subtracted after. A point in the left bar therefore
    // gets a negative x.
    return WindowPointer::ToScreen({windowX, windowY}, glm::max(size_, glm::ivec2(1)), DrawableSize()) -
           glm::vec2(Picture().origin);
}

void Window::Poll(const FrameClock&, PointerState& state)
{
    // These hold for one Poll only, so LetterPressed answers for the latest frame; quit_ and
    // fullscreen_ carry over.
    lettersPressed_ = 0;
    back_ = false;
    focusLost_ = false;
    MeasureSize(); // once a frame: the events below are placed in the window as it is
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
        Handle(&event); // a size change or a fullscreen toggle among them measures again
    const ViewportRect picture = Picture();
    // Taken after the events, since a resize among them may have changed the picture, and handed
    // over before Apply fills the state.
    pointer_.SetScreen(picture.size);
    pointer_.Apply(state);
    state.origin = picture.origin;
    // Combined with or, so a flag already set in the state is not lost.
    state.back = state.back || back_;
    state.focusLost = state.focusLost || focusLost_;
}

void Window::Handle(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    switch (e.type)
    {
    case SDL_QUIT: quit_ = true; break;
    case SDL_KEYDOWN: HandleKey(raw); break;
    case SDL_WINDOWEVENT: HandleWindowEvent(raw); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION: HandleMouse(raw); break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: HandleFinger(raw); break;
    default: break;
    }
}

void Window::HandleKey(const void* raw)
{
    const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(raw)->key;
    const SDL_Keycode sym = key.keysym.sym;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    // Key repeats are ignored, so holding the key goes back once; the or keeps an earlier press in
    // the same frame.
    if (sym == SDLK_ESCAPE || sym == SDLK_AC_BACK)
        back_ = back_ || key.repeat == 0;
    else if ((sym == SDLK_F11 || (alt && (sym == SDLK_RETURN || sym == SDLK_KP_ENTER))) && key.repeat == 0)
        SetFullscreen(!fullscreen_);
    else if (sym >= SDLK_a && sym <= SDLK_z && key.repeat == 0)
        lettersPressed_ |= 1u << (sym - SDLK_a);
}

void Window::HandleWindowEvent(const void* raw)
{
    const Uint8 kind = static_cast<const SDL_Event*>(raw)->window.event;
    // Minimizing or hiding the window counts as losing focus as well.
    if (kind == SDL_WINDOWEVENT_FOCUS_LOST || kind == SDL_WINDOWEVENT_MINIMIZED || kind == SDL_WINDOWEVENT_HIDDEN)
        focusLost_ = true;
    else if (kind == SDL_WINDOWEVENT_SIZE_CHANGED)
        MeasureSize();
}

void Window::SetFullscreen(bool on)
{
    if (!ShowsOnScreen())
        return; // an off-screen surface keeps its size: there is no screen to fill
    // fullscreen_ changes only on success, so after a refused request the next toggle asks for the
    // same mode again. The size is measured either way.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullscreen_ = on;
    MeasureSize();
}

bool Window::LetterPressed(char letter) const
{
    ZR_ASSERT(letter >= 'a' && letter <= 'z', "a lower-case letter");
    return (lettersPressed_ & (1u << (letter - 'a'))) != 0;
}

void Window::HandleMouse(const void* raw)
{
    const SDL_Event& e = *static_cast<const SDL_Event*>(raw);
    if (e.type == SDL_MOUSEMOTION)
    {
        // The hint in Open should already stop mouse events made from touches; this check keeps
        // such an event from moving the pointer twice.
        if (e.motion.which != SDL_TOUCH_MOUSEID)
            pointer_.Move(WindowPointer::kMouse, ToScreen(float(e.motion.x), float(e.motion.y)));
        return;
    }
    if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID)
        return; // touch arrives as finger events
    glm::vec2 at = ToScreen(float(e.button.x), float(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
        pointer_.Down(WindowPointer::kMouse, at);
    else
        pointer_.Up(WindowPointer::kMouse, at);
}

// Fingers skip ToScreen because fractions scale straight to drawable pixels; y is flipped to count
// from the bottom. On a 1920 × 1600 drawable the picture is 900 wide with its origin at x 510, so
// a touch at (0.5, 0.25) lands at (960 - 510, 0.75 * 1600) = (450, 1200).
void Window::HandleFinger(const void* raw)
{
    const SDL_TouchFingerEvent& f = static_cast<const SDL_Event*>(raw)->tfinger;
    glm::vec2 drawable(DrawableSize());
    // Finger positions are fractions of the window, origin top-left.
    glm::vec2 at = glm::vec2(f.x * drawable.x, (1.0f - f.y) * drawable.y) - glm::vec2(Picture().origin);
    // SDL's finger id keeps the touches of several fingers apart from press to release.
    auto id = int64_t(f.fingerId);
    if (f.type == SDL_FINGERDOWN)
        pointer_.Down(id, at);
    else if (f.type == SDL_FINGERUP)
        pointer_.Up(id, at);
    else
        pointer_.Move(id, at);
}
} // namespace zr
