// Drives the timed routines on a headless World at 60 frames per second. Every fixture
// steps one frame first, so that the frame time seen inside a start call is 1/60 s, as it
// is for a routine started from a component's Update.
#include "game/tween/LerpFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

#include "tests/game/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <glm/gtc/constants.hpp>

namespace game
{
using namespace zr;
using tweentest::Owner;

namespace
{
// Moves its object by a fixed step in every Update, before the routines run.
class Mover final : public Component
{
    ZR_COMPONENT(Mover)
public:
    glm::vec3 step{0.25f, 0.0f, 0.0f};
    void Update() override { GetTransform().SetPosition(GetTransform().Position() + step); }
};

class LerpFunctionsTest : public tweentest::TweenFixture
{
protected:
    Transform& target = NewTransform("Target");
};

// Taken from the forward vector, so it does not depend on which Euler branch the angles read back
// in. 0 is +z and 90 is +x; results lie between -180 and 180, so 350 reads as -10.
float YawOf(const Transform& t)
{
    const glm::vec3 f = t.Forward();
    return glm::degrees(std::atan2(f.x, f.z));
}
} // namespace

TEST_F(LerpFunctionsTest, LocalScaleShrinksToExactlyZeroInAboutSixFrames)
{
    const uint32_t before = target.Version();
    RoutineHandle handle = Start(LerpFunctions::LocalScale(target, glm::vec3(0.0f), 0.1f));
    EXPECT_EQ(target.Version(), before + 1) << "the first reduction happens inside the start call";
    EXPECT_NEAR(target.LocalScale().x, 5.0f / 6.0f, 1e-6f);

    // 0.1 s is 6 steps of a sixth each. The start call makes the first, frames 1 to 5 the rest,
    // and frame 6 finds the progress at 1 and ends: 6 frames and 6 writes.
    EXPECT_EQ(FramesUntilDone(handle), 6);
    EXPECT_EQ(target.LocalScale(), glm::vec3(0.0f));
    EXPECT_EQ(target.Version(), before + 6) << "the step after the progress reached 1 writes nothing";
}

TEST_F(LerpFunctionsTest, LocalScaleWithDelayZeroReadsItsStartOnlyInTheNextFrame)
{
    const uint32_t before = target.Version();
    Start(LerpFunctions::LocalScaleWithDelay(0.0f, target, glm::vec3(0.0f), 0.1f));
    EXPECT_EQ(target.Version(), before) << "nothing is written inside the start call";

    // A start read in the next frame gives 2 * 5 / 6, about 1.667; one read inside the start call
    // would give 0.833.
    target.SetLocalScale(glm::vec3(2.0f)); // changed after the routine was built
    world.Step();
    EXPECT_NEAR(target.LocalScale().x, 2.0f * 5.0f / 6.0f, 1e-5f);
}

TEST_F(LerpFunctionsTest, SecondDelayedScaleStartsFromWhatTheFirstLeft)
{
    Start(LerpFunctions::LocalScaleWithDelay(0.0f, target, glm::vec3(1.05f), 0.1f));
    // 0.15 s is 9 frames, enough for the first pulse, which begins a frame late and takes 6, to be
    // over.
    RoutineHandle second = Start(LerpFunctions::LocalScaleWithDelay(0.15f, target, glm::vec3(1.0f), 0.1f));

    float previous = target.LocalScale().x;
    bool shrinking = false;
    // The first pulse only enlarges the scale, so the first fall marks the first write of the
    // second routine. The cap keeps the loop finite if that never comes.
    for (int frame = 0; frame < 30 && !shrinking; ++frame)
    {
        world.Step();
        const float now = target.LocalScale().x;
        if (now < previous)
        {
            shrinking = true;
            EXPECT_NEAR(previous, 1.05f, 1e-6f) << "the first pulse ended on its target";
            EXPECT_NEAR(now, previous + (1.0f - previous) / 6.0f, 1e-6f) << "read when the second began";
        }
        previous = now;
    }
    // The checks above run only on a fall; without this the test could pass having checked
    // nothing.
    ASSERT_TRUE(shrinking);
    FramesUntilDone(second);
    EXPECT_FLOAT_EQ(target.LocalScale().x, 1.0f);
}

TEST_F(LerpFunctionsTest, SmoothMovementUpdatedEndsExactlyOnAMovingTarget)
{
    Transform& goal = NewTransform("Goal");
    goal.SetPosition({8.0f, 0.0f, 0.0f});
    goal.GetGameObject().AddComponent<Mover>();
    target.SetPosition({1.0f, 2.0f, 3.0f});

    RoutineHandle handle = Start(LerpFunctions::SmoothMovementUpdated(target, goal, 0.1f));
    glm::vec3 goalAtLastWrite = goal.Position();
    while (Running(handle))
    {
        const uint32_t version = target.Version();
        world.Step();
        // A changed version tells that this Step wrote. The Mover runs before the routines, so the
        // goal's position after the Step is the one the routine read. The final Step writes
        // nothing while the goal moves on.
        if (target.Version() != version)
            goalAtLastWrite = goal.Position();
    }
    EXPECT_EQ(target.Position(), goalAtLastWrite);
    EXPECT_NE(goal.Position(), goalAtLastWrite) << "the goal kept moving after the last write";
}

TEST_F(LerpFunctionsTest, RotateEulerTurnsEachAngleTheShortWay)
{
    struct Case
    {
        float fromYaw, toYaw, turn, halfWayYaw; // yaws as YawOf reads them
    };
    // 350 to 10 is 20 degrees up through 360, with 0 halfway, not 340 back down. 0 to 180 is
    // equally far both ways; the case fixes that the positive way is taken.
    const Case cases[] = {{350.0f, 10.0f, 20.0f, 0.0f}, {0.0f, 180.0f, 180.0f, 90.0f}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.fromYaw);
        Transform& t = NewTransform("Turning");
        t.SetEulerAngles({0.0f, c.fromYaw, 0.0f});
        glm::vec3 previous = t.Forward();
        RoutineHandle handle = Start(LerpFunctions::RotateEuler(t, {0.0f, c.toYaw, 0.0f}, 0.5f));
        float turned = 0.0f;
        // The start call has already made step 1, and previous was read before it, so that step is
        // summed as well.
        for (int steps = 1; Running(handle); ++steps)
        {
            const glm::vec3 now = t.Forward();
            // The signed angle between two level vectors: the y of the cross product is positive
            // when the yaw grows, and atan2 combines it with the dot product to keep that sign.
            const float step = glm::degrees(std::atan2(glm::cross(previous, now).y, glm::dot(previous, now)));
            EXPECT_GE(step, -1e-4f) << "always the positive way";
            turned += step;
            previous = now;
            if (steps == 15) // half of the 30 steps
            {
                EXPECT_NEAR(YawOf(t), c.halfWayYaw, 0.01f);
            }
            world.Step();
        }
        // The sum tells the short way from the long one; the final pose would be the same for
        // both.
        EXPECT_NEAR(turned, c.turn, 0.01f);
        const glm::quat expected = QuatFromEuler({0.0f, c.toYaw, 0.0f});
        // A quaternion and its negative are the same rotation, so only the size of the dot product
        // counts.
        EXPECT_NEAR(std::abs(glm::dot(t.Rotation(), expected)), 1.0f, 1e-6f);
    }
}

TEST_F(LerpFunctionsTest, PlacingMoveLandsExactlyOnTheStoredTarget)
{
    // 0.3 + (0.1 - 0.3) * 1 rounds to 0.099999994: only the final placing write is exact.
    const glm::vec3 from(0.3f, 0.7f, 2.3f), to(0.1f, 0.2f, 1.0f / 3.0f);
    target.SetLocalPosition(from);
    RoutineHandle handle = Start(LerpFunctions::LocalLinearMovement(target, to, 1.0f, 5.0f));
    glm::vec3 beforeLast = from;
    while (Running(handle))
    {
        // Taken before each Step, so after the loop it holds what the last Step replaced.
        beforeLast = target.LocalPosition();
        world.Step();
    }
    // Written in the form the interpolation has at progress 1, so that both round alike and
    // compare equal. The next check makes sure that these numbers do miss the target; otherwise
    // the placing write would go unproved.
    EXPECT_EQ(beforeLast, from + (to - from)) << "the last interpolated write";
    EXPECT_NE(beforeLast, to);
    EXPECT_EQ(target.LocalPosition(), to);
}

TEST_F(LerpFunctionsTest, StoppedRoutineKeepsItsLastValue)
{
    RoutineHandle handle = Start(LerpFunctions::LocalLinearMovement(target, {10.0f, 0.0f, 0.0f}, 1.0f));
    for (int i = 0; i < 10; ++i)
        world.Step();
    owner.StopRoutine(handle);
    const glm::vec3 stoppedAt = target.LocalPosition();
    const uint32_t version = target.Version();
    for (int i = 0; i < 10; ++i)
        world.Step();
    // The start call and 10 frames cover 11 / 60 of 10 units, about 1.83, so the routine was well
    // under way when stopped.
    EXPECT_GT(stoppedAt.x, 1.0f);
    EXPECT_EQ(target.LocalPosition(), stoppedAt);
    EXPECT_EQ(target.Version(), version);
}

TEST_F(LerpFunctionsTest, LocalScaleContinueFromStartsPartWay)
{
    target.SetLocalScale(glm::vec3(7.0f)); // ignored: the start is the argument
    const uint32_t before = target.Version();
    Start(LerpFunctions::LocalScaleContinueFrom(target, glm::vec3(0.0f), glm::vec3(6.0f), 1.0f, 0.5f));
    // The scale runs from 0 to 6 with half already covered. The start call adds 1 / 60, which
    // gives 3.1 whatever the scale was before.
    EXPECT_NEAR(target.LocalScale().x, 6.0f * (0.5f + 1.0f / 60.0f), 1e-5f);

    RoutineHandle done =
        Start(LerpFunctions::LocalScaleContinueFrom(target, glm::vec3(0.0f), glm::vec3(1.0f), 1.0f, 1.0f));
    EXPECT_FALSE(Running(done)) << "with everything covered it ends inside the start call";
    // The one write is the first routine's, which has had no frame since its start; the second
    // wrote nothing.
    EXPECT_EQ(target.Version(), before + 1);
}

TEST_F(LerpFunctionsTest, RotateAroundObjectMakesAboutHalfATurnAboutTheVertical)
{
    Transform& center = NewTransform("Center");
    center.SetPosition({2.0f, 1.0f, 0.0f});
    target.SetPosition({2.0f, 1.0f, -5.0f});
    RoutineHandle handle = Start(LerpFunctions::RotateAroundObject(target, center, 0.5f));
    // A half turn in 0.5 s is 30 steps of 6 degrees. The start call made one, so 14 frames bring
    // the count to 15, or 90 degrees.
    for (int i = 0; i < 14; ++i)
        world.Step();
    // After 15 of its 6-degree steps the camera is a quarter turn round, on the -x side.
    EXPECT_NEAR(target.Position().x, 2.0f - 5.0f, 1e-3f);
    // It began looking along +z at the center and now looks along +x, still at the center.
    EXPECT_NEAR(YawOf(target), 90.0f, 1e-2f) << "its orientation turns with it";
    FramesUntilDone(handle);

    const glm::vec3 offset = target.Position() - center.Position();
    EXPECT_NEAR(glm::length(offset), 5.0f, 1e-4f);
    EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
    // Both parts are negated because the offset at the start, (0, 0, -5), must give 0. atan2 turns
    // negative past 180, so 186 degrees arrive as -174 and the next line adds 360.
    const float angle = glm::degrees(std::atan2(-offset.x, -offset.z)); // 0 where it started
    const float turned = angle < 0.0f ? angle + 360.0f : angle;
    // 30 steps of 6 make 180, and rounding may let one more through, hence the limit of 186.
    EXPECT_GE(turned, 180.0f - 1e-3f);
    EXPECT_LE(turned, 186.0f + 1e-3f) << "overshoots by at most one step";
}

TEST_F(LerpFunctionsTest, LookAtCameraFacesTheTargetForAboutItsTime)
{
    Transform& camera = NewTransform("Camera");
    camera.SetPosition({5.0f, 0.0f, 0.0f});
    RoutineHandle handle = Start(LerpFunctions::LookAtCamera(target, camera, 0.1f));
    EXPECT_NEAR(target.Forward().x, 1.0f, 1e-5f);

    camera.SetPosition({0.0f, 0.0f, -5.0f});
    world.Step();
    EXPECT_NEAR(target.Forward().z, -1.0f, 1e-5f) << "follows the target every step";
    // One frame has passed already, so the routine ends in the 7th frame after its start, one more
    // than the 6 in 0.1 s.
    EXPECT_EQ(FramesUntilDone(handle), 6);

    // Moved again so that a routine still turning the target would show.
    camera.SetPosition({5.0f, 0.0f, 0.0f});
    world.Step();
    EXPECT_NEAR(target.Forward().z, -1.0f, 1e-5f) << "no longer turns once ended";
}

TEST_F(LerpFunctionsTest, OneShotActionsActOnceAfterTheirDelay)
{
    GameObject& shown = world.CreateObject("Shown");
    GameObject& hidden = world.CreateObject("Hidden");
    hidden.SetActive(false);
    Start(LerpFunctions::Deactivate(shown, 0.1f));
    RoutineHandle activate = Start(LerpFunctions::Activate(hidden, 0.1f));
    for (int i = 0; i < 5; ++i)
        world.Step();
    EXPECT_TRUE(shown.ActiveSelf());
    EXPECT_FALSE(hidden.ActiveSelf());
    world.Step();
    EXPECT_FALSE(shown.ActiveSelf());
    EXPECT_TRUE(hidden.ActiveSelf());
    EXPECT_FALSE(Running(activate));
}

TEST_F(LerpFunctionsTest, DeactivateOnADestroyedObjectDoesNothing)
{
    GameObject& doomed = world.CreateObject("Doomed");
    RoutineHandle handle = Start(LerpFunctions::Deactivate(doomed, 0.1f));
    // Destroyed during the wait, so the routine has to deal with the missing object when it comes
    // to act.
    world.Destroy(doomed);
    EXPECT_NO_THROW(FramesUntilDone(handle));
    EXPECT_FALSE(Running(handle));
}

namespace
{
struct GuardedCase
{
    const char* name;
    // A routine can test a Ref for a target that is gone; using such a target without the test
    // throws RefError, as the last test in the file shows.
    std::function<Routine(Ref<Transform>)> make;
};
} // namespace

// Each member with an existence test, its target destroyed before the start, during its
// delay or mid-run: the routine ends quietly.
TEST_F(LerpFunctionsTest, MembersWithAnExistenceTestEndQuietlyWhenTheTargetIsGone)
{
    const glm::vec3 v(3.0f, 2.0f, 1.0f);
    const GuardedCase cases[] = {
        {"SmoothMovement", [&](Ref<Transform> t) { return LerpFunctions::SmoothMovement(t, v, 1.0f); }},
        {"SmoothMovementUpdated",
         [&](Ref<Transform> t) { return LerpFunctions::SmoothMovementUpdated(t, Ref<Transform>(target), 1.0f); }},
        {"LocalSmoothMovement", [&](Ref<Transform> t) { return LerpFunctions::LocalSmoothMovement(t, v, 1.0f); }},
        {"LocalSmoothMovementWithDelay",
         [&](Ref<Transform> t) { return LerpFunctions::LocalSmoothMovementWithDelay(0.5f, t, v, 1.0f); }},
        {"LocalLinearMovement", [&](Ref<Transform> t) { return LerpFunctions::LocalLinearMovement(t, v, 1.0f); }},
        {"LocalLinearMovementWithDelay",
         [&](Ref<Transform> t) { return LerpFunctions::LocalLinearMovementWithDelay(t, v, 1.0f, 0.5f); }},
        {"LocalScale", [&](Ref<Transform> t) { return LerpFunctions::LocalScale(t, v, 1.0f); }},
        {"LocalScaleWithDelay", [&](Ref<Transform> t) { return LerpFunctions::LocalScaleWithDelay(0.5f, t, v, 1.0f); }},
        {"LocalScaleContinueFrom",
         [&](Ref<Transform> t) { return LerpFunctions::LocalScaleContinueFrom(t, v, -v, 1.0f, 0.0f); }},
        {"Throw", [&](Ref<Transform> t) { return LerpFunctions::Throw(t, v, 1.0f); }},
        {"RotateEuler", [&](Ref<Transform> t) { return LerpFunctions::RotateEuler(t, v, 1.0f); }},
        {"RotateEulerDelay", [&](Ref<Transform> t) { return LerpFunctions::RotateEulerDelay(t, v, 1.0f, 0.5f); }},
        {"RotateLocalEuler", [&](Ref<Transform> t) { return LerpFunctions::RotateLocalEuler(t, v, 1.0f); }},
        {"RotateLocalEulerDelay",
         [&](Ref<Transform> t) { return LerpFunctions::RotateLocalEulerDelay(t, v, 1.0f, 0.5f); }},
    };
    for (const GuardedCase& c : cases)
    {
        // After two frames the members without a delay are in mid-motion, and those with 0.5 s are
        // still waiting. With -1 the stepping loop below does not run at all.
        for (int destroyAfter : {-1, 2}) // before the start; two frames in
        {
            SCOPED_TRACE(std::string(c.name) + (destroyAfter < 0 ? ", gone before the start" : ", gone mid-run"));
            GameObject& doomed = world.CreateObject("Doomed");
            if (destroyAfter < 0)
                world.Destroy(doomed);
            RoutineHandle handle;
            ASSERT_NO_THROW(handle = Start(c.make(doomed.GetTransform())));
            for (int i = 0; i < destroyAfter; ++i)
                world.Step();
            if (destroyAfter >= 0)
                world.Destroy(doomed);
            // A delayed member would need 0.5 s and 1 s, about 90 frames, so ending within 60
            // means that it gave up early.
            ASSERT_NO_THROW(FramesUntilDone(handle, 60));
            EXPECT_FALSE(Running(handle));
        }
    }
}

// The members without an existence test dereference their target: a destroyed one fails
// loudly instead of being skipped. (The caller keeps the target alive or stops the routine.)
TEST(LerpFunctionsContract, MembersWithoutAnExistenceTestFailLoudlyOnADestroyedTarget)
{
    const glm::vec3 v(3.0f, 2.0f, 1.0f);
    // The arguments keep each routine busy until its target goes. The point v is about 3.74 units
    // from the origin, within the default accuracy of 5 at which lerpByTimeNotLocal would end at
    // once, so 0.01 is passed. The delay of 0 is over before the destruction.
    const GuardedCase cases[] = {
        {"LocalLinearMovement, placing",
         [&](Ref<Transform> t) { return LerpFunctions::LocalLinearMovement(t, v, 1.0f, 5.0f); }},
        {"LinearMovementWithDelay",
         [&](Ref<Transform> t) { return LerpFunctions::LinearMovementWithDelay(t, v, 1.0f, 0.0f); }},
        {"ScaleFromToByTime", [&](Ref<Transform> t) { return LerpFunctions::ScaleFromToByTime(t, v, -v, 1.0f); }},
        {"RotateAroundObject", [&](Ref<Transform> t) { return LerpFunctions::RotateAroundObject(t, t, 1.0f); }},
        {"LookAtCamera", [&](Ref<Transform> t) { return LerpFunctions::LookAtCamera(t, t, 1.0f); }},
        {"lerpByTimeNotLocal", [&](Ref<Transform> t) { return LerpFunctions::lerpByTimeNotLocal(t, v, 1.0f, 0.01f); }},
        {"smoothMove", [&](Ref<Transform> t) { return LerpFunctions::smoothMove(t, v, 0.1f, 0.01f); }},
        {"smoothMoveByTime", [&](Ref<Transform> t) { return LerpFunctions::smoothMoveByTime(t, v, 1.0f); }},
        {"Rotate", [&](Ref<Transform> t) { return LerpFunctions::Rotate(t, 1.0f); }},
    };
    for (const GuardedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A world per case: a routine that threw is never stepped again.
        World world;
        Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
        world.Step();
        GameObject& doomed = world.CreateObject("Doomed");
        owner.StartRoutine(c.make(doomed.GetTransform()));
        world.Step();
        world.Destroy(doomed);
        // The routine uses its target in this frame, and the exception has to come out of Step to
        // the caller, not be swallowed on the way.
        EXPECT_THROW(world.Step(), RefError);
    }
}
} // namespace game
