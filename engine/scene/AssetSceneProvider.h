// AssetSceneProvider: loads scenes by name from an assets folder (scenes/NAME.json,
// templates/NAME.json). CanLoad checks the whole file and logs every problem, one error
// line each; a refused scene leaves the current one in place. The checked file is kept
// for the LoadScene that follows, so a load reads and checks each file once.
#pragma once

#include "engine/core/World.h"
#include "engine/scene/AssetPath.h"
#include "engine/scene/SceneFile.h"

#include <filesystem>
#include <memory>
#include <optional>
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

    const std::shared_ptr<TemplateLibrary>& Templates() const { return library_; }

private:
    std::optional<SceneFile> Check(const std::string& name);

    std::shared_ptr<TemplateLibrary> library_;
    std::string checkedName_;
    std::optional<SceneFile> checked_;
};
} // namespace zr
