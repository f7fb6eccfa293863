/*
 * Keeps a map of integers in memory and mirrors it as one JSON text in the browser. Open probes
 * the storage, then either loads the saved item or switches to memory. Reads are answered from
 * values_ alone, while SetAll writes the whole map again on each call until a refusal makes
 * FallBack turn writing off for good.
 */
#include "engine/storage/BrowserKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/BrowserStorage.h"

#include <nlohmann/json.hpp>

#include <limits>

namespace zr
{
namespace
{
constexpr const char* kProbeItem = "ziprun.probe";

// Fractions are refused, and so is 3000000000, which the narrowing in Load could not hold.
bool IsInt32(const nlohmann::json& value)
{
    return value.is_number_integer() && value.get<int64_t>() >= std::numeric_limits<int32_t>::min() &&
           value.get<int64_t>() <= std::numeric_limits<int32_t>::max();
}
} // namespace

std::unique_ptr<BrowserKeyValueStore> BrowserKeyValueStore::Open()
{
    std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore());
    if (Status probed = BrowserStorage::Write(kProbeItem, "1"); probed)
    {
        BrowserStorage::Remove(kProbeItem);
        store->Load();
    }
    else
        store->FallBack(probed.Error());
    return store;
}

void BrowserKeyValueStore::Load()
{
    std::optional<std::string> text = BrowserStorage::Read(kItem);
    if (!text)
        return;
    // With exceptions off, malformed text gives a discarded value, which is not an object and so
    // counts as damaged.
    nlohmann::json stored = nlohmann::json::parse(*text, nullptr, false);
    bool whole = stored.is_object();
    // One bad entry condemns the whole item: {"coins": 5, "level": 1.5} loads neither value.
    for (auto entry = stored.begin(); whole && entry != stored.end(); ++entry)
        whole = IsInt32(entry.value());
    if (whole)
    {
        for (auto entry = stored.begin(); entry != stored.end(); ++entry)
            values_[entry.key()] = entry.value().get<int32_t>();
        return;
    }
    Status kept = BrowserStorage::Write(kDamagedItem, *text);
    Log::Error(
        std::string("saved progress: the browser's item \"") + kItem + "\" is damaged; " +
        (kept ? std::string("it is kept as \"") + kDamagedItem + "\"" : "it cannot be kept (" + kept.Error() + ")") +
        " and progress starts afresh");
    BrowserStorage::Remove(kItem);
}

void BrowserKeyValueStore::FallBack(const std::string& reason)
{
    if (!persistent_)
        return;
    persistent_ = false;
    Log::Warning("saved progress: the browser refuses its storage (" + reason +
                 "), so this session keeps its progress in memory only");
}

std::string BrowserKeyValueStore::Text(const Values& values)
{
    // Starting from object() makes an empty map dump as {} and not as null, which Load would take
    // for damaged.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object.dump();
}

int32_t BrowserKeyValueStore::Get(std::string_view key) const
{
    auto found = values_.find(key);
    return found != values_.end() ? found->second : 0;
}

bool BrowserKeyValueStore::SetAll(std::initializer_list<KeyValue> values)
{
    Values next = values_;
    for (const KeyValue& entry : values)
        next[std::string(entry.key)] = entry.value;
    Status stored = persistent_ ? BrowserStorage::Write(kItem, Text(next)) : Status(Done{});
    if (!stored)
        FallBack(stored.Error());
    values_ = std::move(next); // the session goes on with them either way
    // False only for the call whose write was refused; later calls skip the write and return true.
    return stored.HasValue();
}
} // namespace zr
