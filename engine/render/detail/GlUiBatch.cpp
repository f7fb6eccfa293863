/*
 * Expands each UI quad into six vertices that carry, besides position, uv and colour, what
 * rounding the corners needs: the place relative to the clipping shape's centre, and that shape's
 * half size and radius. Draw rebuilds and uploads the whole list, then leaves the vertex array
 * bound for DrawTextureRuns, which draws it in paint order.
 */
#include "engine/render/detail/GlUiBatch.h"

#include "engine/render/detail/GlTextureRuns.h"

#include <algorithm>
#include <cstddef>

namespace zr
{
namespace
{
// Acts on the vertex array and array buffer bound at the time, so both must be bound first; stride
// and offset are in bytes.
void Attribute(GLuint index, GLint size, size_t stride, size_t offset)
{
    glEnableVertexAttribArray(index);
    glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<void*>(offset));
}
} // namespace

GlUiBatch::GlUiBatch()
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    Attribute(0, 2, sizeof(Vertex), offsetof(Vertex, position));
    Attribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    Attribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    Attribute(3, 2, sizeof(Vertex), offsetof(Vertex, local));
    Attribute(4, 3, sizeof(Vertex), offsetof(Vertex, shape));
    glBindVertexArray(0);
}

GlUiBatch::~GlUiBatch()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

int GlUiBatch::Draw(const std::vector<UiQuad>& quads, GlTextureCache& textures)
{
    if (quads.empty())
        return 0;
    vertices_.clear();
    ReserveQuadVertices(vertices_, quads);
    for (const UiQuad& q : quads)
    {
        glm::vec2 corners[4] = {q.rect.min, {q.rect.max.x, q.rect.min.y}, q.rect.max, {q.rect.min.x, q.rect.max.y}};
        glm::vec2 uvs[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        // Measured from shape, not rect, so a partly filled quad keeps the whole shape's corners:
        // with shape (0,0)-(100,40) and rect (0,0)-(50,40), local x runs from -50 to 0 while the
        // half size stays (50, 20).
        glm::vec3 shape(q.shape.Size() * 0.5f, q.radius);
        for (int k : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({corners[k], uvs[k], q.color, corners[k] - q.shape.Centre(), shape});
    }
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    capacity_ = std::max(capacity_, vertices_.size());
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
    return DrawTextureRuns(quads, textures);
}
} // namespace zr
