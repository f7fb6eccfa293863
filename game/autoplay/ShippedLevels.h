// ShippedLevels: the level scenes the game plays, in order, as the boot scene lists them
// (the `_sceneNames` of its GlobalGameManager). Read from the scene file, so that tools
// and tests follow the list as levels are added, without building the scene.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string>
#include <vector>

namespace game
{
class ShippedLevels
{
public:
    static constexpr const char* kBootScene = "Boot";

    // The names, or why there are none (the file is refused, or it holds no
    // GlobalGameManager with a list of names).
    static zr::Result<std::vector<std::string>> SceneNames(const std::filesystem::path& assetRoot);
};
} // namespace game
