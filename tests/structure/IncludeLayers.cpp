/*
 * Reads an order text into numbered modules and judges the quoted includes of a file against them.
 * The constructor fills the module and free lists line by line; after that the queries only read
 * them. Check finds the including file's module, then takes each quoted name through Resolve,
 * which makes it a path from the source root, and Judge, which returns a message or an empty
 * string when the include is allowed. Resolve has to come first, because Judge compares folders as
 * text prefixes and would misplace a path that still holds "..". Paths are handled purely as text
 * with forward slashes, without touching the disk.
 */
#include "tests/structure/IncludeLayers.h"

#include <filesystem>
#include <regex>
#include <sstream>

namespace structure
{
namespace
{
bool IsUnder(std::string_view path, std::string_view folder)
{
    // The slash test keeps "engine/corex/A.h" out of "engine/core". A folder is not under itself,
    // and the size test guards the index.
    return path.size() > folder.size() && path.substr(0, folder.size()) == folder && path[folder.size()] == '/';
}

std::string_view FirstFolder(std::string_view path) { return path.substr(0, path.find('/')); }

// The folder whose internal header `path` is ("engine/physics" for
// "engine/physics/detail/BulletMath.h"), or empty when `path` lies in no detail/ folder.
std::string_view DetailOwner(std::string_view path)
{
    // The first match counts, so with nested detail/ folders the outermost one decides the owner.
    const size_t at = path.find("/detail/");
    return at == std::string_view::npos ? std::string_view() : path.substr(0, at);
}

std::vector<std::string> Words(std::string_view line)
{
    std::istringstream in{std::string(line)};
    std::vector<std::string> words;
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}
} // namespace

IncludeLayers::IncludeLayers(std::string_view orderText)
{
    int layer = 0;
    int lineNumber = 0;
    size_t start = 0;
    // `<=` also covers a last line without a newline; `start` then becomes size + 1 and ends the
    // loop. A trailing newline yields one more blank line, which ParseLine ignores.
    while (start <= orderText.size())
    {
        size_t end = std::min(orderText.find('\n', start), orderText.size());
        ParseLine(orderText.substr(start, end - start), ++lineNumber, layer);
        start = end + 1;
    }
    if (modules_.empty())
        problems_.push_back("the order declares no module");
}

void IncludeLayers::ParseLine(std::string_view line, int lineNumber, int& layer)
{
    line = line.substr(0, line.find('#'));
    std::vector<std::string> words = Words(line);
    // Blank and comment lines return before the layer is raised, so they take up no number.
    if (words.empty())
        return;
    const bool free = words.front() == "free:";
    if (free)
        words.erase(words.begin());
    for (const std::string& folder : words)
    {
        // A trailing slash is refused because IsUnder expects the slash after the folder name, so
        // "game/" would not match "game/A.cpp".
        bool known = folder.empty() || folder.back() == '/';
        for (const Module& m : modules_)
            known = known || m.folder == folder;
        for (const std::string& f : free_)
            known = known || f == folder;
        if (known)
            problems_.push_back("line " + std::to_string(lineNumber) + ": \"" + folder +
                                "\" is listed twice or malformed");
        else if (free)
            free_.push_back(folder);
        else
            modules_.push_back({folder, layer});
    }
    // Modules on one line share a number; a `free:` line uses none.
    layer += free ? 0 : 1;
}

const IncludeLayers::Module* IncludeLayers::ModuleOf(std::string_view path) const
{
    const Module* best = nullptr;
    // The longest folder wins: "engine/ui/Text.cpp" lies under both "engine" and "engine/ui" and
    // belongs to the latter.
    for (const Module& m : modules_)
        if (IsUnder(path, m.folder) && (best == nullptr || m.folder.size() > best->folder.size()))
            best = &m;
    return best;
}

bool IncludeLayers::IsFree(std::string_view path) const
{
    for (const std::string& f : free_)
        if (IsUnder(path, f))
            return true;
    return false;
}

bool IncludeLayers::HasSubModules(const Module& module) const
{
    for (const Module& m : modules_)
        if (IsUnder(m.folder, module.folder))
            return true;
    return false;
}

bool IncludeLayers::IsLayered(std::string_view path) const { return ModuleOf(path) != nullptr; }

std::string IncludeLayers::Resolve(std::string_view includer, std::string_view name) const
{
    const std::string_view top = FirstFolder(name);
    // The made-up "/x" is there because IsFree only accepts paths below a folder, and the question
    // here is about the folder itself.
    bool fromRoot = name.find('/') != std::string_view::npos && IsFree(std::string(top) + "/x");
    for (const Module& m : modules_)
        fromRoot = fromRoot || (name.find('/') != std::string_view::npos && FirstFolder(m.folder) == top);
    if (fromRoot)
        return std::filesystem::path(name).lexically_normal().generic_string();
    // "../ui/Canvas.h" included from "engine/physics/Body.cpp" becomes "engine/ui/Canvas.h".
    const std::filesystem::path beside = std::filesystem::path(includer).parent_path() / name;
    return beside.lexically_normal().generic_string();
}

std::string IncludeLayers::Judge(std::string_view includer, const Module& from, const std::string& target) const
{
    if (IsFree(target))
        return "includes " + target + ", which no layered file may include";
    const Module* to = ModuleOf(target);
    if (to != nullptr && to != &from && to->layer >= from.layer)
    {
        const char* where = to->layer == from.layer ? "beside" : "above";
        return "includes " + target + " of " + to->folder + ", " + where + " " + from.folder + " in the layer order";
    }
    // Reached also for the file's own module, so game/combat may not include game/tween/detail
    // although both belong to "game".
    const std::string_view owner = DetailOwner(target);
    if (!owner.empty() && !IsUnder(includer, owner))
        return "includes " + target + ", which is internal to " + std::string(owner);
    return {};
}

void IncludeLayers::Check(std::string_view path, std::string_view text, std::vector<std::string>& problems) const
{
    const Module* from = ModuleOf(path);
    if (from == nullptr)
        return;
    const std::string file(path);
    const std::string_view inModule = path.substr(from->folder.size() + 1);
    // With "engine/ui" declared, "engine/net/Socket.cpp" falls back to "engine" and is reported,
    // while a file directly in engine/ is fine. Its includes are still judged, by the layer of
    // "engine".
    if (HasSubModules(*from) && inModule.find('/') != std::string_view::npos)
        problems.push_back(file + ": its folder is in no layer of the order");
    static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
    std::istringstream in{std::string(text)};
    int lineNumber = 0;
    for (std::string line; std::getline(in, line);)
    {
        // Counted before any line is skipped, so messages carry the real line number, starting at
        // 1.
        ++lineNumber;
        std::smatch match;
        if (!std::regex_search(line, match, include))
            continue;
        std::string problem = Judge(path, *from, Resolve(path, match[1].str()));
        if (!problem.empty())
            problems.push_back(file + ":" + std::to_string(lineNumber) + ": " + problem);
    }
}
} // namespace structure
