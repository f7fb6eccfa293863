// ScratchFolder: a fresh folder under the system's temporary folder for one test, removed
// with everything in it (permissions restored first, so a locked file cannot keep it).
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace zr::test
{
class ScratchFolder
{
public:
    explicit ScratchFolder(const std::string& prefix = "ziprun-test-")
    {
        std::random_device device;
        path_ = std::filesystem::temp_directory_path() / (prefix + std::to_string(device()) + std::to_string(device()));
        std::filesystem::create_directories(path_);
    }
    ~ScratchFolder()
    {
        std::error_code ignored;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(path_, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    // Writes `text` to `name` inside the folder and returns its path.
    std::filesystem::path Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(path_ / name, std::ios::binary) << text;
        return path_ / name;
    }

private:
    std::filesystem::path path_;
};
} // namespace zr::test
