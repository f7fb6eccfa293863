// CommandLineNumber: whole numbers given on the command line, read strictly: the whole
// text must be digits (no sign, no spaces, no suffix) and lie within the option's range.
// A negative count or one past the range is refused with a usage error, never wrapped.
#pragma once

#include <CLI/CLI.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ziprun
{
// The value, or empty when `text` is not a whole number from `min` to `max`.
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t min, uint64_t max);

// Adds `--name N` to `app`, read into `out` through ParseWholeNumber; the help shows the range
// as "N:min..max".
template <class T>
CLI::Option* AddWholeNumberOption(CLI::App& app, const std::string& name, T& out, uint64_t min, uint64_t max,
                                  const std::string& description)
{
    auto read = [&out, min, max](const std::string& text) {
        std::optional<uint64_t> value = ParseWholeNumber(text, min, max);
        if (value)
            out = T(*value);
    };
    CLI::Validator check(
        [min, max](std::string& text) {
            return ParseWholeNumber(text, min, max) ? std::string()
                                                    : "\"" + text + "\" is not a whole number from " +
                                                          std::to_string(min) + " to " + std::to_string(max);
        },
        std::to_string(min) + ".." + std::to_string(max));
    return app.add_option_function<std::string>(name, read, description)->type_name("N")->check(check);
}
} // namespace ziprun
