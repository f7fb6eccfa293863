// Deadly bounds: a rail on the right of the track and the floor beyond it, both from the
// shipped templates. The rig dies on entering either while it walks (the "Death" tag);
// one that a jump carries over the rail is inside the floor when it walks again and
// dies then, in the first walking frame; one inside before the level is played, or while
// it flies, lives until it walks in a played level. The zone's box is measured where it
// now is, also when a new box takes a destroyed one's place.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/EngineRegistration.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldContext.h"
#include "engine/core/ProblemList.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/GameRegistration.h"
#include "game/player/DeathZone.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace game
{
namespace
{
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kRailX = 3.0f;

std::string SceneText()
{
    return R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController", "BorderY": 30}]},
      {"template": "@GameCanvas", "name": "GameCanvas"},
      {"template": "@Rig", "name": "Rig"},
      {"template": "@FinishZone", "name": "FinishZone", "position": [0, 0, 60]},
      {"template": "@DeathRail", "name": "Rail", "position": [3, 0, 27], "scale": [1, 1, 66]},
      {"template": "@OutOfBounds", "name": "Beyond", "position": [53.15, 0, 27], "scale": [100, 1, 66]},
      {"template": "@JumpTrigger", "name": "Jump", "position": [0, 0, 40],
       "override": {"JumpElement": {"JumpDistance": 12, "JumpTime": 1}}}
    ]})";
}

// Resolves every reference to one box, as a scene's build would to "#Box".
class OneBox final : public zr::FieldBuildContext
{
public:
    explicit OneBox(zr::BoxCollider& box) : box_(box) {}
    zr::GameObject* FindObject(std::string_view) const override { return &box_.GetGameObject(); }
    zr::Component* FindComponent(std::string_view, std::string_view) const override { return &box_; }
    zr::TemplateRef GetTemplate(std::string_view) const override { return nullptr; }
    std::string ResolveResource(std::string_view) const override { return {}; }

private:
    zr::BoxCollider& box_;
};

void SetVolume(DeathZone& zone, zr::BoxCollider& box)
{
    zr::ComponentRegistry& registry = zr::ComponentRegistry::Instance();
    zr::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    const zr::FieldInfo* field = registry.Find("DeathZone")->FindField("_volume");
    ASSERT_NE(field, nullptr);
    field->build(zone, "#Box", OneBox(box));
}

zr::BoxCollider& MakeBox(zr::World& world, const glm::vec3& at)
{
    zr::GameObject& object = world.CreateObject("Box");
    object.GetTransform().SetPosition(at);
    return object.AddComponent<zr::BoxCollider>();
}

class BoundsRun
{
public:
    BoundsRun() : run(kFrame)
    {
        library_ = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
        zr::ProblemList problems;
        auto scene = zr::SceneFile::FromText(SceneText(), "bounds scene", library_, problems);
        if (!scene)
            throw std::runtime_error(problems.Text());
        scene->Build(run.World());
        run.Step();
    }
    void Face(float yaw)
    {
        run.RigTransform().SetEulerAngles({0.0f, yaw, 0.0f});
        PlayerTestPeer::StartYaw(run.Rig()) = yaw;
        PlayerTestPeer::TargetYaw(run.Rig()) = yaw;
    }
    bool Alive() { return PlayerTestPeer::Alive(run.Rig()); }
    float X() { return run.RigTransform().Position().x; }

    leveltest::LevelRun run;

private:
    std::shared_ptr<zr::TemplateLibrary> library_;
};

TEST(DeathZoneTest, WalkingIntoTheRailAtTheAimLimitKills)
{
    BoundsRun b;
    b.Face(30.0f);
    b.run.Controller().StartGame();
    for (int frame = 0; frame < 600 && b.Alive(); ++frame)
        b.run.Step();
    EXPECT_FALSE(b.Alive());
    EXPECT_LT(b.X(), kRailX) << "died at the rail, not beyond it";
    EXPECT_FALSE(b.run.Object("Rail").ActiveSelf()) << "the rail is the killer";
}

TEST(DeathZoneTest, ARigThrownOverTheRailDiesInItsFirstWalkingFrame)
{
    BoundsRun b;
    b.run.RigTransform().SetPosition({1.0f, 0.0f, 38.0f}); // just before the jump trigger
    b.Face(30.0f);
    b.run.Controller().StartGame();
    while (b.Alive() && b.run.Rig().State != States::Jump)
        b.run.Step();
    ASSERT_TRUE(b.Alive()) << "reached the jump alive";
    while (b.run.Rig().State == States::Jump)
    {
        EXPECT_TRUE(b.Alive()) << "a flying rig ignores deadly bounds";
        b.run.Step();
    }
    EXPECT_GT(b.X(), kRailX) << "landed beyond the rail";
    EXPECT_FALSE(b.Alive());
    EXPECT_TRUE(b.run.Object("Beyond").ActiveSelf()) << "the zone stays: a player may retry";
}

TEST(DeathZoneTest, KillsOnlyAWalkingRigInAPlayedLevel)
{
    struct Case
    {
        const char* what;
        bool started;
        States state;
        bool dies;
    };
    const Case cases[] = {
        {"walking in a played level", true, States::Walk, true},
        {"before the tap", false, States::Walk, false},
        {"jumping", true, States::Jump, false},
        {"sliding", true, States::SlidingTackle, false},
        {"riding the zip line", true, States::FinishZipLine, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        BoundsRun b;
        // Carried in while flying, so that the entry itself is ignored: only the zone can kill.
        b.run.Rig().State = States::Jump;
        b.run.RigTransform().SetPosition({50.0f, 0.0f, 20.0f});
        b.run.Step();
        ASSERT_TRUE(b.Alive());
        if (c.started)
            b.run.Controller().StartGame();
        if (c.state == States::Jump)
            b.run.Rig().StartJump(5.0f, 0.0f, 0.0f); // flies on the spot
        else
            b.run.Rig().State = c.state;
        b.run.Step(3);
        EXPECT_EQ(b.Alive(), !c.dies);
    }
}

TEST(DeathZoneTest, ContainsIsTheScaledBoxOfItsVolume)
{
    BoundsRun b;
    const DeathZone& zone = *b.run.Object("Rail").GetComponent<DeathZone>();
    EXPECT_TRUE(zone.Contains({3.0f, 0.0f, 27.0f}));
    EXPECT_TRUE(zone.Contains({3.1f, 1.5f, -5.5f})) << "the rail runs 66 units";
    EXPECT_FALSE(zone.Contains({3.3f, 0.0f, 27.0f})) << "0.3 wide";
    EXPECT_FALSE(zone.Contains({3.0f, 0.0f, 61.0f}));
}

// The box follows its object and its size: a rail moved, turned or resized in play is
// tested where it now is.
TEST(DeathZoneTest, ContainsFollowsTheVolumeWhenItMovesOrChanges)
{
    BoundsRun b;
    zr::GameObject& rail = b.run.Object("Rail");
    const DeathZone& zone = *rail.GetComponent<DeathZone>();
    ASSERT_TRUE(zone.Contains({3.0f, 0.0f, 27.0f}));
    rail.GetTransform().SetPosition({-3.0f, 0.0f, 27.0f});
    EXPECT_FALSE(zone.Contains({3.0f, 0.0f, 27.0f}));
    EXPECT_TRUE(zone.Contains({-3.0f, 0.0f, 27.0f}));
    rail.GetTransform().SetEulerAngles({0.0f, 90.0f, 0.0f}); // now across the track
    EXPECT_TRUE(zone.Contains({20.0f, 0.0f, 27.0f}));
    EXPECT_FALSE(zone.Contains({-3.0f, 0.0f, 10.0f}));
    zr::BoxCollider& box = *rail.GetComponent<zr::BoxCollider>();
    box.SetSize(box.Size() * glm::vec3(1.0f, 1.0f, 0.1f));
    EXPECT_FALSE(zone.Contains({20.0f, 0.0f, 27.0f})) << "a tenth as long";
}

// A box made where a destroyed one stood, moved as often, is still measured where it is.
TEST(DeathZoneTest, ABoxMadeInADestroyedOnesPlaceIsMeasuredAfresh)
{
    zr::World world;
    DeathZone& zone = world.CreateObject("Zone").AddComponent<DeathZone>();
    zr::BoxCollider& first = MakeBox(world, {0.0f, 0.0f, 0.0f});
    SetVolume(zone, first);
    ASSERT_TRUE(zone.Contains({0.0f, 0.0f, 0.0f}));
    const void* place = &first;
    world.Destroy(first.GetGameObject());
    world.Step();
    zr::BoxCollider& second = MakeBox(world, {10.0f, 0.0f, 0.0f});
    if (static_cast<const void*>(&second) != place)
        GTEST_SKIP() << "the new box was not made in the old one's place";
    SetVolume(zone, second);
    EXPECT_TRUE(zone.Contains({10.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(zone.Contains({0.0f, 0.0f, 0.0f}));
}
} // namespace
} // namespace game
