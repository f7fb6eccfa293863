// The path guide: the way it predicts (straight, turning toward the target, ending at the
// first deadly thing), and when the band shows in a played level and when it warns.
#include "tests/game/player/ContactTestRun.h"

#include "game/player/PathGuide.h"

namespace game
{
namespace
{
using contacttest::ContactRun;
constexpr float kSpeed = 5.0f;
constexpr float kReach = kSpeed * PathGuide::kLookAheadTime; // units walked in the look-ahead

TEST(PathGuideTest, TheWayRunsAheadAlongTheTurnAndEndsAtTheFirstDeadlyBox)
{
    struct Case
    {
        const char* name;
        float yaw, target;
        std::vector<DeadlyBox> deadly;
        bool danger;
        float endX; // sign of the end's x: -1, 0, 1
    };
    const DeadlyBox onLine{{-1.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 5.0f}};
    const DeadlyBox railRight{{2.5f, -1.0f, 0.0f}, {3.5f, 2.0f, 100.0f}};
    const DeadlyBox overhead{{-1.0f, 3.0f, 4.0f}, {1.0f, 4.0f, 5.0f}};
    const std::vector<Case> cases = {
        {"straight, nothing in the way", 0.0f, 0.0f, {}, false, 0.0f},
        {"turning right toward 30", 0.0f, 30.0f, {}, false, 1.0f},
        {"turning left toward -30", 0.0f, -30.0f, {}, false, -1.0f},
        {"spikes on the line", 0.0f, 0.0f, {onLine}, true, 0.0f},
        {"a rail the turn reaches", 0.0f, 30.0f, {railRight}, true, 1.0f},
        {"a rail the straight way never reaches", 0.0f, 0.0f, {railRight}, false, 0.0f},
        {"a box above the rig's head", 0.0f, 0.0f, {overhead}, false, 0.0f},
    };
    for (const Case& k : cases)
    {
        SCOPED_TRACE(k.name);
        PathGuide::Prediction way = PathGuide::Predict({0, 0, 0}, k.yaw, k.target, kSpeed, k.deadly, nullptr);
        EXPECT_EQ(way.danger, k.danger);
        const glm::vec3 end = way.points[size_t(way.segments)];
        if (k.danger)
            EXPECT_LT(way.segments, PathGuide::kSegmentCount);
        else
            EXPECT_NEAR(glm::length(end), kReach, 0.05f) << "the whole look-ahead is drawn";
        EXPECT_EQ(end.x > 0.01f ? 1.0f : end.x < -0.01f ? -1.0f : 0.0f, k.endX);
    }
    PathGuide::Prediction spikes = PathGuide::Predict({0, 0, 0}, 0.0f, 0.0f, kSpeed, {onLine}, nullptr);
    EXPECT_NEAR(spikes.points[size_t(spikes.segments)].z, 3.6f, 0.5f) << "ends where the rig would touch them";
}

bool BandShown(ContactRun& c) { return c.run.Object("Rig/PathGuide/Band").ActiveSelf(); }
PathGuide& Guide(ContactRun& c) { return c.Get<PathGuide>("Rig/PathGuide"); }

TEST(PathGuideTest, TheBandShowsOnlyWhileTheRigWalksInAPlayedLevel)
{
    ContactRun c;
    c.run.Step(5);
    EXPECT_FALSE(BandShown(c)) << "before the start panel is tapped";
    c.Play();
    c.run.Step(2);
    EXPECT_TRUE(BandShown(c));
    EXPECT_FALSE(Guide(c).Warning());
    c.Touch("Jump");
    c.run.Step(2);
    EXPECT_FALSE(BandShown(c)) << "off while jumping";
    for (int frame = 0; frame < 200 && c.Rig().State != States::Walk; ++frame)
        c.run.Step();
    c.run.Step(2);
    EXPECT_TRUE(BandShown(c)) << "back once walking";
    c.Touch("Slide1");
    c.run.Step(2);
    EXPECT_FALSE(BandShown(c)) << "off while sliding";
}

TEST(PathGuideTest, AnEnemyOrABlockAheadOnTheWayWarnsAndADeadRigShowsNoBand)
{
    for (const char* threat : {"Enemy1", "Block"})
    {
        SCOPED_TRACE(threat);
        ContactRun c;
        c.Play();
        c.run.Step(2);
        EXPECT_FALSE(Guide(c).Warning());
        const glm::vec3 rig = c.run.RigTransform().Position();
        c.run.Object(threat).GetTransform().SetPosition(rig + glm::vec3(0.0f, 0.0f, 6.0f));
        c.run.Step(2);
        EXPECT_TRUE(Guide(c).Warning());
        EXPECT_LT(Guide(c).Current().segments, PathGuide::kSegmentCount) << "the band ends at the threat";
        c.run.Object(threat).GetTransform().SetPosition(rig + glm::vec3(6.0f, 0.0f, 6.0f));
        c.run.Step(2);
        EXPECT_FALSE(Guide(c).Warning()) << "off the way, no warning";
    }
    ContactRun c;
    c.Play();
    c.Touch("Enemy1");
    c.run.Step(2);
    EXPECT_FALSE(BandShown(c));
}
} // namespace
} // namespace game
