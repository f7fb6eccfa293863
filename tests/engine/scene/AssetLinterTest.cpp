// Lint checks every scene and template of a folder the way loading would: the shipped
// assets pass, a broken fixture fails with its full list, and a template used by many
// scenes has its problem listed once.
#include "TestComponents.h"

#include "engine/scene/AssetLinter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace zr::test
{
namespace
{
using ::testing::HasSubstr;

class Lint : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestComponents(); }
};

TEST_F(Lint, FixtureWithTemplatesPasses)
{
    LintReport report = AssetLinter::LintDirectory(Fixture("scenes-basic"));
    EXPECT_TRUE(report.Passed()) << report.problems.Text();
    EXPECT_EQ(report.templates, 3);
    EXPECT_EQ(report.scenes, 3);
}

TEST_F(Lint, BrokenFixtureFailsWithEveryProblem)
{
    LintReport report = AssetLinter::LintDirectory(Fixture("scenes-broken"));
    EXPECT_FALSE(report.Passed());
    EXPECT_EQ(report.problems.Size(), 3u) << report.problems.Text();
    EXPECT_THAT(report.Summary(), HasSubstr("lint: 3 problems in 1 scene and 0 templates"));
}

TEST_F(Lint, TemplateUsedByManyScenesIsReportedOnce)
{
    LintReport report = AssetLinter::LintDirectory(Fixture("scenes-bad-template"));
    ASSERT_EQ(report.problems.Size(), 1u) << report.problems.Text();
    EXPECT_EQ(report.problems.All()[0].file, "templates/crate.json");
}

TEST_F(Lint, FolderWithoutAssetsFails)
{
    LintReport report = AssetLinter::LintDirectory(Fixture("resources-basic"));
    EXPECT_FALSE(report.Passed());
    EXPECT_THAT(report.problems.Text(), HasSubstr("no scenes/ or templates/ folder"));
}
} // namespace
} // namespace zr::test
