/*
 * Keeps whole numbers by key in one browser item that holds a JSON object. Open reads the item,
 * probes the storage with a trial write, and only then deals with damaged text, since moving it
 * needs a storage that takes writes. Get answers from values_, while stored_ holds the full
 * document that SetAll extends and writes back. When the probe or a save is refused, persistent_
 * goes off and later saves stay in memory.
 */
#include "engine/storage/BrowserKeyValueStore.h"

#include "engine/core/Log.h"

#include <cmath>
#include <limits>

namespace zr
{
namespace
{
constexpr const char* kProbeItem = "ziprun.probe";

// A whole number within 32 bits, written as an integer or as a float (50.0).
std::optional<int32_t> WholeNumber(const nlohmann::json& value)
{
    constexpr double kMin = std::numeric_limits<int32_t>::min();
    constexpr double kMax = std::numeric_limits<int32_t>::max();
    if (value.is_number_integer())
    {
        // Unsigned values are compared as uint64_t: read as int64_t, 18446744073709551615 would
        // become -1 and pass the range test.
        if (value.is_number_unsigned() ? value.get<uint64_t>() > uint64_t(kMax)
                                       : value.get<int64_t>() < int64_t(kMin) || value.get<int64_t>() > int64_t(kMax))
            return std::nullopt;
        return int32_t(value.get<int64_t>());
    }
    if (!value.is_number_float())
        return std::nullopt;
    const double number = value.get<double>();
    // 50.0 passes and 50.5 fails the floor test; the bounds come before the cast because
    // converting an out-of-range double to int32_t is undefined.
    if (!std::isfinite(number) || number != std::floor(number) || number < kMin || number > kMax)
        return std::nullopt;
    return int32_t(number);
}

std::string DamagedItem(int copy)
{
    return copy == 1 ? BrowserKeyValueStore::kDamagedItem
                     : std::string(BrowserKeyValueStore::kDamagedItem) + "." + std::to_string(copy);
}
} // namespace

std::unique_ptr<BrowserKeyValueStore> BrowserKeyValueStore::Open(Items items)
{
    std::unique_ptr<BrowserKeyValueStore> store(new BrowserKeyValueStore(std::move(items)));
    std::optional<std::string> text = store->items_.read(kItem);
    // A missing item counts as an empty object, so `stored` is empty only when there is text that
    // could not be used; the later *text relies on this.
    std::optional<nlohmann::json> stored = text ? store->Read(*text) : nlohmann::json::object();
    if (Status probed = store->items_.write(kProbeItem, "1"); probed)
        store->items_.remove(kProbeItem);
    else
        store->FallBack(probed.Error());
    if (stored)
        store->stored_ = std::move(*stored);
    else if (store->persistent_) // refused writes leave even a damaged item as it was
        store->SetDamagedAside(*text);
    return store;
}

std::optional<nlohmann::json> BrowserKeyValueStore::Read(const std::string& text)
{
    // With exceptions off, malformed text gives a discarded value, which is not an object either,
    // so one test covers both cases.
    nlohmann::json stored = nlohmann::json::parse(text, nullptr, false);
    if (!stored.is_object())
        return std::nullopt;
    std::string odd;
    for (auto entry = stored.begin(); entry != stored.end(); ++entry)
    {
        if (std::optional<int32_t> value = WholeNumber(entry.value()))
            values_[entry.key()] = *value;
        else
            odd += (odd.empty() ? "" : ", ") + entry.key() + " = " + entry.value().dump();
    }
    if (!odd.empty())
        Log::Warning(std::string("saved progress: in the browser's item \"") + kItem +
                     "\", entries that are not whole numbers read as absent and stay as they are: " + odd);
    // The odd entries are still in here, so the next SetAll writes them back unchanged.
    return stored;
}

void BrowserKeyValueStore::SetDamagedAside(const std::string& text)
{
    int copy = 1;
    // Stops at the first free place; if all are taken, copy ends at kDamagedCopies + 1 and no
    // earlier copy is overwritten.
    while (copy <= kDamagedCopies && items_.read(DamagedItem(copy)))
        ++copy;
    Status kept = copy <= kDamagedCopies ? items_.write(DamagedItem(copy), text)
                                         : Status::Failure("earlier damaged copies fill every place");
    Log::Error(std::string("saved progress: the browser's item \"") + kItem + "\" is not a JSON object; " +
               (kept ? "it is kept as \"" + DamagedItem(copy) + "\"" : "it cannot be kept (" + kept.Error() + ")") +
               " and progress starts afresh");
    // Removed only once the copy has been accepted, so a refused copy does not lose the text here.
    if (kept)
        items_.remove(kItem);
}

void BrowserKeyValueStore::FallBack(const std::string& reason)
{
    if (!persistent_)
        return;
    persistent_ = false;
    Log::Warning("saved progress: the browser refuses its storage (" + reason +
                 "), so this session keeps its progress in memory only and the stored item stays as it was");
}

int32_t BrowserKeyValueStore::Get(std::string_view key) const
{
    auto found = values_.find(key);
    return found != values_.end() ? found->second : 0;
}

bool BrowserKeyValueStore::SetAll(std::initializer_list<KeyValue> values)
{
    nlohmann::json next = stored_;
    for (const KeyValue& entry : values)
        next[std::string(entry.key)] = entry.value;
    // All values go out in a single write of one item, so a group is never stored in part.
    Status stored = persistent_ ? items_.write(kItem, next.dump()) : Status(Done{});
    if (!stored)
        FallBack(stored.Error());
    for (const KeyValue& entry : values) // the session goes on with them either way
        values_[std::string(entry.key)] = entry.value;
    stored_ = std::move(next);
    return stored.HasValue();
}
} // namespace zr
