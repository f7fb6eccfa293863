// The path guide: the way it predicts (straight, turning toward the target, ending at the
// first deadly thing), that it is the way the rig then walks at any frame rate, and when
// the band shows in a played level and when it warns. The played levels run as a window
// runs them (a World that is drawn): a headless one predicts no way.
#include "tests/game/player/ContactTestRun.h"

#include "engine/render/MeshRenderer.h"
#include "game/player/PathGuide.h"

#include <string>

namespace game
{
namespace
{
using contacttest::ContactRun;
constexpr float kSpeed = 5.0f;
constexpr float kReach = kSpeed * PathGuide::kLookAheadTime; // units walked in the look-ahead
const PathGuide::Body kBody{0.4f, 0.0f, 2.0f};               // the shipped rig's capsule

PathGuide::Prediction Predict(float yaw, float target, const std::vector<DeadlyBox>& deadly)
{
    return PathGuide::Predict({{0, 0, 0}, yaw, target, kSpeed, 1.0f / 60.0f}, kBody, deadly, nullptr);
}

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
        PathGuide::Prediction way = Predict(k.yaw, k.target, k.deadly);
        EXPECT_EQ(way.danger, k.danger);
        const glm::vec3 end = way.points[size_t(way.segments)];
        if (k.danger)
            EXPECT_LT(way.segments, PathGuide::kSegmentCount);
        else
            EXPECT_NEAR(glm::length(end), kReach, 0.05f) << "the whole look-ahead is drawn";
        EXPECT_EQ(end.x > 0.01f ? 1.0f : end.x < -0.01f ? -1.0f : 0.0f, k.endX);
    }
    PathGuide::Prediction spikes = Predict(0.0f, 0.0f, {onLine});
    EXPECT_NEAR(spikes.points[size_t(spikes.segments)].z, 3.6f, 0.5f) << "ends where the rig would touch them";
}

// A played level at each frame rate: the rig is turned by a drag 20 % of the screen to the
// right and the finger lifted while it still turns. The guide's points are where the rig
// then stands after as many frames as each point says.
TEST(PathGuideTest, ThePredictedWayIsTheWayTheRigWalksAtAnyFrameRate)
{
    for (float rate : {20.0f, 30.0f, 60.0f, 64.0f, 90.0f, 144.0f})
    {
        SCOPED_TRACE(rate);
        ContactRun c(true, 1, 1.0f / rate, false);
        c.run.PressStart({540, 900});
        c.run.pointer.SetPosition({540 + 0.2f * 1080, 900});
        c.run.Step();
        c.run.pointer.Release();
        c.run.Step();
        const PathGuide::Prediction way = c.Get<PathGuide>("Rig/PathGuide").Current();
        ASSERT_FALSE(way.danger);
        ASSERT_EQ(way.segments, PathGuide::kSegmentCount);
        EXPECT_EQ(way.frames[size_t(way.segments)], int(std::lround(PathGuide::kLookAheadTime * rate)));
        EXPECT_GT(way.points[size_t(way.segments)].x, 2.0f) << "the way bends to the right";
        int walked = 0;
        for (int point = 0; point <= way.segments; ++point)
        {
            c.run.Step(way.frames[size_t(point)] - walked);
            walked = way.frames[size_t(point)];
            const glm::vec3 feet = c.run.RigTransform().Position();
            EXPECT_NEAR(glm::distance(feet, way.points[size_t(point)]), 0.0f, 0.01f) << "point " << point;
        }
    }
}

// A window's frames vary: the guide steps the frames' length smoothed over the last few,
// so a jittering frame does not stretch and shrink the way, and a lasting change of rate
// is followed within a second or so.
TEST(PathGuideTest, TheFrameTimeIsSmoothedThroughJitterAndFollowsALastingChangeOfRate)
{
    ContactRun c(true, 1, 1.0f / 60.0f, false);
    c.Play();
    auto framesAhead = [&c] {
        const PathGuide::Prediction& way = c.Get<PathGuide>("Rig/PathGuide").Current();
        return way.frames[size_t(way.segments)];
    };
    c.run.Step(30);
    EXPECT_EQ(framesAhead(), 120);
    for (int frame = 0; frame < 40; ++frame)
    {
        c.run.World().Step(frame % 2 == 0 ? 1.0f / 50.0f : 1.0f / 70.0f); // 100 or 140 frames unsmoothed
        ASSERT_GE(framesAhead(), 112) << "frame " << frame;
        ASSERT_LE(framesAhead(), 122) << "frame " << frame;
    }
    for (int frame = 0; frame < 90; ++frame)
        c.run.World().Step(1.0f / 120.0f);
    EXPECT_EQ(framesAhead(), 240);
}

// The guide measures the rig by its upright capsule; a rig whose capsule lies along
// another axis gets no guide, and the log says why.
TEST(PathGuideTest, ARigWithoutAnUprightCapsuleHasNoGuideAndTheLogSaysSo)
{
    leveltest::LevelRun run(1.0f / 64.0f);
    auto library = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
    zr::ProblemList problems;
    auto scene = zr::SceneFile::FromText(R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController", "BorderY": 30}]},
      {"template": "@GameCanvas", "name": "GameCanvas"},
      {"template": "@Rig", "name": "Rig", "override": {"CapsuleCollider": {"direction": "X"}}},
      {"template": "@FinishZone", "name": "FinishZone", "position": [0, 0, 60]}
    ]})",
                                         "lying rig", library, problems);
    ASSERT_TRUE(scene) << problems.Text();
    scene->Build(run.World());
    run.Step();
    run.Controller().StartGame();
    run.Step(5);
    EXPECT_FALSE(run.Object("Rig/PathGuide/Band").ActiveSelf());
    EXPECT_TRUE(run.log.Contains("has no upright CapsuleCollider"));
}

bool BandShown(ContactRun& c) { return c.run.Object("Rig/PathGuide/Band").ActiveSelf(); }
PathGuide& Guide(ContactRun& c) { return c.Get<PathGuide>("Rig/PathGuide"); }

TEST(PathGuideTest, TheBandShowsOnlyWhileTheRigWalksInAPlayedLevel)
{
    ContactRun c(true, 1, contacttest::kFrame, false);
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

zr::Transform& Piece(ContactRun& c, int segment)
{
    return c.run.Object("Rig/PathGuide/Band/Segment" + std::to_string(segment)).GetTransform();
}

// Where the World is drawn, each segment is a flat box from one point of the way to the
// next, fading toward the far end; past a threat the pieces are hidden and the drawn
// ones turn red.
TEST(PathGuideTest, WhereTheWorldIsDrawnTheBandLiesAlongThePredictedWay)
{
    ContactRun c(true, 1, contacttest::kFrame, false);
    c.run.PressStart({540, 900});
    c.run.pointer.SetPosition({540 + 0.2f * 1080, 900});
    c.run.Step(2);
    const PathGuide::Prediction& way = Guide(c).Current();
    ASSERT_EQ(way.segments, PathGuide::kSegmentCount);
    float alpha = 1.0f;
    for (int i = 0; i < way.segments; ++i)
    {
        SCOPED_TRACE(i);
        const glm::vec3 a = way.points[size_t(i)], b = way.points[size_t(i) + 1];
        const zr::Transform& piece = Piece(c, i);
        EXPECT_NEAR(glm::distance(piece.Position(), (a + b) * 0.5f + glm::vec3(0.0f, 0.02f, 0.0f)), 0.0f, 1e-4f);
        EXPECT_NEAR(piece.LocalScale().z, glm::distance(a, b), 1e-4f);
        const glm::vec3 along = piece.Rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
        EXPECT_NEAR(glm::dot(along, glm::normalize(b - a)), 1.0f, 1e-4f);
        const glm::vec4 color = piece.GetGameObject().GetComponent<zr::MeshRenderer>()->GetMaterial().color;
        EXPECT_LT(color.w, alpha) << "fading toward the far end";
        alpha = color.w;
    }
    c.run.Object("Enemy1").GetTransform().SetPosition(way.points[12]);
    c.run.Step(2);
    ASSERT_TRUE(Guide(c).Warning());
    const int drawn = Guide(c).Current().segments;
    for (int i = 0; i < PathGuide::kSegmentCount; ++i)
        EXPECT_EQ(Piece(c, i).GetGameObject().ActiveSelf(), i < drawn) << i;
    const glm::vec4 red = Piece(c, 0).GetGameObject().GetComponent<zr::MeshRenderer>()->GetMaterial().color;
    EXPECT_GT(red.x, 2.0f * red.y);
}

TEST(PathGuideTest, AHeadlessWorldSwitchesTheBandOnButPredictsNoWay)
{
    ContactRun c;
    c.Play();
    c.run.Step(2);
    EXPECT_TRUE(BandShown(c));
    EXPECT_EQ(Guide(c).Current().segments, 0);
    EXPECT_FALSE(Guide(c).Warning());
}

TEST(PathGuideTest, AnEnemyOrABlockAheadOnTheWayWarnsAndADeadRigShowsNoBand)
{
    for (const char* threat : {"Enemy1", "Block"})
    {
        SCOPED_TRACE(threat);
        ContactRun c(true, 1, contacttest::kFrame, false);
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
