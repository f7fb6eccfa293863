// Built-in shapes. Round shapes are surfaces of revolution of a profile around y, with
// few segments on purpose (flat low-poly look). Every shape is convex around the origin,
// so a face's winding is made outward by comparing its normal with its centre.
#include "engine/render/MeshShape.h"

#include "engine/core/Assert.h"

#include <cmath>
#include <numbers>

namespace zr
{
namespace
{
constexpr int kSegments = 16; // a multiple of 4, so the widest points lie on the axes
constexpr int kHemisphereRings = 4;

void AddTriangle(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c)
{
    glm::vec3 normal = glm::cross(b - a, c - a);
    float length = glm::length(normal);
    if (length < 1e-8f)
        return; // degenerate (a pole of a revolution)
    normal /= length;
    if (glm::dot(normal, a + b + c) < 0.0f)
    {
        std::swap(b, c);
        normal = -normal;
    }
    for (const glm::vec3& p : {a, b, c})
    {
        mesh.indices.push_back(uint32_t(mesh.vertices.size()));
        mesh.vertices.push_back({p, normal});
    }
}

void AddQuad(MeshData& mesh, glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d)
{
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// profile: (radius, y) from bottom to top.
MeshData Revolve(const std::vector<glm::vec2>& profile)
{
    MeshData mesh;
    auto at = [](glm::vec2 p, int segment) {
        float angle = 2.0f * std::numbers::pi_v<float> * float(segment % kSegments) / float(kSegments);
        return glm::vec3(p.x * std::cos(angle), p.y, p.x * std::sin(angle));
    };
    for (size_t i = 0; i + 1 < profile.size(); ++i)
        for (int s = 0; s < kSegments; ++s)
            AddQuad(mesh, at(profile[i], s), at(profile[i], s + 1), at(profile[i + 1], s + 1), at(profile[i + 1], s));
    return mesh;
}

// A half circle of radius 0.5 centred at (0, centreY); `upper` picks the top half.
void AddArc(std::vector<glm::vec2>& profile, float centreY, bool upper, int rings)
{
    for (int i = 0; i <= rings; ++i)
    {
        float t = float(i) / float(rings); // 0 at the equator when upper, at the pole when lower
        float angle = upper ? t * std::numbers::pi_v<float> / 2.0f
                            : -std::numbers::pi_v<float> / 2.0f + t * std::numbers::pi_v<float> / 2.0f;
        profile.emplace_back(0.5f * std::cos(angle), centreY + 0.5f * std::sin(angle));
    }
}

MeshData BuildBox()
{
    MeshData mesh;
    const float h = 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-h, h})
        {
            glm::vec3 u(0.0f), v(0.0f), n(0.0f);
            n[axis] = side;
            u[(axis + 1) % 3] = h;
            v[(axis + 2) % 3] = h;
            AddQuad(mesh, n - u - v, n + u - v, n + u + v, n - u + v);
        }
    return mesh;
}

MeshData BuildPlane()
{
    MeshData mesh;
    // Wound so that the normal is +y (the centre test cannot decide for a flat shape).
    glm::vec3 a(-0.5f, 0, -0.5f), b(-0.5f, 0, 0.5f), c(0.5f, 0, 0.5f), d(0.5f, 0, -0.5f);
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
    return mesh;
}

std::vector<glm::vec2> SphereProfile()
{
    std::vector<glm::vec2> profile;
    AddArc(profile, 0.0f, false, kHemisphereRings);
    profile.pop_back(); // the equator is the first point of the upper arc
    AddArc(profile, 0.0f, true, kHemisphereRings);
    return profile;
}

std::vector<glm::vec2> CapsuleProfile()
{
    std::vector<glm::vec2> profile;
    AddArc(profile, -0.5f, false, kHemisphereRings);
    AddArc(profile, 0.5f, true, kHemisphereRings);
    return profile;
}
} // namespace

MeshData BuildMeshShape(MeshShape shape)
{
    switch (shape)
    {
    case MeshShape::Box: return BuildBox();
    case MeshShape::Sphere: return Revolve(SphereProfile());
    case MeshShape::Capsule: return Revolve(CapsuleProfile());
    case MeshShape::Cylinder: return Revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}});
    case MeshShape::Plane: return BuildPlane();
    case MeshShape::Cone: return Revolve({{0.0f, -0.5f}, {0.5f, -0.5f}, {0.0f, 0.5f}});
    }
    ZR_ASSERT(false, "unknown mesh shape");
}
} // namespace zr
