/*
 * Renames a data file and its side files to an unused name in the same folder. SetAside gets the
 * name from AsideName, which tries candidates until Taken finds neither the candidate nor its side
 * names in use, and then has Move rename the side files and, last, the main file. The caller
 * passes the time in, so the name depends only on that time and on what the folder holds. A failed
 * rename comes back as a Status instead of an exception.
 */
#include "engine/storage/DamagedFile.h"

#include <array>
#include <ctime>
#include <system_error>

namespace zr
{
namespace
{
constexpr std::array<const char*, 3> kSideSuffixes{"-wal", "-shm", "-journal"};

std::string Stamp(std::chrono::system_clock::time_point when)
{
    std::time_t seconds = std::chrono::system_clock::to_time_t(when);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    // The stamp is always 15 characters for a four-digit year, so it fits with its terminator.
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix)
{
    std::filesystem::path result = file;
    // += extends the file name itself, "progress.db" to "progress.db-wal"; the / operator would
    // make the suffix a child path.
    result += suffix;
    return result;
}

bool Taken(const std::filesystem::path& candidate)
{
    // symlink_status looks at a link and not at its target, so a dangling link also counts as
    // taken.
    std::error_code ignored;
    if (std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored)))
        return true;
    // The side names must be free too, because a POSIX rename silently replaces an existing file.
    for (const char* suffix : kSideSuffixes)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(candidate, suffix), ignored)))
            return true;
    return false;
}

Status Move(const std::filesystem::path& from, const std::filesystem::path& to)
{
    std::error_code failure;
    std::filesystem::rename(from, to, failure);
    if (failure)
        return Status::Failure("cannot rename " + from.filename().string() + ": " + failure.message());
    return Done{};
}
} // namespace

std::filesystem::path DamagedFile::AsideName(const std::filesystem::path& file,
                                             std::chrono::system_clock::time_point when)
{
    const std::string base = file.filename().string() + ".damaged-" + Stamp(when);
    std::filesystem::path candidate = file.parent_path() / base;
    // Counting starts at 2 because the name without a number is the first: base, then base-2, then
    // base-3.
    for (int n = 2; Taken(candidate); ++n)
        candidate = file.parent_path() / (base + "-" + std::to_string(n));
    return candidate;
}

Result<std::filesystem::path> DamagedFile::SetAside(const std::filesystem::path& file,
                                                    std::chrono::system_clock::time_point when)
{
    const std::filesystem::path aside = AsideName(file, when);
    // Side files first: if one of them cannot move, the main file stays, so the caller
    // never starts a fresh file next to a leftover log of the old one.
    std::error_code ignored;
    for (const char* suffix : kSideSuffixes)
    {
        const std::filesystem::path side = WithSuffix(file, suffix);
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ignored)))
            continue;
        if (Status moved = Move(side, WithSuffix(aside, suffix)); !moved)
            return Result<std::filesystem::path>::Failure(moved.Error());
    }
    if (Status moved = Move(file, aside); !moved)
        return Result<std::filesystem::path>::Failure(moved.Error());
    return aside;
}
} // namespace zr
