#include "engine/scene/AssetPath.h"

#include <algorithm>

namespace zr
{
namespace
{
// Where an installed binary's assets lie, from its own folder.
const std::filesystem::path kInstalledAssets = "../share/ziprun/assets";

std::filesystem::path RunningExecutable()
{
    std::error_code error;
    std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : executable;
}

std::filesystem::path& AssetDir()
{
    static std::filesystem::path dir = ShippedAssetDir(RunningExecutable());
    return dir;
}
} // namespace

std::filesystem::path DefaultAssetDir() { return AssetDir(); }

void SetAssetDir(std::filesystem::path dir) { AssetDir() = std::move(dir); }

std::filesystem::path ShippedAssetDir(const std::filesystem::path& executable)
{
    std::error_code error;
    // For /opt/bin/ziprun this gives /opt/share/ziprun/assets: the ".." is resolved on the text
    // alone, without touching the disk.
    const std::filesystem::path installed = (executable.parent_path() / kInstalledAssets).lexically_normal();
    // An empty executable would make `installed` relative to the working directory, so it falls
    // through to the configured folder.
    if (!executable.empty() && std::filesystem::is_directory(installed / "scenes", error))
        return installed;
    return ZIPRUN_ASSET_DIR;
}

bool IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    for (size_t start = 0;;)
    {
        size_t slash = path.find('/', start);
        // "fx/Hit" is cut into "fx" (slash at 2) and then, from 3, "Hit"; a trailing slash, as in
        // "fx/", leaves an empty last part and is refused.
        std::string_view part = path.substr(start, slash - start); // to the end when no slash
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string_view::npos)
            return true;
        start = slash + 1;
    }
}

std::vector<std::string> ListAssetNames(const std::filesystem::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error))
        return names;
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        // Anything named .json but a folder is listed, a FIFO or a device too: its reader
        // refuses it by name, where skipping it would pass it over in silence.
        if (it->is_directory(error) || it->path().extension() != ".json")
            continue;
        std::filesystem::path relative = it->path().lexically_relative(folder);
        names.push_back(relative.replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace zr
