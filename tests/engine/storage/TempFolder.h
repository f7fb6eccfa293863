// TempFolder: a fresh folder under the system's temporary folder for one test, removed
// with everything in it when the test ends. Named after the process and the test, so
// tests running side by side never share one, and never touch the user's data folder.
#pragma once

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zr::test
{
class TempFolder
{
public:
    TempFolder()
    {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            "ziprun-storage-" + std::to_string(::getpid()) + "-" + test->test_suite_name() + "-" + test->name();
        for (char& c : name)
            if (c == '/')
                c = '_';
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Files in folder whose names start with prefix, sorted.
inline std::vector<std::filesystem::path> FilesStartingWith(const std::filesystem::path& folder,
                                                            const std::string& prefix)
{
    std::vector<std::filesystem::path> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind(prefix, 0) == 0)
            found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

// The set-aside copies of original in its folder, without SQLite's side files.
inline std::vector<std::filesystem::path> SetAsideCopies(const std::filesystem::path& original)
{
    std::vector<std::filesystem::path> copies;
    for (const std::filesystem::path& file :
         FilesStartingWith(original.parent_path(), original.filename().string() + ".damaged-"))
    {
        const std::string name = file.filename().string();
        const bool side = name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
        if (!side)
            copies.push_back(file);
    }
    return copies;
}

// How many error lines the sink has seen.
inline size_t ErrorLines(const MemoryLogSink& sink)
{
    return size_t(std::count_if(sink.lines.begin(), sink.lines.end(),
                                [](const MemoryLogSink::Line& line) { return line.level == LogLevel::Error; }));
}
} // namespace zr::test
