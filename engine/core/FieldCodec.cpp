/*
 * Parses references, number lists, colours and templates from JSON. The Build functions do not
 * test their input again, so a value must have passed the matching Check first.
 */
#include "engine/core/FieldCodec.h"

#include <cctype>

namespace zr
{
bool IsNullRef(const Json& value)
{
    // Null and the empty string both mean no reference.
    return value.is_null() || (value.is_string() && value.get_ref<const std::string&>().empty());
}

std::optional<RefText> ParseObjectRef(const Json& value)
{
    if (!value.is_string())
        return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    if (text.size() < 2 || text[0] != '#')
        return std::nullopt;
    size_t colon = text.find(':');
    // In "#Gun:Weapon" the colon is at 4, so three characters from index 1 give "Gun" and the rest
    // after the colon is the component.
    RefText ref{text.substr(1, colon == std::string::npos ? std::string::npos : colon - 1), {}};
    if (colon != std::string::npos)
        ref.component = text.substr(colon + 1);
    // Refuses "#:Weapon" and "#Gun:", where one side of the colon is empty.
    if (ref.path.empty() || (colon != std::string::npos && ref.component.empty()))
        return std::nullopt;
    return ref;
}

bool IsNumberArray(const Json& v, size_t count)
{
    if (!v.is_array() || v.size() != count)
        return false;
    for (const Json& item : v)
        if (!item.is_number())
            return false;
    return true;
}

namespace
{
std::optional<glm::vec4> ParseHexColour(const std::string& text)
{
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        return std::nullopt;
    // Alpha starts at 1, so six digits give an opaque colour.
    glm::vec4 colour(1.0f);
    for (size_t i = 1, channel = 0; i < text.size(); i += 2, ++channel)
    {
        // Both characters are tested because stoi would accept "fg" as 15. The cast matters
        // because isxdigit is undefined for negative values.
        if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
            !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
            return std::nullopt;
        // "#ff8000" gives 1, 128/255 (about 0.502) and 0.
        colour[int(channel)] = float(std::stoi(text.substr(i, 2), nullptr, 16)) / 255.0f;
    }
    return colour;
}

std::optional<glm::vec4> ParseColour(const Json& v)
{
    if (v.is_string())
        return ParseHexColour(v.get<std::string>());
    if (!IsNumberArray(v, 3) && !IsNumberArray(v, 4))
        return std::nullopt;
    // List values are copied as given, without clamping, and three numbers leave alpha at 1.
    glm::vec4 colour(1.0f);
    for (size_t i = 0; i < v.size(); ++i)
        colour[int(i)] = v[i].get<float>();
    return colour;
}
} // namespace

bool FieldCodec<glm::vec4>::Check(const Json& v, const FieldCheckContext&) { return ParseColour(v).has_value(); }

void FieldCodec<glm::vec4>::Build(const Json& v, glm::vec4& out, const FieldBuildContext&) { out = *ParseColour(v); }

bool FieldCodec<TemplateRef>::Check(const Json& v, const FieldCheckContext& context)
{
    if (IsNullRef(v))
        return true;
    if (!v.is_string())
        return false;
    std::string_view text = v.get_ref<const std::string&>();
    // The size test comes first, so a lone "@" is refused and text[0] is never read from an empty
    // text.
    return text.size() >= 2 && text[0] == '@' && context.HasTemplate(text.substr(1));
}

void FieldCodec<TemplateRef>::Build(const Json& v, TemplateRef& out, const FieldBuildContext& context)
{
    // Drops the leading "@", as Check does, so both use the same template name.
    out = IsNullRef(v) ? nullptr : context.GetTemplate(std::string_view(v.get_ref<const std::string&>()).substr(1));
}
} // namespace zr
