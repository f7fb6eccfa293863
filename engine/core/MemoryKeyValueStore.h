// MemoryKeyValueStore: a store that lives only as long as the process; for tests, for
// runs that must leave no trace, and for a session whose file cannot be used.
#pragma once

#include "engine/core/KeyValueStore.h"

#include <map>
#include <string>

namespace zr
{
class MemoryKeyValueStore final : public KeyValueStore
{
public:
    bool Has(std::string_view key) const override { return values_.find(key) != values_.end(); }
    int32_t Get(std::string_view key) const override
    {
        auto found = values_.find(key);
        return found != values_.end() ? found->second : 0;
    }
    bool SetAll(std::initializer_list<KeyValue> values) override
    {
        for (const KeyValue& entry : values)
            values_[std::string(entry.key)] = entry.value;
        return true;
    }

private:
    std::map<std::string, int32_t, std::less<>> values_;
};
} // namespace zr
