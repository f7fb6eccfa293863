// The command line of ziprun as a new user meets it: a command line that cannot run as
// written exits 2 saying why, a runtime failure exits 1, no option is silently ignored,
// reading makes no folder, every run is finite, and a report names what it was given.
#include "ZiprunProcess.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using apptest::Quoted;
using apptest::RunZiprun;
using apptest::Scratch;

// No display, no advertising id from the environment, and data folders inside the scratch.
std::string Isolated(const Scratch& scratch)
{
    // A prefix for the shell command, hence the quoted paths. env removes the listed variables
    // before it applies assignments, so a test can append its own SDL_VIDEODRIVER after this text.
    return "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZIPRUN_ADVERTISING_ID HOME=" +
           Quoted((scratch / "home").string()) + " XDG_DATA_HOME=" + Quoted((scratch / "xdg").string());
}

TEST(CommandLineTest, UsageErrorsExitWith2AndSayWhatIsWrong)
{
    struct Case
    {
        const char* arguments;
        // Looked for anywhere in the error output, so the rest of the message can be reworded
        // without touching the table.
        const char* says;
    };
    // Two rows probe number limits. 18446744073709551616 is 2 to the power 64, one more than a
    // 64-bit unsigned integer holds. 1e308 is still a finite double, but at 60 frames a second it
    // would be 6e309 frames, beyond the double range. The data folder rows try the option before
    // and after the subcommand, since both places must give the same refusal.
    const Case cases[] = {
        {"--nonsense", "--nonsense"},
        {"sim --scene Level1 --frames -1", "-1"},
        {"sim --scene Level1 --frames 18446744073709551616", "18446744073709551616"},
        {"sim --scene Level1 --until seconds:1e308", "seconds:1e308"},
        {"events --service foo", "foo"},
        {"--screenshot shot.jpg", "PNG"},
        {"--frames -1", "-1"},
        {"--data-dir a sim --data-dir b --scene Level1", "given twice"},
        {"--data-dir a events --data-dir b", "given twice"},
        {"--scene Nope --frames 5", "no display"},
        {"--autoplay", "--autoplay"},
        {"--data-dir somewhere", "--data-dir"},
        {"--scene Level2 sim --scene Level1 --frames 1", "before `sim`"},
        {"--autoplay --frames 9 events", "--frames, --autoplay"},
        {"--data-dir somewhere lint", "before `lint`"},
        {"events --data-dir FILE", "is not a folder"},
        {"--data-dir FILE events", "is not a folder"},
        {"sim --scene Level1 --frames 1 --data-dir FILE", "is not a folder"},
        {"--data-dir FILE sim --level 1 --frames 1", "is not a folder"},
        {"serve --port 0 --data-dir FILE", "is not a folder"},
        {"--data-dir FILE serve --port 0", "is not a folder"},
        {"--data-dir a serve --data-dir b --port 0", "given twice"},
        {"--window --frames 1 --data-dir FILE", "is not a folder"},
    };
    Scratch scratch;
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the first process starts.
    std::ofstream(scratch / "file") << "not a folder";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.arguments);
        std::string arguments = c.arguments;
        // Stands for a path known only at run time. Only the first occurrence is replaced, so a
        // row may use FILE once; rows without it run as written.
        if (size_t file = arguments.find("FILE"); file != std::string::npos)
            arguments.replace(file, 4, Quoted((scratch / "file").string()));
        apptest::ProcessResult result = RunZiprun(scratch, arguments, Isolated(scratch));
        // EXPECT rather than ASSERT, so one wrong row does not hide the results of those after it.
        EXPECT_EQ(result.exitCode, 2) << result.err;
        EXPECT_NE(result.err.find(c.says), std::string::npos) << result.err;
        EXPECT_EQ(result.out.find("level 1"), std::string::npos) << "no level was played";
    }
    // XDG_DATA_HOME points here, so a single row that got as far as opening the default data
    // folder would leave it behind. Checking once after the loop covers the whole table.
    EXPECT_FALSE(std::filesystem::exists(scratch / "xdg")) << "nothing ran";
}

TEST(CommandLineTest, TheHelpSaysEveryRunIsCapped)
{
    Scratch scratch;
    apptest::ProcessResult result = RunZiprun(scratch, "sim --help");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(result.out.find("at most an hour of game time"), std::string::npos) << result.out;
    // An hour of 3600 seconds at 60 frames a second is 216000 frames.
    EXPECT_NE(result.out.find("216000"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("timeout"), std::string::npos) << result.out;
}

// Nobody plays Level1: it waits at its start panel until --until end gives up.
TEST(CommandLineTest, ARunThatReachesItsCapWithTheLevelGoingIsATimeoutAndFails)
{
    Scratch scratch;
    std::filesystem::path report = scratch / "r.json";
    apptest::ProcessResult result =
        RunZiprun(scratch, "sim --scene Level1 --until end --report " + Quoted(report.string()), Isolated(scratch));
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_NE(result.err.find("nobody plays"), std::string::npos) << result.err;
    // 18000 frames are 300 seconds, or five minutes, at 60 frames a second. The count is checked
    // here and in the report, so both have to change if the cap does.
    EXPECT_NE(result.out.find(" timeout after 18000 frames"), std::string::npos) << result.out;
    nlohmann::json document = nlohmann::json::parse(apptest::ReadFile(report));
    EXPECT_EQ(document["outcome"], "timeout");
    EXPECT_EQ(document["frames"], 18000);

    // The same scene and the same unfinished level, but with an explicit frame count. It writes to
    // the same report path, so reading "running" below also shows that the earlier report was
    // replaced.
    apptest::ProcessResult asked =
        RunZiprun(scratch, "sim --scene Level1 --frames 30 --report " + Quoted(report.string()), Isolated(scratch));
    EXPECT_EQ(asked.exitCode, 0) << "a run stopped where it was asked to is no failure";
    EXPECT_EQ(nlohmann::json::parse(apptest::ReadFile(report))["outcome"], "running");
}

// Two fresh folders and one seed: one advertising id, so one test group and one report.
TEST(CommandLineTest, SimGivesAFreshDataFolderTheAdvertisingIdOfTheSeed)
{
    Scratch scratch;
    // Each call gets a data folder and a report named after `folder`, so nothing carries over
    // between runs. Isolated removes ZIPRUN_ADVERTISING_ID, which leaves the seed as the thing
    // that differs between the ids.
    auto idAfterRun = [&](const std::string& folder, int seed) {
        std::filesystem::path data = scratch / folder;
        apptest::ProcessResult result =
            RunZiprun(scratch,
                      "sim --level 1 --frames 30 --seed " + std::to_string(seed) + " --data-dir " +
                          Quoted(data.string()) + " --report " + Quoted((scratch / (folder + ".json")).string()),
                      Isolated(scratch));
        // The ASSERT macros return without a value and so cannot be used in a lambda that returns
        // a string.
        EXPECT_EQ(result.exitCode, 0) << result.err;
        return apptest::ReadFile(data / "advertising_id");
    };
    std::string first = idAfterRun("first", 5);
    // Needed for the comparison below to mean something, as two empty texts would be equal too.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, idAfterRun("second", 5));
    // Another seed must give another id; a fixed id would pass the check above.
    EXPECT_NE(first, idAfterRun("third", 6));
    // Compared byte for byte, so a folder path or a wall clock time written to the report would
    // make this fail.
    EXPECT_EQ(apptest::ReadFile(scratch / "first.json"), apptest::ReadFile(scratch / "second.json"));
}

TEST(CommandLineTest, TheTopLevelDataFolderCountsForSimAndEvents)
{
    Scratch scratch;
    std::filesystem::path data = scratch / "data";
    apptest::ProcessResult sim =
        RunZiprun(scratch, "--data-dir " + Quoted(data.string()) + " sim --scene Boot --frames 5", Isolated(scratch));
    EXPECT_EQ(sim.exitCode, 0) << sim.err;
    EXPECT_TRUE(std::filesystem::exists(data / "progress.db"));
    // Reads back what the run above left behind, so this depends on those five frames of Boot
    // having recorded at least one event.
    apptest::ProcessResult events =
        RunZiprun(scratch, "--data-dir " + Quoted(data.string()) + " events --json", Isolated(scratch));
    EXPECT_EQ(events.exitCode, 0) << events.err;
    EXPECT_FALSE(nlohmann::json::parse(events.out).empty()) << "the events of that folder";
    EXPECT_FALSE(std::filesystem::exists(scratch / "xdg")) << "the default folder is left alone";
}

TEST(CommandLineTest, EventsReadsWithoutMakingTheDataFolder)
{
    Scratch scratch;
    // The three share one scratch folder, so a folder made by an early command also fails the
    // later ones. Even --clear has to succeed when there is nothing to clear.
    for (const char* arguments : {"events", "events --json", "events --clear"})
    {
        SCOPED_TRACE(arguments);
        apptest::ProcessResult result = RunZiprun(scratch, arguments, Isolated(scratch));
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_FALSE(std::filesystem::exists(scratch / "xdg"));
        EXPECT_FALSE(std::filesystem::exists(scratch / "home"));
    }
}

TEST(CommandLineTest, AReportThatCannotBeWrittenIsNamedAsGivenWithTheReason)
{
    Scratch scratch;
    // The "missing" folder is never created, so the report has no place to go although the run
    // itself is valid.
    std::string report = (scratch / "missing" / "r.json").string();
    apptest::ProcessResult result =
        RunZiprun(scratch, "sim --scene Level1 --frames 1 --report " + Quoted(report), Isolated(scratch));
    EXPECT_EQ(result.exitCode, 1);
    // With the colon the path must appear exactly as it was passed, followed by the reason.
    EXPECT_NE(result.err.find(report + ":"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("does not exist"), std::string::npos) << result.err;
    // The user never typed a name ending in .partial, so the message must not mention one.
    EXPECT_EQ(result.err.find(".partial"), std::string::npos) << result.err;
}

// An off-screen driver shows nobody the window: without a frame limit it must not run.
TEST(CommandLineTest, AWindowNobodyCanSeeSaysSoAndFails)
{
    Scratch scratch;
    // The driver is assigned after Isolated has removed it, so this value holds. If the program
    // does not stop by itself, timeout ends it after 120 seconds with exit code 124, and the test
    // fails instead of hanging.
    std::string offscreen = Isolated(scratch) + " SDL_VIDEODRIVER=offscreen timeout 120";
    apptest::ProcessResult result = RunZiprun(scratch, "--window", offscreen);
    EXPECT_EQ(result.exitCode, 1) << "124 is the timeout: it ran unseen";
    EXPECT_NE(result.err.find("no window can be shown"), std::string::npos) << result.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "xdg")) << "nothing was opened";
}

// Watching the bot must not advance the player's save.
TEST(CommandLineTest, WatchingTheBotInTheWindowKeepsItsProgressInMemory)
{
    Scratch scratch;
    std::string offscreen = Isolated(scratch) + " SDL_VIDEODRIVER=offscreen timeout 120";
    // Three frames are a limit, so the off-screen driver is accepted here, unlike in a run with no
    // end.
    apptest::ProcessResult watched = RunZiprun(scratch, "--window --autoplay --frames 3 --size 90x160", offscreen);
    EXPECT_EQ(watched.exitCode, 0) << watched.err;
    EXPECT_FALSE(std::filesystem::exists(scratch / "xdg")) << "no data folder made or touched";

    // The second half sets the bound of the rule: progress stays in memory only while no folder is
    // named. With --data-dir the same run has to write its progress there.
    std::filesystem::path data = scratch / "data";
    apptest::ProcessResult named = RunZiprun(
        scratch, "--window --autoplay --frames 3 --size 90x160 --data-dir " + Quoted(data.string()), offscreen);
    EXPECT_EQ(named.exitCode, 0) << named.err;
    EXPECT_TRUE(std::filesystem::exists(data / "progress.db")) << "a named folder is used";
}
} // namespace
