// The drag arithmetic: bearings in the engine's yaw convention, the game's hold-start
// wrap, and one degree per percent of the screen width, kept on the screen.
#include "game/autoplay/detail/AimDrag.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{
struct BearingCase
{
    glm::vec3 to;
    float yaw;
};

TEST(AimDragTest, BearingIsZeroAlongZAndPositiveTowardX)
{
    const BearingCase cases[] = {
        {{0, 0, 10}, 0.0f}, {{10, 0, 0}, 90.0f}, {{-10, 0, 0}, -90.0f}, {{5, 3, 5}, 45.0f}, {{0, 0, -10}, 180.0f},
    };
    for (const BearingCase& c : cases)
        EXPECT_NEAR(AimDrag::Bearing({0, 0, 0}, c.to), c.yaw, 1e-4f) << c.to.x << " " << c.to.z;
    EXPECT_NEAR(AimDrag::Bearing({2, 0, 2}, {3, 0, 3}), 45.0f, 1e-4f) << "seen from the rig, not the origin";
}

TEST(AimDragTest, HoldStartYawWrapsAbove300)
{
    EXPECT_FLOAT_EQ(AimDrag::HoldStartYaw(350.0f), -10.0f);
    EXPECT_FLOAT_EQ(AimDrag::HoldStartYaw(300.0f), 300.0f);
    EXPECT_FLOAT_EQ(AimDrag::HoldStartYaw(10.0f), 10.0f);
    EXPECT_FLOAT_EQ(AimDrag::HoldStartYaw(0.0f), 0.0f);
}

struct PointerCase
{
    float holdX;
    float holdYaw;
    float target;
    float x;
};

TEST(AimDragTest, PointerMovesOnePercentOfTheWidthPerDegreeAndStaysOnScreen)
{
    const PointerCase cases[] = {
        {540, 0, 10, 648},  // 10 degrees right: 108 pixels on a 1080 screen
        {540, 0, -10, 432}, // and left
        {540, -10, 5, 702}, // from a hold begun at -10: 15 percent
        {540, 0, 0, 540},   // straight ahead: where the hold began
        {540, 0, 80, 1079}, // beyond the right edge: the last pixel
        {100, 0, -30, 0},   // beyond the left edge: the first
    };
    for (const PointerCase& c : cases)
        EXPECT_NEAR(AimDrag::PointerX(c.holdX, c.holdYaw, c.target, 1080), c.x, 1e-3f)
            << "hold " << c.holdX << " at " << c.holdYaw << ", target " << c.target;
}
} // namespace
} // namespace game
