#include "engine/core/ComponentRegistry.h"

namespace zr
{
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
    field.build = [](Component& component, const Json& v, const FieldBuildContext&) {
        component.SetEnabled(v.get<bool>());
    };
}

bool ComponentTypeInfo::IsA(std::string_view typeName) const
{
    if (name_ == typeName)
        return true;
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
