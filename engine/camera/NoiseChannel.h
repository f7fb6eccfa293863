// NoiseChannel: one layer of a camera noise profile: per axis, an amplitude (world units
// for position, degrees for rotation) and a frequency (cycles per second). Several
// channels of different frequencies add up to an irregular shake.
// Scene files write it as {"amplitude": [x, y, z], "frequency": [x, y, z]}.
#pragma once

#include "engine/core/FieldCodec.h"

#include <glm/glm.hpp>

namespace zr
{
struct NoiseChannel
{
    glm::vec3 amplitude{0.0f};
    glm::vec3 frequency{1.0f};
};

template <>
struct FieldCodec<NoiseChannel>
{
    static std::string Expected();
    static bool Check(const Json& v, const FieldCheckContext& context);
    static void Build(const Json& v, NoiseChannel& out, const FieldBuildContext& context);
};
} // namespace zr
