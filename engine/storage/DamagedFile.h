// DamagedFile: moves an unusable data file (a database, the advertising id) out of the way,
// next to where it was, under a name that says when: "progress.db" becomes
// "progress.db.damaged-20261223-130501"
// (UTC, so names sort by time and do not jump with daylight saving). An existing name is
// never overwritten: a second file in the same second gets "-2", then "-3"...
// SQLite's side files ("-wal", "-shm", "-journal") move with it under the new name plus
// the same suffix, so the set-aside copy opens as it was, and no journal or log of the
// old file is left behind to be replayed into the fresh one.
#pragma once

#include "engine/core/Result.h"

#include <chrono>
#include <filesystem>
#include <string>

namespace zr
{
class DamagedFile
{
public:
    // The first free set-aside name for file at the given time.
    static std::filesystem::path AsideName(const std::filesystem::path& file,
                                           std::chrono::system_clock::time_point when);

    // Moves file and its side files aside. Returns the new name of file, or fails with
    // what could not be moved (file then stays where it was).
    static Result<std::filesystem::path> SetAside(const std::filesystem::path& file,
                                                  std::chrono::system_clock::time_point when);
};
} // namespace zr
