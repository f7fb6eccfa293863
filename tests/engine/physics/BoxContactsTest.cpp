// The contacts of spheres and capsules against a box, checked against Bullet's general
// convex solver on sharp boxes (gap and normal of the deepest point) over the poses a
// bone meets on the ground; ragdoll bones of each shape dropped flat onto a turned box,
// which must come to rest level at their own height and stay there; and capsule bones
// lying flat and rolling about their length, which only rolling friction stops. Shapes of
// no size and cores that are no place at all give finite points on the surface, or none.
#include "engine/physics/detail/BoxContacts.h"
#include "engine/physics/detail/BulletShapes.h"
#include "engine/physics/detail/WorldShape.h"

#include "PhysicsScene.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zr::test
{
namespace
{
constexpr float kRadius = 0.08f;                // a limb's
const glm::vec3 kHalfExtents{2.0f, 0.5f, 1.5f}; // a stretch of ground
constexpr float kReach = 0.005f;                // about a bone's contact breaking threshold
constexpr float kTop = 0.5f + kRadius;          // core height of a round shape resting on top
constexpr float kGapTolerance = 1e-3f;          // GJK and EPA stop at a relative accuracy
constexpr float kNormalCosine = 0.999f;         // about 2.5 degrees

struct Pose
{
    const char* name;
    glm::vec3 a, b; // the core: a == b for a sphere
    int points;     // expected within reach
};

// Box frame: the box is centred at the origin along the axes.
const Pose kPoses[] = {
    {"CapsuleFlatOnTheTop", {-0.2f, kTop - 0.002f, 0.0f}, {0.2f, kTop - 0.002f, 0.1f}, 2},
    {"CapsuleTiltedOnTheTop", {-0.2f, kTop - 0.003f, 0.0f}, {0.2f, kTop + 0.12f, 0.0f}, 1},
    {"CapsuleHalfOverTheTop", {1.9f, kTop - 0.002f, 0.0f}, {2.3f, kTop - 0.002f, 0.0f}, 2},
    {"CapsuleAlongAnEdge", {2.05f, 0.55f, -0.2f}, {2.05f, 0.55f, 0.2f}, 1},
    {"CapsuleUprightAgainstASide", {2.07f, -0.2f, 0.0f}, {2.07f, 0.2f, 0.0f}, 2},
    {"CapsuleUprightOnTheTop", {0.3f, kTop - 0.004f, 0.0f}, {0.3f, kTop + 0.3f, 0.0f}, 1},
    {"CapsuleDeepInTheTop", {-0.2f, 0.45f, 0.0f}, {0.2f, 0.45f, 0.0f}, 2},
    {"CapsuleJustApart", {-0.2f, kTop + 0.003f, 0.0f}, {0.2f, kTop + 0.003f, 0.0f}, 2},
    {"CapsuleOutOfReach", {-0.2f, kTop + 0.05f, 0.0f}, {0.2f, kTop + 0.05f, 0.0f}, 0},
    {"SphereOnTheTop", {0.5f, kTop - 0.01f, -0.3f}, {0.5f, kTop - 0.01f, -0.3f}, 1},
    {"SphereOnACorner", {2.04f, 0.54f, 1.54f}, {2.04f, 0.54f, 1.54f}, 1},
    {"SphereDeepInTheTop", {0.5f, 0.42f, 0.0f}, {0.5f, 0.42f, 0.0f}, 1},
    {"SphereOutOfReach", {0.5f, kTop + 0.6f, 0.0f}, {0.5f, kTop + 0.6f, 0.0f}, 0},
};

WorldShape Round(const glm::vec3& a, const glm::vec3& b)
{
    WorldShape round;
    round.kind = a == b ? ShapeKind::Sphere : ShapeKind::Capsule;
    round.p0 = a;
    round.p1 = b;
    round.center = 0.5f * (a + b);
    round.radius = kRadius;
    return round;
}

WorldShape Box()
{
    WorldShape box;
    box.kind = ShapeKind::Box;
    box.halfExtents = kHalfExtents;
    return box;
}

bool OnTheSurface(const glm::vec3& p)
{
    glm::vec3 excess = glm::abs(p) - kHalfExtents;
    float outside = std::max({excess.x, excess.y, excess.z});
    return std::abs(outside) < 1e-5f;
}

class RoundAgainstBox : public ::testing::TestWithParam<Pose>
{
};

TEST_P(RoundAgainstBox, AgreesWithBulletsSolverAtItsDeepestPoint)
{
    const Pose& pose = GetParam();
    BoxContactSet set = RoundBoxContacts(pose.a, pose.b, kRadius, kHalfExtents, kReach);
    ReferenceGap reference = SharpReferenceContact(Round(pose.a, pose.b), Box());
    ASSERT_EQ(set.count, pose.points);
    if (pose.points == 0)
    {
        EXPECT_GT(reference.separation, kReach);
        return;
    }
    const BoxContact* deepest = &set.points[0];
    for (int i = 0; i < set.count; ++i)
    {
        const BoxContact& point = set.points[size_t(i)];
        EXPECT_LE(point.separation, kReach);
        EXPECT_NEAR(glm::length(point.normal), 1.0f, 1e-5f);
        EXPECT_TRUE(OnTheSurface(point.onBox)) << "point " << i;
        if (point.separation < deepest->separation)
            deepest = &point;
    }
    EXPECT_NEAR(deepest->separation, reference.separation, kGapTolerance);
    EXPECT_GT(glm::dot(deepest->normal, reference.normal), kNormalCosine);
    if (set.count == 2)
    {
        EXPECT_GT(glm::distance(set.points[0].onBox, set.points[1].onBox), 0.05f) << "both ends of the flat part";
    }
}

INSTANTIATE_TEST_SUITE_P(Poses, RoundAgainstBox, ::testing::ValuesIn(kPoses),
                         [](const auto& info) { return std::string(info.param.name); });

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

struct Degenerate
{
    const char* name;
    glm::vec3 a, b;
    float radius;
    glm::vec3 halfExtents;
    int points;       // expected within reach
    float separation; // of the deepest
};

// Shapes of no size and cores that are no place at all (a body's pose gone bad) give
// finite points on the box's surface, or none.
const Degenerate kDegenerates[] = {
    {"ZeroLengthCapsuleOnTheTop",
     {0.3f, kTop - 0.002f, 0},
     {0.3f, kTop - 0.002f, 0},
     kRadius,
     kHalfExtents,
     1,
     -0.002f},
    {"CoreAtTheBoxCentre", {0, 0, 0}, {0, 0, 0}, kRadius, kHalfExtents, 1, -0.5f - kRadius},
    {"BoxOfNoSize", {0, 0.05f, 0}, {0, 0.05f, 0}, kRadius, {0, 0, 0}, 1, 0.05f - kRadius},
    {"CapsuleOfNoRadiusFlatOnTheTop", {-0.2f, 0.5f, 0}, {0.2f, 0.5f, 0}, 0.0f, kHalfExtents, 2, 0.0f},
    {"CoreNotANumber", {kNaN, kTop, 0}, {0.2f, kTop, 0}, kRadius, kHalfExtents, 0, 0.0f},
    {"CoreInfinitelyFar", {INFINITY, kTop, 0}, {INFINITY, kTop, 0}, kRadius, kHalfExtents, 0, 0.0f},
};

class DegenerateAgainstBox : public ::testing::TestWithParam<Degenerate>
{
};

TEST_P(DegenerateAgainstBox, GivesFinitePointsOnTheSurfaceOrNone)
{
    const Degenerate& c = GetParam();
    BoxContactSet set = RoundBoxContacts(c.a, c.b, c.radius, c.halfExtents, kReach);
    ASSERT_EQ(set.count, c.points);
    float deepest = INFINITY;
    for (int i = 0; i < set.count; ++i)
    {
        const BoxContact& point = set.points[size_t(i)];
        glm::vec3 excess = glm::abs(point.onBox) - c.halfExtents;
        EXPECT_NEAR(std::max({excess.x, excess.y, excess.z}), 0.0f, 1e-5f) << "point " << i << " on the surface";
        EXPECT_NEAR(glm::length(point.normal), 1.0f, 1e-5f) << "point " << i;
        deepest = std::min(deepest, point.separation);
    }
    if (set.count > 0)
    {
        EXPECT_NEAR(deepest, c.separation, 1e-5f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, DegenerateAgainstBox, ::testing::ValuesIn(kDegenerates),
                         [](const auto& info) { return std::string(info.param.name); });

struct Bone
{
    const char* name;
    ShapeKind kind;
    float restHeight; // of the centre, on the ground's top at y = 0
};

const Bone kBones[] = {
    {"Capsule", ShapeKind::Capsule, kRadius},
    {"Sphere", ShapeKind::Sphere, kRadius},
    {"Box", ShapeKind::Box, 0.1f},
};

class BoneOnTheGround : public ::testing::TestWithParam<Bone>
{
};

// A bone lying along x: a capsule with its axis along x, a sphere, a box 0.4 x 0.2 x 0.2.
GameObject& MakeBone(World& world, const Bone& bone, const char* name, glm::vec3 at)
{
    GameObject& object = world.CreateObject(name);
    object.GetTransform().SetPosition(at);
    if (bone.kind == ShapeKind::Capsule)
    {
        auto& capsule = object.AddComponent<CapsuleCollider>();
        capsule.SetDirection(Axis::X);
        capsule.SetRadius(kRadius);
        capsule.SetHeight(0.4f);
    }
    else if (bone.kind == ShapeKind::Sphere)
        object.AddComponent<SphereCollider>().SetRadius(kRadius);
    else
        object.AddComponent<BoxCollider>().SetSize({0.4f, 0.2f, 0.2f});
    object.AddComponent<Rigidbody>();
    return object;
}

// Two bones of one skeleton (the bone and a capsule joined at its end) dropped flat: each
// lands level, settles at its own height and then lies still, never in the ground.
TEST_P(BoneOnTheGround, DroppedFlatItRestsLevelAndStill)
{
    const Bone& bone = GetParam();
    World world;
    GameObject& ground = MakeBox(world, "Ground", {0, -0.5f, 0}, {6, 1, 6}, Body::None);
    ground.GetTransform().SetRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0)));
    float drop = 0.05f;
    GameObject& first = MakeBone(world, bone, "First", {0, bone.restHeight + drop, 0});
    GameObject& second = MakeBone(world, kBones[0], "Second", {0.5f, kRadius + drop, 0});
    second.AddComponent<BallJoint>().SetAnchor({-0.25f, 0, 0});
    second.GetComponent<BallJoint>()->SetConnectedBody(first.GetComponent<Rigidbody>());
    for (int frame = 0; frame < 180; ++frame)
    {
        world.Step();
        for (GameObject* object : {&first, &second})
        {
            const Transform& t = object->GetTransform();
            float lowest = object == &first ? bone.restHeight : kRadius;
            ASSERT_GT(t.Position().y, lowest - 0.01f) << object->Name() << " in the ground at frame " << frame;
            glm::vec3 along = t.Rotation() * glm::vec3(1, 0, 0);
            EXPECT_LT(std::abs(along.y), 0.02f) << object->Name() << " tipped at frame " << frame;
            if (frame < 120)
                continue;
            EXPECT_NEAR(t.Position().y, lowest, 2e-3f) << object->Name() << " at frame " << frame;
            EXPECT_LT(glm::length(object->GetComponent<Rigidbody>()->Velocity()), 0.01f) << object->Name();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BoneOnTheGround, ::testing::ValuesIn(kBones),
                         [](const auto& info) { return std::string(info.param.name); });

struct RollCase
{
    const char* name;
    float rollingFriction;
    bool stops;
};

const RollCase kRolls[] = {
    {"RollsOnWithoutRollingFriction", 0.0f, false},
    {"StopsWithIt", 0.1f, true},
};

class LyingCapsules : public ::testing::TestWithParam<RollCase>
{
};

// Both of a capsule's points lie on its length, so only rolling friction (on one point
// of its two) holds a roll about it.
TEST_P(LyingCapsules, RollingAboutTheirLengthStopOnlyWithRollingFriction)
{
    const RollCase& c = GetParam();
    World world;
    MakeBox(world, "Ground", {0, -0.5f, 0}, {6, 1, 6}, Body::None);
    GameObject& first = MakeBone(world, kBones[0], "First", {0, kRadius, 0});
    GameObject& second = MakeBone(world, kBones[0], "Second", {0.5f, kRadius, 0});
    second.AddComponent<BallJoint>().SetAnchor({-0.25f, 0, 0});
    second.GetComponent<BallJoint>()->SetConnectedBody(first.GetComponent<Rigidbody>());
    StepFrames(world, 10);                                                      // lying on the ground
    const glm::vec3 spin{10.0f, 0.0f, 0.0f}, roll{0.0f, 0.0f, 10.0f * kRadius}; // without slipping
    for (GameObject* capsule : {&first, &second})
    {
        auto& body = *capsule->GetComponent<Rigidbody>();
        body.SetRollingFriction(c.rollingFriction);
        body.SetAngularVelocity(spin);
        body.SetVelocity(roll);
    }
    StepFrames(world, 120);
    for (GameObject* capsule : {&first, &second})
    {
        const auto& body = *capsule->GetComponent<Rigidbody>();
        if (c.stops)
        {
            EXPECT_LT(glm::length(body.AngularVelocity()), 0.05f) << capsule->Name();
            EXPECT_LT(glm::length(body.Velocity()), 0.05f) << capsule->Name();
        }
        else
            EXPECT_GT(glm::length(body.AngularVelocity()), 0.8f * glm::length(spin)) << capsule->Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Table, LyingCapsules, ::testing::ValuesIn(kRolls),
                         [](const auto& info) { return std::string(info.param.name); });
} // namespace
} // namespace zr::test
