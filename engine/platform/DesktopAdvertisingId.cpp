#include "engine/platform/DesktopAdvertisingId.h"

#include "engine/core/AtomicFile.h"
#include "engine/core/InputFile.h"
#include "engine/core/Log.h"
#include "engine/storage/DamagedFile.h"

#include <array>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <random>
#include <system_error>

namespace zr
{
namespace
{
namespace fs = std::filesystem;

// Zero-based places of the dashes between groups of 8, 4, 4, 4 and 12 digits: 8, then 8 + 1 + 4 =
// 13, 18 and 23. The 32 digits and 4 dashes make up kIdLength.
constexpr std::array<size_t, 4> kDashes = {8, 13, 18, 23};
constexpr size_t kIdLength = 36;
constexpr size_t kMaxFileBytes = 1024; // the id and a line break; anything longer is not an id

std::string Trimmed(std::string text)
{
    const char* space = " \t\r\n";
    size_t first = text.find_first_not_of(space);
    if (first == std::string::npos)
        return {};
    size_t last = text.find_last_not_of(space);
    return text.substr(first, last - first + 1);
}

DesktopAdvertisingId::Result Success(std::string id) { return {true, std::move(id), {}}; }
DesktopAdvertisingId::Result Failure(std::string error) { return {false, {}, std::move(error)}; }

void SetAside(const fs::path& path, const std::string& why)
{
    const zr::Result<fs::path> aside = DamagedFile::SetAside(path, std::chrono::system_clock::now());
    Log::Warning("advertising id file " + path.string() + " " + why + "; " +
                 (aside ? "moved aside to " + aside.Value().string() : "it could not be moved aside") +
                 " and a new id is made");
}

// Draws an id, one hexadecimal digit after another, from `bits`.
template <class Bits>
std::string IdFrom(Bits& bits)
{
    std::uniform_int_distribution<int> nibble(0, 15);
    const char* digits = "0123456789abcdef";
    std::string id;
    for (size_t i = 0; i < kIdLength; ++i)
    {
        if (i == kDashes[0] || i == kDashes[1] || i == kDashes[2] || i == kDashes[3])
            id += '-';
        else if (i == 14)
            id += '4'; // version
        else if (i == 19)
            id += digits[8 + nibble(bits) % 4]; // variant 10xx
        else
            id += digits[nibble(bits)];
    }
    return id;
}
} // namespace

DesktopAdvertisingId::Result DesktopAdvertisingId::Resolve(const Options& options)
{
    // An override is returned exactly as given, without trimming or a format check.
    if (!options.commandLineId.empty())
        return Success(options.commandLineId);
    if (!options.environmentId.empty())
        return Success(options.environmentId);
    if (options.dataFolder.empty())
        return Failure("no data folder holds the advertising id");
    return LoadOrCreate(options.dataFolder, options.newIdSeed);
}

// The stored id, or an id of this run alone when the file cannot be read now (the file
// stays for the next start); nullopt when there is none to use: no file, or a damaged
// one, which is set aside.
std::optional<DesktopAdvertisingId::Result> DesktopAdvertisingId::Stored(const fs::path& path,
                                                                         std::optional<uint32_t> newIdSeed)
{
    std::error_code code;
    if (!fs::exists(fs::symlink_status(path, code)))
        return std::nullopt;
    zr::Result<std::string> stored = InputFile::Read(path, kMaxFileBytes);
    if (stored && IsWellFormed(Trimmed(stored.Value())))
        return Success(Trimmed(stored.Value()));
    // A read error (a failing disk, no permission) says nothing about the id in the file.
    if (!stored && fs::is_regular_file(path, code) && fs::file_size(path, code) <= kMaxFileBytes && !code)
    {
        Log::Warning("advertising id file " + path.string() + " cannot be read now (" + stored.Error() +
                     "); this run uses an id of its own, and the file is left as it is and tried again next start");
        return Success(newIdSeed ? Generate(*newIdSeed) : Generate());
    }
    if (!stored && !fs::exists(fs::symlink_status(path, code)))
        return std::nullopt; // removed in the meantime
    SetAside(path, stored ? "is damaged" : "cannot be read (" + stored.Error() + ")");
    return std::nullopt;
}

DesktopAdvertisingId::Result DesktopAdvertisingId::LoadOrCreate(const fs::path& dataFolder,
                                                                std::optional<uint32_t> newIdSeed)
{
    fs::path path = dataFolder / kFileName;
    if (std::optional<Result> stored = Stored(path, newIdSeed))
        return *stored;
    std::error_code code;
    fs::create_directories(dataFolder, code);
    if (code)
        return Failure("cannot create the data folder " + dataFolder.string() + ": " + code.message());
    std::string id = newIdSeed ? Generate(*newIdSeed) : Generate();
    zr::Result<bool> made = AtomicFile::Create(path, id + "\n");
    if (!made)
        return Failure(made.Error());
    if (made.Value())
        return Success(id);
    // Another process starting on the same fresh folder made the install's id first.
    std::optional<Result> theirs = Stored(path, newIdSeed);
    return theirs ? *theirs : Success(id);
}

std::string DesktopAdvertisingId::EnvironmentValue()
{
    const char* value = std::getenv(kEnvironmentVariable);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value != nullptr ? std::string(value) : std::string();
}

std::string DesktopAdvertisingId::Generate()
{
    std::random_device device;
    return IdFrom(device);
}

std::string DesktopAdvertisingId::Generate(uint32_t seed)
{
    // Equal seeds agree within one build. The standard fixes this generator's sequence but not how
    // the distribution uses it, so another standard library may give a different id.
    std::mt19937 generator(seed);
    return IdFrom(generator);
}

// Checks length, dashes and digits only: upper case passes, and so do other version or variant
// digits.
bool DesktopAdvertisingId::IsWellFormed(std::string_view id)
{
    if (id.size() != kIdLength)
        return false;
    for (size_t i = 0; i < id.size(); ++i)
    {
        bool dash = i == kDashes[0] || i == kDashes[1] || i == kDashes[2] || i == kDashes[3];
        if (dash ? id[i] != '-' : !std::isxdigit(static_cast<unsigned char>(id[i])))
            return false;
    }
    return true;
}
} // namespace zr
