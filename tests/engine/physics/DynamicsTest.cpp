// Dynamics: bodies fall, rest, move by their velocity, take forces, hang on joints, and
// their poses come back into the transforms; rolling friction stops a rolling ball.
#include "PhysicsScene.h"

#include "engine/core/Log.h"
#include "engine/physics/BallJoint.h"
#include "engine/physics/detail/PhysicsSystem.h"

#include <gtest/gtest.h>

#include <glm/gtc/constants.hpp>

#include <limits>

namespace zr::test
{
namespace
{
// Each test builds a small scene in its own World, steps it frame by frame, and reads the outcome
// from transforms, Rigidbody getters and the ContactLog entries. Expected numbers come from closed
// formulas such as v * t and g * t * t / 2, with tolerances wide enough for stepwise integration.
// Those formulas assume that one Step advances 1/60 s, so 60 frames stand for one second. Many
// tests step a few frames first so that bodies, joints or contacts exist before the change under
// test is made. Parameterized cases and tables run one scene with different settings.
constexpr float kFrame = 1.0f / 60.0f;

// The slab is 1 high and centred at y = -0.5, so its top lies at y = 0 and its bottom at y = -1.
// It spans -10 to 10 in x and z. The resting heights and the fall limit expected by later tests
// depend on these numbers.
GameObject& Ground(World& world) { return MakeBox(world, "Ground", {0, -0.5f, 0}, {20, 1, 20}, Body::None); }

TEST(Dynamics, DroppedBoxComesToRestOnTheGroundAndEntersOnce)
{
    World world;
    GameObject& ground = Ground(world);
    GameObject& box = MakeBox(world, "Box", {0, 2, 0}, glm::vec3(1.0f), Body::Dynamic);
    // The box's underside starts 1.5 above the ground and lands after about sqrt(2 * 1.5 / 9.81) =
    // 0.55 s, which leaves over three seconds of the four for it to settle.
    StepFrames(world, 240);
    glm::vec3 p = box.GetTransform().Position();
    EXPECT_NEAR(p.y, 0.5f, 0.02f) << "resting on the ground's top face";
    EXPECT_NEAR(p.x, 0.0f, 0.01f);
    EXPECT_NEAR(p.z, 0.0f, 0.01f);
    EXPECT_LT(glm::length(box.GetComponent<Rigidbody>()->Velocity()), 0.05f);
    EXPECT_GT(std::abs(glm::dot(box.GetTransform().Up(), glm::vec3(0, 1, 0))), 0.999f) << "still upright";
    EXPECT_EQ(Contacts(ground).Collisions(), 1u) << "resting contact does not enter again";
    EXPECT_EQ(Contacts(box).Collisions(), 1u);
}

TEST(Dynamics, FallingBodyReportsGravityInItsVelocity)
{
    World world;
    GameObject& ball = MakeSphere(world, "Ball", {0, 10, 0}, 0.5f, Body::Dynamic);
    StepFrames(world, 60);
    EXPECT_NEAR(ball.GetComponent<Rigidbody>()->Velocity().y, -9.81f, 0.05f);
    // An integrator that updates velocity before position ends about 9.81 * (1/60) / 2 = 0.08
    // below the exact parabola after one second; the tolerance of 0.1 leaves room for that.
    EXPECT_NEAR(ball.GetTransform().Position().y, 10.0f - 0.5f * 9.81f, 0.1f);
}

struct VelocityCase
{
    glm::vec3 velocity;
    int frames;
};

class FreeFlight : public ::testing::TestWithParam<VelocityCase>
{
};

TEST_P(FreeFlight, MovesByVelocityTimesTime)
{
    World world;
    GameObject& ball = MakeSphere(world, "Ball", {1, 2, 3}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity(GetParam().velocity);
    EXPECT_EQ(body.Velocity(), GetParam().velocity) << "reads back before any step";
    StepFrames(world, GetParam().frames);
    // For velocity (0, -2, 5) over 30 frames the time is 0.5 s, so the ball must end at (1, 1,
    // 5.5). Gravity is off, so any other drift would come from damping or from the body being put
    // to sleep.
    glm::vec3 expected = glm::vec3(1, 2, 3) + GetParam().velocity * (kFrame * float(GetParam().frames));
    glm::vec3 p = ball.GetTransform().Position();
    EXPECT_NEAR(p.x, expected.x, 1e-3f);
    EXPECT_NEAR(p.y, expected.y, 1e-3f);
    EXPECT_NEAR(p.z, expected.z, 1e-3f);
    EXPECT_NEAR(glm::length(body.Velocity() - GetParam().velocity), 0.0f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Velocities, FreeFlight,
                         ::testing::Values(VelocityCase{{3, 0, 0}, 60}, VelocityCase{{0, -2, 5}, 30},
                                           VelocityCase{{0.3f, 0, 0.1f}, 240})); // slow: never put to sleep

TEST(Dynamics, AngularVelocityTurnsByRadiansPerSecond)
{
    World world;
    GameObject& box = MakeBox(world, "Box", {0, 0, 0}, glm::vec3(1.0f), Body::Dynamic);
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    // A quarter turn per second about the up axis, held for 60 frames, gives the 90 degrees
    // checked below. The setter takes radians while EulerAngles reads back degrees.
    body.SetAngularVelocity({0, glm::half_pi<float>(), 0});
    StepFrames(world, 60);
    EXPECT_NEAR(box.GetTransform().EulerAngles().y, 90.0f, 0.5f);
}

// Force and Acceleration act over the coming step, so the velocity still reads 0 right after the
// call. Impulse and VelocityChange show in the velocity at once, and the next step must not add
// them again.
struct ForceCase
{
    ForceMode mode;
    float expectedAtOnce; // velocity x read right after the call
    float expectedAfter;  // velocity x after one frame
};

class Forces : public ::testing::TestWithParam<ForceCase>
{
};

TEST_P(Forces, ChangeVelocityAsTheirModeSays)
{
    World world;
    GameObject& ball = MakeSphere(world, "Ball", {0, 0, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    // A mass other than 1 tells the modes apart. With 10 applied to mass 2, Force gives 10 / 2 /
    // 60 = 0.083 and Acceleration 10 / 60 = 0.167 after one frame, while Impulse gives 5 and
    // VelocityChange 10.
    body.SetMass(2.0f);
    world.Step();
    body.AddForce({10, 0, 0}, GetParam().mode);
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedAtOnce, 1e-5f);
    world.Step();
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedAfter, 1e-4f);
    // The second step adds no new force. If the first one were kept, Force would reach 0.167 here
    // instead of staying at 0.083.
    world.Step();
    EXPECT_NEAR(body.Velocity().x, GetParam().expectedAfter, 1e-4f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(Modes, Forces,
                         ::testing::Values(ForceCase{ForceMode::Force, 0.0f, 5.0f * kFrame},
                                           ForceCase{ForceMode::Acceleration, 0.0f, 10.0f * kFrame},
                                           ForceCase{ForceMode::Impulse, 5.0f, 5.0f},
                                           ForceCase{ForceMode::VelocityChange, 10.0f, 10.0f}));
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
TEST(Dynamics, BallJointKeepsThrownBodiesAtTheirJointDistance)
{
    World world;
    // Overlapping boxes: joined bodies neither collide nor report each other.
    GameObject& upper = MakeBox(world, "Upper", {0, 0, 0}, glm::vec3(1.2f), Body::Dynamic);
    GameObject& lower = MakeBox(world, "Lower", {1, 0, 0}, glm::vec3(1.2f), Body::Dynamic);
    auto& joint = upper.AddComponent<BallJoint>();
    // The anchor is in the upper box's own space, so the joint sits at world x = 0.5. Seen from
    // the lower box, centred at x = 1, the same point is (-0.5, 0, 0), which is why the loop
    // compares these two local points.
    joint.SetAnchor({0.5f, 0, 0});
    joint.SetConnectedBody(lower.GetComponent<Rigidbody>());
    // One step in the starting pose comes before the throw, so the joint is already in place when
    // the velocities pull on it.
    world.Step();
    upper.GetComponent<Rigidbody>()->SetVelocity({0, 8, 3});
    upper.GetComponent<Rigidbody>()->SetAngularVelocity({0, 0, 6});
    float worst = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        world.Step();
        glm::vec3 onUpper = upper.GetTransform().TransformPoint({0.5f, 0, 0});
        glm::vec3 onLower = lower.GetTransform().TransformPoint({-0.5f, 0, 0});
        // Both points are one place while the joint holds, so their distance is the joint's error.
        // The largest value over the whole flight is kept because a brief stretch could have
        // closed again by the last frame.
        worst = std::max(worst, glm::distance(onUpper, onLower));
    }
    EXPECT_LT(worst, 0.05f);
    // Each centre lies 0.5 from the joint, so however the boxes fold the centres can be at most
    // 1.0 apart, plus the 0.05 allowed for the joint's error.
    EXPECT_LT(glm::distance(upper.GetTransform().Position(), lower.GetTransform().Position()), 1.05f);
    EXPECT_LT(upper.GetTransform().Position().y, -1.0f) << "thrown, then fell together";
    EXPECT_TRUE(Contacts(upper).events.empty());
    EXPECT_TRUE(Contacts(lower).events.empty());
}

// A chain A - B - C: A and C are joined to each other only through B, yet as bones of one
// skeleton they pass through each other without a word; two loose boxes in the same
// overlap are pushed apart and report it.
TEST(Dynamics, BodiesOfOneSkeletonNeverCollide)
{
    World world;
    auto box = [&](const char* name, glm::vec3 at) -> GameObject& {
        GameObject& object = MakeBox(world, name, at, glm::vec3(1.0f), Body::Dynamic);
        // Without gravity, a change in the distance between two boxes comes from contacts or
        // joints, not from falling.
        object.GetComponent<Rigidbody>()->SetUseGravity(false);
        return object;
    };
    GameObject& a = box("A", {0, 0, 0});
    GameObject& b = box("B", {0, 3, 0});
    GameObject& c = box("C", {0.4f, 0, 0}); // deep in A
    auto join = [](GameObject& from, GameObject& to, glm::vec3 anchor) {
        auto& joint = from.AddComponent<BallJoint>();
        joint.SetAnchor(anchor);
        joint.SetConnectedBody(to.GetComponent<Rigidbody>());
    };
    // Both anchors lie halfway up to B, at world (0, 1.5, 0) and (0.4, 1.5, 0). No joint links A
    // and C directly, so a rule that spared only directly joined pairs would push them apart.
    join(a, b, {0, 1.5f, 0});
    join(c, b, {0, 1.5f, 0});
    // These two repeat the 0.4 offset of A and C without joints, 10 units away in z. They show
    // that the same overlap does cause a push and an event when no skeleton links the boxes.
    GameObject& first = box("First", {0, 0, 10});
    GameObject& second = box("Second", {0.4f, 0, 10});
    StepFrames(world, 30);
    EXPECT_NEAR(glm::distance(a.GetTransform().Position(), c.GetTransform().Position()), 0.4f, 1e-3f);
    EXPECT_GT(glm::distance(first.GetTransform().Position(), second.GetTransform().Position()), 0.6f) << "pushed apart";
    EXPECT_TRUE(Contacts(a).events.empty());
    EXPECT_TRUE(Contacts(c).events.empty());
    EXPECT_FALSE(Contacts(first).events.empty());
}

TEST(Dynamics, BallJointWithoutConnectedBodyHangsFromTheWorld)
{
    World world;
    GameObject& bob = MakeSphere(world, "Bob", {2, 0, 0}, 0.25f, Body::Dynamic);
    // The anchor is local to the bob at x = 2, so -2 puts it on the world origin. With no
    // connected body the joint pins the bob to that fixed point, making a pendulum of length 2
    // released from the horizontal.
    bob.AddComponent<BallJoint>().SetAnchor({-2, 0, 0}); // the world origin
    float lowest = 0.0f;
    // The first pass through the bottom comes after about 0.84 s, near frame 50, so 90 frames are
    // enough to see the height come close to -2.
    for (int i = 0; i < 90; ++i)
    {
        world.Step();
        ASSERT_NEAR(glm::length(bob.GetTransform().Position()), 2.0f, 0.05f) << "frame " << i;
        lowest = std::min(lowest, bob.GetTransform().Position().y);
    }
    EXPECT_LT(lowest, -1.9f) << "swung through the bottom";
}

// A joint looks at its bodies again only when one of them comes or goes: every change
// that concerns it re-forms or breaks it, and bodies that are none of its own leave it be.
TEST(Dynamics, JointsFollowTheirOwnBodiesComingAndGoing)
{
    // Each case makes one change to a fresh scene and says whether the joint must still hold
    // afterwards. The lambdas capture nothing because change is a plain function pointer, so all
    // they touch comes in as arguments.
    struct Case
    {
        const char* what;
        void (*change)(World&, GameObject& pivot, GameObject& bob, GameObject& stranger);
        bool held;
    };
    const Case cases[] = {
        {"a stranger leaves and comes back",
         [](World& w, GameObject&, GameObject&, GameObject& stranger) {
             stranger.SetActive(false);
             // The step between leaving and returning lets the simulation run once with the body
             // gone. Without it the two calls could cancel out before a step saw either.
             w.Step();
             stranger.SetActive(true);
         },
         true},
        {"a new body appears",
         [](World& w, GameObject&, GameObject&, GameObject&) {
             MakeSphere(w, "Newcomer", {-6, 0, 0}, 0.25f, Body::Dynamic);
         },
         true},
        {"the connected body leaves",
         [](World&, GameObject& pivot, GameObject&, GameObject&) { pivot.SetActive(false); }, false},
        {"the connected body leaves and comes back",
         [](World& w, GameObject& pivot, GameObject&, GameObject&) {
             pivot.SetActive(false);
             w.Step();
             pivot.SetActive(true);
         },
         true},
        {"the joint's own body is switched off and on",
         [](World& w, GameObject&, GameObject& bob, GameObject&) {
             bob.GetComponent<Rigidbody>()->SetEnabled(false);
             w.Step();
             bob.GetComponent<Rigidbody>()->SetEnabled(true);
         },
         true},
        {"the joint's own body is replaced",
         [](World& w, GameObject&, GameObject& bob, GameObject&) {
             w.Destroy(*bob.GetComponent<Rigidbody>());
             // The joint component stays on the bob while its body is destroyed, and this step
             // runs without one. The joint must then take up the new Rigidbody by itself, since
             // nothing sets it again.
             w.Step();
             bob.AddComponent<Rigidbody>();
         },
         true},
    };
    for (const Case& c : cases)
    {
        World world;
        // The pivot is kinematic so that the swinging bob cannot drag it along; the measured
        // distance then changes through the bob's motion alone.
        GameObject& pivot = MakeSphere(world, "Pivot", {0, 0, 0}, 0.25f, Body::Kinematic);
        GameObject& bob = MakeSphere(world, "Bob", {2, 0, 0}, 0.25f, Body::Dynamic);
        auto& joint = bob.AddComponent<BallJoint>();
        joint.SetAnchor({-2, 0, 0});
        joint.SetConnectedBody(pivot.GetComponent<Rigidbody>());
        GameObject& stranger = MakeSphere(world, "Stranger", {6, 0, 0}, 0.25f, Body::Dynamic);
        StepFrames(world, 10);
        c.change(world, pivot, bob, stranger);
        // The change gets one step to take effect before measuring starts, so the distances below
        // belong to the joint's new state.
        world.Step();
        // Held: the bob keeps its distance to the pivot while it swings; free: it falls away.
        float nearest = INFINITY, farthest = 0.0f;
        for (int i = 0; i < 30; ++i)
        {
            world.Step();
            float d = glm::distance(bob.GetTransform().Position(), pivot.GetTransform().Position());
            nearest = std::min(nearest, d);
            farthest = std::max(farthest, d);
        }
        // Only the spread counts, so a joint that re-formed slightly off 2 units still passes as
        // held. A free bob falls for half a second and its distance grows from about 2 to about 3,
        // far beyond the 0.3 asked for.
        if (c.held)
            EXPECT_LT(farthest - nearest, 0.05f) << c.what;
        else
            EXPECT_GT(farthest - nearest, 0.3f) << c.what;
    }
}

TEST(Dynamics, NestedDynamicBodiesWriteWorldPosesParentsFirst)
{
    World world;
    GameObject& parent = MakeBox(world, "Parent", {0, 10, 0}, glm::vec3(1.0f), Body::Dynamic);
    GameObject& child =
        MakeBox(world, "Child", {3, 10, 0}, glm::vec3(1.0f), Body::Dynamic, false, &parent.GetTransform());
    StepFrames(world, 30);
    // Half a second of fall is 0.5 * 9.81 * 0.5 * 0.5 = 1.23. If the parent's pose were written
    // after the child's, the child would be carried along a second time and end about 2.45 lower.
    float fallen = 0.5f * 9.81f * 0.25f;
    EXPECT_NEAR(parent.GetTransform().Position().y, 10.0f - fallen, 0.05f);
    EXPECT_NEAR(child.GetTransform().Position().y, 10.0f - fallen, 0.05f) << "not moved twice";
    EXPECT_NEAR(child.GetTransform().Position().x, 3.0f, 1e-3f);
}

TEST(Dynamics, WritingATransformTeleportsADynamicBody)
{
    World world;
    GameObject& ball = MakeSphere(world, "Ball", {0, 0, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    StepFrames(world, 10);
    // By now the ball has drifted to about x = 0.17. The written position must replace the body's
    // own pose before the next step, which then adds one frame of travel, 1/60, on top of 50.
    ball.GetTransform().SetPosition({50, 0, 0});
    world.Step();
    EXPECT_NEAR(ball.GetTransform().Position().x, 50.0f + kFrame, 1e-3f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-4f) << "a teleport keeps the velocity";
}

TEST(Dynamics, ReleasedKinematicBodyFallsFromWhereItsTransformLeftIt)
{
    World world;
    Ground(world);
    GameObject& bag = world.CreateObject("Bag");
    bag.AddComponent<MeshCollider>().SetTrigger(true);
    auto& body = bag.AddComponent<Rigidbody>();
    body.SetKinematic(true);
    body.SetUseGravity(false);
    bag.AddComponent<ContactLog>();
    StepFrames(world, 10);
    bag.GetTransform().SetPosition({1, 3, 0}); // a kinematic body follows its transform
    StepFrames(world, 10);
    // The comparison is exact: a kinematic body must leave its transform as written, without
    // rounding added by a trip through the simulation.
    EXPECT_EQ(bag.GetTransform().Position(), glm::vec3(1, 3, 0));

    // Cut loose, the way a money bag falls: dynamic, gravity on, solid, thrown.
    body.SetKinematic(false);
    body.SetUseGravity(true);
    bag.GetComponent<MeshCollider>()->SetTrigger(false);
    // The throw comes after the switch to dynamic, so the velocity is given to a body that can
    // move by it. One step at about 2 units per second lifts the bag by roughly 0.03, enough for
    // the check below.
    body.SetVelocity({0, 2, 1});
    world.Step();
    EXPECT_GT(bag.GetTransform().Position().y, 3.0f) << "thrown up first";
    StepFrames(world, 180);
    EXPECT_NEAR(bag.GetTransform().Position().y, 0.5f, 0.05f) << "landed as a solid";
    // Entries heard while the bag was a trigger are counted separately, so this single collision
    // is the landing.
    EXPECT_EQ(Contacts(bag).Collisions(), 1u);
}

TEST(Dynamics, ColliderFollowsTheLossyScaleOfItsParents)
{
    World world;
    GameObject& root = world.CreateObject("Root");
    root.GetTransform().SetLocalScale(glm::vec3(2.0f));
    MakeSphere(world, "Ball", {0, 0, 0}, 0.5f, Body::None, false, &root.GetTransform());
    GameObject& probe = MakeSphere(world, "Probe", {1.05f, 0, 0}, 0.1f, Body::Kinematic);
    world.Step();
    EXPECT_EQ(Contacts(probe).Collisions(), 1u) << "radius 0.5 x scale 2 reaches x = 1";
    root.GetTransform().SetLocalScale(glm::vec3(1.0f));
    // The probe still reaches in to x = 0.95 while the ball now ends at 0.5, so this step ends the
    // contact. Moving the probe without it would keep the pair touching, and no second entry would
    // be due.
    world.Step();
    probe.GetTransform().SetPosition({0.55f, 0, 0});
    world.Step();
    EXPECT_EQ(Contacts(probe).Collisions(), 2u) << "shrunk: left, then met again";
}
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
TEST(Dynamics, RagdollCarriedWhileKinematicStaysJoinedWhenReleased)
{
    World world;
    Ground(world);
    Ragdoll ragdoll(world);
    // Each joint sits at (0, 0.5, 0) in its parent bone's space. WorstJointGap measures against
    // these points, so they must match where the bones were joined.
    std::vector<glm::vec3> heldAt(ragdoll.bones.size(), glm::vec3(0, 0.5f, 0)); // in the parent bone
    for (int i = 0; i < 30; ++i) // carried and turned while alive: nothing dynamic yet
    {
        ragdoll.root->GetTransform().SetPosition({0.1f * float(i), 0, 3});
        ragdoll.root->GetTransform().SetEulerAngles({0, 3.0f * float(i), 0});
        world.Step();
    }
    // The root stays at y = 0 and turns about the up axis only, so a bone's height must not change
    // on the way. A difference here would mean that a bone lagged behind or was simulated on its
    // own.
    EXPECT_NEAR(ragdoll.bones[3]->GetTransform().Position().y, 2.5f, 1e-4f) << "bones follow the root";
    ragdoll.Release({0, 6, 4});
    float worst = 0.0f;
    for (int i = 0; i < 120; ++i)
    {
        world.Step();
        // The gap is sampled after each step, so a joint that jumps at the moment of release is
        // caught even if it closes again before landing.
        worst = std::max(worst, ragdoll.WorstJointGap(heldAt));
    }
    EXPECT_LT(worst, 0.05f);
    EXPECT_GT(ragdoll.bones[0]->GetTransform().Position().z, 4.0f) << "thrown along +z";
    EXPECT_LT(ragdoll.bones[0]->GetTransform().Position().y, 1.0f) << "and down on the ground";
}
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
TEST(Dynamics, SecondRigidbodyOnAnObjectIsRefusedWithAnError)
{
    World world;
    MemoryLogSink log;
    GameObject& crate = MakeBox(world, "Crate", {0, 5, 0}, glm::vec3(1.0f), Body::Kinematic);
    crate.AddComponent<Rigidbody>(); // dynamic, with gravity: would drag the crate down
    // Had the second body been accepted, half a second of gravity would have pulled the crate down
    // by about 1.2. The exact position check below shows that the kinematic body alone decides the
    // pose.
    StepFrames(world, 30);
    EXPECT_TRUE(log.Contains("Crate:Rigidbody: the object already has a Rigidbody"));
    EXPECT_EQ(crate.GetTransform().Position(), glm::vec3(0, 5, 0));
    // The refused component remains on the object and is listed second, but it never enters the
    // simulation.
    EXPECT_FALSE(crate.GetComponents<Rigidbody>()[1]->IsInWorld());
}
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
// A ball dropped from y = 2 at `x`, beside or above a ground whose top is at 0; the
// course bottom is the lowest static solid's.
struct FallCase
{
    const char* what;
    bool ground;
    bool triggerFarBelow; // a trigger volume at y = -100: not part of the course
    float x;
    bool activeAfterOneAndAHalfSeconds;
    bool activeAfterFourSeconds;
};

// The ground's bottom is at y = -1, so the limit is y = -21; x = 30 is well past its edge at 10. A
// falling ball is near y = -9 after 1.5 s and passes the limit after about 2.2 s. If the pit at y
// = -100 counted, the limit would be near -120, and the ball, at about -76 after 4 s, would still
// be active.
const FallCase kFalls[] = {
    {"lands on the ground", true, false, 0.0f, true, true},
    {"falls beside the ground, removed once 20 below its bottom", true, false, 30.0f, true, false},
    {"a trigger far below does not lower the course", true, true, 30.0f, true, false},
    {"no static solid: no course to fall off", false, false, 30.0f, true, true},
};

class FallOffTheCourse : public ::testing::TestWithParam<FallCase>
{
};

TEST_P(FallOffTheCourse, DeactivatesABodyFarBelowTheLowestStaticSolid)
{
    const FallCase& c = GetParam();
    World world;
    if (c.ground)
        Ground(world);
    if (c.triggerFarBelow)
        MakeBox(world, "Pit", {0, -100, 0}, {20, 1, 20}, Body::None, true);
    GameObject& ball = MakeSphere(world, "Ball", {c.x, 2, 0}, 0.5f, Body::Dynamic);
    StepFrames(world, 90);
    EXPECT_EQ(ball.ActiveSelf(), c.activeAfterOneAndAHalfSeconds) << c.what;
    // These 150 frames follow the first 90, so the second check is made four seconds after the
    // drop.
    StepFrames(world, 150);
    EXPECT_EQ(ball.ActiveSelf(), c.activeAfterFourSeconds) << c.what;
    if (!c.activeAfterFourSeconds)
    {
        EXPECT_FALSE(ball.GetComponent<Rigidbody>()->IsInWorld());
        EXPECT_LT(ball.GetTransform().Position().y, -21.0f);
        // At the limit the ball falls about 21 units per second, or 0.35 a frame, so prompt
        // removal leaves it just under -21. Its transform keeps that last position once it is
        // inactive.
        EXPECT_GT(ball.GetTransform().Position().y, -23.0f) << "removed in the frame it passed the limit";
    }
}

INSTANTIATE_TEST_SUITE_P(Table, FallOffTheCourse, ::testing::ValuesIn(kFalls));
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
struct ParkCase
{
    bool kinematicWhileParked;
    bool kinematicWhenBack;
    float restingY; // of the box once back at y = 3, over a ground whose top is at 0
};

// The four rows pair both kinds before parking with both kinds after. A kinematic box hangs where
// it was put, at 3; a dynamic one falls until its centre rests half its height above the ground,
// at 0.5.
const ParkCase kParks[] = {
    {true, true, 3.0f},
    {true, false, 0.5f},
    {false, false, 0.5f},
    {false, true, 3.0f},
};

class ParkedBody : public ::testing::TestWithParam<ParkCase>
{
};

// A body on an inactive object stays out of the simulation (pooled objects), and comes
// back as what it is set to be then.
TEST_P(ParkedBody, MeetsNothingWhileInactiveAndActsAgainWhenBack)
{
    const ParkCase& c = GetParam();
    World world;
    Ground(world);
    GameObject& box =
        MakeBox(world, "Box", {0, 3, 0}, glm::vec3(1.0f), c.kinematicWhileParked ? Body::Kinematic : Body::Dynamic);
    StepFrames(world, 2);
    box.SetActive(false);
    // The ball starts straight above the parked box and needs about 1.06 s to reach the ground. A
    // box still in the simulation would stop it or log a second collision.
    GameObject& ball = MakeSphere(world, "Ball", {0, 6, 0}, 0.5f, Body::Dynamic);
    StepFrames(world, 120);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f) << "fell through where the box was";
    EXPECT_EQ(Contacts(ball).Collisions(), 1u) << "the ground only";
    PhysicsSystem& physics = world.GetSystem<PhysicsSystem>();
    EXPECT_FALSE(physics.InBroadphase(*box.GetComponent<Rigidbody>())) << "parked";

    // The new pose and kind are both set while the box is inactive, and must be picked up when it
    // returns. At x = 5 it comes down on the ground, clear of the ball.
    box.GetTransform().SetPosition({5, 3, 0});
    box.GetComponent<Rigidbody>()->SetKinematic(c.kinematicWhenBack);
    box.SetActive(true);
    StepFrames(world, 120);
    EXPECT_NEAR(box.GetTransform().Position().y, c.restingY, 0.05f);
    EXPECT_NEAR(box.GetTransform().Position().x, 5.0f, 0.01f);
    // Kinematic, 4 units from the resting ball: nothing dynamic can reach it.
    EXPECT_EQ(physics.InBroadphase(*box.GetComponent<Rigidbody>()), !c.kinematicWhenBack);
    // Removing the box must not disturb what stays behind; the extra frames let the removal take
    // effect while the ball goes on resting.
    world.Destroy(box);
    StepFrames(world, 2);
    EXPECT_NEAR(ball.GetTransform().Position().y, 0.5f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, ParkedBody, ::testing::ValuesIn(kParks));
} // namespace
} // namespace zr::test

namespace zr::test
{
namespace
{
// A ball of radius 0.5 on the ground, set rolling along x without slipping, or spinning
// in place about the up axis, for four seconds.
struct RollCase
{
    const char* what;
    float rollingFriction;
    glm::vec3 velocity;
    glm::vec3 angularVelocity;
    bool stops;
};

// Rolling without slipping needs speed = spin * radius: 2 * 0.5 = 1. Moving along +x takes a turn
// about -z, which makes the contact point stand still, so ordinary sliding friction has nothing to
// brake. The last two rows show that the same setting also acts on a spin about the up axis.
const RollCase kRolls[] = {
    {"rolls on without rolling friction", 0.0f, {1, 0, 0}, {0, 0, -2}, false},
    {"rolling friction stops the roll", 0.1f, {1, 0, 0}, {0, 0, -2}, true},
    {"spins on without it", 0.0f, {0, 0, 0}, {0, 4, 0}, false},
    {"and stops spinning with it", 0.1f, {0, 0, 0}, {0, 4, 0}, true},
};

class Rolling : public ::testing::TestWithParam<RollCase>
{
};

TEST_P(Rolling, RollingFrictionStopsARollingOrSpinningBall)
{
    const RollCase& c = GetParam();
    World world;
    Ground(world);
    GameObject& ball = MakeSphere(world, "Ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetRollingFriction(c.rollingFriction);
    EXPECT_EQ(body.RollingFriction(), c.rollingFriction);
    // The velocities are set after the ball has settled, so the motion starts from a steady
    // contact. At speed 1 it covers about 4 units in the four seconds and stays on the ground,
    // whose edge is 10 away.
    StepFrames(world, 10); // settled on the ground
    body.SetVelocity(c.velocity);
    body.SetAngularVelocity(c.angularVelocity);
    StepFrames(world, 240);
    float spin = glm::length(body.AngularVelocity());
    // A stopped ball must have lost both spin and speed. One that keeps going must hold over 80
    // percent of its spin: more than 1.6 of 2 when rolling, more than 3.2 of 4 when spinning in
    // place.
    if (c.stops)
    {
        EXPECT_LT(spin, 0.05f) << c.what;
        EXPECT_LT(glm::length(body.Velocity()), 0.05f) << c.what;
    }
    else
        EXPECT_GT(spin, 0.8f * glm::length(c.angularVelocity)) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Rolling, ::testing::ValuesIn(kRolls));

TEST(Dynamics, RollingFrictionRefusesANegativeOrNonFiniteLength)
{
    World world;
    MemoryLogSink log;
    GameObject& ball = MakeSphere(world, "Ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    // A valid value is stored first, so a refused call can be told from one that resets the
    // setting to 0.
    body.SetRollingFriction(0.2f);
    // NaN and infinity need their own check: NaN compares false with everything and infinity is
    // greater than 0, so a plain test for values below 0 would let both through.
    for (float bad : {-0.1f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        body.SetRollingFriction(bad);
        EXPECT_EQ(body.RollingFriction(), 0.2f) << bad << ": unchanged";
    }
    EXPECT_TRUE(log.Contains("Ball:Rigidbody: rolling friction must be a finite length of at least 0"));
}
} // namespace
} // namespace zr::test
