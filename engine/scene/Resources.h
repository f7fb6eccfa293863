// Resources: JSON assets loaded by path under the assets folder's resources/, the path
// given without its extension ("VornikSDK/Settings" reads resources/VornikSDK/Settings.json).
// A path must stay inside resources/: absolute paths and ".." are refused with an error
// line. A missing resource is not an error here (callers decide what absence means);
// one that does not parse is logged with its file and place, and reads as absent. A
// number beyond double range is no fault of the file: it reads as an infinity, a bad value
// of its one field, which that field's reader refuses.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>

namespace zr
{
class Resources
{
public:
    static constexpr size_t kMaxFileBytes = 1024 * 1024; // settings and records; shipped ones are a few KiB

    static std::optional<nlohmann::json> LoadJson(std::string_view path);

    // The assets folder whose resources/ is read; the build's assets folder by default.
    static void SetAssetRoot(std::filesystem::path root);
    static const std::filesystem::path& AssetRoot();
};
} // namespace zr
