// NumberFormat: texts made from numbers in the device's number format. The decimal
// separator comes from the user's locale (LANG / LC_NUMERIC), read once without changing
// the process locale, so file formats and logs keep their '.' while labels follow the
// device. Tests pin the separator with ScopedDecimalSeparator.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zr
{
class NumberFormat
{
public:
    static char DecimalSeparator();

    // Fixed-point with `decimals` digits after the separator ("F1"); a tie rounds away
    // from zero on the shortest decimal form of the value, so 12.25 gives "12.3".
    static std::string Fixed(double value, int decimals);
    // The same for a float, rounded on the float's own shortest decimal form: 1.05f gives
    // "1.1" although its binary value lies below 1.05 (the text shows what it reads as).
    static std::string Fixed(float value, int decimals);
    // Whole number in decimal, no grouping.
    static std::string Integer(int64_t value);
    // The shortest text that reads back as the same float ("7.5", "12", "-2.5").
    static std::string General(double value);
    // The shortest text that reads back as the same value, in the standard library's plain
    // form (std::to_chars without a format) and always with '.': for files and messages.
    static std::string Plain(double value);
    static std::string Plain(float value);
    // At most `digits` significant digits, trailing zeros dropped, as printf's "%.*g".
    static std::string Significant(double value, int digits);

    static void OverrideDecimalSeparator(std::optional<char> separator);
};

// Pins the decimal separator for the lifetime of the object (tests).
class ScopedDecimalSeparator
{
public:
    explicit ScopedDecimalSeparator(char separator) { NumberFormat::OverrideDecimalSeparator(separator); }
    ~ScopedDecimalSeparator() { NumberFormat::OverrideDecimalSeparator(std::nullopt); }
    ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
    ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;
};
} // namespace zr
