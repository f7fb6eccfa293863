/*
 * Checks the angle conventions of Transform, how local and world values follow from each other,
 * reparenting and lookup by path. The first tests build small hierarchies in the fixture's World
 * and compare with results worked out by hand. The parameterised suite at the end reads the world
 * values of a three-level chain so that they are cached, applies one change from a table, and
 * compares the new readings with a pose multiplied up from the local values. A cached value that
 * missed the change then differs from the rebuilt one.
 */
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace zr;

namespace
{
void ExpectNear(const glm::vec3& actual, const glm::vec3& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class TransformTest : public ::testing::Test
{
protected:
    World world;
    // The World owns the object behind the returned reference, which is good only while that
    // object exists.
    Transform& Make(const char* name, Transform* parent = nullptr)
    {
        return world.CreateObject(name, parent).GetTransform();
    }
};
} // namespace

struct EulerCase
{
    glm::vec3 written;
    glm::vec3 read;
};

TEST_F(TransformTest, EulerAnglesReadBackInZeroTo360)
{
    // Angles come back wrapped by whole turns: -90 + 360 = 270, 725 - 720 = 5, and 360 itself
    // reads as 0.
    const EulerCase cases[] = {
        {{0, -90, 0}, {0, 270, 0}}, {{0, 350, 0}, {0, 350, 0}}, {{0, 360, 0}, {0, 0, 0}},     {{0, 725, 0}, {0, 5, 0}},
        {{-10, 0, 0}, {350, 0, 0}}, {{0, 0, -45}, {0, 0, 315}}, {{20, 30, 40}, {20, 30, 40}},
    };
    // One transform serves all cases, so each write must fully replace the angles before it.
    Transform& t = Make("T");
    for (const EulerCase& c : cases)
    {
        t.SetEulerAngles(c.written);
        SCOPED_TRACE(testing::Message() << "written " << c.written.x << "," << c.written.y << "," << c.written.z);
        ExpectNear(t.EulerAngles(), c.read, 1e-3f);
    }
}

TEST_F(TransformTest, EulerOrderIsZThenXThenY)
{
    glm::vec3 degrees(30, 45, 60);
    glm::quat y = glm::angleAxis(glm::radians(degrees.y), glm::vec3(0, 1, 0));
    glm::quat x = glm::angleAxis(glm::radians(degrees.x), glm::vec3(1, 0, 0));
    glm::quat z = glm::angleAxis(glm::radians(degrees.z), glm::vec3(0, 0, 1));
    glm::quat expected = y * x * z; // z applied first
    glm::quat actual = QuatFromEuler(degrees);
    // A quaternion and its negative are the same rotation, so the dot product may be near 1 or -1;
    // abs accepts both.
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(TransformTest, YawOf90FacesPlusX)
{
    Transform& t = Make("T");
    ExpectNear(t.Forward(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0});
    // A positive yaw turns +z towards +x.
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, WorldValuesDeriveFromParents)
{
    Transform& parent = Make("P");
    parent.SetPosition({10, 0, 0});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("C", &parent);
    child.SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned by the parent's yaw to (2, 0, 0), then
    // moved by 10 along x.
    ExpectNear(child.Position(), {12, 0, 0});
    child.SetPosition({10, 5, 0});
    // The way back: the world offset from the parent is (0, 5, 0), the yaw leaves y alone, and the
    // scale of 2 halves it to 2.5.
    ExpectNear(child.LocalPosition(), {0, 2.5f, 0});
    ExpectNear(child.EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, SetParentKeepsWorldPoseWhenAsked)
{
    Transform& parent = Make("P");
    parent.SetPosition({0, 0, 5});
    parent.SetEulerAngles({0, 45, 0});
    Transform& kept = Make("Kept");
    kept.SetPosition({1, 2, 3});
    kept.SetParent(&parent, true);
    ExpectNear(kept.Position(), {1, 2, 3});
    // World angles of zero under a parent turned by 45 mean that the local rotation was rewritten
    // to cancel it.
    ExpectNear(kept.EulerAngles(), {0, 0, 0});

    Transform& local = Make("Local");
    local.SetPosition({1, 2, 3});
    local.SetParent(&parent, false);
    // Without keeping the pose, the local numbers stay and the world pose changes with the new
    // parent.
    ExpectNear(local.LocalPosition(), {1, 2, 3});
}

TEST_F(TransformTest, LookAtAndRotateAround)
{
    Transform& t = Make("T");
    t.SetPosition({0, 0, 0});
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.SetPosition({1, 0, 0});
    // A quarter turn about y takes +x to -z; it turns the object as well as moving it, so Forward
    // goes from +x to -z too.
    t.RotateAround({0, 0, 0}, {0, 1, 0}, 90);
    ExpectNear(t.Position(), {0, 0, -1});
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(TransformTest, FindByPath)
{
    Transform& root = Make("Root");
    Transform& hands = Make("Hands", &root);
    Transform& gun = Make("Gun", &hands);
    EXPECT_EQ(root.Find("Hands/Gun"), &gun);
    EXPECT_EQ(root.Find("Hands/Nope"), nullptr);
    // World::Find starts the path with the root's own name, while Transform::Find starts below the
    // transform it is called on.
    EXPECT_EQ(world.Find("Root/Hands/Gun"), &gun.GetGameObject());
}

namespace
{
// The world pose of `t` walked up from its locals, without any cache.
glm::mat4 Walked(const Transform& t)
{
    // Scale applies first, then rotation, then translation, because glm matrices act on column
    // vectors from right to left.
    glm::mat4 local = glm::translate(glm::mat4(1.0f), t.LocalPosition()) * glm::mat4_cast(t.LocalRotation()) *
                      glm::scale(glm::mat4(1.0f), t.LocalScale());
    return t.Parent() != nullptr ? Walked(*t.Parent()) * local : local;
}

glm::vec3 WalkedScale(const Transform& t)
{
    // Multiplying scales per axis ignores rotation between levels. The scales used here are
    // uniform, so the result is still exact.
    return t.Parent() != nullptr ? WalkedScale(*t.Parent()) * t.LocalScale() : t.LocalScale();
}

struct ChainChange
{
    const char* what;
    // Each row gets the whole chain and the outside transform; the lambdas capture nothing, so
    // they convert to this plain function pointer.
    void (*change)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
};

const ChainChange kChainChanges[] = {
    {"root moved",
     [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetPosition({1, 2, 3});
     }},
    {"root turned",
     [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetEulerAngles({0, 90, 0});
     }},
    {"root scaled",
     [](Transform& r, Transform&, Transform&, Transform&) {
         r.SetLocalScale({2, 2, 2});
     }},
    {"middle moved locally",
     [](Transform&, Transform& m, Transform&, Transform&) {
         m.SetLocalPosition({0, 5, 0});
     }},
    {"middle turned locally",
     [](Transform&, Transform& m, Transform&, Transform&) {
         m.SetLocalEulerAngles({30, 0, 0});
     }},
    {"middle moved under another parent",
     [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, false); }},
    {"middle moved under another parent, world pose kept",
     [](Transform&, Transform& m, Transform&, Transform& o) { m.SetParent(&o, true); }},
    {"the other parent moved after the move",
     [](Transform&, Transform& m, Transform&, Transform& o) {
         // Reading the position after the move caches it under the new parent, so the turn that
         // follows must reach a child gained since the setup.
         m.SetParent(&o, false);
         (void)m.Position();
         o.RotateAround({0, 0, 0}, {0, 0, 1}, 45);
     }},
    {"middle made a root", [](Transform&, Transform& m, Transform&, Transform&) { m.SetParent(nullptr); }},
};

class CachedWorldPose : public ::testing::TestWithParam<ChainChange>
{
};
} // namespace

TEST_P(CachedWorldPose, FollowsEveryChangeUpTheChain)
{
    World world;
    Transform& root = world.CreateObject("Root").GetTransform();
    Transform& middle = world.CreateObject("Middle", &root).GetTransform();
    Transform& leaf = world.CreateObject("Leaf", &middle).GetTransform();
    Transform& other = world.CreateObject("Other").GetTransform();
    root.SetPosition({0, 1, 0});
    middle.SetLocalPosition({0, 0, 2});
    middle.SetLocalEulerAngles({0, 45, 0});
    leaf.SetLocalPosition({1, 0, 0});
    other.SetPosition({-4, 0, 0});
    // A position and scale unlike the root's make a move under this parent visible in the leaf's
    // pose.
    other.SetLocalScale({0.5f, 0.5f, 0.5f});
    (void)leaf.Position(); // every world value is cached now
    (void)leaf.Rotation();
    (void)leaf.LossyScale();
    (void)leaf.WorldToLocal();
    (void)middle.WorldToLocal();
    // Read twice in a row to show that reading does not itself raise the count.
    const uint64_t moves = leaf.WorldMoves();
    EXPECT_EQ(leaf.WorldMoves(), moves) << "nothing moved";

    GetParam().change(root, middle, leaf, other);
    // This holds even for the row that keeps the world pose: a changed count means something up
    // the chain changed, not that the pose differs.
    EXPECT_NE(leaf.WorldMoves(), moves) << "every change up the chain is counted";
    glm::mat4 walked = Walked(leaf);
    // The fourth column of the matrix holds the translation.
    ExpectNear(leaf.Position(), glm::vec3(walked[3]));
    ExpectNear(leaf.LossyScale(), WalkedScale(leaf));
    // With w = 0 the translation drops out, leaving a direction, and normalizing removes the
    // scale; the points below use w = 1 to keep the translation.
    ExpectNear(leaf.Forward(), glm::normalize(glm::vec3(walked * glm::vec4(0, 0, 1, 0))));
    ExpectNear(leaf.TransformPoint({0, 1, 0}), glm::vec3(walked * glm::vec4(0, 1, 0, 1)));
    ExpectNear(leaf.InverseTransformPoint({0, 1, 0}), glm::vec3(glm::inverse(walked) * glm::vec4(0, 1, 0, 1)));
    // Exact equality, unlike the checks above: the cached inverse must match a fresh one bit for
    // bit in value, not just come near.
    EXPECT_EQ(leaf.WorldToLocal(), glm::inverse(leaf.LocalToWorld())) << "the same arithmetic as uncached";
    EXPECT_EQ(middle.WorldToLocal(), glm::inverse(middle.LocalToWorld()));
}

INSTANTIATE_TEST_SUITE_P(Table, CachedWorldPose, ::testing::ValuesIn(kChainChanges));
