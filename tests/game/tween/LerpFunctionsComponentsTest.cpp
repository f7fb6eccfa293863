// The timed routines that act on engine components (camera noise, animators, colliders,
// bodies, particles, UI images), on a headless World at 60 frames per second.
#include "game/tween/LerpFunctions.h"

#include "engine/animation/Animator.h"
#include "engine/camera/CameraNoise.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"

#include "tests/game/tween/TweenFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace game
{
using namespace zr;

namespace
{
class LerpFunctionsComponentsTest : public tweentest::TweenFixture
{
protected:
    GameObject& subject = world.CreateObject("Subject");
};

// There are no transitions, so nothing but a direct request can bring an animator to Damage. The
// PlayAnimatorWithDelay case relies on that to show that the routine itself changed the state.
AnimatorControllerRef TwoStates()
{
    return std::make_shared<const AnimatorController>(
        "two states", std::vector<AnimatorParameter>{},
        std::vector<AnimatorState>{{"Idle", AnimationClip()}, {"Damage", AnimationClip()}},
        std::vector<AnimatorTransition>{}, 0);
}
} // namespace

// The shake spends half of its 1 s rising: 30 frames up to 2.0, so each adds 2 / 30, about 0.067.
TEST_F(LerpFunctionsComponentsTest, SmoothCameraShakeRisesToTheIntensityAndEndsAtExactlyZero)
{
    CameraNoise& noise = subject.AddComponent<CameraNoise>();
    RoutineHandle handle = Start(LerpFunctions::SmoothCameraShake(noise, 2.0f, 1.0f));
    EXPECT_NEAR(noise.amplitudeGain, 2.0f / 30.0f, 1e-6f) << "the first rising step runs inside the start";

    // Seeded here because the loop reads the gain only after a Step and would miss the value left
    // by the start call.
    float peak = noise.amplitudeGain;
    int frames = 0;
    // The cap turns a routine that never ends into a failed frame count instead of a hang.
    for (; Running(handle) && frames < 200; ++frames)
    {
        world.Step();
        peak = std::max(peak, noise.amplitudeGain);
    }
    EXPECT_EQ(peak, 2.0f);
    EXPECT_EQ(noise.amplitudeGain, 0.0f);
    // 30 frames up and 30 down make 60; the few above that leave room for rounding and for the
    // frame that ends the routine.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 63);
}

TEST_F(LerpFunctionsComponentsTest, SmoothAnimatorSpeedRampsLinearlyAndEndsWhenItsObjectIsGone)
{
    Animator& animator = subject.AddComponent<Animator>();
    animator.SetSpeed(1.0f);
    RoutineHandle handle = Start(LerpFunctions::SmoothAnimatorSpeed(subject, 3.0f, 0.1f));
    // 0.1 s is 6 frames, so the first step covers a sixth of the way from 1 to 3: about 1.333.
    EXPECT_NEAR(animator.Speed(), 1.0f + 2.0f / 6.0f, 1e-5f);
    FramesUntilDone(handle);
    EXPECT_EQ(animator.Speed(), 3.0f);

    GameObject& doomed = world.CreateObject("Doomed");
    doomed.AddComponent<Animator>();
    handle = Start(LerpFunctions::SmoothAnimatorSpeed(doomed, 0.0f, 1.0f));
    // The object vanishes in mid-ramp, and a single Step must be enough for the routine to notice
    // and end.
    world.Destroy(doomed);
    EXPECT_NO_THROW(world.Step());
    EXPECT_FALSE(Running(handle));
}

TEST_F(LerpFunctionsComponentsTest, HideDetailWithDelayFreezesTheBodyAndLowersItExactly)
{
    BoxCollider& collider = subject.AddComponent<BoxCollider>();
    Rigidbody& body = subject.AddComponent<Rigidbody>();
    body.SetUseGravity(false);
    subject.GetTransform().SetPosition({0.3f, 0.7f, 2.0f});
    RoutineHandle handle = Start(LerpFunctions::HideDetailWithDelay(subject, -1.1f, 0.5f, 0.1f));
    EXPECT_TRUE(collider.IsEnabled()) << "nothing happens before the wait ends";

    FramesUntilDone(handle);
    EXPECT_FALSE(collider.IsEnabled());
    EXPECT_TRUE(body.IsKinematic());
    // The body rested (no gravity) during the wait; physics may round its pose slightly.
    const glm::vec3 expected = glm::vec3(0.3f, 0.7f, 2.0f) + glm::vec3(0.0f, -1.1f, 0.0f);
    // The y position goes from 0.7 to -0.4, while x and z must stay where they were.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(subject.GetTransform().Position()[i], expected[i], 1e-5f);
}

namespace
{
// One row of the table: make adds the component, leaves it in the state opposite to the one acted
// looks for, and returns the routine. acted must then stay false until the delay has passed.
struct OneShotCase
{
    const char* name;
    std::function<Routine(GameObject&)> make; // delay 0.1 s
    std::function<bool(GameObject&)> acted;
};
} // namespace

TEST_F(LerpFunctionsComponentsTest, OneShotActionsOnComponentsActOnceTheirDelayHasPassed)
{
    // The collider is disabled, the particles stopped and the image made a raycast target first,
    // so that each action makes a visible difference. The animator cases rely on the state a new
    // animator begins in.
    const OneShotCase cases[] = {
        {"ActivateCollider",
         [](GameObject& g) {
             g.AddComponent<BoxCollider>().SetEnabled(false);
             return LerpFunctions::ActivateCollider(*g.GetComponent<Collider>(), 0.1f, true);
         },
         [](GameObject& g) { return g.GetComponent<Collider>()->IsEnabled(); }},
        {"WorkingAnimator",
         [](GameObject& g) {
             g.AddComponent<Animator>();
             return LerpFunctions::WorkingAnimator(g, 0.1f, false);
         },
         [](GameObject& g) { return !g.GetComponent<Animator>()->IsEnabled(); }},
        {"PlayAnimatorWithDelay",
         [](GameObject& g) {
             Animator& animator = g.AddComponent<Animator>();
             animator.SetController(TwoStates());
             return LerpFunctions::PlayAnimatorWithDelay(animator, 0.1f, "Damage");
         },
         [](GameObject& g) { return g.GetComponent<Animator>()->CurrentState() == "Damage"; }},
        {"PlayParticleDelay",
         [](GameObject& g) {
             ParticleSystem& particles = g.AddComponent<ParticleSystem>();
             particles.looping = true;
             particles.Stop();
             return LerpFunctions::PlayParticleDelay(g, 0.1f);
         },
         [](GameObject& g) { return g.GetComponent<ParticleSystem>()->IsPlaying(); }},
        {"ChangeRaycastImage",
         [](GameObject& g) {
             Image& image = g.AddComponent<Image>();
             image.SetRaycastTarget(true);
             return LerpFunctions::ChangeRaycastImage(image, false, 0.1f);
         },
         [](GameObject& g) { return !g.GetComponent<Image>()->RaycastTarget(); }},
    };
    for (const OneShotCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so that acted cannot find a component left by another.
        GameObject& target = world.CreateObject(c.name);
        RoutineHandle handle = Start(c.make(target));
        // 0.1 s is 6 frames: after five the action must still be pending, and the sixth must both
        // perform it and end the routine.
        for (int i = 0; i < 5; ++i)
            world.Step();
        EXPECT_FALSE(c.acted(target)) << "before the delay";
        world.Step();
        EXPECT_TRUE(c.acted(target)) << "in the frame the delay ends";
        EXPECT_FALSE(Running(handle));
    }
}
} // namespace game
