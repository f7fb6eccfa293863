// Spheres and capsules are "round" shapes: a point or segment core grown by a radius,
// so round-round pairs are a segment distance and round-box pairs a segment-box distance.
#include "engine/physics/detail/ShapeTests.h"

#include "engine/physics/detail/BulletShapes.h"
#include "engine/physics/detail/ClosestPoints.h"
#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
float GapFromSquared(float distanceSq, float radii, float limit)
{
    float reach = radii + limit;
    if (distanceSq > reach * reach)
        return INFINITY;
    return std::sqrt(distanceSq) - radii;
}

float RoundBox(const WorldShape& round, const WorldShape& box, float limit)
{
    if (round.kind == ShapeKind::Sphere)
    {
        glm::vec3 d = round.center - ClosestOnBox(round.center, box);
        return GapFromSquared(glm::dot(d, d), round.radius, limit);
    }
    return GapFromSquared(SegmentBoxDistance(round.p0, round.p1, box).distanceSq, round.radius, limit);
}

float RoundRound(const WorldShape& a, const WorldShape& b, float limit)
{
    glm::vec3 d = b.center - a.center;
    if (a.kind != ShapeKind::Sphere || b.kind != ShapeKind::Sphere)
    {
        SegmentPoints points = ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1);
        d = points.onSecond - points.onFirst;
    }
    return GapFromSquared(glm::dot(d, d), a.radius + b.radius, limit);
}

// Middle of the stretch of the line pa + n t that lies in both shapes, given where each
// shape covers it; the middle of the gap when they are apart.
glm::vec3 MiddleOf(const glm::vec3& pa, const glm::vec3& n, float lo, float hi) { return pa + n * (0.5f * (lo + hi)); }

glm::vec3 RoundRoundPoint(const glm::vec3& pa, float ra, const glm::vec3& pb, float rb)
{
    glm::vec3 d = pb - pa;
    float length = glm::length(d);
    if (length < 1e-6f)
        return pa; // the cores meet: a point of both
    return MiddleOf(pa, d / length, std::max(-ra, length - rb), std::min(ra, length + rb));
}

// Where the ray p + n s is inside the box: s in [enter, exit].
bool RayThroughBox(const glm::vec3& p, const glm::vec3& n, const WorldShape& box, float& enter, float& exit)
{
    enter = -INFINITY;
    exit = INFINITY;
    glm::vec3 offset = p - box.center;
    for (int k = 0; k < 3; ++k)
    {
        float o = glm::dot(offset, box.axes[k]), v = glm::dot(n, box.axes[k]), h = box.halfExtents[k];
        if (std::abs(v) < 1e-9f)
        {
            if (std::abs(o) > h)
                return false;
            continue;
        }
        float s0 = (-h - o) / v, s1 = (h - o) / v;
        enter = std::max(enter, std::min(s0, s1));
        exit = std::min(exit, std::max(s0, s1));
    }
    return enter <= exit;
}

glm::vec3 RoundBoxPoint(const WorldShape& round, const WorldShape& box)
{
    glm::vec3 core = round.center;
    if (round.kind == ShapeKind::Capsule)
        core = round.p0 + (round.p1 - round.p0) * SegmentBoxDistance(round.p0, round.p1, box).t;
    glm::vec3 onBox = ClosestOnBox(core, box);
    glm::vec3 d = onBox - core;
    float length = glm::length(d);
    float enter = 0.0f, exit = 0.0f;
    if (length < 1e-6f)
        return core; // the core is in the box
    glm::vec3 n = d / length;
    if (!RayThroughBox(core, n, box, enter, exit))
        return onBox;
    return MiddleOf(core, n, std::max(-round.radius, enter), std::min(round.radius, exit));
}

// Alternating projection: converges into the intersection of two overlapping boxes.
glm::vec3 BoxBoxPoint(const WorldShape& a, const WorldShape& b)
{
    glm::vec3 p = 0.5f * (a.center + b.center);
    for (int i = 0; i < 64; ++i)
    {
        glm::vec3 next = ClosestOnBox(ClosestOnBox(p, a), b);
        bool settled = glm::dot(next - p, next - p) < 1e-12f;
        p = next;
        if (settled)
            break;
    }
    return p;
}
} // namespace

bool IsHullKind(const WorldShape& shape) { return shape.kind == ShapeKind::Cylinder || shape.kind == ShapeKind::Cone; }

float Separation(const WorldShape& a, const WorldShape& b, float limit)
{
    if (IsHullKind(a) || IsHullKind(b))
        return HullSeparation(a, b);
    bool aBox = a.kind == ShapeKind::Box, bBox = b.kind == ShapeKind::Box;
    if (aBox && bBox)
        return BoxBoxSeparation(a, b, limit);
    if (aBox)
        return RoundBox(b, a, limit);
    if (bBox)
        return RoundBox(a, b, limit);
    return RoundRound(a, b, limit);
}

glm::vec3 ContactPoint(const WorldShape& a, const WorldShape& b)
{
    if (IsHullKind(a) || IsHullKind(b))
        return HullContactPoint(a, b);
    bool aBox = a.kind == ShapeKind::Box, bBox = b.kind == ShapeKind::Box;
    if (aBox && bBox)
        return BoxBoxPoint(a, b);
    if (aBox)
        return RoundBoxPoint(b, a);
    if (bBox)
        return RoundBoxPoint(a, b);
    SegmentPoints points = ClosestSegmentSegment(a.p0, a.p1, b.p0, b.p1);
    return RoundRoundPoint(points.onFirst, a.radius, points.onSecond, b.radius);
}
} // namespace zr
