// FetchingSceneProvider: the web page's scenes. The data package holds the boot scene and
// the templates; each level's scene is a file of the site (scenes/NAME.json), downloaded
// when a load first asks for it and written where the asset provider reads it, so the
// number of levels never lengthens the first load (and the offline worker keeps each one).
// Until the file is there, Ready says no and the World's load waits. A download that fails
// lets the load go ahead, to be refused with the usual line (the current scene stays), and
// the next request tries again. Only plain scene names (letters, digits, '_', '-') are
// fetched; any other name goes straight to the asset provider, which refuses it.
#pragma once

#include "engine/core/World.h"

#include <filesystem>
#include <functional>
#include <string>

namespace ziprun
{
class FetchingSceneProvider final : public zr::SceneProvider
{
public:
    FetchingSceneProvider(zr::SceneProvider& inner, std::filesystem::path sceneDir)
        : inner_(inner), sceneDir_(std::move(sceneDir))
    {
    }

    bool Ready(const std::string& name) override;
    bool CanLoad(const std::string& name) override { return inner_.CanLoad(name); }
    bool LoadScene(zr::World& world, const std::string& name) override { return inner_.LoadScene(world, name); }

    static bool PlainName(const std::string& name);

    std::function<void(const std::string&)> onFailed; // a download failed (the scene's name)

private:
    zr::SceneProvider& inner_;
    std::filesystem::path sceneDir_;
};
} // namespace ziprun
