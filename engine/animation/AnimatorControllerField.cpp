/*
 * Turns the text in a scene field into a shared controller by asking AnimatorControllerLibrary for
 * it, both when the field is checked and when it is built.
 */
#include "engine/animation/AnimatorControllerField.h"

#include "engine/animation/AnimatorControllerLibrary.h"

namespace zr
{
std::string FieldCodec<AnimatorControllerRef>::Expected()
{
    return "an animation controller that loads without problems (\"animations/NAME\")";
}

bool FieldCodec<AnimatorControllerRef>::Check(const Json& v, const FieldCheckContext& context)
{
    if (!v.is_string())
        return false;
    const std::string& name = v.get_ref<const std::string&>();
    if (AnimatorControllerLibrary::Load(name) != nullptr)
        return true;
    // The failed Load left an entry in the library, so this reads its problems without loading
    // again.
    context.AddCauses(AnimatorControllerLibrary::Problems(name));
    return false;
}

void FieldCodec<AnimatorControllerRef>::Build(const Json& v, AnimatorControllerRef& out, const FieldBuildContext&)
{
    out = v.is_string() ? AnimatorControllerLibrary::Load(v.get<std::string>()) : nullptr;
}
} // namespace zr
