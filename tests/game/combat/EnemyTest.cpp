// Enemy, on the shipped template: size from health, the idle pick, the turn toward a
// near rig, bullet hits (survived and killing), the death with its ragdoll thrown away
// from the shot and held together by its joints, and BoomDamage.
#include "TargetTestScene.h"

#include "engine/animation/Animator.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/combat/Enemy.h"
#include "game/combat/EnemyHealthbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace game
{
using namespace target_test;

namespace
{
// Paths below Enemy1/Body, each parent ahead of its children. The hips come first because they
// hang from no other bone in the list, so WorstJointGap can skip index 0. Lists of per-bone values
// elsewhere use the same order and index.
const char* const kBones[] = {
    "Hips",
    "Hips/Spine",
    "Hips/Spine/Head",
    "Hips/Spine/UpperArmL",
    "Hips/Spine/UpperArmL/LowerArmL",
    "Hips/Spine/UpperArmR",
    "Hips/Spine/UpperArmR/LowerArmR",
    "Hips/UpperLegL",
    "Hips/UpperLegL/LowerLegL",
    "Hips/UpperLegR",
    "Hips/UpperLegR/LowerLegR",
};
// Colour bytes scaled to 0..1. The 1e-3 tolerance used against it is smaller than one byte step
// (1/255, about 0.004), so a neighbouring shade fails.
constexpr glm::vec4 kDeathColor{0x5c / 255.0f, 0x60 / 255.0f, 0x66 / 255.0f, 1.0f};

// One enemy from the shipped template at the origin, facing the rig's side (-z), with
// ground under it.
struct EnemyScene
{
    TargetTestScene scene;
    // Points into the world that scene holds, so it is valid only as long as this struct lives.
    Enemy* enemy = nullptr;

    // The extra text is pasted into the enemy's JSON object right after its override, so it must
    // be empty or start with a comma, as in: , "scale": [2, 2, 2].
    explicit EnemyScene(int health, const std::string& extra = "", uint32_t seed = 1) : scene(seed)
    {
        // The ground box is 1 high and centred at y -0.5, which puts its top at y 0, where the
        // enemy stands. Its 40 by 80 extent leaves room for a thrown ragdoll to land.
        scene.Build(R"({"objects": [
            {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [40, 1, 80]}]},
            {"template": "@Enemy", "name": "Enemy1", "override": {"Enemy": {"_health": )" +
                    std::to_string(health) + "}}" + extra + "}]}");
        enemy = &scene.Get<Enemy>("Enemy1");
    }

    zr::GameObject& Bone(const std::string& path) { return scene.Object("Enemy1/Body/" + path); }
    // Its x scale is the share of health left; the kill by a bullet is seen on the whole Bar
    // instead.
    zr::Transform& Filler() { return scene.Object("Enemy1/HealthBar/Filler").GetTransform(); }
    zr::Transform& Bar() { return scene.Object("Enemy1/HealthBar").GetTransform(); }
    zr::TextLabel& HealthLabel() { return scene.Get<zr::TextLabel>("Enemy1/HealthBar/HealthText"); }
    zr::TextLabel& DamageLabel() { return scene.Get<zr::TextLabel>("Enemy1/HealthBar/DamageText"); }
    zr::Animator& Animator() { return scene.Get<zr::Animator>("Enemy1"); }
    float Yaw() { return enemy->GetTransform().EulerAngles().y; }

    // Fires a bullet at the enemy's chest from the rig's side; true once it is despawned.
    bool Shoot(float damage)
    {
        // With no rotation the bullet flies along +z, from z -3 toward the enemy at the origin.
        Bullet& bullet = scene.Fire({0.0f, 1.2f, -3.0f}, glm::vec3(0.0f), damage);
        // Stepping ends in the frame that pools the bullet, so a caller's next checks see the
        // enemy as the hit left it, before the bar has finished moving.
        return scene.StepUntil([&] { return scene.InPool(bullet); }, 1.0);
    }
};

// One bullet hit and what it must leave behind. Rows with survives false do not use fraction and
// damageText.
struct HitCase
{
    int health;
    float damage;
    char separator;
    bool survives;
    // Health left divided by full health, e.g. (10 - 2.5) / 10 = 0.75.
    float fraction;
    // On a killing row this is the starting text: a bullet that kills leaves the number as it was,
    // while BoomDamage empties it.
    const char* healthText;
    const char* damageText;
};

// The rows cover both decimal separators, whole results printed without decimals (20 - 3 gives
// 17), and both sides of the 0.1 limit under which the remaining health counts as zero.
const HitCase kHits[] = {
    {10, 2.5f, '.', true, 0.75f, "7.5", "-2.5"},
    {10, 2.5f, ',', true, 0.75f, "7,5", "-2,5"},
    {20, 3.0f, '.', true, 0.85f, "17", "-3"},
    {10, 9.9f, '.', true, (10.0f - 9.9f) / 10.0f, "0.1", "-9.9"}, // 0.1000004 left: not below 0.1
    {10, 9.95f, '.', false, 0, "10", ""},                         // 0.05 left counts as none
    {10, 10.0f, '.', false, 0, "10", ""},
    {10, 25.0f, '.', false, 0, "10", ""},
};

class EnemyHit : public ::testing::TestWithParam<HitCase>
{
};
} // namespace

TEST_P(EnemyHit, ABulletTakesItsDamageAndIsDespawnedAtOnce)
{
    const HitCase& c = GetParam();
    // Set before the scene exists and kept to the end of the test, so each label text made in
    // between uses the row's separator.
    zr::ScopedDecimalSeparator separator(c.separator);
    EnemyScene scene(c.health);
    scene.scene.Steps(1);
    ASSERT_TRUE(scene.Shoot(c.damage)) << "despawned in the frame of the hit";
    EXPECT_EQ(scene.enemy->IsAlive, c.survives);
    // EnemyCount counts kills, not living enemies: it stays 0 while the enemy survives and becomes
    // 1 with its death.
    EXPECT_EQ(scene.scene.Controller().EnemyCount, c.survives ? 0 : 1);
    if (c.survives)
    {
        EXPECT_NEAR(scene.enemy->CurrentHealth, float(c.health) - c.damage, 1e-6f);
        EXPECT_EQ(scene.Animator().CurrentState(), "Damage");
        EXPECT_EQ(scene.DamageLabel().GetText(), c.damageText);
        EXPECT_TRUE(scene.DamageLabel().GetGameObject().ActiveSelf());
    }
    else
    {
        // Exactly zero, both when 0.05 would remain (9.95 of 10) and when the damage overshoots
        // (25 of 10 does not give -15).
        EXPECT_EQ(scene.enemy->CurrentHealth, 0.0f);
        EXPECT_FALSE(scene.DamageLabel().GetGameObject().ActiveSelf()) << "no damage number on the kill";
    }
    EXPECT_EQ(scene.HealthLabel().GetText(), c.healthText);
    // Gives the bar time to reach its final scale; the labels above are already right in the frame
    // of the hit.
    scene.scene.Seconds(0.35);
    if (c.survives)
        EXPECT_NEAR(scene.Filler().LocalScale().x, c.fraction, 1e-5f);
    else
        EXPECT_NEAR(scene.Bar().LocalScale().x, 0.0f, 1e-6f) << "the bar shrinks away with the kill";
}
INSTANTIATE_TEST_SUITE_P(Table, EnemyHit, ::testing::ValuesIn(kHits));

TEST(Enemy, SizeGrowsWithHealthOnTopOfTheEditorScale)
{
    struct Case
    {
        int health;
        const char* extra;
        float scale;
    };
    // Each row fits editor scale times (1 + health / 100): 50 health gives 1.5, and on an editor
    // scale of 2 it gives 3.0, so the growth multiplies rather than adds.
    const Case cases[] = {{20, "", 1.2f}, {50, "", 1.5f}, {100, "", 2.0f}, {50, R"(, "scale": [2, 2, 2])", 3.0f}};
    for (const Case& c : cases)
    {
        EnemyScene scene(c.health, c.extra);
        scene.scene.Steps(1);
        glm::vec3 scale = scene.enemy->GetTransform().LocalScale();
        EXPECT_NEAR(scale.x, c.scale, 1e-5f) << c.health;
        EXPECT_NEAR(scale.y, c.scale, 1e-5f);
        EXPECT_NEAR(scale.z, c.scale, 1e-5f);
        EXPECT_EQ(scene.enemy->CurrentHealth, float(c.health));
        EXPECT_EQ(scene.HealthLabel().GetText(), std::to_string(c.health));
    }
}

TEST(Enemy, IdlePickIsOneToFiveAndPlaysThatIdle)
{
    // Collects the picks over forty seeds, one fresh scene each. All five values must turn up, so
    // a range that stops short of 5 fails even though each single pick lies within bounds.
    std::set<int> seen;
    for (uint32_t seed = 1; seed <= 40; ++seed)
    {
        EnemyScene scene(10, "", seed);
        scene.scene.Steps(1);
        int idle = scene.Animator().GetInteger("Idle");
        ASSERT_GE(idle, 1);
        ASSERT_LE(idle, 5);
        EXPECT_EQ(scene.Animator().CurrentState(), "Idle" + std::to_string(idle));
        seen.insert(idle);
    }
    EXPECT_EQ(seen.size(), 5u);
}

namespace
{
struct TurnCase
{
    const char* name;
    float startYaw;
    glm::vec3 rig;
    // Start yaw plus a tenth of the shorter signed angle to the rig's bearing.
    float yawAfterOneFrame;
};

// Bearing 0 is +z and 90 is +x, the same sense as the enemy's yaw, so a rig placed here is faced
// at exactly that yaw.
glm::vec3 OnBearing(float degrees, float distance)
{
    return {distance * std::sin(glm::radians(degrees)), 0.0f, distance * std::cos(glm::radians(degrees))};
}

// A rig at +x has bearing 90, so from 180 the turn is -9, to 171; at -x the bearing is 270 and the
// turn +9. From 350 to 10 the short way is +20, hence 352. The limit applies to the 3D distance:
// (31, 5, 0) is about 31.4 away and turns the enemy, (31, 8, 0) is about 32.0 and does not.
const TurnCase kTurns[] = {
    {"32 units: too far", 180, {32, 0, 0}, 180},
    {"31 units: a tenth of the way", 180, {31, 0, 0}, 171},
    {"31.6 units: just inside", 180, {31.6f, 0, 0}, 171},
    {"31.7 units: just outside", 180, {31.7f, 0, 0}, 180},
    {"height counts in the distance", 180, {31, 8, 0}, 180},
    {"height does not tilt", 180, {31, 5, 0}, 171},
    {"the shorter way, positive", 180, {-31, 0, 0}, 189},
    {"the shorter way through zero", 350, OnBearing(10, 20), 352},
    {"already facing", 180, {0, 0, -20}, 180},
};

class EnemyTurn : public ::testing::TestWithParam<TurnCase>
{
};
} // namespace

TEST_P(EnemyTurn, TurnsATenthOfTheWayTowardARigNearerThanAboutThirtyOnePointSix)
{
    const TurnCase& c = GetParam();
    EnemyScene scene(10, R"(, "rotation": [0, )" + std::to_string(c.startYaw) + ", 0]");
    // Placed before the first step, so the single frame that follows already turns toward this
    // position.
    scene.scene.Rig().SetPosition(c.rig);
    scene.scene.Steps(1);
    EXPECT_NEAR(scene.Yaw(), c.yawAfterOneFrame, 1e-3f) << c.name;
    glm::vec3 angles = scene.enemy->GetTransform().EulerAngles();
    // A tilt of nearly nothing may read as just above 0 or just below 360; taking the smaller of
    // the two distances accepts both.
    EXPECT_NEAR(std::min(angles.x, 360.0f - angles.x), 0.0f, 1e-3f) << "only the yaw turns";
    EXPECT_NEAR(std::min(angles.z, 360.0f - angles.z), 0.0f, 1e-3f);
}
INSTANTIATE_TEST_SUITE_P(Table, EnemyTurn, ::testing::ValuesIn(kTurns));

TEST(Enemy, KeepsFacingAMovingRigAndStopsTurningOnceDead)
{
    EnemyScene scene(10);
    scene.scene.Rig().SetPosition({10, 0, -10});
    scene.scene.Seconds(2.0);
    // The rig at (10, -10) has bearing 135. Closing a tenth of the gap each frame leaves 45 *
    // 0.9^120 degrees after two seconds, far below the tolerance.
    EXPECT_NEAR(scene.Yaw(), 135.0f, 0.05f);
    scene.enemy->BoomDamage({0, 1, 5});
    scene.scene.Rig().SetPosition({-10, 0, -10});
    float yaw = scene.Yaw();
    scene.scene.Seconds(0.5);
    // The rig now stands at bearing 225, so an enemy still turning would have moved by many
    // degrees. The comparison is exact because a dead one must not turn at all.
    EXPECT_EQ(scene.Yaw(), yaw);
}

namespace
{
// Largest distance, over the joined bones, between a bone's origin (its joint) and the
// place its parent bone held that point when the joint formed.
float WorstJointGap(EnemyScene& scene, const std::vector<glm::vec3>& heldAt)
{
    float worst = 0.0f;
    // Starts at 1 because the hips have no parent bone to be joined to.
    for (size_t i = 1; i < std::size(kBones); ++i)
    {
        zr::Transform& bone = scene.Bone(kBones[i]).GetTransform();
        // The stored point is in the parent's own space, so this gives where the parent carries
        // the joint now. A bone still sitting exactly there has a gap of 0.
        glm::vec3 held = bone.Parent()->TransformPoint(heldAt[i]);
        worst = std::max(worst, glm::distance(bone.Position(), held));
    }
    return worst;
}
} // namespace

TEST(Enemy, KillingShotSwitchesTheBodyToADeathRagdollThrownAwayFromTheBullet)
{
    EnemyScene scene(10);
    scene.scene.Seconds(0.5);
    std::vector<glm::vec3> heldAt;
    for (const char* path : kBones)
    {
        zr::GameObject& bone = scene.Bone(path);
        EXPECT_TRUE(bone.GetComponent<zr::Rigidbody>()->IsKinematic()) << path << ": at rest while alive";
        EXPECT_FALSE(bone.GetComponent<zr::Rigidbody>()->UseGravity()) << path;
        EXPECT_FALSE(bone.GetComponent<zr::Collider>()->IsEnabled()) << path;
        // Taken while the enemy is alive, before the throw can pull any joint apart, and in kBones
        // order, as WorstJointGap expects.
        heldAt.push_back(bone.GetTransform().LocalPosition());
    }
    glm::vec3 hipsBefore = scene.Bone("Hips").GetTransform().Position();

    ASSERT_TRUE(scene.Shoot(20.0f));
    EXPECT_FALSE(scene.enemy->IsAlive);
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
    EXPECT_FALSE(scene.Animator().IsEnabled());
    // GetComponents is asked on the enemy's root object; the bones' own colliders are checked
    // below and must be on instead.
    for (zr::Collider* living : scene.scene.Object("Enemy1").GetComponents<zr::Collider>())
        EXPECT_FALSE(living->IsEnabled()) << "both living colliders off";
    glm::vec4 color = scene.scene.Get<zr::SkinnedMeshRenderer>("Enemy1/Body").SharedMaterial()->color;
    EXPECT_NEAR(glm::distance(color, kDeathColor), 0.0f, 1e-3f) << "the death material";
    for (const char* path : kBones)
    {
        zr::GameObject& bone = scene.Bone(path);
        EXPECT_FALSE(bone.GetComponent<zr::Rigidbody>()->IsKinematic()) << path;
        EXPECT_TRUE(bone.GetComponent<zr::Rigidbody>()->UseGravity()) << path;
        EXPECT_TRUE(bone.GetComponent<zr::Collider>()->IsEnabled()) << path;
    }
    glm::vec3 thrown = scene.Bone("Hips").GetComponent<zr::Rigidbody>()->Velocity();
    // The kick alone is 20 up and 12 along z, as the last row of kBooms shows, so the bullet must
    // add more than 20 along z. The upward bound is lower than the kick's 20, which leaves room
    // for a push pointing partly down.
    EXPECT_GT(thrown.z, 12.0f + 20.0f) << "away from a bullet that came from -z, on top of the kick";
    EXPECT_GT(thrown.y, 10.0f);

    float worst = 0.0f;
    float worstLanded = 0.0f;
    float highest = hipsBefore.y;
    // 150 frames are two and a half seconds. The gap over the whole flight and the gap from frame
    // 90 on are kept apart, because the second has a much tighter limit.
    for (int frame = 0; frame < 150; ++frame)
    {
        scene.scene.Steps(1);
        float gap = WorstJointGap(scene, heldAt);
        worst = std::max(worst, gap);
        if (frame >= 90)
            worstLanded = std::max(worstLanded, gap);
        highest = std::max(highest, scene.Bone("Hips").GetTransform().Position().y);
    }
    // The kick stretches the joints for a few frames (bones are 0.4 to 0.6 long); they
    // never let go and pull the body back together.
    EXPECT_LT(worst, 0.25f) << "the joints hold the body together";
    EXPECT_LT(worstLanded, 0.03f);
    glm::vec3 hipsAfter = scene.Bone("Hips").GetTransform().Position();
    EXPECT_GT(hipsAfter.z - hipsBefore.z, 5.0f) << "thrown on along the level";
    EXPECT_GT(highest, hipsBefore.y + 0.5f) << "and up";
    EXPECT_LT(hipsAfter.y, 1.5f) << "then down on the ground";
    // The flight and landing must not count the same death again.
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
}

TEST(Enemy, BulletsPassADeadEnemy)
{
    EnemyScene scene(10);
    scene.scene.Steps(1);
    scene.enemy->BoomDamage({0, 1, -5});
    scene.scene.Seconds(2.0); // the ragdoll is gone from the spot
    // The damage is twice the health, so a bullet that did touch the enemy could not be missed. At
    // half a unit a frame it travels about 9 units in 0.3 s, well past the origin.
    Bullet& bullet = scene.scene.Fire({0.0f, 1.2f, -3.0f}, glm::vec3(0.0f), 20.0f);
    scene.scene.Seconds(0.3);
    EXPECT_FALSE(scene.scene.InPool(bullet));
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
}

namespace
{
struct BoomCase
{
    const char* name;
    glm::vec3 offsetFromHips; // the blast point
    glm::vec3 expectedVelocity;
};

// Expected velocity is the kick (0, 20, 12) plus 25 along the unit direction from the blast to the
// hips. Distance does not matter: blasts 1, 2 and 3 units away all add 25. At the hips themselves
// there is no direction, so nothing is added and the result must still be a finite number.
const BoomCase kBooms[] = {
    {"blast to the right throws left", {2, 0, 0}, {-25, 20, 12}},
    {"blast from the rig's side throws on", {0, 0, -3}, {0, 20, 12 + 25}},
    {"blast from below throws up", {0, -1, 0}, {0, 20 + 25, 12}},
    {"blast on the body itself: the kick alone", {0, 0, 0}, {0, 20, 12}},
};

class EnemyBoom : public ::testing::TestWithParam<BoomCase>
{
};
} // namespace

TEST_P(EnemyBoom, KillsAtFullHealthEmptiesTheBarAndThrowsAwayFromTheBlast)
{
    // Full health of 100 also makes the enemy twice its editor size, yet the expected throw is the
    // same plain number: it does not scale with size.
    EnemyScene scene(100);
    scene.scene.Steps(1);
    glm::vec3 hips = scene.Bone("Hips").GetTransform().Position();
    scene.enemy->BoomDamage(hips + GetParam().offsetFromHips);
    EXPECT_FALSE(scene.enemy->IsAlive);
    EXPECT_EQ(scene.enemy->CurrentHealth, 0.0f);
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
    EXPECT_EQ(scene.HealthLabel().GetText(), "") << "health counter 0";
    EXPECT_FALSE(scene.DamageLabel().GetGameObject().ActiveSelf()) << "no damage number";
    // Read before the next step, so gravity has not yet changed the velocity and the tolerance can
    // be tight.
    glm::vec3 velocity = scene.Bone("Hips").GetComponent<zr::Rigidbody>()->Velocity();
    EXPECT_NEAR(glm::distance(velocity, GetParam().expectedVelocity), 0.0f, 1e-4f) << GetParam().name;
    scene.scene.Seconds(0.35);
    EXPECT_NEAR(scene.Filler().LocalScale().x, 0.0f, 1e-6f);
}
INSTANTIATE_TEST_SUITE_P(Table, EnemyBoom, ::testing::ValuesIn(kBooms));

TEST(Enemy, ASecondBlastContactOnTheDeadEnemyCountsNothingMore)
{
    EnemyScene scene(10);
    scene.scene.Steps(1);
    scene.enemy->BoomDamage({0, 1, -3});
    glm::vec3 thrown = scene.Bone("Hips").GetComponent<zr::Rigidbody>()->Velocity();
    // The second blast comes from another side, so if it were applied the throw would change
    // direction and the exact comparison below would fail.
    scene.enemy->BoomDamage({5, 1, 0}); // its other collider, same blast
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
    EXPECT_EQ(scene.Bone("Hips").GetComponent<zr::Rigidbody>()->Velocity(), thrown);
}

TEST(Enemy, AttackPlayerPlaysAttack)
{
    EnemyScene scene(10);
    scene.scene.Steps(1);
    scene.enemy->AttackPlayer();
    scene.scene.Steps(1);
    EXPECT_EQ(scene.Animator().CurrentState(), "Attack");
}

namespace
{
// World positions in kBones order, so two calls can be compared bone by bone.
std::vector<glm::vec3> BonePositions(EnemyScene& scene)
{
    std::vector<glm::vec3> positions;
    for (const char* path : kBones)
        positions.push_back(scene.Bone(path).GetTransform().Position());
    return positions;
}
} // namespace

TEST(Enemy, LandedRagdollIsPutAtRestWhereItLies)
{
    EnemyScene scene(10);
    scene.scene.Steps(1);
    scene.enemy->BoomDamage(scene.Bone("Hips").GetTransform().Position() + glm::vec3(2, 0, 0));
    // Half a second after the blast the body must still be simulated; putting it at rest this
    // early would hang it in the air.
    scene.scene.Steps(30);
    EXPECT_FALSE(scene.Bone("Hips").GetComponent<zr::Rigidbody>()->IsKinematic()) << "still flying";
    // Together with the half second before, this passes the four-second cap, so the body is at
    // rest whether it settled or ran into the cap.
    scene.scene.Seconds(5.0);
    for (const char* path : kBones)
    {
        zr::GameObject& bone = scene.Bone(path);
        EXPECT_TRUE(bone.GetComponent<zr::Rigidbody>()->IsKinematic()) << path;
        EXPECT_FALSE(bone.GetComponent<zr::Rigidbody>()->UseGravity()) << path;
        EXPECT_FALSE(bone.GetComponent<zr::Collider>()->IsEnabled()) << path;
        EXPECT_TRUE(bone.ActiveInHierarchy()) << path << ": still shown";
    }
    EXPECT_LT(scene.Bone("Hips").GetTransform().Position().y, 1.0f) << "on the ground";
    std::vector<glm::vec3> rested = BonePositions(scene);
    scene.scene.Seconds(1.0);
    // Exact equality: with no gravity and kinematic bodies, not even a slow drift is accepted.
    EXPECT_EQ(BonePositions(scene), rested) << "held where it lay";
    EXPECT_EQ(scene.scene.Controller().EnemyCount, 1);
}

namespace
{
// A ragdoll killed by a blast beside it, left alone or with its hips dragged along the
// ground at `dragSpeed` (units per second, along z) each frame; the time it is put at
// rest, in seconds after the death (0 if it was not within six seconds).
double RestTime(float dragSpeed)
{
    EnemyScene scene(10);
    scene.scene.Steps(1);
    zr::Rigidbody& hips = *scene.Bone("Hips").GetComponent<zr::Rigidbody>();
    scene.enemy->BoomDamage(hips.GetTransform().Position() + glm::vec3(2, 0, 0));
    for (int frame = 1; frame <= 6 * 60; ++frame)
    {
        // The drag starts after one second, leaving the throw itself undisturbed. The vertical
        // speed is kept, so the body still falls and lies on the ground while it slides.
        if (dragSpeed > 0.0f && frame > 60)
            hips.SetVelocity({0.0f, hips.Velocity().y, dragSpeed});
        scene.scene.Steps(1);
        // Kinematic hips are the sign of rest. The check follows the step, so frame 240 gives 4.0
        // seconds.
        if (hips.IsKinematic())
            return frame / 60.0;
    }
    // 0 marks a body that never came to rest; it fails both the lower bound and the match with 4.0
    // in the test below.
    return 0.0;
}
} // namespace

TEST(Enemy, SettledRagdollRestsBeforeTheCapOneKeptMovingOnlyAtIt)
{
    // Four seconds after the death is the cap; a body that lies still rests before it,
    // once its slide ends (3.3-3.6 s after this blast, as the limbs happen to land).
    double settled = RestTime(0.0f);
    EXPECT_GT(settled, 0.5) << "not while flying";
    EXPECT_LT(settled, 3.75) << "once every bone lies still";
    double dragged = RestTime(2.0f);
    EXPECT_NEAR(dragged, 4.0, 0.05) << "a body still sliding rests at the cap";
}

TEST(Enemy, RagdollThrownOffTheCourseFallsOnAndIsRemovedBelowIt)
{
    // Ground only under the enemy: the blast throws it past the edge.
    TargetTestScene scene;
    // Built here rather than through EnemyScene, whose ground is too wide to be thrown off. This
    // slab ends 1 unit from the enemy, and the blast from +x throws the body toward -x.
    scene.Build(R"({"objects": [
        {"name": "Ground", "position": [0, -0.5, 0], "components": [{"type": "BoxCollider", "size": [2, 1, 2]}]},
        {"template": "@Enemy", "name": "Enemy1"}]})");
    scene.Steps(1);
    zr::GameObject& hips = scene.Object("Enemy1/Body/Hips");
    scene.Get<Enemy>("Enemy1").BoomDamage(hips.GetTransform().Position() + glm::vec3(2, 0, 0));
    float lowestWhileShown = 0.0f;
    // Ends as soon as the hips are hidden. The ten-second limit lies well beyond the four-second
    // cap and keeps a body that is never removed from looping forever.
    for (int frame = 0; frame < 10 * 60 && hips.ActiveInHierarchy(); ++frame)
    {
        EXPECT_FALSE(hips.GetComponent<zr::Rigidbody>()->IsKinematic()) << "never frozen in the air";
        // Sampled before the step, so it holds the last height at which the body was still shown.
        lowestWhileShown = std::min(lowestWhileShown, hips.GetTransform().Position().y);
        scene.Steps(1);
    }
    EXPECT_FALSE(hips.ActiveInHierarchy()) << "removed once below the course";
    EXPECT_LT(lowestWhileShown, -15.0f) << "after falling past the edge";
    // Only the body goes: the enemy's root object stays active, and the fall adds no second kill.
    EXPECT_TRUE(scene.Object("Enemy1").ActiveSelf());
    EXPECT_EQ(scene.Controller().EnemyCount, 1);
}
} // namespace game
