// Kinematic bodies are in Bullet's broadphase only while a dynamic body may reach them:
// a pusher far from every dynamic body is out, comes in as it nears one (also when it
// passes through it between two frames, within the sub-steps of one long frame), still
// pushes it, and goes out again once it is far; a parked body is out.
#include "PhysicsScene.h"

#include "engine/physics/detail/PhysicsSystem.h"

#include <gtest/gtest.h>

namespace zr::test
{
namespace
{
bool InBroadphase(World& world, GameObject& object)
{
    return world.GetSystem<PhysicsSystem>().InBroadphase(*object.GetComponent<Rigidbody>());
}

struct PushCase
{
    const char* name;
    float frameTime; // seconds
    float stride;    // units the pusher moves along +z each frame
    float startZ;    // more than the dynamic body's reach away from the unit box at the origin
};

const PushCase kPushes[] = {
    {"slow", 1.0f / 60.0f, 0.1f, -3.0f},
    {"bulletSpeed", 1.0f / 60.0f, 0.5f, -5.0f},
    // Frame ends at z = -2.3 and z = 1.7, 1.65 and 1.05 clear of the box: only a sub-step
    // (at z = -0.3) meets it.
    {"throughBetweenFrames", 1.0f / 15.0f, 4.0f, -6.3f},
};

class PusherReach : public ::testing::TestWithParam<PushCase>
{
};

TEST_P(PusherReach, ComesInNearADynamicBodyPushesItAndGoesOutWhenFar)
{
    const PushCase& c = GetParam();
    World world;
    GameObject& box = MakeBox(world, "Box", {0, 0, 0}, glm::vec3(1.0f), Body::Dynamic);
    Rigidbody& boxBody = *box.GetComponent<Rigidbody>();
    boxBody.SetUseGravity(false);
    GameObject& pusher = MakeSphere(world, "Pusher", {0, 0, c.startZ}, 0.15f, Body::Kinematic);
    world.Step(c.frameTime);
    EXPECT_FALSE(InBroadphase(world, pusher)) << "nothing dynamic within reach";

    bool cameIn = false;
    for (int frame = 0; frame < 100 && glm::length(boxBody.Velocity()) < 0.5f; ++frame)
    {
        pusher.GetTransform().SetPosition(pusher.GetTransform().Position() + glm::vec3(0, 0, c.stride));
        world.Step(c.frameTime);
        cameIn = cameIn || InBroadphase(world, pusher);
    }
    EXPECT_TRUE(cameIn);
    EXPECT_GT(boxBody.Velocity().z, 0.5f) << "pushed along the pusher's path";

    pusher.GetTransform().SetPosition({50, 0, 0});
    world.Step(c.frameTime); // the jump itself passes the box
    world.Step(c.frameTime);
    EXPECT_FALSE(InBroadphase(world, pusher)) << "far from the box again";
}

INSTANTIATE_TEST_SUITE_P(Table, PusherReach, ::testing::ValuesIn(kPushes),
                         [](const auto& info) { return std::string(info.param.name); });

// The way a bullet meets a dead enemy: the ragdoll lies still on the ground with the
// bullet out of the broadphase; the bullet flies through a bone and knocks it.
TEST(KinematicReach, BulletFlyingThroughALyingRagdollKnocksTheBone)
{
    constexpr float kFrame = 1.0f / 60.0f;
    World world;
    MakeBox(world, "Ground", {0, -0.5f, 0}, {40, 1, 40}, Body::None);
    Ragdoll ragdoll(world);
    ragdoll.Release({0, 0, 0});
    StepFrames(world, 240);
    Transform& bone = ragdoll.bones[1]->GetTransform();
    glm::vec3 aim = bone.TransformPoint({0, 0.25f, 0}); // the capsule's centre
    GameObject& bullet = MakeSphere(world, "Bullet", aim - glm::vec3(8, 0, 0), 0.15f, Body::Kinematic);
    world.Step(kFrame);
    EXPECT_FALSE(InBroadphase(world, bullet)) << "8 units from the nearest bone";
    glm::vec3 lying = bone.Position();

    bool cameIn = false;
    for (int frame = 0; frame < 32; ++frame) // 16 units at 30 units per second
    {
        bullet.GetTransform().SetPosition(bullet.GetTransform().Position() + glm::vec3(0.5f, 0, 0));
        world.Step(kFrame);
        cameIn = cameIn || InBroadphase(world, bullet);
    }
    EXPECT_TRUE(cameIn);
    EXPECT_GT(glm::distance(bone.Position(), lying), 0.05f) << "knocked";
    bullet.GetTransform().SetPosition(aim + glm::vec3(0, 0, 50));
    StepFrames(world, 2);
    EXPECT_FALSE(InBroadphase(world, bullet)) << "gone far from the ragdoll";
}
// A live enemy's bones (kinematic, their colliders off) ride along with it out of the
// broadphase, something dynamic far away; released, the ragdoll starts where it was carried.
TEST(KinematicReach, ACarriedRagdollIsReleasedWhereItWasCarried)
{
    World world;
    MakeBox(world, "Ground", {0, -0.5f, 0}, {40, 1, 40}, Body::None);
    MakeBox(world, "Crate", {15, 0.5f, 15}, glm::vec3(1.0f), Body::Dynamic);
    Ragdoll ragdoll(world);
    StepFrames(world, 2);
    for (int frame = 1; frame <= 30; ++frame)
    {
        ragdoll.root->GetTransform().SetPosition({0.1f * float(frame), 0, 0.2f * float(frame)});
        ragdoll.root->GetTransform().SetEulerAngles({0, 3.0f * float(frame), 0});
        world.Step();
        for (GameObject* bone : ragdoll.bones)
            ASSERT_FALSE(InBroadphase(world, *bone)) << bone->Name() << " at frame " << frame;
    }
    std::vector<glm::vec3> carried;
    for (GameObject* bone : ragdoll.bones)
        carried.push_back(bone->GetTransform().Position());
    ragdoll.Release({0, 0, 0});
    world.Step();
    for (size_t i = 0; i < ragdoll.bones.size(); ++i)
        EXPECT_LT(glm::distance(ragdoll.bones[i]->GetTransform().Position(), carried[i]), 0.05f) << i;
}
} // namespace
} // namespace zr::test
