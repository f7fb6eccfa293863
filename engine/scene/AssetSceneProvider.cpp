/*
 * Checks a scene before building it and hands the checked scene from CanLoad to the LoadScene that
 * follows. When Check returns null the scene is refused and LoadScene returns without building
 * anything.
 */
#include "engine/scene/AssetSceneProvider.h"

#include "engine/core/Log.h"
#include "engine/scene/TemplateLibrary.h"

namespace zr
{
AssetSceneProvider::AssetSceneProvider(std::filesystem::path assetRoot)
    : scenes_(TemplateLibrary::Create(std::move(assetRoot)))
{
}

std::shared_ptr<const SceneFile> AssetSceneProvider::Check(const std::string& name)
{
    ProblemList problems;
    std::shared_ptr<const SceneFile> scene = scenes_.Load(name, problems);
    if (!scene)
    {
        Log::Error("scene \"" + name + "\" refused, " + std::to_string(problems.Size()) + " problem(s):");
        for (const Problem& problem : problems.All())
            Log::Error(problem.Text());
        // Moved only after the loop above has read the list; a scene that loads leaves the last
        // refusal as it was.
        lastRefusal_ = std::move(problems);
    }
    return scene;
}

bool AssetSceneProvider::CanLoad(const std::string& name)
{
    checked_ = Check(name);
    checkedName_ = checked_ ? name : std::string();
    return checked_ != nullptr;
}

bool AssetSceneProvider::LoadScene(World& world, const std::string& name)
{
    // A scene checked under another name must not be built here: CanLoad("A") followed by
    // LoadScene("B") checks B afresh.
    if (!checked_ || checkedName_ != name)
        checked_ = Check(name);
    if (!checked_)
        return false;
    // Taken out first: the scene's Awake calls may ask for another check.
    std::shared_ptr<const SceneFile> scene = std::exchange(checked_, nullptr);
    checkedName_.clear();
    scene->Build(world);
    return true;
}
} // namespace zr
