// ShapeTests: overlap and contact of two placed shapes. Sphere, box and capsule pairs use
// our own exact tests (cheaper than Bullet's general convex solver); pairs with a
// cylinder or cone go through Bullet's GJK on the shapes' `hull`.
#pragma once

#include <glm/glm.hpp>

namespace zr
{
struct WorldShape;

// Gap between the two solids: <= 0 when they touch or overlap, their distance when apart
// (for two boxes a lower bound of it). Any value above `limit` may be returned as
// +infinity without computing it exactly.
float Separation(const WorldShape& a, const WorldShape& b, float limit);

// A point where the two touching solids meet: inside both when they overlap, except for
// two boxes, where it is found by alternating projection and lies within a centimetre.
glm::vec3 ContactPoint(const WorldShape& a, const WorldShape& b);

bool IsHullKind(const WorldShape& shape);
} // namespace zr
