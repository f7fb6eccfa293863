/*
 * Turns world-space quads and debug lines into one flat vertex list, copies it to the GPU and
 * draws it. Both draw methods refill vertices_, call Upload, then issue GL calls that read the
 * vertex array Upload leaves bound. List and buffer are shared, so each draw replaces what the
 * previous one uploaded.
 */
#include "engine/render/detail/GlQuadBatch.h"

#include "engine/render/detail/GlTextureRuns.h"

#include <algorithm>
#include <cstddef>

namespace zr
{
GlQuadBatch::GlQuadBatch()
{
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &buffer_);
    // The vertex array records the buffer bound at each glVertexAttribPointer call, so both binds
    // must come before the attribute setup.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, color)));
    glBindVertexArray(0);
}

GlQuadBatch::~GlQuadBatch()
{
    glDeleteVertexArrays(1, &vao_);
    glDeleteBuffers(1, &buffer_);
}

void GlQuadBatch::Upload()
{
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    // Capacity counts vertices and never shrinks: after 10 quads (60 vertices), a draw of 5 still
    // allocates 60 and fills the first 30.
    capacity_ = std::max(capacity_, vertices_.size());
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vertices_.size() * sizeof(Vertex)), vertices_.data());
}

int GlQuadBatch::DrawQuads(const std::vector<WorldQuad>& quads, GlTextureCache& textures)
{
    if (quads.empty())
        return 0;
    vertices_.clear();
    ReserveQuadVertices(vertices_, quads);
    for (const WorldQuad& q : quads)
    {
        glm::vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
        // Two triangles share the diagonal from corner 0 to corner 2. Each quad must give exactly
        // six vertices, since DrawTextureRuns looks for quad i at vertex 6 * i.
        for (int k : {0, 1, 2, 0, 2, 3})
            vertices_.push_back({q.corners[size_t(k)], uv[k], q.color});
    }
    Upload();
    return DrawTextureRuns(quads, textures);
}

int GlQuadBatch::DrawLines(const std::vector<DebugLine>& lines, GlTextureCache& textures)
{
    if (lines.empty())
        return 0;
    vertices_.clear();
    for (const DebugLine& line : lines)
    {
        vertices_.push_back({line.a, {0.5f, 0.5f}, line.color});
        vertices_.push_back({line.b, {0.5f, 0.5f}, line.color});
    }
    Upload();
    // Plain white is the same everywhere, so the uv given to the line ends could be any point.
    glBindTexture(GL_TEXTURE_2D, textures.Get(nullptr));
    glDrawArrays(GL_LINES, 0, GLsizei(vertices_.size()));
    return 1;
}
} // namespace zr
