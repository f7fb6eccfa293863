// Sizes from scene files are checked where the geometry is read, never trusted raw.
#include "engine/physics/SphereCollider.h"

namespace zr
{
void SphereCollider::SetRadius(float radius)
{
    radius_ = radius;
    GeometryChanged();
}

ColliderGeometry SphereCollider::Geometry() const
{
    ColliderGeometry g;
    g.kind = ShapeKind::Sphere;
    g.center = Center();
    g.radius = CheckedLength(radius_, "radius");
    return g;
}

void SphereCollider::Describe(ComponentType<SphereCollider>& type)
{
    type.Inherit<Collider>();
    type.Field("radius", &SphereCollider::radius_);
}
} // namespace zr
