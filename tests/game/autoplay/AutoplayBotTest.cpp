// The bot and the watch in the shipped first level: aiming at the nearest live threat
// within reach, ending a level (forced here through the rig, so that these cases do not
// wait for contacts), tapping the panel buttons only when the goal says so, and the same
// choices for the same seed.
#include "ShippedRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "game/autoplay/detail/AimDrag.h"
#include "game/flow/GameController.h"
#include "game/player/Player.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace game
{
namespace
{
using autoplaytest::ShippedRun;

constexpr double kFrame = 1.0 / 60.0;
// Absorbs floating-point rounding when clock times are compared at the edge of a frame.
constexpr double kSlack = 1e-6;

// Brings the yaw to a signed range, so that a slight left turn compares as a small negative
// number: 350 becomes -10, while exactly 180 stays 180.
float SignedYaw(const zr::Transform& t)
{
    float y = t.EulerAngles().y;
    return y > 180.0f ? y - 360.0f : y;
}

// The one threat of the test: the shipped level's own threats, hazards on the track and
// coins are switched off first, so the cases hold whatever the level designer places.
zr::GameObject& AddThreat(zr::World& world, glm::vec3 at)
{
    // Only spikes less than 4 units to either side of x = 0 are switched off; one at exactly 4
    // stays active.
    for (zr::GameObject* spikes : world.FindAllWithTag("Death"))
        if (std::abs(spikes->GetTransform().Position().x) < 4.0f)
            spikes->SetActive(false);
    for (const char* tag : {"Enemy", "Destroy", "Money"})
        for (zr::GameObject* placed : world.FindAllWithTag(tag))
            placed->SetActive(false);
    // Created after the loop above, which would otherwise switch this object off too, as it
    // carries the same "Enemy" tag.
    zr::GameObject& threat = world.CreateObject("Target");
    threat.SetTag("Enemy");
    threat.GetTransform().SetPosition(at);
    threat.AddComponent<zr::BoxCollider>();
    return threat;
}

struct AimCase
{
    const char* what;
    glm::vec3 threat;
    bool aims; // else straight ahead
};

TEST(AutoplayBotTest, AimsAtTheNearestLiveThreatWithinReachAndFiresAllAlong)
{
    // Each rejected case fails for one reason. The point (40, 35) lies about 49 degrees to the
    // side, too far to aim, while (3.5, 60) is only about 3 degrees off and is refused for its
    // distance.
    const AimCase cases[] = {
        {"ahead to the right", {3.5f, 0, 35}, true},  {"ahead to the left", {-3, 0, 30}, true},
        {"beyond the aim limit", {40, 0, 35}, false}, {"behind", {0, 0, -10}, false},
        {"out of range", {3.5f, 0, 60}, false},
    };
    for (const AimCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShippedRun run;
        run.StartLevel(1, AutoplayGoal{});
        AddThreat(run.World(), c.threat);
        run.Step(90);
        const zr::Transform& rig = Player::Instance->GetTransform();
        // The bearing is taken from where the rig stands after the 90 steps, not from its start,
        // because it walks while aiming. From the origin, (3.5, 35) would be about 5.7 degrees,
        // and the angle changes as the rig moves.
        float expected = c.aims ? AimDrag::Bearing(rig.Position(), c.threat) : 0.0f;
        EXPECT_NEAR(SignedYaw(rig), expected, 1.0f);
        EXPECT_TRUE(run.Bot().Held());
        EXPECT_GE(run.Bot().Position().x, 0.0f);
        EXPECT_LT(run.Bot().Position().x, 1080.0f);
        EXPECT_FALSE(run.World().FindAllWithTag("Bullet").empty()) << "holding fires";
    }
}

// The rig must first have turned and drifted to the right; without that, the later checks for a
// return to x = 0 would pass with nothing to correct.
TEST(AutoplayBotTest, TurnsBackToTheCentreLineOnceTheThreatIsDead)
{
    ShippedRun run;
    run.StartLevel(1, AutoplayGoal{});
    zr::GameObject& threat = AddThreat(run.World(), {3.5f, 0, 30});
    run.Step(90);
    const zr::Transform& rig = Player::Instance->GetTransform();
    ASSERT_GT(SignedYaw(rig), 5.0f);
    ASSERT_GT(rig.Position().x, 0.5f) << "the rig walked along its aim";
    // The object stays active and keeps its tag; a disabled collider alone is enough for the bot
    // to stop treating it as a threat.
    threat.GetComponent<zr::BoxCollider>()->SetEnabled(false);
    run.Step(20);
    EXPECT_LT(SignedYaw(rig), 0.0f) << "turns back toward the centre line";
    run.Step(160);
    EXPECT_NEAR(rig.Position().x, 0.0f, 0.1f);
    EXPECT_NEAR(SignedYaw(rig), 0.0f, 1.0f);
}

TEST(AutoplayBotTest, TheWatchReadsADeathAndTheLosePanelTwoSecondsLater)
{
    ShippedRun run;
    run.StartLevel(1, AutoplayGoal{});
    run.Step(60);
    // Read before Die, so it is the earliest time the watch can report. The end may carry this
    // same time or that of the next frame.
    double death = run.World().Clock().time;
    Player::Instance->Die();
    run.RunToEnd();
    const LevelWatch& watch = run.Watch();
    EXPECT_EQ(watch.Outcome(), LevelOutcome::Lost);
    ASSERT_TRUE(watch.EndTime());
    EXPECT_GE(*watch.EndTime(), death);
    EXPECT_LE(*watch.EndTime(), death + kFrame + kSlack) << "the first frame the dead rig stood still";
    ASSERT_TRUE(watch.PanelTime());
    // The panel shows on the first frame at or after the two seconds, so it may come up to one
    // frame late; the slack keeps rounding from failing either bound.
    EXPECT_GE(*watch.PanelTime() + kSlack, death + 2.0);
    EXPECT_LE(*watch.PanelTime(), death + 2.0 + kFrame + kSlack);
    // One more frame gives the bot the chance to react to the panel before its finger is checked.
    run.Step();
    EXPECT_FALSE(run.Bot().Held()) << "the finger lifts once the panel shows";
}

TEST(AutoplayBotTest, TheWatchReadsAFinishAndTheWinPanelOneSecondLater)
{
    ShippedRun run;
    run.StartLevel(1, AutoplayGoal{});
    run.Step(60);
    double finish = run.World().Clock().time;
    Player::Instance->StartFinish();
    run.Step();
    run.RunToEnd();
    const LevelWatch& watch = run.Watch();
    EXPECT_EQ(watch.Outcome(), LevelOutcome::Won);
    ASSERT_TRUE(watch.EndTime());
    // Unlike the death case, which accepts a range, the finish has to be read exactly one frame
    // after the call.
    EXPECT_NEAR(*watch.EndTime(), finish + kFrame, kSlack) << "the first frame read after IsGame cleared";
    ASSERT_TRUE(watch.PanelTime());
    EXPECT_GE(*watch.PanelTime() + kSlack, finish + 1.0);
    EXPECT_LE(*watch.PanelTime(), finish + 1.0 + kFrame + kSlack);
    ASSERT_TRUE(watch.ProgressBefore());
    EXPECT_EQ(watch.ProgressBefore()->level, 1);
}

// Spikes as the shipped hazard has them: a deadly box 2 wide, 1 deep.
void AddSpikes(zr::World& world, glm::vec3 at)
{
    zr::GameObject& spikes = world.CreateObject("Spikes");
    spikes.SetTag("Death");
    spikes.GetTransform().SetPosition(at);
    auto& box = spikes.AddComponent<zr::BoxCollider>();
    box.SetTrigger(true);
    // Raises the one-unit-high box by half its height, so for an object at y = 0 it stands on the
    // ground and spans y from 0 to 1.
    box.SetCenter({0.0f, 0.5f, 0.0f});
    box.SetSize({2.0f, 1.0f, 1.0f});
}

TEST(AutoplayBotTest, WalksRoundSpikesAndBackToTheCentreLine)
{
    struct Case
    {
        const char* what;
        float spikesX;
        int side; // where the rig passes: -1 left, +1 right, 0 either
    };
    // The expected side is the shorter way round. Spikes at -1.2 cover x from -2.2 to -0.2, so
    // with its radius of 0.4 the rig clears them on the right beyond 0.2, but on the left only
    // beyond -2.6.
    const Case cases[] = {
        {"on the line", 0.0f, 0},
        {"left of the line", -1.2f, 1},
        {"right of the line", 1.2f, -1},
    };
    constexpr float kSpikesZ = 24.0f;
    constexpr float kPassing = 1.0f + 0.4f; // half the spikes and the rig's radius
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShippedRun run;
        run.StartLevel(1, AutoplayGoal{});
        // Must come before AddSpikes, since AddThreat switches off objects tagged "Death" near the
        // centre line and would remove the new spikes as well. At z = -50 the threat is behind the
        // rig and draws no aim.
        AddThreat(run.World(), {0, 0, -50}); // clears the level's own course
        AddSpikes(run.World(), {c.spikesX, 0, kSpikesZ});
        const zr::Transform& rig = Player::Instance->GetTransform();
        // The loop also stops on death, because a dead rig would never reach the spikes' z; the
        // assertion after it then reports the failure.
        while (Player::Instance->IsAlive() && rig.Position().z < kSpikesZ)
            run.Step();
        ASSERT_TRUE(Player::Instance->IsAlive());
        float offset = rig.Position().x - c.spikesX;
        EXPECT_GT(std::abs(offset), kPassing);
        if (c.side != 0)
        {
            EXPECT_EQ(offset > 0.0f ? 1 : -1, c.side);
        }
        while (Player::Instance->IsAlive() && rig.Position().z < kSpikesZ + 20.0f)
            run.Step();
        ASSERT_TRUE(Player::Instance->IsAlive());
        EXPECT_NEAR(rig.Position().x, 0.0f, 0.2f) << "back on the centre line";
    }
}

struct ButtonCase
{
    const char* what;
    bool win;
    AutoplayGoal goal;
    bool reloads;
    int storedLevel;
};

TEST(AutoplayBotTest, TapsThePanelButtonOnlyWhenTheGoalSaysSo)
{
    // Both goals are played once as a win and once as a loss. The second flag decides whether a
    // win is followed by a tap, the third whether a loss is, so the same goal reloads in one
    // outcome and stays in the other.
    const ButtonCase cases[] = {
        {"win, on to the next level", true, {true, true, false}, true, 2},
        {"win, stay", true, {true, false, true}, false, 1},
        {"loss, again", false, {true, false, true}, true, 1},
        {"loss, stay", false, {true, true, false}, false, 1},
    };
    for (const ButtonCase& c : cases)
    {
        SCOPED_TRACE(c.what);
        ShippedRun run;
        run.StartLevel(1, c.goal);
        run.Step(30);
        // Held from before the end of the level: this reference stops being alive when a reload
        // destroys the first scene's controller, which is how the test tells a reload from
        // staying.
        zr::Ref<GameController> first = GameController::Instance;
        if (c.win)
            Player::Instance->StartFinish();
        else
            Player::Instance->Die();
        run.RunToEnd();
        ASSERT_TRUE(run.Watch().Ended());
        run.Step(60);
        EXPECT_EQ(first.alive(), !c.reloads);
        // The stored level moves to 2 only when the win button is tapped; a win that stays on the
        // panel leaves it at 1.
        EXPECT_EQ(run.World().Store().Get("Level"), c.storedLevel);
        EXPECT_EQ(run.Bot().LevelsStarted(), c.reloads ? 2 : 1) << "a reloaded level is started again";
    }
}

// Two fresh runs with seed 7 must agree in every one of 240 frames. The comparison is exact, with
// no tolerance, so even a tiny difference in the finger or the rig fails.
TEST(AutoplayBotTest, TheSameSeedGivesTheSameFingerAndTheSameRig)
{
    auto trace = [] {
        ShippedRun run(7);
        run.StartLevel(1, AutoplayGoal{});
        AddThreat(run.World(), {-4, 0, 30});
        std::vector<glm::vec3> points;
        for (int frame = 0; frame < 240; ++frame)
        {
            run.Step();
            // The finger's 2D point is padded with z = 0 so that it fits in the same list as the
            // rig's position.
            points.push_back(glm::vec3(run.Bot().Position(), 0.0f));
            points.push_back(Player::Instance->GetTransform().Position());
        }
        return points;
    };
    EXPECT_EQ(trace(), trace());
}
} // namespace
} // namespace game
