/*
 * Answers the field codecs' questions from a file's parsed nodes and the template library.
 * Template queries go through Ensure, so merely asking about a name may read and check another
 * file.
 */
#include "engine/scene/detail/NodeScope.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/TemplateLibrary.h"

#include <algorithm>

namespace zr
{
NodeScope::NodeScope(std::vector<const ObjectNode*> roots, std::string where, TemplateLibrary& library,
                     std::vector<std::string>& usedTemplates, ProblemList& causes)
    : roots_(std::move(roots)), where_(std::move(where)), library_(library), used_(usedTemplates), causes_(causes)
{
}

bool NodeScope::HasObject(std::string_view path) const
{
    NodeLookup lookup = Resolve(path);
    return lookup.found != nullptr;
}

bool NodeScope::HasComponent(std::string_view path, std::string_view typeName) const
{
    NodeLookup lookup = Resolve(path);
    if (lookup.found == nullptr)
        return false;
    // Where the shape is unknown or the instance is broken, the component counts as present, so
    // that one broken template does not cause follow-on errors here.
    if (lookup.unknown || IsBrokenInstance(*lookup.found))
        return true;
    return FindEffectiveComponent(*lookup.found, typeName) != nullptr;
}

bool NodeScope::TemplateExists(std::string_view name) const
{
    return IsSafeRelativePath(name) && library_.Ensure(name).exists;
}

bool NodeScope::HasTemplate(std::string_view name) const
{
    if (!TemplateExists(name))
        return false;
    // used_ refers to the caller's list, which is why a const method can add to it; a name already
    // there is not added again.
    if (std::find(used_.begin(), used_.end(), name) == used_.end())
        used_.emplace_back(name);
    return true;
}

bool NodeScope::HasResource(std::string_view path) const
{
    // With the error_code overload, a failing file query gives false instead of throwing.
    std::error_code error;
    return IsSafeRelativePath(path) && std::filesystem::is_regular_file(library_.AssetRoot() / path, error);
}
} // namespace zr
