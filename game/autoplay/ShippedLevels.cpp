// ShippedLevels: the boot scene is read and checked like any scene (so a broken file is
// reported with its problems), but nothing of it is built.
#include "game/autoplay/ShippedLevels.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/ProblemList.h"
#include "engine/scene/ObjectNode.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/TemplateLibrary.h"

#include <optional>

namespace game
{
namespace
{
// The first GlobalGameManager's `_sceneNames`, depth first; a template's own fields are
// not looked into, as the boot scene sets the list on the object itself.
const zr::Json* FindSceneNames(const std::vector<zr::ObjectNode>& nodes)
{
    for (const zr::ObjectNode& node : nodes)
    {
        for (const zr::ComponentNode& component : node.components)
            if (component.type != nullptr && component.type->Name() == "GlobalGameManager" &&
                component.fields.contains("_sceneNames"))
                return &component.fields.at("_sceneNames");
        if (const zr::Json* found = FindSceneNames(node.children))
            return found;
    }
    return nullptr;
}
} // namespace

zr::Result<std::vector<std::string>> ShippedLevels::SceneNames(const std::filesystem::path& assetRoot)
{
    using Names = zr::Result<std::vector<std::string>>;
    zr::ProblemList problems;
    std::optional<zr::SceneFile> boot =
        zr::SceneFile::Load(kBootScene, zr::TemplateLibrary::Create(assetRoot), problems);
    if (!boot)
        return Names::Failure(problems.Text());
    const zr::Json* names = FindSceneNames(boot->Roots());
    if (names == nullptr || names->empty())
        return Names::Failure(zr::SceneFile::DisplayName(kBootScene) + ": no GlobalGameManager lists _sceneNames");
    return names->get<std::vector<std::string>>();
}
} // namespace game
