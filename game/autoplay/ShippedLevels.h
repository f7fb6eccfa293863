// ShippedLevels: the level scenes the game plays, in order, as the boot scene lists them
// (the `_sceneNames` of its GlobalGameManager). Read from the scene file, so that tools
// and tests follow the list as levels are added, without building the scene.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

class ShippedLevels
{
public:
    static constexpr const char* kBootScene = "Boot";

    // The names, or empty with `error` saying why (the file is refused, or it holds no
    // GlobalGameManager with a list of names).
    static std::vector<std::string> SceneNames(const std::filesystem::path& assetRoot, std::string& error);
};
