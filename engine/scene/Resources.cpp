/*
 * Maps a resource path to a JSON file below the current asset root and parses it; the root is one
 * process-wide value, so SetAssetRoot affects the loads that come after it.
 */
#include "engine/scene/Resources.h"

#include "engine/core/JsonFile.h"
#include "engine/core/Log.h"
#include "engine/scene/AssetPath.h"

namespace zr
{
namespace
{
std::filesystem::path& Root()
{
    static std::filesystem::path root = DefaultAssetDir();
    return root;
}
} // namespace

void Resources::SetAssetRoot(std::filesystem::path root) { Root() = std::move(root); }

const std::filesystem::path& Resources::AssetRoot() { return Root(); }

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path)
{
    if (!IsSafeRelativePath(path))
    {
        Log::Error("resource path \"" + std::string(path) + "\" refused: it must stay inside resources/");
        return std::nullopt;
    }
    std::string relative = "resources/" + std::string(path) + ".json";
    std::filesystem::path file = Root() / relative;
    std::error_code error;
    // The error_code overload reports a failed file system query instead of throwing, so such a
    // file reads as absent, with no log line.
    if (!std::filesystem::exists(file, error))
        return std::nullopt;
    ProblemList problems;
    std::optional<nlohmann::json> json =
        JsonFile::Read(file, relative, Resources::kMaxFileBytes, problems, JsonFile::BeyondRange::Infinity);
    problems.LogErrors("resource ");
    return json;
}
} // namespace zr
