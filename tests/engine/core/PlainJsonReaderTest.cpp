// The quick reader gives exactly the document the full parser gives (values and number
// kinds alike) for plain text, every shipped asset included, and gives up on anything
// else, which then reads as it always did.
#include "engine/core/detail/PlainJsonReader.h"
#include "engine/core/JsonFile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace zr;

namespace
{
using Json = nlohmann::json;

// Same shape, same keys, same kinds (unsigned, signed, floating) and the same bits.
::testing::AssertionResult Same(const Json& a, const Json& b, const std::string& at = "$")
{
    // Kinds are compared first because the library's own equality treats numbers of different
    // kinds, such as 1 and 1.0, as equal.
    if (a.type() != b.type())
        return ::testing::AssertionFailure() << at << ": " << a.type_name() << " against " << b.type_name() << " ("
                                             << a.dump() << " / " << b.dump() << ")";
    if (a.is_number_float())
    {
        double x = a.get<double>(), y = b.get<double>();
        // Comparing bytes tells -0.0 from 0.0, which == would not.
        if (std::memcmp(&x, &y, sizeof x) != 0)
            return ::testing::AssertionFailure() << at << ": " << a.dump() << " against " << b.dump();
        return ::testing::AssertionSuccess();
    }
    if (!a.is_structured())
        return a == b ? ::testing::AssertionSuccess() : ::testing::AssertionFailure() << at << ": " << a << " / " << b;
    // The loop below tests just `ia` for the end, so equal sizes are what keep `ib` from running
    // past its own.
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << at << ": " << a.size() << " items against " << b.size();
    // Objects iterate in sorted key order here, so walking both side by side pairs equal keys
    // whatever their order in the text.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib)
    {
        // key() is valid for object iterators alone, so array items add a bare "[]" to the path,
        // as in "$.a[]".
        std::string inner = a.is_object() ? at + "." + ia.key() : at + "[]";
        if (a.is_object() && ia.key() != ib.key())
            return ::testing::AssertionFailure() << inner << ": key " << ib.key();
        // Stops at the first difference and passes it up with the full path.
        if (auto same = Same(*ia, *ib, inner); !same)
            return same;
    }
    return ::testing::AssertionSuccess();
}

// The limit that JsonFile itself uses, so both readers are tested at the same depth.
constexpr int kDepth = JsonFile::kMaxDepth;
} // namespace

TEST(PlainJsonReader, ReadsPlainTextAsTheFullParserDoes)
{
    // The long integers sit on the borders between number kinds: the largest unsigned 64-bit
    // value, the smallest signed one, and 9223372036854775808, which fits unsigned but not signed.
    // 1e-320 is a subnormal double.
    for (const char* text : {
             R"({"name": "Enemy", "active": false, "tag": null, "children": [], "components": {}})",
             "[0, -0, 7, -7, 18446744073709551615, -9223372036854775808, 9223372036854775808]",
             "[0.5, -1.25, 1e2, 1E+2, 2.5e-3, -0.0, 0.1, 3.4028234663852886e38, 1e-320, 123456789012345678901234.5]",
             R"({"b": 1, "a": [true, false, null], "b": 2})", // a repeated key keeps its last value
             R"(["", "#Rig/Hands:Weapon", "say \"hi\"\\ \/ \b\f\n\r\t", "~ DEL:)"
             "\x7f"
             R"("])",
             " \t\r\n{ \"nested\" : [ [ [ { } ] ] ] } \n",
             "42",
         })
    {
        std::optional<Json> plain = PlainJsonReader::Read(text, kDepth);
        // Must be fatal, since the next line dereferences the optional.
        ASSERT_TRUE(plain.has_value()) << text;
        EXPECT_TRUE(Same(*plain, Json::parse(text))) << text;
    }
}

TEST(PlainJsonReader, GivesUpOnAnythingElseWhichReadsAsBefore)
{
    // One level past the limit, while `deepest` below sits exactly on it.
    std::string deep = std::string(kDepth + 1, '[') + std::string(kDepth + 1, ']');
    std::string deepest = std::string(kDepth, '[') + std::string(kDepth, ']'); // still plain: the limit itself
    ASSERT_TRUE(PlainJsonReader::Read(deepest, kDepth).has_value());
    for (const std::string& text : std::vector<std::string>{
             // the full parser reads these too
             R"(["\u00e9"])", "[\"caf\xc3\xa9\"]", "[18446744073709551616]", "[-9223372036854775809]", "\xef\xbb\xbf{}",
             // and refuses these, saying where
             "", " ", "{", "[1,]", R"({"a": 1,})", R"({"a" 1})", "{a: 1}", "[01]", "[1.]", "[.5]", "[+1]", "[-]",
             "[1e]", "[1e400]", "[-1e400]", "[tru]", "[nul]", "[truex]", "{} x", "[1 2]", "[\"a\nb\"]", "[\"open",
             "[\"bad \\x escape\"]", "// note\n{}", "{\"a\": 1} // note", deep})
    {
        EXPECT_FALSE(PlainJsonReader::Read(text, kDepth).has_value()) << text;
        ProblemList problems;
        std::optional<Json> read = JsonFile::Parse(text, "f.json", problems);
        // With exceptions off, bad text gives a discarded value instead of throwing, which sorts
        // the texts into the two expected outcomes.
        Json full = Json::parse(text, nullptr, false);
        // The over-deep text is valid JSON to the full parser, so it needs its own condition:
        // JsonFile must still refuse it. A refusal means no document and at least one reported
        // problem.
        if (full.is_discarded() || text == deep)
            EXPECT_FALSE(read.has_value() || problems.Empty()) << text;
        else
            EXPECT_TRUE(read.has_value() && Same(*read, full)) << text << "\n" << problems.Text();
    }
}

TEST(PlainJsonReader, ReadsEveryShippedAssetAsTheFullParserDoes)
{
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ZIPRUN_ASSET_DIR))
    {
        if (entry.path().extension() != ".json")
            continue;
        // Binary mode keeps line endings as stored, so both parsers see the file's real bytes.
        std::ifstream file(entry.path(), std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        std::optional<Json> plain = PlainJsonReader::Read(text.str(), kDepth);
        ASSERT_TRUE(plain.has_value()) << entry.path();
        EXPECT_TRUE(Same(*plain, Json::parse(text.str()))) << entry.path();
        ++files;
    }
    // Without this, a directory holding no JSON files would pass with nothing compared.
    EXPECT_GT(files, 0u);
}
