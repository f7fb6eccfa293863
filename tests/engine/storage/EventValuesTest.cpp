// EventValues writes the text nlohmann::json dumps for the same object, byte for byte: the
// stored records and everything that reads them stay the same whichever way a record was
// built. Keys out of order, every kind of value, escapes, valid and broken UTF-8.
#include "engine/storage/EventValues.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace
{
using nlohmann::json;

// The reference text: -1 means no line breaks or indentation, false leaves valid UTF-8 as it is
// instead of escaping it, and replace puts U+FFFD in place of broken bytes where the default would
// throw.
std::string Dumped(const json& object) { return object.dump(-1, ' ', false, json::error_handler_t::replace); }

// AppendTo adds to the end of its argument, so an empty string gives just the object's own text.
std::string Written(const zr::EventValues& values)
{
    std::string text;
    values.AppendTo(text);
    return text;
}

TEST(EventValues, WritesWhatTheJsonLibraryDumps)
{
    struct Case
    {
        const char* what;
        // The list below is copied into the vector, so EventValues has to be copyable with its
        // contents intact.
        zr::EventValues values;
        // Built from the same inputs as values, so the expected text comes from the library and is
        // not typed by hand.
        json object;
    };
    // JSON has no way to write NaN or infinity; the library dumps both as null, and EventValues
    // has to do the same.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Some of these pin down easy mistakes. The library keeps keys sorted, so status,
    // progression1, customDimension1 must come out in reverse. 1.0 stays 1.0 and -0.0 keeps its
    // sign. 0.1f widened to double is not 0.1, and its extra digits must appear. Control
    // characters up to 1f are escaped, while 7f and the slash are not. The broken texts include a
    // sequence cut short, an overlong form, a surrogate, a code point past U+10FFFF and a lone
    // continuation byte; the number of replacement characters has to agree as well.
    const std::vector<Case> cases = {
        {"nothing", zr::EventValues(), json::object()},
        {"keys sorted",
         zr::EventValues().Add("status", "start").Add("progression1", "Level_1").Add("customDimension1", "2"),
         {{"status", "start"}, {"progression1", "Level_1"}, {"customDimension1", "2"}}},
        {"integers",
         zr::EventValues()
             .Add("a", 0)
             .Add("b", -7)
             .Add("c", std::numeric_limits<int64_t>::min())
             .Add("d", std::numeric_limits<uint64_t>::max())
             .Add("e", size_t(509)),
         {{"a", 0},
          {"b", -7},
          {"c", std::numeric_limits<int64_t>::min()},
          {"d", std::numeric_limits<uint64_t>::max()},
          {"e", size_t(509)}}},
        {"numbers",
         zr::EventValues()
             .Add("a", 0.0)
             .Add("b", -0.0)
             .Add("c", 1.0)
             .Add("d", 0.1)
             .Add("e", 1.0 / 3.0)
             .Add("f", 1e20)
             .Add("g", 1.5e-7)
             .Add("h", double(0.1f))
             .Add("i", 59.98333)
             .Add("j", -1234567.25),
         {{"a", 0.0},
          {"b", -0.0},
          {"c", 1.0},
          {"d", 0.1},
          {"e", 1.0 / 3.0},
          {"f", 1e20},
          {"g", 1.5e-7},
          {"h", 0.1f},
          {"i", 59.98333},
          {"j", -1234567.25}}},
        {"no number", zr::EventValues().Add("nan", nan).Add("inf", -inf), {{"nan", nan}, {"inf", -inf}}},
        {"flags and nothing",
         zr::EventValues().Add("yes", true).Add("no", false).AddNull("none").Add("part", std::optional<std::string>()),
         {{"yes", true}, {"no", false}, {"none", nullptr}, {"part", nullptr}}},
        {"escapes",
         zr::EventValues().Add("m", "a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f end"),
         {{"m", "a\"b\\c/d\b\f\n\r\t\x01\x1f\x7f end"}}},
        {"a dumped object as text",
         zr::EventValues().Add("message", R"({"source":"local stand-in","status":"organic"})"),
         {{"message", R"({"source":"local stand-in","status":"organic"})"}}},
        {"UTF-8",
         zr::EventValues().Add("t", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"),
         {{"t", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80 \xf4\x8f\xbf\xbf"}}},
        {"broken UTF-8",
         zr::EventValues()
             .Add("a", "bad\xff")
             .Add("b", "cut \xe2\x82")
             .Add("c", "overlong \xc0\xaf")
             .Add("d", "surrogate \xed\xa0\x80 after")
             .Add("e", "past \xf4\x90\x80\x80")
             .Add("f", "\x80 lone"),
         {{"a", "bad\xff"},
          {"b", "cut \xe2\x82"},
          {"c", "overlong \xc0\xaf"},
          {"d", "surrogate \xed\xa0\x80 after"},
          {"e", "past \xf4\x90\x80\x80"},
          {"f", "\x80 lone"}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Written(c.values), Dumped(c.object)) << c.what;
}

TEST(EventValues, AppendsAfterWhatTheTextHolds)
{
    // Text already present must survive, so that several records can share one buffer; the object
    // starts right after it, with no separator.
    std::string text = "kept:";
    zr::EventValues().Add("k", 1).AppendTo(text);
    EXPECT_EQ(text, R"(kept:{"k":1})");
}
} // namespace
