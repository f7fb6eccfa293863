// EventValues: the values of one event-log record, gathered on the stack (up to kCapacity
// fields, keys and texts borrowed from the caller for the call that stores them) and
// written as the record's JSON object text without the heap. The text is byte for byte
// what nlohmann::json dumps for the same object (`dump(-1, ' ', false, replace)`): keys in
// sorted order, numbers as its serializer prints them, strings escaped the same way. A
// string that is not valid UTF-8 is rare (only from outside input) and is escaped by
// nlohmann::json itself, which takes the heap, so its replacement characters stay exact.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace zr
{
class EventValues
{
public:
    static constexpr size_t kCapacity = 12;

    EventValues() = default;

    EventValues& Add(std::string_view key, std::string_view text);
    EventValues& Add(std::string_view key, const char* text) { return Add(key, std::string_view(text)); }
    EventValues& Add(std::string_view key, const std::string& text) { return Add(key, std::string_view(text)); }
    // No text: null.
    EventValues& Add(std::string_view key, const std::optional<std::string>& text);
    EventValues& Add(std::string_view key, bool value);
    EventValues& Add(std::string_view key, double value);
    template <std::integral Integer>
    EventValues& Add(std::string_view key, Integer value)
    {
        if constexpr (std::is_signed_v<Integer>)
            AddField(key, Kind::Signed).signedValue = int64_t(value);
        else
            AddField(key, Kind::Unsigned).unsignedValue = uint64_t(value);
        return *this;
    }
    EventValues& AddNull(std::string_view key);

    size_t Size() const { return size_; }
    // Appends the JSON object text to `out` (heap only where `out` must grow, or for a text
    // that is not valid UTF-8).
    void AppendTo(std::string& out) const;

private:
    enum class Kind : uint8_t
    {
        Text,
        Bool,
        Double,
        Signed,
        Unsigned,
        Null
    };

    struct Field
    {
        std::string_view key;
        Kind kind = Kind::Null;
        std::string_view text;
        union
        {
            bool boolValue;
            double doubleValue;
            int64_t signedValue;
            uint64_t unsignedValue = 0;
        };
    };

    Field& AddField(std::string_view key, Kind kind);
    static void AppendValue(const Field& field, std::string& out);
    static void AppendString(std::string_view text, std::string& out);

    std::array<Field, kCapacity> fields_{};
    size_t size_ = 0;
};
} // namespace zr
