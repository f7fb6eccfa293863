// BoxContacts: where a sphere or capsule touches a box, as a persistent contact manifold
// wants the points: each with the box's outward normal and the gap along it, all the
// points of the touching feature at once. A capsule lying flat on a face gets both ends
// of the part over the face, so it rests on two points from the first step instead of
// rocking on one until its manifold has gathered a second. Exact for sharp boxes; a core
// that reaches into the box is pushed out through the face that needs the least.
#pragma once

#include <glm/glm.hpp>

#include <array>

namespace zr
{
struct BoxContact
{
    glm::vec3 onBox{0.0f};   // on the box's surface (inside it when the shapes overlap)
    glm::vec3 normal{0.0f};  // unit, out of the box towards the round shape
    float separation = 0.0f; // along `normal`: < 0 when they overlap
};

struct BoxContactSet
{
    static constexpr int kMaxPoints = 2;
    std::array<BoxContact, kMaxPoints> points{};
    int count = 0;
};

// Contacts of the round shape with the core segment [a, b] (a == b for a sphere) and
// `radius` against the box of `halfExtents` centred at the origin along the axes, all in
// the box's frame. Points with a separation above `reach` are left out.
BoxContactSet RoundBoxContacts(const glm::vec3& a, const glm::vec3& b, float radius, const glm::vec3& halfExtents,
                               float reach);
} // namespace zr
