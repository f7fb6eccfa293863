// Which threat the bot picks: live ("Enemy" or "Destroy", active, with an enabled
// collider of its own), ahead, in range and within reach; the nearest of those. The
// queries answer for the moment of the last Refresh (or Scan), never for a later one.
#include "game/autoplay/ThreatScan.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

namespace game
{
namespace
{
class ThreatScanTest : public ::testing::Test
{
protected:
    zr::GameObject& Add(const std::string& tag, glm::vec3 at)
    {
        zr::GameObject& object = world.CreateObject(tag + std::to_string(world.ObjectCount()));
        object.SetTag(tag);
        object.GetTransform().SetPosition(at);
        object.AddComponent<zr::BoxCollider>();
        return object;
    }
    std::optional<Threat> Pick()
    {
        scan.Scan(world);
        return scan.Nearest({0, 0, 0}, 40.0f, 30.0f);
    }

    zr::World world;
    ThreatScan scan;
};

TEST_F(ThreatScanTest, PicksTheNearestLiveThreatAheadWithinReach)
{
    Add("Enemy", {0, 0, 25});
    Add("Destroy", {2, 0, 12});
    Add("Enemy", {1, 0, -3});   // behind
    Add("Enemy", {0, 0, 45});   // out of range
    Add("Enemy", {8, 0, 6});    // beyond the aim limit (53 degrees)
    Add("Untagged", {0, 0, 5}); // not a threat
    std::optional<Threat> threat = Pick();
    ASSERT_TRUE(threat);
    EXPECT_EQ(threat->position, glm::vec3(2, 0, 12));
    EXPECT_NEAR(threat->yaw, 9.46f, 0.01f);
    EXPECT_NEAR(threat->distance, 12.17f, 0.01f);
}

TEST_F(ThreatScanTest, DeadOrHiddenThreatsAreSkipped)
{
    zr::GameObject& dead = Add("Enemy", {0, 0, 5});
    dead.GetComponent<zr::BoxCollider>()->SetEnabled(false); // a dying enemy's living collider
    zr::GameObject& hidden = Add("Destroy", {0, 0, 6});
    hidden.SetActive(false);
    zr::GameObject& bare = Add("Enemy", {0, 0, 7});
    world.Destroy(*bare.GetComponent<zr::BoxCollider>());
    Add("Enemy", {0, 0, 9});
    std::optional<Threat> threat = Pick();
    ASSERT_TRUE(threat);
    EXPECT_EQ(threat->position.z, 9.0f);
}

TEST_F(ThreatScanTest, ChildCollidersDoNotKeepAThreatLive)
{
    zr::GameObject& enemy = Add("Enemy", {0, 0, 5});
    enemy.GetComponent<zr::BoxCollider>()->SetEnabled(false);
    zr::GameObject& bone = world.CreateObject("Bone", &enemy.GetTransform());
    bone.AddComponent<zr::BoxCollider>(); // a ragdoll bone, live after death
    EXPECT_FALSE(Pick());
}

TEST_F(ThreatScanTest, TiesGoToTheEarlierObjectAndThreatsFoundLaterNeedANewScan)
{
    Add("Enemy", {2, 0, 4});
    Add("Enemy", {-2, 0, 4});
    std::optional<Threat> threat = Pick();
    ASSERT_TRUE(threat);
    EXPECT_EQ(threat->position.x, 2.0f);

    scan.Scan(world);
    Add("Enemy", {0, 0, 1});
    EXPECT_EQ(scan.Nearest({0, 0, 0}, 40.0f, 30.0f)->position.z, 4.0f);
    EXPECT_EQ(Pick()->position.z, 1.0f);
}

TEST_F(ThreatScanTest, NoThreatsNoPick) { EXPECT_FALSE(Pick()); }

// A lane is blocked by a live threat ahead whose reach (a block's is wider) meets the
// rig's; the closest distance counts live threats in every direction.
TEST_F(ThreatScanTest, BlocksALaneWithinReachAndMeasuresTheClosestLiveThreat)
{
    Add("Enemy", {1.0f, 0, 6});
    Add("Destroy", {-2.5f, 0, 10});
    Add("Enemy", {0, 0, -3}); // behind: never blocks, still the closest
    zr::GameObject& dead = Add("Enemy", {0, 0, 1});
    dead.GetComponent<zr::BoxCollider>()->SetEnabled(false);
    scan.Scan(world);
    struct Case
    {
        float x;
        float zTo;
        bool blocked;
    };
    const Case cases[] = {
        {0.0f, 8.0f, true},   // 1.0 apart: the enemy's 0.4 and the rig's 0.85 overlap
        {-0.3f, 8.0f, false}, // 1.3 apart
        {0.0f, 5.0f, false},  // the enemy lies beyond the stretch
        {-1.2f, 12.0f, true}, // 1.3 from the block, within its 1.0 and the rig's 0.85
        {-1.2f, 9.0f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scan.Blocks({0, 0, 0}, c.x, 0.85f, 0.0f, c.zTo), c.blocked) << c.x << " to z " << c.zTo;
    EXPECT_FLOAT_EQ(scan.ClosestDistance({0, 0, 0}), 3.0f);
    EXPECT_FLOAT_EQ(scan.ClosestDistance({100, 0, 0}), glm::length(glm::vec2(99.0f, 6.0f)));
}
// A rig walking anywhere across [xFrom, xTo] is blocked exactly when one of the lanes
// between is: the cases sit at the reach of both ends.
TEST_F(ThreatScanTest, BlocksAnyLaneAcrossAStripExactlyWhenOneLaneIsBlocked)
{
    Add("Enemy", {1.0f, 0, 6});    // reaches a 0.5-wide rig within 0.9 of its x
    Add("Destroy", {-4.0f, 0, 9}); // within 1.5
    Add("Enemy", {0, 0, -3});      // behind: never blocks
    scan.Scan(world);
    struct Case
    {
        float xFrom, xTo, zTo;
        bool blocked;
    };
    const Case cases[] = {
        {-2.0f, 0.0f, 10.0f, false}, // 0.1 short of the enemy, 0.5 short of the block
        {-2.0f, 0.2f, 10.0f, true},   {1.8f, 3.0f, 10.0f, true},
        {1.8f, 3.0f, 5.0f, false},    // the enemy lies beyond the stretch
        {2.0f, 3.0f, 10.0f, false},   // just beyond the enemy's reach
        {-2.6f, -2.4f, 10.0f, true},  // within the block's
        {-9.0f, -5.6f, 10.0f, false}, // just beyond the block's
        {-9.0f, 9.0f, 10.0f, true},   {-9.0f, 9.0f, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(scan.BlocksAny({0, 0, 0}, c.xFrom, c.xTo, 0.5f, 0.0f, c.zTo), c.blocked)
            << c.xFrom << ".." << c.xTo << " to z " << c.zTo;
        bool anyLane = false;
        for (float x = c.xFrom; x <= c.xTo; x += 0.05f)
            anyLane = anyLane || scan.Blocks({0, 0, 0}, x, 0.5f, 0.0f, c.zTo);
        anyLane = anyLane || scan.Blocks({0, 0, 0}, c.xTo, 0.5f, 0.0f, c.zTo);
        EXPECT_EQ(anyLane, c.blocked) << c.xFrom << ".." << c.xTo << " lane by lane";
    }
}

// Every change that can leave the reading stale: the queries keep answering for the
// moment read until Refresh, then for the new one.
TEST(ThreatScanReadingTest, QueriesAnswerForTheLastRefresh)
{
    struct Case
    {
        const char* what;
        bool liveAtFirst;
        void (*change)(zr::GameObject&, zr::World&);
        std::optional<float> nearestZ; // after the refresh
        float closest;
    };
    const Case cases[] = {
        {"killed", true, [](zr::GameObject& o, zr::World&) { o.GetComponent<zr::BoxCollider>()->SetEnabled(false); },
         std::nullopt, INFINITY},
        {"hidden", true, [](zr::GameObject& o, zr::World&) { o.SetActive(false); }, std::nullopt, INFINITY},
        {"destroyed", true, [](zr::GameObject& o, zr::World& w) { w.Destroy(o); }, std::nullopt, INFINITY},
        {"collider destroyed", true,
         [](zr::GameObject& o, zr::World& w) { w.Destroy(*o.GetComponent<zr::BoxCollider>()); }, std::nullopt,
         INFINITY},
        {"moved behind", true,
         [](zr::GameObject& o, zr::World&) {
             o.GetTransform().SetPosition({0, 0, -4});
         },
         std::nullopt, 4.0f},
        {"moved nearer", true,
         [](zr::GameObject& o, zr::World&) {
             o.GetTransform().SetPosition({0, 0, 2});
         },
         2.0f, 2.0f},
        {"parent moved", true,
         [](zr::GameObject& o, zr::World& w) {
             zr::GameObject& carrier = w.CreateObject("Carrier");
             o.GetTransform().SetParent(&carrier.GetTransform(), false);
             carrier.GetTransform().SetPosition({0, 0, 3});
         },
         8.0f, 8.0f},
        {"revived", false, [](zr::GameObject& o, zr::World&) { o.GetComponent<zr::BoxCollider>()->SetEnabled(true); },
         5.0f, 5.0f},
    };
    for (const Case& c : cases)
    {
        zr::World fresh;
        zr::GameObject& threat = fresh.CreateObject("Threat");
        threat.SetTag("Enemy");
        threat.GetTransform().SetPosition({0, 0, 5});
        threat.AddComponent<zr::BoxCollider>().SetEnabled(c.liveAtFirst);
        ThreatScan reading;
        reading.Scan(fresh);
        c.change(threat, fresh);
        // Stale until refreshed: the same answers as before the change.
        EXPECT_EQ(reading.Nearest({0, 0, 0}, 40.0f, 30.0f).has_value(), c.liveAtFirst) << c.what;
        EXPECT_EQ(reading.Blocks({0, 0, 0}, 0.0f, 1.0f, 0.0f, 10.0f), c.liveAtFirst) << c.what;
        reading.Refresh();
        std::optional<Threat> nearest = reading.Nearest({0, 0, 0}, 40.0f, 30.0f);
        ASSERT_EQ(nearest.has_value(), c.nearestZ.has_value()) << c.what;
        if (nearest)
        {
            EXPECT_FLOAT_EQ(nearest->position.z, *c.nearestZ) << c.what;
        }
        EXPECT_EQ(reading.Blocks({0, 0, 0}, 0.0f, 1.0f, 0.0f, 10.0f), c.nearestZ.has_value()) << c.what;
        EXPECT_FLOAT_EQ(reading.ClosestDistance({0, 0, 0}), c.closest) << c.what;
    }
}
} // namespace
} // namespace game
