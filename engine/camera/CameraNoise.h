// CameraNoise: the noise stage of a virtual camera (on the same object): multi-channel
// Perlin noise that shakes the view's position (in the view's own axes) and rotation.
// Each channel adds amplitude x noise(time x frequency) per axis; the result is scaled by
// `amplitudeGain`, and `frequencyGain` scales how fast the noise time runs (changing it
// never makes the shake jump). Guarantees: an amplitude gain of 0 leaves the view exactly
// as it is; the same profile, seed and frame times give the same shake on every run.
#pragma once

#include "engine/camera/NoiseChannel.h"
#include "engine/core/ComponentRegistry.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <vector>

namespace zr
{
class CameraNoise final : public Component
{
    ZR_COMPONENT(CameraNoise)
public:
    float amplitudeGain = 1.0f;
    float frequencyGain = 1.0f;
    int32_t seed = 0;                           // another seed gives another, equally deterministic, shake
    std::vector<NoiseChannel> positionChannels; // world units
    std::vector<NoiseChannel> rotationChannels; // degrees

    CameraNoise(); // a short, quick shake profile

    static void Describe(ComponentType<CameraNoise>& type)
    {
        type.Field("amplitudeGain", &CameraNoise::amplitudeGain);
        type.Field("frequencyGain", &CameraNoise::frequencyGain);
        type.Field("seed", &CameraNoise::seed);
        type.Field("positionChannels", &CameraNoise::positionChannels);
        type.Field("rotationChannels", &CameraNoise::rotationChannels);
    }

    // Runs the noise time on by deltaTime x frequencyGain; the brain calls it once a frame.
    void Advance(float deltaTime);
    // Adds the current offsets to a view pose.
    void Apply(glm::vec3& position, glm::quat& rotation) const;

    glm::vec3 PositionOffset() const { return Sum(positionChannels, 0.0f) * amplitudeGain; }
    glm::vec3 RotationOffset() const { return Sum(rotationChannels, 50.0f) * amplitudeGain; }

private:
    glm::vec3 Sum(const std::vector<NoiseChannel>& channels, float salt) const;

    double time_ = 0.0;
};
} // namespace zr
