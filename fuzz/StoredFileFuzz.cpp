// Feeds arbitrary bytes, as the file on disk, to the progress store and the event log:
// whatever a damaged or foreign file holds, opening it, reading it and writing to it must
// never crash. The file goes in a scratch folder of this process, made anew per input.
#include "engine/storage/SqliteEventLog.h"
#include "engine/storage/SqliteKeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{
namespace fs = std::filesystem;

const fs::path& Scratch()
{
    static const fs::path folder = fs::temp_directory_path() / ("ziprun-fuzz-" + std::to_string(::getpid()));
    return folder;
}

fs::path Planted(std::string_view name, const uint8_t* data, size_t size)
{
    std::error_code ignored;
    fs::remove_all(Scratch(), ignored);
    fs::create_directories(Scratch());
    fs::path file = Scratch() / name;
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    return file;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    {
        std::unique_ptr<zr::KeyValueStore> store =
            zr::SqliteKeyValueStore::Open(Planted(zr::SqliteKeyValueStore::kFileName, data, size));
        store->Set("Level", store->Get("Level") + (store->Has("Money") ? 1 : 0));
    }
    {
        std::unique_ptr<zr::EventLog> log =
            zr::SqliteEventLog::Open(Planted(zr::SqliteEventLog::kFileName, data, size));
        (void)log->ReadAll();
        (void)log->Append(0.5, "analytics", "fuzz", nlohmann::json::object());
    }
    return 0;
}
