// Segment-segment follows the classic clamped solution; segment-box minimises the
// squared distance exactly: along the segment it is a convex piecewise quadratic whose
// pieces change where the segment crosses a face plane of the box, so each piece is
// minimised in closed form.
#include "engine/physics/detail/ClosestPoints.h"

#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace zr
{
namespace
{
constexpr float kParallelEps = 1e-12f;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b)
{
    glm::vec3 ab = b - a;
    float lengthSq = glm::dot(ab, ab);
    if (lengthSq <= kParallelEps)
        return a;
    float t = std::clamp(glm::dot(p - a, ab) / lengthSq, 0.0f, 1.0f);
    return a + ab * t;
}

SegmentPoints ClosestSegmentSegment(const glm::vec3& p0, const glm::vec3& p1, const glm::vec3& q0, const glm::vec3& q1)
{
    glm::vec3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    if (a <= kParallelEps && e <= kParallelEps)
        return {p0, q0};
    if (a <= kParallelEps)
        return {p0, q0 + d2 * std::clamp(f / e, 0.0f, 1.0f)};
    float c = glm::dot(d1, r);
    if (e <= kParallelEps)
        return {p0 + d1 * std::clamp(-c / a, 0.0f, 1.0f), q0};
    float b = glm::dot(d1, d2);
    float denom = a * e - b * b;
    float s = denom > kParallelEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    float t = (b * s + f) / e;
    if (t < 0.0f)
    {
        t = 0.0f;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    }
    else if (t > 1.0f)
    {
        t = 1.0f;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
    return {p0 + d1 * s, q0 + d2 * t};
}

glm::vec3 ClosestOnBox(const glm::vec3& p, const WorldShape& box)
{
    glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int i = 0; i < 3; ++i)
        q += box.axes[i] * std::clamp(glm::dot(d, box.axes[i]), -box.halfExtents[i], box.halfExtents[i]);
    return q;
}
} // namespace zr

namespace zr
{
namespace
{
// Squared distance to the box of the point a + t d (box-local), as the quadratic
// A t² + B t + C valid on the piece that contains `probe`.
struct Quadratic
{
    float a = 0.0f, b = 0.0f, c = 0.0f;
    float At(float t) const { return (a * t + b) * t + c; }
};

Quadratic PieceAt(const glm::vec3& a, const glm::vec3& d, const glm::vec3& h, float probe)
{
    Quadratic q;
    for (int k = 0; k < 3; ++k)
    {
        float x = a[k] + d[k] * probe;
        if (x >= -h[k] && x <= h[k])
            continue; // inside this slab: no excess along k
        float bound = x > h[k] ? h[k] : -h[k];
        float o = a[k] - bound; // excess is o + d t
        q.a += d[k] * d[k];
        q.b += 2.0f * o * d[k];
        q.c += o * o;
    }
    return q;
}

float MinimiseOn(const Quadratic& q, float t0, float t1)
{
    if (q.a <= kParallelEps)
        return q.At(t0) <= q.At(t1) ? t0 : t1;
    return std::clamp(-q.b / (2.0f * q.a), t0, t1);
}
} // namespace

SegmentBoxResult SegmentBoxDistance(const glm::vec3& worldA, const glm::vec3& worldB, const WorldShape& box)
{
    glm::mat3 toLocal = glm::transpose(box.axes);
    glm::vec3 a = toLocal * (worldA - box.center);
    glm::vec3 d = toLocal * (worldB - worldA);
    const glm::vec3& h = box.halfExtents;
    std::array<float, 8> cuts{};
    size_t count = 0;
    cuts[count++] = 0.0f;
    for (int k = 0; k < 3; ++k)
        if (std::abs(d[k]) > kParallelEps)
            for (float plane : {-h[k], h[k]})
                if (float t = (plane - a[k]) / d[k]; t > 0.0f && t < 1.0f)
                    cuts[count++] = t;
    cuts[count++] = 1.0f;
    for (size_t i = 1; i < count; ++i) // at most 8 values
        for (size_t j = i; j > 0 && cuts[j - 1] > cuts[j]; --j)
            std::swap(cuts[j - 1], cuts[j]);
    SegmentBoxResult best{INFINITY, 0.0f};
    for (size_t i = 0; i + 1 < count; ++i)
    {
        Quadratic q = PieceAt(a, d, h, 0.5f * (cuts[i] + cuts[i + 1]));
        float t = MinimiseOn(q, cuts[i], cuts[i + 1]);
        if (float value = std::max(q.At(t), 0.0f); value < best.distanceSq)
            best = {value, t};
    }
    return best;
}

float BoxBoxSeparation(const WorldShape& a, const WorldShape& b, float limit)
{
    glm::vec3 between = b.center - a.center;
    float best = -INFINITY;
    auto test = [&](const glm::vec3& axis) {
        float lengthSq = glm::dot(axis, axis);
        if (lengthSq < 1e-10f)
            return; // edges (nearly) parallel: the face axes cover this case
        float ra = 0.0f, rb = 0.0f;
        for (int i = 0; i < 3; ++i)
        {
            ra += a.halfExtents[i] * std::abs(glm::dot(a.axes[i], axis));
            rb += b.halfExtents[i] * std::abs(glm::dot(b.axes[i], axis));
        }
        best = std::max(best, (std::abs(glm::dot(between, axis)) - ra - rb) / std::sqrt(lengthSq));
    };
    for (int i = 0; i < 3 && best <= limit; ++i)
    {
        test(a.axes[i]);
        test(b.axes[i]);
    }
    for (int i = 0; i < 3 && best <= limit; ++i)
        for (int j = 0; j < 3 && best <= limit; ++j)
            test(glm::cross(a.axes[i], b.axes[j]));
    return best;
}
} // namespace zr
