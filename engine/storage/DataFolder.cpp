/*
 * Picks the data folder from the explicit path and two environment variables, then makes it on
 * disk. FromEnvironment gathers the inputs, Resolve chooses among them without touching the disk,
 * and Create builds on that choice, handing back a failure as text in the result.
 */
#include "engine/storage/DataFolder.h"

#include <cstdlib>
#include <system_error>
#include <vector>

namespace zr
{
namespace
{
std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    // An unset variable gives a null pointer, which std::string cannot take, so it becomes empty
    // text.
    return value ? value : "";
}

// The folders that do not exist yet, deepest first.
std::vector<std::filesystem::path> MissingFolders(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> missing;
    std::error_code ignored;
    // With only /home/a there, /home/a/.local/share yields share, then .local; a relative path
    // ends at an empty parent.
    for (std::filesystem::path p = folder; !p.empty() && !std::filesystem::exists(p, ignored); p = p.parent_path())
    {
        missing.push_back(p);
        // A root is its own parent, so the walk would never end there.
        if (p == p.parent_path())
            break;
    }
    return missing;
}
} // namespace

DataFolder::Inputs DataFolder::FromEnvironment(std::filesystem::path explicitFolder)
{
    return {std::move(explicitFolder), Variable("XDG_DATA_HOME"), Variable("HOME")};
}

DataFolder::Result DataFolder::Resolve(const Inputs& inputs)
{
    if (!inputs.explicitFolder.empty())
        return {inputs.explicitFolder, ""};
    const std::filesystem::path xdg(inputs.xdgDataHome);
    if (xdg.is_absolute())
        return {xdg / kAppFolderName, ""};
    if (!inputs.home.empty())
        return {std::filesystem::path(inputs.home) / ".local" / "share" / kAppFolderName, ""};
    return {{}, "no data folder: pass --data-dir, or set XDG_DATA_HOME (an absolute path) or HOME"};
}

DataFolder::Result DataFolder::Create(const Inputs& inputs)
{
    Result result = Resolve(inputs);
    if (!result.Ok())
        return result;
    // Listed before create_directories runs, since afterwards none would be missing and no
    // permissions would be set.
    const std::vector<std::filesystem::path> missing = MissingFolders(result.folder);
    std::error_code failure;
    std::filesystem::create_directories(result.folder, failure);
    if (failure)
        return {{}, "cannot create the data folder " + result.folder.string() + ": " + failure.message()};
    if (!std::filesystem::is_directory(result.folder, failure))
        return {{}, "the data folder " + result.folder.string() + " exists but is not a folder"};
    for (const std::filesystem::path& made : missing)
        std::filesystem::permissions(made, std::filesystem::perms::owner_all, failure); // best effort
    return result;
}
} // namespace zr
