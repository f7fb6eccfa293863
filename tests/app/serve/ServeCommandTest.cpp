// `ziprun serve` refuses what it cannot do with one line and the README's exit codes:
// no site folder, a port in use, a port out of range.
#include "../ZiprunProcess.h"

#include "app/serve/SiteServer.h"

#include <gtest/gtest.h>

namespace servetest
{
namespace
{
using apptest::Scratch;

// A server that did start would run until stopped: the timeout ends the test instead.
apptest::ProcessResult RunServe(const Scratch& scratch, const std::string& arguments)
{
    return apptest::RunZiprun(scratch, arguments, "timeout 60");
}

size_t Lines(const std::string& text) { return static_cast<size_t>(std::count(text.begin(), text.end(), '\n')); }

TEST(ServeCommand, SaysWhenTheSiteFolderIsMissing)
{
    Scratch scratch;
    apptest::ProcessResult run = RunServe(scratch, "serve --port 0 --site " + (scratch / "nowhere").string() +
                                                       " --data-dir " + (scratch / "d").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("nowhere does not exist"), std::string::npos) << run.err;
}

TEST(ServeCommand, SaysWhenThePortIsInUse)
{
    Scratch scratch;
    std::filesystem::create_directories(scratch / "site");
    ziprun::SiteServer holder(scratch / "site", nullptr);
    zr::Result<int> port = holder.Bind("127.0.0.1", 0);
    ASSERT_TRUE(port);
    apptest::ProcessResult run =
        RunServe(scratch, "serve --port " + std::to_string(port.Value()) + " --site " + (scratch / "site").string() +
                              " --data-dir " + (scratch / "d").string());
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(Lines(run.err), 1u) << run.err;
    EXPECT_NE(run.err.find("is in use"), std::string::npos) << run.err;
}

TEST(ServeCommand, RefusesAPortOutOfRangeAsAUsageError)
{
    Scratch scratch;
    EXPECT_EQ(RunServe(scratch, "serve --port 65536").exitCode, 2);
    EXPECT_EQ(RunServe(scratch, "serve --port -1").exitCode, 2);
    EXPECT_EQ(RunServe(scratch, "--advertising-id abc serve").exitCode, 2);
}
} // namespace
} // namespace servetest
