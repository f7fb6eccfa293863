#include "engine/core/JsonFile.h"

#include "engine/core/InputFile.h"
#include "engine/core/detail/PlainJsonReader.h"

#include <algorithm>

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

// Builds the document like json::parse, but keeps the first failure of any kind with its
// byte position instead of throwing.
class DocumentReader : public nlohmann::detail::json_sax_dom_parser<Json>
{
public:
    explicit DocumentReader(Json& root) : json_sax_dom_parser(root, false) {}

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
};
} // namespace

std::optional<Json> JsonFile::Parse(std::string_view text, const std::string& displayName, ProblemList& problems)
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
    Json document;
    DocumentReader reader(document);
    bool parsed = Json::sax_parse(text, &reader);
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
                                   ProblemList& problems)
{
    std::optional<std::string> text = ReadText(path, displayName, maxBytes, problems);
    if (!text)
        return std::nullopt;
    return Parse(*text, displayName, problems);
}
} // namespace zr
