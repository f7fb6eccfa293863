/*
 * Serves checked scenes by name, comparing the file's present text with the text kept beside each
 * scene. Only a difference, or a name not yet kept, leads to a parse.
 */
#include "engine/scene/SceneCache.h"

#include "engine/core/Assert.h"
#include "engine/scene/TemplateLibrary.h"

namespace zr
{
SceneCache::SceneCache(std::shared_ptr<TemplateLibrary> library) : library_(std::move(library))
{
    ZR_ASSERT(library_ != nullptr, "a scene cache reads through a template library");
}

std::shared_ptr<const SceneFile> SceneCache::Load(std::string_view name, ProblemList& problems)
{
    std::optional<std::string> text = SceneFile::ReadText(name, *library_, problems);
    auto kept = entries_.find(name);
    if (text && kept != entries_.end() && kept->second.text == *text)
        return kept->second.scene;
    // The stale entry must go first, since emplace would not replace it; callers still holding the
    // old scene keep it alive.
    if (kept != entries_.end())
        entries_.erase(kept);
    if (!text)
        return nullptr;
    ++parses_;
    std::optional<SceneFile> scene = SceneFile::FromText(*text, SceneFile::DisplayName(name), library_, problems);
    if (!scene)
        return nullptr;
    auto checked = std::make_shared<const SceneFile>(std::move(*scene));
    entries_.emplace(std::string(name), Entry{std::move(*text), checked});
    return checked;
}
} // namespace zr
