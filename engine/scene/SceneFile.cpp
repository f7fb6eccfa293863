/*
 * Turns a scene name into checked object nodes and builds them into a World. Load goes from
 * ReadText through FromText to FromJson, where the document is parsed into nodes, the nodes are
 * checked against the scene's scope, and the templates used are loaded. A SceneFile comes out only
 * if none of these steps found a problem, so Build does no checking of its own.
 */
#include "engine/scene/SceneFile.h"

#include "engine/core/JsonFile.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/TemplateLibrary.h"
#include "engine/scene/detail/FieldChecker.h"
#include "engine/scene/detail/NodeScope.h"
#include "engine/scene/detail/ObjectParser.h"
#include "engine/scene/detail/SceneBuilder.h"

namespace zr
{
std::string SceneFile::DisplayName(std::string_view name) { return "scenes/" + std::string(name) + ".json"; }

std::optional<std::string> SceneFile::ReadText(std::string_view name, const TemplateLibrary& library,
                                               ProblemList& problems)
{
    std::string display = DisplayName(name);
    // The name is vetted before the join below, because joining an absolute path would discard the
    // assets folder in front of it.
    if (!IsSafeRelativePath(name))
    {
        problems.Add({display, {}, {}, "bad scene name (a name or Folder/Name inside scenes/)"});
        return std::nullopt;
    }
    std::filesystem::path file = library.AssetRoot() / "scenes" / (std::string(name) + ".json");
    std::error_code error;
    if (!std::filesystem::exists(file, error))
    {
        problems.Add({display, {}, {}, "no such scene"});
        return std::nullopt;
    }
    return JsonFile::ReadText(file, display, kMaxSceneFileBytes, problems);
}

std::optional<SceneFile> SceneFile::Load(std::string_view name, const std::shared_ptr<TemplateLibrary>& library,
                                         ProblemList& problems)
{
    std::optional<std::string> text = ReadText(name, *library, problems);
    if (!text)
        return std::nullopt;
    return FromText(*text, DisplayName(name), library, problems);
}

std::optional<SceneFile> SceneFile::FromText(std::string_view text, const std::string& displayName,
                                             const std::shared_ptr<TemplateLibrary>& library, ProblemList& problems)
{
    std::optional<Json> document = JsonFile::Parse(text, displayName, problems);
    if (!document)
        return std::nullopt;
    return FromJson(*document, displayName, library, problems);
}

std::optional<SceneFile> SceneFile::FromJson(Json& document, const std::string& displayName,
                                             const std::shared_ptr<TemplateLibrary>& library, ProblemList& problems)
{
    // Problems go into a list of their own, so that ones already in the caller's list cannot cause
    // this scene to be refused.
    ProblemList found;
    ObjectParser parser(displayName, *library, found);
    SceneFile scene;
    scene.roots_ = parser.ParseScene(document);
    scene.library_ = library;
    // Asked for after ParseScene, which is what meets the templates.
    std::vector<std::string> used = parser.UsedTemplates();
    // These pointers lead into scene.roots_, which must not grow or move while the scope and
    // checker use them.
    std::vector<const ObjectNode*> roots;
    for (const ObjectNode& root : scene.roots_)
        roots.push_back(&root);
    NodeScope scope(roots, "in this scene", *library, used, found);
    FieldChecker checker(displayName, scope, found);
    for (const ObjectNode& root : scene.roots_)
        checker.CheckObject(root, {});
    // Problems the library adds for a used template land in `found` too, so they refuse the scene;
    // this has to precede the test for emptiness.
    for (const std::string& name : used)
        library->Load(name, found);
    problems.Add(found);
    if (!found.Empty())
        return std::nullopt;
    return scene;
}

std::vector<GameObject*> SceneFile::Build(World& world) const
{
    // The scene shares ownership of the library, so the raw pointer stays valid throughout the
    // build. The nodes are only read, which lets one scene be built repeatedly.
    SceneBuilder builder(world, library_.get());
    return builder.BuildScene(roots_);
}
} // namespace zr
