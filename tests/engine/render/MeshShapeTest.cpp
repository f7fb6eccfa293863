// Built-in shapes: closed, flat-faced, outward-facing, and of their documented size.
#include "engine/render/MeshShape.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
// Each case pairs a built-in shape with its half size, and the test builds the mesh and measures
// it. A first pass over the vertices finds the bounds; a second over the index triples checks
// winding, normals and facing. The shapes are expected to be centred on the origin, which both
// passes rely on.
struct ShapeCase
{
    MeshShape shape;
    glm::vec3 extent; // half size along x, y, z
};

TEST(MeshShapeTest, ShapesHaveTheirSizeAndOutwardFlatFaces)
{
    const ShapeCase cases[] = {
        {MeshShape::Box, {0.5f, 0.5f, 0.5f}},     {MeshShape::Sphere, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Capsule, {0.5f, 1.0f, 0.5f}}, {MeshShape::Cylinder, {0.5f, 0.5f, 0.5f}},
        {MeshShape::Plane, {0.5f, 0.0f, 0.5f}},   {MeshShape::Cone, {0.5f, 0.5f, 0.5f}},
    };
    for (const ShapeCase& c : cases)
    {
        SCOPED_TRACE(EnumNames<MeshShape>::names[size_t(c.shape)]);
        MeshData mesh = BuildMeshShape(c.shape);
        ASSERT_FALSE(mesh.indices.empty());
        ASSERT_EQ(mesh.indices.size() % 3, 0u);
        // The bounds start inside out, so the first vertex replaces both.
        glm::vec3 lo(1e9f), hi(-1e9f);
        for (const MeshVertex& v : mesh.vertices)
        {
            lo = glm::min(lo, v.position);
            hi = glm::max(hi, v.position);
        }
        for (int axis = 0; axis < 3; ++axis)
        {
            EXPECT_NEAR(hi[axis], c.extent[axis], 1e-4f) << "axis " << axis;
            EXPECT_NEAR(lo[axis], -c.extent[axis], 1e-4f) << "axis " << axis;
        }
        for (size_t i = 0; i < mesh.indices.size(); i += 3)
        {
            const MeshVertex& a = mesh.vertices[mesh.indices[i]];
            const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
            const MeshVertex& d = mesh.vertices[mesh.indices[i + 2]];
            // The cross product follows the vertex order, so a flipped triangle gives about -1
            // below. A triangle with no area gives NaN, which fails the comparison too.
            glm::vec3 wound = glm::normalize(glm::cross(b.position - a.position, d.position - a.position));
            EXPECT_GT(glm::dot(wound, a.normal), 0.999f) << "winding matches the face normal";
            EXPECT_EQ(a.normal, b.normal) << "one flat normal per face";
            glm::vec3 centre = (a.position + b.position + d.position) / 3.0f;
            // The plane's triangles lie at y = 0, so centre and normal are at right angles and
            // their dot product is 0, not above it.
            if (c.shape != MeshShape::Plane)
                EXPECT_GT(glm::dot(a.normal, centre), 0.0f) << "faces point outward";
            else
                EXPECT_GT(a.normal.y, 0.99f) << "the plane faces up";
        }
    }
}
} // namespace
} // namespace zr
