// JsonFile: reads a JSON asset and turns every way it can fail (missing, unreadable,
// not JSON) into one problem naming the file, with the line and column of a syntax
// error, instead of an exception.
#pragma once

#include "engine/scene/ProblemList.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr
{
class JsonFile
{
public:
    // `displayName` is how problems name the file.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path, const std::string& displayName,
                                              ProblemList& problems);
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& displayName,
                                               ProblemList& problems);
    // Whole file as text; nullopt if it cannot be opened.
    static std::optional<std::string> Load(const std::filesystem::path& path);
};
} // namespace zr
