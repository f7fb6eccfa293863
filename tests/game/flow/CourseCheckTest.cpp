// Whether a level's course is closed and it has its start hint: small scenes of a rig, a
// finish at z 50 and deadly rails of the shipped templates, each checked as built; and
// every shipped level.
#include "tests/game/flow/LevelTestRun.h"

#include "engine/core/ProblemList.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"
#include "game/flow/CourseCheck.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace game
{
namespace
{
// The z scale is the rail's length: centred at z 25 with scale 50, it covers z 0 to 50, so one
// rail closes its whole side up to the finish.
const char* const kLeftRail =
    R"({"template": "@DeathRail", "name": "RailL", "position": [-4, 0, 25], "scale": [1, 1, 50]})";
const char* const kRightRail =
    R"({"template": "@DeathRail", "name": "RailR", "position": [4, 0, 25], "scale": [1, 1, 50]})";

// Ends in a comma because it is spliced in ahead of the finish zone; leaving it out still gives
// valid JSON.
const char* const kHint = R"({"name": "LevelHint", "components": [{"type": "LevelHint", "_hint": ["go"],
                                 "_hintText": "#GameCanvas/StartPanel/Help:Text"}]},)";

// `bounds` is a list of JSON objects parted by commas, with none at the end; an empty string gives
// a Bounds object without children. The defaults make a level whose only possible problems lie in
// its rails.
std::string LevelText(const std::string& bounds, int aimLimit = 30, bool rig = true, bool hint = true)
{
    return std::string(R"({"objects": [
      {"name": "GameController", "components": [{"type": "GameController", "BorderY": )") +
           std::to_string(aimLimit) + R"(}]},
      {"template": "@GameCanvas", "name": "GameCanvas"},)" +
           (rig ? R"({"template": "@Rig", "name": "Rig"},)" : "") + (hint ? kHint : "") + R"(
      {"template": "@FinishZone", "name": "FinishZone", "position": [0, 0, 50]},
      {"name": "Bounds", "children": [)" +
           bounds + "]}]}";
}

// Gives each problem as "field|message", so a problem with no field starts with "|". Parsing and
// checking share one list, so a problem noted while reading the text would show up in the result
// too. Text that gives no scene fails the test here, as the empty list returned would otherwise
// match a case that expects no problems.
std::vector<std::string> Check(const std::string& text)
{
    // Made before the text is read, since its constructor registers the engine and game components
    // that the scene names.
    leveltest::LevelRun run;
    auto library = zr::TemplateLibrary::Create(ZIPRUN_ASSET_DIR);
    zr::ProblemList problems;
    auto scene = zr::SceneFile::FromText(text, "course", library, problems);
    EXPECT_TRUE(scene.has_value()) << problems.Text();
    if (!scene)
        return {};
    // No frame is stepped after the build, so the check sees the objects as placed, before their
    // components start.
    scene->Build(run.World());
    CourseCheck::CheckLevel(run.World(), "scenes/Course.json", problems);
    std::vector<std::string> messages;
    for (const zr::Problem& problem : problems.All())
        messages.push_back(problem.field + "|" + problem.message);
    return messages;
}

TEST(CourseCheckTest, NamesEachOpenSideAndItsFirstGap)
{
    struct Case
    {
        const char* what;
        std::string text;
        std::vector<std::string> problems;
    };
    // The first rail covers z 0 to 20 and the second z 30 to 50, which leaves z 20 to 30 open.
    const std::string gapped =
        R"({"template": "@DeathRail", "name": "RailR1", "position": [4, 0, 10], "scale": [1, 1, 20]},
        {"template": "@DeathRail", "name": "RailR2", "position": [4, 0, 40], "scale": [1, 1, 20]})";
    const std::string open = " between z 0.0 and 50.0: no deadly bound (tagged \"Death\", with a DeathZone) there";
    // The spikes would span z -5 to 55 on the right, yet that side still counts as open. In the
    // last case both rails and the hint are missing too, but without a rig the scene is not held
    // to the rules of a level.
    const Case cases[] = {
        {"closed", LevelText(std::string(kLeftRail) + "," + kRightRail), {}},
        {"no left rail", LevelText(kRightRail), {"|the course is not closed on the left" + open}},
        {"no rails",
         LevelText(""),
         {"|the course is not closed on the left" + open, "|the course is not closed on the right" + open}},
        {"a gap on the right",
         LevelText(std::string(kLeftRail) + "," + gapped),
         {"|the course is not closed on the right between z 20.0 and 30.0: no deadly bound (tagged \"Death\", with a "
          "DeathZone) there"}},
        {"spikes are no bound",
         LevelText(std::string(kLeftRail) +
                   R"(, {"template": "@DeathHazard", "name": "Spikes", "position": [4, 0, 25],
                                              "scale": [1, 1, 60]})"),
         {"|the course is not closed on the right" + open}},
        {"an aim limit of 90",
         LevelText(std::string(kLeftRail) + "," + kRightRail, 90),
         {"GameController.BorderY|an aim limit of 90 degrees or more lets the rig walk back along the course"}},
        {"no hint",
         LevelText(std::string(kLeftRail) + "," + kRightRail, 30, true, false),
         {"|the level has no LevelHint: its start panel needs a hint of its own"}},
        {"no rig, no level", LevelText("", 30, false, false), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Check(c.text), c.problems);
    }
}

TEST(CourseCheckTest, EveryShippedLevelIsClosed)
{
    // No LevelRun is made in this test, so the components have to be registered by hand before the
    // level files are read.
    leveltest::LevelRun::RegisterComponents();
    zr::ProblemList problems;
    CourseCheck::CheckDirectory(ZIPRUN_ASSET_DIR, problems);
    EXPECT_TRUE(problems.Empty()) << problems.Text();
}
} // namespace
} // namespace game
