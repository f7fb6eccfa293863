// The shipped levels played whole, one case per name in the boot scene's list, so that new
// levels are covered as they are added: the bot wins each on several seeds without
// touching a threat; a tap without holding loses each; holding straight (firing, never
// dragging) wins the first level only; from the second level on no constant drag and no
// steady zigzag wins; and hostile pointer scripts end each level in a win or a loss
// within the bound a closed course sets, never leaving it running.
#include "ShippedRun.h"

#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointer.h"
#include "game/flow/CourseCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <optional>

namespace game
{
namespace
{
using autoplaytest::ShippedRun;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kThreatMargin = 1.2f; // closest approach, centre to centre; an enemy touches at 0.8
constexpr uint32_t kSeeds[] = {1, 2, 3};
constexpr glm::vec2 kHold{540.0f, 700.0f};
constexpr double kPress = 0.25; // game time of every script's press: the level is loaded by then

std::string CaseName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

class ShippedLevelTest : public ::testing::TestWithParam<std::string>
{
protected:
    int LevelNumber() const
    {
        std::vector<std::string> names = autoplaytest::ShippedSceneNames();
        auto found = std::find(names.begin(), names.end(), GetParam());
        return int(found - names.begin()) + 1;
    }
};

TEST_P(ShippedLevelTest, TheBotWinsItOnSeveralSeedsWithoutComingCloseToAThreat)
{
    for (uint32_t seed : kSeeds)
    {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ShippedRun run(seed);
        const LevelWatch& watch = run.PlayLevel(LevelNumber(), AutoplayGoal{});
        EXPECT_EQ(watch.SceneName(), GetParam());
        EXPECT_EQ(watch.Outcome(), LevelOutcome::Won) << autoplaytest::Describe(watch);
        EXPECT_GT(run.Bot().ClosestApproach(), kThreatMargin);
        ASSERT_TRUE(watch.EndTime());
        ASSERT_TRUE(watch.PanelTime());
        EXPECT_NEAR(*watch.PanelTime() - *watch.EndTime(), 1.0, kFrame) << "the win panel follows the finish";
        std::printf("%s seed %u: %d kills, %d blocks, money %d, closest approach %.2f\n", GetParam().c_str(), seed,
                    watch.EnemyCount(), watch.DestroyableCount(),
                    watch.ProgressAfter()->money - watch.ProgressBefore()->money, double(run.Bot().ClosestApproach()));
    }
}

TEST_P(ShippedLevelTest, ATapWithoutHoldingLosesIt)
{
    ShippedRun run;
    const LevelWatch& watch = run.PlayLevel(LevelNumber(), AutoplayGoal{false, false, false});
    EXPECT_EQ(watch.Outcome(), LevelOutcome::Lost) << autoplaytest::Describe(watch);
    EXPECT_EQ(run.Bot().LevelsStarted(), 1);
    EXPECT_FALSE(run.Bot().Held()) << "tapped once, never held";
    ASSERT_TRUE(watch.EndTime());
    ASSERT_TRUE(watch.PanelTime());
    EXPECT_NEAR(*watch.PanelTime() - *watch.EndTime(), 2.0, kFrame) << "the lose panel follows the death";
}

// A pointer script: what a player's finger does from the press on.
struct Script
{
    const char* what;
    std::function<std::vector<zr::PointerEvent>(double bound)> events;
};

zr::PointerEvent Press(double t, glm::vec2 at) { return {t, zr::PointerEvent::Kind::Press, at}; }
zr::PointerEvent Move(double t, glm::vec2 at) { return {t, zr::PointerEvent::Kind::Move, at}; }
zr::PointerEvent Release(double t) { return {t, zr::PointerEvent::Kind::Release, {}}; }
// `percent` of the screen width to the side of the hold point, one degree each.
glm::vec2 Dragged(float percent) { return {kHold.x + percent * 10.8f, kHold.y}; }

// Plays `events` on level `level` to its end; the outcome and the end time after the press.
std::pair<LevelOutcome, std::optional<double>> Play(int level, std::vector<zr::PointerEvent> events)
{
    zr::ScriptedPointer pointer(zr::PointerScript(zr::PointerScript::kDefaultScreen, std::move(events)));
    ShippedRun run;
    run.StartLevel(level, pointer);
    run.RunToEnd();
    std::optional<double> end = run.Watch().EndTime();
    if (end)
        *end -= kPress;
    return {run.Watch().Outcome(), end};
}

double Bound(int level)
{
    ShippedRun run;
    AutoplayBot idle(run.World(), AutoplayGoal{false, false, false});
    run.StartLevel(level, idle);
    std::optional<double> bound = game::CourseCheck::PlayTimeBound(run.World());
    EXPECT_TRUE(bound) << "a shipped level is closed";
    return bound.value_or(0.0);
}

TEST_P(ShippedLevelTest, HoldingStraightWinsOnlyTheFirstLevel)
{
    auto [outcome, end] = Play(LevelNumber(), {Press(kPress, kHold)});
    EXPECT_EQ(outcome, LevelNumber() == 1 ? LevelOutcome::Won : LevelOutcome::Lost);
}

// A simple strategy: hold with one constant drag, or swing between two drags at a steady
// beat. None of them aims at anything, so none may win a level that asks for aim.
struct SimpleStrategy
{
    std::string what;
    std::vector<zr::PointerEvent> events;
};

std::vector<SimpleStrategy> SimpleStrategies(double bound)
{
    std::vector<SimpleStrategy> strategies;
    for (float percent : {1.0f, 2.0f, 3.0f, 5.0f, 8.0f, 12.0f, 20.0f, 30.0f})
        for (float side : {-1.0f, 1.0f})
            strategies.push_back({"drag " + std::to_string(int(side * percent)) + " %",
                                  {Press(kPress, kHold), Move(kPress + 0.1, Dragged(side * percent))}});
    for (float percent : {5.0f, 10.0f, 15.0f, 20.0f, 30.0f})
        for (double beat : {0.5, 1.0, 1.5, 2.0, 3.0})
        {
            SimpleStrategy zigzag{"zigzag " + std::to_string(int(percent)) + " % every " + std::to_string(beat) + " s",
                                  {Press(kPress, kHold)}};
            for (int swing = 0; swing * beat < bound + 1.0; ++swing)
                zigzag.events.push_back(
                    Move(kPress + 0.1 + swing * beat, Dragged(swing % 2 == 0 ? percent : -percent)));
            strategies.push_back(std::move(zigzag));
        }
    return strategies;
}

TEST_P(ShippedLevelTest, NoConstantDragOrSteadyZigzagWinsItFromTheSecondLevelOn)
{
    if (LevelNumber() == 1)
        GTEST_SKIP() << "the first level is won by holding, with or without a drag";
    for (const SimpleStrategy& strategy : SimpleStrategies(Bound(LevelNumber())))
    {
        SCOPED_TRACE(strategy.what);
        EXPECT_EQ(Play(LevelNumber(), strategy.events).first, LevelOutcome::Lost);
    }
}

TEST_P(ShippedLevelTest, HostilePointerScriptsEndItWithinTheBound)
{
    const Script scripts[] = {
        {"hard left",
         [](double) {
             return std::vector{Press(kPress, kHold), Move(kPress + 0.1, {0, kHold.y})};
         }},
        {"hard right",
         [](double) {
             return std::vector{Press(kPress, kHold), Move(kPress + 0.1, {1079, kHold.y})};
         }},
        {"zigzag at the limit",
         [](double bound) {
             std::vector<zr::PointerEvent> events{Press(kPress, kHold)};
             for (int swing = 0; kPress + swing < bound + 1.0; ++swing)
                 events.push_back(Move(kPress + 0.5 + swing, Dragged(swing % 2 == 0 ? 30.0f : -30.0f)));
             return events;
         }},
        {"release at the limit",
         [](double) {
             return std::vector{Press(kPress, kHold), Move(kPress + 0.2, Dragged(30)), Release(kPress + 0.6)};
         }},
        {"drag a little, then lift",
         [](double) {
             return std::vector{Press(kPress, kHold), Move(kPress + 0.5, Dragged(5)), Release(kPress + 1.0)};
         }},
    };
    double bound = Bound(LevelNumber());
    for (const Script& script : scripts)
    {
        SCOPED_TRACE(script.what);
        auto [outcome, end] = Play(LevelNumber(), script.events(bound));
        EXPECT_NE(outcome, LevelOutcome::Running);
        ASSERT_TRUE(end);
        EXPECT_LE(*end, bound + 2 * kFrame);
    }
}

INSTANTIATE_TEST_SUITE_P(BootList, ShippedLevelTest, ::testing::ValuesIn(autoplaytest::ShippedSceneNames()), CaseName);
} // namespace
} // namespace game
