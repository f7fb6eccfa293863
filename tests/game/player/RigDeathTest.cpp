// What touches the rig, as one table: its rows, and the deaths that read them. A death
// by touch and a death in a bound both go through the one entry point and record what
// killed the rig, its name and the share of the course walked, and hides the held guns
// while the camera is thrown.
#include "tests/game/player/ContactTestRun.h"

#include "game/player/TouchTable.h"

#include <set>

namespace game
{
namespace
{
using contacttest::ContactRun;
using leveltest::LevelRun;

TEST(RigDeathTest, EveryTagHasOneRowAndEveryDeadlyRowSaysWhyAndHow)
{
    std::set<std::string_view> tags;
    for (const TouchRow& row : TouchTable::Rows())
    {
        SCOPED_TRACE(std::string(row.tag));
        EXPECT_TRUE(tags.insert(row.tag).second) << "one row per tag";
        EXPECT_EQ(TouchTable::Find(row.tag), &row);
        EXPECT_EQ(row.deadly, row.effect == TouchEffect::Death);
        EXPECT_EQ(row.deadly, row.cause != DeathCause::None);
        EXPECT_EQ(row.deadly, !row.why.empty());
        EXPECT_EQ(row.bot == BotReading::Threat, row.reach > 0.0f) << "a threat reaches to its side";
        EXPECT_EQ(row.deadly, !TouchTable::CauseText(row.cause).empty());
    }
    EXPECT_EQ(TouchTable::Find("Bullet"), nullptr) << "a tag without a row is ignored";
    EXPECT_EQ(TouchTable::Find("Props"), nullptr);
}

TEST(RigDeathTest, ATouchRecordsTheCauseTheKillerAndTheShareWalked)
{
    struct Case
    {
        const char* object;
        DeathCause cause;
        const char* words;
    };
    const Case cases[] = {
        {"Enemy1", DeathCause::Enemy, "Ran into an enemy"},
        {"Block", DeathCause::Block, "Ran into a block"},
        {"Hazard", DeathCause::Spikes, "Spikes"},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.object);
        ContactRun c;
        c.Play();
        EXPECT_FALSE(c.Rig().Death().has_value());
        c.run.Step(192); // 3 s at 5 units a second: 15 of the 60 units to the finish
        const float share = c.run.RigTransform().Position().z / 60.0f;
        c.Touch(k.object);
        ASSERT_TRUE(c.Rig().Death().has_value());
        const RigDeath& death = *c.Rig().Death();
        EXPECT_EQ(death.cause, k.cause);
        EXPECT_EQ(death.killer, k.object);
        EXPECT_NEAR(death.share, share, 0.01f);
        EXPECT_EQ(TouchTable::CauseText(death.cause), k.words);
    }
}

TEST(RigDeathTest, ATouchThatDoesNotKillRecordsNoDeath)
{
    ContactRun c;
    c.Play();
    c.Touch("Jump");
    c.run.Step(5);
    c.Touch("Enemy1"); // jumping: ignored
    EXPECT_FALSE(c.Rig().Death().has_value());
}

TEST(RigDeathTest, DeadlyGroundThatBoundsTheCourseIsOffTheTrack)
{
    const std::string scene = R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController", "BorderY": 30}]},
      {"template": "@GameCanvas", "name": "GameCanvas"},
      {"template": "@Rig", "name": "Rig"},
      {"template": "@FinishZone", "name": "FinishZone", "position": [0, 0, 60]},
      {"template": "@DeathRail", "name": "Rail", "position": [3, 0, 27], "scale": [1, 1, 66]},
      {"template": "@DeathHazard", "name": "Spikes", "position": [-20, 0, 27]}
    ]})";
    leveltest::LevelRun run(1.0f / 60.0f); // registers the components first
    auto library = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
    zr::ProblemList problems;
    auto file = zr::SceneFile::FromText(scene, "bounds scene", library, problems);
    ASSERT_TRUE(file) << problems.Text();
    file->Build(run.World());
    run.Step();
    EXPECT_EQ(TouchTable::CauseOf(run.Object("Rail")), DeathCause::OffTrack);
    EXPECT_EQ(TouchTable::CauseOf(run.Object("Spikes")), DeathCause::Spikes);

    run.RigTransform().SetEulerAngles({0.0f, 30.0f, 0.0f});
    PlayerTestPeer::StartYaw(run.Rig()) = 30.0f;
    PlayerTestPeer::TargetYaw(run.Rig()) = 30.0f;
    run.Controller().StartGame();
    for (int frame = 0; frame < 600 && !run.Rig().Death(); ++frame)
        run.Step();
    ASSERT_TRUE(run.Rig().Death().has_value());
    EXPECT_EQ(run.Rig().Death()->cause, DeathCause::OffTrack);
    EXPECT_EQ(run.Rig().Death()->killer, "Rail");
    EXPECT_GT(run.Rig().Death()->share, 0.0f);
}
// The thrown camera carries the hands: they hide at the death and stay hidden while it
// flies and the lose panel shows; the retried level's rig holds its gun again.
TEST(RigDeathTest, TheHeldGunsHideFromTheDeathOnAndAreBackInTheRetriedLevel)
{
    LevelRun run(1.0f / 64.0f);
    run.Load("Track");
    run.Step();
    run.Controller().StartGame();
    run.Step(10);
    zr::GameObject* hands = &run.Object("Rig/CameraMount/Camera/Hands");
    ASSERT_TRUE(hands->ActiveInHierarchy());
    run.Rig().Die(DeathCause::Enemy, "Enemy1");
    for (int frame = 0; frame < 160 && !run.Shown("Canvas/LosePanel"); ++frame)
    {
        run.Step();
        ASSERT_FALSE(hands->ActiveInHierarchy()) << "frame " << frame << " of the camera's flight";
    }
    ASSERT_TRUE(run.Shown("Canvas/LosePanel"));
    run.Screen().LoseButtonClick();
    run.Step(2); // the reloaded scene starts
    hands = &run.Object("Rig/CameraMount/Camera/Hands");
    EXPECT_TRUE(hands->ActiveInHierarchy());
    EXPECT_TRUE(run.Object("Rig/CameraMount/Camera/Hands/Arms/Pistol").ActiveInHierarchy()) << "the start gun";
}
} // namespace
} // namespace game
