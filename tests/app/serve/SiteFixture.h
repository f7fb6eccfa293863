// A small web site in a scratch folder for the server's tests: the page, a content-hashed
// module with brotli and gzip copies, an icon with only a gzip copy, a hidden file, a
// sub-folder, and a link that leads out of the site to a file beside it.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace servetest
{
constexpr const char* kHashedModule = "ziprun.0123456789abcdef.wasm";

inline void WriteFile(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class SiteFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = std::filesystem::path(::testing::TempDir()) /
                ("ziprun-serve-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(root_);
        site_ = root_ / "site";
        WriteFile(site_ / "index.html", "<!DOCTYPE html><title>page</title>");
        WriteFile(site_ / kHashedModule, "module bytes");
        WriteFile(site_ / (std::string(kHashedModule) + ".br"), "brotli bytes");
        WriteFile(site_ / (std::string(kHashedModule) + ".gz"), "gzip bytes");
        WriteFile(site_ / "icon.svg", "<svg/>");
        WriteFile(site_ / "icon.svg.gz", "gzip svg");
        WriteFile(site_ / ".hidden", "not served");
        WriteFile(site_ / "levels" / "index.html", "levels page");
        WriteFile(root_ / "secret.txt", "outside the site");
        std::filesystem::create_symlink(root_ / "secret.txt", site_ / "link.txt");
    }
    void TearDown() override { std::filesystem::remove_all(root_); }

    std::filesystem::path root_;
    std::filesystem::path site_;
};
} // namespace servetest
