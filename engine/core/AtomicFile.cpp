#include "engine/core/AtomicFile.h"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <unistd.h>

namespace zr
{
namespace
{
// Why `path` could not be made, said about the name the caller gave (not the side file).
std::string WhyNotWritten(const std::filesystem::path& path, int savedErrno)
{
    std::error_code code;
    std::filesystem::path folder = path.parent_path().empty() ? "." : path.parent_path();
    std::filesystem::file_status status = std::filesystem::status(folder, code);
    if (!std::filesystem::exists(status))
        return "its folder " + folder.string() + " does not exist";
    if (!std::filesystem::is_directory(status))
        return folder.string() + " is not a folder";
    return savedErrno != 0 ? std::strerror(savedErrno) : "the file cannot be written";
}

// No two live writers share a name: the process id tells processes apart, the count the
// writes of one process.
std::filesystem::path SideName(const std::filesystem::path& path)
{
    static std::atomic<unsigned> writes{0};
    std::filesystem::path side = path;
    side += ".partial-" + std::to_string(::getpid()) + "-" + std::to_string(writes.fetch_add(1));
    return side;
}
} // namespace

Result<std::filesystem::path> AtomicFile::WriteSideFile(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path side = SideName(path);
    errno = 0;
    std::ofstream out(side, std::ios::binary | std::ios::trunc);
    out.write(text.data(), std::streamsize(text.size()));
    out.close();
    if (out)
        return side;
    int savedErrno = errno;
    std::error_code ignored;
    std::filesystem::remove(side, ignored);
    return Result<std::filesystem::path>::Failure("cannot write " + path.string() + ": " +
                                                  WhyNotWritten(path, savedErrno));
}

Status AtomicFile::Write(const std::filesystem::path& path, std::string_view text)
{
    Result<std::filesystem::path> side = WriteSideFile(path, text);
    if (!side)
        return Status::Failure(side.Error());
    std::error_code code;
    std::filesystem::rename(side.Value(), path, code);
    if (code)
    {
        std::error_code ignored;
        std::filesystem::remove(side.Value(), ignored);
        return Status::Failure("cannot move " + side.Value().string() + " into " + path.string() + ": " +
                               code.message());
    }
    return Done{};
}

// A hard link puts the whole file in place only where no file is yet; where the file
// system has no hard links, a rename after a look is the best it allows.
Result<bool> AtomicFile::Create(const std::filesystem::path& path, std::string_view text)
{
    Result<std::filesystem::path> side = WriteSideFile(path, text);
    if (!side)
        return Result<bool>::Failure(side.Error());
    const bool linked = ::link(side.Value().c_str(), path.c_str()) == 0;
    const bool taken = !linked && errno == EEXIST;
    std::error_code code;
    if (linked || taken || std::filesystem::exists(path, code))
    {
        std::filesystem::remove(side.Value(), code);
        return linked;
    }
    std::filesystem::rename(side.Value(), path, code);
    if (!code)
        return true;
    std::error_code ignored;
    std::filesystem::remove(side.Value(), ignored);
    return Result<bool>::Failure("cannot move " + side.Value().string() + " into " + path.string() + ": " +
                                 code.message());
}
} // namespace zr
