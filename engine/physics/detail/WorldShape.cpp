// Placement rules (shared by detection and dynamics so both see the same solid): boxes
// scale per axis; spheres by the largest scale axis; capsules along their axis by that
// axis' scale and radially by the larger of the other two.
#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
int AxisIndex(Axis axis) { return int(axis); }

// The modulo picks the two axes across `axis`: for Y (1) they are 2 and 0, so a scale of (2, 5, 3)
// gives 3. Both callers pass absolute scales, so a mirrored axis still counts by its size.
float RadialScale(const glm::vec3& s, int axis) { return std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]); }

Aabb BoxBounds(const glm::vec3& center, const glm::mat3& axes, const glm::vec3& half)
{
    glm::vec3 extent(0.0f);
    // Each rotated half axis adds its absolute share to each world axis. A box with half extents
    // of 1 turned 45 degrees about Z reaches 0.707 + 0.707 = 1.414 along X and Y, and still 1
    // along Z.
    for (int i = 0; i < 3; ++i)
        extent += glm::abs(axes[i]) * half[i];
    return {center - extent, center + extent};
}
} // namespace

WorldShape MakeSphere(const glm::vec3& center, float radius)
{
    WorldShape shape;
    PlaceSphere(center, radius, shape);
    return shape;
}

void PlaceSphere(const glm::vec3& center, float radius, WorldShape& shape)
{
    shape.kind = ShapeKind::Sphere;
    // A sphere is stored as a segment of zero length, so the segment tests can pair it with a
    // capsule without a case of their own.
    shape.center = shape.p0 = shape.p1 = center;
    shape.radius = radius;
    shape.bounds = {center - glm::vec3(radius), center + glm::vec3(radius)};
}

void PlaceShape(const ColliderGeometry& g, const ObjectPose& pose, WorldShape& shape)
{
    glm::vec3 scale = glm::abs(pose.scale);
    // The signed scale is used here, unlike for the sizes: a mirrored object carries its offset
    // centre to the other side.
    glm::vec3 center = pose.position + pose.rotation * (pose.scale * g.center);
    // Set before the sphere branch returns, because PlaceSphere does not write the rotation.
    shape.rotation = pose.rotation;
    if (g.kind == ShapeKind::Sphere)
        return PlaceSphere(center, g.radius * std::max({scale.x, scale.y, scale.z}), shape);
    shape.kind = g.kind;
    shape.center = shape.p0 = shape.p1 = center;
    shape.axes = glm::mat3_cast(pose.rotation);
    shape.radius = 0.0f;
    int axis = AxisIndex(g.axis);
    if (g.kind == ShapeKind::Box)
    {
        shape.halfExtents = g.halfExtents * scale;
        shape.bounds = BoxBounds(center, shape.axes, shape.halfExtents);
    }
    else if (g.kind == ShapeKind::Capsule)
    {
        shape.radius = g.radius * RadialScale(scale, axis);
        // `halfHeight` includes the round cap, so the segment gets what the radius leaves. With
        // half height 1, radius 0.5 and scale (2, 1, 1) along Y, the radius becomes 1 and the
        // segment shrinks to a point; the clamp stops it from turning inside out.
        glm::vec3 offset = shape.axes[axis] * std::max(g.halfHeight * scale[axis] - shape.radius, 0.0f);
        shape.p0 = center - offset;
        shape.p1 = center + offset;
        glm::vec3 r(shape.radius);
        shape.bounds = {glm::min(shape.p0, shape.p1) - r, glm::max(shape.p0, shape.p1) + r};
    }
    // Cylinders and cones: bounds come from their Bullet shape.
}

glm::vec3 BulletScaling(const ColliderGeometry& g, const glm::vec3& lossyScale)
{
    glm::vec3 s = glm::abs(lossyScale);
    int axis = AxisIndex(g.axis);
    glm::vec3 scaling(1.0f);
    switch (g.kind)
    {
    case ShapeKind::Sphere: scaling = glm::vec3(g.radius * std::max({s.x, s.y, s.z})); break;
    case ShapeKind::Box: scaling = g.halfExtents * s; break;
    case ShapeKind::Capsule:
    {
        float radius = g.radius * RadialScale(s, axis);
        scaling = glm::vec3(radius);
        // The half length of the segment without its caps, by the same formula and clamp as in
        // PlaceShape; change both together.
        scaling[axis] = std::max(g.halfHeight * s[axis] - radius, 0.0f);
        break;
    }
    case ShapeKind::Cylinder:
    case ShapeKind::Cone:
        // Unlike a capsule, each radial axis keeps its own scale, so the cross-section may become
        // an ellipse. Radius 0.5, half height 1 and scale (2, 3, 1) along Y give (1, 3, 0.5).
        scaling = glm::vec3(g.radius) * s;
        scaling[axis] = g.halfHeight * s[axis];
        break;
    }
    return scaling;
}
} // namespace zr
