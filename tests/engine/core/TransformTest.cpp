#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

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
    const EulerCase cases[] = {
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 350, 0}, {0, 350, 0}},
        {{0, 360, 0}, {0, 0, 0}},
        {{0, 725, 0}, {0, 5, 0}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{20, 30, 40}, {20, 30, 40}},
    };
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
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f);
}

TEST_F(TransformTest, YawOf90FacesPlusX)
{
    Transform& t = Make("T");
    ExpectNear(t.Forward(), {0, 0, 1});
    t.SetEulerAngles({0, 90, 0});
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
    ExpectNear(child.Position(), {12, 0, 0});
    child.SetPosition({10, 5, 0});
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
    ExpectNear(kept.EulerAngles(), {0, 0, 0});

    Transform& local = Make("Local");
    local.SetPosition({1, 2, 3});
    local.SetParent(&parent, false);
    ExpectNear(local.LocalPosition(), {1, 2, 3});
}

TEST_F(TransformTest, LookAtAndRotateAround)
{
    Transform& t = Make("T");
    t.SetPosition({0, 0, 0});
    t.LookAt({5, 0, 0});
    ExpectNear(t.Forward(), {1, 0, 0});
    t.SetPosition({1, 0, 0});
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
    EXPECT_EQ(world.Find("Root/Hands/Gun"), &gun.GetGameObject());
}
