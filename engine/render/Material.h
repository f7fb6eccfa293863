// Material: how a surface is tinted. `color` is the main colour (alpha below 1 draws the
// surface blended), `emissionColor` is added after lighting, so an object glows in it.
// Other named colour and vector properties are kept for game code and tools; the names
// "_Color" and "_EmissionColor" are the two main colours themselves.
//
// Materials are shared through std::shared_ptr: renderers that hold the same pointer
// show the same material. A renderer's GetMaterial() makes its own copy first (see
// Renderer.h), so a colour change through it touches only that renderer.
#pragma once

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace zr
{
class Material
{
public:
    glm::vec4 color{1.0f};
    glm::vec4 emissionColor{0.0f, 0.0f, 0.0f, 1.0f};

    void SetColor(std::string_view name, const glm::vec4& value);
    glm::vec4 GetColor(std::string_view name) const; // zero when absent
    void SetVector(std::string_view name, const glm::vec4& value) { SetColor(name, value); }
    glm::vec4 GetVector(std::string_view name) const { return GetColor(name); }
    bool HasProperty(std::string_view name) const;
    const std::map<std::string, glm::vec4, std::less<>>& Properties() const { return properties_; }

private:
    std::map<std::string, glm::vec4, std::less<>> properties_;
};

using MaterialPtr = std::shared_ptr<Material>;

// {"color": colour, "emissionColor": colour, "properties": {"_QOffset": [x, y, z, w], ...}}
// Every key is optional; an unknown key is refused so that typos are caught. Property
// values are colours ("#rrggbb") or lists of 2 to 4 numbers (missing ones are 0).
template <>
struct FieldCodec<MaterialPtr>
{
    static std::string Expected();
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, MaterialPtr& out, const FieldBuildContext& context);
};
} // namespace zr
