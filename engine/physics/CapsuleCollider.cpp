// Sizes from scene files are checked where the geometry is read, never trusted raw.
#include "engine/physics/CapsuleCollider.h"

namespace zr
{
void CapsuleCollider::SetRadius(float radius)
{
    // Stored as given: a negative radius stays negative here, and Geometry turns it positive, with
    // a log entry, whenever it is read. Without a slot, GeometryChanged does nothing.
    radius_ = radius;
    GeometryChanged();
}

void CapsuleCollider::SetHeight(float height)
{
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(Axis direction)
{
    direction_ = direction;
    GeometryChanged();
}

ColliderGeometry CapsuleCollider::Geometry() const
{
    ColliderGeometry g;
    g.kind = ShapeKind::Capsule;
    g.center = Center();
    g.radius = CheckedLength(radius_, "radius");
    // Measured from the center to the tip of a cap: height 2 gives 1, of which a radius of 0.5
    // leaves 0.5 straight.
    g.halfHeight = 0.5f * CheckedLength(height_, "height");
    g.axis = direction_;
    return g;
}

void CapsuleCollider::Describe(ComponentType<CapsuleCollider>& type)
{
    type.Inherit<Collider>();
    type.Field("radius", &CapsuleCollider::radius_);
    type.Field("height", &CapsuleCollider::height_);
    type.Field("direction", &CapsuleCollider::direction_);
}
} // namespace zr
