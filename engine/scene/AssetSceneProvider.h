// AssetSceneProvider: loads scenes by name from an assets folder (scenes/NAME.json,
// templates/NAME.json). CanLoad checks the whole file and logs every problem, one error
// line each, and keeps them until the next refusal (a report that lists them); a refused
// scene leaves the current one in place. Checked scenes are kept for
// the provider's life (SceneCache), so the LoadScene that follows, a retry and a second
// visit build without parsing the file again while its text stays the same.
#pragma once

#include "engine/core/ProblemList.h"
#include "engine/core/World.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/SceneCache.h"
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <memory>
#include <string>

namespace zr
{
class TemplateLibrary;

class AssetSceneProvider final : public SceneProvider
{
public:
    explicit AssetSceneProvider(std::filesystem::path assetRoot = DefaultAssetDir());

    bool CanLoad(const std::string& name) override;
    bool LoadScene(World& world, const std::string& name) override;

    const std::shared_ptr<TemplateLibrary>& Templates() const { return scenes_.Templates(); }
    const SceneCache& Scenes() const { return scenes_; }
    // The problems of the last scene this provider refused; empty while none was.
    const ProblemList& LastRefusal() const { return lastRefusal_; }

private:
    std::shared_ptr<const SceneFile> Check(const std::string& name);

    SceneCache scenes_;
    std::string checkedName_;
    std::shared_ptr<const SceneFile> checked_;
    ProblemList lastRefusal_;
};
} // namespace zr
