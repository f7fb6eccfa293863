// Sizes from scene files are checked where the geometry is read, never trusted raw.
#include "engine/physics/BoxCollider.h"

namespace zr
{
void BoxCollider::SetSize(const glm::vec3& size)
{
    size_ = size;
    GeometryChanged();
}

ColliderGeometry BoxCollider::Geometry() const
{
    ColliderGeometry g;
    g.kind = ShapeKind::Box;
    g.center = Center();
    g.halfExtents = 0.5f * glm::vec3(CheckedLength(size_.x, "size.x"), CheckedLength(size_.y, "size.y"),
                                     CheckedLength(size_.z, "size.z"));
    return g;
}

void BoxCollider::Describe(ComponentType<BoxCollider>& type)
{
    type.Inherit<Collider>();
    type.Field("size", &BoxCollider::size_);
}
} // namespace zr
