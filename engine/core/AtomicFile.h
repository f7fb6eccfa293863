// AtomicFile: writes a whole file or leaves the old one: the text goes to a side file next
// to the target, which is renamed into place only once it is complete, so a crash or a
// full disk leaves either the previous file or the new one, never a piece.
#pragma once

#include "engine/core/Result.h"

#include <filesystem>
#include <string_view>

namespace zr
{
class AtomicFile
{
public:
    static Status Write(const std::filesystem::path& path, std::string_view text);
};
} // namespace zr
