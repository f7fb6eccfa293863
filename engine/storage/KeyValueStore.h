// KeyValueStore: the integer progress store. Keys are texts, values 32-bit integers, and
// an absent key reads 0. Each Set is durable once it returns (for stores that persist).
#pragma once

#include <cstdint>
#include <string_view>

namespace zr
{
class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;
    virtual bool Has(std::string_view key) const = 0;
    virtual int32_t Get(std::string_view key) const = 0;
    virtual void Set(std::string_view key, int32_t value) = 0;
};
} // namespace zr
