#include "engine/core/JsonFile.h"

#include "engine/core/InputFile.h"
#include "engine/core/detail/PlainJsonReader.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <map>

namespace zr
{
namespace
{
using Json = nlohmann::json;

constexpr size_t kMaxMessageChars = 160;
constexpr int kNumberOverflow = 406; // nlohmann's out_of_range id for a number beyond double

// Line and column (1-based) of the character at `offset`.
Problem At(std::string_view text, size_t offset, const std::string& displayName, std::string message)
{
    offset = std::min(offset, text.size());
    std::string_view before = text.substr(0, offset);
    size_t lastBreak = before.rfind('\n');
    int line = 1 + int(std::count(before.begin(), before.end(), '\n'));
    int column = int(offset - (lastBreak == std::string_view::npos ? 0 : lastBreak + 1)) + 1;
    if (message.size() > kMaxMessageChars)
        message = message.substr(0, kMaxMessageChars - 3) + "...";
    return {displayName, {}, {}, std::move(message), line, column};
}

// Offset of the first bracket that opens more than kMaxDepth levels, found before the
// parser builds anything, so neither the parser nor a later walk sees the deep part.
std::optional<size_t> TooDeepAt(std::string_view text)
{
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        char c = text[i];
        if (inString)
        {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
            inString = true;
        else if ((c == '[' || c == '{') && ++depth > JsonFile::kMaxDepth)
            return i;
        else if (c == ']' || c == '}')
            --depth;
    }
    return std::nullopt;
}

// nlohmann's message without its "[json.exception...]" tag, its place (kept as numbers)
// and the text last read: a settings file may hold keys and tokens, and problems end up
// in the log. The number in an overflow message is left out for the same reason.
bool IsNumberOverflow(const nlohmann::detail::exception& error)
{
    return dynamic_cast<const Json::out_of_range*>(&error) != nullptr && error.id == kNumberOverflow;
}

std::string Message(const nlohmann::detail::exception& error)
{
    if (IsNumberOverflow(error))
        return "invalid JSON: a number is out of range";
    std::string_view what = error.what();
    what = what.substr(0, what.find("; last read"));
    if (size_t tag = what.find("] "); tag != std::string_view::npos)
        what.remove_prefix(tag + 2);
    if (what.rfind("parse error", 0) == 0)
        if (size_t colon = what.find(": "); colon != std::string_view::npos)
            what.remove_prefix(colon + 2);
    return "invalid JSON: " + std::string(what);
}

// A number token beyond double range, as the parser would read it (strtod, in the
// locale's decimal point). Malformed tokens are left for the parser to report.
bool IsBeyondRange(std::string_view token)
{
    std::string digits(token);
    std::replace(digits.begin(), digits.end(), '.', std::localeconv()->decimal_point[0]);
    return std::isinf(std::strtod(digits.c_str(), nullptr));
}

// Numbers beyond double range, written over with "null" and spaces (so that every later
// place stays where it was); each one's sign by its count among the text's nulls, which
// the reader turns back into infinities.
struct BeyondRangeNumbers
{
    std::string text;
    std::map<size_t, double> infinityAtNull;
};

BeyondRangeNumbers FindBeyondRange(std::string_view text)
{
    BeyondRangeNumbers found{std::string(text), {}};
    size_t nulls = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            i += c == '\\';
            inString = c != '"';
        }
        else if (c == '"')
            inString = true;
        else if (text.compare(i, 4, "null") == 0)
        {
            ++nulls;
            i += 3;
        }
        else if (c == '-' || (c >= '0' && c <= '9'))
        {
            size_t end = text.find_first_not_of("0123456789+-.eE", i);
            end = end == std::string_view::npos ? text.size() : end;
            if (end - i >= 4 && IsBeyondRange(text.substr(i, end - i)))
            {
                found.text.replace(i, end - i, "null" + std::string(end - i - 4, ' '));
                found.infinityAtNull[nulls++] = c == '-' ? -INFINITY : INFINITY;
            }
            i = end - 1;
        }
    }
    return found;
}

// Builds the document like json::parse, but keeps the first failure of any kind with its
// byte position instead of throwing; the nulls it is told of become infinities.
class DocumentReader : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    DocumentReader(Json& root, const std::map<size_t, double>& infinityAtNull)
        : json_sax_dom_parser(root, false), infinityAtNull_(infinityAtNull)
    {
    }

    bool null()
    {
        auto infinity = infinityAtNull_.find(nulls_++);
        return infinity == infinityAtNull_.end() ? json_sax_dom_parser::null()
                                                 : json_sax_dom_parser::number_float(infinity->second, {});
    }

    // `position` counts the characters read, the faulty one included; a number out of
    // range is placed at its first digit.
    bool parse_error(size_t position, const std::string& token, const nlohmann::detail::exception& error)
    {
        if (failure_)
            return false;
        size_t back = IsNumberOverflow(error) ? token.size() : 1;
        failure_ = {position - std::min(position, back), Message(error)};
        return false;
    }

    struct Failure
    {
        size_t offset; // of the faulty character
        std::string message;
    };
    const std::optional<Failure>& Failed() const { return failure_; }

private:
    std::optional<Failure> failure_;
    const std::map<size_t, double>& infinityAtNull_;
    size_t nulls_ = 0;
};
} // namespace

std::optional<Json> JsonFile::Parse(std::string_view text, const std::string& displayName, ProblemList& problems,
                                    BeyondRange beyondRange)
{
    // Plain asset text is read quickly (within the depth limit too); the rest, and every
    // fault, goes through the checks and the full parser below, which say where.
    if (std::optional<Json> plain = PlainJsonReader::Read(text, kMaxDepth))
        return plain;
    if (std::optional<size_t> deep = TooDeepAt(text))
    {
        problems.Add(At(text, *deep, displayName,
                        "nested deeper than " + std::to_string(kMaxDepth) + " levels of lists and objects"));
        return std::nullopt;
    }
    BeyondRangeNumbers numbers;
    if (beyondRange == BeyondRange::Infinity)
        numbers = FindBeyondRange(text);
    Json document;
    DocumentReader reader(document, numbers.infinityAtNull);
    bool parsed = Json::sax_parse(numbers.infinityAtNull.empty() ? text : numbers.text, &reader);
    // The parser takes a NUL byte for the end of the text: whatever follows is refused.
    const size_t nul = text.find('\0');
    if (parsed && !reader.Failed() && nul != std::string_view::npos)
    {
        problems.Add(At(text, nul, displayName, "invalid JSON: a NUL byte after the value"));
        return std::nullopt;
    }
    if (parsed && !reader.Failed())
        return document;
    const auto& failure = reader.Failed();
    problems.Add(At(text, failure ? failure->offset : text.size(), displayName,
                    failure ? failure->message : std::string("invalid JSON")));
    return std::nullopt;
}

std::optional<std::string> JsonFile::ReadText(const std::filesystem::path& path, const std::string& displayName,
                                              size_t maxBytes, ProblemList& problems)
{
    Result<std::string> text = InputFile::Read(path, maxBytes);
    if (!text)
    {
        problems.Add({displayName, {}, {}, "cannot be read: " + text.Error()});
        return std::nullopt;
    }
    return std::move(text.Value());
}

std::optional<Json> JsonFile::Read(const std::filesystem::path& path, const std::string& displayName, size_t maxBytes,
                                   ProblemList& problems, BeyondRange beyondRange)
{
    std::optional<std::string> text = ReadText(path, displayName, maxBytes, problems);
    if (!text)
        return std::nullopt;
    return Parse(*text, displayName, problems, beyondRange);
}
} // namespace zr
