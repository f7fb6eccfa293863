// The first level forgives a first try: a hold with a swerve of up to 15 % of the screen
// width to either side, held for up to 1.5 s and begun at any moment of the walk, then a
// return of the finger to where the hold began, never loses. A swerve leaves the rig
// beside the line for the rest of the level, so this holds only if the level's layout
// covers every such place. One case per swerve size, so they run side by side.
#include "ShippedRun.h"

#include "engine/input/PointerScript.h"
#include "engine/input/ScriptedPointer.h"

#include <gtest/gtest.h>

#include <string>

namespace game
{
namespace
{
constexpr glm::vec2 kHold{540.0f, 700.0f};
constexpr double kPress = 0.25;            // the level is loaded by then
constexpr float kPixelsPerPercent = 10.8f; // of the 1080-pixel-wide screen
constexpr double kLengths[] = {0.3, 0.6, 1.0, 1.5};
constexpr double kMomentStep = 0.75; // seconds between the moments a swerve begins
constexpr double kLastMoment = 21.0; // the walk to the finish takes about 20 s

class Level1SwerveTest : public ::testing::TestWithParam<int>
{
};

LevelOutcome PlaySwerve(float percent, double length, double moment)
{
    const glm::vec2 aside{kHold.x + percent * kPixelsPerPercent, kHold.y};
    zr::ScriptedPointer pointer(zr::PointerScript(zr::PointerScript::kDefaultScreen,
                                                  {{kPress, zr::PointerEvent::Kind::Press, kHold},
                                                   {kPress + moment, zr::PointerEvent::Kind::Move, aside},
                                                   {kPress + moment + length, zr::PointerEvent::Kind::Move, kHold}}));
    autoplaytest::ShippedRun run;
    run.StartLevel(1, pointer);
    run.RunToEnd();
    return run.Watch().Outcome();
}

TEST_P(Level1SwerveTest, ASwerveAndAReturnToTheCentreNeverLoses)
{
    for (double length : kLengths)
        for (double moment = 0.1; moment <= kLastMoment; moment += kMomentStep)
            EXPECT_EQ(PlaySwerve(float(GetParam()), length, moment), LevelOutcome::Won)
                << GetParam() << " % for " << length << " s from " << moment << " s after the press";
}

std::string SizeName(const ::testing::TestParamInfo<int>& info)
{
    return (info.param < 0 ? "Left" : "Right") + std::to_string(std::abs(info.param));
}

INSTANTIATE_TEST_SUITE_P(Sizes, Level1SwerveTest, ::testing::Values(-15, -10, -5, 5, 10, 15), SizeName);
} // namespace
} // namespace game
