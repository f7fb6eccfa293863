// GlUiBatch: draws the UI painter's quads in screen pixels, in order, one call per run
// of one texture, with rounded corners cut in the fragment shader.
#pragma once

#include "engine/render/UiPainter.h"
#include "engine/render/detail/GlTextureCache.h"

#include "engine/render/GlApi.h"

#include <vector>

namespace zr
{
class GlUiBatch
{
public:
    GlUiBatch();
    ~GlUiBatch();
    GlUiBatch(const GlUiBatch&) = delete;
    GlUiBatch& operator=(const GlUiBatch&) = delete;

    int Draw(const std::vector<UiQuad>& quads, GlTextureCache& textures); // returns draw calls

private:
    struct Vertex
    {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local; // from the shape's centre
        glm::vec3 shape; // half size, radius
    };

    GLuint vao_ = 0, buffer_ = 0;
    size_t capacity_ = 0;
    std::vector<Vertex> vertices_;
};
} // namespace zr
