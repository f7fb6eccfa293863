// AnimationClip: the keyframes of one animator state. Each track drives one property of
// one object found by a path relative to the animator's object ("" is the object itself).
// Guarantees: keys of a track are in strictly increasing time (the loader refuses
// anything else), so sampling is a search plus one interpolation; a time before the
// first key reads the first key, after the last key the last one. Rotation keys are Euler
// degrees interpolated per axis, so a key pair 0 -> 360 is a full turn, not no turn.
#pragma once

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace zr
{
enum class AnimatedProperty
{
    Position, // local position
    Rotation, // local Euler angles, degrees
    Scale,    // local scale
    Active    // the object's own active flag; steps, never interpolates
};

enum class Interpolation
{
    Linear,
    Smooth // smoothstep between neighbouring keys: eases out of and into each key
};

struct AnimationKey
{
    float time = 0.0f;
    glm::vec3 value{0.0f}; // position, rotation or scale
    bool active = false;   // active tracks
};

struct AnimationTrack
{
    std::string path;
    AnimatedProperty property = AnimatedProperty::Position;
    Interpolation interpolation = Interpolation::Linear;
    std::vector<AnimationKey> keys; // never empty
};

class AnimationClip
{
public:
    AnimationClip() = default;
    AnimationClip(std::vector<AnimationTrack> tracks, float length, bool loop);

    const std::vector<AnimationTrack>& Tracks() const { return tracks_; }
    float Length() const { return length_; }
    bool Loops() const { return loop_; }

    // The clip time shown at `stateTime` seconds into the state: wrapped when looping,
    // held at the length otherwise.
    float ClipTime(float stateTime) const;

    static glm::vec3 SampleVector(const AnimationTrack& track, float clipTime);
    static bool SampleActive(const AnimationTrack& track, float clipTime);

private:
    std::vector<AnimationTrack> tracks_;
    float length_ = 0.0f;
    bool loop_ = false;
};
} // namespace zr
