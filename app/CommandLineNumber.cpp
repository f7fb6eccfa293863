/*
 * Turns command-line text into a bounded unsigned number, or nothing.
 */
#include "CommandLineNumber.h"

#include <charconv>

namespace ziprun
{
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max)
{
    uint64_t value = 0;
    auto [end, code] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12x" parses as 12 but leaves end at the x, so it is refused.
    if (text.empty() || code != std::errc() || end != text.data() + text.size() || value < min || value > max)
        return std::nullopt;
    return value;
}
} // namespace ziprun
