// Feeds arbitrary bytes to the SDK settings reader the game uses: the shared JSON reading
// path, then the settings record. A broken or hostile settings asset must be refused with
// a problem, never crash.
#include "engine/core/JsonFile.h"
#include "game/sdk/Settings.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zr::ProblemList problems;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (std::optional<nlohmann::json> json = zr::JsonFile::Parse(text, "fuzz.json", problems))
        (void)game::Vornik::Settings::FromJson(*json, "fuzz", problems);
    return 0;
}
