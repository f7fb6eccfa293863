// MethodCall: a named method of a component, set in a scene file, that a button or a
// pointer area calls: {"target": "#Path/To/Object:Component", "method": "Name"}. The
// loader refuses a call whose object, component or method does not exist, so a
// mistyped name is a load error, not a silent dead button. A call on a destroyed target
// does nothing; null (or leaving the field out) means no call.
#pragma once

#include "engine/core/FieldCodec.h"
#include "engine/core/Ref.h"

#include <string>

namespace zr
{
class Component;

struct MethodCall
{
    Ref<Component> target;
    std::string method;

    bool IsSet() const { return !method.empty(); }
    // Calls the method through the component registry; logs an error if it is unknown.
    void Call() const;
};

template <>
struct FieldCodec<MethodCall>
{
    static std::string Expected() { return "a method call ({\"target\": \"#Path:Component\", \"method\": \"Name\"})"; }
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, MethodCall& out, const FieldBuildContext& context);
};
} // namespace zr
