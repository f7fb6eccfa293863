/*
 * Checks how a CameraBrain picks one VirtualCamera and copies its pose and lens onto its own
 * object, and how CameraNoise disturbs the pose shown. Tests set up cameras in a World, and
 * World::Step then makes the brain choose again, so a change shows up after the next step. The
 * fixture serves the selection and blending tests, while most noise tests build a fresh world per
 * run so that two runs can be compared.
 */
#include "engine/camera/CameraBrain.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLibrary.h"
#include "engine/animation/detail/AnimatorSystem.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/camera/detail/CameraBrainSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <string>

using namespace zr;

namespace
{
class CameraBrainTest : public ::testing::Test
{
protected:
    // Derives the field of view from the priority, so the lens tells which camera was copied:
    // priority 20 gives 60 and priority 15 gives 55. The position is set in world space after
    // parenting.
    VirtualCamera& MakeCamera(const std::string& name, int priority, glm::vec3 position, Transform* parent = nullptr)
    {
        GameObject& object = world.CreateObject(name, parent);
        object.GetTransform().SetPosition(position);
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.priority = priority;
        camera.fieldOfView = 40.0f + float(priority);
        return camera;
    }
    // Reads the pose of the brain's own object, which is where the chosen camera's view ends up.
    glm::vec3 Shown() const { return main.GetTransform().Position(); }

    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    World world;
    GameObject& main = world.CreateObject("Main");
    CameraBrain& brain = main.AddComponent<CameraBrain>();
    Camera& lens = main.AddComponent<Camera>();
};
} // namespace

TEST_F(CameraBrainTest, FollowsTheHighestPriorityLiveCamera)
{
    VirtualCamera& low = MakeCamera("Low", 10, {1, 0, 0});
    VirtualCamera& high = MakeCamera("High", 20, {2, 0, 0});
    VirtualCamera& middle = MakeCamera("Middle", 15, {3, 0, 0});
    high.GetTransform().SetEulerAngles({0, 90, 0});
    high.orthographic = true;
    high.orthographicSize = 7.5f;
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), &high);
    EXPECT_EQ(Shown(), glm::vec3(2, 0, 0));
    EXPECT_NEAR(main.GetTransform().EulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(lens.fieldOfView, 60.0f);
    EXPECT_TRUE(lens.orthographic);
    EXPECT_EQ(lens.orthographicSize, 7.5f);

    // Disabling the component and, further down, deactivating its object are two separate ways to
    // drop out of the choice, so each is tried on its own.
    high.SetEnabled(false);
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), &middle) << "a disabled camera is not followed";
    EXPECT_EQ(Shown(), glm::vec3(3, 0, 0));
    EXPECT_EQ(lens.fieldOfView, 55.0f);

    middle.GetGameObject().SetActive(false);
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), &low) << "nor one on an inactive object";

    high.SetEnabled(true);
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), &high);
}

TEST_F(CameraBrainTest, TiesGoToTheMostRecentlyEnabled)
{
    VirtualCamera& first = MakeCamera("First", 10, {1, 0, 0});
    VirtualCamera& second = MakeCamera("Second", 10, {2, 0, 0});
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), &second);

    // Switching the object off and on again counts as enabling it anew, which puts it ahead of the
    // second camera although that one was created later.
    first.GetGameObject().SetActive(false);
    first.GetGameObject().SetActive(true);
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), &first);
}

TEST_F(CameraBrainTest, FollowTargetPlacesTheView)
{
    GameObject& rig = world.CreateObject("Rig");
    GameObject& eye = world.CreateObject("Eye", &rig.GetTransform());
    eye.GetTransform().SetLocalPosition({0, 1.5f, 0});
    rig.GetTransform().SetPosition({0, 0, 10});
    // The camera itself sits at the origin, so the expected view can only come from the followed
    // eye: 1.5 up from a rig at z = 10.
    MakeCamera("Play", 10, {0, 0, 0}).follow = eye.GetTransform();
    world.Step();
    EXPECT_EQ(Shown(), glm::vec3(0, 1.5f, 10));
}

TEST_F(CameraBrainTest, WithoutALiveCameraTheViewStays)
{
    main.GetTransform().SetPosition({4, 5, 6});
    // A value that MakeCamera would not produce here, so an overwritten lens would be noticed.
    lens.fieldOfView = 33.0f;
    MakeCamera("Off", 10, {1, 0, 0}).SetEnabled(false);
    world.Step();
    EXPECT_EQ(brain.LiveCamera(), nullptr);
    EXPECT_EQ(Shown(), glm::vec3(4, 5, 6));
    EXPECT_EQ(lens.fieldOfView, 33.0f);
}

TEST_F(CameraBrainTest, BlendTimeEasesToTheNewCamera)
{
    brain.blendTime = 1.0f;
    MakeCamera("From", 10, {0, 0, 0});
    world.Step();
    EXPECT_EQ(Shown(), glm::vec3(0, 0, 0)) << "the first camera is taken at once";

    MakeCamera("To", 20, {10, 0, 0});
    // Sixty steps make one second, so 30 steps are half the blend time; the ease is at its
    // midpoint there, giving x = 5 on the way from 0 to 10.
    for (int i = 0; i < 30; ++i)
        world.Step();
    EXPECT_NEAR(Shown().x, 5.0f, 1e-3f) << "half-way after half the blend time";
    for (int i = 0; i < 30; ++i)
        world.Step();
    // After the full 60 steps the view may still differ by a rounding error; exact equality is
    // asked for one step later.
    EXPECT_NEAR(Shown().x, 10.0f, 1e-4f);
    world.Step();
    EXPECT_EQ(Shown(), glm::vec3(10, 0, 0)) << "blend over: follows exactly";
}

// Systems with a lower order run earlier in a step. Were this reversed, the brain would choose
// before the animator had switched the cameras, and the view would lag by a frame.
static_assert(CameraBrainSystem::kOrder > AnimatorSystem::kOrder, "brains follow this frame's animated cameras");

// The shipped camera-switch controller selects the live camera by activating the
// virtual-camera child named after the state; the brain follows in the same frame.
TEST_F(CameraBrainTest, CameraSwitchStatesSelectTheLiveCamera)
{
    AnimatorControllerLibrary::SetRoot(ZIPRUN_ASSET_DIR);
    GameObject& director = world.CreateObject("Director");
    const char* views[] = {"GameCamera", "FinishCamera", "GameOverCamera", "BallCamera"};
    float x = 0.0f;
    // All four cameras share priority 10 and stand at x = 1 to 4. Were they all active, the tie
    // would go to the one enabled last, so the entry state is followed because the controller has
    // switched the others off.
    for (const char* view : views)
        MakeCamera(view, 10, {x += 1.0f, 0, 0}, &director.GetTransform());
    auto& animator = director.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLibrary::Load("animations/CameraSwitch"));
    world.Step();
    EXPECT_EQ(brain.LiveCamera()->GetGameObject().Name(), "GameCamera") << "the controller's entry state";

    for (const char* view : views)
    {
        animator.Play(view);
        world.Step();
        EXPECT_EQ(brain.LiveCamera()->GetGameObject().Name(), view);
        int active = 0;
        // Counts each child's own active flag; since the priorities tie, having a single active
        // child is what makes the choice certain.
        for (Transform* child : director.GetTransform().Children())
            active += child->GetGameObject().ActiveSelf() ? 1 : 0;
        EXPECT_EQ(active, 1) << view;
    }
}

namespace
{
// Holds the virtual camera's own pose beside the pose the brain showed in the same frame; the
// difference between the two is the noise.
struct NoiseRun
{
    glm::vec3 cameraPosition;
    glm::quat cameraRotation;
    glm::vec3 shownPosition;
    glm::quat shownRotation;
};

// A fresh world with one noisy camera, run for `frames` frames.
NoiseRun RunNoise(float amplitudeGain, int frames)
{
    World world;
    GameObject& main = world.CreateObject("Main");
    main.AddComponent<CameraBrain>();
    GameObject& object = world.CreateObject("Play");
    object.GetTransform().SetPosition({1, 2, 3});
    object.GetTransform().SetEulerAngles({10, 20, 0});
    object.AddComponent<VirtualCamera>();
    object.AddComponent<CameraNoise>().amplitudeGain = amplitudeGain;
    for (int i = 0; i < frames; ++i)
        world.Step();
    // Copies the poses out by value, since the objects go away with the local world.
    return {object.GetTransform().Position(), object.GetTransform().Rotation(), main.GetTransform().Position(),
            main.GetTransform().Rotation()};
}
} // namespace

TEST(CameraNoiseTest, ZeroGainChangesNothing)
{
    for (int frames : {1, 17, 90})
    {
        // At gain 0 the poses must match exactly, not nearly, whatever point in time the noise has
        // reached.
        NoiseRun run = RunNoise(0.0f, frames);
        EXPECT_EQ(run.shownPosition, run.cameraPosition) << frames;
        EXPECT_EQ(run.shownRotation, run.cameraRotation) << frames;
    }
}

TEST(CameraNoiseTest, GainShakesThePoseDeterministically)
{
    NoiseRun once = RunNoise(1.0f, 17);
    NoiseRun again = RunNoise(1.0f, 17);
    EXPECT_EQ(once.shownPosition, again.shownPosition);
    EXPECT_EQ(once.shownRotation, again.shownRotation);
    EXPECT_GT(glm::length(once.shownPosition - once.cameraPosition), 1e-4f);
    EXPECT_LT(glm::length(once.shownPosition - once.cameraPosition), 0.2f) << "the default profile is a small shake";
    // The inverse of the camera's rotation times the shown one leaves just the added turn, whose
    // angle is measured.
    EXPECT_GT(glm::angle(glm::inverse(once.cameraRotation) * once.shownRotation), 1e-4f);

    NoiseRun twice = RunNoise(2.0f, 17);
    // Both runs last 17 frames and so sit at the same noise time; doubling the gain then doubles
    // the length of the offset.
    EXPECT_NEAR(glm::length(twice.shownPosition - twice.cameraPosition),
                2.0f * glm::length(once.shownPosition - once.cameraPosition), 1e-4f)
        << "the offset grows with the amplitude gain";
}

TEST(CameraNoiseTest, FrequencyGainScalesNoiseTime)
{
    World world;
    auto& noise = world.CreateObject("Play").AddComponent<CameraNoise>();
    noise.Advance(0.5f);
    glm::vec3 halfSecond = noise.PositionOffset();
    // Used without a world or an owner: Advance alone moves its time, which is enough to compare
    // offsets.
    CameraNoise faster;
    faster.frequencyGain = 2.0f;
    // 0.25 s at frequency gain 2 is the same noise time as 0.5 s at the default gain, so the
    // offsets are equal.
    faster.Advance(0.25f);
    EXPECT_EQ(faster.PositionOffset(), halfSecond);
    faster.frequencyGain = 0.0f;
    faster.Advance(10.0f);
    EXPECT_EQ(faster.PositionOffset(), halfSecond) << "time stands still at frequency gain 0";
}
