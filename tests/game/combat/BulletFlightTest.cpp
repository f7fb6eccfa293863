// Launch and flight of the shipped bullet: the damage it carries, the straight flight at
// its speed, the pellet spread, the strictly-greater range test, and the range end (it
// holds still, shrinks to nothing and is back in the pool 0.15 s later).
#include "CombatTestScene.h"

#include "engine/core/Transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace game
{
using namespace combat_test;

namespace
{
// Difference b - a of two angles in degrees, in (-180, 180].
float AngleDelta(float a, float b)
{
    // fmod keeps the sign of its first argument, so d starts between -360 and 360 and one
    // correction either way is enough. From 350 to 10 gives -340, which becomes 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180.0f)
        d -= 360.0f;
    if (d <= -180.0f)
        d += 360.0f;
    return d;
}

// Yaw 0 can be turned below zero and read back near 360, and the tilted entries show whether pitch
// and roll survive the turn.
const glm::vec3 kLaunchAngles[] = {{0, 0, 0}, {0, 90, 0}, {0, 347, 0}, {-10, 30, 0}, {15, 200, 5}, {0, 180, 0}};
} // namespace

TEST(BulletFlight, CarriesItsDamageAndFliesStraightAheadAtItsSpeed)
{
    CombatTestScene scene;
    Bullet& bullet = scene.Fire({1, 2, 3}, {0, 90, 0}, 7.5f);
    EXPECT_FLOAT_EQ(bullet.Damage, 7.5f);
    scene.World().Step();
    // A yaw of 90 turns +z onto +x, and 30 units a second for one 1/60 s frame is 0.5, so the
    // bullet should be at (1.5, 2, 3).
    glm::vec3 expected = glm::vec3(1, 2, 3) + glm::vec3(1, 0, 0) * (30.0f / 60.0f);
    EXPECT_LT(glm::length(bullet.GetTransform().Position() - expected), 1e-5f);
    EXPECT_NEAR(scene.MeasuredSpeed(bullet), 30.0f, 1e-3f);
}

TEST(BulletFlight, NumZeroKeepsTheLaunchDirectionExactly)
{
    for (uint32_t seed : {1u, 2u, 99u})
        for (const glm::vec3& angles : kLaunchAngles)
        {
            CombatTestScene scene(seed);
            Bullet& bullet = scene.Spawn({0, 1, 0}, angles);
            glm::quat before = bullet.GetTransform().Rotation();
            bullet.InitBullet(1.0f, 0);
            glm::quat after = bullet.GetTransform().Rotation();
            // Compared without a tolerance: a rotation rebuilt through Euler angles could differ
            // by rounding and would fail here.
            EXPECT_TRUE(after.x == before.x && after.y == before.y && after.z == before.z && after.w == before.w)
                << "seed " << seed << " yaw " << angles.y;
        }
}

TEST(BulletFlight, NumOneToFourEachTurnTheYawByAtMostFiveDegreesKeepingPitchAndRoll)
{
    std::set<float> turns;
    for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u})
    {
        CombatTestScene scene(seed);
        for (const glm::vec3& angles : kLaunchAngles)
            for (int32_t num = 1; num <= 4; ++num)
            {
                Bullet& bullet = scene.Spawn({0, 1, 0}, angles);
                glm::vec3 before = bullet.GetTransform().EulerAngles();
                bullet.InitBullet(1.0f, num);
                glm::vec3 after = bullet.GetTransform().EulerAngles();
                float turn = AngleDelta(before.y, after.y);
                EXPECT_LE(std::abs(turn), 5.0f + 1e-3f) << "num " << num << " yaw " << angles.y;
                EXPECT_NEAR(AngleDelta(before.x, after.x), 0.0f, 1e-3f);
                EXPECT_NEAR(AngleDelta(before.z, after.z), 0.0f, 1e-3f);
                // Rounding to tenths leaves at most 101 distinct turns from -5 to 5. There are 192
                // draws (8 seeds, 6 launch angles, 4 pellets), so more than 50 different turns
                // means a real spread and not a few fixed values.
                turns.insert(std::round(turn * 10.0f) / 10.0f);
            }
    }
    // Drawn over the whole range, both ways, not a fixed turn.
    EXPECT_GT(turns.size(), 50u);
    EXPECT_LT(*turns.begin(), -4.0f);
    EXPECT_GT(*turns.rbegin(), 4.0f);
}

TEST(BulletFlight, PelletsOfOneShotTurnIndependently)
{
    CombatTestScene scene(5);
    std::set<float> yaws;
    // All four start from the same angles in one scene, so four distinct yaws mean a fresh draw
    // for each pellet.
    for (int32_t num = 1; num <= 4; ++num)
        yaws.insert(scene.Fire({0, 1, 0}, {0, 0, 0}, 1.0f, num).GetTransform().EulerAngles().y);
    EXPECT_EQ(yaws.size(), 4u);
}

// With frames of 0.25 s and a speed of 4 the bullet covers exactly 1 unit a frame along
// +z, so squared distances are exact whole numbers.
struct RangeCase
{
    const char* name;
    float liveDistance;
    int expiryFrame; // the frame in which it stops
};

// With a range of 1 the first frame tests 1 > 1, which is false, and the second 4 > 1, so the
// bullet stops at z = 2. With 1.5 the tests are 1 > 2.25 and then 4 > 2.25, again frame 2.
const RangeCase kRangeCases[] = {
    {"ZeroRangeExpiresOnTheFirstFrameOfMovement", 0.0f, 1},
    {"ExactlyAtRangeFliesOn", 1.0f, 2},
    {"ExactlyAtALongerRangeFliesOn", 3.0f, 4},
    {"JustShortOfTheNextStep", 1.5f, 2},
};

class BulletRange : public ::testing::TestWithParam<RangeCase>
{
};

TEST_P(BulletRange, StopsInTheFirstFrameWhoseSquaredDistanceExceedsTheRangeSquared)
{
    const RangeCase& c = GetParam();
    CombatTestScene scene(1, 0.25f);
    Bullet& bullet = scene.Spawn();
    SetField(bullet, "_bulletSpeed", 4.0f);
    SetField(bullet, "_liveDistance", c.liveDistance);
    bullet.InitBullet(1.0f, 0);
    // The two extra frames last 0.5 s, longer than the 0.15 s wait for the pool, so the position
    // is checked after the stop and also once the bullet is pooled.
    for (int frame = 1; frame <= c.expiryFrame + 2; ++frame)
    {
        scene.World().Step();
        float expectedZ = float(std::min(frame, c.expiryFrame));
        EXPECT_EQ(bullet.GetTransform().Position(), glm::vec3(0, 0, expectedZ)) << "frame " << frame;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, BulletRange, ::testing::ValuesIn(kRangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BulletFlight, AnExpiredBulletHoldsStillShrinksToNothingAndIsPooledAfterAFifteenth)
{
    CombatTestScene scene;
    Bullet& bullet = scene.Spawn();
    SetField(bullet, "_liveDistance", 0.0f);
    bullet.InitBullet(1.0f, 0);
    zr::Transform& transform = bullet.GetTransform();
    const glm::vec3 templateScale = transform.LocalScale();
    scene.World().Step(); // expires here
    const glm::vec3 stopped = transform.Position();
    const double expiredAt = scene.World().Clock().time;
    ASSERT_GT(stopped.z, 0.0f);

    float lastScale = templateScale.x;
    // The 1 s limit ends the loop if the bullet is never pooled, and the check after the loop then
    // fails.
    while (!scene.InPool(bullet) && scene.World().Clock().time - expiredAt < 1.0)
    {
        scene.World().Step();
        double since = scene.World().Clock().time - expiredAt;
        if (scene.InPool(bullet))
            break;
        EXPECT_EQ(transform.Position(), stopped) << since << " s after expiry";
        EXPECT_LE(transform.LocalScale().x, lastScale);
        lastScale = transform.LocalScale().x;
        // The shrink ends 0.1 s after expiry, six frames on. The small margin leaves that frame
        // out, so zero scale is first required on the seventh.
        if (since > 0.1 + 1e-4)
        {
            EXPECT_EQ(transform.LocalScale(), glm::vec3(0.0f)) << since << " s after expiry";
        }
    }
    EXPECT_TRUE(scene.InPool(bullet));
    EXPECT_NEAR(scene.World().Clock().time - expiredAt, 0.15, 1e-4);
}
} // namespace game
