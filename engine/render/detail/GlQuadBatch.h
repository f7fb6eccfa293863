// GlQuadBatch: streams textured, tinted quads and lines in world space (sprites, 3D
// text, particles, debug lines). Quads draw in the order given, one call per run of one
// texture; the caller sorts them far to near for blending.
#pragma once

#include "engine/render/DebugDraw.h"
#include "engine/render/DrawList.h"
#include "engine/render/detail/GlTextureCache.h"

#include "engine/render/GlApi.h"

#include <vector>

namespace zr
{
class GlQuadBatch
{
public:
    GlQuadBatch();
    ~GlQuadBatch();
    GlQuadBatch(const GlQuadBatch&) = delete;
    GlQuadBatch& operator=(const GlQuadBatch&) = delete;

    // Texture unit 0 must be the program's sampler. Returns the draw calls made.
    int DrawQuads(const std::vector<WorldQuad>& quads, GlTextureCache& textures);
    int DrawLines(const std::vector<DebugLine>& lines, GlTextureCache& textures);

private:
    struct Vertex
    {
        glm::vec3 position;
        glm::vec2 uv;
        glm::vec4 color;
    };
    void Upload();

    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
};
} // namespace zr
