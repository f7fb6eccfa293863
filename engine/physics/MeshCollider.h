// MeshCollider: the convex hull of one of the built-in meshes, whose hull is the solid
// itself: "Box" (1 x 1 x 1), "Sphere" (radius 0.5), "Capsule" (radius 0.5, height 2
// along y), "Cylinder" (radius 0.5, height 2 along y) or "Cone" (radius 0.5, height 1
// along y, centred at half height). `size` scales the mesh per axis before the
// transform's lossy scale; spheres and capsules keep their round sections as in
// SphereCollider and CapsuleCollider. The trigger flag may be switched at run time.
#pragma once

#include "engine/physics/Collider.h"

#include <array>
#include <string_view>

namespace zr
{
// Named apart from the renderer's MeshShape so that both headers can meet in one file.
enum class MeshColliderShape : int32_t
{
    Box,
    Sphere,
    Capsule,
    Cylinder,
    Cone
};

template <>
struct EnumNames<MeshColliderShape>
{
    static constexpr std::array<std::string_view, 5> names{"Box", "Sphere", "Capsule", "Cylinder", "Cone"};
};

class MeshCollider final : public Collider
{
    ZR_COMPONENT(MeshCollider)
public:
    MeshColliderShape Mesh() const { return mesh_; }
    void SetMesh(MeshColliderShape mesh);
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size);
    ColliderGeometry Geometry() const override;

    static void Describe(ComponentType<MeshCollider>& type);

private:
    MeshColliderShape mesh_ = MeshColliderShape::Box;
    glm::vec3 size_{1.0f};
};
} // namespace zr
