// GlProgram: one linked GLSL program. Compile or link errors are fatal with the driver's
// log: shaders ship with the engine, so a failure is a bug, not bad input. Uniform
// locations are looked up by name on first use and cached. Needs a current GL context.
#pragma once

#include "engine/render/GlApi.h"

#include <glm/glm.hpp>

#include <string>
#include <unordered_map>

namespace zr
{
class GlProgram
{
public:
    // Shader bodies without a version line: GlApi.h supplies the dialect's.
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    void Use() const { glUseProgram(program_); }
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const glm::vec2& value);
    void Set(const char* name, const glm::vec3& value);
    void Set(const char* name, const glm::mat4& value);

private:
    GLint Location(const char* name);

    GLuint program_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};
} // namespace zr
