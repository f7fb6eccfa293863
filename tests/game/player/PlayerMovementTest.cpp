// The rig's states and frame loop on the 10-unit "Track" level: walking, progress, the
// jump arc, the states that stand still, slides, the finish run, death, and levels whose
// data would break the loop.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/tween/MathParabola.h"

#include <functional>

namespace game
{
namespace
{
using leveltest::LevelRun;

bool Swinging(LevelRun& run) { return run.Object("Rig/CameraMount").GetComponent<zr::Animator>()->IsEnabled(); }
bool Flying(LevelRun& run) { return run.Object("Rig/FlyingFx").GetComponent<zr::ParticleSystem>()->IsPlaying(); }

// The scene started and the level played from the tap on, with the finger lifted.
void StartPlaying(LevelRun& run)
{
    // The Step between Load and StartGame gives the scene its first frame, so its objects have
    // started before play begins. Tests that alter the level do so before that Step.
    run.Load("Track");
    run.Step();
    run.Controller().StartGame();
}

TEST(PlayerMovementTest, WalksAlongItsForwardDirectionAtItsSpeed)
{
    LevelRun run(0.02f); // _followSpeed 5: 0.1 a frame
    StartPlaying(run);
    EXPECT_TRUE(Swinging(run)) << "the swing begins with the game";
    for (int frame = 1; frame <= 10; ++frame)
    {
        run.Step();
        // The expected value is a product, while the rig adds up 0.1 frame by frame, hence the
        // tolerance. After frame 10, z is about 1.0.
        EXPECT_NEAR(run.RigTransform().Position().z, 0.1f * float(frame), 1e-5f);
        EXPECT_EQ(run.RigTransform().Position().x, 0.0f);
    }
}

TEST(PlayerMovementTest, ProgressIsMeasuredOnZBeforeTheMove)
{
    struct Case
    {
        float z;
        float progress;
        float fill;
    };
    // Progress is z over the 10-unit track and may pass 1, while the bar stops at full: z 12 gives
    // 1.2 but a fill of 1. Were it measured after the move, z 5 would report 0.51, since the rig
    // walks 0.1 a frame.
    for (const Case& c :
         std::vector<Case>{{0.0f, 0.0f, 0.0f}, {5.0f, 0.5f, 0.5f}, {10.0f, 1.0f, 1.0f}, {12.0f, 1.2f, 1.0f}})
    {
        SCOPED_TRACE(c.z);
        LevelRun run;
        StartPlaying(run);
        run.RigTransform().SetPosition({3.0f, 0.0f, c.z}); // x plays no part
        run.Step();
        EXPECT_FLOAT_EQ(PlayerTestPeer::Progress(run.Rig()), c.progress);
        EXPECT_FLOAT_EQ(run.Fill(), c.fill) << "the bar shows at most a full bar";
    }
}

TEST(PlayerMovementTest, TheFrameLoopRunsOnlyWhileTheLevelIsPlayedAndTheRigAlive)
{
    struct Case
    {
        const char* name;
        std::function<void(LevelRun&)> setUp;
    };
    // Each case leaves out one condition: the game has not begun, it has ended, or the rig is dead
    // while the game still counts as running.
    const std::vector<Case> cases = {
        {"before the tap", [](LevelRun&) {}},
        {"after FinishGame",
         [](LevelRun& r) {
             r.Controller().StartGame();
             r.Controller().FinishGame();
         }},
        {"after death",
         [](LevelRun& r) {
             r.Controller().StartGame();
             r.Rig().Die();
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelRun run;
        run.Load("Track");
        run.Step();
        c.setUp(run);
        // These values make a stray pass of the loop visible. At z 0 a progress report would pull
        // the bar from 0.3 to 0, the target yaw would turn the rig, and 30 frames of 0.02 s would
        // use up the 0.25 s fire timer.
        run.Screen().UpdateProgress(0.3f);
        PlayerTestPeer::Shooting(run.Rig()) = true;
        PlayerTestPeer::TargetYaw(run.Rig()) = 20.0f;
        run.Step(30);
        EXPECT_EQ(run.RigTransform().Position(), glm::vec3(0.0f));
        EXPECT_EQ(run.RigTransform().EulerAngles().y, 0.0f);
        EXPECT_TRUE(run.Bullets().empty());
        EXPECT_EQ(run.Fill(), 0.3f) << "no progress report";
        EXPECT_EQ(PlayerTestPeer::FireTimer(run.Rig()), 0.25f) << "the fire timer stands";
    }
}

TEST(PlayerMovementTest, AJumpEndsOnTheFramePastItsTimeAndThatFrameRunsAsWalk)
{
    // Quarter seconds add up without rounding in binary, so the timer is exactly 1 after four
    // frames and positions can be compared with EXPECT_EQ.
    LevelRun run(0.25f);
    StartPlaying(run);
    run.Rig().StartJump(1.0f, 2.0f, 5.0f);
    EXPECT_EQ(run.Rig().State, States::Jump);
    EXPECT_TRUE(Flying(run));
    const glm::vec3 start{0.0f}, end{0.0f, 0.0f, 5.0f};
    for (int frame = 1; frame <= 4; ++frame)
    {
        run.Step();
        SCOPED_TRACE(frame);
        EXPECT_EQ(run.Rig().State, States::Jump) << "a timer of exactly 1 is not past 1";
        EXPECT_EQ(run.RigTransform().Position(), MathParabola::Parabola(start, end, 2.0f, 0.25f * float(frame)));
    }
    // Set only before the fifth frame, so the turn and the shot checked below must come from that
    // frame. The 0.1 s left on the timer runs out within its 0.25 s.
    PlayerTestPeer::TargetYaw(run.Rig()) = 20.0f;
    PlayerTestPeer::Shooting(run.Rig()) = true;
    PlayerTestPeer::FireTimer(run.Rig()) = 0.1f;
    run.Step();
    EXPECT_EQ(run.Rig().State, States::Walk);
    // The arc is evaluated at 1.25 rather than held at its end, and no walking step of 5 * 0.25 =
    // 1.25 units is added on top.
    EXPECT_EQ(run.RigTransform().Position(), MathParabola::Parabola(start, end, 2.0f, 1.25f)) << "not snapped";
    // One frame turns the rig by 0.15 of the 20 degrees to its target, which is 3.
    EXPECT_NEAR(run.RigTransform().EulerAngles().y, 3.0f, 1e-4f) << "it turned in that frame";
    EXPECT_EQ(run.Bullets().size(), 1u) << "and fired";
    EXPECT_TRUE(Swinging(run));
    EXPECT_FALSE(Flying(run));
}

TEST(PlayerMovementTest, ParkourAndIdleNeitherMoveTurnNorFire)
{
    for (States state : {States::Parkour, States::Idle})
    {
        SCOPED_TRACE(int(state));
        LevelRun run;
        StartPlaying(run);
        run.PressStart(); // the finger is down
        run.Rig().State = state;
        PlayerTestPeer::Shooting(run.Rig()) = true;
        PlayerTestPeer::TargetYaw(run.Rig()) = 20.0f;
        // Compared with a recorded position and not with zero, so the check does not depend on
        // where PressStart left the rig.
        glm::vec3 before = run.RigTransform().Position();
        run.Step(30);
        EXPECT_EQ(run.RigTransform().Position(), before);
        EXPECT_EQ(run.RigTransform().EulerAngles().y, 0.0f);
        EXPECT_TRUE(run.Bullets().empty());
    }
}

TEST(PlayerMovementTest, AfterASlideTheSwingStaysOffUntilAJumpEnds)
{
    LevelRun run(0.25f);
    StartPlaying(run);
    zr::Transform& mount = run.Object("Rig/CameraMount").GetTransform();
    run.Rig().StartSlidingTackle(1.0f, 0.5f, 4.0f);
    EXPECT_EQ(run.Rig().State, States::SlidingTackle);
    EXPECT_FALSE(Swinging(run));
    EXPECT_TRUE(Flying(run));
    // Two frames are 0.5 s, half of the slide, where the dip is deepest: 1.6 - 0.5 = 1.1.
    run.Step(2);
    EXPECT_NEAR(mount.LocalPosition().y, 1.1f, 1e-5f) << "the view dipped";
    run.Step(2);
    EXPECT_EQ(run.Rig().State, States::Walk) << "ContinueWalkingAfterSliding after 1 s";
    EXPECT_NEAR(run.RigTransform().Position().z, 4.0f, 1e-5f);
    EXPECT_NEAR(mount.LocalPosition().y, 1.6f, 1e-5f) << "the view came back";
    EXPECT_FALSE(Swinging(run));
    EXPECT_FALSE(Flying(run));
    // Another second of walking shows that the swing does not come back by itself with time.
    run.Step(4);
    EXPECT_FALSE(Swinging(run));

    run.Rig().StartJump(0.5f, 1.0f, 2.0f);
    // Frames at 0.25 s and 0.5 s still belong to the jump, because reaching the duration exactly
    // does not end it. The third, at 0.75 s, does.
    run.Step(3);
    EXPECT_EQ(run.Rig().State, States::Walk);
    EXPECT_TRUE(Swinging(run));
}

TEST(PlayerMovementTest, TheFinishRunCompletesTheLevelAfterUpAndLineTime)
{
    LevelRun run(0.25f);
    StartPlaying(run);
    run.Rig().StartFinishZipLine(); // UpTime 0.5, LineTime 2
    EXPECT_EQ(run.Rig().State, States::FinishZipLine);
    EXPECT_TRUE(Flying(run));
    zr::Animator& helicopter = *run.Object("FinishZone/Helicopter").GetComponent<zr::Animator>();
    const glm::vec3 lineStart{0, 4, 12}, lineEnd{0, 6, 32};
    run.Step(2); // up at the line after 0.5 s, and in that frame already an eighth along it
    // The line takes 2 s, so a 0.25 s frame covers an eighth of it: (0, 0.25, 2.5) from the start,
    // which puts the rig at (0, 4.25, 14.5).
    EXPECT_NEAR(glm::distance(run.RigTransform().Position(), lineStart + (lineEnd - lineStart) * 0.125f), 0.0f, 1e-4f);
    // This makes nine frames, or 2.25 s, one frame short of 0.5 + 2 s. The level must still be
    // running here, and the next Step completes it.
    run.Step(7);
    EXPECT_TRUE(run.Controller().IsGame);
    EXPECT_FALSE(helicopter.IsEnabled());
    run.Step();
    EXPECT_FALSE(run.Controller().IsGame) << "completed 2.5 s after the contact";
    EXPECT_TRUE(helicopter.IsEnabled());
    EXPECT_EQ(run.Rig().State, States::Idle);
    EXPECT_NEAR(glm::distance(run.RigTransform().Position(), lineEnd), 0.0f, 1e-4f);
    EXPECT_TRUE(run.Shown("Rig/FinishFx"));
    EXPECT_FALSE(Flying(run));
    EXPECT_FALSE(Swinging(run));
    EXPECT_TRUE(run.Object("Rig/CameraMount/Camera/Hands").GetComponent<zr::Animator>()->GetBool("Finish"));
}

TEST(PlayerMovementTest, DeathThrowsTheCameraOffAndLosesTheLevel)
{
    LevelRun run(0.25f);
    StartPlaying(run);
    // Taken before Die, because death detaches the camera and the path through the rig no longer
    // leads to it.
    zr::GameObject& camera = run.Object("Rig/CameraMount/Camera");
    run.Rig().Die();
    EXPECT_FALSE(PlayerTestPeer::Alive(run.Rig()));
    EXPECT_EQ(camera.GetTransform().Parent(), nullptr);
    EXPECT_TRUE(camera.GetComponent<zr::Collider>()->IsEnabled());
    zr::Rigidbody& body = *camera.GetComponent<zr::Rigidbody>();
    EXPECT_FALSE(body.IsKinematic());
    EXPECT_TRUE(body.UseGravity());
    EXPECT_EQ(body.Velocity(), glm::vec3(0, 4, 20));
    EXPECT_FALSE(Swinging(run));
    // Death does not end the game at once. The lose panel is checked after 8 frames, 2 s later.
    EXPECT_TRUE(run.Controller().IsGame);
    run.Step(8);
    EXPECT_TRUE(run.Shown("Canvas/LosePanel"));
    float roll = camera.GetTransform().EulerAngles().z;
    // Accepts a roll from 300 to 319 degrees, the same as -60 to -41, with 0.01 to spare for
    // rounding.
    EXPECT_GE(roll, 299.99f);
    EXPECT_LE(roll, 319.01f);
}

TEST(PlayerMovementTest, ALevelWithoutAFinishAheadIsReportedAndTheRigStaysStill)
{
    struct Case
    {
        const char* name;
        std::function<void(zr::GameObject&)> breakFinish;
    };
    // Progress needs a positive track length to divide by. A finish at z 0 gives a length of zero,
    // one at -3 a negative length, and an inactive one counts as none.
    const std::vector<Case> cases = {
        {"no finish", [](zr::GameObject& finish) { finish.SetActive(false); }},
        {"finish behind",
         [](zr::GameObject& finish) {
             finish.GetTransform().SetPosition({0, 0, -3});
         }},
        {"finish level with the rig",
         [](zr::GameObject& finish) {
             finish.GetTransform().SetPosition({0, 0, 0});
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LevelRun run;
        run.Load("Track");
        // The finish has to be broken before the first Step, since the report is expected in the
        // log right after it, before the game starts.
        c.breakFinish(run.Object("Finish"));
        run.Step();
        EXPECT_TRUE(run.log.Contains("\"Finish\""));
        run.Controller().StartGame();
        run.Step(10);
        EXPECT_EQ(run.RigTransform().Position(), glm::vec3(0.0f));
        EXPECT_EQ(run.Fill(), 0.0f);
    }
}

TEST(PlayerMovementTest, AJumpWithoutDurationLandsAtOnce)
{
    LevelRun run(0.25f);
    StartPlaying(run);
    run.Rig().StartJump(0.0f, 2.0f, 5.0f);
    run.Step();
    EXPECT_EQ(run.Rig().State, States::Walk);
    // With no duration there is no share of the arc to compute, so the rig is put exactly on the
    // end point. A longer jump instead ends where its last frame carried it.
    EXPECT_EQ(run.RigTransform().Position(), glm::vec3(0, 0, 5));
}

TEST(PlayerMovementTest, ASlideAfterDeathSlidesWithoutAViewToDip)
{
    LevelRun run(0.25f);
    StartPlaying(run);
    run.Rig().Die(); // the camera leaves its mount
    // The slide still carries a dead rig its 4 units and returns to Walk, though death stops the
    // frame loop. Only the dip is left out, so the mount keeps its height of 1.6.
    run.Rig().StartSlidingTackle(1.0f, 0.5f, 4.0f);
    EXPECT_EQ(run.Rig().State, States::SlidingTackle);
    run.Step(4);
    EXPECT_EQ(run.Rig().State, States::Walk);
    EXPECT_NEAR(run.RigTransform().Position().z, 4.0f, 1e-5f);
    EXPECT_EQ(run.Object("Rig/CameraMount").GetTransform().LocalPosition(), glm::vec3(0, 1.6f, 0));
}
} // namespace
} // namespace game
