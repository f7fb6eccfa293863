// The accuracy, settling and special motions, on a headless World at 60 frames per second
// (unless a case picks another frame time). Every fixture steps one frame first, so that
// the frame time seen inside a start call is the World's.
#include "game/tween/LerpFunctions.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

#include "tests/game/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace game
{
using namespace zr;
using tweentest::Owner;

namespace
{
class LerpFunctionsSettlingTest : public tweentest::TweenFixture
{
protected:
    Transform& target = world.CreateObject("Target").GetTransform();
};
} // namespace

TEST_F(LerpFunctionsSettlingTest, LerpByTimeNotLocalStopsOnceWithinItsAccuracy)
{
    struct Case
    {
        float accuracy;
        int minFrames, maxFrames;
    };
    // A linear 3-unit move in 1 s covers 0.05 a frame, so 0.1 is left after 58 of its 60 steps.
    // Rounding decides whether that is near enough or one more step is made, hence two allowed
    // counts.
    const Case cases[] = {
        {5.0f, 0, 0},   // the default: a 3-unit move ends at once, without moving
        {0.1f, 58, 59}, // stops short, within 0.1, before the second is up
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.accuracy);
        target.SetPosition({1.0f, 0.0f, 0.0f});
        // The version goes up with each write, so an equal value later shows that nothing was
        // written, not merely that the position is the same.
        const uint32_t before = target.Version();
        RoutineHandle handle = Start(LerpFunctions::lerpByTimeNotLocal(target, {4.0f, 0.0f, 0.0f}, 1.0f, c.accuracy));
        const int frames = FramesUntilDone(handle);
        EXPECT_GE(frames, c.minFrames);
        EXPECT_LE(frames, c.maxFrames);
        // Signed, not absolute: the move runs toward larger x, so an overshoot comes out negative
        // and fails the check for a positive remainder.
        const float distance = 4.0f - target.Position().x;
        EXPECT_LE(distance, c.accuracy);
        if (c.maxFrames == 0)
            EXPECT_EQ(target.Version(), before);
        else
            EXPECT_GT(distance, 0.0f);
    }
    target.SetPosition({1.0f, 0.0f, 0.0f});
    // From 1 to 6 is exactly 5 units, so this also fixes that a distance equal to the accuracy
    // counts as arrived.
    RoutineHandle defaulted = Start(LerpFunctions::lerpByTimeNotLocal(target, {6.0f, 0.0f, 0.0f}, 1.0f));
    EXPECT_FALSE(Running(defaulted)) << "accuracy defaults to 5";
}

TEST_F(LerpFunctionsSettlingTest, SmoothMoveCoversItsFractionOfTheRestEachStep)
{
    const glm::vec3 goal(8.0f, 0.0f, 0.0f);
    RoutineHandle handle = Start(LerpFunctions::smoothMove(target, goal, 1.0f));
    EXPECT_EQ(target.LocalPosition(), goal) << "speed 1 reaches the target in one step";
    world.Step();
    EXPECT_FALSE(Running(handle)) << "and ends at the next";

    target.SetLocalPosition(glm::vec3(0.0f));
    handle = Start(LerpFunctions::smoothMove(target, goal, 0.5f, 0.5f));
    EXPECT_EQ(target.LocalPosition().x, 4.0f);
    // The start call wrote 4, the next three frames write 6, 7 and 7.5, and the fourth finds 0.5
    // left and ends. These values are exact in binary, so plain equality holds.
    EXPECT_EQ(FramesUntilDone(handle), 4) << "4, 6, 7, 7.5: within 0.5";
    EXPECT_EQ(target.LocalPosition().x, 7.5f);

    // The target rests at 7.5, half a unit from the goal. The accuracy has to be below that, or
    // the routine would end at once and speed 0 would go untested.
    handle = Start(LerpFunctions::smoothMove(target, goal, 0.0f, 0.1f));
    EXPECT_EQ(FramesUntilDone(handle, 100), 100) << "speed 0 never arrives";
    owner.StopRoutine(handle);
}

TEST_F(LerpFunctionsSettlingTest, SmoothChangeSizeDeltaMovesTheWidthAlone)
{
    RectTransform& rect = world.CreateObject("Panel").AddComponent<RectTransform>();
    rect.size = {100.0f, 40.0f};
    RoutineHandle handle = Start(LerpFunctions::smoothChangeSizeDelta(rect, 300.0f, 0.5f));
    // The start call covers half of the way from 100 to 300. The gap then halves at each step,
    // 100, 50, 25 and on, so the width nears 300 without landing on it and the check below allows
    // 1 unit.
    EXPECT_EQ(rect.size, glm::vec2(200.0f, 40.0f));
    FramesUntilDone(handle);
    EXPECT_LE(std::abs(rect.size.x - 300.0f), 1.0f);
    EXPECT_EQ(rect.size.y, 40.0f);
}

TEST_F(LerpFunctionsSettlingTest, RotateByTimeTowardANegativeAngleEndsOnItsProgress)
{
    // -90 reads back as 270, so the accuracy test never passes; the progress ends it.
    RoutineHandle handle = Start(LerpFunctions::rotateByTime(target, {-90.0f, 0.0f, 0.0f}, 1.0f));
    const int frames = FramesUntilDone(handle);
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 60);
    EXPECT_NEAR(target.EulerAngles().x, 270.0f, 0.01f);

    // A target inside [0, 360) ends by the accuracy test, short of it by up to the accuracy.
    target.SetLocalEulerAngles(glm::vec3(0.0f));
    handle = Start(LerpFunctions::rotateLocalEulerByTime(target, {0.0f, 90.0f, 0.0f}, 1.0f, 2.0f));
    FramesUntilDone(handle);
    // The turn makes 1.5 degrees a frame: 3 are left after 58 steps and 1.5 after 59, which is
    // within 2. The lower bound of 0.5 shows that it stopped there and was not placed on the
    // target.
    EXPECT_LE(glm::length(target.LocalEulerAngles() - glm::vec3(0.0f, 90.0f, 0.0f)), 2.0f);
    EXPECT_GT(glm::length(target.LocalEulerAngles() - glm::vec3(0.0f, 90.0f, 0.0f)), 0.5f);
}

namespace
{
// make takes a Ref, not a plain reference, because the routine can outlive the object and must be
// able to find that out.
struct GuardedCase
{
    const char* name;
    std::function<Routine(Ref<Transform>)> make;
};
} // namespace

TEST_F(LerpFunctionsSettlingTest, AccuracyMembersWithAnExistenceTestEndQuietlyWhenTheTargetIsGone)
{
    const glm::vec3 v(30.0f, 20.0f, 10.0f);
    const GuardedCase cases[] = {
        {"scaleByTime", [&](Ref<Transform> t) { return LerpFunctions::scaleByTime(t, v, 1.0f); }},
        {"rotateByTime", [&](Ref<Transform> t) { return LerpFunctions::rotateByTime(t, v, 1.0f); }},
        {"rotateLocalEulerByTime", [&](Ref<Transform> t) { return LerpFunctions::rotateLocalEulerByTime(t, v, 1.0f); }},
        {"RotateLocalEulerWithDelay",
         [&](Ref<Transform> t) { return LerpFunctions::RotateLocalEulerWithDelay(t, v, 1.0f, 0.5f); }},
    };
    for (const GuardedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        GameObject& doomed = world.CreateObject("Doomed");
        RoutineHandle handle = Start(c.make(doomed.GetTransform()));
        // One frame puts the destruction in the middle of the motion, or for
        // RotateLocalEulerWithDelay in the middle of its wait.
        world.Step();
        world.Destroy(doomed);
        ASSERT_NO_THROW(FramesUntilDone(handle, 60));
        EXPECT_FALSE(Running(handle));
    }
}

TEST_F(LerpFunctionsSettlingTest, RotateLocalEulerWithDelayReadsItsStartAfterTheWait)
{
    RoutineHandle handle = Start(LerpFunctions::RotateLocalEulerWithDelay(target, {0.0f, 60.0f, 0.0f}, 0.5f, 0.1f));
    target.SetLocalEulerAngles({0.0f, 30.0f, 0.0f}); // after the routine was built
    // Six frames make up the 0.1 s wait, and the sixth also makes the first of 30 steps. From 30
    // degrees that step is 1, giving 31; a start of 0, read when the routine was built, would have
    // given 2.
    for (int i = 0; i < 6; ++i)
        world.Step();
    EXPECT_NEAR(target.LocalEulerAngles().y, 31.0f, 1e-3f) << "30 + 30 / 30, read when the wait ended";
    FramesUntilDone(handle);
    EXPECT_NEAR(target.LocalEulerAngles().y, 60.0f, 0.05f);
}

TEST_F(LerpFunctionsSettlingTest, CameraSettlingEndsWithinOneHundredth)
{
    Camera& camera = world.CreateObject("Camera").AddComponent<Camera>();
    camera.orthographicSize = 5.0f;
    RoutineHandle handle = Start(LerpFunctions::SmoothCameraOrthoSize(camera, 10.0f, 1.0f));
    const int frames = FramesUntilDone(handle);
    EXPECT_LE(std::abs(camera.orthographicSize - 10.0f), 0.01f);
    // The size changes by 5 / 60, about 0.083, a frame, far more than the accuracy of 0.01. The
    // accuracy test therefore cannot pass before the last step, and the run takes its full second.
    EXPECT_GE(frames, 59);
    EXPECT_LE(frames, 60);

    camera.fieldOfView = 60.0f;
    handle = Start(LerpFunctions::SmoothCameraFOWDelay(camera, 40.0f, 0.5f, 0.1f));
    for (int i = 0; i < 5; ++i)
        world.Step();
    EXPECT_EQ(camera.fieldOfView, 60.0f) << "still waiting";
    FramesUntilDone(handle);
    EXPECT_LE(std::abs(camera.fieldOfView - 40.0f), 0.01f);
}

TEST_F(LerpFunctionsSettlingTest, RotateMakesOneTurnOfTheXAngleOrNothingWithoutADuration)
{
    // Neither value gives a usable turning speed, so the routine must end inside the start call
    // and leave the transform unwritten.
    for (float duration : {0.0f, -1.0f})
    {
        const uint32_t before = target.Version();
        RoutineHandle handle = Start(LerpFunctions::Rotate(target, duration));
        EXPECT_FALSE(Running(handle)) << duration;
        EXPECT_EQ(target.Version(), before);
    }

    // Past 90 degrees the angles read back in the other Euler branch; the object must
    // still turn over, not swing back.
    target.SetEulerAngles({10.0f, 30.0f, 0.0f});
    RoutineHandle handle = Start(LerpFunctions::Rotate(target, 0.5f));
    // 0.5 s is 30 steps of 12 degrees. The start call makes the first, so the pose is compared
    // before each Step, and the Step after the 30th comparison is the one that ends the routine.
    for (int step = 1; step <= 30; ++step)
    {
        // Directions are compared, not angles: at step 7 the x angle is 94, which reads back
        // differently, while the forward axis is unambiguous. Step 30 gives 370, the same pose as
        // 10.
        const glm::vec3 expected = QuatFromEuler({10.0f + 12.0f * float(step), 30.0f, 0.0f}) * glm::vec3(0, 0, 1);
        EXPECT_LT(glm::length(target.Forward() - expected), 1e-4f) << "step " << step;
        world.Step();
    }
    EXPECT_FALSE(Running(handle));
    EXPECT_NEAR(target.EulerAngles().x, 10.0f, 1e-3f) << "a full turn back to the start";
    EXPECT_NEAR(target.EulerAngles().y, 30.0f, 1e-3f);
}

TEST_F(LerpFunctionsSettlingTest, SmoothMoveByTimeEndsShortOfItsEndByAtMostOneFrame)
{
    const glm::vec3 start(0.0f, 1.0f, 0.0f), end(6.0f, 1.0f, 0.0f);
    target.SetLocalPosition(start);
    const uint32_t before = target.Version();
    RoutineHandle handle = Start(LerpFunctions::smoothMoveByTime(target, end, 1.0f));
    EXPECT_EQ(target.LocalPosition(), start) << "the first step, at 0, writes the start";
    EXPECT_EQ(target.Version(), before + 1);
    float previous = 0.0f;
    while (Running(handle))
    {
        world.Step();
        EXPECT_GE(target.LocalPosition().x, previous);
        previous = target.LocalPosition().x;
    }
    // Positive while short of the end. 6 units in 60 frames is 0.1 a frame, the most that may be
    // missing; the extra 1e-4 is for rounding.
    const float shortBy = end.x - target.LocalPosition().x;
    EXPECT_GE(shortBy, 0.0f);
    EXPECT_LE(shortBy, 6.0f / 60.0f + 1e-4f);
}

// Each frame time needs a World of its own, so the fixture is not used. The damping is per step,
// not per second: were it scaled by time, both rates could not take the same 100 frames.
TEST(LerpFunctionsSmoothDisableRigidbody, DampsBothVelocitiesInExactlyOneHundredStepsAtAnyFrameRate)
{
    for (float frameTime : {1.0f / 60.0f, 1.0f / 20.0f})
    {
        SCOPED_TRACE(frameTime);
        World world(WorldSettings{.fixedDeltaTime = frameTime});
        Owner& owner = world.CreateObject("Owner").AddComponent<Owner>();
        GameObject& crate = world.CreateObject("Crate");
        crate.AddComponent<BoxCollider>();
        Rigidbody& body = crate.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        world.Step();
        // Set after the first Step, so that this Step cannot alter the starting velocities.
        body.SetVelocity({1000.0f, 0.0f, 0.0f});
        body.SetAngularVelocity({0.0f, 20.0f, 0.0f});

        RoutineHandle handle = owner.StartRoutine(LerpFunctions::SmoothDisableRigidbody(body));
        EXPECT_NEAR(body.Velocity().x, 950.0f, 1e-3f) << "the first damping step runs inside the start call";
        int frames = 0;
        for (; world.Routines().IsRunning(handle) && frames < 200; ++frames)
            world.Step();
        EXPECT_EQ(frames, 100) << "99 more damping steps, then the step that ends it";
        // 0.95 to the power 100 is about 0.0059, which leaves about 5.9 of the velocity and 0.12
        // of the spin. The tolerances are a thousandth of each, because one fixed value could not
        // suit both.
        const float left = std::pow(0.95f, 100.0f);
        EXPECT_NEAR(body.Velocity().x, 1000.0f * left, 1000.0f * left * 1e-3f);
        EXPECT_NEAR(body.AngularVelocity().y, 20.0f * left, 20.0f * left * 1e-3f);
        EXPECT_FALSE(body.UseGravity());
        EXPECT_FALSE(body.IsKinematic());
    }
}
} // namespace game
