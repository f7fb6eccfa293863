// What ends or bends a flight: obstacle ricochets (yaw ranges, speed × 0.6 each, the
// pool's earliest-despawn rule), the "Props" knock-back on a collision entry (other tags
// ignored), Boom and its delayed form, and a bullet reused from the pool carrying nothing
// of its last flight.
#include "CombatTestScene.h"

#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game
{
using namespace combat_test;

namespace
{
// An angle read back in [0, 360) as its offset from zero, in (-180, 180].
float FromZero(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

bool InRicochetRange(float yaw)
{
    // The comparison is exact, so a yaw such as 120.5 is rejected even inside a range. Each range
    // holds 40 whole yaws.
    bool whole = yaw == std::round(yaw);
    return whole && ((yaw >= 110.0f && yaw <= 149.0f) || (yaw >= 200.0f && yaw <= 239.0f));
}

// A solid box with a dynamic body that feels no gravity, as a knocked prop would be.
zr::GameObject& MakeCrate(zr::World& world, const char* tag, glm::vec3 position)
{
    zr::GameObject& crate = world.CreateObject("Crate");
    crate.SetTag(tag);
    crate.GetTransform().SetPosition(position);
    crate.AddComponent<zr::BoxCollider>();
    crate.AddComponent<zr::Rigidbody>().SetUseGravity(false);
    return crate;
}

zr::Collision CollisionWith(zr::GameObject& object)
{
    // Built by hand so that a test can call OnCollisionEnter directly, without a physics step. The
    // body pointer is null for an object that has no Rigidbody.
    return zr::Collision{object.GetComponent<zr::Collider>(), object.GetComponent<zr::Rigidbody>(),
                         object.GetTransform().Position()};
}

struct RicochetCase
{
    glm::vec3 launchAngles;
    uint32_t seed;
};

// Yaws 130 and 220 start inside the ricochet ranges, and the tilted launches check that pitch and
// roll are brought back to zero.
const RicochetCase kRicochetCases[] = {
    {{0, 0, 0}, 1},    {{0, 0, 0}, 2},     {{0, 90, 0}, 3},  {{0, 180, 0}, 4}, {{0, 270, 0}, 5},
    {{20, 45, 10}, 6}, {{-30, 315, 0}, 7}, {{0, 130, 0}, 8}, {{5, 220, 0}, 9}, {{0, 359, 0}, 10},
};

class BulletRicochet : public ::testing::TestWithParam<RicochetCase>
{
};
} // namespace

TEST_P(BulletRicochet, TwoRicochetsLeaveThirtySixHundredthsOfTheSpeedHeadingBackInEitherRange)
{
    CombatTestScene scene(GetParam().seed);
    Bullet& bullet = scene.Fire({0, 1, 0}, GetParam().launchAngles);
    float launchSpeed = scene.MeasuredSpeed(bullet);
    // The second ricochet starts from a yaw already in a range, so the new yaw has to be set
    // outright: 120 added to 149 would give 269, outside both ranges.
    for (int ricochet = 0; ricochet < 2; ++ricochet)
    {
        bullet.ObstacleRicochet();
        glm::vec3 angles = bullet.GetTransform().EulerAngles();
        EXPECT_TRUE(InRicochetRange(angles.y)) << angles.y;
        EXPECT_NEAR(FromZero(angles.x), 0.0f, 1e-3f);
        EXPECT_NEAR(FromZero(angles.z), 0.0f, 1e-3f);
        EXPECT_LT(bullet.GetTransform().Forward().z, 0.0f) << "sent back toward the rig";
    }
    // Two factors of 0.6 take the speed from 30 to 18 and then to 10.8, which is 0.36 of the
    // launch speed.
    EXPECT_NEAR(scene.MeasuredSpeed(bullet) / launchSpeed, 0.36f, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(DirectionsAndSeeds, BulletRicochet, ::testing::ValuesIn(kRicochetCases));

TEST(BulletRicochetSides, BothSidesAndEveryWholeYawOfEachRangeAreDrawn)
{
    CombatTestScene scene(11);
    std::set<int> yaws;
    // With 80 possible yaws, 2000 shots give each about 25 chances, so a yaw that can be drawn is
    // practically certain to turn up.
    for (int shot = 0; shot < 2000; ++shot)
    {
        Bullet& bullet = scene.Fire();
        bullet.ObstacleRicochet();
        yaws.insert(int(bullet.GetTransform().EulerAngles().y));
        zr::ObjectPool::Despawn(bullet.GetGameObject());
    }
    EXPECT_EQ(yaws.size(), 80u); // 110..149 and 200..239, nothing else
    EXPECT_EQ(*yaws.begin(), 110);
    EXPECT_EQ(*yaws.rbegin(), 239);
    EXPECT_EQ(yaws.count(150) + yaws.count(240), 0u);
}

TEST(BulletRicochet, TheRangeIsStillCountedFromTheLaunchPoint)
{
    CombatTestScene scene;
    Bullet& bullet = scene.Fire({0, 0, 0}, {0, 0, 0});
    // Changed after the launch, so it takes effect only because the bullet reads its range while
    // flying.
    SetField(bullet, "_liveDistance", 5.0f);
    scene.Steps(6); // 3 units out
    bullet.ObstacleRicochet();
    // The 3 s limit is shorter than the 4 s despawn of the ricochet, so only the range end can
    // pool the bullet within it.
    while (!scene.InPool(bullet) && scene.World().Clock().time < 3.0)
        scene.World().Step();
    // Stopped in the first frame more than 5 units from the launch point, not from the ricochet.
    float fromLaunch = glm::length(bullet.GetTransform().Position());
    EXPECT_GT(fromLaunch, 5.0f);
    // The slack is one frame's travel at the speed left after one ricochet: 18 / 60 = 0.3.
    EXPECT_LT(fromLaunch, 5.0f + 18.0f / 60.0f + 1e-4f);
}

struct PendingDespawnCase
{
    const char* name;
    float liveDistance;
    double secondsAfterRicochet; // until the bullet is back in the pool
};

// A range of 1.35 lies midway between the 1.2 units of frame 4 and the 1.5 of frame 5, so rounding
// cannot move the stop to another frame.
const PendingDespawnCase kPendingDespawnCases[] = {
    // 4 s after the ricochet, still in flight.
    {"RicochetAloneLeavesAfterFourSeconds", 1000.0f, 4.0},
    // Past 1.35 units at 0.3 units a frame on frame 5 (0.0833 s), then 0.15 s more.
    {"RunningOutOfRangeAfterwardsLeavesAfterAFifteenth", 1.35f, 5.0 / 60.0 + 0.15},
};

class BulletPendingDespawn : public ::testing::TestWithParam<PendingDespawnCase>
{
};

TEST_P(BulletPendingDespawn, TheEarliestPendingDespawnWins)
{
    CombatTestScene scene;
    Bullet& bullet = scene.Spawn();
    SetField(bullet, "_liveDistance", GetParam().liveDistance);
    bullet.InitBullet(1.0f, 0);
    // The ricochet queues its 4 s despawn before any frame has run. A later range end queues its
    // own after 0.15 s, and whichever is due first pools the bullet.
    bullet.ObstacleRicochet();
    EXPECT_NEAR(scene.SecondsUntilInPool(bullet), GetParam().secondsAfterRicochet, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletPendingDespawn, ::testing::ValuesIn(kPendingDespawnCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulletCollision, APropsBodyIsKnockedAwayAndUpAndTheBulletDespawnsAtOnce)
{
    CombatTestScene scene;
    zr::GameObject& crate = MakeCrate(scene.World(), "Props", {1, 2, 4});
    Bullet& bullet = scene.Fire({0, 0, 0}, {0, 0, 0});
    zr::Collision hit = CollisionWith(crate);
    bullet.OnCollisionEnter(hit);
    EXPECT_TRUE(scene.InPool(bullet));
    // The push points from the bullet to the crate's centre at 15 units a second, with 4 added
    // upward afterwards, here about (3.27, 10.55, 13.09).
    glm::vec3 expected = glm::normalize(glm::vec3(1, 2, 4)) * 15.0f + glm::vec3(0, 4, 0);
    EXPECT_LT(glm::length(crate.GetComponent<zr::Rigidbody>()->Velocity() - expected), 1e-4f);
}

TEST(BulletCollision, APropsBodyCentredOnTheBulletIsKnockedAlongTheFlightNotIntoNaN)
{
    CombatTestScene scene;
    // Both centres coincide, so the direction between them has zero length and normalizing it
    // would give NaN. The flight direction is used in its place, +x here for a yaw of 90.
    zr::GameObject& crate = MakeCrate(scene.World(), "Props", {0, 0, 0});
    Bullet& bullet = scene.Fire({0, 0, 0}, {0, 90, 0});
    zr::Collision hit = CollisionWith(crate);
    bullet.OnCollisionEnter(hit);
    glm::vec3 velocity = crate.GetComponent<zr::Rigidbody>()->Velocity();
    EXPECT_LT(glm::length(velocity - glm::vec3(15, 4, 0)), 1e-4f);
    EXPECT_TRUE(scene.InPool(bullet));
}

class BulletOtherTags : public ::testing::TestWithParam<const char*>
{
};

TEST_P(BulletOtherTags, ACollisionWithAnyOtherTagNeitherRemovesTheBulletNorPushesTheObject)
{
    CombatTestScene scene;
    zr::GameObject& crate = MakeCrate(scene.World(), GetParam(), {0, 0, 2});
    Bullet& bullet = scene.Fire();
    zr::Collision hit = CollisionWith(crate);
    bullet.OnCollisionEnter(hit);
    EXPECT_EQ(crate.GetComponent<zr::Rigidbody>()->Velocity(), glm::vec3(0.0f));
    EXPECT_FALSE(scene.InPool(bullet));
    EXPECT_NEAR(scene.MeasuredSpeed(bullet), 30.0f, 1e-3f);
}

// The lower-case "props" shows that the tag match is case-sensitive.
INSTANTIATE_TEST_SUITE_P(Tags, BulletOtherTags,
                         ::testing::Values("Untagged", "Enemy", "Destroy", "Bullet", "Money", "props"));

TEST(BulletBoom, StopsSwitchesItsColliderOffAndIsPooledTwoSecondsLater)
{
    CombatTestScene scene;
    Bullet& bullet = scene.Fire();
    scene.Steps(3);
    bullet.Boom();
    glm::vec3 stoppedAt = bullet.GetTransform().Position();
    EXPECT_FALSE(bullet.GetComponent<zr::SphereCollider>()->IsEnabled());
    scene.Steps(10);
    EXPECT_EQ(bullet.GetTransform().Position(), stoppedAt);
    EXPECT_NEAR(scene.SecondsUntilInPool(bullet) + 10.0 / 60.0, 2.0, 1e-4);
}

TEST(BulletBoom, BoomWithDelayCallsTheNamedMethodLater)
{
    CombatTestScene scene;
    Bullet& bullet = scene.Fire();
    bullet.BoomWithDelay(0.5f);
    scene.Steps(29);
    // Frame 30 reaches 0.5 s: the bullet moves in its update, then the call stops it.
    EXPECT_GT(scene.MeasuredSpeed(bullet), 0.0f);
    // MeasuredSpeed steps one frame itself: the call above was frame 30, in which the bullet still
    // moved, and this one is frame 31.
    EXPECT_EQ(scene.MeasuredSpeed(bullet), 0.0f);
    EXPECT_FALSE(bullet.GetComponent<zr::SphereCollider>()->IsEnabled());
    // 31 frames have passed since the launch, and the total is the 0.5 s delay plus Boom's 2 s.
    EXPECT_NEAR(scene.SecondsUntilInPool(bullet) + 31.0 / 60.0, 2.5, 1e-4);
}

TEST(BulletReuse, ABulletBackFromThePoolCarriesNothingOfItsLastFlight)
{
    CombatTestScene scene;
    Bullet& first = scene.Fire({0, 0, 0}, {0, 0, 0}, 5.0f);
    scene.Steps(5);
    first.ObstacleRicochet();
    first.ObstacleRicochet();
    // By now the bullet is down to 0.36 of its speed, its collider is off and despawns are
    // pending, all of which the next launch has to start without.
    first.Boom();
    ASSERT_GT(scene.SecondsUntilInPool(first), 0.0);

    Bullet& again = scene.Fire({10, 0, 0}, {0, 0, 0}, 7.0f);
    ASSERT_EQ(&again, &first) << "the pool reuses the instance";
    EXPECT_FLOAT_EQ(again.Damage, 7.0f);
    EXPECT_TRUE(again.GetComponent<zr::SphereCollider>()->IsEnabled());
    EXPECT_EQ(again.GetTransform().LocalScale(), glm::vec3(1.0f));
    EXPECT_NEAR(scene.MeasuredSpeed(again), 30.0f, 1e-3f);
    // The range is counted from the new launch point: it stops at the first position
    // more than 40 units from it.
    ASSERT_GT(scene.FramesUntilStopped(again), 0);
    // About 80 frames of 0.5 reach 40, and rounding decides whether that frame or the next first
    // exceeds it, so the stop is bounded and not exact.
    float travelled = glm::length(again.GetTransform().Position() - glm::vec3(10, 0, 0));
    EXPECT_GT(travelled, 40.0f);
    EXPECT_LE(travelled, 40.5f + 1e-4f);
}

TEST(BulletReuse, ABoomPendingWhenTheBulletWasPooledDoesNotStopItsNextFlight)
{
    CombatTestScene scene;
    Bullet& first = scene.Fire();
    first.BoomWithDelay(0.5f);
    zr::ObjectPool::Despawn(first.GetGameObject()); // say it hit an enemy
    Bullet& again = scene.Fire();
    ASSERT_EQ(&again, &first);
    // 45 frames are 0.75 s, past the moment the old call was due, and 22.5 units, well within the
    // 40-unit range, so the range end cannot be what stops the bullet.
    scene.Steps(45);
    EXPECT_GT(scene.MeasuredSpeed(again), 0.0f);
    EXPECT_TRUE(again.GetComponent<zr::SphereCollider>()->IsEnabled());
}

TEST(BulletCollision, APropsObjectWithoutABodyStopsWithItsPath)
{
    CombatTestScene scene;
    zr::GameObject& post = scene.World().CreateObject("Post");
    post.SetTag("Props");
    post.AddComponent<zr::BoxCollider>();
    Bullet& bullet = scene.Fire();
    zr::Collision hit = CollisionWith(post);
    // The death test runs the call in a child process, so its abort does not end the test run. The
    // text is matched as a pattern against that process's error output.
    EXPECT_DEATH(bullet.OnCollisionEnter(hit), "\"Props\" object needs a Rigidbody: Post");
}
} // namespace game
