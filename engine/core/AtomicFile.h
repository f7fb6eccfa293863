// AtomicFile: writes a whole file or leaves the old one: the text goes to a side file next
// to the target, which is renamed into place only once it is complete, so a crash or a
// full disk leaves either the previous file or the new one, never a piece. Each write has
// a side file of its own (named after the process and the write), so two processes
// writing the same file at once never write into one side file.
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
    // The same for a file that must not be replaced once it exists: true when this call
    // made it, false when another writer made it first (the file then holds its text).
    static Result<bool> Create(const std::filesystem::path& path, std::string_view text);

private:
    static Result<std::filesystem::path> WriteSideFile(const std::filesystem::path& path, std::string_view text);
};
} // namespace zr
