/*
 * Asks the platform layer, Emscripten's HTML5 API on the web or SDL2 on the desktop, for the
 * current GL context.
 */
#include "engine/render/GlApi.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#else
#include <SDL2/SDL.h>
#endif

namespace zr::gl
{
bool ContextCurrent()
{
#ifdef __EMSCRIPTEN__
    return emscripten_webgl_get_current_context() != 0;
#else
    return SDL_GL_GetCurrentContext() != nullptr;
#endif
}
} // namespace zr::gl
