// RecordingStore: a progress store in memory that remembers every write, in order, one
// entry per whole write: "Level=2 Money=125" for a SetAll of two values.
#pragma once

#include "engine/core/KeyValueStore.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace game::leveltest
{
class RecordingStore final : public zr::KeyValueStore
{
public:
    explicit RecordingStore(std::map<std::string, int32_t> values = {}) : values_(std::move(values)) {}
    bool Has(std::string_view key) const override { return values_.count(std::string(key)) > 0; }
    int32_t Get(std::string_view key) const override
    {
        auto found = values_.find(std::string(key));
        return found != values_.end() ? found->second : 0;
    }
    bool SetAll(std::initializer_list<zr::KeyValue> values) override
    {
        std::string write;
        for (const zr::KeyValue& entry : values)
        {
            values_[std::string(entry.key)] = entry.value;
            write += (write.empty() ? "" : " ") + std::string(entry.key) + "=" + std::to_string(entry.value);
        }
        writes.push_back(write);
        return true;
    }
    std::vector<std::string> writes;

private:
    std::map<std::string, int32_t> values_;
};
} // namespace game::leveltest
