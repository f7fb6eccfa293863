// The held guns on a narrow screen: how narrow each screen counts, and the grip's pose on
// a phone's screen, on a wide one and after the window turns.
#include "tests/game/player/ContactTestRun.h"

#include "game/player/HandsFit.h"

namespace game
{
namespace
{
using contacttest::ContactRun;
constexpr const char* kGrip = "Rig/CameraMount/Camera/Hands/Arms/Grip";

TEST(HandsFitTest, NarrownessRunsFromWideScreensToPortraitPhones)
{
    struct Case
    {
        int width, height;
        float narrow;
    };
    const Case cases[] = {
        {1080, 1920, 1.0f}, {360, 640, 1.0f},          {390, 844, 1.0f}, {768, 1024, 0.0f},
        {1920, 1080, 0.0f}, {1200, 1920, 2.0f / 3.0f}, {0, 0, 0.0f},     {100, -5, 0.0f},
    };
    for (const Case& k : cases)
        EXPECT_NEAR(HandsFit::Narrowness(k.width, k.height), k.narrow, 1e-5f) << k.width << " x " << k.height;
}

TEST(HandsFitTest, TheGripSitsLowerAndSmallerOnAPhoneAndBackOnAWideScreen)
{
    ContactRun c; // the default screen: a portrait phone's 1080 x 1920
    zr::Transform& grip = c.run.Object(kGrip).GetTransform();
    c.run.Step();
    const glm::vec3 phonePosition = grip.LocalPosition();
    EXPECT_NEAR(grip.LocalScale().x, 0.6f, 1e-5f) << "the scene's 0.8, three quarters of it";
    EXPECT_NEAR(phonePosition.y, -0.22f, 1e-5f) << "lower than the scene's -0.17";
    EXPECT_NEAR(phonePosition.x, 0.13f, 1e-5f) << "farther from the middle of the picture";

    c.run.pointer.SetScreen({1920, 1080}); // the window turned
    c.run.Step();
    EXPECT_NEAR(grip.LocalScale().x, 0.8f, 1e-5f);
    EXPECT_NEAR(grip.LocalPosition().y, -0.17f, 1e-5f);
    EXPECT_NEAR(grip.LocalPosition().x, 0.11f, 1e-5f);
}
} // namespace
} // namespace game
