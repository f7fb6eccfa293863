// ClosestPoints: exact closest-point queries between the cores of our shapes (points,
// segments, oriented boxes). Spheres and capsules are these cores grown by a radius, so
// every overlap test of the physics module reduces to one of these distances.
#pragma once

#include <glm/glm.hpp>

#include <cmath>

namespace zr
{
struct WorldShape;

struct SegmentPoints
{
    glm::vec3 onFirst{0.0f};
    glm::vec3 onSecond{0.0f};
};

// Closest point to `p` on segment [a, b]; a degenerate segment is the point a.
glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b);

// Closest points between segments [p0, p1] and [q0, q1].
SegmentPoints ClosestSegmentSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1);

// Closest point to `p` in the solid box (p itself when inside).
glm::vec3 ClosestOnBox(const glm::vec3& p, const WorldShape& box);

// Squared distance from segment [a, b] to the solid box, and the segment parameter
// (0 at a, 1 at b) of a closest point.
struct SegmentBoxResult
{
    float distanceSq = 0.0f;
    float t = 0.0f;
};
SegmentBoxResult SegmentBoxDistance(const glm::vec3& a, const glm::vec3& b, const WorldShape& box);

// Largest separation of two boxes over the 15 separating axes: > 0 exactly when they
// are apart, and never more than their true distance. The face axes come first, and the
// first axis that parts them by more than `limit` answers: the largest is then above it too.
float BoxBoxSeparation(const WorldShape& a, const WorldShape& b, float limit = INFINITY);
} // namespace zr
