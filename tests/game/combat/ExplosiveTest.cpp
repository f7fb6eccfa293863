// ExplosiveObject, on the shipped barrel (blast radius 5 around its base): set off by the
// first bullet only, BoomDamage on every enemy and destroyable object with a collider in
// reach (once per such collider), nothing else touched, the bullet left flying.
#include "TargetTestScene.h"

#include "engine/render/ParticleSystem.h"
#include "game/combat/DestroyableObject.h"
#include "game/combat/Enemy.h"
#include "game/combat/ExplosiveObject.h"

#include <gtest/gtest.h>

#include <string>

namespace game
{
using namespace target_test;

namespace
{
// A barrel at the origin and whatever `targets` adds.
struct BarrelScene
{
    TargetTestScene scene;
    ExplosiveObject* barrel = nullptr;

    // Both arguments are pasted into the JSON as they stand. `targets` follows the barrel's
    // closing brace and `barrelExtra` sits inside the barrel's own object, so each must be empty
    // or start with a comma.
    explicit BarrelScene(const std::string& targets, const std::string& barrelExtra = "")
    {
        scene.Build(R"({"objects": [{"template": "@Explosive", "name": "Barrel")" + barrelExtra + "}" + targets + "]}");
        barrel = &scene.Get<ExplosiveObject>("Barrel");
        scene.Steps(1);
    }

    // A bullet flown into the barrel from the rig's side.
    Bullet& Shoot() { return scene.Fire({0.0f, 0.6f, -3.0f}, glm::vec3(0.0f), 1.0f); }
    // Returns false if the barrel is still not activated when the limit runs out. Tests assert on
    // it, so a missed shot ends them before they read blast results that never came about.
    bool SetOff()
    {
        Shoot();
        return scene.StepUntil([&] { return barrel->IsActivated(); }, 1.0);
    }
};

// Begins with a comma, so results can be chained with + behind the barrel. std::to_string writes
// plain decimals, 5.38f as 5.380000, which JSON reads as a number.
std::string EnemyAt(const char* name, float x, float z = 0.0f)
{
    return std::string(R"(, {"template": "@Enemy", "name": ")") + name + R"(", "position": [)" + std::to_string(x) +
           ", 0, " + std::to_string(z) + "]}";
}

std::string BlockAt(const char* name, float x)
{
    return std::string(R"(, {"template": "@Destroyable", "name": ")") + name + R"(", "position": [)" +
           std::to_string(x) + ", 0, 0]}";
}

// Distances from the barrel's base to the nearest point of the shipped targets placed on
// the ground at x: an enemy's box reaches x - 0.33 and its capsule sqrt(x² + 0.44²) - 0.44
// (health 10: scale 1.1); a block's trigger reaches x - 1.
struct ReachCase
{
    const char* name;
    bool enemy;
    float x;
    bool destroyed;
    // Expected BlastHits(). It counts colliders, not objects, so one enemy with its box and
    // capsule both in reach gives 2.
    int hits;
};

// Rows straddle the radius of 5 for each collider. At x = 5.38 the box starts at 5.05, outside,
// while the capsule is at sqrt(28.94 + 0.19) - 0.44 = 4.96, inside, so one hit is expected and the
// enemy still dies. At 5.5 the capsule is at 5.08 and nothing is hit.
const ReachCase kReach[] = {
    {"enemy, both colliders inside", true, 2.0f, true, 2},
    {"enemy just inside (box 4.87)", true, 5.2f, true, 2},
    {"enemy, only its capsule inside (4.96)", true, 5.38f, true, 1},
    {"enemy just outside (capsule 5.08)", true, 5.5f, false, 0},
    {"block just inside (4.9)", false, 5.9f, true, 1},
    {"block just outside (5.1)", false, 6.1f, false, 0},
};

class ExplosiveReach : public ::testing::TestWithParam<ReachCase>
{
};
} // namespace

TEST_P(ExplosiveReach, DestroysWhatHasAColliderInTheBlastSphereOncePerCollider)
{
    const ReachCase& c = GetParam();
    BarrelScene scene(c.enemy ? EnemyAt("Target", c.x) : BlockAt("Target", c.x));
    ASSERT_TRUE(scene.SetOff());
    EXPECT_EQ(scene.barrel->BlastHits(), c.hits) << c.name;
    if (c.enemy)
    {
        EXPECT_EQ(!scene.scene.Get<Enemy>("Target").IsAlive, c.destroyed) << c.name;
        // Two hits on one enemy must still count as one kill, so this stays at 1 in the rows where
        // BlastHits() is 2.
        EXPECT_EQ(scene.scene.Controller().EnemyCount, c.destroyed ? 1 : 0)
            << c.name << ": one kill, however many calls";
    }
    else
    {
        EXPECT_EQ(scene.scene.Controller().DestroyableCount, c.destroyed ? 1 : 0) << c.name;
    }
}
INSTANTIATE_TEST_SUITE_P(Table, ExplosiveReach, ::testing::ValuesIn(kReach));

TEST(Explosive, TheBulletFliesOnAndASecondBulletChangesNothing)
{
    // Far is the control: at x = -8 its capsule comes no nearer than about 7.57 to the barrel's
    // base, well past the radius of 5.
    BarrelScene scene(EnemyAt("Near", 2.0f) + EnemyAt("Far", -8.0f));
    // Shoot() is used here instead of SetOff() because the bullet itself is needed for the pool
    // check further down.
    Bullet& first = scene.Shoot();
    ASSERT_TRUE(scene.scene.StepUntil([&] { return scene.barrel->IsActivated(); }, 1.0));
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
    Bullet& second = scene.Shoot();
    // Long enough for the second bullet to cross the barrel: it starts at z = -3 and must be past
    // z = 5 below, which is 8 units in 0.4 seconds.
    scene.scene.Seconds(0.4);
    EXPECT_FALSE(scene.scene.InPool(first)) << "not removed";
    EXPECT_FALSE(scene.scene.InPool(second)) << "passes the spent barrel";
    EXPECT_GT(second.GetTransform().Position().z, 5.0f) << "and keeps flying";
    // The 2 are Near's box and capsule from the first blast. A second blast would show up here as
    // a changed count.
    EXPECT_EQ(scene.barrel->BlastHits(), 2) << "no second blast";
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
    EXPECT_TRUE(scene.scene.Get<Enemy>("Far").IsAlive);
}

TEST(Explosive, AnotherExplosiveInReachIsUntouched)
{
    BarrelScene scene(R"(, {"template": "@Explosive", "name": "Other", "position": [2, 0, 0]})");
    ASSERT_TRUE(scene.SetOff());
    // The set-off barrel's model is gone in about a third of a second, so a chained blast on the
    // other one would have had time to show in its model as well.
    scene.scene.Seconds(0.5);
    ExplosiveObject& other = scene.scene.Get<ExplosiveObject>("Other");
    EXPECT_FALSE(other.IsActivated());
    EXPECT_TRUE(scene.scene.Object("Other/Model").ActiveSelf());
    EXPECT_EQ(scene.scene.Object("Other/Model").GetTransform().LocalScale(), glm::vec3(1.0f));
    // Other stands 2 units away, well within the radius, so a count of 0 means that an explosive's
    // colliders are not counted as hits.
    EXPECT_EQ(scene.barrel->BlastHits(), 0);
}

TEST(Explosive, TaggedObjectsWithoutTheirComponentArePassedOver)
{
    // The two fakes carry the right tags and a collider within reach but no Enemy or
    // DestroyableObject component. Real stands at z = 3, so the same blast also has a proper
    // target.
    BarrelScene scene(R"(,
        {"name": "FakeEnemy", "tag": "Enemy", "position": [2, 0, 0], "components": [{"type": "BoxCollider"}]},
        {"name": "FakeBlock", "tag": "Destroy", "position": [-2, 0, 0], "components": [{"type": "BoxCollider"}]})" +
                      EnemyAt("Real", 0.0f, 3.0f));
    ASSERT_TRUE(scene.SetOff());
    // Counting the fakes' boxes as well would make this 3 or 4.
    EXPECT_EQ(scene.barrel->BlastHits(), 2) << "the real enemy's two colliders";
    EXPECT_FALSE(scene.scene.Get<Enemy>("Real").IsAlive);
}

TEST(Explosive, TheModelShrinksAwayAndTheEffectPlays)
{
    BarrelScene scene("");
    ASSERT_TRUE(scene.SetOff());
    zr::GameObject& model = scene.scene.Object("Barrel/Model");
    EXPECT_TRUE(scene.scene.Get<zr::ParticleSystem>("Barrel/BoomFx").IsPlaying());
    // Read on the step that activated the barrel: the shrink has already begun by then, with no
    // delay after the hit.
    EXPECT_LT(model.GetTransform().LocalScale().x, 1.0f);
    // The model goes in two stages: at 0.22 seconds the scale is exactly zero but the object is
    // still active, and by 0.32 seconds it is switched off. Checking at both moments keeps the two
    // apart.
    scene.scene.Seconds(0.22);
    EXPECT_EQ(model.GetTransform().LocalScale(), glm::vec3(0.0f));
    EXPECT_TRUE(model.ActiveSelf());
    scene.scene.Seconds(0.1);
    EXPECT_FALSE(model.ActiveSelf());
    EXPECT_TRUE(scene.barrel->GetGameObject().ActiveSelf()) << "the barrel's own object stays";
}

TEST(Explosive, WithoutAnEffectTheBlastStillDestroys)
{
    // The override goes in through `barrelExtra` and sets the effect reference to null, so the
    // blast has to reach both kinds of target without an effect to play.
    BarrelScene scene(EnemyAt("Near", 2.0f) + BlockAt("Block", -3.0f),
                      R"(, "override": {"ExplosiveObject": {"_boomFx": null}})");
    ASSERT_TRUE(scene.SetOff());
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
    EXPECT_EQ(scene.scene.Controller().DestroyableCount, 1);
}
} // namespace game
