// Obstacle: every bullet that enters the shipped wall's trigger volume turns back, from
// whatever direction it came, at 0.6 of its speed, and again on every further entry;
// anything that is not a bullet passes untouched.
#include "PickupTestScene.h"

#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "game/combat/Obstacle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace game
{
using namespace pickup_test;

namespace
{
constexpr const char* kLevel = R"({"objects": [
  {"template": "@Obstacle", "name": "Wall", "position": [0, 0, 10]}
]})";
// The template's position is its base on the ground; the volume's centre lies 1.5 above it, and
// launches aim there.
const glm::vec3 kWallCentre{0.0f, 1.5f, 10.0f};
constexpr float kLaunchSpeed = 30.0f; // the shipped bullet's

// A turned bullet gets a whole-degree yaw in 110 to 149 or 200 to 239. So 120 passes, while 180,
// straight back, and 120.5 do not. The tolerance absorbs the rounding of the trip through a
// quaternion.
bool InRicochetRange(float yaw)
{
    bool whole = std::abs(yaw - std::round(yaw)) < 1e-3f;
    return whole && ((yaw >= 110.0f && yaw <= 149.0f) || (yaw >= 200.0f && yaw <= 239.0f));
}

// Maps an angle reported just under 360 to a small negative one, 359.9 to -0.1, so that it can be
// compared with 0.
float FromZero(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

struct Approach
{
    const char* name;
    glm::vec3 angles; // the bullet's heading, Euler degrees
    uint32_t seed;
};

// The headings cover both faces, both ends and slanted paths. Each row has its own seed, and the
// first two repeat one heading with different seeds.
const Approach kApproaches[] = {
    {"FromTheRig", {0, 0, 0}, 1},        {"FromTheRigAgain", {0, 0, 0}, 2},     {"FromBehind", {0, 180, 0}, 3},
    {"FromTheLeft", {0, 90, 0}, 4},      {"FromTheRight", {0, 270, 0}, 5},      {"Slanted", {0, 45, 0}, 6},
    {"SlantedOtherWay", {0, 315, 0}, 7}, {"PitchedAndRolled", {-8, 20, 15}, 8},
};

struct WallScene
{
    explicit WallScene(uint32_t seed) : scene(seed) { EXPECT_TRUE(scene.Build(kLevel)); }

    // Launches a bullet 3 units short of the wall's centre along `angles`.
    Bullet& Launch(glm::vec3 angles)
    {
        glm::vec3 forward = zr::QuatFromEuler(angles) * glm::vec3(0, 0, 1);
        // Starting 3 units back along the heading sends the path through the centre whatever the
        // angles. For a yaw of 90 the forward vector is (1, 0, 0) and the bullet starts at x = -3.
        return scene.Fire(kWallCentre - 3.0f * forward, angles);
    }

    // Frames until the bullet's heading changed, or -1.
    int FramesUntilTurned(const Bullet& bullet, int limit = 30)
    {
        // The heading at the time of the call is the reference, so call this before the bullet can
        // have reached the wall. Undisturbed flight is straight, which makes a change of heading
        // the sign of an entry.
        glm::vec3 heading = bullet.GetTransform().Forward();
        for (int frame = 1; frame <= limit; ++frame)
        {
            scene.Steps(1);
            if (glm::length(bullet.GetTransform().Forward() - heading) > 1e-3f)
                return frame;
        }
        return -1;
    }

    PickupTestScene scene;
};
} // namespace

TEST(Obstacle, ABulletAlwaysTurnsBackAtSixTenthsOfItsSpeed)
{
    for (const Approach& c : kApproaches)
    {
        SCOPED_TRACE(c.name);
        WallScene wall(c.seed);
        Bullet& bullet = wall.Launch(c.angles);
        ASSERT_GT(wall.FramesUntilTurned(bullet), 0) << "the bullet never entered the wall";
        glm::vec3 angles = bullet.GetTransform().EulerAngles();
        EXPECT_TRUE(InRicochetRange(angles.y)) << angles.y;
        // Pitch and roll end at zero even for the tilted approach, so the turn sets a new level
        // heading and does not add to the old one.
        EXPECT_NEAR(FromZero(angles.x), 0.0f, 1e-3f);
        EXPECT_NEAR(FromZero(angles.z), 0.0f, 1e-3f);
        // Holds over the whole yaw range: the weakest case is 110 degrees, where forward z is
        // cos(110) = -0.34.
        EXPECT_LT(bullet.GetTransform().Forward().z, -0.3f) << "back toward the rig's side";
        // 0.6 of 30 is 18 units a second.
        EXPECT_NEAR(wall.scene.MeasuredSpeed(bullet), 0.6f * kLaunchSpeed, 1e-2f);
        EXPECT_FALSE(wall.scene.InPool(bullet)) << "it keeps flying";
    }
}

TEST(Obstacle, EveryEntryTurnsTheBulletBackAgain)
{
    WallScene wall(11);
    Bullet& bullet = wall.Launch({0, 0, 0});
    ASSERT_GT(wall.FramesUntilTurned(bullet), 0);
    wall.scene.Steps(10); // out of the volume again

    // Sent back in from the rig's side, it enters a second time.
    bullet.GetTransform().SetPosition(kWallCentre - glm::vec3(0, 0, 3));
    // The heading must be reset before FramesUntilTurned() is called, since that takes the current
    // heading as its reference.
    bullet.GetTransform().SetEulerAngles({0, 0, 0});
    ASSERT_GT(wall.FramesUntilTurned(bullet), 0) << "the second entry was not seen";
    EXPECT_TRUE(InRicochetRange(bullet.GetTransform().EulerAngles().y));
    // The slowdown compounds: 0.6 * 0.6 = 0.36, so 30 becomes 18 and then 10.8. A speed set afresh
    // from the launch speed would read 18 again.
    EXPECT_NEAR(wall.scene.MeasuredSpeed(bullet), 0.36f * kLaunchSpeed, 1e-2f);
}

TEST(Obstacle, AnythingButABulletPassesUntouched)
{
    WallScene wall(1);
    zr::GameObject& crate = wall.scene.World().CreateObject("Crate");
    crate.SetTag("Props");
    crate.GetTransform().SetPosition(kWallCentre - glm::vec3(0, 0, 2));
    crate.AddComponent<zr::SphereCollider>();
    zr::Rigidbody& body = crate.AddComponent<zr::Rigidbody>();
    // Without gravity the crate stays at the height of the wall's centre, and its velocity can be
    // compared with the value it was given.
    body.SetUseGravity(false);
    body.SetVelocity({0, 0, 10});
    // At 10 units a second it covers 5 units, from 2 before the centre to 3 beyond it, so it has
    // crossed the volume when it is checked.
    wall.scene.Seconds(0.5);
    EXPECT_GT(crate.GetTransform().Position().z, kWallCentre.z + 1.0f) << "a trigger never stops anything";
    EXPECT_NEAR(body.Velocity().z, 10.0f, 1e-3f);
    EXPECT_EQ(crate.GetTransform().EulerAngles(), glm::vec3(0.0f));
}

TEST(ObstacleDeathTest, AnObjectTaggedBulletWithoutABulletStopsWithItsPath)
{
    WallScene wall(1);
    zr::GameObject& fake = wall.scene.World().CreateObject("FakeBullet");
    // The tag gets the object past the bullet check, but there is no Bullet component behind it.
    // Unlike the money bag, the wall needs the component and stops the program.
    fake.SetTag("Bullet");
    zr::Collider& collider = fake.AddComponent<zr::SphereCollider>();
    Obstacle& obstacle = wall.scene.Get<Obstacle>("Wall");
    // The call runs in a child process, and its error output must contain the object's name, so
    // that the message points to the wrongly tagged object.
    EXPECT_DEATH(obstacle.OnTriggerEnter(collider), "FakeBullet");
}
} // namespace game
