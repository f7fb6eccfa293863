// DesktopAdvertisingId: the advertising id of a desktop install. An override (a value the
// app got on its command line, then the environment setting ZIPRUN_ADVERTISING_ID) wins
// and is never stored; otherwise the id is read from the small file "advertising_id" in
// the data folder, made once per install (random, UUID-like, ending in hexadecimal digits)
// and never replaced: when two processes start on a fresh folder, the first one's id is
// the install's and both use it. A damaged file is reported and set aside, never
// overwritten; one that cannot be read now (an I/O error) is left as it is and the run
// uses an id of its own, so the install keeps its id (and its test group).
// A caller that wants reproducible runs (headless trials) gives a seed: a folder without
// an id then gets the one drawn from that seed, so two fresh folders agree.
// The id itself is never written to the log.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace zr
{
class DesktopAdvertisingId
{
public:
    static constexpr const char* kEnvironmentVariable = "ZIPRUN_ADVERTISING_ID";
    static constexpr std::string_view kFileName = "advertising_id";

    struct Options
    {
        std::filesystem::path dataFolder;    // empty: no per-install id
        std::string commandLineId;           // empty: none given
        std::string environmentId;           // empty: none set
        std::optional<uint32_t> newIdSeed{}; // set: a new id is drawn from it, not at random
    };

    struct Result
    {
        bool ok = false;
        std::string id;
        std::string error;
    };

    // The override if one is given, else the install's stored id (made on first use).
    static Result Resolve(const Options& options);
    static Result LoadOrCreate(const std::filesystem::path& dataFolder, std::optional<uint32_t> newIdSeed = {});

    // The value of ZIPRUN_ADVERTISING_ID, or the empty text.
    static std::string EnvironmentValue();
    // 8-4-4-4-12 hexadecimal digits, version 4 layout; random, or the same for one seed.
    static std::string Generate();
    static std::string Generate(uint32_t seed);
    static bool IsWellFormed(std::string_view id);

private:
    static std::optional<Result> Stored(const std::filesystem::path& path, std::optional<uint32_t> newIdSeed);
};
} // namespace zr
