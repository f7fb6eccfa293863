// The start screen's level strip on the shipped canvas: the current level between the
// last two won and the next ones, finales marked (caption on a badge), never a level below 1.
#include "ShippedRun.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GlobalGameManager.h"
#include "game/flow/LevelStrip.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{
using autoplaytest::ShippedRun;

// The arrays in StripCase have this size and the loop looks up Cell1 to Cell6 by it, so it must
// match the number of cells on the canvas.
constexpr int kCells = 6;

TEST(LevelStripTest, FirstCellAndFinales)
{
    // The strip opens two levels before the current one but not below 1: level 3 gives 1 by either
    // rule, and level 4 is the first to scroll, to 2.
    EXPECT_EQ(LevelStrip::FirstShown(1), 1);
    EXPECT_EQ(LevelStrip::FirstShown(3), 1);
    EXPECT_EQ(LevelStrip::FirstShown(4), 2);
    EXPECT_EQ(LevelStrip::FirstShown(40), 38);
    // The largest int32_t shows that the subtraction holds at the top of the range.
    EXPECT_EQ(LevelStrip::FirstShown(2147483647), 2147483645);
    ShippedRun run;
    AutoplayGoal idle;
    idle.buyUpgrades = false;
    // The finale marks are read through GlobalGameManager::Instance, so a run has to load the boot
    // scene first.
    run.StartLevel(1, idle);
    // 45 lies past the end of the list and counts as level 5, just as 41 below counts as level 1.
    for (int32_t level : {5, 10, 40, 45})
        EXPECT_TRUE(GlobalGameManager::Instance->IsFinale(level)) << level;
    for (int32_t level : {1, 4, 6, 41})
        EXPECT_FALSE(GlobalGameManager::Instance->IsFinale(level)) << level;
}

struct StripCase
{
    int32_t level;
    std::array<const char*, kCells> numbers;
    std::array<const char*, kCells> tags;
};

TEST(LevelStripTest, TheStartScreenShowsTheRunOfLevelsAroundTheCurrentOne)
{
    const StripCase cases[] = {
        {1, {"1", "2", "3", "4", "5", "6"}, {"", "", "", "", "FINALE", ""}},
        {4, {"2", "3", "4", "5", "6", "7"}, {"", "", "", "FINALE", "", ""}},
        {12, {"10", "11", "12", "13", "14", "15"}, {"FINALE", "", "", "", "", "FINALE"}},
        {41, {"39", "40", "41", "42", "43", "44"}, {"", "FINALE", "", "", "", ""}}, // 41 plays the first scene again
    };
    for (const StripCase& c : cases)
    {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ShippedRun run;
        AutoplayGoal idle;
        idle.buyUpgrades = false;
        run.StartLevel(c.level, idle);
        // StartLevel has stepped only the boot scene; this frame starts the level scene, and the
        // strip is read after it.
        run.Step();
        std::vector<glm::vec4> colours;
        for (int cell = 0; cell < kCells; ++cell)
        {
            // Cells are named from 1 while the expected arrays are indexed from 0.
            const std::string path = "GameCanvas/StartPanel/LevelStrip/Cell" + std::to_string(cell + 1);
            EXPECT_EQ(run.World().Find(path + "/Number")->GetComponent<zr::Text>()->GetText(), c.numbers[cell]);
            EXPECT_EQ(run.World().Find(path + "/Tag")->GetComponent<zr::Text>()->GetText(), c.tags[cell]);
            EXPECT_EQ(run.World().Find(path + "/Badge")->ActiveSelf(), *c.tags[cell] != '\0')
                << "a badge behind FINALE";
            colours.push_back(run.World().Find(path)->GetComponent<zr::Image>()->Color());
        }
        // Level 12 with first shown 10 gives index 2; level 1 gives index 0, as nothing comes
        // before it.
        const size_t current = size_t(c.level - LevelStrip::FirstShown(c.level));
        for (size_t cell = 0; cell < colours.size(); ++cell)
            EXPECT_TRUE(cell == current || colours[cell] != colours[current]) << "the current level stands out";
    }
}
} // namespace
} // namespace game
