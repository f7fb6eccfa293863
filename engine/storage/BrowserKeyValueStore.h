// BrowserKeyValueStore: the integer progress store of the web build, in the browser's
// storage (BrowserStorage). All values live in one item, "ziprun.progress", a JSON object
// of key to integer, so a SetAll is one write: the item holds all of it or none. A write
// is durable once it returns. The values are read once, when the store opens.
// When the browser refuses its storage (checked when the store opens, and on every
// write), the store keeps running from memory for the rest of the session with every value
// it holds, says so in one log line, and never fails again. A stored text that is not such
// an object is reported in one line, kept under "ziprun.progress.damaged" and replaced.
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
    static constexpr const char* kItem = "ziprun.progress";
    static constexpr const char* kDamagedItem = "ziprun.progress.damaged";

    static std::unique_ptr<BrowserKeyValueStore> Open();

    bool Has(std::string_view key) const override { return values_.find(key) != values_.end(); }
    int32_t Get(std::string_view key) const override;
    bool SetAll(std::initializer_list<KeyValue> values) override;
    // False once the session runs from memory.
    bool Persistent() const { return persistent_; }

private:
    using Values = std::map<std::string, int32_t, std::less<>>;

    BrowserKeyValueStore() = default;
    void Load();
    void FallBack(const std::string& reason);
    static std::string Text(const Values& values);

    bool persistent_ = true;
    Values values_;
};
} // namespace zr
