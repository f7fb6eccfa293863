// Asset paths: where the shipped assets live, and the one rule every name taken from
// outside (scene names, template names, resource paths) must pass before it becomes a
// file path: relative, '/'-separated, and with no component that leaves its folder.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zr
{
// Largest scene or template file read; the shipped levels are under 150 KiB.
constexpr size_t kMaxSceneFileBytes = 8 * 1024 * 1024;

// The assets folder in use: the one given to SetAssetDir (--assets), else the shipped one
// (ShippedAssetDir of the running binary).
std::filesystem::path DefaultAssetDir();
void SetAssetDir(std::filesystem::path dir);
// The shipped assets of a binary at `executable`: PREFIX/share/ziprun/assets when it is
// installed as PREFIX/bin/ziprun (so the prefix can move), else the assets folder of the
// source tree the build was configured with.
std::filesystem::path ShippedAssetDir(const std::filesystem::path& executable);

// True for "Name" or "Folder/Name": not empty, not absolute, no "", "." or ".."
// component, no backslash and no NUL, so that joining it to a folder stays inside it.
bool IsSafeRelativePath(std::string_view path);

// Names ("Level1", "fx/Hit") of the .json entries in `folder` and below that are not
// folders (a FIFO or a link to a device too, for its reader to refuse by name), sorted;
// empty if the folder does not exist.
std::vector<std::string> ListAssetNames(const std::filesystem::path& folder);
} // namespace zr
