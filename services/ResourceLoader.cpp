/*
 * Supplies two loaders that both end in the engine's JSON resource reader. The secret one first
 * asserts that the path cannot climb out of its folder.
 */
#include "services/ResourceLoader.h"

#include "engine/core/Assert.h"
#include "engine/scene/Resources.h"

namespace services
{
namespace
{
std::optional<nlohmann::json> LoadSecret(std::string_view path)
{
    // Matches two dots anywhere in the path, so "keys/../other" fails the assertion.
    ZR_ASSERT(path.find("..") == std::string_view::npos, "resource paths are fixed names inside resources/");
    return zr::Resources::LoadJson(path);
}
} // namespace

ResourceLoader EngineResourceLoader()
{
    return [](std::string_view path) { return zr::Resources::LoadJson(path); };
}

ResourceLoader SecretResourceLoader() { return LoadSecret; }
} // namespace services
