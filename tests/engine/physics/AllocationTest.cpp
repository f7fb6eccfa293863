// A warm physics step allocates nothing (nor does Bullet take anything from the heap
// through its hooks): kinematic spheres streaming through triggers
// (entries every few frames), leaving and rejoining the world as pooled objects do,
// beside a resting dynamic box. This file replaces the global allocation functions to
// count calls, so it is its own executable. A ragdoll released in the middle of a level
// (its bones' colliders enabled for the first time, its bodies made dynamic) allocates
// nothing either, once an earlier death has brought the world's buffers to their size.
#include "PhysicsScene.h"

#include "engine/physics/Physics.h"

#include <gtest/gtest.h>

#include "tests/common/AllocationCounter.h"
#include <cstdlib>
#include <new>

namespace zr::test
{
namespace
{
// Counts entries without allocating (ContactLog keeps strings).
class EntryCounter : public Component
{
    ZR_COMPONENT(EntryCounter)
public:
    void OnTriggerEnter(Collider&) override { ++entries; }
    void OnCollisionEnter(Collision&) override { ++entries; }
    int entries = 0;
};

TEST(Allocation, WarmPhysicsStepsAllocateNothing)
{
    World world;
    MakeBox(world, "Ground", {0, -0.5f, 0}, {60, 1, 60}, Body::None);
    MakeBox(world, "Crate", {0, 0.5f, -8}, glm::vec3(1.0f), Body::Dynamic);
    std::vector<GameObject*> balls;
    for (int i = 0; i < 20; ++i)
        MakeBox(world, "Gate", {float(i % 5) * 2.0f - 4.0f, 1.0f, float(i / 5) * 6.0f}, glm::vec3(1.5f), Body::None,
                true)
            .AddComponent<EntryCounter>();
    for (int i = 0; i < 50; ++i)
        balls.push_back(
            &MakeSphere(world, "Ball", {float(i % 5) * 2.0f - 4.0f, 1.0f, -float(i)}, 0.2f, Body::Kinematic));
    for (GameObject* object : world.FindAllWithTag("Untagged"))
        world.Destroy(*object->GetComponent<ContactLog>()); // it keeps strings: count only the physics
    auto move = [&](int frame) {
        if (frame % 7 == 0) // a pool at work: balls leave and come back
        {
            GameObject* ball = balls[size_t(frame / 7) % balls.size()];
            ball->SetActive(!ball->ActiveSelf());
        }
        for (size_t i = 0; i < balls.size(); ++i)
        {
            float z = std::fmod(float(frame) * 0.2f + float(i), 30.0f) - 4.0f; // loops through the gates
            balls[i]->GetTransform().SetPosition({float(i % 5) * 2.0f - 4.0f, 1.0f, z});
        }
    };
    for (int frame = 0; frame < 600; ++frame) // warm: every buffer at its working size
    {
        move(frame);
        world.Step();
    }
    int entriesBefore = 0;
    for (GameObject* gate : world.FindAllWithTag("Untagged"))
        if (auto* counter = gate->GetComponent<EntryCounter>())
            entriesBefore += counter->entries;
    zr::test::AllocationCounter::Start();
    uint64_t bulletCalls = Physics::LibraryAllocations(), bulletHeap = Physics::LibraryHeapBlocks();
    for (int frame = 600; frame < 900; ++frame)
    {
        move(frame);
        world.Step();
    }
    size_t during = zr::test::AllocationCounter::Stop();
    EXPECT_GT(Physics::LibraryAllocations(), bulletCalls) << "balls came into Bullet's broadphase and left it";
    EXPECT_EQ(Physics::LibraryHeapBlocks(), bulletHeap) << "Bullet's blocks came back to it";
    int entriesAfter = 0;
    for (GameObject* gate : world.FindAllWithTag("Untagged"))
        if (auto* counter = gate->GetComponent<EntryCounter>())
            entriesAfter += counter->entries;
    EXPECT_EQ(during, 0u);
    EXPECT_GT(entriesAfter - entriesBefore, 100) << "the measured steps did produce entries";
}
TEST(Allocation, ARagdollReleasedAfterTheLoadAllocatesNothing)
{
    World world;
    GameObject& ground = MakeBox(world, "Ground", {0, -0.5f, 0}, {60, 1, 60}, Body::None);
    world.Destroy(*ground.GetComponent<ContactLog>()); // it keeps strings: count only the physics
    std::vector<Ragdoll> enemies;
    for (int i = 0; i < 3; ++i)
    {
        enemies.emplace_back(world);
        enemies.back().root->GetTransform().SetPosition({float(i) * 4.0f, 0.0f, 0.0f});
    }
    StepFrames(world, 30);
    enemies[0].Release({0, 2, -3}); // the first death: the solver and contact buffers grow
    StepFrames(world, 120);
    for (GameObject* bone : enemies[0].bones) // at rest, out of the simulation, as a game's dead are
    {
        bone->GetComponent<CapsuleCollider>()->SetEnabled(false);
        bone->GetComponent<Rigidbody>()->SetKinematic(true);
    }
    StepFrames(world, 30);

    zr::test::AllocationCounter::Start();
    enemies[1].Release({0, 2, -3});
    StepFrames(world, 120);
    size_t during = zr::test::AllocationCounter::Stop();
    EXPECT_EQ(during, 0u);
    EXPECT_LT(enemies[1].bones[0]->GetTransform().Position().y, 0.9f) << "the released bones fell";
}
} // namespace
} // namespace zr::test
