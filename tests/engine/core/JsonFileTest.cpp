/*
 * Checks how JSON text and files are turned into documents or problems. Parse takes text and Read
 * takes a path with a size limit; both report into a ProblemList under the display name passed in.
 * The cases pin exact messages and places, the depth limit, what a problem may reveal, and the two
 * ways of treating numbers beyond double range.
 */
#include "engine/core/JsonFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <string>

using namespace zr;

namespace
{
// Nested(2) gives "[[]]": lists inside one another, the innermost empty.
std::string Nested(int depth) { return std::string(size_t(depth), '[') + std::string(size_t(depth), ']'); }
} // namespace

// Every way a text can fail is one problem with its place; none throws.
TEST(JsonFile, EveryFailureIsOneProblemWithItsPlace)
{
    struct Case
    {
        std::string text;
        std::string expected; // the problem's text
    };
    std::string deep = "{\"a\":\n" + Nested(10000) + "}";
    for (const Case& c : {
             Case{"{\"speed\": 1e400}", "f.json:1:11: invalid JSON: a number is out of range"},
             Case{"[1,\n -1e400]", "f.json:2:2: invalid JSON: a number is out of range"},
             Case{"{\"a\":\n  ]", "f.json:2:3: invalid JSON: syntax error while parsing value - unexpected ']'; "
                                  "expected '[', '{', or a literal"},
             Case{"", "f.json:1:1: invalid JSON: syntax error while parsing value - unexpected end of input; "
                      "expected '[', '{', or a literal"},
             Case{"{} x", "f.json:1:4: invalid JSON: syntax error while parsing value - invalid literal"},
             Case{deep, "f.json:2:128: nested deeper than 128 levels of lists and objects"},
         })
    {
        ProblemList problems;
        EXPECT_FALSE(JsonFile::Parse(c.text, "f.json", problems)) << c.text.substr(0, 40);
        // Comparing the full text also proves there is just one problem. The label is cut to 40
        // characters because the deep case is thousands of brackets long.
        EXPECT_EQ(problems.Text(), c.expected + "\n") << c.text.substr(0, 40);
    }
}

TEST(JsonFile, ReadsDocumentsUpToTheDepthLimit)
{
    ProblemList problems;
    // Exactly at the limit still parses; the deep case above fails one level past it.
    std::optional<nlohmann::json> document = JsonFile::Parse(Nested(JsonFile::kMaxDepth), "f.json", problems);
    ASSERT_TRUE(document) << problems.Text();
    // Brackets inside texts are not nesting.
    EXPECT_TRUE(JsonFile::Parse("{\"a\": \"" + Nested(1000) + "\\\"[\"}", "f.json", problems));
    EXPECT_TRUE(problems.Empty()) << problems.Text();
}

// A broken settings file may hold keys: its problem gives the place, never its text.
TEST(JsonFile, ProblemsNeverQuoteTheText)
{
    // Three ways to fail around a value: a string that never ends, a bare word, and a number out
    // of range. A parser's own message could quote the offending token in each.
    for (const char* text : {"{\"token\": \"jt-secret", "{\"token\": jt-secret}", "{\"token\": 9e99999}"})
    {
        ProblemList problems;
        EXPECT_FALSE(JsonFile::Parse(text, "f.json", problems));
        EXPECT_EQ(problems.Text().find("jt-secret"), std::string::npos) << problems.Text();
        EXPECT_EQ(problems.Text().find("99999"), std::string::npos) << problems.Text();
    }
}

TEST(JsonFile, AFileThatCannotBeReadSaysWhy)
{
    std::filesystem::path big = std::filesystem::temp_directory_path() / "ziprun-jsonfile-big.json";
    // 102 bytes of valid JSON against the limit of 64, so size is the only ground for refusal. The
    // temporary stream closes at the end of this statement, so the bytes are on file before Read.
    std::ofstream(big) << "[" << std::string(100, ' ') << "]";
    struct Case
    {
        std::filesystem::path path;
        std::string expected;
    };
    // /dev/zero can be opened but never ends, so it has to be refused by its kind, not by reading
    // it.
    for (const Case& c : {Case{"/nonexistent/f.json", "f.json: cannot be read: does not exist"},
                          Case{"/dev/zero", "f.json: cannot be read: is not a regular file"},
                          Case{big, "f.json: cannot be read: is larger than 64 bytes"}})
    {
        ProblemList problems;
        EXPECT_FALSE(JsonFile::Read(c.path, "f.json", 64, problems));
        EXPECT_EQ(problems.Text(), c.expected + "\n");
    }
    std::filesystem::remove(big);
}

// For settings, a number beyond double range is an infinity of its sign in its place; the
// text's own nulls, strings and every other number stay as written.
TEST(JsonFile, SettingsReadANumberBeyondRangeAsAnInfinityInItsPlace)
{
    // The string in "d" holds both a null and a huge number, so a replacement made blindly in the
    // text would show there. 1e308 is still within double range and must stay finite.
    const std::string text =
        R"({"a": null, "b": 1e400, "c": [null, -1E999, 2.5], "d": "null 1e400", "e": 1e308, "f": null})";
    ProblemList problems;
    std::optional<nlohmann::json> read = JsonFile::Parse(text, "f.json", problems, JsonFile::BeyondRange::Infinity);
    ASSERT_TRUE(read) << problems.Text();
    EXPECT_TRUE(problems.Empty());
    const nlohmann::json& json = *read;
    EXPECT_TRUE(json["a"].is_null());
    EXPECT_EQ(json["b"].get<double>(), std::numeric_limits<double>::infinity());
    EXPECT_TRUE(json["c"][0].is_null());
    EXPECT_EQ(json["c"][1].get<double>(), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(json["c"][2].get<double>(), 2.5);
    EXPECT_EQ(json["d"], "null 1e400");
    EXPECT_EQ(json["e"].get<double>(), 1e308);
    EXPECT_TRUE(json["f"].is_null());

    // Without the Infinity argument the same text is refused. Only the number at column 18 is
    // reported, although "c" holds another one out of range.
    ProblemList refused;
    EXPECT_FALSE(JsonFile::Parse(text, "f.json", refused)) << "every other reader refuses it";
    EXPECT_EQ(refused.Text(), "f.json:1:18: invalid JSON: a number is out of range\n");
}
