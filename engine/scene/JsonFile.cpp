#include "engine/scene/JsonFile.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace zr
{
namespace
{
// nlohmann's message reads "[json.exception.parse_error.101] parse error at line 3,
// column 8: syntax error ...; last read: '...'"; keep the place as numbers and the rest as
// the message, without the text last read: a settings file may hold keys and tokens, and
// problems end up in the log.
Problem SyntaxProblem(const nlohmann::json::parse_error& error, const std::string& displayName)
{
    std::string_view what = error.what();
    what = what.substr(0, what.find("; last read"));
    Problem problem{displayName, {}, {}, "invalid JSON: " + std::string(what)};
    size_t at = what.find(" at line ");
    int line = 0, column = 0;
    if (at != std::string_view::npos &&
        std::sscanf(std::string(what.substr(at)).c_str(), " at line %d, column %d", &line, &column) == 2)
    {
        problem.line = line;
        problem.column = column;
        size_t colon = what.find(": ", at);
        if (colon != std::string_view::npos)
            problem.message = "invalid JSON: " + std::string(what.substr(colon + 2));
    }
    return problem;
}
} // namespace

std::optional<std::string> JsonFile::Load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad())
        return std::nullopt;
    return text.str();
}

std::optional<nlohmann::json> JsonFile::Parse(std::string_view text, const std::string& displayName,
                                              ProblemList& problems)
{
    try
    {
        return nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::parse_error& error)
    {
        problems.Add(SyntaxProblem(error, displayName));
        return std::nullopt;
    }
}

std::optional<nlohmann::json> JsonFile::Read(const std::filesystem::path& path, const std::string& displayName,
                                             ProblemList& problems)
{
    std::optional<std::string> text = Load(path);
    if (!text)
    {
        problems.Add({displayName, {}, {}, "cannot read the file"});
        return std::nullopt;
    }
    return Parse(*text, displayName, problems);
}
} // namespace zr
