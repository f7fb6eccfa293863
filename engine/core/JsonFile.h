// JsonFile: the one way outside JSON is read (scenes, templates, animation controllers,
// pointer scripts, settings and resource records). Every way reading can fail (missing,
// not a regular file, too large, nested too deep, not JSON, a number out of range) becomes
// one problem naming the file, with the line and column where the text is at fault,
// never an exception. Nothing may follow the value but white space: a NUL byte ends the
// text for the underlying parser, so one is refused where it stands. A document that is
// returned nests at most kMaxDepth levels, so code that walks it recursively cannot run
// out of stack.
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

    // What a number beyond double range is. Refuse: a fault of the whole text, like a
    // syntax error. Infinity: a value of its field, an infinity of its sign, for settings
    // whose fields each fall back on their own; every field reader refuses it as a bad
    // value of that field alone.
    enum class BeyondRange
    {
        Refuse,
        Infinity
    };

    // `displayName` is how problems name the file; a file over `maxBytes` is refused.
    static std::optional<nlohmann::json> Read(const std::filesystem::path& path, const std::string& displayName,
                                              size_t maxBytes, ProblemList& problems,
                                              BeyondRange beyondRange = BeyondRange::Refuse);
    static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& displayName,
                                               ProblemList& problems, BeyondRange beyondRange = BeyondRange::Refuse);
    // The text that Read would parse, with the same problem when it cannot be read.
    static std::optional<std::string> ReadText(const std::filesystem::path& path, const std::string& displayName,
                                               size_t maxBytes, ProblemList& problems);
};
} // namespace zr
