/*
 * Opens a path, checks the type and size of what was opened, then reads it in chunks up to the
 * caller's limit. The checks ask the descriptor, not the path, so they describe the very file
 * being read even if the path is replaced meanwhile.
 */
#include "engine/core/InputFile.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zr
{
namespace
{
constexpr size_t kChunkBytes = 64 * 1024;

std::string Reason(int error)
{
    switch (error)
    {
    case ENOENT:
    case ENOTDIR: return "does not exist";
    case EACCES:
    case EPERM: return "permission denied";
    default: return std::strerror(error);
    }
}

// Uses a larger unit only for exact multiples, so the limit is never rounded: 65536 gives "64
// KiB", 1536 gives "1536 bytes".
std::string SizeText(size_t bytes)
{
    constexpr size_t kMiB = 1024 * 1024;
    if (bytes >= kMiB && bytes % kMiB == 0)
        return std::to_string(bytes / kMiB) + " MiB";
    if (bytes >= 1024 && bytes % 1024 == 0)
        return std::to_string(bytes / 1024) + " KiB";
    return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every path out.
class Descriptor
{
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // A copy would close the same descriptor twice.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return fd_; }

private:
    int fd_;
};

Result<std::string> ReadAll(int fd, size_t maxBytes)
{
    std::string text;
    char chunk[kChunkBytes];
    for (;;)
    {
        ssize_t got = ::read(fd, chunk, sizeof chunk);
        // A signal interrupted the read before any byte arrived, so it is simply tried again.
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return Result<std::string>::Failure(Reason(errno));
        // Zero bytes means the end of the file; an empty file therefore succeeds with an empty
        // text.
        if (got == 0)
            return text;
        if (text.size() + size_t(got) > maxBytes) // the file grew after it was measured
            return Result<std::string>::Failure("is larger than " + SizeText(maxBytes));
        text.append(chunk, size_t(got));
    }
}
} // namespace

Result<std::string> InputFile::Read(const std::filesystem::path& path, size_t maxBytes)
{
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    // ENXIO is what opening a socket file gives, so it is reported like the other special files.
    if (file.Get() < 0)
        return Result<std::string>::Failure(errno == ENXIO ? "is not a regular file" : Reason(errno));
    struct stat info
    {
    };
    if (::fstat(file.Get(), &info) != 0)
        return Result<std::string>::Failure(Reason(errno));
    if (!S_ISREG(info.st_mode))
        return Result<std::string>::Failure("is not a regular file");
    // A file of exactly maxBytes passes. ReadAll repeats the limit because the size can change
    // after this check.
    if (info.st_size < 0 || uint64_t(info.st_size) > maxBytes)
        return Result<std::string>::Failure("is larger than " + SizeText(maxBytes));
    return ReadAll(file.Get(), maxBytes);
}
} // namespace zr
