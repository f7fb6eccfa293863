// BrowserKeyValueStore: the integer progress store of the web build, in the browser's
// storage (BrowserStorage) under "ziprun.progress.<key>", each value as decimal text. A
// Set is durable once it returns. When the browser refuses its storage (checked when the
// store opens, and on every write), the store keeps running from memory for the rest of
// the session, says so in one log line, and keeps every value set so far; it never fails.
// A stored text that is no 32-bit integer reads as absent.
#pragma once

#include "engine/core/KeyValueStore.h"

#include <map>
#include <memory>
#include <string>

namespace zr
{
class BrowserKeyValueStore final : public KeyValueStore
{
public:
    static constexpr const char* kPrefix = "ziprun.progress.";

    static std::unique_ptr<BrowserKeyValueStore> Open();

    bool Has(std::string_view key) const override;
    int32_t Get(std::string_view key) const override;
    void Set(std::string_view key, int32_t value) override;
    // False once the session runs from memory.
    bool Persistent() const { return persistent_; }

private:
    BrowserKeyValueStore() = default;
    void FallBack(const std::string& reason);
    std::optional<int32_t> Stored(std::string_view key) const;

    bool persistent_ = true;
    std::map<std::string, int32_t, std::less<>> written_; // every Set of this session
};
} // namespace zr
