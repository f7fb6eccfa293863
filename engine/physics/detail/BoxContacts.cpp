// The closest point of the core decides the feature. Over a face (the core's closest
// point lies outside the box's slab of one axis only) the gap is linear along the
// segment, so its least values are at the ends of the part of the segment over the face:
// those ends are the points. Near an edge or a corner there is one point, along the line
// between the closest points. A core touching the box is pushed out through the face
// with the largest (least negative) gap, measured over the part of the core above it.
#include "engine/physics/detail/BoxContacts.h"

#include "engine/core/Assert.h"
#include "engine/physics/detail/ClosestPoints.h"
#include "engine/physics/detail/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace zr
{
namespace
{
constexpr float kParallel = 1e-9f;  // a segment direction component below this is parallel
constexpr float kSamePoint = 1e-4f; // units: two ends closer than this are one point

struct Face
{
    int axis = 1;
    float sign = 1.0f;
    float t0 = 0.0f, t1 = 1.0f; // the part of the segment over the face
};

// The part of a + d t, t in [0, 1], inside the box's slabs other than the face's axis.
bool ClipToFace(const glm::vec3& a, const glm::vec3& d, const glm::vec3& h, Face& face)
{
    face.t0 = 0.0f;
    face.t1 = 1.0f;
    for (int j = 0; j < 3; ++j)
    {
        if (j == face.axis)
            continue;
        if (std::abs(d[j]) < kParallel)
        {
            if (std::abs(a[j]) > h[j])
                return false;
            continue;
        }
        float s0 = (-h[j] - a[j]) / d[j], s1 = (h[j] - a[j]) / d[j];
        face.t0 = std::max(face.t0, std::min(s0, s1));
        face.t1 = std::min(face.t1, std::max(s0, s1));
    }
    return face.t0 <= face.t1;
}

float FaceGap(const glm::vec3& p, const glm::vec3& h, const Face& face, float radius)
{
    return face.sign * p[face.axis] - h[face.axis] - radius;
}

void Add(BoxContactSet& set, const glm::vec3& onBox, const glm::vec3& normal, float separation)
{
    ZR_ASSERT(set.count < BoxContactSet::kMaxPoints, "a round shape touches a box in two points at most");
    set.points[size_t(set.count++)] = {onBox, normal, separation};
}

// The nearer end of the part over the face, and the farther one if it is within reach
// too (and not the same point).
BoxContactSet FaceContacts(const glm::vec3& a, const glm::vec3& d, float radius, const glm::vec3& h, const Face& face,
                           float reach)
{
    glm::vec3 normal(0.0f);
    normal[face.axis] = face.sign;
    glm::vec3 ends[2] = {a + d * face.t0, a + d * face.t1};
    float gaps[2] = {FaceGap(ends[0], h, face, radius), FaceGap(ends[1], h, face, radius)};
    int nearer = gaps[0] <= gaps[1] ? 0 : 1;
    bool both = glm::length(d) * (face.t1 - face.t0) >= kSamePoint && gaps[1 - nearer] <= reach;
    BoxContactSet set;
    for (int end : {nearer, 1 - nearer})
    {
        if (gaps[end] > reach || (end != nearer && !both))
            continue;
        glm::vec3 onBox = ends[end];
        onBox[face.axis] = face.sign * h[face.axis];
        Add(set, onBox, normal, gaps[end]);
    }
    return set;
}

// The face with the largest gap over the part of the segment above it (the core
// reaches into the box). Rounding may leave the part empty for every face when the core
// only grazes an edge: then the face nearest the core's closest point `t`, at that point.
Face LeastPushFace(const glm::vec3& a, const glm::vec3& d, float t, float radius, const glm::vec3& h)
{
    glm::vec3 core = a + d * t;
    Face best;
    for (int k = 0; k < 3; ++k)
        if (std::abs(core[k]) - h[k] > std::abs(core[best.axis]) - h[best.axis])
            best.axis = k;
    best.sign = core[best.axis] >= 0.0f ? 1.0f : -1.0f;
    best.t0 = best.t1 = t;
    float bestGap = -INFINITY;
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f})
        {
            Face face{axis, sign};
            if (!ClipToFace(a, d, h, face))
                continue;
            float gap = std::min(FaceGap(a + d * face.t0, h, face, radius), FaceGap(a + d * face.t1, h, face, radius));
            if (gap > bestGap)
            {
                bestGap = gap;
                best = face;
            }
        }
    return best;
}
} // namespace

BoxContactSet RoundBoxContacts(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec3& halfExtents,
                               float reach)
{
    WorldShape box;
    box.kind = ShapeKind::Box;
    box.halfExtents = halfExtents;
    glm::vec3 d = b - a;
    SegmentBoxResult closest = SegmentBoxDistance(a, b, box);
    if (closest.distanceSq > (radius + reach) * (radius + reach))
        return {};
    glm::vec3 core = a + d * closest.t;
    int outside = 0;
    Face face;
    for (int k = 0; k < 3; ++k)
        if (std::abs(core[k]) > halfExtents[k])
        {
            ++outside;
            face.axis = k;
            face.sign = core[k] > 0.0f ? 1.0f : -1.0f;
        }
    if (closest.distanceSq <= 0.0f || outside == 0)
        return FaceContacts(a, d, radius, halfExtents, LeastPushFace(a, d, closest.t, radius, halfExtents), reach);
    if (outside == 1 && ClipToFace(a, d, halfExtents, face))
        return FaceContacts(a, d, radius, halfExtents, face, reach);
    glm::vec3 onBox = glm::clamp(core, -halfExtents, halfExtents);
    float distance = std::sqrt(closest.distanceSq);
    BoxContactSet set;
    Add(set, onBox, (core - onBox) / distance, distance - radius);
    return set;
}
} // namespace zr
