#include "engine/camera/CameraNoise.h"

#include "engine/core/Transform.h"

#include <stb_perlin.h>

#include <cmath>

namespace zr
{
CameraNoise::CameraNoise()
    : positionChannels{{{0.04f, 0.04f, 0.02f}, {5.0f, 6.3f, 4.1f}}, {{0.02f, 0.02f, 0.01f}, {11.7f, 13.1f, 9.3f}}},
      rotationChannels{{{0.8f, 0.8f, 0.4f}, {4.3f, 5.1f, 3.7f}}, {{0.3f, 0.3f, 0.15f}, {10.3f, 12.7f, 8.9f}}}
{
}

void CameraNoise::Advance(float deltaTime) { time_ += double(deltaTime) * double(frequencyGain); }

void CameraNoise::Apply(glm::vec3& position, glm::quat& rotation) const
{
    if (amplitudeGain == 0.0f)
        return;
    position += rotation * PositionOffset();
    rotation = rotation * QuatFromEuler(RotationOffset());
}

glm::vec3 CameraNoise::Sum(const std::vector<NoiseChannel>& channels, float salt) const
{
    // Each (channel, axis) reads its own row of the 3D noise field; the lattice repeats
    // every 256 units, so wrapping x there keeps float precision without a seam.
    const float z = 0.5f + float(seed % 4096) * 0.731f;
    glm::vec3 sum(0.0f);
    for (size_t c = 0; c < channels.size(); ++c)
        for (int axis = 0; axis < 3; ++axis)
        {
            float x = float(std::fmod(time_ * double(channels[c].frequency[axis]), 256.0));
            float y = salt + 0.37f + float(c) * 3.1f + float(axis) * 1.7f;
            sum[axis] += channels[c].amplitude[axis] * stb_perlin_noise3(x, y, z, 0, 0, 0);
        }
    return sum;
}
} // namespace zr
