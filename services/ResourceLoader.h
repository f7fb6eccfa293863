// ResourceLoader: how a stand-in (or the SDK layer) reads a JSON resource by path under
// assets/resources, without extension. Both read through the engine's resources, whose
// problems give a broken file's place but never a piece of its text; the secret loader,
// for resources that hold keys or tokens, also takes only fixed names (it asserts).
// Tests hand in their own texts.
#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string_view>

namespace services
{
using ResourceLoader = std::function<std::optional<nlohmann::json>(std::string_view path)>;

ResourceLoader EngineResourceLoader();
ResourceLoader SecretResourceLoader();
} // namespace services
