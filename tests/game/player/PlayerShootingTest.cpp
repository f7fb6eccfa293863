// Aiming and volleys on the "Track" level: the start yaw of a hold, the aim limit, the
// fire timer, streams, lines and shotgun fans, damage, and the weapon change. Bullets of
// the fixture do not fly, so each stays where the rig placed it.
#include "tests/game/flow/LevelTestRun.h"

#include "game/combat/Weapon.h"

#include <algorithm>

namespace game
{
namespace
{
using leveltest::LevelRun;

// The unnamed namespace keeps this helper local to the file, so the helper of the same name in
// PlayerMovementTest.cpp does not clash with it.
void StartPlaying(LevelRun& run)
{
    run.Load("Track");
    run.Step();
    run.Controller().StartGame();
}

float Yaw(const zr::GameObject& object) { return object.GetTransform().EulerAngles().y; }

TEST(PlayerShootingTest, AHoldStartsFromTheRigsYawBroughtIntoMinus60To300)
{
    struct Case
    {
        float yaw;
        float startYaw;
        float drag;
        float target;
    };
    // A yaw above 300 has 360 taken off, so 350 starts at -10 and a drag of 15 leads to 5. Exactly
    // 300 is kept, and its target is then cut to the limit of 30. For 20, a drag of -25 gives -5.
    for (const Case& c : std::vector<Case>{{350, -10, 15, 5}, {300, 300, 0, 30}, {20, 20, -25, -5}})
    {
        SCOPED_TRACE(c.yaw);
        LevelRun run;
        StartPlaying(run);
        run.RigTransform().SetEulerAngles({0, c.yaw, 0});
        run.Rig().StartRotatePlayer();
        EXPECT_NEAR(PlayerTestPeer::StartYaw(run.Rig()), c.startYaw, 1e-3f);
        EXPECT_TRUE(PlayerTestPeer::Shooting(run.Rig()));
        run.Rig().RotatePlayer(c.drag, 0.0f);
        EXPECT_NEAR(PlayerTestPeer::TargetYaw(run.Rig()), c.target, 1e-3f);
    }
}

TEST(PlayerShootingTest, TheTargetYawIsLimitedToBorderY)
{
    struct Case
    {
        float drag;
        float target;
    };
    LevelRun run;
    StartPlaying(run); // BorderY 30, the hold starts from yaw 0
    run.Rig().StartRotatePlayer();
    // One hold serves all the cases, because a drag counts from the start of the hold and not from
    // the previous drag. After 42 is cut to 30, a drag of -31 still gives -30, and 0 leads back to
    // 0.
    for (const Case& c : std::vector<Case>{{42, 30}, {-31, -30}, {30, 30}, {-30, -30}, {29.5f, 29.5f}, {0, 0}})
    {
        run.Rig().RotatePlayer(c.drag, 0.0f);
        EXPECT_EQ(PlayerTestPeer::TargetYaw(run.Rig()), c.target) << "drag " << c.drag;
    }
}

TEST(PlayerShootingTest, TheRigTurnsAShareOfTheShorterWayEachFrame)
{
    LevelRun run;
    StartPlaying(run);
    run.RigTransform().SetEulerAngles({0, 350, 0});
    PlayerTestPeer::TargetYaw(run.Rig()) = 10.0f;
    run.Step();
    // Plain interpolation between the numbers 350 and 10 would go the long way round, to 299. The
    // share is per frame and not per second: the jump test sees the same 0.15 with frames of 0.25
    // s.
    EXPECT_NEAR(Yaw(run.Rig().GetGameObject()), 353.0f, 1e-3f) << "20 degrees the short way, 0.15 of it";
    // Each frame leaves 0.85 of the remaining angle. After 60 frames the last 17 degrees have
    // shrunk to about 0.001, well within the tolerance.
    run.Step(60);
    EXPECT_NEAR(Yaw(run.Rig().GetGameObject()), 10.0f, 1e-2f);
}

TEST(PlayerShootingTest, RotatePlayerOutsideTheActiveStatesOnlyLogs)
{
    for (States state : {States::Idle, States::Parkour})
    {
        SCOPED_TRACE(int(state));
        LevelRun run;
        StartPlaying(run);
        // The state is changed after play has begun, so the state alone must block the hold. Both
        // yaws staying at 0 shows that the refused calls store nothing.
        run.Rig().State = state;
        run.Rig().StartRotatePlayer();
        EXPECT_FALSE(PlayerTestPeer::Shooting(run.Rig())) << "a touch starts no turn";
        run.Rig().RotatePlayer(15.0f, 4.0f);
        EXPECT_TRUE(run.log.Contains("Try to rotate 15"));
        EXPECT_EQ(PlayerTestPeer::TargetYaw(run.Rig()), 0.0f);
        EXPECT_EQ(PlayerTestPeer::StartYaw(run.Rig()), 0.0f);
    }
}

// Frames in which the bullet count grew, over `frames` frames.
std::vector<int> VolleyFrames(LevelRun& run, int frames)
{
    std::vector<int> fired;
    size_t bullets = run.Bullets().size();
    for (int frame = 1; frame <= frames; ++frame)
    {
        run.Step();
        // Counts frames and not bullets: a volley of several bullets is entered once. Frame
        // numbers start at 1 from the call, not from the start of the level.
        if (run.Bullets().size() > bullets)
            fired.push_back(frame);
        bullets = run.Bullets().size();
    }
    return fired;
}

TEST(PlayerShootingTest, FireTimerFromTheStartOfTheLevelAndAfterWalkingWithoutShooting)
{
    {
        SCOPED_TRACE("held from the tap");
        LevelRun run;
        run.Load("Track");
        run.Step();
        run.pointer.Press({540, 900}); // the first frame of play
        std::vector<int> fired = VolleyFrames(run, 30);
        // The pistol's 0.25 s are not over after 12 frames of 0.02 s (0.24 s), so frame 13 fires.
        // The timer then restarts at the full rate. If the extra 0.01 s were carried over, the
        // second volley would come on frame 25.
        EXPECT_EQ(fired, (std::vector<int>{13, 26})) << "0.26 s of play, then 0.26 s later";
    }
    {
        SCOPED_TRACE("after a second of walking");
        LevelRun run;
        run.Load("Track");
        run.Step();
        run.pointer.Press({540, 900});
        run.Step();
        run.pointer.Release(); // a tap: the level runs without shooting
        run.Step(50);
        EXPECT_TRUE(run.Bullets().empty());
        run.pointer.Press({540, 900}); // a hold on the touch area
        std::vector<int> fired = VolleyFrames(run, 20);
        // The timer runs down while walking without shooting, so a new hold fires on its first
        // frame. The next volley follows 13 frames later, on frame 14.
        EXPECT_EQ(fired, (std::vector<int>{1, 14}));
    }
}

// At 60 frames a second the float timer lands a hair above zero on the frame a rate of k
// frames runs out: that frame must still fire, or every gun loses a frame per volley.
TEST(PlayerShootingTest, At60FramesASecondARateOfKFramesFiresEveryKFrames)
{
    struct Case
    {
        float fireRate;
        int period; // frames
    };
    for (const Case& c : std::vector<Case>{{0.1f, 6}, {0.15f, 9}, {0.25f, 15}, {0.3f, 18}, {0.7f, 42}})
    {
        SCOPED_TRACE(c.fireRate);
        LevelRun run(1.0f / 60.0f);
        run.Load("Track");
        // The rate is replaced before the first Step, because the timer starts out from the
        // weapon's rate: the first volley is already expected after one period of the new rate.
        run.Object("Rig/CameraMount/Camera/Hands/Arms/Pistol").GetComponent<Weapon>()->FireRate = c.fireRate;
        run.Step();
        run.pointer.Press({540, 900}); // held from the tap
        // The extra frame past the second volley lets one that comes a frame late show up in the
        // list with its own number.
        std::vector<int> fired = VolleyFrames(run, 2 * c.period + 1);
        EXPECT_EQ(fired, (std::vector<int>{c.period, 2 * c.period}));
    }
}

TEST(PlayerShootingTest, ParallelStreamsSpreadAlongWorldX)
{
    LevelRun run;
    StartPlaying(run);
    PlayerTestPeer::ShotCount(run.Rig()) = 3; // two double-shot bonuses
    PlayerTestPeer::Shooting(run.Rig()) = true;
    // A timer at zero makes the volley go off in the very next Step, so the bullets found
    // afterwards belong to a single volley.
    PlayerTestPeer::FireTimer(run.Rig()) = 0.0f;
    run.Step();
    std::vector<zr::GameObject*> bullets = run.Bullets();
    ASSERT_EQ(bullets.size(), 3u);
    // Read after the Step, because the rig walks 0.1 along z in that frame before it fires. A
    // muzzle position from before would put every bullet 0.1 off.
    glm::vec3 muzzle = run.Muzzle("Pistol").Position();
    // Streams lie 0.2 apart on one side of the muzzle, and the last one leaves from the muzzle
    // itself.
    const float offsets[] = {-0.4f, -0.2f, 0.0f};
    for (size_t i = 0; i < 3; ++i)
    {
        glm::vec3 offset = bullets[i]->GetTransform().Position() - muzzle;
        EXPECT_NEAR(offset.x, offsets[i], 1e-5f);
        EXPECT_NEAR(offset.y, 0.0f, 1e-5f);
        EXPECT_NEAR(offset.z, 0.0f, 1e-5f);
        EXPECT_NEAR(Yaw(*bullets[i]), 0.0f, 1e-4f);
    }
}

TEST(PlayerShootingTest, ShotgunLinesAreFansAtFixedWorldYaws)
{
    for (float rigYaw : {0.0f, 20.0f})
    {
        SCOPED_TRACE(rigYaw);
        LevelRun run;
        run.Load("Track");
        // The gun is swapped before the first Step, so the rig starts with the shotgun already in
        // hand.
        PlayerTestPeer::HoldAtStart(run.Rig(), run.Object("Rig/CameraMount/Camera/Hands/Arms/Shotgun"));
        run.RigTransform().SetEulerAngles({0, rigYaw, 0});
        run.Step();
        run.Controller().StartGame();
        // Without a matching target the rig would turn towards yaw 0 in the firing frame, from 20
        // to 17, and the first line with it.
        PlayerTestPeer::TargetYaw(run.Rig()) = rigYaw;
        PlayerTestPeer::BulletCount(run.Rig()) = 3; // the triple-bullet bonus
        PlayerTestPeer::Shooting(run.Rig()) = true;
        PlayerTestPeer::FireTimer(run.Rig()) = 0.0f;
        run.Step();
        std::vector<zr::GameObject*> pellets = run.Bullets();
        ASSERT_EQ(pellets.size(), 15u);
        // Only the first line follows the rig. The side lines keep -13 and 13 in the world even
        // when the rig faces 20.
        const float lineYaw[] = {rigYaw, -13.0f, 13.0f};
        for (size_t line = 0; line < 3; ++line)
            for (size_t num = 0; num < 5; ++num)
            {
                // The index relies on the bullets being listed in firing order, line after line
                // with five pellets each.
                float yaw = Yaw(*pellets[line * 5 + num]);
                // Yaws read back from 0 to 360, so -13 appears as 347. The remainder brings the
                // difference of 360 to 0, and a small negative scatter stays small.
                float off = std::remainder(yaw - lineYaw[line], 360.0f);
                if (num == 0)
                    EXPECT_NEAR(off, 0.0f, 1e-3f) << "line " << line << ": the first pellet flies true";
                else
                    EXPECT_LE(std::abs(off), 5.0f + 1e-3f) << "line " << line << " pellet " << num;
            }
    }
}

TEST(PlayerShootingTest, SideLinesOfOtherGunsTurnTenDegreesFromTheRig)
{
    LevelRun run;
    StartPlaying(run);
    run.RigTransform().SetEulerAngles({0, 20, 0});
    PlayerTestPeer::TargetYaw(run.Rig()) = 20.0f;
    PlayerTestPeer::BulletCount(run.Rig()) = 3;
    PlayerTestPeer::Shooting(run.Rig()) = true;
    PlayerTestPeer::FireTimer(run.Rig()) = 0.0f;
    run.Step();
    std::vector<zr::GameObject*> bullets = run.Bullets();
    ASSERT_EQ(bullets.size(), 3u);
    // Unlike the shotgun's, these side lines go along with the rig: with yaw 20 they point to 20 -
    // 10 and 20 + 10. The rig's own line comes first.
    EXPECT_NEAR(Yaw(*bullets[0]), 20.0f, 1e-3f);
    EXPECT_NEAR(Yaw(*bullets[1]), 10.0f, 1e-3f);
    EXPECT_NEAR(Yaw(*bullets[2]), 30.0f, 1e-3f);
}

TEST(PlayerShootingTest, EveryBulletCarriesTheDamageFactorTimesTheWeaponDamage)
{
    LevelRun run;
    StartPlaying(run);
    PlayerTestPeer::DamageKoef(run.Rig()) = 2.0f; // the double-damage bonus
    PlayerTestPeer::ShotCount(run.Rig()) = 2;
    PlayerTestPeer::BulletCount(run.Rig()) = 3;
    PlayerTestPeer::Shooting(run.Rig()) = true;
    PlayerTestPeer::FireTimer(run.Rig()) = 0.0f;
    run.Step();
    std::vector<zr::GameObject*> bullets = run.Bullets();
    // Streams and lines multiply: 2 streams on each of 3 lines make 6 bullets.
    ASSERT_EQ(bullets.size(), 6u);
    for (zr::GameObject* bullet : bullets)
        EXPECT_EQ(bullet->GetComponent<Bullet>()->Damage, 3.0f) << "the pistol's 1.5, doubled";
}

TEST(PlayerShootingTest, AWeaponChangeRestoresShootingAndTakesTheNewGun)
{
    LevelRun run(0.05f);
    run.Load("Track");
    run.Step();
    run.PressStart();
    ASSERT_TRUE(PlayerTestPeer::Shooting(run.Rig()));
    zr::Transform& hands = run.Object("Rig/CameraMount/Camera/Hands").GetTransform();
    glm::vec3 handsAt = hands.LocalPosition();

    run.Rig().TakeWeapon(WeaponState::UZI);
    EXPECT_FALSE(PlayerTestPeer::Shooting(run.Rig())) << "paused for the change";
    // The finger is up when the change ends, yet shooting resumes: what is restored is the value
    // saved at the pickup, not the state of the touch.
    run.pointer.Release(); // lifted within 0.3 s of the pickup
    // Five frames are 0.25 s: the hands are fully down but the pistol is still shown. The sixth
    // frame reaches 0.3 s and swaps the guns.
    run.Step(5);
    EXPECT_EQ(hands.LocalPosition().y, handsAt.y - 2.0f) << "the hands dropped";
    EXPECT_TRUE(run.Shown("Rig/CameraMount/Camera/Hands/Arms/Pistol"));
    run.Step();
    EXPECT_TRUE(PlayerTestPeer::Shooting(run.Rig())) << "the value from the pickup comes back";
    EXPECT_FALSE(run.Shown("Rig/CameraMount/Camera/Hands/Arms/Pistol"));
    EXPECT_TRUE(run.Shown("Rig/CameraMount/Camera/Hands/Arms/UZI"));
    EXPECT_EQ(PlayerTestPeer::WeaponType(run.Rig()), WeaponState::UZI);
    run.Step(3);
    EXPECT_EQ(hands.LocalPosition(), handsAt) << "and came back up";
    EXPECT_EQ(run.Object("Rig/CameraMount/Camera/Hands").GetComponent<zr::Animator>()->GetInteger("Type"), 2);

    size_t before = run.Bullets().size();
    // Four frames of 0.05 s are 0.2 s, enough for two volleys at a rate of 0.1.
    run.Step(4); // UZI fire rate 0.1
    EXPECT_GE(run.Bullets().size(), before + 2);
    // The list may still hold pistol bullets with damage 1.5, so one bullet with 0.5 is enough.
    // The return ends the test as passed, so a check added below the loop would not run on
    // success.
    for (zr::GameObject* bullet : run.Bullets())
        if (bullet->GetComponent<Bullet>()->Damage == 0.5f)
            return; // a bullet of the UZI
    ADD_FAILURE() << "no UZI bullet";
}
} // namespace
} // namespace game
