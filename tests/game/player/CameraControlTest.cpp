// Camera director: CameraState plays the view's animator state and reads back, and the
// main camera follows the view it selects; SetCameraSize reaches the gameplay lens and does
// nothing without one; CameraShake opens with one frame at full strength, ramps up in
// half its time and back to exactly 0, and a new shake replaces a running one. Built
// from the shipped CameraRig template in a headless World at 60 frames per second.
#include "game/player/CameraControl.h"
#include "engine/EngineRegistration.h"
#include "engine/animation/Animator.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/CameraNoise.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProblemList.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace game
{
namespace
{
// Builds a small scene from JSON text, steps it and watches the camera director through what it
// changes: the animator's state, the active view objects, the lens size and the noise gain.
// CameraScene owns the World and has already run one frame when a test gets it. A view change is
// checked after a further frame, while a shake's opening gain shows at once. Durations are counted
// in frames of 1/60 s and compared with a few frames' tolerance.
constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kViews[] = {"GameCamera", "FinishCamera", "GameOverCamera", "BallCamera"};

// The template is placed under the name Cameras because View() and the tests look objects up by
// that path.
constexpr const char* kLevel = R"({"objects": [
  {"name": "Main", "components": [{"type": "Camera"}, {"type": "CameraBrain"}]},
  {"template": "@CameraRig", "name": "Cameras"}
]})";

class CameraScene
{
public:
    explicit CameraScene(const char* level = kLevel) : world_(zr::WorldSettings{kFrame, 1, true})
    {
        zr::RegisterEngineComponents(zr::ComponentRegistry::Instance());
        RegisterGameComponents(zr::ComponentRegistry::Instance());
        zr::ProblemList problems;
        auto scene =
            zr::SceneFile::FromText(level, "test scene", zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR), problems);
        // EXPECT, not ASSERT: a fatal assertion returns from the function in a way a constructor
        // does not allow. The check below then keeps an empty result from being built.
        EXPECT_TRUE(scene.has_value()) << problems.Text();
        if (scene)
            scene->Build(world_);
        // One frame runs here so that the director has started before a test reaches it through
        // CameraControl::Instance.
        world_.Step();
    }

    zr::World& World() { return world_; }
    CameraControl& Director() { return *CameraControl::Instance; }
    zr::GameObject& View(const std::string& name) { return *world_.Find("Cameras/" + name); }
    zr::CameraNoise& Noise() { return *View("GameCamera").GetComponent<zr::CameraNoise>(); }
    float Gain() { return Noise().amplitudeGain; }
    void Steps(int frames)
    {
        for (int i = 0; i < frames; ++i)
            world_.Step();
    }

    // Gains after each of the next frames, until the gain has been exactly 0 for a few.
    std::vector<float> GainsUntilSettled(int limit = 200)
    {
        std::vector<float> gains;
        int zeros = 0;
        // Five zeros in a row count as settled, so one zero at a ramp's start does not end the
        // run. The limit of 200 frames, about 3.3 s, ends the loop when a gain never settles.
        while (int(gains.size()) < limit && zeros < 5)
        {
            world_.Step();
            gains.push_back(Gain());
            // A gain other than 0 restarts the count, so a settled list ends in exactly five
            // zeros, the first of them at index size - 5.
            zeros = Gain() == 0.0f ? zeros + 1 : 0;
        }
        return gains;
    }

private:
    zr::World world_;
};

struct StateCase
{
    CameraStates state;
    const char* name;
};

// GameCamera comes last because the scene starts there: after three other views, writing it is a
// real change.
const StateCase kStates[] = {{CameraStates::FinishCamera, "FinishCamera"},
                             {CameraStates::GameOverCamera, "GameOverCamera"},
                             {CameraStates::BallCamera, "BallCamera"},
                             {CameraStates::GameCamera, "GameCamera"}};
} // namespace

TEST(CameraControl, StartsAtGameCameraWithoutPlayingAnything)
{
    CameraScene scene;
    EXPECT_EQ(scene.Director().CameraState(), CameraStates::GameCamera);
    EXPECT_EQ(scene.World().Find("Cameras")->GetComponent<zr::Animator>()->CurrentState(), "GameCamera")
        << "the controller's own entry state";
}

TEST(CameraControl, WritingCameraStatePlaysTheViewReadsItBackAndTheMainCameraFollowsIt)
{
    CameraScene scene;
    zr::Animator& animator = *scene.World().Find("Cameras")->GetComponent<zr::Animator>();
    zr::Transform& main = scene.World().Find("Main")->GetTransform();
    for (const StateCase& c : kStates)
    {
        SCOPED_TRACE(c.name);
        scene.Director().CameraState(c.state);
        EXPECT_EQ(scene.Director().CameraState(), c.state);
        // The written value reads back at once, but the animator, the active views and the main
        // camera are checked after a frame has run.
        scene.Steps(1);
        EXPECT_EQ(animator.CurrentState(), c.name);
        for (const char* view : kViews)
            EXPECT_EQ(scene.View(view).ActiveSelf(), std::string(view) == c.name) << view;
        EXPECT_LT(glm::length(main.Position() - scene.View(c.name).GetTransform().Position()), 1e-4f);
    }
}

TEST(CameraControl, SetCameraSizeSetsTheGameplayLens)
{
    CameraScene scene;
    for (float size : {3.5f, 12.0f, 0.25f})
    {
        scene.Director().SetCameraSize(size);
        EXPECT_FLOAT_EQ(scene.View("GameCamera").GetComponent<zr::VirtualCamera>()->orthographicSize, size);
    }
    EXPECT_FLOAT_EQ(scene.View("FinishCamera").GetComponent<zr::VirtualCamera>()->orthographicSize, 5.0f);
}

TEST(CameraControl, SetCameraSizeWithoutAGameplayCameraDoesNothing)
{
    // A child named GameCamera exists, but _playCamera is not set here, and the name alone must
    // not make it the gameplay camera.
    CameraScene scene(R"({"objects": [
      {"name": "Cameras", "components": [{"type": "Animator", "controller": "animations/CameraSwitch"},
                                          {"type": "CameraControl"}],
       "children": [{"name": "GameCamera", "components": [{"type": "VirtualCamera", "orthographicSize": 4}]}]}
    ]})");
    scene.Director().SetCameraSize(9.0f);
    scene.Steps(1);
    EXPECT_FLOAT_EQ(scene.View("GameCamera").GetComponent<zr::VirtualCamera>()->orthographicSize, 4.0f);
}

TEST(CameraControl, AShakeOpensAtFullStrengthRampsUpInHalfItsTimeAndFallsToExactlyZero)
{
    CameraScene scene;
    ASSERT_EQ(scene.Gain(), 0.0f) << "the shipped gameplay camera rests without noise";
    scene.Director().CameraShake(2.0f, 1.0f);
    EXPECT_EQ(scene.Gain(), 2.0f) << "the opening frame";

    std::vector<float> gains = scene.GainsUntilSettled();
    ASSERT_GT(gains.size(), 5u);
    EXPECT_LT(gains[0], 0.2f) << "then the ramp starts near 0";
    auto peak = std::max_element(gains.begin(), gains.end());
    EXPECT_FLOAT_EQ(*peak, 2.0f);
    // gains[0] is taken after one frame, hence the + 1. The peak of a 1 s shake belongs at 0.5 s,
    // frame 30, and may be 2.5 frames off.
    EXPECT_NEAR(double(peak - gains.begin() + 1) * kFrame, 0.5, 2.5 * kFrame);
    EXPECT_TRUE(std::is_sorted(gains.begin(), peak + 1)) << "rising";
    EXPECT_TRUE(std::is_sorted(peak, gains.end(), std::greater<float>())) << "falling";
    // Searched from the peak on, so a zero at the start of the ramp is not taken for the end.
    size_t firstZero = size_t(std::find(peak, gains.end(), 0.0f) - gains.begin());
    EXPECT_NEAR(double(firstZero + 1) * kFrame, 1.0, 2.5 * kFrame);

    // Ended: nothing writes the gain any more.
    scene.Noise().amplitudeGain = 0.7f;
    scene.Steps(10);
    EXPECT_EQ(scene.Gain(), 0.7f);
}

TEST(CameraControl, ANewShakeHalfWayStopsTheFirstAndOpensItsOwnRamp)
{
    CameraScene scene;
    scene.Director().CameraShake(2.0f, 1.0f);
    scene.Steps(30);
    ASSERT_GT(scene.Gain(), 1.8f);

    // A short second shake: had the first run on, it would write its fall after this ends.
    scene.Director().CameraShake(1.0f, 0.4f);
    EXPECT_EQ(scene.Gain(), 1.0f) << "the new opening frame";
    scene.Steps(1);
    EXPECT_LT(scene.Gain(), 0.25f) << "a new ramp from near 0, not the first shake's fall";

    std::vector<float> gains = scene.GainsUntilSettled();
    EXPECT_LE(*std::max_element(gains.begin(), gains.end()), 1.0f);
    // The closing zeros start at index size - 5, and + 1 turns that into frames. The single step
    // made before the list began is not counted; the tolerance around the expected 24 frames
    // covers it.
    EXPECT_NEAR(double(gains.size() - 5 + 1) * kFrame, 0.4, 3.5 * kFrame) << "ends with its own time";
    // The first shake's end lay 60 frames after its start, and 30 + 1 + 40 frames already pass it.
    scene.Steps(40); // past the first shake's own end
    EXPECT_EQ(scene.Gain(), 0.0f);
}

TEST(CameraControl, AShakeAfterOneThatEndedStartsCleanly)
{
    CameraScene scene;
    scene.Director().CameraShake(1.0f, 0.2f);
    scene.GainsUntilSettled();
    scene.Director().CameraShake(3.0f, 0.2f);
    EXPECT_EQ(scene.Gain(), 3.0f);
    std::vector<float> gains = scene.GainsUntilSettled();
    EXPECT_FLOAT_EQ(*std::max_element(gains.begin(), gains.end()), 3.0f);
    // A last value of 0 tells a settled shake from a loop that ran into its frame limit.
    EXPECT_EQ(gains.back(), 0.0f);
}

// Here _playCamera points at a camera without a CameraNoise component. EXPECT_DEATH makes the call
// in a child process and matches the text against its error output, so the test program itself
// goes on.
TEST(CameraControlDeathTest, AShakeWithoutANoiseStageStopsWithThePath)
{
    CameraScene scene(R"({"objects": [
      {"name": "Cameras", "components": [{"type": "Animator", "controller": "animations/CameraSwitch"},
                                          {"type": "CameraControl", "_playCamera": "#Cameras/GameCamera"}],
       "children": [{"name": "GameCamera", "components": [{"type": "VirtualCamera"}]}]}
    ]})");
    EXPECT_DEATH(scene.Director().CameraShake(1.0f, 1.0f), "CameraNoise");
}
} // namespace game
