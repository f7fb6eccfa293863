/*
 * Checks and reads a noise channel from JSON, leaving the vector parsing to the glm::vec3 codec.
 */
#include "engine/camera/NoiseChannel.h"

namespace zr
{
std::string FieldCodec<NoiseChannel>::Expected()
{
    return "a noise channel ({\"amplitude\": [x, y, z], \"frequency\": [x, y, z]})";
}

bool FieldCodec<NoiseChannel>::Check(const Json& v, const FieldCheckContext&)
{
    // The size test rejects extra keys. Build reads both keys without testing them, so it relies
    // on this check.
    return v.is_object() && v.size() == 2 && v.contains("amplitude") && v.contains("frequency") &&
           IsNumberArray(v["amplitude"], 3) && IsNumberArray(v["frequency"], 3);
}

void FieldCodec<NoiseChannel>::Build(const Json& v, NoiseChannel& out, const FieldBuildContext& context)
{
    FieldCodec<glm::vec3>::Build(v["amplitude"], out.amplitude, context);
    FieldCodec<glm::vec3>::Build(v["frequency"], out.frequency, context);
}
} // namespace zr
