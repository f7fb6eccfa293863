/*
 * Finds the X11 window behind an SDL window and asks the X server for its current size, giving
 * nullopt in builds or sessions without X11.
 */
#include "engine/platform/detail/NativeWindowSize.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace zr::detail
{
std::optional<glm::ivec2> NativeWindowSize(SDL_Window* window)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL_GetWindowWMInfo checks this version before filling info, so it must be set first.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0 || attributes.width <= 0 ||
        attributes.height <= 0)
        return std::nullopt;
    return glm::ivec2(attributes.width, attributes.height);
#else
    (void)window;
    return std::nullopt;
#endif
}
} // namespace zr::detail
