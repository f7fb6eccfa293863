// Maps each built-in mesh to the solid that is its convex hull, at the mesh's size.
#include "engine/physics/MeshCollider.h"

#include <algorithm>

namespace zr
{
void MeshCollider::SetMesh(MeshColliderShape mesh)
{
    mesh_ = mesh;
    GeometryChanged();
}

void MeshCollider::SetSize(const glm::vec3& size)
{
    size_ = size;
    GeometryChanged();
}

ColliderGeometry MeshCollider::Geometry() const
{
    // Size is stored as given by SetSize or the scene file, so each component passes through
    // CheckedLength on every read, before any shape is derived from it.
    glm::vec3 s(CheckedLength(size_.x, "size.x"), CheckedLength(size_.y, "size.y"), CheckedLength(size_.z, "size.z"));
    // The wider of x and z sets the round section: size (1, 2, 3) gives a radius of 1.5.
    float radial = 0.5f * std::max(s.x, s.z);
    ColliderGeometry g;
    g.center = Center();
    g.axis = Axis::Y;
    switch (mesh_)
    {
    case MeshColliderShape::Box:
        g.kind = ShapeKind::Box;
        g.halfExtents = 0.5f * s;
        break;
    case MeshColliderShape::Sphere:
        g.kind = ShapeKind::Sphere;
        g.radius = 0.5f * std::max({s.x, s.y, s.z});
        break;
    case MeshColliderShape::Capsule:
        g.kind = ShapeKind::Capsule;
        g.radius = radial;
        // Half the height is s.y itself because the mesh is 2 high at size 1: s.y = 1.5 makes a
        // capsule 3 high, caps included.
        g.halfHeight = s.y;
        break;
    case MeshColliderShape::Cylinder:
        g.kind = ShapeKind::Cylinder;
        g.radius = radial;
        g.halfHeight = s.y;
        break;
    case MeshColliderShape::Cone:
        g.kind = ShapeKind::Cone;
        g.radius = radial;
        // The cone mesh is only 1 high, so this one takes half of s.y.
        g.halfHeight = 0.5f * s.y;
        break;
    }
    return g;
}

void MeshCollider::Describe(ComponentType<MeshCollider>& type)
{
    type.Inherit<Collider>();
    type.Field("mesh", &MeshCollider::mesh_);
    type.Field("size", &MeshCollider::size_);
}
} // namespace zr
