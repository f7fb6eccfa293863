// DrawList: what one frame draws in the world, gathered on the CPU before any GPU work.
// Opaque meshes are grouped by shape, so that each shape is one instanced draw however
// many objects and materials use it; blended meshes and camera-facing quads (sprites,
// 3D text, particles) are kept in lists that the renderer sorts far to near. Nothing
// here touches the GPU, so gathering works (and is testable) headless.
#pragma once

#include "engine/render/MeshShape.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <array>
#include <vector>

namespace zr
{
class Material;

struct MeshInstance
{
    glm::mat4 model;
    glm::vec4 color;
    glm::vec4 emission;
};

struct BlendedMesh
{
    MeshShape shape;
    MeshInstance instance;
};

// Corners in order bottom-left, bottom-right, top-right, top-left.
struct WorldQuad
{
    std::array<glm::vec3, 4> corners;
    glm::vec2 uvMin{0.0f, 1.0f}; // uv of the bottom-left corner (uv y runs down)
    glm::vec2 uvMax{1.0f, 0.0f}; // uv of the top-right corner
    glm::vec4 color{1.0f};
    const Texture* texture = nullptr; // nullptr: plain colour
};

struct DrawView
{
    glm::vec3 position{0.0f};
    glm::vec3 right{1, 0, 0};
    glm::vec3 up{0, 1, 0};
    glm::vec3 forward{0, 0, 1};
};

class DrawList
{
public:
    // Room for this many quads (particles, glyphs) and meshes of each shape is made with
    // the list, so that a frame with more of them than any before it takes nothing from
    // the heap up to there.
    static constexpr size_t kQuadsMade = 2048;
    static constexpr size_t kMeshesMade = 1024;

    DrawList()
    {
        quads_.reserve(kQuadsMade);
        blended_.reserve(kMeshesMade);
        for (auto& shape : opaque_)
            shape.reserve(kMeshesMade);
    }
    void Clear();
    void AddMesh(MeshShape shape, const glm::mat4& model, const Material& material);
    void AddQuad(const WorldQuad& quad) { quads_.push_back(quad); }

    DrawView view;
    const std::vector<MeshInstance>& Opaque(MeshShape shape) const { return opaque_[size_t(shape)]; }
    std::vector<BlendedMesh>& Blended() { return blended_; }
    std::vector<WorldQuad>& Quads() { return quads_; }

private:
    std::array<std::vector<MeshInstance>, kMeshShapeCount> opaque_;
    std::vector<BlendedMesh> blended_;
    std::vector<WorldQuad> quads_;
};

// Implemented by every component that draws into the world.
class Drawable
{
public:
    virtual ~Drawable() = default;
    virtual void Collect(DrawList& list) const = 0;

private:
    friend class RenderList;
    size_t renderSlot_ = SIZE_MAX; // place in the RenderList while joined
};
} // namespace zr
