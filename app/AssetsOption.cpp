/*
 * Adds --assets to a command. The folder is checked first, and only one that passes reaches
 * zr::SetAssetDir.
 */
#include "AssetsOption.h"

#include "engine/scene/AssetPath.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <string>

namespace ziprun
{
namespace
{
CLI::Validator AssetFolder()
{
    return CLI::Validator(
        [](std::string& dir) {
            // With an error_code, is_directory returns false for a missing or unreadable path
            // instead of throwing, so the user gets the message below.
            std::error_code error;
            if (std::filesystem::is_directory(std::filesystem::path(dir) / "scenes", error))
                return std::string();
            return "\"" + dir + "\" holds no scenes folder";
        },
        "DIR");
}
} // namespace

void AddAssetsOption(CLI::App& command)
{
    command
        .add_option_function<std::string>(
            "--assets", [](const std::string& dir) { zr::SetAssetDir(dir); },
            "Folder of the assets to use, with scenes/ and templates/ (default: the shipped ones)")
        ->check(AssetFolder());
}
} // namespace ziprun
