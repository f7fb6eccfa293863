#include "services/ResourceLoader.h"

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"

#include <fstream>
#include <iterator>

namespace services
{
namespace
{
std::optional<nlohmann::json> LoadQuietly(std::string_view path)
{
    ZR_ASSERT(path.find("..") == std::string_view::npos, "resource paths are fixed names inside resources/");
    std::filesystem::path file = zr::Resources::AssetRoot() / "resources" / (std::string(path) + ".json");
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try
    {
        return nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::parse_error& parseError)
    {
        zr::Log::Error("resource " + std::string(path) + ": not valid JSON (at byte " +
                       std::to_string(parseError.byte) + "); its text is not shown since it holds keys");
        return std::nullopt;
    }
}
} // namespace

ResourceLoader EngineResourceLoader()
{
    return [](std::string_view path) { return zr::Resources::LoadJson(path); };
}

ResourceLoader SecretResourceLoader() { return LoadQuietly; }
} // namespace services
