// Feeds arbitrary bytes to the SDK settings reader: a broken or hostile settings asset
// must be refused with a message, never crash.
#include "game/sdk/Settings.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    nlohmann::json json = nlohmann::json::parse(data, data + size, nullptr, false);
    if (!json.is_discarded())
        (void)Vornik::Settings::FromJson(json, "fuzz");
    return 0;
}
