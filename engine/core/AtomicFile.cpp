/*
 * Writes the text to a side file, closes it and only then renames it over the target. If either
 * stage fails, the side file is removed and the returned Status says why.
 */
#include "engine/core/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

namespace zr
{
namespace
{
// Why `path` could not be made, said about the name the caller gave (not the side file).
std::string WhyNotWritten(const std::filesystem::path& path, int savedErrno)
{
    std::error_code code;
    // A bare file name has an empty parent, which stands for the current folder.
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::filesystem::file_status status = std::filesystem::status(folder, code);
    if (!std::filesystem::exists(status))
        return "its folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(status))
        return folder.string() + " is not a folder";
    return savedErrno != 0 ? std::strerror(savedErrno) : "the file cannot be written";
}
} // namespace

Status AtomicFile::Write(const std::filesystem::path& path, std::string_view text)
{
    std::filesystem::path partial = path;
    // This appends to the name, so a.json becomes a.json.partial in the same folder.
    partial += ".partial";
    std::error_code ignored;
    {
        // Cleared so that an older error is not reported as the cause.
        errno = 0;
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(text.data(), std::streamsize(text.size()));
        // Closing flushes the buffer, so a late write error shows in the test below.
        out.close();
        if (!out)
        {
            // Kept now because the removal may change errno.
            int savedErrno = errno;
            std::filesystem::remove(partial, ignored);
            return Status::Failure("cannot write " + path.string() + ": " + WhyNotWritten(path, savedErrno));
        }
    }
    std::error_code code;
    std::filesystem::rename(partial, path, code);
    if (code)
    {
        std::filesystem::remove(partial, ignored);
        return Status::Failure("cannot move " + partial.string() + " into " + path.string() + ": " + code.message());
    }
    return Done{};
}
} // namespace zr
