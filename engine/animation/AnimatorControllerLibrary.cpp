#include "engine/animation/AnimatorControllerLibrary.h"

#include "engine/animation/detail/AnimatorControllerLoader.h"
#include "engine/core/Log.h"

#include "engine/scene/AssetPath.h"

#include <map>

namespace zr
{
namespace
{
struct Library
{
    std::string root = DefaultAssetDir().string();
    std::map<std::string, ControllerLoadResult, std::less<>> entries;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

// A problem text when `name` would leave the root, else empty.
std::string CheckName(std::string_view name)
{
    if (IsSafeRelativePath(name))
        return {};
    return "controller name \"" + std::string(name) +
           "\" must be a relative path inside the assets folder, such as \"animations/Hands\"";
}

ControllerLoadResult LoadEntry(std::string_view name)
{
    std::string problem = CheckName(name);
    ControllerLoadResult result =
        problem.empty() ? AnimatorControllerLoader::LoadFile(TheLibrary().root + "/" + std::string(name) + ".json")
                        : ControllerLoadResult{nullptr, {problem}};
    for (const std::string& problem : result.problems)
        Log::Error(problem);
    return result;
}

const ControllerLoadResult& Entry(std::string_view name)
{
    if (name.ends_with(".json")) // one entry per file, however it is written
        name.remove_suffix(5);
    auto& entries = TheLibrary().entries;
    auto found = entries.find(name);
    if (found == entries.end())
        found = entries.emplace(std::string(name), LoadEntry(name)).first;
    return found->second;
}
} // namespace

AnimatorControllerRef AnimatorControllerLibrary::Load(std::string_view name) { return Entry(name).controller; }

const std::vector<std::string>& AnimatorControllerLibrary::Problems(std::string_view name)
{
    return Entry(name).problems;
}

void AnimatorControllerLibrary::SetRoot(std::string root)
{
    TheLibrary().root = std::move(root);
    Clear();
}

const std::string& AnimatorControllerLibrary::Root() { return TheLibrary().root; }

void AnimatorControllerLibrary::Clear() { TheLibrary().entries.clear(); }
} // namespace zr
