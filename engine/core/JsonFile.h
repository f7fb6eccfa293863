// JsonFile: the one way outside JSON is read (scenes, templates, animation controllers,
// pointer scripts, settings and resource records). Every way reading can fail (missing,
// not a regular file, too large, nested too deep, not JSON, a number out of range) becomes
// one problem naming the file, with the line and column where the text is at fault,
// never an exception. A document that is returned nests at most kMaxDepth levels, so
// code that walks it recursively cannot run out of stack.
#pragma once

#include "engine/core/ProblemList.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr
{
class JsonFile
{
public:
    static constexpr int kMaxDepth = 128; // arrays and objects inside each other; shipped assets use under 20

    // `displayName` is how problems name the file; a file over `maxBytes` is refused.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path, const std::string& displayName,
                                              size_t maxBytes, ProblemList& problems);
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& displayName,
                                               ProblemList& problems);
    // The text that Read would parse, with the same problem when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& displayName,
                                               size_t maxBytes, ProblemList& problems);
};
} // namespace zr
