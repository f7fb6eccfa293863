/*
 * Reads template files on demand and caches one entry per name, including names with no file and
 * files with problems, so a file is read once. Ensure checks a file on its own; the parser and
 * checker that Read starts call Ensure again for the templates they meet, so loading recurses.
 * Load then follows the recorded uses to gather the problems of the whole set.
 */
#include "engine/scene/TemplateLibrary.h"

#include "engine/core/Assert.h"
#include "engine/core/JsonFile.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/detail/FieldChecker.h"
#include "engine/scene/detail/NodeScope.h"
#include "engine/scene/detail/ObjectParser.h"
#include "engine/scene/detail/Template.h"

namespace zr
{
std::shared_ptr<TemplateLibrary> TemplateLibrary::Create(std::filesystem::path assetRoot)
{
    return std::make_shared<TemplateLibrary>(Key{}, std::move(assetRoot));
}

TemplateLibrary::TemplateLibrary(Key, std::filesystem::path assetRoot) : assetRoot_(std::move(assetRoot)) {}

std::string TemplateLibrary::DisplayName(std::string_view name) { return "templates/" + std::string(name) + ".json"; }

std::vector<std::string> TemplateLibrary::Names() const { return ListAssetNames(TemplateDir()); }

TemplateLibrary::Status TemplateLibrary::Ensure(std::string_view name)
{
    ZR_ASSERT(IsSafeRelativePath(name), "template names are checked before they reach the library");
    auto found = entries_.find(name);
    if (found == entries_.end())
    {
        // The entry is in the map and marked loading before Read runs, so a file that leads back
        // to itself finds this entry instead of recursing forever.
        Entry& entry = entries_[std::string(name)];
        entry.loading = true;
        Read(std::string(name), entry);
        entry.loading = false;
        return {entry.exists, false, entry.loaded};
    }
    return {found->second.exists, found->second.loading, found->second.loaded};
}

void TemplateLibrary::Read(const std::string& name, Entry& entry)
{
    std::filesystem::path file = TemplateDir() / (name + ".json");
    std::error_code error;
    entry.exists = std::filesystem::exists(file, error);
    if (!entry.exists)
        return;
    std::string display = DisplayName(name);
    std::optional<Json> json = JsonFile::Read(file, display, kMaxSceneFileBytes, entry.problems);
    if (!json)
        return;
    ObjectParser parser(display, *this, entry.problems);
    std::optional<ObjectNode> root = parser.ParseTemplate(*json);
    if (!root)
        return;
    entry.uses = parser.UsedTemplates();
    // The scope appends templates named in fields to entry.uses, after the instantiated ones from
    // the parser. It also points at root, so root may be moved into the Template only after the
    // check.
    NodeScope scope({&*root}, "in template \"@" + name + "\"", *this, entry.uses, entry.problems);
    FieldChecker(display, scope, entry.problems).CheckObject(*root, {});
    if (entry.problems.Empty())
        entry.loaded = std::make_shared<Template>(name, std::move(*root), weak_from_this());
}

TemplateRef TemplateLibrary::Load(std::string_view name, ProblemList& problems)
{
    if (!IsSafeRelativePath(name) || !Ensure(name).exists)
        return nullptr;
    ProblemList found;
    // Starting with the name itself keeps a template that leads back to itself through a field
    // from being collected twice.
    std::set<std::string> visited{std::string(name)};
    Collect(std::string(name), visited, found);
    problems.Add(found);
    return found.Empty() ? entries_.find(name)->second.loaded : nullptr;
}

void TemplateLibrary::Collect(const std::string& name, std::set<std::string>& visited, ProblemList& problems)
{
    const Entry& entry = entries_.find(name)->second;
    problems.Add(entry.problems);
    for (const std::string& use : entry.uses)
        if (visited.insert(use).second && Ensure(use).exists)
            Collect(use, visited, problems);
}

TemplateRef TemplateLibrary::Find(std::string_view name) const
{
    auto found = entries_.find(name);
    return found != entries_.end() ? found->second.loaded : nullptr;
}
} // namespace zr
