#include "engine/animation/AnimatorControllerLibrary.h"

#include "engine/animation/detail/AnimatorControllerLoader.h"

#include "engine/scene/AssetPath.h"

#include <map>

namespace zr
{
namespace
{
struct Entry
{
    AnimatorControllerRef controller; // empty when refused
    ProblemList problems;
};

struct Library
{
    std::string root = DefaultAssetDir().string();
    std::map<std::string, Entry, std::less<>> entries;
};

Library& TheLibrary()
{
    static Library library;
    return library;
}

// A name that would leave the root names no file: the problem is the name's alone.
// Nothing is logged here: the scene or template whose field names the controller reports
// these problems with its own.
Entry LoadEntry(std::string_view name)
{
    Entry entry;
    if (IsSafeRelativePath(name))
    {
        std::string shown = std::string(name) + ".json";
        entry.controller = AnimatorControllerLoader::LoadFile(TheLibrary().root + "/" + shown, shown, entry.problems);
    }
    else
    {
        Problem refused;
        refused.message = "controller name \"" + std::string(name) +
                          "\" must be a relative path inside the assets folder, such as \"animations/Hands\"";
        entry.problems.Add(std::move(refused));
    }
    return entry;
}

const Entry& Find(std::string_view name)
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

AnimatorControllerRef AnimatorControllerLibrary::Load(std::string_view name) { return Find(name).controller; }

const ProblemList& AnimatorControllerLibrary::Problems(std::string_view name) { return Find(name).problems; }

void AnimatorControllerLibrary::SetRoot(std::string root)
{
    TheLibrary().root = std::move(root);
    Clear();
}

const std::string& AnimatorControllerLibrary::Root() { return TheLibrary().root; }

void AnimatorControllerLibrary::Clear() { TheLibrary().entries.clear(); }
} // namespace zr
