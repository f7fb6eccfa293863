// BulletShapes: the Bullet side of a collider's shape. Each collider owns one Bullet
// convex shape made at unit size and sized by local scaling, so that resizing (a
// shrinking bullet, a scaled money bag) never allocates. The same shape serves the
// dynamics and the GJK fallback of the overlap tests.
#pragma once

#include "engine/physics/ColliderGeometry.h"

#include <glm/glm.hpp>

#include <memory>

class btConvexShape;

namespace zr
{
struct WorldShape;
struct Aabb;

std::unique_ptr<btConvexShape> MakeBulletShape(ShapeKind kind, Axis axis);
// `scaling` from BulletScaling(); tiny or zero sizes are clamped so Bullet never divides
// by zero, and margins shrink with the shape so that small shapes keep their size.
void ScaleBulletShape(btConvexShape& shape, ShapeKind kind, const glm::vec3& scaling);
// Bounds of a hull shape (its `hull` placed at its centre and rotation).
Aabb HullBounds(const WorldShape& shape);
// Separation and contact point through GJK/EPA; both shapes need a `hull`.
float HullSeparation(const WorldShape& a, const WorldShape& b);
glm::vec3 HullContactPoint(const WorldShape& a, const WorldShape& b);
// The gap of two sphere, box or capsule shapes as Bullet's general convex solver sees
// it, from Bullet shapes built for the call with their default margins (which round a
// box's edges): the yardstick for our exact tests.
float ReferenceSeparation(const WorldShape& a, const WorldShape& b);
// The same solver's gap and unit normal (out of `b` towards `a`) with sharp boxes (no
// margin): the yardstick for the contacts of round shapes against boxes.
struct ReferenceGap
{
    float separation = 0.0f;
    glm::vec3 normal{0.0f};
};
ReferenceGap SharpReferenceContact(const WorldShape& a, const WorldShape& b);
} // namespace zr
