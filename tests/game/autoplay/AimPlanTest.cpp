// The lane the bot steers into with nothing deadly about: the one of the coin ahead, else
// the centre; a coin placed at no number still gives a defined lane, the leftmost open one.
#include "game/autoplay/AimPlan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace game
{
namespace
{
constexpr float kAimLimit = 60.0f; // degrees
constexpr float kLeftmostLane = -3.0f;

TEST(AimPlanTest, LaneFollowsTheCoinAheadAndIsDefinedForACoinAtNoNumber)
{
    struct Case
    {
        const char* what;
        std::optional<float> coinX;
        float lane;
    };
    const Case cases[] = {
        {"no coin: the centre", std::nullopt, 0.0f},
        {"a coin on a lane", 1.0f, 1.0f},
        {"a coin to the left", -2.5f, -2.5f},
        {"a coin at no number: the leftmost open lane", std::numeric_limits<float>::quiet_NaN(), kLeftmostLane},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        zr::World world;
        if (c.coinX)
        {
            zr::GameObject& coin = world.CreateObject("Coin");
            coin.SetTag("Money");
            coin.GetTransform().SetPosition({*c.coinX, 0, 6});
            coin.AddComponent<zr::BoxCollider>();
        }
        AimPlan plan;
        plan.Scan(world);
        plan.Refresh();
        plan.TargetYaw({0, 0, 0}, kAimLimit);
        EXPECT_EQ(plan.Lane(), c.lane);
    }
}
} // namespace
} // namespace game
