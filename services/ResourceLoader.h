// ResourceLoader: how a stand-in (or the SDK layer) reads a JSON resource by path under
// assets/resources, without extension. The engine loader reads through the engine's
// resources. The secret loader is for resources that hold keys or tokens: a file that is
// not valid JSON is reported by its byte position only, never with a piece of its text
// (a parser's message quotes what it last read). Tests hand in their own texts.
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
