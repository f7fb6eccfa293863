/*
 * Builds the rules that JSON field values are checked against, and finds types, fields and methods
 * by name. AtLeast, MinItems and Carrying each wrap the field's current check and extend its
 * expected text, so chained rules must all hold. Ancestry is stored as base names, and the two IsA
 * methods call each other to climb it.
 */
#include "engine/core/ComponentRegistry.h"

#include "engine/core/NumberFormat.h"

#include <algorithm>

namespace zr
{
namespace
{
using Check = std::function<bool(const Json&, const FieldCheckContext&)>;

// `value` is a reference to an object carrying `typeName`, or a list of only such (or empty ones).
bool Carries(const Json& value, const std::string& typeName, const FieldCheckContext& context)
{
    // An empty list passes; a minimum length is the business of MinItems.
    if (value.is_array())
        return std::all_of(value.begin(), value.end(),
                           [&](const Json& item) { return Carries(item, typeName, context); });
    if (IsNullRef(value))
        return true;
    std::optional<RefText> ref = ParseObjectRef(value);
    // Only the path counts: "#Gun:Sprite" checked for "Weapon" asks whether the object Gun has a
    // Weapon.
    return ref && context.HasComponent(ref->path, typeName);
}
} // namespace

FieldInfo& FieldInfo::AtLeast(double min)
{
    // Copied because the next statement replaces the member being wrapped.
    Check inner = check;
    check = [inner, min](const Json& v, const FieldCheckContext& c) {
        // The type test must come before get, which throws on a value that is not a number. With a
        // minimum of 1, 1 passes and 0.5 fails.
        return inner(v, c) && v.is_number() && v.get<double>() >= min;
    };
    expected += ", at least " + NumberFormat::Plain(min);
    return *this;
}

FieldInfo& FieldInfo::MinItems(size_t count)
{
    Check inner = check;
    check = [inner, count](const Json& v, const FieldCheckContext& c) {
        // With a count of 4, four references of which one is null are refused.
        return inner(v, c) && v.is_array() && v.size() >= count &&
               std::none_of(v.begin(), v.end(), [](const Json& item) { return IsNullRef(item); });
    };
    expected += ", at least " + std::to_string(count) + " items, none empty";
    minItems = count;
    return *this;
}

FieldInfo& FieldInfo::Carrying(std::string typeName)
{
    Check inner = check;
    // The text is extended before typeName is moved into the lambda below.
    expected += ", on an object with a " + typeName;
    check = [inner, typeName = std::move(typeName)](const Json& v, const FieldCheckContext& c) {
        return inner(v, c) && Carries(v, typeName, c);
    };
    return *this;
}

FieldInfo& FieldInfo::AsLongAs(std::string other)
{
    // Only the name is recorded, since a field's check sees its own value and not the other list.
    asLongAs = std::move(other);
    return *this;
}

const FieldInfo* ComponentTypeInfo::FindField(std::string_view name) const
{
    for (const FieldInfo& field : fields_)
        if (field.name == name)
            return &field;
    return nullptr;
}

const MethodInfo* ComponentTypeInfo::FindMethod(std::string_view name) const
{
    for (const MethodInfo& method : methods_)
        if (method.name == name)
            return &method;
    return nullptr;
}

void ComponentTypeInfo::AddEnabledField()
{
    FieldInfo& field = fields_.emplace_back();
    field.name = "enabled";
    field.expected = FieldCodec<bool>::Expected();
    field.check = [](const Json& v, const FieldCheckContext& c) { return FieldCodec<bool>::Check(v, c); };
    // Going through SetEnabled rather than writing the flag keeps the hooks in step if the
    // component is already awake.
    field.build = [](Component& component, const Json& v, const FieldBuildContext&) {
        component.SetEnabled(v.get<bool>());
    };
}

bool ComponentTypeInfo::IsA(std::string_view typeName) const
{
    if (name_ == typeName)
        return true;
    // Bases are looked up by name, so one that is not registered matches nothing, not even itself.
    for (const std::string& base : bases_)
        if (ComponentRegistry::Instance().IsA(base, typeName))
            return true;
    return false;
}

ComponentRegistry& ComponentRegistry::Instance()
{
    static ComponentRegistry registry;
    return registry;
}

const ComponentTypeInfo* ComponentRegistry::Find(std::string_view name) const
{
    // The map's transparent comparison lets a string_view be looked up without building a string.
    auto found = types_.find(name);
    return found != types_.end() ? found->second.get() : nullptr;
}

bool ComponentRegistry::IsA(std::string_view typeName, std::string_view baseName) const
{
    const ComponentTypeInfo* type = Find(typeName);
    return type != nullptr && type->IsA(baseName);
}

std::vector<std::string> ComponentRegistry::TypeNames() const
{
    std::vector<std::string> names;
    for (const auto& [name, type] : types_)
        names.push_back(name);
    return names;
}
} // namespace zr
