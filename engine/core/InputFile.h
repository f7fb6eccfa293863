// InputFile: reads a whole file that comes from outside (an asset, a script, a settings
// record, a small side file) without ever blocking or running out of memory. Only a
// regular file is read: a FIFO, a device or a folder is refused before any byte is read,
// and so is a file larger than the caller's limit for its kind. Each refusal says why:
// missing, not a regular file, no permission, too large, or the system's reason.
#pragma once

#include "engine/core/Result.h"

#include <cstddef>
#include <filesystem>
#include <string>

namespace zr
{
class InputFile
{
public:
    // The whole file, or why it cannot be read ("does not exist", "is larger than ...").
    static Result<std::string> Read(const std::filesystem::path& path, size_t maxBytes);
};
} // namespace zr
