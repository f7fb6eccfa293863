// PlainJsonReader: a quick reader for the plain JSON that asset files are written in. It
// builds the very document nlohmann's parser builds from the same text (the same values,
// the same number kinds: unsigned, signed or floating), or gives up at the first thing
// outside its plain subset: any syntax error, a string with a \u escape, a control
// character or a byte outside ASCII, a number that does not fit its kind, nesting deeper
// than the limit. It never reports anything: whoever gives up hands the text to the full
// parser, which either reads it too or says what is wrong and where. Reading asset text
// this way skips the full parser's per-character bookkeeping, most of a level's load.
#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace zr
{
class PlainJsonReader
{
public:
    static std::optional<nlohmann::json> Read(std::string_view text, int maxDepth);

private:
    PlainJsonReader(std::string_view text, int maxDepth) : text_(text), depthLeft_(maxDepth) {}

    bool Value(nlohmann::json& out);
    template <class Item>
    bool Items(char close, Item item);
    bool Object(nlohmann::json& out);
    bool Array(nlohmann::json& out);
    bool String(std::string& out);
    bool Number(nlohmann::json& out);
    bool Literal(std::string_view word, nlohmann::json value, nlohmann::json& out);
    void SkipSpace();
    bool Take(char c);

    std::string_view text_;
    size_t at_ = 0;
    int depthLeft_;
};
} // namespace zr
