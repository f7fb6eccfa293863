// NativeWindowSize: the size an SDL window really has on screen, asked of the windowing
// system itself. SDL's own record can be wrong: on X11 without a window manager, a
// fullscreen request is never carried out, yet SDL records the screen's size as the
// window's. Only X11 is asked; elsewhere SDL's record holds.
#pragma once

#include <glm/glm.hpp>

#include <optional>

struct SDL_Window;

namespace zr::detail
{
// Window pixels (on X11 also the drawable's), or nullopt where SDL's record holds.
std::optional<glm::ivec2> NativeWindowSize(SDL_Window* window);
} // namespace zr::detail
