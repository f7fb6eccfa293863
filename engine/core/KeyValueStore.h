// KeyValueStore: the integer progress store. Keys are texts, values 32-bit integers, and
// an absent key reads 0. Each Set is durable once it returns (for stores that persist).
// SetAll stores several values as one whole, in the order given: after a crash the store
// holds all of them or none, never the first without the last.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zr
{
struct KeyValue
{
    std::string_view key;
    int32_t value = 0;
};

class KeyValueStore
{
public:
    virtual ~KeyValueStore() = default;
    virtual bool Has(std::string_view key) const = 0;
    virtual int32_t Get(std::string_view key) const = 0;
    void Set(std::string_view key, int32_t value) { SetAll({{key, value}}); }
    // Returns whether the values are stored (a failure is logged by the store).
    virtual bool SetAll(std::initializer_list<KeyValue> values) = 0;
};
} // namespace zr
