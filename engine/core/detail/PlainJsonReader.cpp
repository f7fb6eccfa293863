/*
 * Reads plain ASCII JSON into a Json value in one pass and gives up with nullopt on anything it
 * does not handle, which is left to the full parser. Read() starts a recursive descent: Value()
 * picks a reader by the first character, and Object() and Array() call back into it through
 * Items(). The readers share the cursor at_, which is not rewound after a failure, so a false
 * result has to end the whole read.
 */
#include "engine/core/detail/PlainJsonReader.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace zr
{
namespace
{
using Json = nlohmann::json;

constexpr size_t kMaxNumberChars = 64; // longer numbers go to the full parser

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The character a two-character escape stands for; 0 for \u and anything unknown.
char Unescaped(char c)
{
    switch (c)
    {
    case '"':
    case '\\':
    case '/': return c;
    case 'b': return '\b';
    case 'f': return '\f';
    case 'n': return '\n';
    case 'r': return '\r';
    case 't': return '\t';
    default: return 0;
    }
}

// A floating-point number as the full parser reads it (strtod), so both give the same bits.
bool ParseFloat(std::string_view digits, double& out)
{
    // At most 63 characters fit beside the terminating zero. strtod follows the C locale, and
    // where the decimal point is a comma it would stop at the dot in "1.5", so such a locale is
    // declined as well.
    if (digits.size() >= kMaxNumberChars || std::localeconv()->decimal_point[0] != '.')
        return false;
    char buffer[kMaxNumberChars];
    digits.copy(buffer, digits.size());
    buffer[digits.size()] = '\0';
    char* end = nullptr;
    out = std::strtod(buffer, &end);
    // The whole text must be consumed and the value finite: "1e999" overflows to infinity and is
    // declined.
    return end == buffer + digits.size() && std::isfinite(out);
}

template <class Integer>
bool ParseInteger(std::string_view digits, Json& out)
{
    Integer value = 0;
    // 18446744073709551615 still fits uint64_t; one more sets the error and the read is given up.
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        return false; // too large for 64 bits: the full parser makes it a floating-point number
    out = value;
    return true;
}
} // namespace

std::optional<Json> PlainJsonReader::Read(std::string_view text, int maxDepth)
{
    PlainJsonReader reader(text, maxDepth);
    Json document;
    if (!reader.Value(document))
        return std::nullopt;
    reader.SkipSpace();
    // Only white space may follow the document, so "1 2" is declined.
    if (reader.at_ != text.size())
        return std::nullopt;
    return document;
}

void PlainJsonReader::SkipSpace()
{
    while (at_ < text_.size() && (text_[at_] == ' ' || text_[at_] == '\n' || text_[at_] == '\r' || text_[at_] == '\t'))
        ++at_;
}

bool PlainJsonReader::Take(char c)
{
    // Spaces are skipped even when the character does not match, but the character itself is
    // consumed only on a match, so a caller can test for another one next.
    SkipSpace();
    if (at_ >= text_.size() || text_[at_] != c)
        return false;
    ++at_;
    return true;
}

bool PlainJsonReader::Value(Json& out)
{
    SkipSpace();
    if (at_ >= text_.size())
        return false;
    char c = text_[at_];
    if (c == '{')
        return Object(out);
    if (c == '[')
        return Array(out);
    if (c == '"')
    {
        std::string text;
        if (!String(text))
            return false;
        out = std::move(text);
        return true;
    }
    if (c == '-' || IsDigit(c))
        return Number(out);
    // Literal() leaves the cursor in place on a mismatch, which lets the three words be tried in
    // turn.
    return Literal("true", true, out) || Literal("false", false, out) || Literal("null", nullptr, out);
}

// The items of an object or a list up to `close`, each read by `item`, within the depth limit.
template <class Item>
bool PlainJsonReader::Items(char close, Item item)
{
    ++at_; // the opening bracket
    // With a limit of 2, "[[1]]" takes the count from 2 to 1 to 0 and passes, while a third level
    // finds 0 and fails. The count is given back on success alone, since a failure abandons the
    // read.
    if (depthLeft_-- == 0)
        return false;
    // An empty list or object ends here. After a comma another item must follow, so "[1,]" fails
    // in the item reader.
    if (!Take(close))
    {
        do
        {
            if (!item())
                return false;
        } while (Take(','));
        if (!Take(close))
            return false;
    }
    ++depthLeft_;
    return true;
}

bool PlainJsonReader::Object(Json& out)
{
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    return Items('}', [&] {
        std::string key;
        Json value;
        // String() expects the cursor on the opening quote and skips no space itself.
        SkipSpace();
        if (at_ >= text_.size() || text_[at_] != '"' || !String(key) || !Take(':') || !Value(value))
            return false;
        members[std::move(key)] = std::move(value); // a repeated key keeps its last value
        return true;
    });
}

bool PlainJsonReader::Array(Json& out)
{
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    // The element is added as null and filled in place. Nested reads grow only their own
    // containers, so the reference stays valid meanwhile.
    return Items(']', [&] { return Value(items.emplace_back()); });
}

bool PlainJsonReader::String(std::string& out)
{
    // start marks the beginning of a run of ordinary characters not yet copied; runs are appended
    // whole at an escape or the closing quote.
    size_t start = ++at_; // after the opening quote
    while (at_ < text_.size())
    {
        unsigned char c = static_cast<unsigned char>(text_[at_]);
        if (c == '"')
        {
            out.append(text_.substr(start, at_ - start));
            ++at_;
            return true;
        }
        // JSON forbids raw control characters in strings, and bytes from 0x80 up would need UTF-8
        // checking, so both are declined.
        if (c < 0x20 || c >= 0x80)
            return false;
        if (c == '\\')
        {
            char unescaped = at_ + 1 < text_.size() ? Unescaped(text_[at_ + 1]) : 0;
            if (unescaped == 0)
                return false;
            out.append(text_.substr(start, at_ - start));
            out += unescaped;
            // Steps over both characters, so an escaped quote is not taken for the end of the
            // string.
            at_ += 2;
            start = at_;
            continue;
        }
        ++at_;
    }
    return false;
}

// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?, of the kind the full parser gives it.
bool PlainJsonReader::Number(Json& out)
{
    // Value() calls this with the cursor on '-' or a digit, so the first read is within the text.
    size_t start = at_;
    bool negative = text_[at_] == '-';
    at_ += negative ? 1 : 0;
    auto digits = [&] {
        size_t first = at_;
        while (at_ < text_.size() && IsDigit(text_[at_]))
            ++at_;
        return at_ > first;
    };
    // A leading zero stands alone: "01" is read as 0, and the leftover "1" makes the caller fail.
    if (at_ < text_.size() && text_[at_] == '0')
        ++at_;
    else if (!digits())
        return false;
    bool integer = true;
    if (at_ < text_.size() && text_[at_] == '.')
    {
        ++at_;
        integer = false;
        if (!digits())
            return false;
    }
    if (at_ < text_.size() && (text_[at_] == 'e' || text_[at_] == 'E'))
    {
        ++at_;
        integer = false;
        if (at_ < text_.size() && (text_[at_] == '+' || text_[at_] == '-'))
            ++at_;
        if (!digits())
            return false;
    }
    std::string_view number = text_.substr(start, at_ - start);
    // The spelling decides the type: 12 becomes unsigned, -12 signed, and 1.0 or 1e2
    // floating-point although their values are whole.
    if (integer)
        return negative ? ParseInteger<int64_t>(number, out) : ParseInteger<uint64_t>(number, out);
    double value = 0.0;
    if (!ParseFloat(number, value))
        return false;
    out = value;
    return true;
}

bool PlainJsonReader::Literal(std::string_view word, Json value, Json& out)
{
    // Near the end of the text substr() returns a shorter piece, which simply compares unequal.
    // What follows the word is left to the caller, so "truex" fails on the x.
    if (text_.substr(at_, word.size()) != word)
        return false;
    at_ += word.size();
    out = std::move(value);
    return true;
}
} // namespace zr
