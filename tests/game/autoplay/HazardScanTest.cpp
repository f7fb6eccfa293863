// The deadly ground the bot steers around: a lane is clear when no box meets its strip,
// and a path when none of the rig-wide strips along it meets a box. The cases sit on the
// edges of what a path reaches (its ends, its sides, the half step behind and beyond),
// where a box passed over too eagerly would be missed.
#include "game/autoplay/HazardScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game
{
namespace
{
// One deadly box spanning x [1.5, 2.5] and z [9.5, 10.5], and a harmless one.
class HazardScanTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zr::GameObject& spikes = world.CreateObject("Spikes");
        spikes.SetTag("Death");
        spikes.GetTransform().SetPosition({2, 0, 10});
        spikes.AddComponent<zr::BoxCollider>();
        zr::GameObject& crate = world.CreateObject("Crate");
        crate.GetTransform().SetPosition({0, 0, 4});
        crate.AddComponent<zr::BoxCollider>();
        scan.Scan(world);
    }

    zr::World world;
    HazardScan scan;
};

TEST_F(HazardScanTest, LanesAndPathsAreClearUnlessTheyMeetDeadlyGround)
{
    ASSERT_EQ(scan.Count(), 1u);
    const float towardBox = glm::degrees(std::atan2(2.0f, 10.0f));
    struct Case
    {
        const char* what;
        glm::vec3 from;
        float yaw;
        float distance;
        bool clear;
    };
    const Case cases[] = {
        {"straight, a rig's reach short of its side", {0.4f, 0, 0}, 0.0f, 12.0f, true},
        {"straight, grazing its side", {0.5f, 0, 0}, 0.0f, 12.0f, false},
        {"stopping a step before it", {2, 0, 0}, 0.0f, 8.5f, true},
        {"stopping where the last strip meets it", {2, 0, 0}, 0.0f, 9.0f, false},
        {"slanting onto it", {0, 0, 0}, towardBox, 12.0f, false},
        {"slanting away from it", {0, 0, 0}, -towardBox, 12.0f, true},
        {"from just past it, the strip behind meets it", {2, 0, 11}, 0.0f, 5.0f, false},
        {"from farther past it", {2, 0, 11.1f}, 0.0f, 5.0f, true},
        {"standing in it", {2, 0, 10}, 0.0f, 0.0f, false},
        {"walking back onto it", {2, 0, 14}, 180.0f, 5.0f, false},
        {"crossing it sideways", {-3, 0, 10}, 90.0f, 6.0f, false},
        {"sideways, stopping short", {-3, 0, 10}, 90.0f, 3.0f, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan.PathClear(c.from, c.yaw, c.distance, 1.0f), c.clear) << c.what;

    EXPECT_FALSE(scan.LaneClear(1.0f, 0.5f, 0.0f, 9.5f)); // touching corners count
    EXPECT_TRUE(scan.LaneClear(0.9f, 0.5f, 0.0f, 20.0f));
    EXPECT_TRUE(scan.LaneClear(2.0f, 0.5f, 10.6f, 20.0f));
}
} // namespace
} // namespace game
