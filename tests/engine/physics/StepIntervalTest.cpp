// Step intervals: a body or skeleton that allows a lower rate falls and slides as it does
// when stepped every frame, within a tolerance, without losing its joints or passing
// through the ground; between its steps its pose is blended and its velocity held; it is
// stepped every frame while it touches a moving body not of its own; a write to it in the
// middle of a period acts at once, and a joint broken, a bone switched off or gone or the
// interval set back there lets every bone go on from where it is shown; a bad interval is
// refused.
#include "PhysicsScene.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace zr::test
{
namespace
{
constexpr float kFrame = 1.0f / 60.0f; // the World's default frame time
constexpr float kGravity = 9.81f;
// Frames a skeleton is stepped every frame after a write (the release), and more.
constexpr int kSettle = 12;
constexpr size_t kLanding = 45; // frames of the throw in the air

GameObject& Ground(World& world) { return MakeBox(world, "Ground", {0, -0.5f, 0}, {20, 1, 20}, Body::None); }

void SetInterval(const Ragdoll& ragdoll, int frames)
{
    for (GameObject* bone : ragdoll.bones)
        bone->GetComponent<Rigidbody>()->SetStepInterval(frames);
}

// True if no bone's velocity changed since `before`: a frame between two steps.
bool Held(const Ragdoll& ragdoll, const std::vector<glm::vec3>& before)
{
    for (size_t i = 0; i < ragdoll.bones.size(); ++i)
        if (ragdoll.bones[i]->GetComponent<Rigidbody>()->Velocity() != before[i])
            return false;
    return true;
}

std::vector<glm::vec3> Positions(const Ragdoll& ragdoll)
{
    std::vector<glm::vec3> positions;
    for (GameObject* bone : ragdoll.bones)
        positions.push_back(bone->GetTransform().Position());
    return positions;
}

std::vector<glm::vec3> Velocities(const Ragdoll& ragdoll)
{
    std::vector<glm::vec3> velocities;
    for (GameObject* bone : ragdoll.bones)
        velocities.push_back(bone->GetComponent<Rigidbody>()->Velocity());
    return velocities;
}

// A ragdoll thrown on the ground at the step interval, over 150 frames: every bone's
// position each frame, and what the frames showed (one World at a time).
struct Throw
{
    std::vector<std::vector<glm::vec3>> positions;
    int heldFrames = 0;
    float worstGap = 0.0f;
    float lowest = 1.0f; // of any bone's joint
};

Throw ThrowRagdoll(int interval)
{
    World world;
    Ground(world);
    Ragdoll ragdoll(world);
    SetInterval(ragdoll, interval);
    std::vector<glm::vec3> heldAt(ragdoll.bones.size(), glm::vec3(0, 0.5f, 0));
    ragdoll.Release({1, 6, 4});
    Throw result;
    for (int frame = 0; frame < 150; ++frame)
    {
        std::vector<glm::vec3> before = Velocities(ragdoll);
        world.Step();
        result.heldFrames += Held(ragdoll, before) ? 1 : 0;
        result.worstGap = std::max(result.worstGap, ragdoll.WorstJointGap(heldAt));
        result.positions.emplace_back();
        for (GameObject* bone : ragdoll.bones)
        {
            result.positions.back().push_back(bone->GetTransform().Position());
            result.lowest = std::min(result.lowest, bone->GetTransform().Position().y);
        }
    }
    return result;
}

class LowerRate : public ::testing::TestWithParam<int>
{
};

TEST_P(LowerRate, ThrownRagdollFallsAndSlidesAsAtTheFullRate)
{
    Throw full = ThrowRagdoll(1), lower = ThrowRagdoll(GetParam());
    // In the air every bone follows its full-rate path closely; once the chain lands it
    // piles up a little differently (as any change to a ragdoll's steps makes it), and
    // the hips slide to about the same place.
    float flight = 0.0f, hips = 0.0f;
    for (size_t frame = 0; frame < full.positions.size(); ++frame)
    {
        for (size_t i = 0; i < full.positions[frame].size() && frame < kLanding; ++i)
            flight = std::max(flight, glm::distance(full.positions[frame][i], lower.positions[frame][i]));
        hips = std::max(hips, glm::distance(full.positions[frame][0], lower.positions[frame][0]));
    }
    EXPECT_EQ(full.heldFrames, 0);
    EXPECT_GT(lower.heldFrames, 120 / GetParam()) << "stepped at the lower rate most of the time";
    EXPECT_LT(flight, 0.15f) << "in flight, each bone where it is at the full rate";
    EXPECT_LT(hips, 0.4f) << "the hips thrown and slid as far";
    EXPECT_LT(lower.worstGap, 0.08f) << "the joints hold";
    EXPECT_GT(lower.lowest, full.lowest - 0.03f) << "no bone sinks into the ground deeper than at the full rate";
    glm::vec3 end = lower.positions.back()[0];
    EXPECT_GT(end.z, 2.0f) << "thrown along +z";
    EXPECT_LT(end.y, 0.5f) << "and down on the ground";
}

INSTANTIATE_TEST_SUITE_P(Intervals, LowerRate, ::testing::Values(2, 3));

struct FlightCase
{
    int interval;
    int frames; // of free fall before the measured stretch: either phase of a period
};

class BlendedFlight : public ::testing::TestWithParam<FlightCase>
{
};

TEST_P(BlendedFlight, PosesBetweenStepsAreBlendedAndTheVelocityHeld)
{
    const FlightCase& c = GetParam();
    World world;
    GameObject& ball = MakeSphere(world, "Ball", {0, 50, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetStepInterval(c.interval);
    body.SetVelocity({2, 0, 0});
    StepFrames(world, c.frames - 1);
    std::vector<glm::vec3> positions{ball.GetTransform().Position()}, velocities{body.Velocity()};
    for (int frame = 0; frame < 6 * c.interval + 1; ++frame)
    {
        world.Step();
        positions.push_back(ball.GetTransform().Position());
        velocities.push_back(body.Velocity());
    }
    int steps = 0;
    for (size_t i = 2; i < positions.size(); ++i)
    {
        if (velocities[i] == velocities[i - 1])
        {
            // A frame between two steps moves as far as the frame before it: the poses
            // are blended evenly from one step to the next.
            glm::vec3 move = positions[i] - positions[i - 1], previous = positions[i - 1] - positions[i - 2];
            EXPECT_NEAR(glm::distance(move, previous), 0.0f, 1e-4f) << "frame " << i;
            continue;
        }
        ++steps;
        EXPECT_NEAR(velocities[i].y - velocities[i - 1].y, -kGravity * kFrame * float(c.interval), 1e-3f)
            << "one step covers the interval's frames";
    }
    EXPECT_EQ(steps, 6) << "one step every " << c.interval << " frames";
    float t = float(c.frames + 6 * c.interval) * kFrame;
    // Within what the longer steps add to the integration's error (a tenth of a unit here).
    EXPECT_NEAR(positions.back().y, 50.0f - 0.5f * kGravity * t * t, 0.15f) << "the fall of the full rate";
    EXPECT_NEAR(positions.back().x, 2.0f * t, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Table, BlendedFlight,
                         ::testing::Values(FlightCase{2, 20}, FlightCase{2, 21}, FlightCase{3, 20}, FlightCase{3, 22}));

enum class Neighbour
{
    Dynamic,   // a box the ragdoll falls onto and rests against
    Kinematic, // a sliding platform the ragdoll falls onto
};

class MixedIsland : public ::testing::TestWithParam<Neighbour>
{
};

// The ragdoll at the interval toppling onto the other body, over 120 frames: its bones'
// positions each frame, and the frames without a step after the settling ones.
Throw ToppleOnto(Neighbour neighbour, int interval)
{
    World world;
    Ground(world);
    Ragdoll ragdoll(world);
    SetInterval(ragdoll, interval);
    Body kind = neighbour == Neighbour::Dynamic ? Body::Dynamic : Body::Kinematic;
    glm::vec3 under{0, 0.45f, 0.5f};
    GameObject& other = MakeBox(world, "Other", under, {4, 0.9f, 4}, kind);
    ragdoll.Release({0, 0, 1.5f}); // topples over onto the other body
    Throw result;
    for (int frame = 0; frame < 120; ++frame)
    {
        if (kind == Body::Kinematic)
            other.GetTransform().SetPosition(under + glm::vec3(0.3f * float(frame) * kFrame, 0, 0));
        std::vector<glm::vec3> before = Velocities(ragdoll);
        world.Step();
        result.heldFrames += frame >= kSettle && Held(ragdoll, before) ? 1 : 0;
        result.positions.emplace_back();
        for (GameObject* bone : ragdoll.bones)
            result.positions.back().push_back(bone->GetTransform().Position());
    }
    return result;
}

TEST_P(MixedIsland, RagdollTouchingAMovingBodyIsSteppedEveryFrame)
{
    Throw full = ToppleOnto(GetParam(), 1), lower = ToppleOnto(GetParam(), 2);
    EXPECT_EQ(lower.heldFrames, 0) << "never a frame without a step";
    EXPECT_EQ(lower.positions, full.positions) << "stepped exactly as at the full rate";
    EXPECT_GT(lower.positions.back()[3].y, 1.0f) << "lying on the other body";
}

INSTANTIATE_TEST_SUITE_P(Table, MixedIsland, ::testing::Values(Neighbour::Dynamic, Neighbour::Kinematic));

class Written : public ::testing::TestWithParam<int>
{
};

TEST_P(Written, AVelocityWrittenBetweenStepsActsFromThePoseShown)
{
    World world;
    GameObject& ball = MakeSphere(world, "Ball", {0, 50, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetStepInterval(2);
    StepFrames(world, 30 + GetParam()); // either frame of a period
    glm::vec3 shown = ball.GetTransform().Position();
    body.SetVelocity({3, 0, 0});
    world.Step();
    EXPECT_FLOAT_EQ(body.Velocity().x, 3.0f);
    EXPECT_NEAR(body.Velocity().y, -kGravity * kFrame, 1e-4f) << "one frame of gravity";
    glm::vec3 moved = ball.GetTransform().Position() - shown;
    EXPECT_NEAR(moved.x, 3.0f * kFrame, 1e-4f) << "on from where it was shown, no jump";
    EXPECT_NEAR(moved.y, -kGravity * kFrame * kFrame, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Phases, Written, ::testing::Values(0, 1));

TEST(StepInterval, RefusesAnIntervalOutsideOneToTheMaximum)
{
    World world;
    MemoryLogSink log;
    GameObject& ball = MakeSphere(world, "Ball", {0, 0.5f, 0}, 0.5f, Body::Dynamic);
    auto& body = *ball.GetComponent<Rigidbody>();
    body.SetStepInterval(2);
    for (int bad : {0, -1, Rigidbody::kMaxStepInterval + 1})
    {
        body.SetStepInterval(bad);
        EXPECT_EQ(body.StepInterval(), 2) << bad << ": unchanged";
    }
    EXPECT_TRUE(log.Contains("Ball:Rigidbody: step interval must be 1 to 4 frames, got 0; unchanged"));
}
// A change to a ragdoll between two of its steps, while its bones are shown short of where
// the last step took them.
enum class Change
{
    JointBroken,     // the bones go on as two ragdolls
    BoneParked,      // the last bone's object switched off: the rest go on
    BoneDestroyed,   // likewise, the object gone
    IntervalSetBack, // every bone stepped every frame from now on
    PutAtRest,       // every bone kinematic, its collider off: they stay where they are shown
};

void Make(Change change, World& world, Ragdoll& ragdoll)
{
    switch (change)
    {
    case Change::JointBroken: ragdoll.bones[2]->GetComponent<BallJoint>()->SetEnabled(false); return;
    case Change::BoneParked: ragdoll.bones[3]->SetActive(false); break;
    case Change::BoneDestroyed: world.Destroy(*ragdoll.bones[3]); break;
    case Change::IntervalSetBack: SetInterval(ragdoll, 1); return;
    case Change::PutAtRest:
        for (GameObject* bone : ragdoll.bones)
        {
            bone->GetComponent<CapsuleCollider>()->SetEnabled(false);
            bone->GetComponent<Rigidbody>()->SetKinematic(true);
        }
        return;
    }
    ragdoll.bones.pop_back(); // no longer looked at
}

class Changed : public ::testing::TestWithParam<std::tuple<Change, int>>
{
};

TEST_P(Changed, BetweenStepsTheBonesGoOnFromWhereTheyAreShown)
{
    const auto [change, interval] = GetParam();
    World world;
    Ragdoll ragdoll(world);
    ragdoll.root->GetTransform().SetPosition({0, 50, 0}); // in free fall, nothing near
    SetInterval(ragdoll, interval);
    ragdoll.Release({0.5f, 0, 0.3f});
    StepFrames(world, kSettle);
    // On to the step after a frame without one: the bones are then shown short of its end.
    std::vector<glm::vec3> from, shown = Positions(ragdoll);
    for (bool held = false, stepped = false; !stepped;)
    {
        std::vector<glm::vec3> before = Velocities(ragdoll);
        from = shown;
        world.Step();
        shown = Positions(ragdoll);
        const bool step = !Held(ragdoll, before);
        stepped = held && step;
        held = held || !step;
    }
    Make(change, world, ragdoll);
    world.Step();
    for (size_t i = 0; i < ragdoll.bones.size(); ++i)
    {
        glm::vec3 move = ragdoll.bones[i]->GetTransform().Position() - shown[i];
        if (change == Change::PutAtRest)
            EXPECT_EQ(move, glm::vec3(0.0f)) << "bone " << i;
        else
            EXPECT_LT(glm::distance(move, shown[i] - from[i]), 0.01f) << "bone " << i << ": no jump";
    }
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Change, int>>& info)
{
    const char* names[] = {"JointBroken", "BoneParked", "BoneDestroyed", "IntervalSetBack", "PutAtRest"};
    return std::string(names[int(std::get<0>(info.param))]) + "Every" + std::to_string(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(Table, Changed,
                         ::testing::Combine(::testing::Values(Change::JointBroken, Change::BoneParked,
                                                              Change::BoneDestroyed, Change::IntervalSetBack,
                                                              Change::PutAtRest),
                                            ::testing::Values(2, 3)),
                         CaseName);
} // namespace
} // namespace zr::test
