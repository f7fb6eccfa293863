// How a scene file names an animation controller: "controller": "animations/Hands", a
// path under the assets folder without the ".json". Checking a scene loads the file
// through AnimatorControllerLibrary, so a missing or broken controller refuses the scene
// (its own problems are logged, each with file and place).
#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/FieldCodec.h"

namespace zr
{
template <>
struct FieldCodec<AnimatorControllerRef>
{
    static std::string Expected();
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, AnimatorControllerRef& out, const FieldBuildContext& context);
};
} // namespace zr
