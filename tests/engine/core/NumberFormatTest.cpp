/*
 * Pins down the text that the NumberFormat functions produce for given numbers. Fixed, General and
 * Significant follow the decimal separator that a ScopedDecimalSeparator sets for its scope, while
 * Plain keeps a point. Tables hold the chosen edge cases, and std::to_chars serves as the
 * reference over wide ranges of magnitude.
 */
#include "engine/core/NumberFormat.h"

#include <charconv>
#include <string>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

using namespace zr;

struct FixedCase
{
    double value;
    int decimals;
    const char* point;
    const char* comma;
};

TEST(NumberFormat, FixedRoundsTiesAwayFromZeroInTheDeviceSeparator)
{
    // 0.15 as a double lies just below 0.15 and still gives 0.2, so rounding works on the shortest
    // decimal text, not on the binary value. -0.04 rounds to zero and loses its minus sign.
    const FixedCase cases[] = {
        {12.25, 1, "12.3", "12,3"},
        {7.5, 1, "7.5", "7,5"},
        {20.0, 1, "20.0", "20,0"},
        {0.15, 1, "0.2", "0,2"},
        {-2.5, 1, "-2.5", "-2,5"},
        {-0.04, 1, "0.0", "0,0"},
        {9.96, 1, "10.0", "10,0"},
        {1000.5, 0, "1001", "1001"},
        {0.0, 2, "0.00", "0,00"},
        {0.001, 1, "0.0", "0,0"},
        {123456.789, 2, "123456.79", "123456,79"},
    };
    for (const FixedCase& c : cases)
    {
        {
            // The inner block ends this separator's scope before the comma is set.
            ScopedDecimalSeparator point('.');
            EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals), c.point) << c.value;
        }
        ScopedDecimalSeparator comma(',');
        EXPECT_EQ(NumberFormat::Fixed(c.value, c.decimals), c.comma) << c.value;
    }
}

TEST(NumberFormat, GeneralIsShortestAndLocalised)
{
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ(NumberFormat::General(7.5), "7,5");
    EXPECT_EQ(NumberFormat::General(12.0), "12");
    EXPECT_EQ(NumberFormat::Integer(-120), "-120");
}

TEST(NumberFormat, FloatsRoundOnTheirOwnShortestForm)
{
    ScopedDecimalSeparator point('.');
    // As a double, 1.05f is about 1.04999995 and would round to 1.0. The float's own shortest text
    // is 1.05, a tie that rounds up to 1.1.
    EXPECT_EQ(NumberFormat::Fixed(1.05f, 1), "1.1");
    EXPECT_EQ(NumberFormat::Fixed(9.95f, 1), "10.0");
    EXPECT_EQ(NumberFormat::Fixed(double(9.95f), 1), "9.9") << "the double of 9.95f lies below 9.95";
    EXPECT_EQ(NumberFormat::Fixed(12.25f, 1), "12.3");
}

TEST(NumberFormat, GeneralPicksTheShorterOfFixedAndScientificAsTheStandardPlainFormDoes)
{
    ScopedDecimalSeparator point('.');
    // 0.0001 takes six characters against five for 1e-04, so scientific wins; 0.001 ties at five
    // and stays fixed. 123456789 comes out as 123456792, the nearest float, because General
    // shortens at float precision.
    const std::pair<double, const char*> cases[] = {
        {1e10, "1e+10"},
        {0.0001, "1e-04"},
        {1000000.0, "1e+06"},
        {100.0, "100"},
        {123456789.0, "123456792"},
        {1.5e-7, "1.5e-07"},
        {-0.5, "-0.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {0.001, "0.001"},
        {3.0e38, "3e+38"},
        {1.0 / 3.0, "0.33333334"},
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(NumberFormat::General(value), text) << value;
    // The standard library's own plain form is the oracle across many magnitudes.
    for (float value = 1.0e-9f; value < 1.0e12f; value *= 1.37f)
    {
        char buffer[64];
        // to_chars writes no terminating zero, so the text is built from the buffer start and the
        // returned end pointer.
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        EXPECT_EQ(NumberFormat::General(double(value)), std::string(buffer, written.ptr)) << value;
    }
}

TEST(NumberFormat, PlainIsTheStandardPlainFormWithAPointWhateverTheSeparator)
{
    ScopedDecimalSeparator comma(',');
    EXPECT_EQ(NumberFormat::Plain(0.5), "0.5");
    // Widened to double first, this would print as 0.10000000149011612.
    EXPECT_EQ(NumberFormat::Plain(0.1f), "0.1");
    EXPECT_EQ(NumberFormat::Plain(-1e300), "-1e+300");
    for (double value = 1.0e-12; value < 1.0e20; value *= 3.7)
    {
        char buffer[64];
        auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
        EXPECT_EQ(NumberFormat::Plain(value), std::string(buffer, written.ptr)) << value;
    }
}

TEST(NumberFormat, SignificantKeepsAtMostTheGivenDigitsLikePrintfG)
{
    ScopedDecimalSeparator comma(',');
    // With 7 digits, 12345678 has exponent 7, which no longer fits, so it turns scientific;
    // 1234567.8 has exponent 6 and rounds to 1234568. The exact tie -2.25 goes to the even digit,
    // -2,2, unlike in Fixed.
    const std::tuple<double, int, const char*> cases[] = {
        {12.5, 7, "12,5"},        {100.0, 7, "100"},  {1234567.8, 7, "1234568"},
        {double(0.1f), 7, "0,1"}, {1e-5, 7, "1e-05"}, {12345678.0, 7, "1,234568e+07"},
        {-2.25, 2, "-2,2"},       {0.0, 7, "0"},
    };
    for (const auto& [value, digits, text] : cases)
        EXPECT_EQ(NumberFormat::Significant(value, digits), text) << value;
}
