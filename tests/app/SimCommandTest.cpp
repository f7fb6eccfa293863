// `ziprun sim` as a level designer runs it: the report is the same byte for byte for the
// same seed, input and starting data; a scripted win shows the level's reports and the
// win panel a second after the completion; a recorded run played again as input ends the
// same way; bad input is refused, saying what and where.
#include "ZiprunProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
using apptest::Fixture;
using apptest::Quoted;
using apptest::RunZiprun;
using apptest::Scratch;

// Report gives this same id to every run, so it is one input in which two compared reports cannot
// differ.
const std::string kAdvertisingId = "11111111-2222-4333-8444-555555555555";

// One sim run in a fresh data folder of its own; returns the report's text.
std::string Report(const Scratch& scratch, const std::string& name, const std::string& arguments)
{
    std::filesystem::path report = scratch / (name + ".json");
    apptest::ProcessResult result =
        RunZiprun(scratch, "sim " + arguments + " --advertising-id " + kAdvertisingId + " --data-dir " +
                               Quoted((scratch / (name + "-data")).string()) + " --report " + Quoted(report.string()));
    // A failed run is noted but the function still returns. If no report was written, ReadFile
    // gives an empty string, and a caller that parses it gets an exception from the JSON library.
    EXPECT_EQ(result.exitCode, 0) << result.err;
    return apptest::ReadFile(report);
}

TEST(SimReportTest, TheSameSeedAndInputGiveTheSameReportByteForByte)
{
    // Scripted input and the bot reach the level by different routes, so each has to be repeatable
    // by itself.
    const std::vector<std::string> inputs = {"--input " + Quoted(Fixture("autoplay-hold-straight.json")), "--autoplay"};
    Scratch scratch;
    for (const std::string& input : inputs)
    {
        SCOPED_TRACE(input);
        std::string arguments = "--level 1 --seed 5 " + input;
        std::string first = Report(scratch, "first", arguments);
        std::string second = Report(scratch, "second", arguments);
        // Two runs that both wrote nothing would compare equal, so the text must be there before
        // the comparison means anything. It is an ASSERT because the parse below throws on empty
        // text.
        ASSERT_FALSE(first.empty());
        EXPECT_EQ(first, second);
        nlohmann::json report = nlohmann::json::parse(first);
        // These checks show that the equal reports hold real events and log lines, and that the
        // seed given on the command line reached the run.
        EXPECT_FALSE(report["events"].empty());
        EXPECT_FALSE(report["log"].empty());
        EXPECT_EQ(report["run"]["seed"], 5);
    }
}

// The game time of the first event the service received with these values.
std::optional<double> EventTime(const nlohmann::json& report, const std::string& service, const std::string& call,
                                const nlohmann::json& values)
{
    // Only the first key of `values` is compared, so callers pass a single pair such as status and
    // start. The contains test has to come before the lookup, because operator[] on a const json
    // object has no defined result for a key that is absent.
    for (const nlohmann::json& event : report["events"])
        if (event["service"] == service && event["call"] == call && event["values"].contains(values.begin().key()) &&
            event["values"][values.begin().key()] == values.begin().value())
            return event["time"].get<double>();
    // An empty optional keeps "no such event" apart from an event at time 0, and lets a test
    // assert that something was not reported.
    return std::nullopt;
}

TEST(SimReportTest, AScriptedWinShowsTheLevelStartTheCompletionAndTheWinPanelOneSecondLater)
{
    Scratch scratch;
    nlohmann::json report = nlohmann::json::parse(
        Report(scratch, "win", "--level 1 --input " + Quoted(Fixture("autoplay-hold-straight.json"))));
    EXPECT_EQ(report["scene"], "Level1");
    // The checks below read endTime and panelTime as doubles. In a run that has not ended both are
    // null, and get<double> would throw, so the test stops here with the frame count instead.
    ASSERT_EQ(report["outcome"], "won") << "the run reached frame " << report["frames"];
    std::optional<double> started = EventTime(report, "analytics", "progression", {{"status", "start"}});
    std::optional<double> completed = EventTime(report, "analytics", "progression", {{"status", "complete"}});
    ASSERT_TRUE(started);
    ASSERT_TRUE(completed);
    EXPECT_LT(*started, *completed);
    EXPECT_FALSE(EventTime(report, "analytics", "progression", {{"status", "fail"}}));
    EXPECT_EQ(report["endTime"].get<double>(), *completed) << "the finish is the completion report's frame";
    // The panel can only appear on a frame, so the delay is one second plus at most the rest of a
    // frame. At 60 frames a second that is between 1.0 and about 1.0167 s, with 1e-6 on either
    // side for rounding.
    double panelDelay = report["panelTime"].get<double>() - *completed;
    EXPECT_GE(panelDelay, 1.0 - 1e-6);
    EXPECT_LE(panelDelay, 1.0 + 1.0 / 60.0 + 1e-6);
    EXPECT_EQ(report["Level"]["before"], 1);
    EXPECT_EQ(report["Level"]["after"], 1) << "the win button was never tapped";
}

TEST(SimReportTest, ARecordedRunPlayedAgainAsInputEndsTheSameWay)
{
    Scratch scratch;
    // The bot's run writes this file and the second run reads it back as its script, so the two
    // runs must stay in this order.
    const std::string record = (scratch / "bot-record.json").string();
    nlohmann::json bot =
        nlohmann::json::parse(Report(scratch, "bot", "--level 2 --autoplay --record " + Quoted(record)));
    ASSERT_EQ(bot["outcome"], "won");
    nlohmann::json script = nlohmann::json::parse(apptest::ReadFile(record));
    // A recording with next to no events could still parse, so its size and the presence of a
    // press are checked before it is trusted as input.
    ASSERT_GT(script["events"].size(), 10u) << "a press, the drags, a release";
    EXPECT_TRUE(std::any_of(script["events"].begin(), script["events"].end(),
                            [](const nlohmann::json& event) { return event.contains("press"); }));

    nlohmann::json again = nlohmann::json::parse(Report(scratch, "again", "--level 2 --input " + Quoted(record)));
    EXPECT_EQ(again["outcome"], "won");
    // The times are compared exactly, with no tolerance: a replay that finishes even one frame
    // earlier or later than the bot's run fails here.
    for (const char* counter : {"EnemyCount", "endTime", "panelTime"})
        EXPECT_EQ(again[counter], bot[counter]) << counter;
    EXPECT_EQ(again["Money"], bot["Money"]);
}

TEST(SimReportTest, FramesIsShorthandForUntilFramesAndTheReportHoldsTheRun)
{
    Scratch scratch;
    // The level is opened with --scene, not --level, so it runs without the boot scene. That is
    // why the progress value further down is null here, but 1 in the scripted win.
    std::string input = "--scene Level1 --input " + Quoted(Fixture("autoplay-hold-straight.json"));
    std::string shorthand = Report(scratch, "frames", input + " --frames 120");
    // The whole reports must match, including the part that repeats the run's options. So --frames
    // 120 has to be turned into frames:120 before the report is written, not just obeyed.
    EXPECT_EQ(shorthand, Report(scratch, "until", input + " --until frames:120"));

    nlohmann::json report = nlohmann::json::parse(shorthand);
    EXPECT_EQ(report["run"]["scene"], "Level1");
    EXPECT_EQ(report["run"]["until"], "frames:120");
    EXPECT_EQ(report["outcome"], "running");
    EXPECT_EQ(report["frames"], 120);
    // 120 frames of 1/60 s make 2.0 s. The small margin allows for floating point rounding.
    EXPECT_NEAR(report["gameTime"].get<double>(), 2.0, 1e-5);
    // The run stops at frame 120 while still in play, so neither the finish nor the win panel has
    // a time. Both keys hold null, not zero, which could be read as a real time.
    EXPECT_TRUE(report["endTime"].is_null());
    EXPECT_TRUE(report["panelTime"].is_null());
    EXPECT_TRUE(report["Level"]["before"].is_null()) << "a level opened on its own has no progress store";
    EXPECT_TRUE(report["EnemyCount"].is_number_integer()) << "the counters are in the report";
    int rotations = 0;
    for (const nlohmann::json& line : report["log"])
        rotations += line["level"] == "debug" && line["text"].get<std::string>().starts_with("Try to rotate ");
    EXPECT_EQ(rotations, 115) << "one line a frame of the hold: frames 6 (the press at 0.1 s) to 120";
}

TEST(SimCommandTest, ABrokenInputScriptIsRefusedNamingTheFileAndTheEvent)
{
    Scratch scratch;
    // The plain path is kept for the search in stderr. Quoted only adds marks for the shell, which
    // the program never sees.
    std::string script = Fixture("autoplay-broken-script.json");
    apptest::ProcessResult result = RunZiprun(scratch, "sim --scene Level1 --input " + Quoted(script) + " --data-dir " +
                                                           Quoted((scratch / "data").string()) + " --report " +
                                                           Quoted((scratch / "r.json").string()));
    // A bad input file ends with 1, while a command line that cannot be accepted ends with 2, as
    // the last two tests of this file expect.
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find(script), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("event 2"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "r.json"));
    EXPECT_FALSE(std::filesystem::exists(scratch / "data")) << "refused before anything ran";
}

// A level the boot scene loads but that is refused on the way (here its enemies' animation
// controller is broken) ends the run at once, as refused, instead of playing the boot
// scene until the cap.
TEST(SimCommandTest, ALevelThatIsRefusedOnTheWayStopsTheRunAsRefused)
{
    Scratch scratch;
    std::filesystem::path assets = scratch / "assets";
    // The test breaks one of the assets, so it works on a copy and leaves the folder used by other
    // tests as it was.
    std::filesystem::copy(ZIPRUN_ASSET_DIR, assets, std::filesystem::copy_options::recursive);
    std::ofstream(assets / "animations" / "Enemy.json") << "{";
    std::filesystem::path report = scratch / "r.json";
    apptest::ProcessResult result =
        RunZiprun(scratch, "sim --assets " + Quoted(assets.string()) + " --level 1 --autoplay --data-dir " +
                               Quoted((scratch / "data").string()) + " --report " + Quoted(report.string()));
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("animations/Enemy.json:1:2: invalid JSON"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("sim: scene \"Level1\" cannot be loaded (its problems are above); the run stops"),
              std::string::npos)
        << result.err;
    // The run must end because of the refusal. This message would mean that it had gone on until
    // the frame cap.
    EXPECT_EQ(result.err.find("the cap of --until end"), std::string::npos) << result.err;
    // The report is written even though the exit code is 1, so a designer can read the problems
    // there as well as in stderr.
    nlohmann::json written = nlohmann::json::parse(apptest::ReadFile(report));
    EXPECT_EQ(written["outcome"], "refused");
    EXPECT_EQ(written["refusedScene"], "Level1");
    EXPECT_FALSE(written["problems"].empty());
    EXPECT_LT(written["frames"].get<int>(), 10) << "stopped on the frame of the refusal";
}

// A scene refused before anything plays (missing, or an assets folder without a boot
// scene) still gives the report the designer asked for: outcome refused, with the problems.
TEST(SimCommandTest, AFirstSceneThatIsRefusedStillWritesTheReport)
{
    struct Case
    {
        const char* arguments;
        const char* scene;
        const char* problem;
    };
    const std::string broken = std::string(ZIPRUN_ASSET_DIR) + "/../docs/examples/broken-assets";
    // The first case names a scene that the normal assets lack. The second asks for a level, but
    // it is the boot scene that is refused, because --level goes through Boot first.
    const std::vector<Case> cases = {{"--scene Nope", "Nope", "scenes/Nope.json"},
                                     {"--level 1 --assets BROKEN", "Boot", "scenes/Boot.json"}};
    Scratch scratch;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        std::string arguments = c.arguments;
        // BROKEN stands for a path known only when the test is built; 6 is the length of that
        // word. The path goes in quoted, since the arguments pass through a shell.
        if (size_t at = arguments.find("BROKEN"); at != std::string::npos)
            arguments.replace(at, 6, Quoted(broken));
        std::filesystem::path report = scratch / "r.json";
        // Both cases write to the same path. Without this, the report of the first case would
        // satisfy the exists check of the second.
        std::filesystem::remove(report);
        apptest::ProcessResult result =
            RunZiprun(scratch, "sim " + arguments + " --autoplay --data-dir " + Quoted((scratch / "data").string()) +
                                   " --report " + Quoted(report.string()));
        EXPECT_EQ(result.exitCode, 1) << result.err;
        EXPECT_EQ(result.err.find("the current scene stays"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find("cannot be loaded; the run stops there"), std::string::npos) << result.err;
        ASSERT_TRUE(std::filesystem::exists(report)) << result.err;
        nlohmann::json written = nlohmann::json::parse(apptest::ReadFile(report));
        EXPECT_EQ(written["outcome"], "refused");
        EXPECT_EQ(written["refusedScene"], c.scene);
        // No scene was ever playing, so no frame may be counted, unlike the refusal on the way,
        // where a few boot frames have passed.
        EXPECT_EQ(written["frames"], 0);
        // This must stop the test on a mismatch, because the next line reads element 0.
        ASSERT_EQ(written["problems"].size(), 1u) << written["problems"];
        EXPECT_NE(written["problems"][0].get<std::string>().find(c.problem), std::string::npos) << written["problems"];
    }
}

TEST(SimCommandTest, UntilTextsItCannotReadAreRefusedQuoted)
{
    Scratch scratch;
    // Some of these are numbers that read well but are too large: 216001 frames at 60 a second is
    // just over 3600 s, and 3600.5 s is just over it too. 18446744073709551616 is 2^64, which
    // would wrap to 0 in a 64-bit integer if overflow went unnoticed.
    for (const char* until : {"later", "frames:", "frames:-1", "frames:10x", "seconds:soon", "seconds:-2",
                              "seconds:1e308", "seconds:3600.5", "frames:216001", "frames:18446744073709551616"})
    {
        SCOPED_TRACE(until);
        apptest::ProcessResult result = RunZiprun(scratch, std::string("sim --scene Level1 --until ") + until);
        EXPECT_EQ(result.exitCode, 2) << "a usage error";
        EXPECT_NE(result.err.find(std::string("\"") + until + "\""), std::string::npos) << result.err;
    }
}

TEST(SimCommandTest, ContradictoryOrIncompleteCommandLinesAreRefused)
{
    Scratch scratch;
    // Scene and level exclude each other, as do bot and script, and --frames and --until. The
    // large numbers sit one past an integer's range: 4294967296 is 2^32 for the seed and
    // 2147483648 is 2^31 for the level.
    for (const char* arguments :
         {"", "--scene Level1 --level 1", "--level 0", "--scene Level1 --autoplay --input x.json",
          "--scene Level1 --frames 3 --until end", "--scene Level1 --frames -1",
          "--scene Level1 --frames 18446744073709551616", "--scene Level1 --frames 216001",
          "--scene Level1 --frames 1e3", "--scene Level1 --seed -1", "--scene Level1 --seed 4294967296", "--level -3",
          "--level 2147483648"})
    {
        SCOPED_TRACE(arguments);
        apptest::ProcessResult result = RunZiprun(scratch, std::string("sim ") + arguments);
        EXPECT_EQ(result.exitCode, 2) << "a usage error";
        EXPECT_FALSE(result.err.empty());
    }
}
} // namespace
