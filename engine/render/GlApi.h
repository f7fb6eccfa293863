// GlApi: the one place that picks the OpenGL headers and the shading-language dialect.
// The desktop draws with OpenGL 3.3 core (through libepoxy), the web with WebGL 2
// (OpenGL ES 3.0); both run the same shader bodies, and only the first lines differ.
#pragma once

#ifdef __EMSCRIPTEN__
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

namespace zr::gl
{
// The version line (and, for GLSL ES, the default precisions) put before every shader body.
#ifdef __EMSCRIPTEN__
inline constexpr const char* kShaderHeader = "#version 300 es\nprecision highp float;\nprecision highp int;\n";
#else
inline constexpr const char* kShaderHeader = "#version 330 core\n";
#endif

// True when a GL context is current on this thread.
bool ContextCurrent();
} // namespace zr::gl
