// GlShapeMeshes: the built-in shapes on the GPU and the frame's instance buffer. All
// instances of a frame are uploaded at once; opaque ones draw as one instanced call per
// shape, blended ones (already sorted far to near) as one call per run of one shape.
#pragma once

#include "engine/render/DrawList.h"

#include "engine/render/GlApi.h"

#include <array>
#include <vector>

namespace zr
{
class GlShapeMeshes
{
public:
    GlShapeMeshes();
    ~GlShapeMeshes();
    GlShapeMeshes(const GlShapeMeshes&) = delete;
    GlShapeMeshes& operator=(const GlShapeMeshes&) = delete;

    // Uploads the opaque instances of `list` and then `blended`, in that order.
    void Upload(const DrawList& list, const std::vector<BlendedMesh>& blended);
    int DrawOpaque(); // returns the draw calls made
    int DrawBlended(const std::vector<BlendedMesh>& blended);

private:
    struct Shape
    {
        GLuint vao = 0, vertices = 0, indices = 0;
        GLsizei indexCount = 0;
    };
    void Draw(MeshShape shape, size_t first, size_t count);

    std::array<Shape, kMeshShapeCount> shapes_;
    GLuint instanceBuffer_ = 0;
    size_t capacity_ = 0; // instances the buffer holds
    std::vector<MeshInstance> staging_;
    std::array<size_t, kMeshShapeCount> opaqueFirst_{};
    std::array<size_t, kMeshShapeCount> opaqueCount_{};
    size_t blendedFirst_ = 0;
};
} // namespace zr
