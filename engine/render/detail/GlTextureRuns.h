// The steps both quad batches share. ReserveQuadVertices makes the vertex list's room
// follow the quad list's, so that it grows only in a frame where the quads' list did.
// DrawTextureRuns draws quads already uploaded as six vertices each, one draw call per
// run of consecutive quads that share a texture. Both quad batches keep their order
// (far to near, or UI paint order), so runs are never merged across a change.
#pragma once

#include "engine/render/detail/GlTextureCache.h"

#include "engine/render/GlApi.h"

#include <cstddef>
#include <vector>

namespace zr
{
constexpr size_t kVerticesPerQuad = 6; // two triangles

template <class Vertex, class Quad>
void ReserveQuadVertices(std::vector<Vertex>& vertices, const std::vector<Quad>& quads)
{
    vertices.reserve(kVerticesPerQuad * quads.capacity()); // nothing when the room is there
}

template <class Quad>
int DrawTextureRuns(const std::vector<Quad>& quads, GlTextureCache& textures)
{
    int calls = 0;
    for (size_t i = 0; i < quads.size();)
    {
        size_t end = i + 1;
        while (end < quads.size() && quads[end].texture == quads[i].texture)
            ++end;
        glBindTexture(GL_TEXTURE_2D, textures.Get(quads[i].texture));
        glDrawArrays(GL_TRIANGLES, GLint(i * kVerticesPerQuad), GLsizei((end - i) * kVerticesPerQuad));
        ++calls;
        i = end;
    }
    return calls;
}
} // namespace zr
