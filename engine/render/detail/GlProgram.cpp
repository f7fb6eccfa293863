/*
 * Turns two GLSL bodies into a linked GL program and feeds its uniforms. The constructor compiles
 * both stages, links them and reports the first failure with the driver's text. After that, each
 * Set finds its uniform through Location and writes to whichever program is current, so Use must
 * come first.
 */
#include "engine/render/detail/GlProgram.h"

#include "engine/core/Assert.h"

#include <glm/gtc/type_ptr.hpp>

#include <vector>

namespace zr
{
namespace
{
std::string ShaderLog(GLuint shader)
{
    GLint length = 0;
    // A shader without a log reports length 0; keeping one zeroed byte makes the result an empty
    // string.
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(size_t(std::max(length, 1)));
    glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* body)
{
    GLuint shader = glCreateShader(kind);
    // GL joins the two strings in order, so the header's version line comes before the body, as
    // GLSL demands.
    const char* parts[] = {gl::kShaderHeader, body};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    ZR_ASSERT(ok == GL_TRUE, "shader does not compile: " + ShaderLog(shader));
    return shader;
}
} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource)
{
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // While attached, the shaders are just marked for deletion; GL frees them together with the
    // program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE)
    {
        char log[2048] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        ZR_ASSERT(false, std::string("shader program does not link: ") + log);
    }
}

GlProgram::~GlProgram() { glDeleteProgram(program_); }

GLint GlProgram::Location(const char* name)
{
    auto found = locations_.find(name);
    if (found != locations_.end())
        return found->second;
    // A name that is no active uniform gives -1, which is cached as well; GL silently ignores
    // writes to location -1.
    GLint location = glGetUniformLocation(program_, name);
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) { glUniform1i(Location(name), value); }
void GlProgram::Set(const char* name, float value) { glUniform1f(Location(name), value); }
void GlProgram::Set(const char* name, const glm::vec2& v) { glUniform2fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::vec3& v) { glUniform3fv(Location(name), 1, glm::value_ptr(v)); }
void GlProgram::Set(const char* name, const glm::mat4& m)
{
    glUniformMatrix4fv(Location(name), 1, GL_FALSE, glm::value_ptr(m));
}
} // namespace zr
