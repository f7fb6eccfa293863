/*
 * Looks methods up by type name in the ComponentRegistry, both when a scene value is checked and
 * each time a call runs. Build relies on Check having accepted the same value, since it uses the
 * parsed reference without testing it.
 */
#include "engine/ui/MethodCall.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

namespace zr
{
namespace
{
const MethodInfo* FindMethod(std::string_view typeName, std::string_view method)
{
    const ComponentTypeInfo* type = ComponentRegistry::Instance().Find(typeName);
    return type != nullptr ? type->FindMethod(method) : nullptr;
}
} // namespace

void MethodCall::Call() const
{
    Component* component = target.get();
    if (component == nullptr || method.empty())
        return;
    // The lookup uses the target's own type name, so `method` must be known for that type.
    if (const MethodInfo* info = FindMethod(component->TypeName(), method))
        info->invoke(*component);
    else
        Log::Error(component->Path() + " has no method \"" + method + "\" to call");
}

bool FieldCodec<MethodCall>::Check(const Json& v, const FieldCheckContext& context)
{
    if (v.is_null())
        return true;
    // Exactly two keys are allowed; with "method" required here and "target" below, an extra or
    // misspelt key is refused.
    if (!v.is_object() || v.size() != 2 || !v.contains("method") || !v["method"].is_string())
        return false;
    auto ref = v.contains("target") ? ParseObjectRef(v["target"]) : std::nullopt;
    return ref && !ref->component.empty() && context.HasComponent(ref->path, ref->component) &&
           FindMethod(ref->component, v["method"].get<std::string>()) != nullptr;
}

void FieldCodec<MethodCall>::Build(const Json& v, MethodCall& out, const FieldBuildContext& context)
{
    // Clearing first means a null value also removes a call that `out` held before.
    out = {};
    if (v.is_null())
        return;
    auto ref = ParseObjectRef(v["target"]);
    out.target = Ref<Component>(context.FindComponent(ref->path, ref->component));
    out.method = v["method"].get<std::string>();
}
} // namespace zr
