// MeshShape: the built-in shapes a renderer draws, and their triangle data.
// Every shape fits the unit cube centred on the origin (box 1 × 1 × 1, sphere and
// cylinder of diameter 1, cone with its base at y = -0.5 and apex at y = +0.5, plane
// 1 × 1 in x-z facing +y), except the capsule, which is 1 wide and 2 tall like the usual
// character capsule. Faces share no vertices, so each triangle is flat-shaded: the
// low-poly look. Triangles wind counter-clockwise seen from outside in a right-handed
// frame; the renderer accounts for the left-handed world (see RenderSystem.cpp).
#pragma once

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace zr
{
enum class MeshShape
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Plane,
    Cone,
};
inline constexpr int kMeshShapeCount = 6;

template <>
struct EnumNames<MeshShape>
{
    static constexpr std::array<std::string_view, kMeshShapeCount> names{"Box",      "Sphere", "Capsule",
                                                                         "Cylinder", "Plane",  "Cone"};
};

struct MeshVertex
{
    glm::vec3 position;
    glm::vec3 normal; // the face normal
};

struct MeshData
{
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices; // triangles
};

// Builds the triangles of a shape. Cheap enough to call once per shape at start-up.
MeshData BuildMeshShape(MeshShape shape);
} // namespace zr
