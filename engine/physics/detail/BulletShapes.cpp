// Unit shapes sized by local scaling; scaling is clamped away from zero because Bullet
// divides by the previous scaling when it rescales.
#include "engine/physics/detail/BulletShapes.h"

#include "engine/core/Assert.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldShape.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btConeShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace zr
{
namespace
{
constexpr float kMinScaling = 1e-4f;
constexpr float kMaxMargin = 0.04f;

// Bullet's capsule height is the distance between the cap centres, so height 2 puts them at -1 and
// +1 and the caps end at -2 and +2. Bullet has one class per axis; the plain one runs along Y.
std::unique_ptr<btConvexShape> MakeCapsule(Axis axis)
{
    if (axis == Axis::X)
        return std::make_unique<btCapsuleShapeX>(1.0f, 2.0f);
    if (axis == Axis::Z)
        return std::make_unique<btCapsuleShapeZ>(1.0f, 2.0f);
    return std::make_unique<btCapsuleShape>(1.0f, 2.0f);
}

// Bullet takes half extents here, so the unit cylinder has radius 1 and runs from -1 to +1 along
// its axis.
std::unique_ptr<btConvexShape> MakeCylinder(Axis axis)
{
    btVector3 unit(1.0f, 1.0f, 1.0f);
    if (axis == Axis::X)
        return std::make_unique<btCylinderShapeX>(unit);
    if (axis == Axis::Z)
        return std::make_unique<btCylinderShapeZ>(unit);
    return std::make_unique<btCylinderShape>(unit);
}

// Unlike a capsule's, a cone's height is its full length: 2 reaches from -1 to +1 about the
// origin.
std::unique_ptr<btConvexShape> MakeCone(Axis axis)
{
    std::unique_ptr<btConvexShape> cone;
    if (axis == Axis::X)
        cone = std::make_unique<btConeShapeX>(1.0f, 2.0f);
    else if (axis == Axis::Z)
        cone = std::make_unique<btConeShapeZ>(1.0f, 2.0f);
    else
        cone = std::make_unique<btConeShape>(1.0f, 2.0f);
    cone->setMargin(0.0f); // a cone's margin grows it outward: keep it exact
    return cone;
}

// Separation of the cores plus both margins, with the witness points on the surfaces.
btGjkEpaSolver2::sResults Gjk(const WorldShape& a, const WorldShape& b, float& separation)
{
    ZR_ASSERT(a.hull != nullptr && b.hull != nullptr, "GJK needs the Bullet shape of both sides");
    btGjkEpaSolver2::sResults result;
    // The solver starts its search along this direction, so coinciding centres need an arbitrary
    // nonzero one.
    btVector3 guess = ToBt(b.center - a.center);
    if (guess.length2() < 1e-12f)
        guess = btVector3(1, 0, 0);
    btGjkEpaSolver2::SignedDistance(a.hull, ToBt(a.center, a.rotation), b.hull, ToBt(b.center, b.rotation), guess,
                                    result);
    // The solver measures margin-free cores. A sphere's core is its centre and its margin the
    // radius: radii 1 and 2 with centres 5 apart give 5 - 1 - 2 = 2. Overlap comes out negative.
    separation = float(result.distance - a.hull->getMargin() - b.hull->getMargin());
    return result;
}
// A Bullet shape with exactly the placed dimensions, and its pose; a box keeps Bullet's
// default margin (as Bullet runs) unless `sharp`.
std::unique_ptr<btConvexShape> ReferenceShape(const WorldShape& shape, btTransform& pose, bool sharp = false)
{
    pose = ToBt(shape.center, shape.rotation);
    if (shape.kind == ShapeKind::Sphere)
        return std::make_unique<btSphereShape>(shape.radius);
    if (shape.kind == ShapeKind::Box)
    {
        auto box = std::make_unique<btBoxShape>(ToBt(shape.halfExtents));
        // Bullet keeps a box's outer size when its margin changes, so at zero the core grows to
        // the full box.
        if (sharp)
            box->setMargin(0.0f);
        return box;
    }
    ZR_ASSERT(shape.kind == ShapeKind::Capsule, "reference shapes are spheres, boxes and capsules");
    glm::vec3 axis = shape.p1 - shape.p0;
    float length = glm::length(axis);
    // Bullet's plain capsule runs along Y, so it is turned onto p0-p1 and shape.rotation is not
    // used. A segment too short to normalise keeps the identity turn; the shape is then
    // practically a sphere.
    glm::quat turn = length > 1e-6f ? glm::rotation(glm::vec3(0, 1, 0), axis / length) : glm::quat(1, 0, 0, 0);
    pose = ToBt(shape.center, turn);
    return std::make_unique<btCapsuleShape>(shape.radius, length);
}
} // namespace

// The caller owns the result. Spheres and boxes ignore `axis`.
std::unique_ptr<btConvexShape> MakeBulletShape(ShapeKind kind, Axis axis)
{
    switch (kind)
    {
    case ShapeKind::Sphere: return std::make_unique<btSphereShape>(1.0f);
    case ShapeKind::Box: return std::make_unique<btBoxShape>(btVector3(1.0f, 1.0f, 1.0f));
    case ShapeKind::Capsule: return MakeCapsule(axis);
    case ShapeKind::Cylinder: return MakeCylinder(axis);
    case ShapeKind::Cone: return MakeCone(axis);
    }
    ZR_ASSERT(false, "unknown shape kind");
    return nullptr;
}

void ScaleBulletShape(btConvexShape& shape, ShapeKind kind, const glm::vec3& scaling)
{
    glm::vec3 s = glm::max(scaling, glm::vec3(kMinScaling));
    shape.setLocalScaling(ToBt(s));
    // A margin wider than the shape would leave no core, so it is held to a fifth of the smallest
    // size: 0.1 gives 0.02, and from 0.2 up the cap of 0.04 holds. Spheres and capsules are left
    // out because their margin is their radius, cones because theirs must stay zero.
    if (kind == ShapeKind::Box || kind == ShapeKind::Cylinder)
        shape.setMargin(std::min(kMaxMargin, 0.2f * std::min({s.x, s.y, s.z})));
}

// The hull already carries its scaling, so only the pose is applied; Bullet's bounds include the
// margin.
Aabb HullBounds(const WorldShape& shape)
{
    btVector3 min, max;
    shape.hull->getAabb(ToBt(shape.center, shape.rotation), min, max);
    return {ToGlm(min), ToGlm(max)};
}

float HullSeparation(const WorldShape& a, const WorldShape& b)
{
    float separation = 0.0f;
    Gjk(a, b, separation);
    return separation;
}

// Builds both shapes from the placed dimensions, so neither side needs a `hull`.
float ReferenceSeparation(const WorldShape& a, const WorldShape& b)
{
    btTransform poseA, poseB;
    std::unique_ptr<btConvexShape> shapeA = ReferenceShape(a, poseA), shapeB = ReferenceShape(b, poseB);
    btGjkEpaSolver2::sResults result;
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    btGjkEpaSolver2::SignedDistance(shapeA.get(), poseA, shapeB.get(), poseB,
                                    guess.length2() > 1e-12f ? guess : btVector3(1, 0, 0), result);
    return float(result.distance - shapeA->getMargin() - shapeB->getMargin());
}

ReferenceGap SharpReferenceContact(const WorldShape& a, const WorldShape& b)
{
    btTransform poseA, poseB;
    std::unique_ptr<btConvexShape> shapeA = ReferenceShape(a, poseA, true), shapeB = ReferenceShape(b, poseB, true);
    btGjkEpaSolver2::sResults result;
    btVector3 guess = poseB.getOrigin() - poseA.getOrigin();
    btGjkEpaSolver2::SignedDistance(shapeA.get(), poseA, shapeB.get(), poseB,
                                    guess.length2() > 1e-12f ? guess : btVector3(1, 0, 0), result);
    // The witnesses lie on the cores, in world space: b's to a's when apart, a's deepest
    // point to b's surface when the cores overlap.
    btVector3 between = result.witnesses[0] - result.witnesses[1];
    // Both cases must point out of b. With b's top at y = 1, a core at y = 3 gives 3 - 1 = +2; a
    // core sunk to y = 0.8 gives 0.8 - 1 = -0.2, which is negated.
    btVector3 normal = result.distance >= 0.0f ? between : -between;
    ReferenceGap gap;
    gap.separation = float(result.distance - shapeA->getMargin() - shapeB->getMargin());
    // Cores that just touch give no direction: the normal is then zero, not NaN, and callers must
    // expect that.
    gap.normal = normal.length2() > 1e-12f ? glm::normalize(ToGlm(normal)) : glm::vec3(0.0f);
    return gap;
}

// With the cores apart, this is the point midway between the two surfaces: spheres of radius 1 and
// 2 centred at x = 0 and x = 5 have surface points at 1 and 3, so the answer is x = 2.
glm::vec3 HullContactPoint(const WorldShape& a, const WorldShape& b)
{
    float separation = 0.0f;
    btGjkEpaSolver2::sResults result = Gjk(a, b, separation);
    glm::vec3 w0 = ToGlm(result.witnesses[0]), w1 = ToGlm(result.witnesses[1]);
    glm::vec3 d = w1 - w0;
    // Witnesses that coincide give no direction to move along, so their plain midpoint is used.
    if (float length = glm::length(d); length > 1e-6f)
    {
        // Witnesses lie on the cores: move each out to its surface.
        glm::vec3 n = d / length;
        w0 += n * float(a.hull->getMargin());
        w1 -= n * float(b.hull->getMargin());
    }
    return 0.5f * (w0 + w1);
}
} // namespace zr
