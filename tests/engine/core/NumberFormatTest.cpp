#include "engine/core/NumberFormat.h"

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
    const FixedCase cases[] = {
        {12.25, 1, "12.3", "12,3"}, {7.5, 1, "7.5", "7,5"},     {20.0, 1, "20.0", "20,0"},
        {0.15, 1, "0.2", "0,2"},    {-2.5, 1, "-2.5", "-2,5"},  {-0.04, 1, "0.0", "0,0"},
        {9.96, 1, "10.0", "10,0"},  {1000.5, 0, "1001", "1001"}, {0.0, 2, "0.00", "0,00"},
        {0.001, 1, "0.0", "0,0"},   {123456.789, 2, "123456.79", "123456,79"},
    };
    for (const FixedCase& c : cases)
    {
        {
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
    EXPECT_EQ(NumberFormat::Fixed(1.05f, 1), "1.1");
    EXPECT_EQ(NumberFormat::Fixed(9.95f, 1), "10.0");
    EXPECT_EQ(NumberFormat::Fixed(double(9.95f), 1), "9.9") << "the double of 9.95f lies below 9.95";
    EXPECT_EQ(NumberFormat::Fixed(12.25f, 1), "12.3");
}
