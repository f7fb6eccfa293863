// FieldCodec<M>: how a scene file writes a field of C++ type M. Each codec names what it
// expects (for error messages), checks a JSON value without building anything, and
// writes it into the field. Built in: float, int, bool, string, vec2, vec3, colour (vec4),
// enumerations (by name or number, through EnumNames<E>), lists, references to objects,
// transforms and components ("#Path/To/Object", "#Path:Component") and templates
// ("@name"). Other modules add codecs for their own value types by specialisation.
#pragma once

#include "engine/core/FieldContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace zr
{
using Json = nlohmann::json;

// Specialise with `static constexpr std::array names{...}` listing names in value order.
template <class E>
struct EnumNames;

template <class M, class Enable = void>
struct FieldCodec;

// A parsed "#Path" or "#Path:Component" reference.
struct RefText
{
    std::string path;
    std::string component;
};
std::optional<RefText> ParseObjectRef(const Json& value);
bool IsNullRef(const Json& value);

template <>
struct FieldCodec<float>
{
    static std::string Expected() { return "a number"; }
    static bool Check(const Json& v, const FieldCheckContext&) { return v.is_number(); }
    static void Build(const Json& v, float& out, const FieldBuildContext&) { out = v.get<float>(); }
};

template <>
struct FieldCodec<int32_t>
{
    static std::string Expected() { return "a whole number"; }
    static bool Check(const Json& v, const FieldCheckContext&)
    {
        return v.is_number_integer() && v.get<int64_t>() >= INT32_MIN && v.get<int64_t>() <= INT32_MAX;
    }
    static void Build(const Json& v, int32_t& out, const FieldBuildContext&) { out = v.get<int32_t>(); }
};

template <>
struct FieldCodec<bool>
{
    static std::string Expected() { return "true or false"; }
    static bool Check(const Json& v, const FieldCheckContext&) { return v.is_boolean(); }
    static void Build(const Json& v, bool& out, const FieldBuildContext&) { out = v.get<bool>(); }
};

template <>
struct FieldCodec<std::string>
{
    static std::string Expected() { return "a text"; }
    static bool Check(const Json& v, const FieldCheckContext&) { return v.is_string(); }
    static void Build(const Json& v, std::string& out, const FieldBuildContext&) { out = v.get<std::string>(); }
};

bool IsNumberArray(const Json& v, size_t count);

template <int N>
struct VectorCodec
{
    static std::string Expected() { return "a list of " + std::to_string(N) + " numbers"; }
    static bool Check(const Json& v, const FieldCheckContext&) { return IsNumberArray(v, N); }
    template <class V>
    static void Build(const Json& v, V& out, const FieldBuildContext&)
    {
        for (int i = 0; i < N; ++i)
            out[i] = v[size_t(i)].get<float>();
    }
};
template <>
struct FieldCodec<glm::vec2> : VectorCodec<2>
{
};
template <>
struct FieldCodec<glm::vec3> : VectorCodec<3>
{
};

// Colours: [r, g, b, a] in 0..1, [r, g, b] (opaque), or "#rrggbb" / "#rrggbbaa".
template <>
struct FieldCodec<glm::vec4>
{
    static std::string Expected() { return "a colour ([r, g, b, a] in 0..1 or \"#rrggbb\")"; }
    static bool Check(const Json& v, const FieldCheckContext&);
    static void Build(const Json& v, glm::vec4& out, const FieldBuildContext&);
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static std::string Expected()
    {
        std::string text = "one of";
        for (std::string_view name : EnumNames<E>::names)
            text += " \"" + std::string(name) + "\"";
        return text + " (or its number)";
    }
    static std::optional<E> Parse(const Json& v)
    {
        const auto& names = EnumNames<E>::names;
        if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() < int64_t(names.size()))
            return E(v.get<int>());
        if (v.is_string())
            for (size_t i = 0; i < names.size(); ++i)
                if (names[i] == v.get<std::string>())
                    return E(i);
        return std::nullopt;
    }
    static bool Check(const Json& v, const FieldCheckContext&) { return Parse(v).has_value(); }
    static void Build(const Json& v, E& out, const FieldBuildContext&) { out = *Parse(v); }
};

template <class T>
struct FieldCodec<std::vector<T>>
{
    static std::string Expected() { return "a list of " + FieldCodec<T>::Expected(); }
    static bool Check(const Json& v, const FieldCheckContext& context)
    {
        if (!v.is_array())
            return false;
        for (const Json& item : v)
            if (!FieldCodec<T>::Check(item, context))
                return false;
        return true;
    }
    static void Build(const Json& v, std::vector<T>& out, const FieldBuildContext& context)
    {
        out.clear();
        for (const Json& item : v)
            FieldCodec<T>::Build(item, out.emplace_back(), context);
    }
};

// References to game objects, transforms and components. A null value leaves the
// reference empty; whether that is allowed is the field's `required` flag.
template <class C>
struct FieldCodec<Ref<C>>
{
    static std::string Expected()
    {
        if constexpr (std::is_same_v<C, GameObject>)
            return "a reference to an object (\"#Path/To/Object\")";
        else
            return "a reference to a " + std::string(C::kTypeName) +
                   " (\"#Path/To/Object\" or \"#Path:" + std::string(C::kTypeName) + "\")";
    }
    static bool Check(const Json& v, const FieldCheckContext& context)
    {
        if (IsNullRef(v))
            return true;
        auto ref = ParseObjectRef(v);
        if (!ref || !context.HasObject(ref->path))
            return false;
        if constexpr (std::is_same_v<C, GameObject> || std::is_same_v<C, Transform>)
            return ref->component.empty() || ref->component == "Transform";
        else
            return context.HasComponent(ref->path, ref->component.empty() ? C::kTypeName : ref->component) &&
                   (ref->component.empty() || context.HasComponent(ref->path, C::kTypeName));
    }
    static void Build(const Json& v, Ref<C>& out, const FieldBuildContext& context)
    {
        out = {};
        if (IsNullRef(v))
            return;
        auto ref = ParseObjectRef(v);
        GameObject* object = context.FindObject(ref->path);
        if (object == nullptr)
            return;
        if constexpr (std::is_same_v<C, GameObject>)
            out = Ref<C>(object);
        else if constexpr (std::is_same_v<C, Transform>)
            out = Ref<C>(&object->GetTransform());
        else
            out = Ref<C>(dynamic_cast<C*>(
                context.FindComponent(ref->path, ref->component.empty() ? C::kTypeName : ref->component)));
    }
};

template <>
struct FieldCodec<TemplateRef>
{
    static std::string Expected() { return "a template (\"@name\")"; }
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, TemplateRef& out, const FieldBuildContext& context);
};
} // namespace zr
