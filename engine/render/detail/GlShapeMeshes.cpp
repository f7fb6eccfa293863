/*
 * Keeps a static vertex and index buffer per built-in shape and streams the frame's instances into
 * one shared buffer. Upload lays out the opaque instances shape by shape, then the blended ones,
 * and notes where each group starts. DrawOpaque and DrawBlended turn those notes into ranges for
 * Draw, so Upload must run before them in a frame.
 */
#include "engine/render/detail/GlShapeMeshes.h"

#include <algorithm>
#include <cstddef>

namespace zr
{
namespace
{
// These numbers must match the input locations in kLitVertex.
constexpr GLuint kModelAttribute = 2; // four columns: 2..5
constexpr GLuint kColorAttribute = 6;
constexpr GLuint kEmissionAttribute = 7;
} // namespace

GlShapeMeshes::GlShapeMeshes()
{
    glGenBuffers(1, &instanceBuffer_);
    for (int i = 0; i < kMeshShapeCount; ++i)
    {
        MeshData data = BuildMeshShape(MeshShape(i));
        Shape& shape = shapes_[size_t(i)];
        glGenVertexArrays(1, &shape.vao);
        glGenBuffers(1, &shape.vertices);
        glGenBuffers(1, &shape.indices);
        glBindVertexArray(shape.vao);
        glBindBuffer(GL_ARRAY_BUFFER, shape.vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        // Positions are read from the very start of each MeshVertex.
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
        // The index buffer binding is stored in the vertex array object, so it has to be made
        // while this shape's one is bound; Draw then needs no index bind.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, shape.indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                     GL_STATIC_DRAW);
        shape.indexCount = GLsizei(data.indices.size());
        for (GLuint a = kModelAttribute; a <= kEmissionAttribute; ++a)
        {
            glEnableVertexAttribArray(a);
            // Divisor 1 moves these inputs on once per instance instead of once per vertex. Their
            // pointers are left to Draw, because they depend on the range drawn.
            glVertexAttribDivisor(a, 1);
        }
    }
    glBindVertexArray(0);
}

GlShapeMeshes::~GlShapeMeshes()
{
    for (Shape& shape : shapes_)
    {
        glDeleteVertexArrays(1, &shape.vao);
        glDeleteBuffers(1, &shape.vertices);
        glDeleteBuffers(1, &shape.indices);
    }
    glDeleteBuffers(1, &instanceBuffer_);
}

void GlShapeMeshes::Upload(const DrawList& list, const std::vector<BlendedMesh>& blended)
{
    staging_.clear();
    for (int i = 0; i < kMeshShapeCount; ++i)
    {
        const auto& batch = list.Opaque(MeshShape(i));
        // Offsets count instances, not bytes. Opaque batches of 3, 0 and 2 start at 0, 3 and 3,
        // and the blended ones follow at 5.
        opaqueFirst_[size_t(i)] = staging_.size();
        opaqueCount_[size_t(i)] = batch.size();
        staging_.insert(staging_.end(), batch.begin(), batch.end());
    }
    blendedFirst_ = staging_.size();
    for (const BlendedMesh& mesh : blended)
        staging_.push_back(mesh.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // Growing at least twofold keeps a slowly rising count from resizing each frame: from 100, a
    // need of 120 gives 200, while a need of 500 gives 500.
    if (staging_.size() > capacity_)
        capacity_ = std::max(staging_.size(), capacity_ * 2);
    // Orphan last frame's storage so the driver need not wait for it.
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity_ * sizeof(MeshInstance)), nullptr, GL_STREAM_DRAW);
    if (!staging_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(MeshInstance)), staging_.data());
}

// Draws `count` instances starting at `first`. The instanced call used here takes no first
// instance, so the start is built into the attribute pointers, which are set again for each range.
void GlShapeMeshes::Draw(MeshShape which, size_t first, size_t count)
{
    const Shape& shape = shapes_[size_t(which)];
    glBindVertexArray(shape.vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t base = first * sizeof(MeshInstance);
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    // A matrix attribute is fed as four vec4 columns, each with its own location and offset.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(kModelAttribute + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              at(offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    glVertexAttribPointer(kColorAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          at(offsetof(MeshInstance, color)));
    glVertexAttribPointer(kEmissionAttribute, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          at(offsetof(MeshInstance, emission)));
    glDrawElementsInstanced(GL_TRIANGLES, shape.indexCount, GL_UNSIGNED_INT, nullptr, GLsizei(count));
}

int GlShapeMeshes::DrawOpaque()
{
    int calls = 0;
    for (int i = 0; i < kMeshShapeCount; ++i)
        if (opaqueCount_[size_t(i)] > 0)
        {
            Draw(MeshShape(i), opaqueFirst_[size_t(i)], opaqueCount_[size_t(i)]);
            ++calls;
        }
    return calls;
}

// Expects the same list, in the same order, that Upload received, since index i is read as
// instance blendedFirst_ + i. Runs are not joined across another shape, which would break the
// blending order: shapes A, A, B, A take three calls.
int GlShapeMeshes::DrawBlended(const std::vector<BlendedMesh>& blended)
{
    int calls = 0;
    for (size_t i = 0; i < blended.size();)
    {
        size_t end = i + 1;
        while (end < blended.size() && blended[end].shape == blended[i].shape)
            ++end;
        Draw(blended[i].shape, blendedFirst_ + i, end - i);
        ++calls;
        i = end;
    }
    return calls;
}
} // namespace zr
