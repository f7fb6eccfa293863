#include "engine/storage/BrowserKeyValueStore.h"

#include "engine/core/Log.h"
#include "engine/storage/BrowserStorage.h"

#include <charconv>

namespace zr
{
namespace
{
constexpr const char* kProbeKey = "ziprun.probe";
}

std::unique_ptr<BrowserKeyValueStore> BrowserKeyValueStore::Open()
{
    std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore());
    std::string reason;
    if (BrowserStorage::Write(kProbeKey, "1", reason))
        BrowserStorage::Remove(kProbeKey);
    else
        store->FallBack(reason);
    return store;
}

void BrowserKeyValueStore::FallBack(const std::string& reason)
{
    if (!persistent_)
        return;
    persistent_ = false;
    Log::Warning("saved progress: the browser refuses its storage (" + reason +
                 "), so this session keeps its progress in memory only");
}

std::optional<int32_t> BrowserKeyValueStore::Stored(std::string_view key) const
{
    auto written = written_.find(key);
    if (written != written_.end())
        return written->second;
    if (!persistent_)
        return std::nullopt;
    std::optional<std::string> text = BrowserStorage::Read(kPrefix + std::string(key));
    int32_t value = 0;
    if (!text || text->empty())
        return std::nullopt;
    auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    if (error != std::errc() || end != text->data() + text->size())
        return std::nullopt;
    return value;
}

bool BrowserKeyValueStore::Has(std::string_view key) const { return Stored(key).has_value(); }

int32_t BrowserKeyValueStore::Get(std::string_view key) const { return Stored(key).value_or(0); }

void BrowserKeyValueStore::Set(std::string_view key, int32_t value)
{
    written_[std::string(key)] = value;
    std::string reason;
    if (persistent_ && !BrowserStorage::Write(kPrefix + std::string(key), std::to_string(value), reason))
        FallBack(reason);
}
} // namespace zr
