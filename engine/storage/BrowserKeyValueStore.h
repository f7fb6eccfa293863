// BrowserKeyValueStore: the integer progress store of the web build, in the browser's
// storage (texts by key, BrowserStorage on the page; any Items in tests). All values live
// in one item, "ziprun.progress", a JSON object of key to integer, so a SetAll is one
// write: the item holds all of it or none. A write is durable once it returns. The values
// are read once, when the store opens, before anything is written.
//
// Each key is read on its own: a whole number (also one written as a float, 50.0) is its
// value; any other value reads as absent, is named in one log line and stays in the item
// as it was, as do keys the game does not use. Only an item that is not a JSON object is
// damage: reported in one line, kept under "ziprun.progress.damaged" (or the first free
// ".2", ".3"... after it, so an earlier damaged copy is never overwritten) and replaced.
// When the browser refuses its writes (checked when the store opens, and on every write),
// the store plays on from memory with every value it read, says so in one log line, and
// leaves the stored item as it was.
#pragma once

#include "engine/core/KeyValueStore.h"
#include "engine/core/Result.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace zr
{
class BrowserKeyValueStore final : public KeyValueStore
{
public:
    static constexpr const char* kItem = "ziprun.progress";
    static constexpr const char* kDamagedItem = "ziprun.progress.damaged";
    static constexpr int kDamagedCopies = 9; // kept aside at most; later damage is only reported

    // The storage the store reads and writes.
    struct Items
    {
        std::function<std::optional<std::string>(const std::string& key)> read; // nullopt: absent or unreadable
        std::function<Status(const std::string& key, const std::string& value)> write;
        std::function<void(const std::string& key)> remove;
    };

    static std::unique_ptr<BrowserKeyValueStore> Open(Items items);

    bool Has(std::string_view key) const override { return values_.find(key) != values_.end(); }
    int32_t Get(std::string_view key) const override;
    bool SetAll(std::initializer_list<KeyValue> values) override;
    // False once the session runs from memory.
    bool Persistent() const { return persistent_; }

private:
    using Values = std::map<std::string, int32_t, std::less<>>;

    explicit BrowserKeyValueStore(Items items) : items_(std::move(items)) {}
    // The stored text as an object, or nullopt when it is damage.
    std::optional<nlohmann::json> Read(const std::string& text);
    void SetDamagedAside(const std::string& text);
    void FallBack(const std::string& reason);

    Items items_;
    bool persistent_ = true;
    Values values_;
    nlohmann::json stored_ = nlohmann::json::object(); // every entry read, odd ones too
};
} // namespace zr
