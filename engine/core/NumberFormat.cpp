#include "engine/core/NumberFormat.h"

#include "engine/core/Assert.h"

#include <fmt/format.h>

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

// The digits of a shortest round-trip text ("0.0125", "1.5e+20", "300") as "digits"
// without leading zeros and the position of the point: 0.digits × 10^pointAt.
void ShortestDigits(const std::string& text, std::string& digits, int& pointAt)
{
    size_t e = text.find('e');
    int exponent = e == std::string::npos ? 0 : std::stoi(text.substr(e + 1));
    size_t mantissaEnd = std::min(e, text.size());
    size_t point = text.find('.');
    int wholeDigits = int(std::min(point, mantissaEnd));
    digits.clear();
    for (size_t i = 0; i < mantissaEnd; ++i)
        if (text[i] >= '0' && text[i] <= '9')
            digits.push_back(text[i]);
    size_t lead = digits.find_first_not_of('0');
    if (lead == std::string::npos)
    {
        digits = "0";
        pointAt = 1;
        return;
    }
    digits.erase(0, lead);
    digits.erase(digits.find_last_not_of('0') + 1);
    pointAt = wholeDigits - int(lead) + exponent;
}

// What std::to_chars without a format gives: the shorter of the fixed and the scientific
// form of the shortest digits, the fixed one on a tie; a whole number in fixed form is
// written exactly.
template <class T>
std::string PlainShortest(T value)
{
    if (!std::isfinite(value))
        return fmt::format("{}", value);
    std::string digits;
    int pointAt = 0;
    ShortestDigits(fmt::format("{}", std::abs(value)), digits, pointAt);
    std::string sign = std::signbit(value) ? "-" : "";
    std::string fixed;
    if (pointAt <= 0)
        fixed = "0." + std::string(size_t(-pointAt), '0') + digits;
    else if (size_t(pointAt) >= digits.size())
        fixed = fmt::format("{:.0f}", std::abs(value)); // a whole float, exactly (as the standard's)
    else
        fixed = digits.substr(0, size_t(pointAt)) + "." + digits.substr(size_t(pointAt));
    if (value == T(0))
        return sign + "0";
    std::string scientific = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "");
    int exponent = pointAt - 1;
    scientific += fmt::format("e{}{:02}", exponent < 0 ? '-' : '+', std::abs(exponent));
    return sign + (scientific.size() < fixed.size() ? scientific : fixed);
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

// `shortest` is the shortest text of |value|, rounded to `decimals` places.
std::string FixedOfShortest(const std::string& shortest, bool negative, int decimals)
{
    std::string digits;
    int pointAt = 0;
    ShortestDigits(shortest, digits, pointAt);
    auto [whole, fraction] = RoundDigits(digits, pointAt, decimals);
    bool isZero = whole == "0" && fraction.find_first_not_of('0') == std::string::npos;
    std::string text = (negative && !isZero ? "-" : "") + whole;
    if (decimals > 0)
        text += NumberFormat::DecimalSeparator() + fraction;
    return text;
}
} // namespace

char NumberFormat::DecimalSeparator()
{
    static const char user = UserLocaleSeparator();
    return overrideSeparator.value_or(user);
}

// Reading the user's locale allocates: done while the program starts, not in the first
// frame that shows a number.
[[maybe_unused]] const char startupSeparator = NumberFormat::DecimalSeparator();

void NumberFormat::OverrideDecimalSeparator(std::optional<char> separator) { overrideSeparator = separator; }

std::string NumberFormat::Fixed(double value, int decimals)
{
    ZR_ASSERT(decimals >= 0 && decimals <= 15, "Fixed takes 0 to 15 decimals");
    if (!std::isfinite(value))
        return std::isnan(value) ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
    return FixedOfShortest(fmt::format("{}", std::abs(value)), value < 0, decimals);
}

std::string NumberFormat::Fixed(float value, int decimals)
{
    if (!std::isfinite(value))
        return Fixed(double(value), decimals);
    ZR_ASSERT(decimals >= 0 && decimals <= 15, "Fixed takes 0 to 15 decimals");
    return FixedOfShortest(fmt::format("{}", std::abs(value)), value < 0, decimals);
}

std::string NumberFormat::Integer(int64_t value) { return std::to_string(value); }

std::string NumberFormat::Plain(double value) { return PlainShortest(value); }

std::string NumberFormat::Plain(float value) { return PlainShortest(value); }

std::string NumberFormat::General(double value)
{
    std::string text = PlainShortest(float(value));
    for (char& c : text)
        if (c == '.')
            c = DecimalSeparator();
    return text;
}

std::string NumberFormat::Significant(double value, int digits)
{
    ZR_ASSERT(digits >= 1 && digits <= 17, "Significant takes 1 to 17 digits");
    std::string text = fmt::format("{:.{}g}", value, digits);
    for (char& c : text)
        if (c == '.')
            c = DecimalSeparator();
    return text;
}
} // namespace zr
