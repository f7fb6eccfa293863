/*
 * Gathers up to kCapacity key and value pairs in a fixed array and writes them as one JSON object.
 * The Add overloads go through AddField, which claims the next slot and sets its kind; AppendTo
 * later sorts the slots by key and writes each through AppendString and AppendValue. Keys and
 * texts are held as views, so the caller's strings must live until AppendTo has run.
 */
#include "engine/storage/EventValues.h"

#include "engine/core/Assert.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace zr
{
namespace
{
constexpr size_t kNumberRoom = 64; // as nlohmann's serializer: any double or 64-bit integer

// True for 0x80 to 0xBF, the bytes whose top two bits are 10.
bool Continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The bytes one UTF-8 sequence starting at `at` takes, or 0 where it is not well formed
// (overlong forms, surrogates and code points past U+10FFFF are not).
size_t SequenceLength(std::string_view text, size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    // Leads 0x80 to 0xC1 are continuation bytes or could only start overlong pairs, and those from
    // 0xF5 would pass U+10FFFF, so they get 0.
    size_t length = lead < 0x80                    ? 1
                    : lead >= 0xC2 && lead <= 0xDF ? 2
                    : lead >= 0xE0 && lead <= 0xEF ? 3
                    : lead >= 0xF0 && lead <= 0xF4 ? 4
                                                   : 0;
    // A sequence cut off by the end of the text is rejected here, before its later bytes are read.
    if (length == 0 || at + length > text.size())
        return 0;
    // These leads allow a narrower second byte than the others: E0 80 80 is overlong, ED A0 80
    // would be the surrogate U+D800, and F4 90 80 80 would be U+110000. For a one-byte sequence
    // the 0x80 is just filler, since a lead below 0x80 matches none of the tests.
    const auto second = static_cast<unsigned char>(length > 1 ? text[at + 1] : 0x80);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
        return 0;
    for (size_t i = 1; i < length; ++i)
        if (!Continuation(static_cast<unsigned char>(text[at + i])))
            return 0;
    return length;
}

bool ValidUtf8(std::string_view text)
{
    for (size_t at = 0; at < text.size();)
    {
        size_t length = SequenceLength(text, at);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

void AppendEscaped(char c, std::string& out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c)
    {
    case '\b': out += "\\b"; return;
    case '\t': out += "\\t"; return;
    case '\n': out += "\\n"; return;
    case '\f': out += "\\f"; return;
    case '\r': out += "\\r"; return;
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    default: break;
    }
    // Where char is signed, bytes from 0x80 up are negative and would pass for control characters
    // without this conversion.
    const auto byte = static_cast<unsigned char>(c);
    if (byte > 0x1F)
    {
        out += c;
        return;
    }
    out += "\\u00";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}
} // namespace

// The caller must fill the member that matches kind, since AppendValue picks the union member to
// read by kind alone.
EventValues::Field& EventValues::AddField(std::string_view key, Kind kind)
{
    ZR_ASSERT(size_ < kCapacity, "an event record has at most kCapacity values");
    for (size_t i = 0; i < size_; ++i)
        ZR_ASSERT(fields_[i].key != key, "an event record names each value once");
    Field& field = fields_[size_++];
    field.key = key;
    field.kind = kind;
    return field;
}

EventValues& EventValues::Add(std::string_view key, std::string_view text)
{
    AddField(key, Kind::Text).text = text;
    return *this;
}

EventValues& EventValues::Add(std::string_view key, const std::optional<std::string>& text)
{
    // The view points into the caller's optional, so that string must outlive the use of these
    // values.
    return text ? Add(key, std::string_view(*text)) : AddNull(key);
}

EventValues& EventValues::Add(std::string_view key, bool value)
{
    AddField(key, Kind::Bool).boolValue = value;
    return *this;
}

EventValues& EventValues::Add(std::string_view key, double value)
{
    AddField(key, Kind::Double).doubleValue = value;
    return *this;
}

EventValues& EventValues::AddNull(std::string_view key)
{
    AddField(key, Kind::Null);
    return *this;
}

// Keys in sorted order, as the JSON library's object (a std::map) holds them.
void EventValues::AppendTo(std::string& out) const
{
    // An insertion sort over pointers, so the fields stay where they are and nothing is allocated.
    // With keys "b", "c", "a", the third round shifts "c" and "b" one place right and puts "a" at
    // index 0.
    std::array<const Field*, kCapacity> sorted{};
    for (size_t i = 0; i < size_; ++i)
    {
        size_t at = i;
        for (; at > 0 && fields_[i].key < sorted[at - 1]->key; --at)
            sorted[at] = sorted[at - 1];
        sorted[at] = &fields_[i];
    }
    out += '{';
    for (size_t i = 0; i < size_; ++i)
    {
        if (i > 0)
            out += ',';
        AppendString(sorted[i]->key, out);
        out += ':';
        AppendValue(*sorted[i], out);
    }
    out += '}';
}

void EventValues::AppendValue(const Field& field, std::string& out)
{
    std::array<char, kNumberRoom> number{};
    char* end = number.data();
    switch (field.kind)
    {
    case Kind::Text: AppendString(field.text, out); return;
    case Kind::Bool: out += field.boolValue ? "true" : "false"; return;
    case Kind::Null: out += "null"; return;
    case Kind::Double:
        // JSON has no NaN or infinity, and the library also writes them as null.
        if (!std::isfinite(field.doubleValue))
        {
            out += "null";
            return;
        }
        // The library's own conversion keeps a whole double recognisable, 50.0 as "50.0", where
        // std::to_chars would print "50".
        end = nlohmann::detail::to_chars(number.data(), number.data() + number.size(), field.doubleValue);
        break;
    case Kind::Signed: end = std::to_chars(number.data(), number.data() + number.size(), field.signedValue).ptr; break;
    case Kind::Unsigned:
        end = std::to_chars(number.data(), number.data() + number.size(), field.unsignedValue).ptr;
        break;
    }
    // Only the number kinds get here. The conversions write no terminator, so end marks where the
    // digits stop.
    out.append(number.data(), end);
}

void EventValues::AppendString(std::string_view text, std::string& out)
{
    // The whole text is checked before anything is written, so the library's dump, which brings
    // its own quotes, never follows a half-written string.
    if (!ValidUtf8(text))
    {
        // replace: a stray byte of invalid UTF-8 must not throw mid-game.
        out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    for (char c : text)
        AppendEscaped(c, out);
    out += '"';
}
} // namespace zr
