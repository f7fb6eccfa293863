#include "engine/core/NumberFormat.h"

#include "engine/core/Assert.h"

#include <charconv>
#include <cmath>
#include <locale>
#include <utility>

namespace zr
{
namespace
{
std::optional<char> overrideSeparator;

char UserLocaleSeparator()
{
    try
    {
        return std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
    }
    catch (const std::exception&)
    {
        return '.'; // an unknown LANG falls back to the C locale
    }
}

// Shortest round-trip digits of |value| as "digits" and the position of the point.
void ShortestDigits(double value, std::string& digits, int& pointAt)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::scientific);
    std::string text(buffer, result.ptr);
    size_t e = text.find('e');
    int exponent = std::stoi(text.substr(e + 1));
    digits.clear();
    for (size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            digits.push_back(text[i]);
    pointAt = exponent + 1;
}

// Rounds 0.digits × 10^pointAt to `decimals` places, ties away from zero, and returns
// the integer part and the fraction as texts.
std::pair<std::string, std::string> RoundDigits(std::string digits, int pointAt, int decimals)
{
    if (pointAt < 0)
    {
        digits.insert(0, size_t(-pointAt), '0');
        pointAt = 0;
    }
    size_t keep = size_t(pointAt + decimals);
    if (digits.size() < keep + 1)
        digits.resize(keep + 1, '0');
    bool carry = digits[keep] >= '5';
    digits.resize(keep);
    for (size_t i = keep; carry && i-- > 0;)
    {
        carry = digits[i] == '9';
        digits[i] = carry ? '0' : char(digits[i] + 1);
    }
    if (carry)
    {
        digits.insert(digits.begin(), '1');
        ++pointAt;
    }
    std::string whole = digits.substr(0, size_t(pointAt));
    whole.erase(0, whole.find_first_not_of('0'));
    return {whole.empty() ? "0" : whole, digits.substr(size_t(pointAt))};
}
} // namespace

char NumberFormat::DecimalSeparator()
{
    static const char user = UserLocaleSeparator();
    return overrideSeparator.value_or(user);
}

void NumberFormat::OverrideDecimalSeparator(std::optional<char> separator) { overrideSeparator = separator; }

std::string NumberFormat::Fixed(double value, int decimals)
{
    ZR_ASSERT(decimals >= 0 && decimals <= 15, "Fixed takes 0 to 15 decimals");
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    std::string digits = "0";
    int pointAt = 1;
    if (value != 0.0)
        ShortestDigits(value, digits, pointAt);
    auto [whole, fraction] = RoundDigits(digits, pointAt, decimals);
    bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (value < 0 && !isZero ? "-" : "") + whole;
    if (decimals > 0)
        text += DecimalSeparator() + fraction;
    return text;
}

std::string NumberFormat::Fixed(float value, int decimals)
{
    if (!std::isfinite(value))
        return Fixed(double(value), decimals);
    char buffer[32];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double shortest = 0.0;
    std::from_chars(buffer, written.ptr, shortest);
    return Fixed(shortest, decimals);
}

std::string NumberFormat::Integer(int64_t value) { return std::to_string(value); }

std::string NumberFormat::General(double value)
{
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, float(value));
    std::string text(buffer, result.ptr);
    for (char& c : text)
        if (c == '.')
            c = DecimalSeparator();
    return text;
}
} // namespace zr
