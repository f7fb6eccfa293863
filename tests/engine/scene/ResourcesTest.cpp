// Resources read JSON under resources/ only: paths that would leave it are refused with
// an error line, a missing one reads as absent without a line, a broken one is logged
// with its file and place.
#include "engine/scene/Resources.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace zr
{
namespace
{
class ResourcesTest : public ::testing::Test
{
protected:
    void SetUp() override { Resources::SetAssetRoot(std::string(ZIPRUN_TEST_FIXTURES) + "/resources-basic"); }
    void TearDown() override { Resources::SetAssetRoot(ZIPRUN_ASSET_DIR); }
    MemoryLogSink log_;
};

TEST_F(ResourcesTest, LoadsByPathWithoutExtension)
{
    auto json = Resources::LoadJson("Folder/Good");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["answer"], 42);
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(ResourcesTest, PathsLeavingTheFolderAreRefused)
{
    // "../Outside" exists next to resources/ and must stay out of reach.
    for (const char* path :
         {"../Outside", "Folder/../../Outside", "/etc/passwd", "", "Folder//Good", "./Folder/Good", "Folder\\Good"})
    {
        log_.Clear();
        EXPECT_FALSE(Resources::LoadJson(path)) << path;
        EXPECT_TRUE(log_.Contains("refused")) << path;
    }
}

TEST_F(ResourcesTest, MissingResourceIsAbsentWithoutAnErrorLine)
{
    EXPECT_FALSE(Resources::LoadJson("Folder/Missing"));
    EXPECT_FALSE(Resources::LoadJson("Folder")); // a folder is not a resource
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(ResourcesTest, UnparsableResourceIsLoggedWithFileAndPlace)
{
    EXPECT_FALSE(Resources::LoadJson("Broken"));
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0].level, LogLevel::Error);
    EXPECT_NE(log_.lines[0].text.find("resources/Broken.json:3:3: invalid JSON"), std::string::npos)
        << log_.lines[0].text;
}
} // namespace
} // namespace zr

TEST(ResourcesSecrets, AParseErrorNeverQuotesTheFile)
{
    namespace fs = std::filesystem;
    fs::path root = fs::temp_directory_path() / "ziprun-resources-secret";
    fs::create_directories(root / "resources");
    {
        std::ofstream out(root / "resources" / "Keys.json");
        out << "{\"token\": \"s3cr3t-t0ken\" oops}";
    }
    zr::MemoryLogSink sink;
    zr::Resources::SetAssetRoot(root);
    EXPECT_FALSE(zr::Resources::LoadJson("Keys").has_value());
    zr::Resources::SetAssetRoot(ZIPRUN_ASSET_DIR);
    ASSERT_FALSE(sink.lines.empty());
    for (const auto& line : sink.lines)
        EXPECT_EQ(line.text.find("s3cr3t"), std::string::npos) << line.text;
    fs::remove_all(root);
}
