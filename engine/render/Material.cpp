/*
 * Stores the two main colours in plain fields and other named values in a map, behind one lookup
 * by name. Loading has two steps: Check refuses JSON of the wrong shape, then Build reads it
 * without testing again, so Build relies on Check having passed.
 */
#include "engine/render/Material.h"

namespace zr
{
namespace
{
constexpr std::string_view kMainColor = "_Color";
constexpr std::string_view kEmissionColor = "_EmissionColor";

bool IsPropertyValue(const Json& v, const FieldCheckContext& context)
{
    if (v.is_string())
        return FieldCodec<glm::vec4>::Check(v, context);
    // The upper limit matters to PropertyValue, which writes each entry into a four-component
    // vector by index.
    if (!v.is_array() || v.size() < 2 || v.size() > 4)
        return false;
    for (const Json& item : v)
        if (!item.is_number())
            return false;
    return true;
}

glm::vec4 PropertyValue(const Json& v, const FieldBuildContext& context)
{
    // Starting from zero fills the components a short list leaves out: [1, 2] becomes (1, 2, 0,
    // 0).
    glm::vec4 value(0.0f);
    if (v.is_string())
        FieldCodec<glm::vec4>::Build(v, value, context);
    else
        for (size_t i = 0; i < v.size(); ++i)
            value[int(i)] = v[i].get<float>();
    return value;
}
} // namespace

void Material::SetColor(std::string_view name, const glm::vec4& value)
{
    // The main names are matched first, so they never land in properties_, and Properties() does
    // not list them.
    if (name == kMainColor)
        color = value;
    else if (name == kEmissionColor)
        emissionColor = value;
    else if (auto found = properties_.find(name); found != properties_.end())
        found->second = value;
    else
        properties_.emplace(std::string(name), value);
}

glm::vec4 Material::GetColor(std::string_view name) const
{
    if (name == kMainColor)
        return color;
    if (name == kEmissionColor)
        return emissionColor;
    auto found = properties_.find(name);
    return found != properties_.end() ? found->second : glm::vec4(0.0f);
}

bool Material::HasProperty(std::string_view name) const
{
    return name == kMainColor || name == kEmissionColor || properties_.contains(name);
}

std::string FieldCodec<MaterialPtr>::Expected()
{
    return "a material (an object with optional \"color\", \"emissionColor\" and \"properties\")";
}

bool FieldCodec<MaterialPtr>::Check(const Json& v, const FieldCheckContext& context)
{
    if (!v.is_object())
        return false;
    for (const auto& [key, value] : v.items())
    {
        // A key that is neither a colour nor an object called "properties" ends the check as a
        // failure.
        if (key == "color" || key == "emissionColor")
        {
            if (!FieldCodec<glm::vec4>::Check(value, context))
                return false;
        }
        else if (key != "properties" || !value.is_object())
            return false;
        else
            for (const auto& [name, property] : value.items())
                if (!IsPropertyValue(property, context))
                    return false;
    }
    return true;
}

void FieldCodec<MaterialPtr>::Build(const Json& v, MaterialPtr& out, const FieldBuildContext& context)
{
    auto material = std::make_shared<Material>();
    if (v.contains("color"))
        FieldCodec<glm::vec4>::Build(v["color"], material->color, context);
    if (v.contains("emissionColor"))
        FieldCodec<glm::vec4>::Build(v["emissionColor"], material->emissionColor, context);
    // Read last and passed through SetColor, so a "_Color" entry here replaces the value just read
    // from "color".
    if (v.contains("properties"))
        for (const auto& [name, property] : v["properties"].items())
            material->SetColor(name, PropertyValue(property, context));
    // The pointer is replaced, not the object behind it, so other holders of the old material keep
    // it unchanged.
    out = std::move(material);
}
} // namespace zr
