// DestroyableObject, on the shipped template (4 × 4 cells, 0.5 apart, at z = 0): the
// health label, bullet hits with pulse and hit effect, the break into cells flung away
// from the shot or blast, the cells vanishing, BoomDamage, and bullets met after the
// break.
#include "TargetTestScene.h"

#include "engine/core/NumberFormat.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/TextLabel.h"
#include "game/combat/DestroyableObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace game
{
using namespace target_test;

namespace
{
// Puts the shipped block through hits and blasts and checks its label, the pooled bullets, the
// controller's count and the bodies of its cells. BlockScene builds a fresh world with the wanted
// health and gathers the sixteen cells. Damage comes in three ways: a bullet flown through real
// steps, a placed bullet handed straight to OnTriggerEnter, and BoomDamage with a point. Each test
// steps one frame before it acts, so that the block has started. After a direct call the
// velocities are read without a further step, so they are exactly what the break gave.
struct Cell
{
    zr::GameObject* object;
    zr::Rigidbody* body;
};

struct BlockScene
{
    // The pointers below refer to objects of this scene, so they and the gathered cells are of use
    // only while this struct lives.
    TargetTestScene scene;
    DestroyableObject* block = nullptr;
    std::vector<Cell> cells;

    explicit BlockScene(float health)
    {
        // The health is written into the JSON as decimal text, so 5.5f becomes 5.500000 and the
        // level loader reads back the same value.
        scene.Build(R"({"objects": [{"template": "@Destroyable", "name": "Block",
            "override": {"DestroyableObject": {"_health": )" +
                    std::to_string(health) + "}}}]}");
        block = &scene.Get<DestroyableObject>("Block");
        // Row by row, so the index is row * 4 + col: cells[5], which several tests pick, is
        // Cell11.
        for (int row = 0; row < 4; ++row)
            for (int col = 0; col < 4; ++col)
            {
                zr::GameObject& cell = scene.Object("Block/Cells/Cell" + std::to_string(row) + std::to_string(col));
                cells.push_back({&cell, cell.GetComponent<zr::Rigidbody>()});
            }
    }

    std::string Label() { return scene.Get<zr::TextLabel>("Block/Label").GetText(); }
    bool LabelShown() { return scene.Object("Block/Label").ActiveSelf(); }
    zr::Collider& Trigger() { return *scene.Object("Block").GetComponent<zr::Collider>(); }
    float Scale() { return block->GetTransform().LocalScale().x; }

    // A bullet flown at the block from the rig's side; true once it is despawned.
    Bullet& Shoot(float damage, float x = 0.25f, float y = 1.25f)
    {
        // With zero angles the bullet flies along +z. Cell centres lie at x = -0.75 to 0.75 and y
        // = 0.25 to 1.75 in steps of 0.5, so the default aim (0.25, 1.25) is the centre of a cell.
        return scene.Fire({x, y, -3.0f}, glm::vec3(0.0f), damage);
    }
    bool ShootAndWait(float damage, float x = 0.25f, float y = 1.25f)
    {
        // Return to the pool is the sign of the hit, since the block despawns the bullet it meets.
        // The callers assert the result, so a miss ends the test there.
        Bullet& bullet = Shoot(damage, x, y);
        return scene.StepUntil([&] { return scene.InPool(bullet); }, 1.0);
    }
    // Hands a bullet standing at `at` straight to the block's trigger handler.
    void HitAt(glm::vec3 at, float damage, glm::vec3 euler = glm::vec3(0.0f))
    {
        // No step runs between placing the bullet and the handler, so the block sees it at exactly
        // `at`. A flown bullet would be met wherever its last step left it.
        Bullet& bullet = scene.Place(at, euler, damage);
        block->OnTriggerEnter(*bullet.GetGameObject().GetComponent<zr::Collider>());
    }
};

struct HitsCase
{
    // Damages and labels run in parallel: labels needs an entry for each damage, or the loop over
    // the hits reads past its end. The broken flag describes the state after the last hit only.
    float health;
    std::vector<float> damages;
    char separator;
    const char* startLabel;
    std::vector<const char*> labels; // after each hit
    bool broken;
};

// In the first row 10 falls to 6, then 2, then below zero, which empties the label and breaks the
// block. In the fifth row 10 - 2.5 = 7.5 is shown as 7,5, and the next hit leaves a whole 5 with
// no separator.
const HitsCase kHitSequences[] = {
    {10, {4, 4, 4}, '.', "10", {"6", "2", ""}, true},
    {10, {10}, '.', "10", {""}, true}, // 0 left counts as broken
    {5.5f, {2}, '.', "5.5", {"3.5"}, false},
    {5.5f, {2}, ',', "5,5", {"3,5"}, false},
    {10, {2.5f, 2.5f}, ',', "10", {"7,5", "5"}, false},
    {10, {3.3f}, '.', "10", {"6.7"}, false},
};

class DestroyableHits : public ::testing::TestWithParam<HitsCase>
{
};
} // namespace

TEST_P(DestroyableHits, EachBulletLowersTheLabelUntilTheBreakAndIsDespawnedAtOnce)
{
    const HitsCase& c = GetParam();
    // Set before the scene is built, since the first label is written at scene start. It needs a
    // name: an unnamed temporary would be destroyed at the semicolon.
    zr::ScopedDecimalSeparator separator(c.separator);
    BlockScene scene(c.health);
    scene.scene.Steps(1);
    EXPECT_EQ(scene.Label(), c.startLabel);
    for (size_t i = 0; i < c.damages.size(); ++i)
    {
        ASSERT_TRUE(scene.ShootAndWait(c.damages[i])) << "hit " << i;
        // Read before the wait below, so the text has to change with the hit itself and not after
        // the pulse.
        EXPECT_EQ(scene.Label(), c.labels[i]) << "hit " << i;
        scene.scene.Seconds(0.3);
    }
    EXPECT_EQ(scene.scene.Controller().DestroyableCount, c.broken ? 1 : 0);
    EXPECT_EQ(scene.Trigger().IsEnabled(), !c.broken);
    EXPECT_EQ(scene.LabelShown(), !c.broken);
    // While the block stands, its cells are kinematic and weightless. The break hands all sixteen
    // to the physics at once, so a single cell left behind fails here.
    for (const Cell& cell : scene.cells)
    {
        EXPECT_EQ(cell.body->IsKinematic(), !c.broken);
        EXPECT_EQ(cell.body->UseGravity(), c.broken);
    }
}
INSTANTIATE_TEST_SUITE_P(Table, DestroyableHits, ::testing::ValuesIn(kHitSequences));

TEST(Destroyable, ABulletMetAfterTheBreakIsOnlyDespawned)
{
    BlockScene scene(10);
    scene.scene.Steps(1);
    // Broken by a blast rather than a shot, so no hit effect is in use yet and the count of 0
    // below speaks for the late bullet alone.
    scene.block->BoomDamage({0, 1, -2});
    Bullet& late = scene.scene.Place({0, 1, -0.5f}, glm::vec3(0.0f), 4.0f);
    // Called by hand because the break turns the trigger off, so a flown bullet would not reach
    // the handler.
    scene.block->OnTriggerEnter(*late.GetGameObject().GetComponent<zr::Collider>());
    EXPECT_TRUE(scene.scene.InPool(late));
    EXPECT_EQ(scene.Label(), "");
    EXPECT_EQ(scene.scene.Controller().DestroyableCount, 1);
    EXPECT_EQ(scene.scene.Pool().InUseCount(scene.scene.LoadTemplate("HitEffect")), 0u) << "no hit effect";
}

TEST(Destroyable, AnythingButABulletIsIgnored)
{
    BlockScene scene(10);
    scene.scene.Steps(1);
    // A cell has a collider but no Bullet. The check that it stays active rules out a handler that
    // despawns whatever enters.
    zr::GameObject& cell = *scene.cells[0].object;
    scene.block->OnTriggerEnter(*cell.GetComponent<zr::Collider>());
    EXPECT_EQ(scene.Label(), "10");
    EXPECT_TRUE(cell.ActiveSelf());
}

TEST(Destroyable, AHitSparksAnEffectInFrontOfTheBlockForThreeSeconds)
{
    BlockScene scene(10);
    scene.scene.Steps(1);
    // Aimed off every cell centre, so an effect placed at the block's or a cell's centre would not
    // pass for one placed at the shot.
    ASSERT_TRUE(scene.ShootAndWait(4.0f, -0.4f, 0.7f));
    zr::TemplateRef effectTemplate = scene.scene.LoadTemplate("HitEffect");
    ASSERT_EQ(scene.scene.Pool().InUseCount(effectTemplate), 1u);
    zr::GameObject& effect = scene.scene.Object("HitEffect");
    EXPECT_TRUE(effect.ActiveInHierarchy());
    glm::vec3 at = effect.GetTransform().Position();
    EXPECT_NEAR(at.x, -0.4f, 1e-5f);
    EXPECT_NEAR(at.y, 0.7f, 1e-5f);
    EXPECT_NEAR(at.z, -1.0f, 1e-5f) << "one unit in front of the block's centre";
    // The two waits bracket the three seconds: still in use 2.9 s after the hit, back in the pool
    // at 3.05 s.
    scene.scene.Seconds(2.9);
    EXPECT_FALSE(scene.scene.InPool(effect));
    scene.scene.Seconds(0.15);
    EXPECT_TRUE(scene.scene.InPool(effect));
}

TEST(Destroyable, ASecondHitRestartsThePulseWhichEndsAtExactlyOne)
{
    BlockScene scene(100);
    scene.scene.Steps(1);
    Bullet& first = scene.Shoot(1.0f);
    // Three frames at 60 per second put the shots 0.05 s apart, well within the first pulse.
    scene.scene.Steps(3);
    Bullet& second = scene.Shoot(1.0f);
    ASSERT_TRUE(scene.scene.StepUntil([&] { return scene.scene.InPool(first); }));
    ASSERT_TRUE(scene.scene.StepUntil([&] { return scene.scene.InPool(second); }));
    // 0.05 s later. The first hit's way back (0.15 s after it) was stopped: at 0.14 s
    // after the second hit the block still stands at the pulse's full size.
    scene.scene.Steps(8);
    EXPECT_NEAR(scene.Scale(), 1.05f, 1e-5f);
    // Starts above the pulse's full size of 1.05, so the first frame always replaces it.
    float smallest = 2.0f;
    for (int frame = 0; frame < 30; ++frame)
    {
        scene.scene.Steps(1);
        smallest = std::min(smallest, scene.Scale());
    }
    EXPECT_GE(smallest, 1.0f);
    // Compared exactly: a pulse that ended a little off one would leave the block slightly resized
    // after each hit.
    EXPECT_EQ(scene.block->GetTransform().LocalScale(), glm::vec3(1.0f));
}

namespace
{
glm::vec3 CellPosition(const Cell& cell) { return cell.object->GetTransform().Position(); }

// Rejects both NaN and infinity, the results of dividing by a zero distance.
bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Cells in order of distance from `point`, nearest first.
std::vector<Cell> ByDistance(std::vector<Cell> cells, const glm::vec3& point)
{
    // Works on a copy, so the scene's own order and its indices stay put. Cells at equal distance
    // come out in no fixed order, so callers may compare neighbours only where the distance really
    // grows.
    std::sort(cells.begin(), cells.end(), [&](const Cell& a, const Cell& b) {
        return glm::distance(CellPosition(a), point) < glm::distance(CellPosition(b), point);
    });
    return cells;
}
} // namespace

TEST(Destroyable, AKillingShotFlingsNearerCellsHarderAlongTheShot)
{
    BlockScene scene(10);
    scene.scene.Steps(1);
    // The nearest cell is exactly 1 away. Its neighbours to the right and above have d² = 1 + 0.25
    // = 1.25, so their push is 1 / 1.25 = 0.8 of the nearest one's.
    const glm::vec3 hitPoint{-0.75f, 0.25f, -1.0f}; // in front of the lower left cell
    scene.HitAt(hitPoint, 10.0f);
    ASSERT_EQ(scene.scene.Controller().DestroyableCount, 1);
    std::vector<Cell> cells = ByDistance(scene.cells, hitPoint);
    // Infinity lets the first cell pass the comparison, as it has no predecessor.
    float previousPush = INFINITY;
    float previousDistance = 0.0f;
    for (const Cell& cell : cells)
    {
        glm::vec3 away = CellPosition(cell) - hitPoint;
        float distance = glm::length(away);
        glm::vec3 velocity = cell.body->Velocity();
        // The part beyond 2 × u is the push: along the shot, falling with d².
        glm::vec3 push = velocity - 2.0f * away / distance;
        EXPECT_NEAR(push.x, 0.0f, 1e-3f);
        EXPECT_NEAR(push.y, 0.0f, 1e-3f);
        // A push that falls with d² gives the same constant for every cell once multiplied by d²
        // again.
        EXPECT_NEAR(push.z * distance * distance, DestroyableObject::kPushStrength, 1e-2f);
        // Mirrored cells, such as the right and upper neighbours, get the same push, so a strict
        // comparison between them would fail on rounding alone.
        if (distance > previousDistance + 1e-4f)
        {
            EXPECT_LT(push.z, previousPush) << "nearer cells fly harder";
        }
        EXPECT_NEAR(glm::distance(cell.body->AngularVelocity(), away / distance), 0.0f, 1e-5f)
            << "spun about the axis pointing away from the hit";
        previousPush = push.z;
        previousDistance = distance;
    }
}

TEST(Destroyable, AFiredKillingShotThrowsTheCellsOnAlongTheLevel)
{
    BlockScene scene(4);
    scene.scene.Steps(1);
    ASSERT_TRUE(scene.ShootAndWait(5.0f, -0.75f, 0.25f));
    std::vector<float> z;
    for (const Cell& cell : scene.cells)
    {
        EXPECT_FALSE(cell.body->IsKinematic());
        EXPECT_GT(cell.body->Velocity().z, 2.0f);
        z.push_back(CellPosition(cell).z);
    }
    // At more than 2 units per second a cell covers about 1 unit in this time. Asking for 0.5
    // leaves room for cells that touch or slow down.
    scene.scene.Seconds(0.5);
    for (size_t i = 0; i < scene.cells.size(); ++i)
        EXPECT_GT(CellPosition(scene.cells[i]).z, z[i] + 0.5f) << "cell " << i;
}

TEST(Destroyable, CellsShrinkFromOneAndAHalfSecondsAndAreHiddenAtTwoPointOne)
{
    BlockScene scene(10);
    scene.scene.Steps(1);
    scene.block->BoomDamage({0, 1, -2});
    zr::GameObject& cell = *scene.cells[5].object;
    // The cells have their own scale in the template, so the shrink is measured as a share of it
    // and not against one.
    float restScale = cell.GetTransform().LocalScale().x;
    scene.scene.Seconds(1.45);
    EXPECT_EQ(cell.GetTransform().LocalScale().x, restScale);
    scene.scene.Seconds(0.3); // 1.75 s
    EXPECT_LT(cell.GetTransform().LocalScale().x, restScale * 0.6f);
    EXPECT_GT(cell.GetTransform().LocalScale().x, 0.0f);
    scene.scene.Seconds(0.3); // 2.05 s
    // Shrinking and hiding are separate steps: for a moment the cell has no size but is still
    // active.
    EXPECT_EQ(cell.GetTransform().LocalScale().x, 0.0f);
    EXPECT_TRUE(cell.ActiveSelf());
    scene.scene.Seconds(0.1); // 2.15 s
    for (const Cell& each : scene.cells)
        EXPECT_FALSE(each.object->ActiveSelf());
    EXPECT_TRUE(scene.block->GetGameObject().ActiveSelf()) << "the block itself stays";
}

TEST(Destroyable, BoomDamageBreaksAnyHealthOnceFlingingCellsAwayFromTheBlast)
{
    // Healths from below one to a thousand show that a blast does not subtract from the health but
    // breaks the block outright.
    for (float health : {0.5f, 10.0f, 1000.0f})
    {
        BlockScene scene(health);
        scene.scene.Steps(1);
        const glm::vec3 blast{-2.0f, 1.0f, -1.0f};
        scene.block->BoomDamage(blast);
        EXPECT_EQ(scene.Label(), "");
        EXPECT_FALSE(scene.LabelShown());
        EXPECT_FALSE(scene.Trigger().IsEnabled());
        EXPECT_EQ(scene.scene.Controller().DestroyableCount, 1) << health;
        float previousSpeed = INFINITY;
        float previousDistance = 0.0f;
        for (const Cell& cell : ByDistance(scene.cells, blast))
        {
            glm::vec3 away = CellPosition(cell) - blast;
            float distance = glm::length(away);
            glm::vec3 velocity = cell.body->Velocity();
            // The cross product over both lengths is the sine of the angle between them, here
            // zero. It is zero for the opposite direction too, so the dot product below settles
            // the sign.
            EXPECT_NEAR(glm::length(glm::cross(velocity, away)) / glm::length(velocity) / distance, 0.0f, 1e-4f)
                << "straight away from the blast";
            EXPECT_GT(glm::dot(velocity, away), 0.0f);
            // The blast is level with the block's middle, y = 1, so cells above and below it pair
            // up at equal distances and equal speeds.
            if (distance > previousDistance + 1e-4f)
            {
                EXPECT_LT(glm::length(velocity), previousSpeed) << "nearer cells fly harder";
            }
            previousSpeed = glm::length(velocity);
            previousDistance = distance;
        }
        std::vector<glm::vec3> thrown;
        for (const Cell& cell : scene.cells)
            thrown.push_back(cell.body->Velocity());
        // From the other side, so a second throw would reverse the sideways motion. No step runs
        // in between, which allows the exact comparison of velocities.
        scene.block->BoomDamage({2.0f, 1.0f, -1.0f}); // a second collider in the same blast
        EXPECT_EQ(scene.scene.Controller().DestroyableCount, 1) << "counted once";
        for (size_t i = 0; i < scene.cells.size(); ++i)
            EXPECT_EQ(scene.cells[i].body->Velocity(), thrown[i]);
    }
}

TEST(Destroyable, ACellExactlyOnTheBlowPointGetsAFiniteThrow)
{
    struct Case
    {
        const char* name;
        bool blast;
        glm::vec3 expectedDirection;
    };
    // At zero distance there is no direction away from the point, so each kind of blow has a
    // fallback: a shot throws along its flight, +z, and a blast straight up.
    for (Case c : {Case{"shot", false, {0, 0, 1}}, Case{"blast", true, {0, 1, 0}}})
    {
        BlockScene scene(10);
        scene.scene.Steps(1);
        const Cell& onPoint = scene.cells[5];
        glm::vec3 point = CellPosition(onPoint);
        if (c.blast)
            scene.block->BoomDamage(point);
        else
            scene.HitAt(point, 10.0f);
        for (const Cell& cell : scene.cells)
            EXPECT_TRUE(Finite(cell.body->Velocity()) && Finite(cell.body->AngularVelocity())) << c.name;
        glm::vec3 velocity = onPoint.body->Velocity();
        EXPECT_NEAR(glm::distance(glm::normalize(velocity), c.expectedDirection), 0.0f, 1e-5f) << c.name;
        float nearestOther = INFINITY;
        for (const Cell& cell : scene.cells)
            if (cell.object != onPoint.object)
                nearestOther = std::min(nearestOther, glm::length(cell.body->Velocity()));
        // The throw grows as the distance falls, so at zero it has to be finite and yet stay above
        // that of all the other cells.
        EXPECT_GT(glm::length(velocity), nearestOther) << c.name << ": still the hardest thrown";
    }
}
} // namespace game
