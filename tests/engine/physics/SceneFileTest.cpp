// Physics components from a scene file: every field by its scene name, and a reference
// of the wrong kind refused by the loader.
#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/AssetSceneProvider.h"

#include <gtest/gtest.h>

namespace zr
{
namespace
{
TEST(PhysicsSceneFile, BuildsEveryComponentFromItsFieldNames)
{
    RegisterEngineComponents(ComponentRegistry::Instance());
    World world;
    AssetSceneProvider provider(ZIPRUN_PHYSICS_FIXTURES);
    world.SetSceneProvider(&provider);
    // An assertion, because the lookups below dereference what Find returns without a check.
    ASSERT_TRUE(world.LoadSceneNow("Range"));

    auto* gate = world.Find("Gate")->GetComponent<BoxCollider>();
    EXPECT_TRUE(gate->IsTrigger());
    EXPECT_EQ(gate->Center(), glm::vec3(0, 0.5f, 0));
    EXPECT_EQ(gate->Size(), glm::vec3(4, 3, 0.5f));
    auto* bullet = world.Find("Bullet")->GetComponent<Rigidbody>();
    EXPECT_TRUE(bullet->IsKinematic());
    EXPECT_FALSE(bullet->UseGravity());
    EXPECT_FLOAT_EQ(bullet->Mass(), 0.1f);
    EXPECT_FLOAT_EQ(world.Find("Bullet")->GetComponent<SphereCollider>()->Radius(), 0.2f);
    auto* bag = world.Find("Bag")->GetComponent<MeshCollider>();
    EXPECT_EQ(bag->Mesh(), MeshColliderShape::Cylinder);
    EXPECT_EQ(bag->Size(), glm::vec3(1, 0.5f, 1));
    auto* hips = world.Find("Enemy/Hips")->GetComponent<CapsuleCollider>();
    EXPECT_EQ(hips->Direction(), Axis::X);
    EXPECT_FALSE(hips->IsEnabled());
    EXPECT_EQ(world.Find("Enemy/Hips/Spine")->GetComponent<CapsuleCollider>()->Direction(), Axis::Y);
    auto* joint = world.Find("Enemy/Hips/Spine")->GetComponent<BallJoint>();
    // The joint must hold the very Rigidbody on the hips object, so this compares addresses rather
    // than names.
    EXPECT_EQ(joint->ConnectedBody().get(), world.Find("Enemy/Hips")->GetComponent<Rigidbody>());
    EXPECT_EQ(joint->Anchor(), glm::vec3(0, -0.1f, 0));

    // The bag hangs 2 units up: a cylinder of height 2 x 0.5, so its top is at 2.5.
    EXPECT_EQ(Physics::OverlapSphere({3, 2.49f, 5}, 0.0f).size(), 1u);
    EXPECT_TRUE(Physics::OverlapSphere({3, 2.51f, 5}, 0.0f).empty());
    EXPECT_TRUE(Physics::OverlapSphere({-3, 1, 5}, 0.05f).empty()) << "the disabled hips collider";

    Transform& shot = world.Find("Bullet")->GetTransform();
    int frames = 0;
    // Moves the shot 0.25 at a time with a world step after each move, so that the query below
    // sees the colliders where they now are. A shot starting below 9.6 stops less than about 0.25
    // beyond it; the frame count ends the loop if it never gets there.
    while (shot.Position().z < 9.6f && frames++ < 100)
    {
        shot.Translate({0, 0, 0.25f});
        world.Step();
    }
    std::vector<Collider*> near = Physics::OverlapSphere(shot.Position(), 0.2f);
    // Asserted before near[0] is read, since an empty result would make that access invalid. The
    // next check also fixes the order: the gate comes before the bullet.
    ASSERT_EQ(near.size(), 2u) << "the bullet and the gate's trigger";
    EXPECT_EQ(&near[0]->GetGameObject(), world.Find("Gate"));
}

TEST(PhysicsSceneFile, JointConnectedToAnObjectWithoutABodyIsRefused)
{
    // Registered again here so that this test does not depend on the other having run first.
    RegisterEngineComponents(ComponentRegistry::Instance());
    World world;
    AssetSceneProvider provider(ZIPRUN_PHYSICS_FIXTURES);
    world.SetSceneProvider(&provider);
    MemoryLogSink log;
    EXPECT_FALSE(world.LoadSceneNow("JointToNothing"));
    // A failed load alone could have another cause, such as an absent scene; the field's name in
    // the log ties it to the joint's reference.
    EXPECT_TRUE(log.Contains("connectedBody"));
}
} // namespace
} // namespace zr
