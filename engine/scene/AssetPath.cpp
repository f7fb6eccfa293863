#include "engine/scene/AssetPath.h"

#include <algorithm>

namespace zr
{
std::filesystem::path DefaultAssetDir() { return ZIPRUN_ASSET_DIR; }

bool IsSafeRelativePath(std::string_view path)
{
    if (path.empty() || path.front() == '/')
        return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos)
        return false;
    for (size_t start = 0;;)
    {
        size_t slash = path.find('/', start);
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
        if (!it->is_regular_file(error) || it->path().extension() != ".json")
            continue;
        std::filesystem::path relative = it->path().lexically_relative(folder);
        names.push_back(relative.replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}
} // namespace zr
